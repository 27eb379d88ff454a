#include "solution/CopiaSolucion.h"

CopiaSolucion::CopiaSolucion() {}
void CopiaSolucion::Restaurar() const {}
