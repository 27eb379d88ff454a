// The data window's edit commands, grid titles and row selection, the find
// window and the cross table's page: what the window does with the records
// of its grids beyond editing their cells.
#include "dataentry/TMarcoDatosEntrada.h"

#include "dataentry/Deposito.h"
#include "dataentry/OrdenYSeleccion.h"
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormBuscar.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/DialogoFiltro.h"
#include "platform/grid/RejillaDibujo.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtTeclasVentanas.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QLineEdit>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Gives back the main form's member through the member pointer, or null when there is no main
// form; `Habilitar` skips a null action or button, so the local commands still switch without the
// main form.
template <class T>
T* DelPrincipal(T* TMainForm::*miembro)
{
    return MainForm ? MainForm->*miembro : nullptr;
}

} // namespace

// Matches the cursor by address against the data module's tables. Any other cursor, null included,
// gets an empty name, which `TituloEnRojo` and the title click receive as they stand.
const char* TMarcoDatosEntrada::NombreTabla(const db::Cursor* t) const
{
    const TDataMod& dm = *DataMod;
    if (t == &dm.TablaNomAsg) return "TablaNomAsg";
    if (t == &dm.TablaAsig) return "TablaAsig";
    if (t == &dm.TablaAsigProf) return "TablaAsigProf";
    if (t == &dm.TablaAsigEstruct) return "TablaAsigEstruct";
    return "";
}

void TMarcoDatosEntrada::EnlazarEdicion()
{
    // Each of the seven data grids gets the same hooks. The mouse press runs under `Protegido`,
    // and a key release recounts the selection so that cut, copy and erase follow it.
    for (RejillaDatos* r : {DBGridNomAsg, DBGridAsigProf, DBGridAsigGrup, DBGridAsigAula, DBGridAsig, DBGridAsigDeProf,
                            DBGridConex}) {
        r->AlPulsarRaton = [this, r](QMouseEvent* e) {
            Protegido([&] { DBGridMouseDown(r, e->button(), e->modifiers()); });
        };
        r->AlSoltarTecla = [this](QKeyEvent*) { HabilitarPorSeleccion(); };
        r->Modelo()->ColorTitulo = [this](const std::string& campo) { return DBGridCalcTitleAttributes(campo); };
        // The cell colours are asked of the window for every cell, so only the active grid's
        // selected rows are painted (see `DBGridCalcCellColors`).
        r->Modelo()->ColoresCelda = [this, r](int fila, int columna, QColor& fondo, QColor& letra) {
            return DBGridCalcCellColors(r, fila, columna, fondo, letra);
        };
        // The grid's handler in place is captured and called first, so this hook chains onto it
        // instead of replacing it; the find window's title then follows the new cell.
        r->AlCambiarCelda = [this, previo = r->AlCambiarCelda] {
            if (previo) previo();
            ActualizarTituloBuscar();
        };
    }
    // Only these tables are read back in N order, so only their titles reorder.
    for (RejillaDatos* r : {DBGridNomAsg, DBGridAsig, DBGridAsigDeProf})
        r->AlPulsarTitulo = [this](const std::string& campo) { Protegido([&] { DBGridTitleButtonClick(campo); }); };

    // The filter button is wired for any page, but `ConmutarFiltro` acts only while the subject
    // grid is the active one.
    connect(DBGridAsigIButton, &QToolButton::clicked, this, [this] { Protegido([this] { ConmutarFiltro(); }); });

    // The cross table has no grid of this window, so it reports its row, its copied row and its
    // changes through these callbacks.
    PaginaCruzada->AlCambiarFila = [this](bool hayFila) { HabilitarCortarCopiarBorrar(hayFila); };
    PaginaCruzada->AlPoderPegar = [this] { HabilitarPegar(true); };
    PaginaCruzada->AlModificar = [] { PaginaModificada = 1; };
    OvcTablePGA->AlMenuContextual = [this](const QPoint& global) { PopupMenu2->popup(global); };
}

void TMarcoDatosEntrada::HabilitarPegar(bool si)
{
    Habilitar(Pega, DelPrincipal(&TMainForm::Pega), DelPrincipal(&TMainForm::SpeedButtonPega), si);
}

void TMarcoDatosEntrada::HabilitarRecuperar(bool si)
{
    Habilitar(Recupera, DelPrincipal(&TMainForm::Recupera), nullptr, si);
}

