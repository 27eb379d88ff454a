#include "solution/Seleccion.h"

int32_t SesionEditada = -1;
TextoCelda TextoCeldaEditado = {-1, {}, {}, {}, {}};
int32_t PosTextoEditado = -1;
char AsigEditada[TAM_CAMPO_EDITADO];
char GrupEditado[TAM_CAMPO_EDITADO];
char ProfEditado[TAM_CAMPO_EDITADO];
char AulaEditada[TAM_CAMPO_EDITADO];
char SesiEditada[TAM_CAMPO_EDITADO];
char TipoEditado[TAM_CAMPO_EDITADO];
char PosicionEditada[TAM_POSICION_EDITADA];
char ProfVarEditado[TAM_CAMPO_EDITADO];
char AulaVarEditada[TAM_CAMPO_EDITADO];

void SeleccionarSesion(int s) {}
int LeerCamposSesion(int& asig, int& grup, int& prof, int& aula) { return 1; }
int BuscarSesionCampos(int inicio) { return -1; }
int BuscarOtraSesion(int k) { return k; }
void TextoDuracion(int medias, char* destino, int capacidad) {}
void TextoPosicion(int hueco, char* destino, int capacidad) {}
