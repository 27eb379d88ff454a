#include "solution/InformeColocacion.h"

TFormInforme* FormInforme = nullptr;

TFormInforme::TFormInforme(QWidget* owner) : QDialog(owner) {}
void TFormInforme::FormActivate() {}
void TFormInforme::BVerCambiosClick() {}
void TFormInforme::BSalvarEstadoClick() {}
void TFormInforme::showEvent(QShowEvent* evento) { QDialog::showEvent(evento); }
int MostrarInforme(TFormInforme& informe, int32_t bloqueo, int32_t aviso) { return 1; }
void InstalarVerCambios(MostrarVerCambiosFn mostrar) {}
