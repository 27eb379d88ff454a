/*
 * This is the solution window: a tab control with six timetable grids (one teacher, group or room,
 * or all of them), six session and availability lists, and a comments page. The constructor builds
 * the pages, then opens the three entity tables and subscribes to their change notices. Those
 * notices and the page changes go through SeguirTabla, which finds the table's current record
 * among the entities by abbreviation and redraws the window. Only the grid equal to RejillaVista
 * reacts to paint, mouse and key events, so PageControlChange must set RejillaVista, ConfigVista
 * and modoVista_ before a grid is used. SoltarTablas drops the subscriptions and navigator links
 * before the tables close, both in the destructor and when construction fails.
 */
#include "solution/MarcoSolucion.h"

#include "model/Regenerar.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/core/Formato.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/LugarVentanas.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/CajaBusqueda.h"
#include "solution/Huecos.h"
#include "solution/NavegadorEntidades.h"
#include "solution/Permutar.h"
#include "solution/Seleccion.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

int32_t ArrastreDia = 0;
int32_t ArrastreHueco = 0;
int32_t ArrastreEntidad = 0;
int32_t ArrastreSesion = -1;
int32_t ArrastreTexto = -1;

namespace {

// Empty until InstalarDialogoConfCelda is called; ConfigurarCelda then runs no dialog and only
// reapplies the configuration.
FabricaConfCelda fabricaConfCelda;

// Configuration entries of the views (ConfigCeldas).
constexpr int ConfigGrupo = 0, ConfigGrupos = 1, ConfigProf = 2, ConfigProfes = 3, ConfigAula = 4,
              ConfigAulas = 5;

QString Texto(const std::string& win1252)
{
    // Fields come blank-padded from the tables.
    std::string t = win1252;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return rejilla::TextoWindows(t);
}

// Gives empty text for a closed or empty table, or for one with no ABREV field. In those cases
// SeguirTabla keeps entity 0 unless some entity matches.
std::string Abrev(const db::Cursor& tabla)
{
    if (!tabla.Active() || tabla.IsEmpty() || tabla.FieldIndex("ABREV") < 0)
        return {};
    std::string a = tabla.AsString("ABREV");
    while (!a.empty() && a.back() == ' ')
        a.pop_back();
    return a;
}

// Unlike Abrev this keeps the trailing blanks; Texto trims them before display.
std::string CampoTabla(db::Cursor& tabla, const char* campo)
{
    if (!tabla.Active() || tabla.IsEmpty() || tabla.FieldIndex(campo) < 0)
        return {};
    return tabla.AsString(campo);
}

// Shows or hides a tool-bar button (a tool bar hides its widgets through
// their actions).
void VisibleEnBarra(QToolBar* barra, QWidget* boton, bool visible)
{
    if (!barra || !boton)
        return;
    // When the button is not one of this bar's widgets, the widget itself is shown or hidden
    // instead.
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == boton) {
            a->setVisible(visible);
            return;
        }
    boton->setVisible(visible);
}

QTableWidget* NuevaLista(QWidget* pagina)
{
    // The list is read-only, with one whole row selected at a time.
    auto* lista = new TablaCeldas(pagina);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette colores = lista->palette();
    colores.setColor(QPalette::Base, QColor(212, 208, 200)); // button face
    lista->setPalette(colores);
    // The heading row stays in view as a fixed row does; the number column
    // is painted as a fixed column.
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lista->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lista->horizontalHeader()->setHighlightSections(false);
    lista->horizontalHeader()->setMinimumSectionSize(3);
    lista->verticalHeader()->setMinimumSectionSize(1);
    lista->verticalHeader()->setDefaultSectionSize(18);
    // Each list page holds only its list, with no margins.
    auto* caja = new QVBoxLayout(pagina);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(lista);
    return lista;
}

} // namespace

void InstalarDialogoConfCelda(FabricaConfCelda fabrica)
{
    // Replaces any factory installed earlier.
    fabricaConfCelda = std::move(fabrica);
}

void OlvidarSesionesDeVistas()
{
    // This clears, in every view configuration and every ring slot, the session each one pointed
    // at. It is meant for when session indexes no longer hold.
    for (ConfigCelda& c : ConfigCeldas)
        c.SesionCursor = -1;
    for (PlazaPermutar& p : AnilloPermutar)
        p = {-1, -1};
}

// ---- Creation ---------------------------------------------------------------

