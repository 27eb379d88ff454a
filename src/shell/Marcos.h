#pragma once
// The child windows of the main window as the main window sees them: the data
// window and the solution windows, plus the room-choice dialog created at
// start-up. These bases do only what the main window relies on (menus on
// activation, slot bookkeeping on close); the data-entry and solution-window
// code derive the real windows from them and install their factories.
#include <QDialog>
#include <QMdiSubWindow>

#include <functional>
#include <string>

struct ObjetoFuente;

class TMarcoDatos : public QMdiSubWindow {
public:
    explicit TMarcoDatos(QWidget* owner = nullptr);
    ~TMarcoDatos() override;

    // Position of the error-pane splitter, in pixels from the window's top.
    virtual int PosicionSplitErrores() const { return splitErrores_; }
    virtual void FijarSplitErrores(int posicion) { splitErrores_ = posicion; }
    // The six splitters of the tabs, in the order of MedidasDatos.
    virtual void MedidasSplitters(int32_t medidas[6]) const;

    // Copies the active page into the data model.
    virtual void CargarPaginaActiva() {}
    // The same, only when the page holds edits not yet copied (a
    // deactivation, a command about to read the data set).
    virtual void CargarPaginaModificada() {}
    // What the active page holds, copied into the data model for the
    // backup: nothing the planner sees changes (no record posted, nothing
    // moved, no check run, nothing told), and the page still counts as
    // holding the edits it held.
    virtual void CopiarPaginaActiva() {}
    // What is being typed and not yet where it belongs (a cell's editor, the
    // value panel, the preference window) taken there as leaving it would
    // take it, the focus staying where it is. A refused value is told when
    // `avisar` (false is returned for a preference text, which stays to be
    // mended), else left where it is, untaken and untold.
    virtual bool TomarLoTecleado(bool avisar) { return true; }
    // A cell's editor is open, the planner in the middle of a value: what
    // fires by itself, such as the automatic backup, waits for it. Anything
    // else being typed is taken as it stands.
    virtual bool EdicionEnCurso() const { return false; }
    virtual void OcultarVentanasDatos() {}
    virtual bool InterruptorPreferencias() const { return false; }
    virtual void OcultarPreferencias() {}

    // Edit commands on the active page.
    virtual void Cortar() {}
    virtual void Copiar() {}
    virtual void Pegar() {}
    virtual void Borrar() {}
    virtual void InsertarLinea() {}
    virtual void SuprimirLinea() {}
    virtual void RecuperarLinea() {}
    virtual void ConmutarFiltro() {}
    virtual void BuscaClick() {}
    virtual void PreferenciasClick() {}

    // Printing picks its report by these: the object name of the tab sheet
    // shown ("TabNomAsg", "TabProfes", "TabPGA", "TabComent"...), whether the
    // error grid has the keyboard focus, and the preference window shown
    // again (or kept hidden) by its toggle and the tab after a print.
    virtual std::string PestanaActiva() const { return {}; }
    virtual bool ErroresConFoco() const { return false; }
    virtual void MostrarPreferencias() {}

    // The screen font for the grids and the comment memo; the cross table and
    // the preference summary are rebuilt when their page is the visible one.
    virtual void AplicarFuente(const ObjetoFuente& fuente) {}
    virtual void RefrescarPaginaConFuente() {}

    // Activation: the data menus and tool bar. Derived windows call this first.
    virtual void FormActivate();
    // Another child window taking over (run before that one's activation).
    virtual void FormDeactivate() {}

protected:
    // Empties the error table, then commits the page; the window is
    // minimised, not closed.
    void closeEvent(QCloseEvent* evento) override;

private:
    int splitErrores_ = 0;
};

class TMarcoSoluc : public QMdiSubWindow {
public:
    explicit TMarcoSoluc(QWidget* owner = nullptr);
    ~TMarcoSoluc() override;

    int Tag = 0; // slot in ListaMarcoSoluc

    // 1..3 one teacher, group or room; 4..6 all of a kind; 0 another view.
    virtual int ModoVista() const { return 0; }
    virtual void RefrescarSoluc() {}
    virtual void ConfigurarCelda() {}
    virtual void RefrescarPaginaConFuente() {}
    virtual void PonerGenerar1Click() {}
    virtual void MoverGenerar1Click() {}
    virtual void Editar1Click() {}
    virtual void Quitar1Click() {}
    virtual void Poner1Click() {}
    virtual void FijarClick() {}
    virtual void FijartodoClick() {}
    virtual void FijarhorarioClick() {}
    virtual void MarcarClick() {}
    virtual void MarcartodoClick() {}
    virtual void PermutarClick() {}
    virtual void IntercambiarClick() {}
    virtual void CopiarHorariosClip() {}
    virtual void CopiarTablaHorariosClip() {}

    // Printing picks its report by these: the object name of the tab sheet
    // shown ("TabProfe", "TabGrupos", "TabSinColocar", "TabComent"...), and
    // the ABREV (Windows-1252) of the record the table of the one-entity view
    // shown stands on (TablaProf, TablaGrup or TablaAula), empty when none.
    virtual std::string PestanaActiva() const { return {}; }
    virtual std::string AbrevActual() const { return {}; }

    // Activation: the solution tool bar, the Edit menu hidden.
    virtual void FormActivate();
    // Another child window taking over (run before that one's activation).
    virtual void FormDeactivate() {}

protected:
    // Frees the slot; the last window to close takes the solution commands away.
    void closeEvent(QCloseEvent* evento) override;

private:
    bool slotLiberado_ = false;
    void LiberarSlot();
};

// The room-choice dialog, created at start-up and kept for the life of the process.
class TFormSelecAula : public QDialog {
public:
    explicit TFormSelecAula(QWidget* owner = nullptr);
};

extern TMarcoDatos* MarcoDatos;
extern TMarcoSoluc* ListaMarcoSoluc[10];
extern TMarcoSoluc* MarcoSoluc; // the solution window activated last
extern TFormSelecAula* FormSelecAula;

// Factories of the real windows; without one the bases above are created.
using FabricaMarcoDatos = std::function<TMarcoDatos*(QWidget* owner)>;
using FabricaMarcoSoluc = std::function<TMarcoSoluc*(QWidget* owner)>;
using FabricaSelecAula = std::function<TFormSelecAula*(QWidget* owner)>;
void InstalarFabricaMarcoDatos(FabricaMarcoDatos fabrica);
void InstalarFabricaMarcoSoluc(FabricaMarcoSoluc fabrica);
void InstalarFabricaSelecAula(FabricaSelecAula fabrica);
TMarcoDatos* CrearMarcoDatosNuevo(QWidget* owner);
TMarcoSoluc* CrearMarcoSolucNuevo(QWidget* owner);
TFormSelecAula* CrearSelecAulaNuevo(QWidget* owner);