void TMarcoDatosEntrada::RestaurarInterruptores()
{
    // The subject table keeps its filter across tab changes, and `TabAsigShow` turns the indicator
    // off, so it is lit again here.
    if (PaginaActiva() == TabAsig && !DataMod->TablaAsig.Filter().empty()) {
        DBGridAsigIButton->setToolTip(QString::fromUtf8("Filtro activado"));
        DBGridAsigIButton->setEnabled(true);
    }
    // The cross table keeps its own copied row. A non-zero first character of its `ASIG` counts as
    // something to paste, and the grid checks below do not apply there.
    if (PaginaActiva() == TabPGA) {
        if (PaginaCruzada->Cuadro.FilaCopiada.ASIG[0])
            HabilitarPegar(true);
        return;
    }
    // Paste comes back only when the depot exists, holds rows and compares equal (0) to the active
    // table. Recover comes back only when those rows came from a deleted line.
    if (!RejillaActiva || !TablaActiva || !deposito_ || !deposito_->Existe() || deposito_->Tabla()->IsEmpty() ||
        deposito_->ComparaDeposito(*TablaActiva) != 0)
        return;
    HabilitarPegar(true);
    HabilitarRecuperar(depositoDeLinea_);
}

void TMarcoDatosEntrada::HabilitarPorSeleccion()
{
    // Cut, copy and erase are on exactly when an active grid has at least one marked row.
    HabilitarCortarCopiarBorrar(RejillaActiva && !RejillaActiva->Seleccion().empty());
}

void TMarcoDatosEntrada::HabilitarCortarCopiarBorrar(bool si)
{
    Habilitar(Corta, DelPrincipal(&TMainForm::Corta), DelPrincipal(&TMainForm::SpeedButtonCorta), si);
    Habilitar(Copia, DelPrincipal(&TMainForm::Copia), DelPrincipal(&TMainForm::SpeedButtonCopia), si);
    Habilitar(Borra, DelPrincipal(&TMainForm::Borra), nullptr, si);
}

// ---- Titles and selection ----------------------------------------------------------

QColor TMarcoDatosEntrada::DBGridCalcTitleAttributes(const std::string& campo) const
{
    return TituloEnRojo(NombreTabla(TablaActiva), campo) ? QColor(Qt::red) : QColor(Qt::black);
}

void TMarcoDatosEntrada::DBGridTitleButtonClick(const std::string& campo)
{
    // The open editor must be closed first, or a half-typed value would be lost by the reordering.
    // The header is then repainted so the red title follows the new order.
    if (!TablaActiva || !RejillaActiva || !RejillaActiva->TerminarEdicion())
        return;
    ::DBGridTitleButtonClick(*TablaActiva, NombreTabla(TablaActiva), campo);
    RejillaActiva->horizontalHeader()->viewport()->update();
}

void TMarcoDatosEntrada::DBGridMouseDown(RejillaDatos* rejilla, Qt::MouseButton boton, Qt::KeyboardModifiers mods)
{
    // Ctrl+click toggles the current record, Shift+click extends to it, and a plain left click
    // clears any selection. Every press repaints and recounts the commands.
    if (!RejillaActiva || !TablaActiva)
        return;
    std::vector<db::Marcador>& seleccion = RejillaActiva->Seleccion();
    if (boton == Qt::LeftButton) {
        if (mods & Qt::ControlModifier)
            AlternarSeleccion(*TablaActiva, seleccion);
        else if (mods & Qt::ShiftModifier)
            ExtenderSeleccion(*TablaActiva, seleccion);
        else if (!seleccion.empty())
            RejillaActiva->VaciarSeleccion();
    }
    RejillaActiva->viewport()->update();
    HabilitarPorSeleccion();
}

bool TMarcoDatosEntrada::DBGridCalcCellColors(RejillaDatos* rejilla, int fila, int columna, QColor& fondo,
                                              QColor& letra) const
{
    // Returning false leaves the grid's default colours. That happens outside the active grid,
    // with nothing selected, in the `N` column and in the focused cell. Only a row whose bookmark
    // is in the selection is drawn white on blue.
    if (rejilla != RejillaActiva || rejilla->Seleccion().empty() || !rejilla->Cursor())
        return false;
    if (rejilla->Modelo()->CampoDeColumna(columna) == "N")
        return false;
    const QModelIndex foco = rejilla->currentIndex();
    if (foco.isValid() && foco.row() == fila && foco.column() == columna)
        return false;
    if (!EnSeleccion(rejilla->Seleccion(), rejilla->Cursor()->MarcadorDeFila(fila)))
        return false;
    fondo = Qt::blue;
    letra = Qt::white;
    return true;
}

