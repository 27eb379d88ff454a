#include "solution/AnalisisColocacion.h"

int AnalizarDesplazadas(Sesion* s, int hueco, int32_t* lista) { return 0; }
int AnalizarDesplazadasTexto(int hueco, int32_t* lista) { return 0; }
int ComprobarPrefSesion(const Sesion* s, int hueco) { return 1; }
int ComprobarPrefTexto(int hueco) { return 1; }
int GrupEfectivo(const Sesion* s) { return NINGUNO; }
int ProfEfectivo(const Sesion* s) { return NINGUNO; }
int AulaEfectiva(const Sesion* s) { return NINGUNO; }
bool AnilloEnLista(const int32_t* lista, int r) { return false; }
