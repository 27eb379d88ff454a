#pragma once
// The data window: the child window in which the whole data set is edited,
// through the working tables of the data module. Its ten tabs show subject
// names, teachers, groups, rooms, the teacher/group cross table, assignment
// rows, the subject-teacher distribution, connections, the preference summary
// and the data comment. A tab's table reaches the data set in memory only
// when the tab is committed (CargarPaginaActiva): on a change of tab, when
// the window is deactivated or closed, and from the main window before every
// generation, reorganisation and data write.
#include "dataentry/ModoLectura.h"
#include "dataentry/RegistrosDatos.h"
#include "platform/db/FuenteDatos.h"
#include "shell/Marcos.h"

#include <QChar>
#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ComboBusqueda;
class Deposito;
class PaginaPGA;
class EditorCampo;
class MemoDatos;
class NavegadorDatos;
class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolButton;
class RejillaDatos;
class TFormPref;
namespace rejilla {
class RejillaDibujo;
}
struct EntidadHorario;
struct RegistroRecordado;

// The active tab holds edits not yet copied into the data set.
extern int32_t PaginaModificada;
// The value a freshly built window leaves: its first commit copies the pages
// as edited ones, though nothing in them changed the data.
constexpr int32_t PaginaRecienConstruida = 2;

class TMarcoDatosEntrada : public TMarcoDatos {
public:
    explicit TMarcoDatosEntrada(QWidget* owner = nullptr);
    ~TMarcoDatosEntrada() override;

    // ---- What the main window calls ----
    int PosicionSplitErrores() const override { return posSplitErrores_; }
    void FijarSplitErrores(int posicion) override;
    void MedidasSplitters(int32_t medidas[6]) const override;
    void CargarPaginaActiva() override;
    void CargarPaginaModificada() override;
    void CopiarPaginaActiva() override;
    bool TomarLoTecleado(bool avisar) override;
    bool EdicionEnCurso() const override;
    void OcultarVentanasDatos() override;
    bool InterruptorPreferencias() const override { return VerPreferencias != 0; }
    void OcultarPreferencias() override;
    void InsertarLinea() override;
    void PreferenciasClick() override;
    void AplicarFuente(const ObjetoFuente& fuente) override;
    void RefrescarPaginaConFuente() override;
    void FormActivate() override;
    std::string PestanaActiva() const override;
    bool ErroresConFoco() const override;

    // ---- Window events ----
    void FormCreate();
    void FormDeactivate() override;
    void FormDestroy();
    void FormResize();
    // Before the change: the tab being left is committed.
    void PageControlChanging(QWidget* saliente = nullptr);
    void PageControlChange();

    // ---- Tabs ----
    void TabNomAsgShow();
    void TabProfesShow();
    void TabGruposShow();
    void TabAulasShow();
    void TabPGAShow();
    void TabAsigShow();
    void TabAsigProfShow();
    void TabConexShow();
    void TabResPrefShow();
    void TabComentShow();
    // The tab shown now (one of the ten pages below).
    QWidget* PaginaActiva() const;
    // Shows a tab as the user's click would: the tab left is committed.
    void MostrarPagina(QWidget* pagina);

    // The edit commands of the window and of the main window switched off.
    void DesactivarEdicion();

    // ---- Edit commands, grid titles and selection (TMarcoDatosEdicion.cpp) ----
    void Cortar() override;
    void Copiar() override;
    void Pegar() override;
    void Borrar() override;
    void SuprimirLinea() override;
    void RecuperarLinea() override;
    void ConmutarFiltro() override;
    void BuscaClick() override;
    void ActualizarTituloBuscar(bool aunOculta = false);
    void DBGridTitleButtonClick(const std::string& campo);
    void DBGridMouseDown(RejillaDatos* rejilla, Qt::MouseButton boton, Qt::KeyboardModifiers mods);
    QColor DBGridCalcTitleAttributes(const std::string& campo) const;
    bool DBGridCalcCellColors(RejillaDatos* rejilla, int fila, int columna, QColor& fondo, QColor& letra) const;
    // The deposit table of cut, copy and line delete, made on first use.
    Deposito& TablaDeposito();
    // The error pane opened 150 pixels high when the checks found errors and
    // it was (nearly) closed; closed when they found none.
    void ReglaPanelErrores();
    // A key of one of the window's commands (find, filter, erase, delete,
    // recover and insert line), which its text fields leave to the command.
    static bool EsTeclaDeOrden(const QKeyEvent& tecla);
    // A typed '"' enters '½' in the session fields.
    static QChar wwDBEditSesionesKeyPress(QChar tecla);
    // Every bound table is about to post an edited record.
    void DataSourcesUpdateData();
    // The preference toggle's check mark and button; the floating window,
    // when it exists, shown or hidden with it.
    void MostrarPreferencias() override;
    void RefrescarPreferencias();

