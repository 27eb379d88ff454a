/*
 * Runs the print command by the active child window and its tab. FilePrint sends the data window
 * to ImprimirDatos and a solution window to ImprimirSolucion, and each picks a report by tab name.
 * List reports run through launchers kept in one map, filled by InstalarInformeLista. A tab whose
 * launcher is missing or empty prints nothing.
 */
#include "reports/DespachadorImpresion.h"

#include "platform/ui/Mensajes.h"
#include "reports/TFormHorario.h"
#include "reports/TFormHorarios.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

#include <QMdiArea>

#include <map>
#include <string>

namespace {

std::map<InformeLista, std::function<void()>>& Lanzadores()
{
    // A function-local static is built on first use, so launchers can be installed from any static
    // initialiser without depending on initialisation order.
    static std::map<InformeLista, std::function<void()>> lanzadores;
    return lanzadores;
}

bool Instalado(InformeLista informe)
{
    auto it = Lanzadores().find(informe);
    // A key holding an empty function counts as not installed, which is how an empty launcher
    // removes a report.
    return it != Lanzadores().end() && it->second;
}

void Lanzar(InformeLista informe)
{
    if (Instalado(informe))
        Lanzadores()[informe]();
}

bool Una(const std::string& pestana, std::initializer_list<const char*> nombres)
{
    for (const char* n : nombres)
        if (pestana == n)
            return true;
    return false;
}

// A report of the data window printed with the preference window hidden,
// which is shown again afterwards by its toggle and the tab.
template <class F>
void SinPreferencias(TMarcoDatos& datos, F imprimir)
{
    if (datos.InterruptorPreferencias())
        datos.OcultarPreferencias();
    imprimir();
    // Shown again whether or not it was hidden, so the window ends with preferences visible.
    datos.MostrarPreferencias();
}

void ImprimirDatos(TMarcoDatos& datos)
{
    const std::string pestana = datos.PestanaActiva();
    // The error grid having the focus takes precedence over every tab.
    if (datos.ErroresConFoco()) {
        if (Instalado(InformeLista::Listas))
            SinPreferencias(datos, [] { Lanzar(InformeLista::Listas); });
    } else if (pestana == "TabConex") {
        Lanzar(InformeLista::ConexPrint);
    } else if (Una(pestana, {"TabNomAsg", "TabAsig", "TabAsigProf"})) {
        if (Instalado(InformeLista::Listas))
            SinPreferencias(datos, [] { Lanzar(InformeLista::Listas); });
    } else if (Una(pestana, {"TabProfes", "TabGrupos", "TabAulas"})) {
        // The question is asked if either report exists. If the chosen one is missing, Lanzar
        // quietly does nothing.
        if (Instalado(InformeLista::Listas) || Instalado(InformeLista::EstructPr)) {
            SinPreferencias(datos, [] {
                const int r = ui::Mensaje("¿Incluir lista de asignaturas?", "Atención", ui::Icono::Pregunta,
                                          ui::Botones::SiNo);
                Lanzar(r == ui::IDYES ? InformeLista::EstructPr : InformeLista::Listas);
            });
        }
    } else if (pestana == "TabResPref") {
        Lanzar(InformeLista::Listasb);
    } else if (pestana == "TabPGA") {
        Lanzar(InformeLista::Listasc);
    }
}

// The tab of a solution window; by its view mode when the window does not tell.
std::string Pestana(const TMarcoSoluc& soluc)
{
    std::string pestana = soluc.PestanaActiva();
    if (pestana.empty()) {
        // Index 0 is a placeholder so the mode indexes the table directly. Modes outside 1..6
        // leave the tab empty, and then nothing prints.
        static const char* const porModo[] = {"", "TabProfe", "TabGrupo", "TabAula", "TabProfes", "TabGrupos", "TabAulas"};
        const int modo = soluc.ModoVista();
        if (modo >= 1 && modo <= 6)
            pestana = porModo[modo];
    }
    return pestana;
}

void ImprimirSolucion(TMarcoSoluc& soluc)
{
    const std::string pestana = Pestana(soluc);
    if (Una(pestana, {"TabProfe", "TabGrupo", "TabAula"}))
        ImprimirHorario(pestana, soluc.AbrevActual());
    else if (Una(pestana, {"TabProfes", "TabGrupos", "TabAulas"}))
        ImprimirHorarios(pestana);
    else if (Una(pestana, {"TabSinColocar", "TabLibres", "TabFijas", "TabMarcadas", "TabProfDisp", "TabInfHorProf"}))
        Lanzar(InformeLista::Listasb);
}

} // namespace

void InstalarInformeLista(InformeLista informe, std::function<void()> lanzar)
{
    Lanzadores()[informe] = std::move(lanzar);
}

void FilePrint()
{
    if (!MainForm || !MainForm->ClientArea)
        return;
    QMdiSubWindow* activa = MainForm->ClientArea->activeSubWindow();
    if (!activa)
        return;
    // The data window is recognised by identity with MarcoDatos before trying the cast to a
    // solution window. Any other child prints nothing.
    if (activa == MarcoDatos)
        ImprimirDatos(*MarcoDatos);
    else if (auto* soluc = dynamic_cast<TMarcoSoluc*>(activa))
        ImprimirSolucion(*soluc);
}
