#include "solution/Trabajadores.h"

int SesionEnCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora) { return -1; }
void FijarSesion(const EntidadHorario* lista, int entidad, int dia, int mediaHora) {}
void MarcarSesion(const EntidadHorario* lista, int entidad, int dia, int mediaHora) {}
void FijarTodo(const EntidadHorario* lista, int entidad, int dia, int mediaHora) {}
void MarcarTodo(const EntidadHorario* lista, int entidad, int dia, int mediaHora) {}
void FijarHorario(const EntidadHorario* lista, int entidad, int dia, int mediaHora) {}
void QuitarDeCelda(const EntidadHorario* lista, int entidad, int dia, int mediaHora) {}
int PonerEnCelda(int dia, int mediaHora) { return 1; }
void QuitarCuentaAsigProf(int s) {}
void PonerCuentaAsigProf(int s) {}
void SeleccionarTexto(int t) {}
int NuevoTextoCelda() { return -1; }
void QuitarTextosTapados() {}
int InicioBloqueConexion(int i) { return i - 1; }
