#include "dataentry/InstalarEntradaDatos.h"

void InstalarEntradaDatos() {}