    // ---- Preferences, colours, checks and order (TMarcoDatosPreferencias.cpp) ----
    // Fills the preference window from the record under the cursor.
    void CargarPreferencias();
    // Counts the summary for the kind of the button's Tag (1..4); another
    // value counts the kind last chosen again.
    void BResPrefClick(int tag);
    void BColorAsigClick();
    void BColorConexClick();
    void DataSourceNomAsgDataChange();
    void DataSourceProfDataChange(const db::Aviso& aviso = {});
    void DataSourceGrupDataChange();
    void DataSourceAulaDataChange();
    void DataSourceConexDataChange();
    void ListarAsigDeProf();
    void DBGridAsigCellChanged();
    void DBGridAsigEstructEnter();
    void DBGridAsigEstructExit();
    // After the navigators' insert: the focus goes to the abbreviation box.
    void wwDBNavigator1InsertClick();
    void wwNavButton7Click();
    void wwNavButton21Click();
    void SplitErroresResize();
    void gridErroresDblClick();
    void BOrdenarClick(ClaseEntidad clase, int tag);
    void wwDBEditAbrevProfExit();
    void wwDBEditAbrevGrupExit();
    void wwDBEditAbrevAulaExit();

    // ---- Components ----
    QSplitter* SplitErrores = nullptr;
    QTabWidget* PageControl = nullptr;
    RejillaDatos* gridErrores = nullptr;

    QWidget* TabNomAsg = nullptr;
    QWidget* TabProfes = nullptr;
    QWidget* TabGrupos = nullptr;
    QWidget* TabAulas = nullptr;
    QWidget* TabPGA = nullptr;
    QWidget* TabAsig = nullptr;
    QWidget* TabAsigProf = nullptr;
    QWidget* TabConex = nullptr;
    QWidget* TabResPref = nullptr;
    QWidget* TabComent = nullptr;

    // Subject names.
    QSplitter* SplitNomAsg = nullptr;
    RejillaDatos* DBGridNomAsg = nullptr;
    QPushButton* BColorAsig = nullptr;
    QLabel* ShapeMuestra = nullptr;
    QLabel* ShapeMuestraSolido = nullptr;
    QLabel* LabelMuestra = nullptr;
    QLabel* LabelMuestraSolido = nullptr;

    // Teachers.
    QSplitter* SplitProfes = nullptr;
    RejillaDatos* DBGridAsigProf = nullptr;
    EditorCampo* wwDBEditAbrevProf = nullptr;
    EditorCampo* wwDBEditNomProf = nullptr;
    EditorCampo* wwDBEditMaxHProf = nullptr;
    EditorCampo* wwDBEditMinHProf = nullptr;
    EditorCampo* wwDBEditNumProf = nullptr;
    ComboBusqueda* wwDBLookupDepartProf = nullptr;
    QListWidget* LBAsigProf = nullptr;
    QGroupBox* OrdenProf = nullptr;
    QRadioButton* BNumProf = nullptr;
    QRadioButton* BAbrevProf = nullptr;
    QRadioButton* BNombreProf = nullptr;
    QRadioButton* BDepartProf = nullptr;
    NavegadorDatos* wwDBNavigator1 = nullptr;

    // Groups.
    QSplitter* SplitGrupos = nullptr;
    RejillaDatos* DBGridAsigGrup = nullptr;
    EditorCampo* wwDBEditAbrevGrup = nullptr;
    EditorCampo* wwDBEdit7 = nullptr;  // TURNO
    EditorCampo* wwDBEdit11 = nullptr; // NIVEL
    EditorCampo* wwDBEdit13 = nullptr; // CURSO
    EditorCampo* wwDBEdit12 = nullptr; // GRUPO
    EditorCampo* wwDBEdit8 = nullptr;  // MAXALUM
    EditorCampo* wwDBEdit1 = nullptr;  // N
    QGroupBox* OrdenGrup = nullptr;
    QRadioButton* BNumGrup = nullptr;
    QRadioButton* BAbrevGrup = nullptr;
    QRadioButton* BGrupGrup = nullptr;
    NavegadorDatos* wwDBNavigator2 = nullptr;