// ---- Edit commands ---------------------------------------------------------------------

bool TMarcoDatosEntrada::FilasBloqueadas() const
{
    // Where the keys neither begin nor delete a record (the subject names
    // while a solution refers to them by their place and abbreviation), no
    // command adds or removes one either; it does nothing, as the keys do.
    return RejillaActiva && !RejillaActiva->InsertarYBorrar();
}

Deposito& TMarcoDatosEntrada::TablaDeposito()
{
    // The depot is made on first use and shared afterwards; while `deposito_` is null,
    // `RestaurarInterruptores` finds nothing to paste.
    if (!deposito_)
        deposito_ = std::make_shared<Deposito>();
    return *deposito_;
}

void TMarcoDatosEntrada::Cortar()
{
    // Each edit command hands the cross table's page to `PaginaCruzada`, which has no active grid
    // or table.
    if (PaginaActiva() == TabPGA) {
        PaginaCruzada->Cortar();
        return;
    }
    if (!RejillaActiva || !TablaActiva || FilasBloqueadas() || !RejillaActiva->TerminarEdicion())
        return;
    // The depot now holds a selection, not a deleted line, so recover is switched off below.
    depositoDeLinea_ = false;
    if (!CortarSeleccion(*TablaActiva, RejillaActiva->Seleccion(), TablaDeposito())) {
        // A failed cut turns every edit command off until the next tab showing.
        DesactivarEdicion();
        return;
    }
    PaginaModificada = 1;
    HabilitarPegar(true);
    HabilitarPorSeleccion();
    HabilitarRecuperar(false);
    RejillaActiva->viewport()->update();
}

void TMarcoDatosEntrada::Copiar()
{
    if (PaginaActiva() == TabPGA) {
        PaginaCruzada->Copiar();
        return;
    }
    if (!RejillaActiva || !TablaActiva || !RejillaActiva->TerminarEdicion())
        return;
    // Copying changes no data, so unlike cut it leaves `PaginaModificada` alone.
    depositoDeLinea_ = false;
    if (!CopiarSeleccion(*TablaActiva, RejillaActiva->Seleccion(), TablaDeposito()))
        return;
    HabilitarPegar(true);
    HabilitarRecuperar(false);
}

void TMarcoDatosEntrada::Pegar()
{
    if (PaginaActiva() == TabPGA) {
        PaginaCruzada->Pegar();
        return;
    }
    if (!RejillaActiva || !TablaActiva || FilasBloqueadas() || !RejillaActiva->TerminarEdicion())
        return;
    if (!PegarDeposito(*TablaActiva, TablaDeposito()))
        return;
    PaginaModificada = 1;
    RejillaActiva->viewport()->update();
}

void TMarcoDatosEntrada::Borrar()
{
    if (PaginaActiva() == TabPGA) {
        PaginaCruzada->Borrar();
        return;
    }
    if (!RejillaActiva || !TablaActiva || FilasBloqueadas() || !RejillaActiva->TerminarEdicion())
        return;
    // A table left empty by the erase has nothing to select, so the commands go off as on failure.
    if (!BorrarSeleccion(*TablaActiva, RejillaActiva->Seleccion()) || TablaActiva->IsEmpty()) {
        DesactivarEdicion();
        return;
    }
    PaginaModificada = 1;
    HabilitarPorSeleccion();
    HabilitarPegar(false);
    HabilitarRecuperar(false);
    RejillaActiva->viewport()->update();
}

void TMarcoDatosEntrada::SuprimirLinea()
{
    if (!RejillaActiva || !TablaActiva || FilasBloqueadas())
        return;
    // The line being typed is the one deleted, with all that was typed.
    RejillaActiva->ConfirmarEditor();
    // Flagged before the call, so that a depot filled by this deletion allows recover later.
    depositoDeLinea_ = true;
    if (!SuprimirLineaActual(*TablaActiva, RejillaActiva->Seleccion(), TablaDeposito())) {
        // A failed deletion that leaves the table empty turns every command off, recover included.
        if (TablaActiva->IsEmpty()) {
            DesactivarEdicion();
            HabilitarRecuperar(false);
        }
        return;
    }
    PaginaModificada = 1;
    HabilitarRecuperar(true);
    RejillaActiva->viewport()->update();
}

