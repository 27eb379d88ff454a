// The editing commands of the solution window: fix, mark, take out, put,
// edit, permute and swap on the current cell of the timetable view shown,
// from the pop-up menu with its shortcuts and from the main window's tool
// bar. Each ends by refreshing every open solution window.
#include "solution/MarcoSolucion.h"

#include "shell/TMainForm.h"
#include "solution/CopiaPortapapeles.h"
#include "solution/OrdenesEdicion.h"
#include "solution/SelecClip.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

namespace {
using TrabajoCelda = void (*)(const EntidadHorario*, int, int, int);
} // namespace

void TMarcoSolucion::CrearOrdenesEdicion()
{
    struct Item {
        const char* nombre;
        const char* texto;
        Qt::Key tecla;
        void (TMarcoSolucion::*orden)();
    };
    const Item items[] = {
        {"Quitar1", "&Quitar", Qt::Key_Q, &TMarcoSolucion::Quitar1Click},
        {"Poner1", "&Poner", Qt::Key_P, &TMarcoSolucion::Poner1Click},
        {"Editar1", "&Editar", Qt::Key_E, &TMarcoSolucion::Editar1Click},
        {"Fijar1", "&Fijar", Qt::Key_F, &TMarcoSolucion::FijarClick},
        {"Fijartodo1", "Fijar &todo", Qt::Key_T, &TMarcoSolucion::FijartodoClick},
        {"Fijarhorario1", "Fijar &horario", Qt::Key_H, &TMarcoSolucion::FijarhorarioClick},
        {"Marcar1", "&Marcar", Qt::Key_M, &TMarcoSolucion::MarcarClick},
        {"Marcartodo1", "Marcar t&odo", Qt::Key_O, &TMarcoSolucion::MarcartodoClick},
        {"Permutar", "Perm&utar", Qt::Key_U, &TMarcoSolucion::PermutarClick},
        {"Intercambiar", "&Intercambiar", Qt::Key_I, &TMarcoSolucion::IntercambiarClick},
        {"Configurarcelda1", "Conf. &celda", Qt::Key_C, &TMarcoSolucion::ConfCeldaClick},
        {"MoverGenerar1", "Mover (&Generar)", Qt::Key_G, &TMarcoSolucion::MoverGenerar1Click},
    };
    const QList<QWidget*> rejillas = {DrawGridProf, DrawGridGrup, DrawGridAula, DrawGridProfes, DrawGridGrupos, DrawGridAulas};
    for (const Item& item : items) {
        QAction* accion = PopupMenuSol->addAction(QString::fromUtf8(item.texto));
        accion->setObjectName(QString::fromLatin1(item.nombre));
        accion->setShortcut(QKeySequence(Qt::CTRL | item.tecla));
        // The shortcut works where the timetables have the focus.
        accion->setShortcutContext(Qt::WidgetShortcut);
        for (QWidget* rejilla : rejillas)
            rejilla->addAction(accion);
        connect(accion, &QAction::triggered, this, item.orden);
    }
}

namespace {

// Runs a cell worker on the current cell and refreshes the windows.
template <class Ventana>
void EnCelda(Ventana& v, TrabajoCelda trabajo)
{
    int dia, hueco, entidad;
    if (!v.CeldaActual(dia, hueco, entidad))
        return;
    trabajo(v.EntidadesVista, entidad, dia, hueco);
    v.RefrescarSoluc();
}

} // namespace

void TMarcoSolucion::FijarClick() { EnCelda(*this, FijarSesion); }
void TMarcoSolucion::MarcarClick() { EnCelda(*this, MarcarSesion); }
void TMarcoSolucion::FijartodoClick() { EnCelda(*this, FijarTodo); }
void TMarcoSolucion::FijarhorarioClick() { EnCelda(*this, FijarHorario); }
void TMarcoSolucion::MarcartodoClick() { EnCelda(*this, MarcarTodo); }
void TMarcoSolucion::Quitar1Click() { EnCelda(*this, QuitarDeCelda); }

void TMarcoSolucion::Poner1Click()
{
    int dia, hueco, entidad;
    if (!CeldaActual(dia, hueco, entidad))
        return;
    if (OrdenPoner(dia, hueco))
        RefrescarSoluc();
}

void TMarcoSolucion::Editar1Click()
{
    QWidget* pagina = PageControl->currentWidget();
    if (pagina == TabSinColocar || pagina == TabFijas || pagina == TabLibres || pagina == TabMarcadas) {
        EditarSinColocarClick();
        return;
    }
    int dia, hueco, entidad;
    if (!CeldaActual(dia, hueco, entidad))
        return;
    OrdenEditar(this, EntidadesVista, entidad, dia, hueco);
    RefrescarSoluc();
}

void TMarcoSolucion::PermutarClick()
{
    int dia, hueco, entidad;
    if (!CeldaActual(dia, hueco, entidad))
        return;
    if (OrdenPermutar(this, EntidadesVista, entidad, dia, hueco))
        RefrescarSoluc();
}

void TMarcoSolucion::IntercambiarClick()
{
    int dia, hueco, entidad;
    if (!CeldaActual(dia, hueco, entidad))
        return;
    if (OrdenIntercambiar(this, EntidadesVista, entidad))
        RefrescarSoluc();
}

void TMarcoSolucion::MoverGenerar1Click()
{
    int dia, hueco, entidad;
    if (!CeldaActual(dia, hueco, entidad))
        return;
    // A free cell hands nothing over, and what is held stays held.
    const int s = SesionEnCelda(EntidadesVista, entidad, dia, hueco);
    if (s < 0)
        return;
    SeleccionarSesion(s);
    if (MainForm)
        MainForm->GenerarModo("MoverEditada");
}

// Both copies ask the same dialog; the view's mode tells the copy which
// form the text takes.
void TMarcoSolucion::CopiarHorariosClip()
{
    if (!EsPaginaHorario(PageControl->currentWidget()))
        return;
    SeleccionClip seleccion;
    if (PedirSeleccionClip(this, PageControl->tabText(PageControl->currentIndex()).toStdString(), seleccion))
        CopiarHorariosAlPortapapeles(ModoVista(), EntidadActual, seleccion);
}

void TMarcoSolucion::CopiarTablaHorariosClip() { CopiarHorariosClip(); }
