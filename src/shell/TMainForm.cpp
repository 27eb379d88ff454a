// The main window's life (construction, creation, close, destruction), the
// child-window slots, the caption, the screen font and the idle handler.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Claves.h"
#include "model/Errores.h"
#include "model/Pruebas.h"
#include "platform/core/Formato.h"
#include "platform/core/Reloj.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtEstado.h"
#include "shell/ArchivoCentro.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSplashScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>

TMainForm* MainForm = nullptr;
char DirPrograma[4096] = "";

namespace {

int contadorOcupado = 0;

// A child window placed maximised while it did not yet stand in the area was
// sized to its owner, the whole main window, so its bottom lay below the
// area's edge: it is maximised again once the area holds it.
void AnadirHija(QMdiArea* area, QMdiSubWindow* hija)
{
    const bool maximizada = hija->windowState() & Qt::WindowMaximized;
    area->addSubWindow(hija);
    if (maximizada) {
        hija->setWindowState(hija->windowState() & ~Qt::WindowMaximized);
        hija->setWindowState(hija->windowState() | Qt::WindowMaximized);
    }
}

} // namespace

// ---- Construction and creation ----------------------------------------

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Morvadin"));
    setProperty("contextoAyuda", 1000);

    // The form's components.
    ClientArea = new QMdiArea(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(ClientArea);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, &TMainForm::ActivarHija);
    estado_ = std::make_unique<ui::QtEstado>(statusBar(), 250, 300);
    StatusLine = estado_.get();
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    CrearMenus();
    CrearBarras();
    splash_ = MostrarPresentacion();

    // The creation handler runs inside the construction of the form, before
    // the constructor's own body (the old creation order). If it fails the
    // window is not made, and nothing it installed may stay behind.
    try {
        FormCreate();
    } catch (...) {
        Desinstalar();
        throw;
    }

    MarcoDatos = nullptr;
    for (int i = 0; i < 10; ++i) {
        ListaMarcoSoluc[i] = nullptr;
        MarcoSolucEnUso[i] = 0;
    }
    MarcoSoluc = nullptr;
    // Allocating the model resets the week to its defaults: of the week in
    // the program-level settings only the fifth and sixth breaks survive.
    modeloReservado_ = ReservarDatos() == 1;
    if (modeloReservado_) {
        SolucionModificada = 0;
        DatosModificados = 0;
        ComprobacionActiva = 1;
    }
    // The pre-generation warnings print the day names of the settings.
    PNombresDias = NombresDias;
    InstalarOrdenesArchivosDatos();
}

void TMainForm::FormCreate()
{
    // 1. Hints go to status panel 0 (see event()); status texts and the
    // out-of-memory notice go through this window from now on.
    ui::InstalarServicioEstado(estado_.get());
    ui::InstalarAvisoMemoria([this](const std::string& lugar) { AvisoMemoriaInsuficiente(lugar.c_str()); });
    InstalarBorrarErroresVentana([this] { BorrarErrores(); });
    EnlazarArchivos(true);
    // 2. The program folder.
    core::CopiarTexto(DirPrograma, sizeof DirPrograma, core::CarpetaActual().c_str());
    // 3. The fonts of the cell configurations.
    CrearFuentesCeldas();
    // 4. The program-level settings.
    CargarConfiguracion(1);
    LeerNombreCentro(DirPrograma);
    // 5 (6, the font boxes, followed the settings as they were read).
    ReorganizarAutomat->setChecked(ReorganizarAuto != 0);
    // 7, 8. The working tables in the program folder.
    CrearTablasTrabajo();
    // 9. The backup clock.
    Temporizador = new TemporizadorRespaldo;
    Temporizador->UltimaComprobacion = Temporizador->UltimoRespaldo = core::SegundosDesdeEpoca();
    // 10. The idle handler: once a second, never during a long operation.
    reloj_ = new QTimer(this);
    reloj_->setInterval(1000);
    connect(reloj_, &QTimer::timeout, this, &TMainForm::AppIdle);
    reloj_->start();
}

TMainForm::~TMainForm()
{
    // The child windows going with the frame activate one another: no
    // activation reaches a frame being destroyed.
    disconnect(ClientArea, nullptr, this, nullptr);
    FormDestroy();
    if (splash_)
        delete splash_.data();
    // The child windows die with the frame: they must not reach it then.
    MainForm = nullptr;
    MarcoDatos = nullptr;
    for (auto& m : ListaMarcoSoluc)
        m = nullptr;
    MarcoSoluc = nullptr;
    Desinstalar();
}

