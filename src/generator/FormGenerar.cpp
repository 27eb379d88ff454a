/*
 * Builds the generator dialog and connects it to the engine's run control. The tree's nodes hold
 * children that are checked like radio buttons, and `Campo` maps each node to one field of
 * `AjustesGen`. `LeerAjustes` and `EscribirAjustes` move those checks, the slider and the spin box
 * to and from the settings. The buttons and the one-second timer call the engine's `Pulsado*` and
 * `TicTemporizadorGen` functions inside an `EjecucionVentana` guard, and the dialog only ends with
 * result 2, never while a run executes. The first show opens the engine's window state and starts
 * the timer.
 */
#include "generator/FormGenerar.h"

#include "generator/EscalaDeslizador.h"
#include "generator/Generador.h"
#include "platform/ui/Estado.h"
#include "shell/TMainForm.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <initializer_list>

TFormGenerar* FormGenerar = nullptr;

namespace {

// One node of the tree: its title and its children's texts. A child's position in the list is the
// value `LeerAjustes` stores, so reordering the children changes the stored meanings.
struct DefNodo {
    const char* titulo;
    std::initializer_list<const char*> hijos;
};

// The tree in the order of TFormGenerar::Nodo.
const DefNodo kNodos[TFormGenerar::NumNodos] = {
    {"Ponderación", {"No", "Si", "Obligatoria"}},
    {"Alternancia", {"No", "Si", "Obligatoria"}},
    {"Contigüidad", {"No", "Si", "Obligatoria"}},
    {"Preferencias", {"No", "Si", "Obligatoria"}},
    {"Prohibiciones", {"No", "Si"}},
    {"Mostrar Cambios", {"No", "Si"}},
    {"Asig. con ponderación alta", {"?", "Principio", "Final", "Alternas"}},
    {"Sesiones en mitad de una hora", {"No", "Si"}},
    {"Cambio de edificio solo en cortes", {"No", "Si"}},
};

// Maps a node index to the settings field it edits. Any index without its own case, `Edificio`
// included, lands on `a.Edificio`.
int* Campo(AjustesGen& a, int nodo)
{
    switch (nodo) {
    case TFormGenerar::Pond: return &a.Ponderacion;
    case TFormGenerar::Alter: return &a.Alternancia;
    case TFormGenerar::Contig: return &a.Contiguidad;
    case TFormGenerar::Prefer: return &a.Preferencias;
    case TFormGenerar::Prohib: return &a.Prohibiciones;
    case TFormGenerar::Cambios: return &a.MostrarCambios;
    case TFormGenerar::PondAlta: return &a.PonderacionAlta;
    case TFormGenerar::MitadHora: return &a.MitadHora;
    default: return &a.Edificio;
    }
}

// A run started from the window: the idle handler stays out of it and the
// hourglass shows, whatever way the run ends.
class EjecucionVentana {
public:
    // While the object lives, the main form counts as busy and the hourglass shows. The destructor
    // undoes both in reverse order, so an early return or an exception inside the run still
    // restores them.
    EjecucionVentana()
    {
        TMainForm::EntrarOcupado();
        ui::RelojDeArena(true);
    }
    ~EjecucionVentana()
    {
        ui::RelojDeArena(false);
        TMainForm::SalirOcupado();
    }
    // Not copyable, so each guard enters and leaves the busy state exactly once.
    EjecucionVentana(const EjecucionVentana&) = delete;
    EjecucionVentana& operator=(const EjecucionVentana&) = delete;
};

// Formats milliseconds as h:mm:ss, and the hours do not wrap at 24. For example, 3725000 ms gives
// s = 3725, which shows as 1:02:05.
QString Reloj(int64_t ms)
{
    const int64_t s = ms / 1000;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return QString::fromLatin1(texto);
}

// A sunken panel label carrying an object name, used for each value the engine writes.
QLabel* Valor(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

TFormGenerar::TFormGenerar(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormGenerar"));
    setWindowTitle(QStringLiteral("Generar"));
    // Help topic looked up by the help system for this window.
    setProperty("contextoAyuda", 1043);
    setFixedSize(630, 460);

    auto* principal = new QHBoxLayout(this);
    TreeCondiciones = new QTreeWidget(this);
    TreeCondiciones->setObjectName(QStringLiteral("TreeCondiciones"));
    TreeCondiciones->setColumnCount(2);
    TreeCondiciones->setHeaderHidden(true);
    TreeCondiciones->setFixedWidth(290);
    // Both columns as wide as their texts: the node and the child checked.
    TreeCondiciones->header()->setStretchLastSection(false);
    TreeCondiciones->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    principal->addWidget(TreeCondiciones);
    CrearArbol();

    auto* derecha = new QVBoxLayout;
    principal->addLayout(derecha, 1);

    auto* potencia = new QGroupBox(QStringLiteral("Potencia:"), this);
    auto* capaPotencia = new QVBoxLayout(potencia);
    TrackBarPotencia = new QSlider(Qt::Horizontal, potencia);
    TrackBarPotencia->setObjectName(QStringLiteral("TrackBarPotencia"));
    // Depth levels 1 to 6 in single steps, starting at 2; `LeerAjustes` stores the value as it
    // stands.
    TrackBarPotencia->setRange(1, 6);
    TrackBarPotencia->setSingleStep(1);
    TrackBarPotencia->setPageStep(1);
    TrackBarPotencia->setTickPosition(QSlider::TicksBelow);
    TrackBarPotencia->setValue(2);
    capaPotencia->addWidget(TrackBarPotencia);
    // Each figure under its own tick, wherever the handle stands at it.
    EscalaPotencia = new EscalaDeslizador(TrackBarPotencia, potencia);
    capaPotencia->addWidget(EscalaPotencia);
    derecha->addWidget(potencia);

    auto* tiempo = new QGridLayout;
    tiempo->addWidget(new QLabel(QStringLiteral("Tiempo máximo por sesión (en minutos):"), this), 0, 0);
    EdTiempoMaxSesion = new QSpinBox(this);
    EdTiempoMaxSesion->setObjectName(QStringLiteral("EdTiempoMaxSesion"));
    // Two digits are all the box takes, and all the time limit reads.
    EdTiempoMaxSesion->setRange(0, 99);
    tiempo->addWidget(EdTiempoMaxSesion, 0, 1);
    tiempo->addWidget(new QLabel(QStringLiteral("( 0 - Sin límite de tiempo)"), this), 1, 0, 1, 2);
    tiempo->setColumnStretch(2, 1);
    derecha->addLayout(tiempo);

    // Each value under its caption, wide enough for the longest it shows.
    auto columnas = [&](std::initializer_list<std::pair<const char*, QLabel*>> pares, const QString& ancho) {
        auto* cuadro = new QGridLayout;
        int c = 0;
        for (auto [texto, valor] : pares) {
            auto* titulo = new QLabel(QString::fromUtf8(texto), this);
            titulo->setAlignment(Qt::AlignCenter);
            cuadro->addWidget(titulo, 0, c);
            valor->setAlignment(Qt::AlignCenter);
            valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(ancho) + 8);
            cuadro->addWidget(valor, 1, c++);
        }
        return cuadro;
    };
    OvcClockTotal = Valor(this, "OvcClockTotal");
    OvcClockSesion = Valor(this, "OvcClockSesion");
    derecha->addLayout(columnas({{"Tiempo total", OvcClockTotal}, {"Tiempo sesión actual", OvcClockSesion}},
                                QStringLiteral("000:00:00")));
    derecha->addWidget(new QLabel(QStringLiteral("SESIONES:"), this));
    LabTotSes = Valor(this, "LabTotSes");
    LabActSes = Valor(this, "LabActSes");
    LabSinColSes = Valor(this, "LabSinColSes");
    LabMemDisp = Valor(this, "LabMemDisp");
    derecha->addLayout(columnas({{"Total:", LabTotSes},
                                 {"Actual:", LabActSes},
                                 {"Sin colocar:", LabSinColSes},
                                 {"Memoria ocupada:", LabMemDisp}},
                                QStringLiteral("00000")));
    // Memory is written as `MemoriaBusqueda` times 100, and 1048576 at the end of a run, so this
    // panel gets room for ten digits.
    LabMemDisp->setMinimumWidth(LabMemDisp->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 8);

    LabPond = Valor(this, "LabPond");
    LabAlter = Valor(this, "LabAlter");
    LabContig = Valor(this, "LabContig");
    LabPrefer = Valor(this, "LabPrefer");
    LabProhib = Valor(this, "LabProhib");
    LabPot = Valor(this, "LabPot");
    derecha->addLayout(columnas({{"Pond.", LabPond},
                                 {"Alter.", LabAlter},
                                 {"Contig.", LabContig},
                                 {"Pref.", LabPrefer},
                                 {"Prohib.", LabProhib},
                                 {"Pot.", LabPot}},
                                QStringLiteral("0")));

    LabTextoGen = new QLabel(this);
    LabTextoGen->setObjectName(QStringLiteral("LabTextoGen"));
    LabTextoGen->setAlignment(Qt::AlignCenter);
    LabTextoGen->setMinimumHeight(70);
    LabTextoGen->setWordWrap(true);
    // A fixed-pitch font keeps the spaced-out header lines and the session description lined up
    // under each other.
    QFont fija(QStringLiteral("Liberation Mono"));
    fija.setStyleHint(QFont::Monospace);
    fija.setPointSize(8);
    LabTextoGen->setFont(fija);
    LabTextoGen->setFrameShape(QFrame::Panel);
    LabTextoGen->setFrameShadow(QFrame::Sunken);
    derecha->addWidget(LabTextoGen, 1);

    auto* botones = new QHBoxLayout;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // No button becomes the dialog's default, so Enter pressed in the spin box does not start
        // a run.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        botones->addWidget(b);
        return b;
    };
    BGenerar = boton("BGenerar", QStringLiteral("&Generar"));
    BParar = boton("BParar", QStringLiteral("&Parar"));
    BSigSes = boton("BSigSes", QStringLiteral("S&altar Sesión"));
    BSalir = boton("BSalir", QStringLiteral("&Salir"));
    derecha->addLayout(botones);

