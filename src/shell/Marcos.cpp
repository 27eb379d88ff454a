/*
 * Defines the data window, the solution windows and the room dialog, with global pointers to the
 * live ones and factories that can replace their construction. Closing the data window from its
 * frame only minimises it. Each solution window holds a slot, its Tag, in the main form's in-use
 * table. The slot is released once, on close or on destruction, and the Soluciones and Exportar
 * actions are disabled when no slot is left. Destructors clear a global only while it still points
 * to them.
 */
#include "shell/Marcos.h"

#include "model/Datos.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>

// Each pointer is null or names a live window; MarcoDatos and MarcoSoluc are cleared by their
// windows as they go.
TMarcoDatos* MarcoDatos = nullptr;
// Indexed by a solution window's Tag, from 0 to 9, the same index as MainForm->MarcoSolucEnUso.
TMarcoSoluc* ListaMarcoSoluc[10] = {};
TMarcoSoluc* MarcoSoluc = nullptr;
TFormSelecAula* FormSelecAula = nullptr;

namespace {
// Empty until installed; while empty, the Crear functions use the plain constructors.
FabricaMarcoDatos fabricaDatos;
FabricaMarcoSoluc fabricaSoluc;
FabricaSelecAula fabricaSelecAula;
} // namespace

// ---- Data window --------------------------------------------------------

TMarcoDatos::TMarcoDatos(QWidget* owner) : QMdiSubWindow(owner)
{
    setObjectName(QStringLiteral("MarcoDatos"));
    setWindowTitle(QStringLiteral("Datos"));
    // With deletion on close off, closeEvent alone decides whether the window goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(new QLabel(this));
    resize(600, 400);
}

TMarcoDatos::~TMarcoDatos()
{
    // The main form drops this window before it is gone.
    if (MainForm)
        MainForm->OlvidarHija(this);
    if (MarcoDatos == this)
        MarcoDatos = nullptr;
}

void TMarcoDatos::MedidasSplitters(int32_t medidas[6]) const
{
    (void)medidas; // no splitters in this window: the saved values stay
}

void TMarcoDatos::FormActivate()
{
    if (MainForm)
        MainForm->MostrarMenusDatos();
}

void TMarcoDatos::closeEvent(QCloseEvent* evento)
{
    // The errors the commit finds stay in the pane.
    if (MainForm)
        MainForm->BorrarErrores();
    // Runs on every close request, even though the window stays.
    CargarPaginaActiva();
    // Closed from its frame the window is only minimised: it is destroyed
    // by CerrarVentanasHijas and at the end of the program.
    evento->ignore();
    showMinimized();
}

// ---- Solution windows -----------------------------------------------------

TMarcoSoluc::TMarcoSoluc(QWidget* owner) : QMdiSubWindow(owner)
{
    setObjectName(QStringLiteral("MarcoSoluc"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(new QLabel(this));
    resize(600, 400);
}

TMarcoSoluc::~TMarcoSoluc()
{
    if (MainForm)
        MainForm->OlvidarHija(this);
    // Covers a window destroyed without a close event; the flag in LiberarSlot stops a second
    // release.
    LiberarSlot();
    if (Tag >= 0 && Tag < 10 && ListaMarcoSoluc[Tag] == this)
        ListaMarcoSoluc[Tag] = nullptr;
    if (MarcoSoluc == this)
        MarcoSoluc = nullptr;
}

void TMarcoSoluc::FormActivate()
{
    // The solution window activated last becomes the current one.
    MarcoSoluc = this;
    if (MainForm) {
        MainForm->OcultarDialogosDatos();
        MainForm->MostrarMenusSoluc();
    }
}

void TMarcoSoluc::LiberarSlot()
{
    // Both closeEvent and the destructor call this. The flag is set before the checks, so a call
    // with no main form or a Tag outside 0 to 9 still counts as the release.
    if (slotLiberado_)
        return;
    slotLiberado_ = true;
    if (!MainForm || Tag < 0 || Tag >= 10)
        return;
    MainForm->MarcoSolucEnUso[Tag] = 0;
    MainForm->ActualizarMosaico();
    bool quedan = false;
    // Disables Soluciones and Exportar once no slot in the table is in use.
    for (int i = 0; i < 10; ++i)
        quedan = quedan || MainForm->MarcoSolucEnUso[i] != 0;
    if (!quedan) {
        MainForm->Soluciones->setEnabled(false);
        MainForm->Exportar->setEnabled(false);
    }
}

void TMarcoSoluc::closeEvent(QCloseEvent* evento)
{
    // The slot is released before the base close runs, whether or not the close is then accepted.
    LiberarSlot();
    QMdiSubWindow::closeEvent(evento);
    if (evento->isAccepted()) {
        // Freed once the close has run, as the frame's own close would.
        if (MarcoSoluc == this)
            MarcoSoluc = nullptr;
        if (Tag >= 0 && Tag < 10 && ListaMarcoSoluc[Tag] == this)
            ListaMarcoSoluc[Tag] = nullptr;
        // Deletion is deferred because deletion on close is off and the window is still inside its
        // own event handler.
        deleteLater();
    }
}

// ---- Room choice ----------------------------------------------------------------

TFormSelecAula::TFormSelecAula(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormSelecAula"));
    setProperty("contextoAyuda", 2004);
    setWindowTitle(QStringLiteral("Aulas"));
}

// ---- Factories ---------------------------------------------------------------------

void InstalarFabricaMarcoDatos(FabricaMarcoDatos fabrica) { fabricaDatos = std::move(fabrica); }
void InstalarFabricaMarcoSoluc(FabricaMarcoSoluc fabrica) { fabricaSoluc = std::move(fabrica); }
void InstalarFabricaSelecAula(FabricaSelecAula fabrica) { fabricaSelecAula = std::move(fabrica); }

TMarcoDatos* CrearMarcoDatosNuevo(QWidget* owner)
{
    // Uses the installed factory when one is set, else the plain constructor; the two functions
    // below do the same.
    return fabricaDatos ? fabricaDatos(owner) : new TMarcoDatos(owner);
}

TMarcoSoluc* CrearMarcoSolucNuevo(QWidget* owner)
{
    return fabricaSoluc ? fabricaSoluc(owner) : new TMarcoSoluc(owner);
}

TFormSelecAula* CrearSelecAulaNuevo(QWidget* owner)
{
    return fabricaSelecAula ? fabricaSelecAula(owner) : new TFormSelecAula(owner);
}