void TMainForm::Desinstalar()
{
    if (MainForm == this)
        MainForm = nullptr;
    ui::InstalarServicioEstado(nullptr);
    ui::InstalarAvisoMemoria(nullptr);
    InstalarBorrarErroresVentana(nullptr);
    EnlazarArchivos(false);
    delete Temporizador;
    Temporizador = nullptr;
}

void TMainForm::FormDestroy()
{
    if (destruido_)
        return;
    destruido_ = true;
    if (reloj_)
        reloj_->stop();
    delete Temporizador;
    Temporizador = nullptr;
    // The child windows still exist: their placement goes into the file.
    SalvarConfiguracion(1);
    LiberarFuentesCeldas();
}

// ---- Close --------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* evento)
{
    if (!FormClose()) {
        evento->ignore();
        return;
    }
    evento->accept();
    if (AlCerrar)
        AlCerrar();
}

bool TMainForm::FormClose()
{
    // What is being typed counts for the question; a failed write keeps the
    // program open, so nothing is lost.
    return TomarLoTecleado() && PreguntarSalvarDatos() && PreguntarSalvarSolucion();
}

void TMainForm::FileExit() { close(); }

// ---- Settings -----------------------------------------------------------

void TMainForm::CargarConfiguracion(int modo)
{
    LeerConfiguracion(RutaConfiguracion(modo, DirPrograma, FicheroDatos), modo);
    // The file may hold another screen font: the bar shows the one in force.
    MostrarFuenteEnBarra();
}

void TMainForm::SalvarConfiguracion(int modo)
{
    auto estadoDe = [](const QMdiSubWindow* v) {
        if (v->isMaximized())
            return 1;
        if (v->isMinimized())
            return 2;
        return 0;
    };
    auto rectDe = [](const QWidget* v) {
        const QRect g = v->geometry();
        return Rectangulo{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    };
    if (MarcoDatos) {
        VentanaDatosMax = estadoDe(MarcoDatos);
        RectDatos = rectDe(MarcoDatos);
        MarcoDatos->MedidasSplitters(MedidasDatos);
    }
    if (MarcoSoluc) {
        VentanaSolucMax = estadoDe(MarcoSoluc);
        RectSoluc = rectDe(MarcoSoluc);
    }
    // The floating preference window, a tool window of this one, in screen
    // pixels: where it stands (frame) and the size of what it shows, as it is
    // placed again when it opens.
    if (const auto* pref = findChild<QWidget*>(QStringLiteral("FormPref"), Qt::FindDirectChildrenOnly)) {
        const QPoint p = pref->pos();
        RectPref = Rectangulo{p.x(), p.y(), p.x() + pref->width(), p.y() + pref->height()};
    }
    // A failed write of the settings shows nothing: the old file stays.
    EscribirConfiguracion(RutaConfiguracion(modo, DirPrograma, FicheroDatos));
}

// ---- Hints, status and the idle handler ----------------------------------

bool TMainForm::event(QEvent* evento)
{
    if (evento->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(evento)->tip());
        return true;
    }
    return QMainWindow::event(evento);
}

void TMainForm::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // The splash stays in front of the frame until it closes itself.
    if (splash_)
        splash_->raise();
}

void TMainForm::ShowHint(const QString& hint) { ui::TextoPanel(0, hint.toStdString()); }

void TMainForm::EntrarOcupado() { ++contadorOcupado; }
void TMainForm::SalirOcupado() { contadorOcupado = std::max(0, contadorOcupado - 1); }
bool TMainForm::Ocupado() { return contadorOcupado > 0; }

bool TMainForm::EdicionEnCurso() const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    // A comment typed in a solution window is taken as it stands, as
    // leaving its page would take it.
    return MarcoDatos && MarcoDatos->EdicionEnCurso();
}

void TMainForm::AppIdle()
{
    // The backup commits the data page: it never cuts what is being typed,
    // it comes once that is taken.
    if (Ocupado() || (StatusLine && StatusLine->RelojActivo()) || EdicionEnCurso())
        return;
    if (comprobarRespaldo_ && Temporizador) {
        EntrarOcupado(); // a backup's own messages must not start another
        comprobarRespaldo_(Temporizador);
        SalirOcupado();
    }
}

