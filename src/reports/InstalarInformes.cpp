#include "reports/InstalarInformes.h"

#include "reports/DespachadorImpresion.h"
#include "shell/TMainForm.h"

void InstalarInformes()
{
    if (MainForm)
        MainForm->InstalarOrden("FilePrint", [] { FilePrint(); });
}
