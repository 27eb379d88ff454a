#include "solution/InstalarSolucion.h"

void InstalarSolucion() {}
