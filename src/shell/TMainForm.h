#pragma once
// The frame window: a multiple-document frame holding the data window and up
// to ten solution windows, with its two main menus, three tool bars and the
// status line. Commands of other parts of the program are installed into it
// by name (InstalarOrden), or, where this window has steps of its own around
// them, through their own Instalar* call; until then their items stand
// disabled.
#include "shell/Marcos.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QFontComboBox;
class QMdiArea;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class QSplashScreen;
struct EntidadHorario;
namespace ui { class QtEstado; }
struct ObjetoFuente;

// The backup clock: when the idle check last ran and when the last backup
// was written, in seconds of the wall clock.
struct TemporizadorRespaldo {
    int64_t UltimaComprobacion = 0;
    int64_t UltimoRespaldo = 0;
};

// The program folder: the current folder at launch (sized for any Linux path,
// so the working tables never land in a folder cut short).
extern char DirPrograma[4096];

class TMainForm : public QMainWindow {
public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // False when the data model could not be allocated; the program must stop.
    bool ModeloReservado() const { return modeloReservado_; }

    // ---- Operations other parts call ----
    void BorrarErrores();
    void OcultarDialogosDatos();
    void MostrarMarcoDatos(int desdeTablas);
    void CrearMarcoSoluc();
    void CerrarVentanasHijas();
    // A child window going away is no longer the one to deactivate.
    void OlvidarHija(const QMdiSubWindow* ventana);
    void EstablecerEstadoVentanasHijas(Qt::WindowStates estado);
    void AvisoMemoriaInsuficiente(const char* lugar);
    void RefrescarTitulo();
    void AplicarFuentePantalla();
    void CargarConfiguracion(int modo);
    void SalvarConfiguracion(int modo);

    // The twelve working tables, deleted and created empty in the program
    // folder, and the Import folder seeded.
    void CrearTablas();
    int CopiarFichero(const char* destino, const char* origen);

    // Project files (1 done, 0 failed with the message shown).
    int CargarDatos(const std::string& ruta = {});
    int SalvarDatos(const std::string& ruta = {});
    int HayEspacioEnDisco(const std::string& ruta, int64_t bytes);
    int CargarSolucion(const std::string& ruta = {});
    int SalvarSolucion(const std::string& ruta = {});
    int CargarComentario(const EntidadHorario* lista, int indice);
    void SalvarComentario(const EntidadHorario* lista, int indice);
    // Yes to a question about saving the solution: one still under the
    // provisional ".R##" goes through the save-as command (when installed),
    // never written under that name unasked; any other is written to
    // FicheroSolucion. 1 when it was written.
    int SalvarSolucionPreguntada();
    // The questions about modified data and a modified solution, with Yes
    // and No, or with Cancel too where the command can still be given up;
    // the solution is named after `nombre` (the data file's name when none).
    // False when the user cancelled or asked for a save that failed.
    bool PreguntarSalvarDatos(bool conCancelar = false);
    bool PreguntarSalvarSolucion(bool conCancelar = false, const char* nombre = nullptr);

    // Saved states and the backup settings (installed by InstalarRespaldo).
    void SalvarestadoactualClick();
    void RecuperarestadosanterioresClick();
    void CopiadeseguridadClick();
    // The dBase exchange (installed by InstalarIntercambioDBase).
    void ImportardatosdesdearchivosDBase2Click();
    void ExportarClick();

    // The solution commands (installed by InstalarOrdenesSolucion).
    void NuevaSolucClick();
    void AbrirSolClick();
    void SalvarSolClick();
    void SalvarSolComoClick();
    // Closes and frees every solution window (each asks its own question).
    void CerrarVentanasSoluc();
    void CerrarSolucionesSinComprobar();

    // Menus and tool bar as the child windows switch them on activation.
    void MostrarMenusDatos();
    void MostrarMenusSoluc();
    // Tile items: enabled when exactly one solution window is open.
    void ActualizarMosaico();

    int MarcoSolucEnUso[10] = {};
    int Tag = 0; // argument of the data window's creation (0 from memory, 1 from tables)
    TemporizadorRespaldo* Temporizador = nullptr;