    // Rooms.
    QSplitter* SplitAulas = nullptr;
    RejillaDatos* DBGridAsigAula = nullptr;
    EditorCampo* wwDBEditAbrevAula = nullptr;
    EditorCampo* wwDBEditNomAula = nullptr;
    EditorCampo* wwDBEditMaxAAula = nullptr;
    EditorCampo* wwDBEditNumAula = nullptr;
    EditorCampo* wwDBEdit2 = nullptr; // EDIFICIO
    QGroupBox* OrdenAula = nullptr;
    QRadioButton* BNumAula = nullptr;
    QRadioButton* BNomAula = nullptr;
    QRadioButton* BAbrevAula = nullptr;
    QRadioButton* BEdifAula = nullptr;
    NavegadorDatos* wwDBNavigator3 = nullptr;

    // Teachers against groups.
    PaginaPGA* PaginaCruzada = nullptr;
    rejilla::RejillaDibujo* OvcTablePGA = nullptr;

    // Assignment rows.
    QSplitter* SplitAsig = nullptr;
    RejillaDatos* DBGridAsig = nullptr;
    QToolButton* DBGridAsigIButton = nullptr;
    EditorCampo* wwDBEditSesiones = nullptr; // hidden session edit

    // Distribution.
    RejillaDatos* DBGridAsigDeProf = nullptr;

    // Connections.
    QSplitter* SplitConex = nullptr;
    RejillaDatos* DBGridConex = nullptr;
    NavegadorDatos* NavegadorConex = nullptr;
    EditorCampo* EditNumConex = nullptr;
    QPushButton* BColorConex = nullptr;
    QLabel* ShapeMuestraConex = nullptr;
    QLabel* ShapeMuestraSolidoConex = nullptr;
    QLabel* LabelMuestraConex = nullptr;
    QLabel* LabelMuestraSolidoConex = nullptr;

    // Preference summary.
    QRadioButton* BResAsig = nullptr;  // Tag 1
    QRadioButton* BResGrup = nullptr;  // Tag 2
    QRadioButton* BResProf = nullptr;  // Tag 3
    QRadioButton* BResAula = nullptr;  // Tag 4
    ComboBusqueda* LookupResAsig = nullptr;
    ComboBusqueda* LookupResProf = nullptr;
    ComboBusqueda* LookupResGrup = nullptr;
    ComboBusqueda* LookupResAula = nullptr;
    QTableWidget* SGResPref = nullptr;

    // Comment.
    MemoDatos* MemoComent = nullptr;

    // Context menus: PopupMenu1 on every grid but the error grid,
    // PopupMenu2 on the cross table.
    QMenu* PopupMenu1 = nullptr;
    QAction* Corta = nullptr;
    QAction* Copia = nullptr;
    QAction* Pega = nullptr;
    QAction* Borra = nullptr;
    QAction* Inserta = nullptr;
    QAction* Suprime = nullptr;
    QAction* Recupera = nullptr;
    QAction* Filtro = nullptr;
    QAction* Busca = nullptr;
    QAction* Preferencias = nullptr;
    QMenu* PopupMenu2 = nullptr;

    // Data sources.
    db::FuenteDatos DataSourceNomAsg;
    db::FuenteDatos DataSourceProf;
    db::FuenteDatos DataSourceGrup;
    db::FuenteDatos DataSourceAula;
    db::FuenteDatos DataSourceAsig;
    db::FuenteDatos DataSourceAsigEstruct;
    db::FuenteDatos DataSourceAsigProf;
    db::FuenteDatos DataSourceConex;
    db::FuenteDatos DataSourceNomAsgList;