void TMarcoDatosEntrada::RecuperarLinea()
{
    if (!RejillaActiva || !TablaActiva || FilasBloqueadas() || !RejillaActiva->TerminarEdicion())
        return;
    // A recovered line changes the data only when the depot gave one back.
    if (!RecuperarLineaDeposito(*TablaActiva, TablaDeposito()))
        return;
    PaginaModificada = 1;
    RejillaActiva->viewport()->update();
}

// ---- Filter ----------------------------------------------------------------------------

void TMarcoDatosEntrada::ConmutarFiltro()
{
    // Only the subject grid is filtered, and only once its editor has closed.
    if (!RejillaActiva || RejillaActiva != DBGridAsig || !RejillaActiva->TerminarEdicion())
        return;
    db::Cursor& t = DataMod->TablaAsig;
    std::vector<std::pair<std::string, QString>> campos;
    const ModeloTablaQt* modelo = DBGridAsig->Modelo();
    // Columns with no field are skipped; each field is offered with its title on one line.
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (const std::string campo = modelo->CampoDeColumna(c); !campo.empty())
            campos.emplace_back(campo, modelo->TituloEnUnaLinea(c));
    {
        DialogoFiltro wwFilterDialogAsig(t, QString::fromUtf8("Filtrar asignaturas"), "ASIG", std::move(campos), this);
        // The page of the command, not the data window's.
        wwFilterDialogAsig.setProperty("contextoAyuda", 1028);
        wwFilterDialogAsig.Ejecutar();
    }
    // A filter left in force lights the indicator and warns. Otherwise the indicator goes off and
    // the `N` column is numbered again for the whole table.
    if (!t.Filter().empty()) {
        DBGridAsigIButton->setToolTip(QString::fromUtf8("Filtro activado"));
        DBGridAsigIButton->setEnabled(true);
        ui::Mensaje("Se ha aplicado un filtro a la lista de asignaturas.\nSi el filtro es correcto, se ocultarán algunas.",
                    "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
        return;
    }
    DBGridAsigIButton->setToolTip(QString::fromUtf8("Filtro desactivado"));
    DBGridAsigIButton->setEnabled(false);
    ui::Mensaje("Se ha desactivado el filtro aplicado a la lista de asignaturas.\nSe mostrarán todas.", "Atención",
                ui::Icono::Exclamacion, ui::Botones::Aceptar);
    // The hourglass lasts to the end of the function, covering the renumbering.
    ui::RelojArena reloj;
    RenumerarN(t);
}

// ---- Find ------------------------------------------------------------------------------

void TMarcoDatosEntrada::BuscaClick()
{
    // The find window is made once and kept in `FormBuscar`. Its callback reads the target at each
    // search, so it follows the current grid and column. On the cross table, or with no grid, it
    // gets an empty `Destino`.
    if (!FormBuscar) {
        auto* f = new TFormBuscar(
            [this] {
                TFormBuscar::Destino d;
                if (RejillaActiva && TablaActiva && PaginaActiva() != TabPGA) {
                    d.tabla = TablaActiva;
                    d.campo = RejillaActiva->CampoActivo();
                    const int columna = RejillaActiva->currentIndex().column();
                    d.regla = RejillaActiva->Modelo()->ReglaDeColumna(columna);
                    d.editable = RejillaActiva->Modelo()->ColumnaEditable(columna);
                }
                return d;
            },
            this);
        // A cell typed into behind it is taken before its commands move the table.
        f->TomarLoTecleado = [this] { return TomarLoTecleado(true); };
        FormBuscar = f;
    }
    // The planner types what is sought at once, as in any find box: the
    // keys go to it, its last text selected, first time or again.
    ActualizarTituloBuscar(true);
    // The cast holds because `FormBuscar` is only ever made as a `TFormBuscar` just above.
    ui::DarTeclas(*FormBuscar, static_cast<TFormBuscar*>(FormBuscar)->TextoBuscar);
}

void TMarcoDatosEntrada::ActualizarTituloBuscar(bool aunOculta)
{
    // A hidden find window keeps its title unless `aunOculta` is set, as `BuscaClick` does before
    // showing it. With no current cell the title is just "Buscar ".
    if (!FormBuscar || (!FormBuscar->isVisible() && !aunOculta) || !RejillaActiva)
        return;
    const QModelIndex i = RejillaActiva->currentIndex();
    // On one line: the window manager draws a line break as a box.
    const QString titulo = i.isValid() ? RejillaActiva->Modelo()->TituloEnUnaLinea(i.column()) : QString();
    FormBuscar->setWindowTitle(QStringLiteral("Buscar ") + titulo);
}