void TMainForm::InstalarComprobarRespaldo(std::function<void(TemporizadorRespaldo*)> comprobar)
{
    comprobarRespaldo_ = std::move(comprobar);
}

void TMainForm::AvisoMemoriaInsuficiente(const char* lugar)
{
    ui::Mensaje(std::string("MEMORIA INSUFICIENTE ") + (lugar ? lugar : ""), "Atención",
                ui::Icono::Exclamacion, ui::Botones::Aceptar);
}

// ---- Child windows ----------------------------------------------------------

void TMainForm::BorrarErrores()
{
    ::BorrarErrores();
    if (MarcoDatos)
        MarcoDatos->FijarSplitErrores(MarcoDatos->height());
}

void TMainForm::OcultarDialogosDatos()
{
    if (MarcoDatos)
        MarcoDatos->OcultarVentanasDatos();
}

void TMainForm::MostrarMarcoDatos(int desdeTablas)
{
    auto colocarSplit = [](TMarcoDatos* m, int errores) {
        const int alto = m->height();
        if (errores != 0) {
            if (m->PosicionSplitErrores() > alto - 50)
                m->FijarSplitErrores(alto - 150);
        } else {
            m->FijarSplitErrores(alto);
        }
    };
    if (MarcoDatos) {
        MarcoDatos->showNormal();
        colocarSplit(MarcoDatos, NumErrores);
        if (NumErrores != 0)
            MarcoDatos->setWindowFlags(MarcoDatos->windowFlags() | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint);
        MarcoDatos->show();
        ClientArea->setActiveSubWindow(MarcoDatos);
        MarcoDatos->raise();
        return;
    }
    const int errores = NumErrores;
    if (desdeTablas == 0)
        AsignaClav();
    Tag = desdeTablas;
    MarcoDatos = CrearMarcoDatosNuevo(this);
    AnadirHija(ClientArea, MarcoDatos);
    colocarSplit(MarcoDatos, errores);
    MarcoDatos->show();
    // A new child is the active one, with its menus and tool bar, even when
    // the main window has no focus (after a dialog, another closed child).
    ClientArea->setActiveSubWindow(MarcoDatos);
}

void TMainForm::ActivarHija(QMdiSubWindow* ventana)
{
    // None: the frame lost the focus to another program or a dialog; the
    // child stays the active one and is not deactivated. The same window
    // again while its own activation runs (a message shown there): nothing.
    if (!ventana || (activando_ && ventana == hijaActiva_))
        return;
    const QPointer<QMdiSubWindow> anterior = hijaActiva_;
    hijaActiva_ = ventana;
    activando_ = true;
    const struct Fin {
        bool& activando;
        ~Fin() { activando = false; }
    } fin{activando_};
    // The window left first: the data window commits its page there, so the
    // solution window regenerates from the data as they now stand.
    if (anterior && anterior != ventana) {
        if (auto* datos = dynamic_cast<TMarcoDatos*>(anterior.data()))
            datos->FormDeactivate();
        else if (auto* soluc = dynamic_cast<TMarcoSoluc*>(anterior.data()))
            soluc->FormDeactivate();
    }
    if (hijaActiva_ == ventana) {
        if (auto* datos = dynamic_cast<TMarcoDatos*>(ventana))
            datos->FormActivate();
        else if (auto* soluc = dynamic_cast<TMarcoSoluc*>(ventana))
            soluc->FormActivate();
    }
}

void TMainForm::OlvidarHija(const QMdiSubWindow* ventana)
{
    if (hijaActiva_ == ventana)
        hijaActiva_ = nullptr;
}

void TMainForm::CrearMarcoSoluc()
{
    if (!MarcoDatos)
        MostrarMarcoDatos(0);
    Soluciones->setEnabled(true);
    Exportar->setEnabled(OrdenInstalada("ExportarClick"));
    int i = 0;
    while (i < 10 && MarcoSolucEnUso[i] != 0)
        ++i;
    if (i == 10)
        return;
    MenuItemTileHor->setEnabled(i == 0);
    MenuItemTileVert->setEnabled(i == 0);
    TMarcoSoluc* marco = CrearMarcoSolucNuevo(this);
    ListaMarcoSoluc[i] = marco;
    marco->Tag = i;
    MarcoSolucEnUso[i] = 1;
    MarcoSoluc = marco;
    marco->setWindowTitle(QStringLiteral("Soluciones %1").arg(i + 1));
    AnadirHija(ClientArea, marco);
    marco->show();
    // Active at once, as the data window is, also when the frame has no
    // focus: the data window's page is committed before it regenerates.
    ClientArea->setActiveSubWindow(marco);
}

