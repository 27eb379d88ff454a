// The two main menus and the three tool bars of the main window, and the
// binding of their items to handlers, ours or installed by other parts.
#include "shell/TMainForm.h"

#include "platform/controles/ValidadorCampo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// A plain glyph for a tool button: a short text on a tinted square.
QIcon Glifo(const QString& texto, QColor color)
{
    // Draws on a 20 by 20 transparent pixmap, the same size CrearBarras gives its tool bars as
    // icon size, so the icon is used without scaling. The rounded square starts half a pixel in
    // and is 19 wide, which keeps its one-pixel border inside the pixmap once antialiased.
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(color.lighter(170));
    pintor.setPen(color);
    pintor.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
    QFont f(QStringLiteral("Liberation Sans"));
    // Texts of more than two characters get 8-pixel letters so they fit the square. Every glyph
    // text this file passes has one or two characters, for example "NS" or "Co", and so is drawn
    // at 10 pixels.
    f.setPixelSize(texto.size() > 2 ? 8 : 10);
    f.setBold(true);
    pintor.setFont(f);
    // One colour gives three tones: a lighter fill, the colour itself for the border and a darker
    // one for the letters.
    pintor.setPen(color.darker(160));
    pintor.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, texto);
    return QIcon(p);
}

} // namespace

// ---- Items and their bindings --------------------------------------------

