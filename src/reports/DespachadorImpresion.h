#pragma once
// The one print command ("Imprimir" in both menus and on the data and
// solution tool bars): it picks the report from the active child window and
// its active tab, and runs it. It commits nothing: data-window reports print
// the working tables, solution-window reports the data and solution in memory.
#include "platform/report/VistaPrevia.h"

#include <functional>

// The list reports, each a launcher that creates its report form, shows its
// preview and frees it: the table list (TFormListas, which prints the error
// list when the error grid has the focus), the string-grid list
// (TFormListasb), the cross table (TFormListasc), the connection list
// (TFormConexPrint) and the assignment structure (TFormEstructPr).
enum class InformeLista { Listas, Listasb, Listasc, ConexPrint, EstructPr };
// Installs (or, with an empty function, removes) the launcher of a list
// report. A tab whose report is not installed prints nothing.
void InstalarInformeLista(InformeLista informe, std::function<void()> lanzar);

// The help of every report's preview: the print command's context, and the
// program's own for the page set-up and the print dialog opened from it.
constexpr informe::AyudaVistaPrevia ContextoImprimir{1015, 2005, 2006};

// TMainForm::FilePrint: prints what the active child window shows.
void FilePrint();