void TMainForm::CerrarVentanasHijas()
{
    if (MarcoDatos) {
        TMarcoDatos* m = MarcoDatos;
        m->close();
        MarcoDatos = nullptr;
        delete m;
    }
    CerrarVentanasSoluc();
}

void TMainForm::EstablecerEstadoVentanasHijas(Qt::WindowStates estado)
{
    auto aplicar = [estado](QMdiSubWindow* v) {
        if (estado & Qt::WindowMinimized)
            v->showMinimized();
        else if (estado & Qt::WindowMaximized)
            v->showMaximized();
        else
            v->showNormal();
    };
    if (MarcoDatos) {
        aplicar(MarcoDatos);
        if (MarcoDatos->InterruptorPreferencias())
            MarcoDatos->OcultarPreferencias();
    }
    for (int i = 0; i < 10; ++i)
        if (MarcoSolucEnUso[i] && ListaMarcoSoluc[i])
            aplicar(ListaMarcoSoluc[i]);
    if (MarcoSoluc)
        MarcoSoluc->RefrescarSoluc();
}

void TMainForm::ActualizarMosaico()
{
    int abiertas = 0;
    for (int i = 0; i < 10; ++i)
        abiertas += MarcoSolucEnUso[i] ? 1 : 0;
    MenuItemTileHor->setEnabled(abiertas == 1);
    MenuItemTileVert->setEnabled(abiertas == 1);
}

void TMainForm::MostrarMenusDatos()
{
    EstablecerMenuDatos();
    SpeedBarSoluc->hide();
    SpeedBarInicio->hide();
    SpeedBarDatos->show();
    MenuItemEditar->menuAction()->setVisible(true);
}

void TMainForm::MostrarMenusSoluc()
{
    EstablecerMenuDatos();
    SpeedBarDatos->hide();
    SpeedBarInicio->hide();
    SpeedBarSoluc->show();
    MenuItemEditar->menuAction()->setVisible(false);
}

// ---- Caption and screen font -----------------------------------------------

void TMainForm::RefrescarTitulo()
{
    const core::PartesRuta datos = core::DividirRuta(FicheroDatos);
    core::CopiarTexto(NombreDatos, sizeof NombreDatos, datos.nombre.c_str());
    // Paths hold the file system's own bytes (UTF-8), not Windows-1252.
    QString titulo = QStringLiteral("Morvadin  ") +
                     QString::fromUtf8(datos.unidad + datos.carpeta + datos.nombre).toLower();
    if (HaySolucion) {
        const core::PartesRuta soluc = core::DividirRuta(FicheroSolucion);
        core::CopiarTexto(NombreSolucion, sizeof NombreSolucion, soluc.nombre.c_str());
        core::CopiarTexto(ExtSolucion, sizeof ExtSolucion,
                          QString::fromUtf8(soluc.extension).toLower().toUtf8().constData());
        titulo += QString::fromUtf8(ExtSolucion);
    }
    setWindowTitle(titulo);
}

QFont TMainForm::FuenteQt(const ObjetoFuente& fuente)
{
    QFont f(QString::fromStdString(core::Win1252AUtf8(fuente.Nombre)));
    f.setPointSize(fuente.Tamano > 0 ? fuente.Tamano : TamanoFuentePorDefecto);
    return f;
}

void TMainForm::MostrarFuenteEnBarra()
{
    const QSignalBlocker b1(OvcFontComboBox);
    const QSignalBlocker b2(OvcComboSizeFontBox);
    OvcFontComboBox->setCurrentFont(FuenteQt(FuentePantalla));
    OvcComboSizeFontBox->setEditText(QString::fromStdString(core::Formatear("%d", FuentePantalla.Tamano)));
}

void TMainForm::AplicarFuentePantalla()
{
    if (MarcoDatos)
        MarcoDatos->AplicarFuente(FuentePantalla);
    QMdiSubWindow* activa = ClientArea->activeSubWindow();
    if (activa && activa == MarcoDatos)
        MarcoDatos->RefrescarPaginaConFuente();
    else if (auto* soluc = dynamic_cast<TMarcoSoluc*>(activa))
        soluc->RefrescarPaginaConFuente();
}
