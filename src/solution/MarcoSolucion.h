#pragma once
// The solution window: a page control of thirteen pages over the one
// solution in memory. Six are timetable views drawn in owner-drawn grids
// (one teacher, group or room, chosen with a navigator over the window's own
// table, and all teachers, groups or rooms); the others are the session
// lists, the teachers' information and the comments. This file holds the
// window, its views and the mapping between grid cells and (day, half
// period, entity), the view's cursor, keys, mouse, and drag and drop.
// Editing commands and the list pages live in files of their own as
// members of this class.
#include "platform/db/Cursor.h"
#include "platform/grid/RejillaDibujo.h"
#include "shell/Marcos.h"
#include "solution/PintorCelda.h"
#include "solution/TablaTexto.h"

#include <cstdint>
#include <functional>

class MemoDatos;
class NavegadorEntidades;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTableWidget;

// The drag source, shared by all solution windows.
extern int32_t ArrastreDia;
extern int32_t ArrastreHueco;
extern int32_t ArrastreEntidad;
extern int32_t ArrastreSesion;
extern int32_t ArrastreTexto;

class TMarcoSolucion : public TMarcoSoluc {
public:
    explicit TMarcoSolucion(QWidget* owner = nullptr);
    ~TMarcoSolucion() override;

    // ---- Components ----
    QTabWidget* PageControl = nullptr;
    QWidget* TabProfe = nullptr;
    QWidget* TabGrupo = nullptr;
    QWidget* TabAula = nullptr;
    QWidget* TabProfes = nullptr;
    QWidget* TabGrupos = nullptr;
    QWidget* TabAulas = nullptr;
    QWidget* TabSinColocar = nullptr;
    QWidget* TabLibres = nullptr;
    QWidget* TabFijas = nullptr;
    QWidget* TabMarcadas = nullptr;
    QWidget* TabProfDisp = nullptr;
    QWidget* TabInfHorProf = nullptr;
    QWidget* TabComent = nullptr;
    rejilla::RejillaDibujo* DrawGridProf = nullptr;
    rejilla::RejillaDibujo* DrawGridGrup = nullptr;
    rejilla::RejillaDibujo* DrawGridAula = nullptr;
    rejilla::RejillaDibujo* DrawGridProfes = nullptr;
    rejilla::RejillaDibujo* DrawGridGrupos = nullptr;
    rejilla::RejillaDibujo* DrawGridAulas = nullptr;
    QTableWidget* SGSinColocar = nullptr;
    QTableWidget* SGLibres = nullptr;
    QTableWidget* SGFijas = nullptr;
    QTableWidget* SGMarcadas = nullptr;
    QTableWidget* SGProfDisp = nullptr;
    QTableWidget* SGInfHorProf = nullptr;
    MemoDatos* MemoComent = nullptr;      // the solution's private comment
    MemoDatos* MemoComentIndiv = nullptr; // the comment of the entities EdAplicar names
    QLineEdit* EdAplicar = nullptr;
    // Header panels of the one-entity views.
    QLabel* LabNombreProf = nullptr;
    QLabel* LabAbrevProf = nullptr;
    QLabel* LabAbrevGrup = nullptr;
    QLabel* LabCodigoGrup = nullptr; // TURNO, NIVEL, CURSO and GRUPO
    QLabel* LabNombreAula = nullptr;
    QLabel* LabAbrevAula = nullptr;
    NavegadorEntidades* wwDBNavigatorProf = nullptr;
    NavegadorEntidades* wwDBNavigatorGrup = nullptr;
    NavegadorEntidades* wwDBNavigatorAula = nullptr;
    QLabel* LabHorasProf = nullptr;
    QLabel* LabHorasGrup = nullptr;
    QLabel* LabHorasAula = nullptr;
    // The window's own tables, read only.
    db::Cursor TablaProf;
    db::Cursor TablaGrup;
    db::Cursor TablaAula;
    QMenu* PopupMenuSol = nullptr;       // the timetable grids' pop-up menu
    QMenu* PopupMenuSinColocar = nullptr; // the session lists' pop-up menu

    // ---- The view shown ----
    EntidadHorario* EntidadesVista = nullptr;
    int32_t EntidadActual = 0;
    int32_t HorasVista = 0;
    ConfigCelda* ConfigVista = nullptr;
    rejilla::RejillaDibujo* RejillaVista = nullptr;
    int32_t ColumnasVista = 0;
    int32_t FilasVista = 0;
    int32_t AltoLinea = 0;
    int32_t AltoLineaCabecera = 0;
    AnchosItems AnchosItem{}; // the item columns' widths of the view laid out last
    int32_t Arrastrando = 0;
    int ModoVista() const override { return modoVista_; }
    // What the painter reads of the view.
    VistaCeldas Vista() const;

    // ---- Handlers ----
    void FormActivate() override;
    void FormDeactivate() override;
    void PageControlChange();
    void DataSourceProfDataChange();
    void DataSourceGrupDataChange();
    void DataSourceAulaDataChange();
    void DrawGridDrawCell(rejilla::Lienzo& lienzo, int columna, int fila, const rejilla::Rect& rect);
    void DrawGridMouseDown(Qt::MouseButton boton, int x, int y);
    void DrawGridMouseUp(Qt::MouseButton boton, int x, int y);
    // True when the key was taken (the grid does not move).
    bool DrawGridKeyDown(int tecla);
    void DrawGridKeyUp(int tecla);
    void ConfCeldaClick();

