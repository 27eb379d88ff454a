/*
 * Registers the print actions: the main form's FilePrint command and a launcher for each of the
 * five list reports.
 */
#include "reports/InstalarInformes.h"

#include "reports/DespachadorImpresion.h"
#include "reports/TFormConexPrint.h"
#include "reports/TFormListas.h"
#include "reports/TFormListasb.h"
#include "reports/TFormListasc.h"
#include "shell/TMainForm.h"

void InstalarInformes()
{
    // Without a main form, only the list reports are registered.
    if (MainForm)
        MainForm->InstalarOrden("FilePrint", [] { FilePrint(); });
    InstalarInformeLista(InformeLista::Listas, [] { ImprimirListas(); });
    InstalarInformeLista(InformeLista::Listasb, [] { ImprimirListasb(); });
    InstalarInformeLista(InformeLista::Listasc, [] { ImprimirListasc(); });
    InstalarInformeLista(InformeLista::ConexPrint, [] { ImprimirConexiones(); });
    InstalarInformeLista(InformeLista::EstructPr, [] { ImprimirEstructura(); });
}