    // ---- Commands that other parts of the program provide ----
    // Binds a command handler by its name ("FileNew", "FilePrint",
    // "PonerTodasClick"...) and enables the items and buttons that call it.
    void InstalarOrden(const std::string& nombre, std::function<void()> orden);
    bool OrdenInstalada(const std::string& nombre) const;
    // The generator's entry, called with the mode string after the commit.
    void InstalarGenerar(std::function<void(const std::string& modo)> generar);
    // The idle-time backup check, called at most once a second while idle.
    void InstalarComprobarRespaldo(std::function<void(TemporizadorRespaldo*)> comprobar);
    // The program's help pages by context number (0 contents, -1 help on help);
    // without them the help commands say that help is not installed.
    void InstalarAyuda(std::function<void(int contexto)> ayuda);
    // The help page of a context (0 contents, -1 help on help): the help
    // buttons of dialogs open theirs.
    void AbrirAyuda(int contexto);
    // The generator's reorganisation, called by ReorganizarSistemaClick after
    // the commit (its result is not looked at).
    void InstalarReorganizar(std::function<void()> reorganizar);
    // The dialogs of the data entry that this window opens, each made by its
    // factory with this window as owner and freed when it closes: the general
    // parameters (shown again while it answers 3) and the printed wording.
    using FabricaDialogo = std::function<QDialog*(QWidget* owner)>;
    void InstalarParametrosGenerales(FabricaDialogo fabrica);
    void InstalarCambioIdioma(FabricaDialogo fabrica);
    // Stops the idle handler while a long operation pumps messages.
    static void EntrarOcupado();
    static void SalirOcupado();
    static bool Ocupado();
    // The planner is in the middle of something: a dialog or a menu open, a
    // cell's editor open, a solution window's comment being typed. The idle
    // handler waits; anything else typed is taken by the backup as it stands.
    bool EdicionEnCurso() const;

    // ---- Handlers of this window ----
    // The data file commands, bound by name ("FileNew", "FileOpen",
    // "SalvarDatosClick", "SalvarDatosComoClick") when the window is made.
    void FileNew();
    void FileOpen();
    void SalvarDatosClick();
    void SalvarDatosComoClick();
    void FileExit();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void BorraClick();
    void InsertaClick();
    void SuprimeClick();
    void RecuperaClick();
    void FiltroClick();
    void BuscaClick();
    void SpeedButtonPrefClick();
    void DatosClick();
    void Parmetrosgenerales1Click();
    // What is being typed anywhere (a cell's open editor, the value panel of
    // the cross table, the preference window's mark and text) goes where it
    // belongs, as leaving it would take it, the focus staying where it is:
    // the first step of every command of the menus, tool bars and keys.
    // False when a refused value stays to be mended (the planner was told);
    // the command is then not given.
    bool TomarLoTecleado();
    void ComprometerPagina(); // commit of the data window's page
    // The page committed when it holds edits: before a command that reads
    // the data set while the data window may still be the active one.
    void ComprometerPaginaModificada();
    void GenerarModo(const std::string& modo);
    void PonerActualClick();
    void MoverActualClick();
    void ReorganizarSistemaClick();
    void ReorganizarAutomatClick();
    void SolucionesClick();
    void SpeedButtonEditarClick();
    void SpeedButtonQuitarClick();
    void SpeedButtonPonerClick();
    void SpeedButtonFijarClick();
    void SpeedButtonfijartodoClick();
    void SpeedButtonFijarhorarioClick();
    void SpeedButtonMarcarClick();
    void SpeedButtonMarcartodoClick();
    void SpeedButtonPermutarClick();
    void SpeedButtonIntercambiarClick();
    void ConfigurarceldaClick();
    void SpeedButtonCopiaClipClick();
    void Fuente1Click();
    void OvcFontComboBoxChange();
    void OvcComboSizeFontBoxChange();
    void CambiodeidiomaClick();
    void WindowTileHor();
    void WindowTileVert();
    void WindowCascade();
    void WindowArrange();
    void HelpContents();
    void HelpHowToUse();
    void HelpAbout();
    void ShowHint(const QString& hint);
    // The font of the screen or of a view as Qt draws it.
    static QFont FuenteQt(const ObjetoFuente& fuente);
    void AppIdle();

    // ---- Components ----
    QMdiArea* ClientArea = nullptr;
    QMenuBar* Barra = nullptr;
    std::vector<QMenu*> MenuInicio; // the first main menu, menu by menu
    std::vector<QMenu*> MenuDatos;  // the second one
    bool MenuDatosActivo = false;

