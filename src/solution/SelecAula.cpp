#include "solution/SelecAula.h"

TFormSelecAulaDialogo::TFormSelecAulaDialogo(QWidget* owner) : TFormSelecAula(owner) {}