    connect(BGenerar, &QPushButton::clicked, this, [this] { BGenerarClick(); });
    connect(BParar, &QPushButton::clicked, this, [this] { BPararClick(); });
    connect(BSigSes, &QPushButton::clicked, this, [this] { BSigSesClick(); });
    connect(BSalir, &QPushButton::clicked, this, [this] { BSalirClick(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks once a second to refresh the clocks, enforce the time limit and resume after a pause.
    // It is started on the first show, not here.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // The window opens idle: Generar and Salir visible, Parar and Saltar Sesión hidden.
    MostrarBotones(BotonesGen::Reposo);
}

TFormGenerar::~TFormGenerar()
{
    // Clears the global pointer only when it still points at this window, so destroying an older
    // window does not drop a newer one.
    if (FormGenerar == this)
        FormGenerar = nullptr;
}

void TFormGenerar::CrearArbol()
{
    for (int n = 0; n < NumNodos; ++n) {
        auto* padre = new QTreeWidgetItem(TreeCondiciones, {QString::fromUtf8(kNodos[n].titulo)});
        // Parents are only enabled, not checkable; only the children carry a check box.
        padre->setFlags(Qt::ItemIsEnabled);
        for (const char* h : kNodos[n].hijos) {
            auto* hijo = new QTreeWidgetItem(padre, {QString::fromUtf8(h)});
            hijo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            hijo->setCheckState(0, Qt::Unchecked);
        }
        nodos_[n] = padre;
    }
    // Only a child being checked reaches `HijoMarcado`. Unchecking the checked child leaves the
    // node with no child checked, which `LeerAjustes` reads as -1.
    connect(TreeCondiciones, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int columna) {
        if (columna == 0 && item->parent() && item->checkState(0) == Qt::Checked)
            HijoMarcado(item);
    });
}

// The children of a node are checked like radio buttons; the node shows its
// checked child.
void TFormGenerar::HijoMarcado(QTreeWidgetItem* hijo)
{
    // Unchecking the siblings and writing column 1 would emit `itemChanged` again; blocking the
    // signals keeps this from re-entering.
    QSignalBlocker bloqueo(TreeCondiciones);
    QTreeWidgetItem* padre = hijo->parent();
    for (int i = 0; i < padre->childCount(); ++i) {
        if (padre->child(i) != hijo)
            padre->child(i)->setCheckState(0, Qt::Unchecked);
    }
    padre->setText(1, hijo->text(0));
}

// Each field receives the index of the first checked child, or -1 when none is checked. For
// example, Ponderación with "Si" checked stores 1.
void TFormGenerar::LeerAjustes(AjustesGen& a) const
{
    // Read with the tree collapsed, as at the start of every ring.
    TreeCondiciones->collapseAll();
    for (int n = 0; n < NumNodos; ++n) {
        const QTreeWidgetItem* padre = nodos_[n];
        int marcado = -1;
        for (int i = 0; i < padre->childCount() && marcado < 0; ++i) {
            if (padre->child(i)->checkState(0) == Qt::Checked)
                marcado = i;
        }
        *Campo(a, n) = marcado;
    }
    a.Potencia = TrackBarPotencia->value();
    a.TiempoMaxSesion = EdTiempoMaxSesion->value();
}

void TFormGenerar::EscribirAjustes(const AjustesGen& ajustes)
{
    // Copied because `Campo` needs a non-const settings object.
    AjustesGen a = ajustes;
    {
        QSignalBlocker bloqueo(TreeCondiciones);
        for (int n = 0; n < NumNodos; ++n) {
            QTreeWidgetItem* padre = nodos_[n];
            // An index outside the node's children checks none of them and leaves column 1 empty.
            const int elegido = *Campo(a, n);
            for (int i = 0; i < padre->childCount(); ++i)
                padre->child(i)->setCheckState(0, i == elegido ? Qt::Checked : Qt::Unchecked);
            padre->setText(1, elegido >= 0 && elegido < padre->childCount() ? padre->child(elegido)->text(0)
                                                                             : QString());
        }
    }
    // The slider and the spin box clamp values outside 1..6 and 0..99 to their ranges.
    TrackBarPotencia->setValue(a.Potencia);
    EdTiempoMaxSesion->setValue(a.TiempoMaxSesion);
}

// Returns null for a value outside the listed labels.
QLabel* TFormGenerar::Etiqueta(EtiquetaGen etiqueta) const
{
    switch (etiqueta) {
    case EtiquetaGen::MemDisp: return LabMemDisp;
    case EtiquetaGen::TotSes: return LabTotSes;
    case EtiquetaGen::ActSes: return LabActSes;
    case EtiquetaGen::SinColSes: return LabSinColSes;
    case EtiquetaGen::TextoGen: return LabTextoGen;
    case EtiquetaGen::Pot: return LabPot;
    case EtiquetaGen::Pond: return LabPond;
    case EtiquetaGen::Alter: return LabAlter;
    case EtiquetaGen::Contig: return LabContig;
    case EtiquetaGen::Prefer: return LabPrefer;
    case EtiquetaGen::Prohib: return LabProhib;
    }
    return nullptr;
}

void TFormGenerar::MostrarBotones(BotonesGen botones)
{
    // The idle state shows Generar and Salir. Any other state shows Parar, and Saltar Sesión
    // appears only while executing.
    const bool reposo = botones == BotonesGen::Reposo;
    BGenerar->setVisible(reposo);
    BSalir->setVisible(reposo);
    BParar->setVisible(!reposo);
    BSigSes->setVisible(botones == BotonesGen::Ejecutando);
}

void TFormGenerar::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // `abierta_` is never reset, so a later show of the same window does not open the engine's
    // state again or reset its clocks.
    if (abierta_)
        return;
    abierta_ = true;
    AbrirVentanaGen();
    RefrescarRelojes();
    Timer1->start();
}

void TFormGenerar::BGenerarClick()
{
    // Hidden while a run executes; a click already queued is refused here.
    if (GeneradorEjecutando() || !VentanaGenAbierta())
        return;
    // `PulsadoGenerar` runs the whole run before it returns, so the busy state and the hourglass
    // last exactly as long as the run.
    EjecucionVentana ejecucion;
    PulsadoGenerar();
    RefrescarRelojes();
}

void TFormGenerar::BPararClick()
{
    // Reached from the run's own event pump. It arms the stop, shows the idle buttons and freezes
    // the session clock; the run then ends on its own.
    PulsadoParar();
    RefrescarRelojes();
}

// The engine gives up the session it is placing and moves on.
void TFormGenerar::BSigSesClick() { PulsadoSaltarSesion(); }

void TFormGenerar::BSalirClick()
{
    // Salir is refused while a run executes, and the dialog is left only with result 2.
    if (!GeneradorEjecutando())
        done(2);
}

void TFormGenerar::Timer1Timer()
{
    RefrescarRelojes();
    // While a run executes, the timer fires inside it; the tick then can only trigger the time
    // limit's skip, since the resume requires an idle engine.
    if (GeneradorEjecutando()) {
        // Within the run's pump: only the time limit acts.
        TicTemporizadorGen();
        return;
    }
    // The automatic resume runs a whole run from here.
    EjecucionVentana ejecucion;
    TicTemporizadorGen();
    RefrescarRelojes();
}

void TFormGenerar::RefrescarRelojes()
{
    // Both readings come from the engine. The total reads 0 once the engine window is closed, and
    // the session clock holds its frozen value after a stop.
    OvcClockTotal->setText(Reloj(RelojTotalMs()));
    OvcClockSesion->setText(Reloj(RelojSesionMs()));
}

void TFormGenerar::closeEvent(QCloseEvent* evento)
{
    // A run is never left from the frame: Parar first.
    if (GeneradorEjecutando()) {
        // The close is ignored, so the window stays and the run goes on until Parar is pressed.
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFormGenerar::reject()
{
    // Escape does nothing while a run executes; otherwise the dialog ends with 2, the same answer
    // as Salir.
    if (!GeneradorEjecutando())
        done(2);
}