    // First menu.
    QMenu* FileMenu = nullptr;
    QAction* NuevosDatosMenuItem = nullptr;
    QAction* AbrirDatosMenuItem = nullptr;
    QAction* FilePrintItem = nullptr;
    QAction* ImportardatosdesdearchivosDBase1 = nullptr;
    QAction* FileExitItem = nullptr;
    QMenu* Utilidades1 = nullptr;
    QAction* Fuente2 = nullptr;
    QAction* CopiadeSeguridad1 = nullptr;
    QAction* Cambiodeidioma1 = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpContentsItem = nullptr;
    QAction* HelpHowToUseItem = nullptr;
    QAction* HelpAboutItem = nullptr;

    // Second menu.
    QMenu* Archivos = nullptr;
    QAction* NuevosDatos = nullptr;
    QAction* AbrirDatos = nullptr;
    QAction* SalvarDatosMenuItem = nullptr; // "&Salvar datos"
    QAction* SalvarDatosComo = nullptr;
    QAction* NuevaSol = nullptr;
    QAction* AbrirSol = nullptr;
    QAction* SalvarSol = nullptr;
    QAction* SalvarSolComo = nullptr;
    QAction* Salvarestadoactual = nullptr;
    QAction* Recuperarestadosanteriores = nullptr;
    QAction* MenuItem12 = nullptr;
    QAction* ImportardatosdesdearchivosDBase2 = nullptr;
    QAction* MenuItem15 = nullptr;
    QMenu* MenuItemEditar = nullptr;
    QAction* Corta = nullptr;
    QAction* Copia = nullptr;
    QAction* Pega = nullptr;
    QAction* Borra = nullptr;
    QAction* Inserta = nullptr;
    QAction* Suprime = nullptr;
    QAction* Recupera = nullptr;
    QAction* Filtro = nullptr;
    QAction* Busca = nullptr;
    QMenu* Datos1 = nullptr;
    QAction* Parmetrosgenerales1 = nullptr;
    QAction* Datos = nullptr;
    QMenu* Generar1 = nullptr;
    QMenu* Poner = nullptr;
    QAction* PonerTodas = nullptr;
    QAction* PonerNoColocadas = nullptr;
    QAction* PonerEditada = nullptr;
    QAction* PonerActual = nullptr;
    QMenu* Mover = nullptr;
    QAction* MoverNoCondic = nullptr;
    QAction* MoverMarcadas = nullptr;
    QAction* MoverEditada = nullptr;
    QAction* MoverActual = nullptr;
    QAction* ReorganizarSistema = nullptr;
    QAction* ReorganizarAutomat = nullptr;
    QMenu* Soluciones1 = nullptr;
    QAction* Soluciones = nullptr;
    QAction* Exportar = nullptr;
    QMenu* Utilidades = nullptr;
    QAction* Fuente1 = nullptr;
    QAction* Copiadeseguridad = nullptr;
    QAction* Cambiodeidioma = nullptr;
    QMenu* MenuItemVentanas = nullptr;
    QAction* MenuItemTileHor = nullptr;
    QAction* MenuItemTileVert = nullptr;
    QAction* MenuItemCascada = nullptr;
    QAction* MenuItemOrganizarIconos = nullptr;
    QMenu* MenuItemAyuda = nullptr;
    QAction* MenuItemContenidos = nullptr;
    QAction* MenuItemComoUsar = nullptr;
    QAction* MenuItemAcercaDe = nullptr;

    // Tool bars and their buttons.
    QToolBar* SpeedBarInicio = nullptr;
    QToolBar* SpeedBarDatos = nullptr;
    QToolBar* SpeedBarSoluc = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButtonCorta = nullptr;
    QToolButton* SpeedButtonCopia = nullptr;
    QToolButton* SpeedButtonPega = nullptr;
    QToolButton* SpeedButtonPref = nullptr;
    QToolButton* SpeedButtonBusca = nullptr;
    QToolButton* SpeedButtonFiltro = nullptr;
    QFontComboBox* OvcFontComboBox = nullptr;
    QComboBox* OvcComboSizeFontBox = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton16 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QToolButton* SpeedButton18 = nullptr;
    QToolButton* SpeedButton19 = nullptr;
    QToolButton* SpeedButton21 = nullptr;
    QToolButton* SpeedButton22 = nullptr;
    QToolButton* SpeedButtonEditar = nullptr;
    QToolButton* SpeedButtonQuitar = nullptr;
    QToolButton* SpeedButtonPoner = nullptr;
    QToolButton* SpeedButtonFijar = nullptr;
    QToolButton* SpeedButtonfijartodo = nullptr;
    QToolButton* SpeedButtonFijarhorario = nullptr;
    QToolButton* SpeedButtonMarcar = nullptr;
    QToolButton* SpeedButtonMarcartodo = nullptr;
    QToolButton* SpeedButtonPermutar = nullptr;
    QToolButton* SpeedButtonIntercambiar = nullptr;
    QToolButton* SpeedButtonConfCelda = nullptr;
    QToolButton* SpeedButtonCopiaClip = nullptr;