namespace {

// One menu entry as NuevoItem reads it: a zero help context, or an empty or null hint or shortcut,
// leaves that part unset.
struct Item {
    const char* texto;
    int contexto;      // help context, 0 none
    const char* hint;  // status text, may be empty
    const char* atajo; // shortcut, may be empty
};

// The action is a child of the menu and is appended at its end, so the order of calls is the order
// on screen. Texts and hints are read as UTF-8 for their accents; object names and shortcuts as
// Latin-1. The help context becomes the "contextoAyuda" property only when it is not zero.
QAction* NuevoItem(QMenu* menu, const char* nombre, const Item& item)
{
    auto* a = new QAction(QString::fromUtf8(item.texto), menu);
    a->setObjectName(QString::fromLatin1(nombre));
    if (item.hint && *item.hint)
        a->setStatusTip(QString::fromUtf8(item.hint));
    if (item.atajo && *item.atajo)
        a->setShortcut(QKeySequence(QString::fromLatin1(item.atajo)));
    if (item.contexto)
        a->setProperty("contextoAyuda", item.contexto);
    menu->addAction(a);
    return a;
}

// The menu and the action that stands for it in its bar or parent menu get the same object name;
// the help context and the status tip go on that action. The menu is not placed anywhere: the
// caller adds it with addMenu or through MenuInicio and MenuDatos.
QMenu* NuevoMenu(QWidget* padre, const char* nombre, const char* texto, int contexto,
                 const char* hint = nullptr)
{
    auto* m = new QMenu(QString::fromUtf8(texto), padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->menuAction()->setObjectName(QString::fromLatin1(nombre));
    if (contexto)
        m->menuAction()->setProperty("contextoAyuda", contexto);
    if (hint)
        m->menuAction()->setStatusTip(QString::fromUtf8(hint));
    return m;
}

} // namespace

// Binds the action to a command by name, not to a function: the command is looked up each time the
// action fires, so one installed or replaced later is the one that runs. The enabled state shows
// whether the name is installed now, and the entry in enlaces_ lets InstalarOrden change it later.
// One name may hold several controls: "FileNew" is bound here to two menu items and three tool
// buttons.
void TMainForm::EnlazarOrden(QAction* accion, const std::string& nombre)
{
    accion->setEnabled(OrdenInstalada(nombre));
    enlaces_.emplace(nombre, accion);
    // The name is captured by value, so the slot keeps its own copy; the command runs through
    // DarOrden, after what is being typed has been taken.
    connect(accion, &QAction::triggered, this,
            [this, nombre] { DarOrden([this, nombre] { EjecutarOrden(nombre); }); });
}

// The tool-button twin of the overload above, on the clicked signal, with the same lookup at the
// time of the click.
void TMainForm::EnlazarOrden(QToolButton* boton, const std::string& nombre)
{
    boton->setEnabled(OrdenInstalada(nombre));
    enlaces_.emplace(nombre, boton);
    connect(boton, &QToolButton::clicked, this,
            [this, nombre] { DarOrden([this, nombre] { EjecutarOrden(nombre); }); });
}

// A fixed handler, kept in the slot: it is not entered in enlaces_, so InstalarOrden never touches
// its enabled state, which stays as its creator set it.
void TMainForm::EnlazarManejador(QAction* accion, std::function<void()> manejador)
{
    connect(accion, &QAction::triggered, this, [this, m = std::move(manejador)] { DarOrden(m); });
}

void TMainForm::EnlazarManejador(QToolButton* boton, std::function<void()> manejador)
{
    // Same as the action overload, on the button's clicked signal.
    connect(boton, &QToolButton::clicked, this, [this, m = std::move(manejador)] { DarOrden(m); });
}

// The command runs only when TomarLoTecleado returns true; otherwise it is dropped with no further
// sign here.
void TMainForm::DarOrden(const std::function<void()>& orden)
{
    // A tool button takes no focus, and a key leaves it where it is: no
    // field has been left, so what it holds is taken here.
    if (TomarLoTecleado())
        orden();
}

void TMainForm::InstalarOrden(const std::string& nombre, std::function<void()> orden)
{
    // Read before the move: once moved from, orden can no longer be tested.
    const bool hay = static_cast<bool>(orden);
    // An empty function is stored too, which is how a command is removed: OrdenInstalada treats it
    // as absent and every control bound to the name is disabled.
    ordenes_[nombre] = std::move(orden);
    // Every control bound to the name follows: one install enables the menu items and buttons of
    // both menu sets and all tool bars together.
    auto [desde, hasta] = enlaces_.equal_range(nombre);
    for (auto it = desde; it != hasta; ++it) {
        // A QAction is not a QWidget, so it is tried first; tool buttons fall to the second
        // branch. An entry whose data() is null matches neither cast and is skipped.
        if (auto* a = qobject_cast<QAction*>(it->second.data()))
            a->setEnabled(hay);
        else if (auto* w = qobject_cast<QWidget*>(it->second.data()))
            w->setEnabled(hay);
    }
    // Export stays off until a solution window has been opened.
    if (nombre == "ExportarClick")
        Exportar->setEnabled(hay && Soluciones->isEnabled());
}

// A name present with an empty function counts as not installed, the same as a name never seen.
bool TMainForm::OrdenInstalada(const std::string& nombre) const
{
    auto it = ordenes_.find(nombre);
    return it != ordenes_.end() && it->second;
}

// An unknown or empty name does nothing and reports nothing.
void TMainForm::EjecutarOrden(const std::string& nombre)
{
    auto it = ordenes_.find(nombre);
    if (it != ordenes_.end() && it->second)
        it->second();
}

// Enables or disables the eight generation actions together, according to whether the function is
// empty. ReorganizarSistema is not among them and keeps the state CrearMenus gave it. The actions
// are dereferenced, so CrearMenus must have run first.
void TMainForm::InstalarGenerar(std::function<void(const std::string&)> generar)
{
    generar_ = std::move(generar);
    const bool hay = static_cast<bool>(generar_);
    for (QAction* a : {PonerTodas, PonerNoColocadas, PonerEditada, MoverNoCondic, MoverMarcadas,
                       MoverEditada, PonerActual, MoverActual})
        a->setEnabled(hay);
}

// ---- Menus ----------------------------------------------------------------

void TMainForm::CrearMenus()
{
    // QMainWindow creates the bar on the first call; it is kept in Barra because
    // EstablecerMenuDatos refills it later.
    Barra = menuBar();
    Barra->setObjectName(QStringLiteral("MenuPrincipal"));

    // First menu: the window's menu at start.
    FileMenu = NuevoMenu(this, "FileMenu", "&Archivos", 1004);
    // The first menu set repeats items of the second under other object names; both are bound to
    // the same command names, so each install enables the copies in both sets.
    NuevosDatosMenuItem = NuevoItem(FileMenu, "NuevosDatosMenuItem",
                                    {"&Nuevos datos", 1005, "Habilita espacio para un nuevo horario.", ""});
    EnlazarOrden(NuevosDatosMenuItem, "FileNew");
    AbrirDatosMenuItem = NuevoItem(FileMenu, "AbrirDatosMenuItem",
                                   {"&Abrir datos...", 1006, "Carga un archivo de datos existente.", ""});
    EnlazarOrden(AbrirDatosMenuItem, "FileOpen");
    FileMenu->addSeparator();
    // Disabled until a command named "FilePrint" is installed, like every item bound through
    // EnlazarOrden.
    FilePrintItem = NuevoItem(FileMenu, "FilePrintItem",
                              {"&Imprimir", 1015, "Imprime contenido de ventana actual.", ""});
    EnlazarOrden(FilePrintItem, "FilePrint");
    FileMenu->addSeparator();
    ImportardatosdesdearchivosDBase1 = NuevoItem(FileMenu, "ImportardatosdesdearchivosDBase1",
                                                 {"Importar datos desde archivos DBase", 1018, "", ""});
    EnlazarOrden(ImportardatosdesdearchivosDBase1, "ImportardatosdesdearchivosDBase2Click");
    FileMenu->addSeparator();
    // Bound straight to a handler: Exit is enabled from the start, whatever commands are
    // installed.
    FileExitItem = NuevoItem(FileMenu, "FileExitItem", {"Sal&ir", 1017, "Salir del programa", ""});
    EnlazarManejador(FileExitItem, [this] { FileExit(); });

    Utilidades1 = NuevoMenu(this, "Utilidades1", "&Utilidades", 1075);
    // Both "Fuente" items, this one and Fuente1 in the second set, call the same handler.
    Fuente2 = NuevoItem(Utilidades1, "Fuente2", {"&Fuente", 1075, "Cambia fuentes de letra", ""});
    EnlazarManejador(Fuente2, [this] { Fuente1Click(); });
    CopiadeSeguridad1 = NuevoItem(Utilidades1, "CopiadeSeguridad1", {"Copia de Seguridad", 1075, "", ""});
    EnlazarOrden(CopiadeSeguridad1, "CopiadeseguridadClick");
    Cambiodeidioma1 = NuevoItem(Utilidades1, "Cambiodeidioma1", {"Cambio de &idioma", 1075, "", ""});
    // Bound through EnlazarManejador, so no install enables it: whoever provides the dialog has to
    // enable this action and its twin Cambiodeidioma directly.
    Cambiodeidioma1->setEnabled(false); // until the wording dialog is installed
    EnlazarManejador(Cambiodeidioma1, [this] { CambiodeidiomaClick(); });

    HelpMenu = NuevoMenu(this, "HelpMenu", "A&yuda", 1077);
    HelpContentsItem = NuevoItem(HelpMenu, "HelpContentsItem",
                                 {"&Contenidos", 1000, "Ventana de contenidos de la ayuda", ""});
    EnlazarManejador(HelpContentsItem, [this] { HelpContents(); });
    HelpHowToUseItem = NuevoItem(HelpMenu, "HelpHowToUseItem",
                                 {"Como usar la ayuda", 0, "Como usar la ayuda del sistema", ""});
    EnlazarManejador(HelpHowToUseItem, [this] { HelpHowToUse(); });
    HelpMenu->addSeparator();
    HelpAboutItem = NuevoItem(HelpMenu, "HelpAboutItem",
                              {"&Acerca de...", 1077, "Información acerca del programa", ""});
    EnlazarManejador(HelpAboutItem, [this] { HelpAbout(); });

    // The three menus shown at start; they are put into the bar at the end of this method.
    MenuInicio = {FileMenu, Utilidades1, HelpMenu};

    // Second menu.
    Archivos = NuevoMenu(this, "Archivos", "&Archivos", 1004);
    // The menu opens with a separator, which Qt would otherwise hide.
    Archivos->setSeparatorsCollapsible(false);
    Archivos->addSeparator();
    // Only this second file menu holds the save and solution items, each bound by command name as
    // in the first set.
    NuevosDatos = NuevoItem(Archivos, "NuevosDatos",
                            {"&Nuevos datos", 1005, "Habilita espacio para un nuevo horario.", ""});
    EnlazarOrden(NuevosDatos, "FileNew");
    AbrirDatos = NuevoItem(Archivos, "AbrirDatos", {"&Abrir datos...", 1006, "", ""});
    EnlazarOrden(AbrirDatos, "FileOpen");
    SalvarDatosMenuItem = NuevoItem(Archivos, "SalvarDatos",
                                    {"&Salvar datos", 1007, "Salva datos actuales.", ""});
    EnlazarOrden(SalvarDatosMenuItem, "SalvarDatosClick");
    SalvarDatosComo = NuevoItem(Archivos, "SalvarDatosComo",
                                {"Salvar datos &como...", 1008, "Salva datos actuales en otro archivo.", ""});
    EnlazarOrden(SalvarDatosComo, "SalvarDatosComoClick");
    Archivos->addSeparator();
    NuevaSol = NuevoItem(Archivos, "NuevaSol",
                         {"N&ueva Solución", 1009, "Habilita espacio para una nueva solución.", ""});
    EnlazarOrden(NuevaSol, "NuevaSolucClick");
    AbrirSol = NuevoItem(Archivos, "AbrirSol", {"A&brir Solución", 1010, "Carga un solución existente.", ""});
    EnlazarOrden(AbrirSol, "AbrirSolClick");
    SalvarSol = NuevoItem(Archivos, "SalvarSol", {"Sal&var Solución", 1011, "Salva solución actuales.", ""});
    EnlazarOrden(SalvarSol, "SalvarSolClick");
    SalvarSolComo = NuevoItem(Archivos, "SalvarSolComo",
                              {"Salva&r solución como", 1012, "Salva solución actuale en otro archivo.", ""});
    EnlazarOrden(SalvarSolComo, "SalvarSolComoClick");
    Archivos->addSeparator();
    Salvarestadoactual = NuevoItem(Archivos, "Salvarestadoactual", {"Salvar &estado actual", 1013, "", ""});
    EnlazarOrden(Salvarestadoactual, "SalvarestadoactualClick");
    Recuperarestadosanteriores = NuevoItem(Archivos, "Recuperarestadosanteriores",
                                           {"Recuperar es&tados anteriores", 1014, "", ""});
    EnlazarOrden(Recuperarestadosanteriores, "RecuperarestadosanterioresClick");
    Archivos->addSeparator();
    MenuItem12 = NuevoItem(Archivos, "MenuItem12", {"&Imprimir", 1015, "", ""});
    EnlazarOrden(MenuItem12, "FilePrint");
    Archivos->addSeparator();
    ImportardatosdesdearchivosDBase2 = NuevoItem(Archivos, "ImportardatosdesdearchivosDBase2",
                                                 {"Importar datos desde archivos DBase", 1018, "", ""});
    EnlazarOrden(ImportardatosdesdearchivosDBase2, "ImportardatosdesdearchivosDBase2Click");
    Archivos->addSeparator();
    MenuItem15 = NuevoItem(Archivos, "MenuItem15", {"Sal&ir", 1017, "", ""});
    EnlazarManejador(MenuItem15, [this] { FileExit(); });

    MenuItemEditar = NuevoMenu(this, "MenuItemEditar", "&Editar", 1020);
    // One row of the Edit menu's table: where to store the new action, its object name, its entry
    // and the member function it runs.
    struct Edicion {
        QAction** accion;
        const char* nombre;
        Item item;
        void (TMainForm::*manejador)();
    };
    // Nine rows, in menu order; the shortcuts given here are the only ones set on any menu item in
    // this file.
    const Edicion ediciones[] = {
        {&Corta, "Corta", {"Cor&tar", 1021, "Cortar", "Ctrl+X"}, &TMainForm::EditCut},
        {&Copia, "Copia", {"&Copiar", 1022, "Copiar", "Ctrl+C"}, &TMainForm::EditCopy},
        {&Pega, "Pega", {"&Pegar", 1023, "Pegar", "Ctrl+V"}, &TMainForm::EditPaste},
        {&Borra, "Borra", {"&Borrar", 1024, "Borrar", "Ctrl+Del"}, &TMainForm::BorraClick},
        {&Inserta, "Inserta", {"&Inserta línea", 0, "", "Ins"}, &TMainForm::InsertaClick},
        {&Suprime, "Suprime", {"&Suprimir línea", 1025, "Suprimir línea", "Ctrl+S"}, &TMainForm::SuprimeClick},
        {&Recupera, "Recupera", {"&Recuperar línea", 1026, "Recuperar línea", "Ctrl+R"}, &TMainForm::RecuperaClick},
        {&Filtro, "Filtro", {"&Filtro", 1028, "Fitrar asignaturas", "Ctrl+F"}, &TMainForm::FiltroClick},
        {&Busca, "Busca", {"B&uscar", 1027, "Buscar y/o reemplazar", "Ctrl+U"}, &TMainForm::BuscaClick},
    };
    // Each action is written through its pointer to the member, so Corta, Copia and the rest are
    // set as if assigned one by one.
    for (const Edicion& e : ediciones) {
        *e.accion = NuevoItem(MenuItemEditar, e.nombre, e.item);
        // Enabled by the data window according to its page and selection;
        // "Inserta línea" is not among them and stays enabled.
        (*e.accion)->setEnabled(e.accion == &Inserta);
        // The member function pointer is captured by value and called on this when the action
        // fires, after DarOrden.
        EnlazarManejador(*e.accion, [this, m = e.manejador] { (this->*m)(); });
    }

    Datos1 = NuevoMenu(this, "Datos1", "&Datos", 1030);
    Parmetrosgenerales1 = NuevoItem(Datos1, "Parmetrosgenerales1",
                                    {"&Parámetros generales", 1031, "Parámetros generales del horario", ""});
    // Bound to a fixed handler, so only code that enables the action directly makes it usable.
    Parmetrosgenerales1->setEnabled(false); // until the dialog is installed
    EnlazarManejador(Parmetrosgenerales1, [this] { Parmetrosgenerales1Click(); });
    Datos = NuevoItem(Datos1, "Datos", {"&Datos", 1030, "Marco de datos", ""});
    EnlazarManejador(Datos, [this] { DatosClick(); });

    // Poner and Mover are children of Generar1 and are added to it by hand, since NuevoMenu places
    // no menu.
    Generar1 = NuevoMenu(this, "Generar1", "&Generar", 1043);
    Poner = NuevoMenu(Generar1, "Poner", "&Poner", 1045, "Poner sesiones no colocadas");
    Generar1->addMenu(Poner);
    PonerTodas = NuevoItem(Poner, "PonerTodas",
                           {"&Todas las sesiones", 1044, "Construye una solución desde el principio", ""});
    // The mode is passed as the action's own object name.
    EnlazarManejador(PonerTodas, [this] { GenerarModo("PonerTodas"); });
    PonerNoColocadas = NuevoItem(Poner, "PonerNoColocadas",
                                 {"Sesiones &no colocadas", 1045,
                                  "Construye solución respetando sesiones colocadas", ""});
    EnlazarManejador(PonerNoColocadas, [this] { GenerarModo("PonerNoColocadas"); });
    PonerEditada = NuevoItem(Poner, "PonerEditada",
                             {"Sesión &editada", 1056, "Coloca la sesión editada", ""});
    EnlazarManejador(PonerEditada, [this] { GenerarModo("PonerEditada"); });
    PonerActual = NuevoItem(Poner, "PonerActual",
                            {"Sesión &actual (de lista de no colocadas)", 1001,
                             "Pone la sesión actual de la lista de no colocadas", ""});
    EnlazarManejador(PonerActual, [this] { PonerActualClick(); });
    Mover = NuevoMenu(Generar1, "Mover", "&Mover", 1047, "Mover sesiones ya colocadas");
    Generar1->addMenu(Mover);
    MoverNoCondic = NuevoItem(Mover, "MoverNoCondic",
                              {"Sesiones que no cumplen las &condiciones", 1047,
                               "Mueve sesiones que no cumplen condiciones", ""});
    EnlazarManejador(MoverNoCondic, [this] { GenerarModo("MoverNoCondic"); });
    MoverMarcadas = NuevoItem(Mover, "MoverMarcadas",
                              {"Sesiones &marcadas", 1048, "Mueve las sesiones marcadas", ""});
    EnlazarManejador(MoverMarcadas, [this] { GenerarModo("MoverMarcadas"); });
    MoverEditada = NuevoItem(Mover, "MoverEditada",
                             {"Sesión &editada", 1049, "Mueve la sesión editada", ""});
    EnlazarManejador(MoverEditada, [this] { GenerarModo("MoverEditada"); });
    MoverActual = NuevoItem(Mover, "MoverActual", {"Sesión &actual", 1019, "Mueve sesión actual", ""});
    EnlazarManejador(MoverActual, [this] { MoverActualClick(); });
    // The same eight actions that InstalarGenerar enables once a generator is installed.
    for (QAction* a : {PonerTodas, PonerNoColocadas, PonerEditada, PonerActual, MoverNoCondic,
                       MoverMarcadas, MoverEditada, MoverActual})
        a->setEnabled(false); // until the generator is installed
    ReorganizarSistema = NuevoItem(Generar1, "ReorganizarSistema",
                                   {"&Reorganizar sistema", 1050,
                                    "Reconstruye la solución sin incompatibilidades", ""});
    ReorganizarSistema->setEnabled(false); // until the generator is installed
    EnlazarManejador(ReorganizarSistema, [this] { ReorganizarSistemaClick(); });
    ReorganizarAutomat = NuevoItem(Generar1, "ReorganizarAutomat",
                                   {"&Reorganizar automáticamente", 0, "", ""});
    // Checkable and connected straight to the signal, not through DarOrden: no typed text is taken
    // before its handler runs.
    ReorganizarAutomat->setCheckable(true);
    connect(ReorganizarAutomat, &QAction::triggered, this, &TMainForm::ReorganizarAutomatClick);

    Soluciones1 = NuevoMenu(this, "Soluciones1", "&Soluciones", 1051);
    // Solution window item, starts disabled; InstalarOrden reads its state when "ExportarClick" is
    // installed.
    Soluciones = NuevoItem(Soluciones1, "Soluciones",
                           {"Nuevo marco de &Soluciones", 1087, "Marco de soluciones", ""});
    EnlazarManejador(Soluciones, [this] { SolucionesClick(); });
    Soluciones->setEnabled(false);
    Soluciones1->addSeparator();
    Exportar = NuevoItem(Soluciones1, "Exportar",
                         {"&Exportar", 1088, "Exporta datos y soluciones a archivos dbase", ""});
    EnlazarOrden(Exportar, "ExportarClick");
    // Must come after EnlazarOrden, which would have enabled the item if the command was already
    // installed: Export stays off until the solutions item is enabled.
    Exportar->setEnabled(false);

    Utilidades = NuevoMenu(this, "Utilidades", "&Utilidades", 1075);
    Fuente1 = NuevoItem(Utilidades, "Fuente1", {"&Fuente", 1075, "Cambia fuentes de letra", ""});
    EnlazarManejador(Fuente1, [this] { Fuente1Click(); });
    Copiadeseguridad = NuevoItem(Utilidades, "Copiadeseguridad", {"Copia de Seguridad", 1075, "", ""});
    EnlazarOrden(Copiadeseguridad, "CopiadeseguridadClick");
    Cambiodeidioma = NuevoItem(Utilidades, "Cambiodeidioma", {"Cambio de &idioma", 1075, "", ""});
    Cambiodeidioma->setEnabled(false);
    EnlazarManejador(Cambiodeidioma, [this] { CambiodeidiomaClick(); });

    // Four fixed items; the list of open windows is added after them each time the menu is about
    // to show.
    MenuItemVentanas = NuevoMenu(this, "MenuItemVentanas", "&Ventanas", 1076);
    MenuItemTileHor = NuevoItem(MenuItemVentanas, "MenuItemTileHor",
                                {"Mosaico &horizontal", 1076, "Ventanas en mosaico horizontal", ""});
    EnlazarManejador(MenuItemTileHor, [this] { WindowTileHor(); });
    MenuItemTileVert = NuevoItem(MenuItemVentanas, "MenuItemTileVert",
                                 {"Mosaico &vertical", 0, "Ventanas en mosaico vertical", ""});
    EnlazarManejador(MenuItemTileVert, [this] { WindowTileVert(); });
    MenuItemCascada = NuevoItem(MenuItemVentanas, "MenuItemCascada",
                                {"&Cascada", 1076, "Todals la ventanas en cascada", ""});
    EnlazarManejador(MenuItemCascada, [this] { WindowCascade(); });
    MenuItemOrganizarIconos = NuevoItem(MenuItemVentanas, "MenuItemOrganizarIconos",
                                        {"&Organizar iconos", 1076,
                                         "Organiza todas las ventanas minimizadas", ""});
    EnlazarManejador(MenuItemOrganizarIconos, [this] { WindowArrange(); });
    // The window list: the open child windows follow the four items.
    connect(MenuItemVentanas, &QMenu::aboutToShow, this, &TMainForm::ActualizarListaVentanas);

    MenuItemAyuda = NuevoMenu(this, "MenuItemAyuda", "A&yuda", 1077);
    MenuItemContenidos = NuevoItem(MenuItemAyuda, "MenuItemContenidos", {"&Contenidos", 0, "", ""});
    EnlazarManejador(MenuItemContenidos, [this] { HelpContents(); });
    MenuItemComoUsar = NuevoItem(MenuItemAyuda, "MenuItemComoUsar", {"&Como usar la ayuda", 0, "", ""});
    EnlazarManejador(MenuItemComoUsar, [this] { HelpHowToUse(); });
    MenuItemAyuda->addSeparator();
    MenuItemAcercaDe = NuevoItem(MenuItemAyuda, "MenuItemAcercaDe", {"&Acerca de...", 0, "", ""});
    EnlazarManejador(MenuItemAcercaDe, [this] { HelpAbout(); });

    // The eight menus of the second set, in the order they take in the bar.
    MenuDatos = {Archivos, MenuItemEditar, Datos1, Generar1, Soluciones1, Utilidades, MenuItemVentanas,
                 MenuItemAyuda};

    // Only the start menus go into the bar; MenuDatosActivo false lets EstablecerMenuDatos make
    // the one swap.
    for (QMenu* m : MenuInicio)
        Barra->addMenu(m);
    MenuDatosActivo = false;

    // F1: the help page of the window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Parented to the window, so F1 works wherever the focus is inside it.
    connect(f1, &QShortcut::activated, this, &TMainForm::AyudaContextual);
}

// A one-way swap: once the data menus are in, later calls return at once, and no code here puts
// the start menus back.
void TMainForm::EstablecerMenuDatos()
{
    if (MenuDatosActivo)
        return;
    // Removes the start menus from the bar; the menus themselves are children of the window and
    // stay alive.
    Barra->clear();
    for (QMenu* m : MenuDatos)
        Barra->addMenu(m);
    MenuDatosActivo = true;
}

// Rebuilds the window list on each showing: the separator and entries of the last showing are
// removed and deleted first, so the menu never grows. With three open windows it gets a separator
// and "&1 …", "&2 …", "&3 …", the digit being the key mnemonic and the open window checked.
void TMainForm::ActualizarListaVentanas()
{
    for (QAction* a : listaVentanas_) {
        MenuItemVentanas->removeAction(a);
        delete a;
    }
    listaVentanas_.clear();
    const auto ventanas = ClientArea->subWindowList();
    // With no child window nothing is added, not even the separator.
    if (ventanas.isEmpty())
        return;
    listaVentanas_.push_back(MenuItemVentanas->addSeparator());
    int n = 1;
    for (QMdiSubWindow* v : ventanas) {
        QAction* a = MenuItemVentanas->addAction(QStringLiteral("&%1 %2").arg(n++).arg(v->windowTitle()));
        a->setCheckable(true);
        a->setChecked(v == ClientArea->activeSubWindow());
        // A guarded pointer: a window closed between the showing of the menu and the choice makes
        // the entry do nothing.
        QPointer<QMdiSubWindow> destino(v);
        connect(a, &QAction::triggered, this, [this, destino] {
            if (destino)
                ClientArea->setActiveSubWindow(destino);
        });
        listaVentanas_.push_back(a);
    }
}

// ---- Tool bars --------------------------------------------------------------

void TMainForm::CrearBarras()
{
    // Every bar sits fixed at the top, neither movable nor floating, with 20-pixel icons to match
    // Glifo and its help context as a property like the menus. They stack in creation order:
    // start, data, solution.
    auto nuevaBarra = [this](const char* nombre, int contexto) {
        auto* b = new QToolBar(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setProperty("contextoAyuda", contexto);
        b->setMovable(false);
        b->setFloatable(false);
        b->setIconSize(QSize(20, 20));
        addToolBar(Qt::TopToolBarArea, b);
        return b;
    };
    // Each button is a fixed 25 by 25. The three single letters N, A and S take the style's
    // standard file, open and save icons; any other text, "NS" included, is drawn by Glifo in the
    // given colour.
    auto boton = [this](QToolBar* barra, const char* nombre, const char* hint, const QString& glifo,
                         QColor color) {
        auto* b = new QToolButton(barra);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoRaise(true);
        b->setFixedSize(25, 25);
        // The file commands take the style's own pictures.
        if (glifo == QLatin1String("N"))
            b->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
        else if (glifo == QLatin1String("A"))
            b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        else if (glifo == QLatin1String("S"))
            b->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        else
            b->setIcon(Glifo(glifo, color));
        // "tool tip|status text"
        const QStringList partes = QString::fromUtf8(hint).split(QLatin1Char('|'));
        // The hint is split at '|': the first part is the tool tip and the second the status tip,
        // the first used again when there is no '|'. "Preferencias|Cuadro de preferencias" gives
        // the tip "Preferencias" and the status "Cuadro de preferencias".
        b->setToolTip(partes.value(0));
        b->setStatusTip(partes.value(1, partes.value(0)));
        barra->addWidget(b);
        return b;
    };
    // One colour per group of buttons: data files, editing, solution and printing.
    const QColor archivo(40, 90, 170), edicion(150, 90, 20), soluc(30, 130, 60), imprimir(90, 90, 90);
    // The data and solution bars open with the same seven file buttons, each
    // bar's under names of its own.
    auto botonesArchivo = [&](QToolBar* barra, std::initializer_list<std::pair<QToolButton**, const char*>> nombres) {
        // One row shared by both file groups: hint, glyph, colour and the command it is bound to.
        struct Comun {
            const char* hint;
            const char* glifo;
            const QColor* color;
            const char* orden;
        };
        // The seven rows in their fixed order: new, open and save data, new, open and save
        // solution, and print.
        const Comun comunes[] = {
            {"Datos nuevos|Datos nuevos", "N", &archivo, "FileNew"},
            {"Abrir datos|Abrir datos", "A", &archivo, "FileOpen"},
            {"Salvar datos|Salvar datos", "S", &archivo, "SalvarDatosClick"},
            {"Solución nueva|Solución nueva", "NS", &soluc, "NuevaSolucClick"},
            {"Abrir solución|Abrir solución", "AS", &soluc, "AbrirSolClick"},
            {"Salvar solución|Salvar solución", "SS", &soluc, "SalvarSolClick"},
            {"Imprimir|Imprimir", "I", &imprimir, "FilePrint"},
        };
        // Names are paired with rows by position, so they must be listed in the rows' order and
        // there can be at most seven.
        int i = 0;
        for (const auto& [destino, nombre] : nombres) {
            const Comun& c = comunes[i++];
            *destino = boton(barra, nombre, c.hint, QString::fromLatin1(c.glifo), *c.color);
            // Bound by command name, these buttons are enabled along with the menu items of the
            // same commands.
            EnlazarOrden(*destino, c.orden);
        }
    };

    // The start bar has only the two buttons that need no data set, bound like the start menu's
    // items.
    SpeedBarInicio = nuevaBarra("SpeedBarInicio", 1004);
    SpeedButton4 = boton(SpeedBarInicio, "SpeedButton4", "Datos nuevos|Datos nuevos", "N", archivo);
    EnlazarOrden(SpeedButton4, "FileNew");
    SpeedButton8 = boton(SpeedBarInicio, "SpeedButton8", "Abrir datos|Abrir datos", "A", archivo);
    EnlazarOrden(SpeedButton8, "FileOpen");

    SpeedBarDatos = nuevaBarra("SpeedBarDatos", 10030);
    botonesArchivo(SpeedBarDatos, {{&SpeedButton1, "SpeedButton1"}, {&SpeedButton2, "SpeedButton2"},
                                   {&SpeedButton3, "SpeedButton3"}, {&SpeedButton5, "SpeedButton5"},
                                   {&SpeedButton6, "SpeedButton6"}, {&SpeedButton7, "SpeedButton7"},
                                   {&SpeedButton9, "SpeedButton9"}});
    SpeedBarDatos->addSeparator();
    SpeedButtonCorta = boton(SpeedBarDatos, "SpeedButtonCorta", "Cortar|Cortar", "Co", edicion);
    EnlazarManejador(SpeedButtonCorta, [this] { EditCut(); });
    SpeedButtonCopia = boton(SpeedBarDatos, "SpeedButtonCopia", "Copiar|Copiar", "Cp", edicion);
    EnlazarManejador(SpeedButtonCopia, [this] { EditCopy(); });
    SpeedButtonPega = boton(SpeedBarDatos, "SpeedButtonPega", "Pegar|Pegar", "Pe", edicion);
    EnlazarManejador(SpeedButtonPega, [this] { EditPaste(); });
    // Two slots on clicked run in connection order: the handler first, through DarOrden, then the
    // one below that sets the down state.
    SpeedButtonPref = boton(SpeedBarDatos, "SpeedButtonPref", "Preferencias|Cuadro de preferencias", "Pr", edicion);
    SpeedButtonPref->setCheckable(true);
    EnlazarManejador(SpeedButtonPref, [this] { SpeedButtonPrefClick(); });
    // Down exactly while the window is shown: a command refused for what is
    // being typed leaves the toggle as it was.
    connect(SpeedButtonPref, &QToolButton::clicked, this, [this] {
        // The down state comes from the data window's answer, not from the click: with no data
        // window the button is shown up.
        SpeedButtonPref->setChecked(MarcoDatos && MarcoDatos->InterruptorPreferencias());
    });
    SpeedButtonBusca = boton(SpeedBarDatos, "SpeedButtonBusca", "Buscar|Buscar y/o reemplazar", "B", edicion);
    EnlazarManejador(SpeedButtonBusca, [this] { BuscaClick(); });
    SpeedButtonFiltro = boton(SpeedBarDatos, "SpeedButtonFiltro", "Filtrar|Filtrar", "F", edicion);
    EnlazarManejador(SpeedButtonFiltro, [this] { FiltroClick(); });
    // Enabled by the data window according to its page and selection (of the
    // preferences button it sets only the down state).
    for (QToolButton* b : {SpeedButtonCorta, SpeedButtonCopia, SpeedButtonPega, SpeedButtonBusca,
                           SpeedButtonFiltro})
        b->setEnabled(false);
    SpeedBarDatos->addSeparator();
    // Not editable and connected straight to its handler, so a font is chosen from the list only
    // and no typed text is taken first.
    OvcFontComboBox = new QFontComboBox(SpeedBarDatos);
    OvcFontComboBox->setObjectName(QStringLiteral("OvcFontComboBox"));
    OvcFontComboBox->setToolTip(QStringLiteral("Fuentes"));
    OvcFontComboBox->setStatusTip(QStringLiteral("Seleccionar fuente"));
    OvcFontComboBox->setEditable(false);
    SpeedBarDatos->addWidget(OvcFontComboBox);
    connect(OvcFontComboBox, &QFontComboBox::currentFontChanged, this, &TMainForm::OvcFontComboBoxChange);
    // Editable, so other sizes can be typed; NoInsert keeps a typed size out of the list of
    // sixteen.
    OvcComboSizeFontBox = new QComboBox(SpeedBarDatos);
    OvcComboSizeFontBox->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
    OvcComboSizeFontBox->setToolTip(QString::fromUtf8("Tamaño"));
    OvcComboSizeFontBox->setStatusTip(QString::fromUtf8("Seleccionar tamaño de fuente"));
    OvcComboSizeFontBox->setEditable(true);
    OvcComboSizeFontBox->setInsertPolicy(QComboBox::NoInsert);
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        OvcComboSizeFontBox->addItem(QString::number(t));
    // Room for three characters, enough for sizes up to 999.
    OvcComboSizeFontBox->setMinimumContentsLength(3);
    // A size is a number: no letter goes into it.
    AplicarRegla(*OvcComboSizeFontBox->lineEdit(), db::ReglaCampo::Numero(1, 1000));
    SpeedBarDatos->addWidget(OvcComboSizeFontBox);
    // On an editable box this also fires while typing: typing 14 reports "1" and then "14".
    connect(OvcComboSizeFontBox, &QComboBox::currentTextChanged, this,
            &TMainForm::OvcComboSizeFontBoxChange);
    // The data bar starts hidden, as does the solution bar below; at start only the start bar
    // shows.
    SpeedBarDatos->hide();

    SpeedBarSoluc = nuevaBarra("SpeedBarSoluc", 1051);
    botonesArchivo(SpeedBarSoluc, {{&SpeedButton15, "SpeedButton15"}, {&SpeedButton16, "SpeedButton16"},
                                   {&SpeedButton17, "SpeedButton17"}, {&SpeedButton18, "SpeedButton18"},
                                   {&SpeedButton19, "SpeedButton19"}, {&SpeedButton21, "SpeedButton21"},
                                   {&SpeedButton22, "SpeedButton22"}});
    SpeedBarSoluc->addSeparator();
    // One row of the solution bar: where to store the button, its name, its hint, its glyph and
    // the member function it runs.
    struct BotonSoluc {
        QToolButton** boton;
        const char* nombre;
        const char* hint;
        const char* glifo;
        void (TMainForm::*manejador)();
    };
    // Twelve buttons, all in the solution colour and bound to fixed handlers; as none goes into
    // enlaces_, InstalarOrden never changes them and nothing here disables them.
    const BotonSoluc botones[] = {
        {&SpeedButtonEditar, "SpeedButtonEditar", "Editar sesión|Editar", "Ed", &TMainForm::SpeedButtonEditarClick},
        {&SpeedButtonQuitar, "SpeedButtonQuitar", "Quitar sesión|Quitar", "Q", &TMainForm::SpeedButtonQuitarClick},
        {&SpeedButtonPoner, "SpeedButtonPoner", "Poner sesión|Poner", "P", &TMainForm::SpeedButtonPonerClick},
        {&SpeedButtonFijar, "SpeedButtonFijar", "Fijar sesión|Fijar sesión", "Fi", &TMainForm::SpeedButtonFijarClick},
        {&SpeedButtonfijartodo, "SpeedButtonfijartodo", "Fijar todo|Fijar todo", "FT", &TMainForm::SpeedButtonfijartodoClick},
        {&SpeedButtonFijarhorario, "SpeedButtonFijarhorario", "Fijar horario completo|Fijar horario completo", "FH",
         &TMainForm::SpeedButtonFijarhorarioClick},
        {&SpeedButtonMarcar, "SpeedButtonMarcar", "Marcar sesión|Marcar", "M", &TMainForm::SpeedButtonMarcarClick},
        {&SpeedButtonMarcartodo, "SpeedButtonMarcartodo", "Marcar todo|Marcar todo", "MT",
         &TMainForm::SpeedButtonMarcartodoClick},
        {&SpeedButtonPermutar, "SpeedButtonPermutar", "Permutar|Permutar", "Pm", &TMainForm::SpeedButtonPermutarClick},
        {&SpeedButtonIntercambiar, "SpeedButtonIntercambiar", "Intercambiar|Intercambiar", "In",
         &TMainForm::SpeedButtonIntercambiarClick},
        {&SpeedButtonConfCelda, "SpeedButtonConfCelda", "Configurar celda|Configurar celda", "CC",
         &TMainForm::ConfigurarceldaClick},
        {&SpeedButtonCopiaClip, "SpeedButtonCopiaClip", "Copiar|Copiar horarios en el prortapapeles de Windows",
         "CH", &TMainForm::SpeedButtonCopiaClipClick},
    };
    // Each button is stored through its pointer to the member, and its member function runs on
    // this after DarOrden.
    for (const BotonSoluc& b : botones) {
        *b.boton = boton(SpeedBarSoluc, b.nombre, b.hint, QString::fromLatin1(b.glifo), soluc);
        EnlazarManejador(*b.boton, [this, m = b.manejador] { (this->*m)(); });
    }
    // Hidden like the data bar; the seven file buttons on it are still enabled with their
    // commands, visible or not.
    SpeedBarSoluc->hide();
}