TMarcoSolucion::TMarcoSolucion(QWidget* owner) : TMarcoSoluc(owner)
{
    setObjectName(QStringLiteral("MarcoSoluc"));
    setProperty("contextoAyuda", 1051);
    resize(622, 398);

    auto* cuerpo = new QWidget(this);
    auto* caja = new QVBoxLayout(cuerpo);
    caja->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(cuerpo);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setProperty("contextoAyuda", 4444);
    PageControl->setDocumentMode(true);
    caja->addWidget(PageControl);
    // The base's placeholder is let go when the real page control takes its place.
    QWidget* provisional = widget();
    setWidget(cuerpo);
    delete provisional;

    // The order of the addTab calls is the order of the tabs.
    auto pagina = [this](QWidget*& destino, const char* nombre, const char* titulo, int ayuda) {
        destino = new QWidget(PageControl);
        destino->setObjectName(QString::fromLatin1(nombre));
        destino->setProperty("contextoAyuda", ayuda);
        PageControl->addTab(destino, QString::fromUtf8(titulo));
    };
    pagina(TabProfe, "TabProfe", "Prof.", 1052);
    pagina(TabGrupo, "TabGrupo", "Grupo", 1053);
    pagina(TabAula, "TabAula", "Aula", 1054);
    pagina(TabProfes, "TabProfes", "Profes.", 1055);
    pagina(TabGrupos, "TabGrupos", "Grupos", 1056);
    pagina(TabAulas, "TabAulas", "Aulas", 1057);
    pagina(TabSinColocar, "TabSinColocar", "Sin colocar", 1058);
    pagina(TabLibres, "TabLibres", "Reasignadas", 0);
    pagina(TabFijas, "TabFijas", "Fijas", 1059);
    pagina(TabMarcadas, "TabMarcadas", "Marcadas", 1060);
    pagina(TabProfDisp, "TabProfDisp", "Prof. disp", 1061);
    pagina(TabInfHorProf, "TabInfHorProf", "Info. prof", 1062);
    pagina(TabComent, "TabComent", "Coment.", 1063);

    // The one-entity views: a header panel above the grid.
    auto etiqueta = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    LabNombreProf = etiqueta("LabNombreProf");
    LabAbrevProf = etiqueta("LabAbrevProf");
    LabAbrevGrup = etiqueta("LabAbrevGrup");
    LabCodigoGrup = etiqueta("LabCodigoGrup");
    LabNombreAula = etiqueta("LabNombreAula");
    LabAbrevAula = etiqueta("LabAbrevAula");
    LabHorasProf = etiqueta("LabHorasProf");
    LabHorasGrup = etiqueta("LabHorasGrup");
    LabHorasAula = etiqueta("LabHorasAula");
    // "--" is also what RefrescarVentana shows when the view has no entity of the label's kind.
    for (QLabel* l : {LabHorasProf, LabHorasGrup, LabHorasAula})
        l->setText(QStringLiteral("--"));
    wwDBNavigatorProf = new NavegadorEntidades(QStringLiteral("profesor"), {"ABREV", "NOMBRE"},
                                               QStringLiteral("Buscar profesor"), this);
    wwDBNavigatorGrup = new NavegadorEntidades(QStringLiteral("grupo"),
                                               {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"},
                                               QStringLiteral("Buscar grupo"), this);
    wwDBNavigatorAula = new NavegadorEntidades(QStringLiteral("aula"), {"ABREV", "NOMBRE"},
                                               QStringLiteral("Buscar aula"), this);
    wwDBNavigatorProf->setObjectName(QStringLiteral("wwDBNavigatorProf"));
    wwDBNavigatorGrup->setObjectName(QStringLiteral("wwDBNavigatorGrup"));
    wwDBNavigatorAula->setObjectName(QStringLiteral("wwDBNavigatorAula"));
    // Cabecera creates each one-entity page's layout, and NuevaRejilla then adds the grid below
    // the header panel because that layout already exists.
    Cabecera(TabProfe, wwDBNavigatorProf, LabHorasProf, {LabNombreProf, LabAbrevProf});
    Cabecera(TabGrupo, wwDBNavigatorGrup, LabHorasGrup, {LabAbrevGrup, LabCodigoGrup});
    Cabecera(TabAula, wwDBNavigatorAula, LabHorasAula, {LabNombreAula, LabAbrevAula});

    DrawGridProf = NuevaRejilla(TabProfe, true);
    DrawGridGrup = NuevaRejilla(TabGrupo, false);
    DrawGridAula = NuevaRejilla(TabAula, false);
    DrawGridProfes = NuevaRejilla(TabProfes, false);
    DrawGridGrupos = NuevaRejilla(TabGrupos, false);
    DrawGridAulas = NuevaRejilla(TabAulas, false);
    DrawGridProf->setObjectName(QStringLiteral("DrawGridProf"));
    DrawGridGrup->setObjectName(QStringLiteral("DrawGridGrup"));
    DrawGridAula->setObjectName(QStringLiteral("DrawGridAula"));
    DrawGridProfes->setObjectName(QStringLiteral("DrawGridProfes"));
    DrawGridGrupos->setObjectName(QStringLiteral("DrawGridGrupos"));
    DrawGridAulas->setObjectName(QStringLiteral("DrawGridAulas"));

    SGSinColocar = NuevaLista(TabSinColocar);
    SGLibres = NuevaLista(TabLibres);
    SGFijas = NuevaLista(TabFijas);
    SGMarcadas = NuevaLista(TabMarcadas);
    SGProfDisp = NuevaLista(TabProfDisp);
    SGInfHorProf = NuevaLista(TabInfHorProf);
    SGSinColocar->setObjectName(QStringLiteral("SGSinColocar"));
    SGLibres->setObjectName(QStringLiteral("SGLibres"));
    SGFijas->setObjectName(QStringLiteral("SGFijas"));
    SGMarcadas->setObjectName(QStringLiteral("SGMarcadas"));
    SGProfDisp->setObjectName(QStringLiteral("SGProfDisp"));
    SGInfHorProf->setObjectName(QStringLiteral("SGInfHorProf"));

    auto* comentarios = new QVBoxLayout(TabComent);
    comentarios->addWidget(new QLabel(QString::fromUtf8("Comentarios privados a toda la solución"), TabComent));
    MemoComent = new MemoDatos(TabComent);
    MemoComent->FijarLongitudMaxima(TAM_COMENTARIO - 1); // the buffer and its terminator
    MemoComent->setObjectName(QStringLiteral("MemoComent"));
    comentarios->addWidget(MemoComent, 2);
    comentarios->addWidget(new QLabel(
        QString::fromUtf8("Comentarios individuales a un horario (pueden aparecer al imprimir)"), TabComent));
    MemoComentIndiv = new MemoDatos(TabComent);
    MemoComentIndiv->FijarLongitudMaxima(TAM_COMENTARIO_HORARIO - 1);
    MemoComentIndiv->setObjectName(QStringLiteral("MemoComentIndiv"));
    comentarios->addWidget(MemoComentIndiv, 1);
    auto* aplicar = new QHBoxLayout;
    aplicar->addWidget(new QLabel(QStringLiteral("Aplicar a:"), TabComent));
    EdAplicar = new QLineEdit(TabComent);
    EdAplicar->setObjectName(QStringLiteral("EdAplicar"));
    FijarLargo(*EdAplicar, 4);
    aplicar->addWidget(EdAplicar);
    aplicar->addStretch(1);
    comentarios->addLayout(aplicar);

    PopupMenuSol = new QMenu(this);
    PopupMenuSol->setObjectName(QStringLiteral("PopupMenuSol"));
    PopupMenuSinColocar = new QMenu(this);
    PopupMenuSinColocar->setObjectName(QStringLiteral("PopupMenuSinColocar"));
    // Both menus exist before CrearOrdenesListas runs; the grids' context menu shows PopupMenuSol
    // only when it has entries.
    CrearOrdenesListas();

    CrearOrdenesEdicion();
    Colocar();
    // The navigators, children of the window, outlive its tables when the
    // creation fails from here on: they let go of them first.
    try {
        // MostrarPrimeraVista needs the tables open, since it reads the teacher table's first
        // record.
        AbrirTablas();
        MostrarPrimeraVista();
    } catch (...) {
        SoltarTablas();
        throw;
    }
}

void TMarcoSolucion::MostrarPrimeraVista()
{
    // The one-entity views are laid out once; the teachers' view first.
    AjustarRejilla(DrawGridGrup, &ConfigCeldas[ConfigGrupo]);
    AjustarRejilla(DrawGridAula, &ConfigCeldas[ConfigAula]);
    AjustarRejilla(DrawGridProf, &ConfigCeldas[ConfigProf]);
    modoVista_ = 1;
    {
        // The tab change emits no signal here; the window's own handler is connected only at the
        // end of this method.
        const QSignalBlocker bloqueo(PageControl);
        PageControl->setCurrentWidget(TabProfe);
    }
    // Recorded so that the first real page change can tell whether the comments page is being
    // left.
    paginaAnterior_ = TabProfe;
    ConfigVista = &ConfigCeldas[ConfigProf];
    RejillaVista = DrawGridProf;
    EntidadesVista = ListaProf;
    // With an open table the view starts on its first teacher; otherwise EntidadActual stays as
    // SeguirTabla finds it.
    if (TablaProf.Active())
        TablaProf.First();
    DataSourceProfDataChange();

    LimpiarAnilloPermutar();
    SesionEditada = -1;
    SeleccionarSesion(-1);

    // Connected last, so none of the set-up above runs PageControlChange.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
}

TMarcoSolucion::~TMarcoSolucion() { SoltarTablas(); }

void TMarcoSolucion::SoltarTablas()
{
    // The order matches the subscription indexes used in AbrirTablas.
    db::Cursor* tablas[3] = {&TablaProf, &TablaGrup, &TablaAula};
    for (int i = 0; i < 3; ++i) {
        if (suscripciones_[i])
            tablas[i]->Desuscribir(suscripciones_[i]);
        // Ids are zeroed, so a second call unsubscribes nothing.
        suscripciones_[i] = 0;
    }
    // Navigators are unlinked before their tables close, so none keeps pointing at a closed
    // cursor.
    for (NavegadorEntidades* n : {wwDBNavigatorProf, wwDBNavigatorGrup, wwDBNavigatorAula})
        n->Enlazar(nullptr);
    // Read only: one that fails to close loses nothing of this window's.
    CerrarTablas(tablas);
}

// Gives the page its layout and puts a header row on top: the labels, then the navigator, then the
// hours label, which takes the spare width. The panel is returned.
QWidget* TMarcoSolucion::Cabecera(QWidget* pagina, QWidget* navegador, QLabel* horas,
                                  std::initializer_list<QLabel*> etiquetas)
{
    auto* caja = new QVBoxLayout(pagina);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    auto* panel = new QWidget(pagina);
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(4, 2, 4, 2);
    for (QLabel* l : etiquetas) {
        l->setParent(panel);
        fila->addWidget(l);
        fila->addSpacing(8);
    }
    navegador->setParent(panel);
    fila->addWidget(navegador);
    fila->addSpacing(8);
    horas->setParent(panel);
    fila->addWidget(horas, 1);
    caja->addWidget(panel);
    return panel;
}

// The second parameter is not used.
rejilla::RejillaDibujo* TMarcoSolucion::NuevaRejilla(QWidget* pagina, bool)
{
    auto* r = new rejilla::RejillaDibujo(pagina);
    r->RedimensionarColumnas = true;
    r->RedimensionarFilas = true;
    r->Tabuladores = true;
    r->ColorCeldas = Qt::white;
    if (!pagina->layout()) {
        auto* caja = new QVBoxLayout(pagina);
        caja->setContentsMargins(0, 0, 0, 0);
    }
    pagina->layout()->addWidget(r);
    r->AlDibujarCelda = [this, r](rejilla::Lienzo& l, int c, int f, const rejilla::Rect& rect, int) {
        // Every grid gets these handlers, but only the current view's grid passes events on, so
        // hidden grids ignore them.
        if (r == RejillaVista)
            DrawGridDrawCell(l, c, f, rect);
    };
    r->AlPulsarRaton = [this, r](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        if (r == RejillaVista)
            DrawGridMouseDown(b, x, y);
    };
    r->AlSoltarRaton = [this, r](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        if (r == RejillaVista)
            DrawGridMouseUp(b, x, y);
    };
    r->AlPulsarTecla = [this, r](int tecla, Qt::KeyboardModifiers) {
        // For a grid that is not the current view the key is reported as not handled.
        return r == RejillaVista && DrawGridKeyDown(tecla);
    };
    r->AlSoltarTecla = [this, r](int tecla, Qt::KeyboardModifiers) {
        if (r == RejillaVista)
            DrawGridKeyUp(tecla);
    };
    r->AlMenuContextual = [this](const QPoint& global) {
        if (!PopupMenuSol->isEmpty())
            PopupMenuSol->exec(global);
    };
    return r;
}

void TMarcoSolucion::Colocar()
{
    // A saved rectangle too small to be a window's gives the default place.
    if (VentanaSolucMax == 1) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // Without a main form or its client area, a 692 by 518 area is assumed.
    const QSize cliente = MainForm && MainForm->ClientArea ? MainForm->ClientArea->size() : QSize(692, 518);
    // A saved size below the window's smallest gives its smallest.
    const QSize minima = minimumSizeHint().expandedTo(minimumSize());
    const LugarVentana l =
        LugarVentanaSoluc(RectSoluc, cliente.width(), cliente.height(), minima.width(), minima.height());
    setGeometry(l.x, l.y, l.ancho, l.alto);
}

void TMarcoSolucion::AbrirTablas()
{
    struct Tabla {
        db::Cursor* cursor;
        const char* archivo;
        NavegadorEntidades* navegador;
        int indice;
    } tablas[] = {{&TablaProf, "prof.dbf", wwDBNavigatorProf, 0},
                  {&TablaGrup, "grup.DBF", wwDBNavigatorGrup, 1},
                  {&TablaAula, "aula.DBF", wwDBNavigatorAula, 2}};
    for (const Tabla& t : tablas) {
        t.cursor->SetDatabaseName("Talvex");
        t.cursor->SetTableName(t.archivo);
        // A table that fails to open does not stop the others; its navigator is still linked to
        // the closed cursor.
        try {
            t.cursor->Open();
        } catch (const db::Error&) {
            // Without its table the view keeps its first entity and the
            // navigator stays disabled.
        }
        t.navegador->Enlazar(t.cursor);
    }
    // Notices of the Estado kind are ignored. The others refresh only while PageControlChange is
    // following a table, or while the page shows that kind. Without this filter a move in the
    // teacher table would set EntidadesVista to teachers on a group page.
    suscripciones_[0] = TablaProf.Suscribir([this](const db::Aviso& a) {
        if (a.tipo != db::Aviso::Tipo::Estado && (siguiendo_ || EsPaginaDe(ListaProf)))
            DataSourceProfDataChange();
    });
    suscripciones_[1] = TablaGrup.Suscribir([this](const db::Aviso& a) {
        if (a.tipo != db::Aviso::Tipo::Estado && (siguiendo_ || EsPaginaDe(ListaGrup)))
            DataSourceGrupDataChange();
    });
    suscripciones_[2] = TablaAula.Suscribir([this](const db::Aviso& a) {
        if (a.tipo != db::Aviso::Tipo::Estado && (siguiendo_ || EsPaginaDe(ListaAula)))
            DataSourceAulaDataChange();
    });
    if (DataMod)
        AbrirCerradas({&DataMod->TablaProfList, &DataMod->TablaGrupList, &DataMod->TablaAulaList});
}

// ---- Activation and closing -------------------------------------------------

void TMarcoSolucion::FormActivate()
{
    // The solution is brought up to date before the view is chosen again below. Arrastrando is
    // cleared so that no drag carries over into the reactivated window.
    PonerSolucionAlDia();
    TMarcoSoluc::FormActivate();
    Arrastrando = 0;
    PageControlChange();
}

void TMarcoSolucion::FormDeactivate()
{
    // What the comment page holds is stored, as on leaving the page.
    if (PageControl->currentWidget() == TabComent)
        TabComentExit();
    update();
}

void TMarcoSolucion::closeEvent(QCloseEvent* evento)
{
    if (PageControl->currentWidget() == TabComent)
        TabComentExit();
    // The window is the last one when each other one of the 10 slots is unused; its own slot, Tag,
    // is skipped. Without a main form it is never the last.
    bool ultima = MainForm != nullptr;
    for (int i = 0; ultima && i < 10; ++i)
        ultima = i == Tag || !MainForm->MarcoSolucEnUso[i];
    // The last window asks while the solution is still shown, so that an
    // unnumbered one can go through "Salvar solución como"; a Yes whose save
    // fails or is cancelled keeps the window open.
    if (ultima && SolucionModificada) {
        const std::string texto = "La solución " + std::string(NombreDatos) + ExtSolucion +
                                  " se va a cerrar y ha sido modificada. ¿Salvar?";
        const int r = ui::Mensaje(texto, "Atención", ui::Icono::Pregunta, ui::Botones::SiNo);
        if (r == ui::IDYES && MainForm->SalvarSolucionPreguntada() != 1) {
            evento->ignore();
            return;
        }
        // On No, or on a save that answers 1, the flag is cleared and the close goes on.
        SolucionModificada = 0;
    }
    TMarcoSoluc::closeEvent(evento);
    // A close the base refused, or one that leaves other windows open, keeps the solution shown.
    if (!evento->isAccepted() || !ultima)
        return;
    // The solution stays in memory but is no longer shown, and nothing of it
    // is held any more.
    HaySolucion = 0;
    SeleccionarSesion(-1);
    MainForm->RefrescarTitulo();
}

// ---- Choosing the view --------------------------------------------------------

bool TMarcoSolucion::EsPaginaHorario(const QWidget* p) const
{
    return p == TabProfe || p == TabGrupo || p == TabAula || p == TabProfes || p == TabGrupos || p == TabAulas;
}

bool TMarcoSolucion::EsPaginaDe(const EntidadHorario* lista) const
{
    const QWidget* p = PageControl->currentWidget();
    if (lista == ListaProf)
        return p == TabProfe || p == TabProfes;
    if (lista == ListaGrup)
        return p == TabGrupo || p == TabGrupos;
    return p == TabAula || p == TabAulas;
}

void TMarcoSolucion::PageControlChange()
{
    // Data dialogs are hidden on each page change.
    if (MainForm)
        MainForm->OcultarDialogosDatos();
    QWidget* p = PageControl->currentWidget();
    // Leaving the comments page stores its text, as FormDeactivate and closeEvent do.
    if (paginaAnterior_ == TabComent && p != TabComent)
        TabComentExit();
    paginaAnterior_ = p;

    db::Cursor* tabla = nullptr;
    // The view's configuration, grid, mode and table are set together, and the grid is laid out
    // with that configuration.
    auto vista = [&](int config, rejilla::RejillaDibujo* r, int modo, db::Cursor* t) {
        ConfigVista = &ConfigCeldas[config];
        RejillaVista = r;
        modoVista_ = modo;
        AjustarRejilla(r, ConfigVista);
        tabla = t;
    };
    auto todas = [&](EntidadHorario* lista, int cuenta) {
        EntidadesVista = lista;
        // An index too large for the new kind goes back to 0. For example, entity 30 goes back to
        // 0 when there are only 20 groups.
        if (EntidadActual >= cuenta)
            EntidadActual = 0;
    };
    if (p == TabProfe) {
        vista(ConfigProf, DrawGridProf, 1, &TablaProf);
    } else if (p == TabGrupo) {
        vista(ConfigGrupo, DrawGridGrup, 2, &TablaGrup);
    } else if (p == TabAula) {
        vista(ConfigAula, DrawGridAula, 3, &TablaAula);
    } else if (p == TabProfes) {
        todas(ListaProf, NumProf);
        vista(ConfigProfes, DrawGridProfes, 4, &TablaProf);
    } else if (p == TabGrupos) {
        todas(ListaGrup, NumGrup);
        vista(ConfigGrupos, DrawGridGrupos, 5, &TablaGrup);
    } else if (p == TabAulas) {
        todas(ListaAula, NumAula);
        vista(ConfigAulas, DrawGridAulas, 6, &TablaAula);
    }

    // One record on and back, so that the view takes the table's entity.
    if (tabla) {
        siguiendo_ = true;
        if (tabla->Active() && !tabla->IsEmpty()) {
            // At the last record the cursor steps back and then on, otherwise on and then back.
            // Either way it ends where it started, and each move sends a notice.
            if (tabla->RecNo() >= tabla->RecordCount()) {
                tabla->Prior();
                tabla->Next();
            } else {
                tabla->Next();
                tabla->Prior();
            }
        }
        // An empty or missing table moves nothing: the view still takes its kind.
        if (tabla == &TablaProf)
            DataSourceProfDataChange();
        else if (tabla == &TablaGrup)
            DataSourceGrupDataChange();
        else
            DataSourceAulaDataChange();
        siguiendo_ = false;
    }

    // The comments page fills itself; any other page that is a list is filled again, and a grid
    // page does nothing here.
    if (p == TabComent)
        TabComentShow();
    else
        RellenarLista(p);
    MostrarBotonesSoluc();
}

void TMarcoSolucion::RellenarLista(const QWidget* p)
{
    if (p == TabSinColocar)
        TabSinColocarShow();
    else if (p == TabLibres)
        TabLibresShow();
    else if (p == TabFijas)
        TabFijasShow();
    else if (p == TabMarcadas)
        TabMarcadasShow();
    else if (p == TabProfDisp)
        TabProfDispShow();
    else if (p == TabInfHorProf)
        TabInfHorProfShow();
}

void TMarcoSolucion::MostrarBotonesSoluc()
{
    // Only the window that is MainForm's current solution window sets the shared buttons.
    if (!MainForm || MarcoSoluc != this)
        return;
    QWidget* p = PageControl->currentWidget();
    const bool horario = EsPaginaHorario(p);
    QToolBar* barra = MainForm->SpeedBarSoluc;
    // The timetable editing buttons show only on the six grid pages.
    for (QToolButton* b : {MainForm->SpeedButtonQuitar, MainForm->SpeedButtonPoner, MainForm->SpeedButtonFijar,
                           MainForm->SpeedButtonfijartodo, MainForm->SpeedButtonFijarhorario,
                           MainForm->SpeedButtonMarcar, MainForm->SpeedButtonMarcartodo,
                           MainForm->SpeedButtonPermutar, MainForm->SpeedButtonIntercambiar,
                           MainForm->SpeedButtonConfCelda, MainForm->SpeedButtonCopiaClip})
        VisibleEnBarra(barra, b, horario);
    // Edit is hidden on the comments, teacher information and availability pages.
    VisibleEnBarra(barra, MainForm->SpeedButtonEditar,
                   p != TabComent && p != TabInfHorProf && p != TabProfDisp);
    // Printing is enabled off the comments page, and only where the FilePrint command is
    // installed.
    const bool imprimir = p != TabComent && MainForm->OrdenInstalada("FilePrint");
    if (MainForm->SpeedButton22)
        MainForm->SpeedButton22->setEnabled(imprimir);
    if (MainForm->MenuItem12)
        MainForm->MenuItem12->setEnabled(imprimir);
}

std::string TMarcoSolucion::PestanaActiva() const
{
    const QWidget* p = PageControl->currentWidget();
    // Gives the page's object name, such as "TabProfe", or empty text when no page is current.
    return p ? p->objectName().toStdString() : std::string();
}

std::string TMarcoSolucion::AbrevActual() const
{
    const QWidget* p = PageControl->currentWidget();
    // Only the three one-entity pages have an abbreviation; the others give empty text.
    const db::Cursor* tabla = p == TabProfe ? &TablaProf
                              : p == TabGrupo ? &TablaGrup
                              : p == TabAula  ? &TablaAula
                                              : nullptr;
    return tabla ? Abrev(*tabla) : std::string();
}

// ---- Following the tables -------------------------------------------------------

void TMarcoSolucion::SeguirTabla(db::Cursor& tabla, EntidadHorario* lista)
{
    const std::string abrev = Abrev(tabla);
    EntidadesVista = lista;
    // EntidadActual stays 0 when no entity's ABREV equals the record's.
    EntidadActual = 0;
    const int cuenta = CuentaEntidades(lista);
    for (int i = 0; i < cuenta; ++i) {
        if (abrev == lista[i].ABREV) {
            EntidadActual = i;
            break;
        }
    }
    // All three headers are rewritten from their own tables, whichever table moved.
    EscribirCabeceras();
    // The entity followed is this window's own: the other windows keep theirs.
    RefrescarVentana();
}

void TMarcoSolucion::DataSourceProfDataChange() { SeguirTabla(TablaProf, ListaProf); }
void TMarcoSolucion::DataSourceGrupDataChange() { SeguirTabla(TablaGrup, ListaGrup); }
void TMarcoSolucion::DataSourceAulaDataChange() { SeguirTabla(TablaAula, ListaAula); }

void TMarcoSolucion::EscribirCabeceras()
{
    LabNombreProf->setText(Texto(CampoTabla(TablaProf, "NOMBRE")));
    LabAbrevProf->setText(Texto(CampoTabla(TablaProf, "ABREV")));
    LabAbrevGrup->setText(Texto(CampoTabla(TablaGrup, "ABREV")));
    // The four fields are joined by single spaces; a missing field leaves an empty piece between
    // the spaces.
    LabCodigoGrup->setText(Texto(CampoTabla(TablaGrup, "TURNO")) + QLatin1Char(' ') +
                           Texto(CampoTabla(TablaGrup, "NIVEL")) + QLatin1Char(' ') +
                           Texto(CampoTabla(TablaGrup, "CURSO")) + QLatin1Char(' ') +
                           Texto(CampoTabla(TablaGrup, "GRUPO")));
    LabNombreAula->setText(Texto(CampoTabla(TablaAula, "NOMBRE")));
    LabAbrevAula->setText(Texto(CampoTabla(TablaAula, "ABREV")));
}

// ---- Refresh -------------------------------------------------------------------

void TMarcoSolucion::RefrescarSoluc()
{
    bool refrescada = false;
    // Every solution window in use among the 10 slots is redrawn, since the solution data is not
    // held per window.
    for (int i = 0; i < 10; ++i) {
        if (!MainForm || !MainForm->MarcoSolucEnUso[i])
            continue;
        if (auto* w = dynamic_cast<TMarcoSolucion*>(ListaMarcoSoluc[i])) {
            w->RefrescarVentana();
            refrescada = refrescada || w == this;
        }
    }
    // A window not (yet) in a slot refreshes itself.
    if (!refrescada)
        RefrescarVentana();
}

void TMarcoSolucion::RefrescarVentana()
{
    QWidget* p = PageControl->currentWidget();
    auto etiqueta = [this](QLabel* lab, const EntidadHorario* lista, bool completa) {
        // The label shows "--" when the view's entities are of another kind or the index is out of
        // range.
        if (EntidadesVista != lista || EntidadActual < 0 || EntidadActual >= CuentaEntidades(lista)) {
            lab->setText(QStringLiteral("--"));
            return;
        }
        const HuecosEntidad h = CalcularHuecos(lista, EntidadActual);
        int reasignadas = 0;
        // For teachers and rooms a session counts when the entity is its own or the chosen one.
        // For groups only its own counts. Each match adds 1 through the bool.
        for (int s = 0; s <= UltimaSesion; ++s) {
            const Sesion* ses = ObtenerSesion(s);
            if (!ses)
                continue;
            if (lista == ListaProf)
                reasignadas += (ses->Prof == EntidadActual || ses->ProfElegido == EntidadActual) && ses->ProfReasig < PATRON;
            else if (lista == ListaGrup)
                reasignadas += ses->Grup == EntidadActual && ses->GrupReasig < PATRON;
            else
                reasignadas += (ses->Aula == EntidadActual || ses->AulaElegida == EntidadActual) && ses->AulaReasig < PATRON;
        }
        // Values are in halves, so 7 shows as 3.5. Only the teacher label adds gaps and
        // permanence.
        const std::string texto =
            completa ? core::Formatear("Puestas:%.1f Sin_poner:%.1f Huecos:%.1f Permanencia:%.1f Reasignadas:%d",
                                       h.Puestas * 0.5, h.SinPoner * 0.5, h.Huecos * 0.5, h.Permanencia * 0.5,
                                       reasignadas)
                     : core::Formatear("Puestas:%.1f Sin_poner:%.1f Reasignadas:%d", h.Puestas * 0.5,
                                       h.SinPoner * 0.5, reasignadas);
        lab->setText(QString::fromStdString(texto));
    };
    // Only a grid page has a grid to repaint.
    if (EsPaginaHorario(p) && RejillaVista)
        RejillaVista->Invalidar();
    if (p == TabProfe)
        etiqueta(LabHorasProf, ListaProf, true);
    else if (p == TabGrupo)
        etiqueta(LabHorasGrup, ListaGrup, false);
    else if (p == TabAula)
        etiqueta(LabHorasAula, ListaAula, false);
    else
        RellenarLista(p);
}

void TMarcoSolucion::RefrescarPaginaConFuente()
{
    // Runs the whole view choice again, table step included.
    PageControlChange();
}

// ---- Cell configuration ----------------------------------------------------------

void TMarcoSolucion::ConfCeldaClick()
{
    ConfigurarCelda();
}

void TMarcoSolucion::ConfigurarCelda()
{
    if (fabricaConfCelda) {
        // The dialog is owned here and deleted after its modal run. A factory that returns null
        // shows nothing.
        std::unique_ptr<QDialog> dialogo(fabricaConfCelda(this));
        if (dialogo)
            ui::EjecutarModal(*dialogo);
    }
    // The configuration is reapplied even when no dialog ran.
    if (RejillaVista && ConfigVista)
        AjustarRejilla(RejillaVista, ConfigVista);
    // All windows are redrawn, since ConfigCeldas is shared by every window.
    RefrescarSoluc();
}