    ui::QtEstado* StatusLine = nullptr;

    // Called when the window accepted its close: the program ends.
    std::function<void()> AlCerrar;

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormCreate();
    void FormDestroy();
    // Asks about modified data and solution; false when a save the user
    // asked for failed, so the close is refused.
    bool FormClose();
    // The question of PreguntarSalvarSolucion alone: a comment being edited
    // in a solution window is not stored first. Answered No, the solution
    // no longer counts as modified, so its last window does not ask again.
    bool PreguntarSalvarSolucionModificada(bool conCancelar, const char* nombre);
    // Closes the child windows with the table checks off (the data window
    // commits its page as it closes). True when the data window was open.
    bool CerrarVentanasSinComprobar();
    // A command given up after closing the windows shows the data set still
    // in memory again, as before it, when its window was open.
    void VolverAVentanaDatos(bool habiaVentanaDatos);
    // The name of new data: "anonimo.dat" in the data folder, and that
    // folder alone for the solution.
    void DarNombreAnonimo();
    // An empty data set with no solution, days and periods kept; the caption refreshed.
    void VaciarDatos(uint8_t modificados);
    void InstalarOrdenesArchivosDatos();
    void CrearMenus();
    void EstablecerMenuDatos();
    void CrearTablasTrabajo();
    void EnlazarArchivos(bool enlazar);
    // Takes back what the creation handler installed (a failed start-up).
    void Desinstalar();
    void CrearBarras();
    void ActualizarListaVentanas();
    // Every activation of a child window, whatever its road (a click, the
    // Ventanas menu, Ctrl+Tab, another window closing, a new window): the
    // window left is deactivated before the new one is activated.
    void ActivarHija(QMdiSubWindow* ventana);
    void MostrarFuenteEnBarra();

    // Binds an item or button to a handler of another part, by name.
    void EnlazarOrden(QAction* accion, const std::string& nombre);
    void EnlazarOrden(QToolButton* boton, const std::string& nombre);
    void EjecutarOrden(const std::string& nombre);
    // Binds an item or button to a handler of this window.
    void EnlazarManejador(QAction* accion, std::function<void()> manejador);
    void EnlazarManejador(QToolButton* boton, std::function<void()> manejador);
    // A command given by the planner: what is being typed is taken first.
    void DarOrden(const std::function<void()>& orden);

    std::map<std::string, std::function<void()>> ordenes_;
    std::multimap<std::string, QPointer<QObject>> enlaces_;
    std::function<void(const std::string&)> generar_;
    std::function<void(TemporizadorRespaldo*)> comprobarRespaldo_;
    std::function<void(int)> ayuda_;
    std::function<void()> reorganizar_;
    FabricaDialogo fabricaParaGen_;
    FabricaDialogo fabricaCambioIdioma_;
    void AyudaContextual();
    std::unique_ptr<ui::QtEstado> estado_;
    QTimer* reloj_ = nullptr;
    QPointer<QSplashScreen> splash_;
    bool modeloReservado_ = false;
    bool destruido_ = false;
    bool enlazado_ = false;
    std::vector<QAction*> listaVentanas_;
    QPointer<QMdiSubWindow> hijaActiva_;
    bool activando_ = false;
};

extern TMainForm* MainForm;
// The help context of a widget: its own, else its nearest owner's that has
// one, else the main window's (1000).
int ContextoAyudaDe(const QWidget* w);
// The widget whose help context that is (w or an owner); null when none has one.
const QWidget* PortadorAyuda(const QWidget* w);

// Binds the four solution commands to their items and buttons.
void InstalarOrdenesSolucion(TMainForm& ventana);