    // ---- Private state of the window ----
    RejillaDatos* RejillaActiva = nullptr;
    db::Cursor* TablaActiva = nullptr;
    db::Cursor* TablaMaestra = nullptr;
    EntidadHorario* ListaActiva = nullptr;
    int32_t VerPreferencias = 1;
    // The floating find and preference windows, made on demand.
    QWidget* FormBuscar = nullptr;
    TFormPref* FormPref = nullptr;
    // The cross table's drag in progress.
    bool ArrastrandoPGA = false;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearComponentes();
    void EnlazarManejadores();
    void SeguirEntidad(db::Cursor& tabla, EntidadHorario* lista, RegistroRecordado& ultimo, QWidget* navegador);
    QWidget* CrearPestanaNomAsg();
    QWidget* CrearPestanaProfes();
    QWidget* CrearPestanaGrupos();
    QWidget* CrearPestanaAulas();
    QWidget* CrearPestanaPGA();
    QWidget* CrearPestanaAsig();
    QWidget* CrearPestanaAsigProf();
    QWidget* CrearPestanaConex();
    QWidget* CrearPestanaResPref();
    QWidget* CrearPestanaComent();
    void CrearMenus();
    RejillaDatos* NuevaRejilla(QWidget* padre, const char* nombre, db::Cursor* tabla);
    void EnlazarTablas();
    void EnlazarEdicion();
    void HabilitarPorSeleccion();
    // Cut, copy and delete, which act on what is selected, switched together.
    void HabilitarCortarCopiarBorrar(bool si);
    void HabilitarPegar(bool si);
    void HabilitarRecuperar(bool si);
    // After a tab is shown, what still applies there: on a tab whose table
    // fits the deposit, its records can be pasted (and put back after a line
    // delete); on the cross table, a copied cell can be pasted; a filter
    // still set on the assignment table keeps its corner button.
    void RestaurarInterruptores();
    // A command of the window, of the main menu and of its speed button
    // switched together.
    static void Habilitar(QAction* local, QAction* principal, QToolButton* boton, bool si);
    // The component name of a working table, as the reordering records it.
    const char* NombreTabla(const db::Cursor* t) const;
    // The eight grids: the seven of the tabs and the error grid.
    std::vector<RejillaDatos*> Rejillas() const;
    void ColocarVentana();
    void ColocarSplitters();
    QSplitter* SplitterDeMedida(int i) const; // in the order of MedidasDatos
    void AplicarDivisor(int i);
    void AplicarBloqueos();
    // The active grid's records may not be added or removed (by any road).
    bool FilasBloqueadas() const;
    // The leading columns that no key edits, set on every grid by one rule.
    void FijarColumnasFijas();
    // The control of a tab that takes the keys when the tab is shown (none
    // when nothing there can).
    QWidget* ControlDePagina(QWidget* pagina) const;
    void EnfocarPagina();
    // A key that shows the next or the previous tab: true when it did.
    bool CambiarPaginaConTecla(const QKeyEvent& tecla);
    void MostrarDetalle(const char* indice, db::Cursor* maestro, RejillaDatos* rejilla,
                        const std::vector<std::string>& ocultos);
    void CambioDePagina(int indice);
    void AplicarSplitErrores();
    void Comprometer(QWidget* pagina, ModoLectura modo = ModoLectura::Comprometer);
    void SoltarTablas();
    // Gives back everything the window hooked into what outlives it (the
    // tables, the data module, the application's keys, the MDI area): on its
    // destruction, and when its creation fails half-way.
    void Desenganchar();
    // Runs a handler of the window; a failure of the table layer is shown as
    // the event loop shows it, and the handler stops there.
    void Protegido(const std::function<void()>& manejador);

    int posSplitErrores_ = 0;
    int claseResumen_ = 0; // Tag of the summary kind last counted
    int paginaAnterior_ = -1;
    bool cambiandoPagina_ = false;
    // A commit is copying the page: the preference window is not loaded again
    // from the moves it makes (it is once, at its end, taking no focus).
    bool comprometiendo_ = false;
    bool activa_ = false;
    bool destruyendo_ = false;
    bool soltado_ = false;
    QObject* teclasDeOrden_ = nullptr;
    int medidas_[6] = {};
    bool colocada_ = false;
    // What the window hooked into the tables, given back when it goes.
    struct Enganche {
        db::Cursor* tabla;
        std::function<void(db::Cursor&)> antesDeGrabar;
        std::function<void(db::Cursor&)> despuesDeBorrar;
        int suscripcion;
    };
    std::vector<Enganche> enganches_;
    std::shared_ptr<Deposito> deposito_;
    bool depositoDeLinea_ = false; // the deposit holds a deleted line
};
