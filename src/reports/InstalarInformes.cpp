#include "reports/InstalarInformes.h"

void InstalarInformes() {}