    // ---- Methods ----
    void AjustarRejilla(rejilla::RejillaDibujo* rejilla, ConfigCelda* config);
    void CeldaRaton(rejilla::RejillaDibujo* rejilla, ConfigCelda* config, int x, int y);
    // The grid's current cell: 1 with its day, half period of the day and
    // entity; 0 when no timetable page is shown or the cell lies outside
    // the data.
    int CeldaActual(int& dia, int& hueco, int& entidad) const;
    void ConfigurarCelda() override;
    // Repaints every open solution window with its hours label and list.
    void RefrescarSoluc() override;
    void RefrescarPaginaConFuente() override;
    std::string PestanaActiva() const override;
    std::string AbrevActual() const override;

    // ---- Editing commands on the current cell (EdicionSoluc.cpp) ----
    void FijarClick() override;
    void FijartodoClick() override;
    void FijarhorarioClick() override;
    void MarcarClick() override;
    void MarcartodoClick() override;
    void Quitar1Click() override;
    void Poner1Click() override;
    void Editar1Click() override;
    void PermutarClick() override;
    void IntercambiarClick() override;
    void MoverGenerar1Click() override;
    // The copy of the view's timetables to the clipboard, after its dialog.
    void CopiarHorariosClip() override;
    void CopiarTablaHorariosClip() override;
    // ---- The list, information and comment pages (PaginasListas.cpp) ----
    // The editor for the session of the selected row of a session list.
    void EditarSinColocarClick();
    // The unplaced session of the selected row to the generator.
    void PonerGenerar1Click() override;
    // Each rebuilds its own page from the model.
    void TabSinColocarShow();
    void TabLibresShow();
    void TabFijasShow();
    void TabMarcadasShow();
    void TabProfDispShow();
    void TabInfHorProfShow();
    // Fills the comment page; stores what was edited on it.
    void TabComentShow();
    void TabComentExit();
    // What the list or information page `pagina` showed at its last fill
    // (null for another page or one not filled yet).
    const TablaTexto* TablaPagina(const QWidget* pagina) const;
    // The session of the selected row of the list page shown; -1 none.
    int SesionFilaSeleccionada() const;

    // Is `pagina` one of the six timetable pages?
    bool EsPaginaHorario(const QWidget* pagina) const;
    // The view mode a grid shows (1..6), 0 for another widget.
    int ModoDeRejilla(const rejilla::RejillaDibujo* rejilla) const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // The pop-up menu's editing items with their shortcuts.
    void CrearOrdenesEdicion();
    // The lists' pop-up menu, double click and heading clicks.
    void CrearOrdenesListas();
    // Shows a list or information page and keeps its table.
    void MostrarTabla(QTableWidget* rejilla, TablaTexto tabla);
    // This window's part of RefrescarSoluc.
    void RefrescarVentana();
    // Refills the list or information page p (nothing for another page).
    void RellenarLista(const QWidget* p);
    // The view's cursor on grid cell (c, r) of a view of mode `modo`; the
    // all-entity views also make its row the current entity.
    void CursorEnCelda(ConfigCelda* config, int modo, int c, int r);
    void Colocar();
    void SeguirTabla(db::Cursor& tabla, EntidadHorario* lista);
    rejilla::RejillaDibujo* NuevaRejilla(QWidget* pagina, bool conBarraPista);
    QWidget* Cabecera(QWidget* pagina, QWidget* navegador, QLabel* horas,
                      std::initializer_list<QLabel*> etiquetas);
    void AbrirTablas();
    // The teachers' view of the first entity, as a new window opens.
    void MostrarPrimeraVista();
    // Lets go of the window's tables before they go: on its destruction, and
    // when its creation fails after they were opened.
    void SoltarTablas();
    void MostrarBotonesSoluc();
    void EscribirCabeceras();
    // Is the page shown one of the two views of that kind of entity?
    bool EsPaginaDe(const EntidadHorario* lista) const;
    // The target of a drop: puts the held item into the cell, or back.
    void Soltar(int dia, int hueco);

    int modoVista_ = 0;
    int suscripciones_[3] = {};
    QWidget* paginaAnterior_ = nullptr;
    // While the view is being chosen its table is followed whatever page
    // shows; otherwise only a table of the page's kind is.
    bool siguiendo_ = false;
    // The last fill of each list and information page, in page order.
    TablaTexto tablas_[6];
    bool rellenada_[6] = {};
    // The comment page was filled and its edits are not stored yet.
    bool comentarioAbierto_ = false;
};

// The cell configuration dialog of a solution window: made by the factory
// with the window as owner, shown modally and freed. Without one installed
// the command only lays the view out again.
using FabricaConfCelda = std::function<QDialog*(QWidget* owner)>;
void InstalarDialogoConfCelda(FabricaConfCelda fabrica);

// Forgets the sessions the views and the permutation ring point at: called
// whenever the session table is emptied or rebuilt.
void OlvidarSesionesDeVistas();
