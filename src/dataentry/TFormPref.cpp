#include "dataentry/TFormPref.h"

#include "platform/controles/ValidadorCampo.h"
#include "platform/controles/FiltroEventos.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/grid/Lienzo.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"
#include "platform/ui/QtTeclas.h"
#include "shell/LugarVentanas.h"
#include "shell/TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstring>

namespace {

const char* const kCabeceras[14] = {"L", "u", "M", "a", "M", "i", "J", "u", "V", "i", "S", "a", "D", "o"};

QString AQt(const std::string& win1252) { return QString::fromStdString(core::Win1252AUtf8(win1252)); }

std::string MensajeTextoRechazado(const QString& rechazado)
{
    const std::string texto = rechazado.toStdString();
    return core::Formatear("Código de preferencias no válido: \"%s\".\nSe conserva el que había", texto.c_str());
}

} // namespace

TFormPref::TFormPref(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("FormPref");
    setProperty("contextoAyuda", 1036);
    setMinimumSize(150, 200);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(2);
    BCortar = new QPushButton("Cortar", this);
    BCopiar = new QPushButton("Copiar", this);
    BPegar = new QPushButton("Pegar", this);
    for (QPushButton* b : {BCortar, BCopiar, BPegar}) {
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    BCortar->setObjectName("BCortar");
    BCopiar->setObjectName("BCopiar");
    BPegar->setObjectName("BPegar");
    EditPref = new QLineEdit(this);
    controles::FiltrarTexto(EditPref);
    EditPref->setObjectName("EditPref");
    FijarLargo(*EditPref, LARGO_TEXTO_PREF);
    STRecuento = new QLabel(this);
    STRecuento->setObjectName("STRecuento");
    STRecuento->setStyleSheet("color: blue");
    gridPref = new TablaCeldas(this);
    gridPref->setObjectName("gridPref");
    gridPref->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPref->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPref->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridPref->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridPref->horizontalHeader()->setMinimumSectionSize(0);
    gridPref->verticalHeader()->setMinimumSectionSize(0);
    gridPref->verticalHeader()->setDefaultSectionSize(15);
    gridPref->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridPref->installEventFilter(this);
    EditPref->installEventFilter(this);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 4, 4, 4);
    todo->setSpacing(3);
    todo->addLayout(botones);
    todo->addWidget(EditPref);
    todo->addWidget(STRecuento);
    todo->addWidget(gridPref, 1);

    connect(BCortar, &QPushButton::clicked, this, [this] { BCortarClick(); });
    connect(BCopiar, &QPushButton::clicked, this, [this] { BCopiarClick(); });
    connect(BPegar, &QPushButton::clicked, this, [this] { BPegarClick(); });
    // Written back as the field is left (the focus filter below) or on Enter.
    connect(EditPref, &QLineEdit::textEdited, this, [this] { textoEditado_ = true; });
    connect(gridPref, &QTableWidget::currentCellChanged, this, [this](int, int, int filaAntes, int columnaAntes) {
        // Moving off a cell ends its edit: a mark changed in place by Space
        // is taken and written back before another cell is current.
        const int hueco = HuecoCeldaPref(columnaAntes + 1, filaAntes + 1);
        if (hueco >= 0) {
            TerminarCelda(hueco);
            PintarCeldas();
        }
        gridPref->viewport()->update();
    });

    AjustarVentana();
    BPegar->setEnabled(false);
    // A press in the main window may move the record the window shows (a
    // navigator, a tab, a grid) before the window hears that it lost the
    // focus, and a reload would drop what was changed here: it is written
    // back first. (A press passed on to a parent comes again: writing twice
    // changes nothing.) The press itself always goes on: the planner goes
    // where they pressed.
    FiltrarEventos(qApp, this, [this](QObject* objeto, QEvent* evento) {
        if (evento->type() == QEvent::MouseButtonPress && objeto->isWidgetType())
            PulsacionFuera(static_cast<QWidget*>(objeto));
        return false;
    });
}

TFormPref::~TFormPref()
{
    // The edit losing the focus while the children go must not reach this
    // window any more.
    disconnect(EditPref, nullptr, this, nullptr);
}

void TFormPref::AjustarVentana()
{
    gridPref->setRowCount(NumHoras);
    gridPref->setColumnCount(14);
    QStringList titulos;
    for (const char* t : kCabeceras)
        titulos << t;
    gridPref->setHorizontalHeaderLabels(titulos);
    QStringList horas;
    for (int h = 1; h <= NumHoras; ++h)
        horas << QString::number(h);
    gridPref->setVerticalHeaderLabels(horas);
    gridPref->verticalHeader()->setFixedWidth(20);
    int w = 20;
    for (int c = 1; c <= 14; ++c) {
        const bool oculta = (MediasHoras == 0 && c % 2 == 0) || c > 2 * NumDias;
        gridPref->setColumnHidden(c - 1, oculta);
        gridPref->setColumnWidth(c - 1, c == 1 ? 13 : 12);
        if (!oculta)
            w += gridPref->columnWidth(c - 1);
    }
    for (int r = 0; r < NumHoras; ++r) {
        for (int c = 0; c < 14; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            gridPref->setItem(r, c, item);
        }
    }
    gridPref->setFixedWidth(w + 5);
    const int alto = gridPref->horizontalHeader()->sizeHint().height() + 15 * NumHoras + 5;
    gridPref->setMinimumHeight(alto);
    // The count line whole with figures of three digits: a week of 7 days
    // of 20 periods has 140.0 hours.
    const int linea = STRecuento->fontMetrics().horizontalAdvance("Tot:000.0 Real:000.0 Disp:000.0 ");
    STRecuento->setMinimumWidth(linea);
    const int ancho = std::max(w + 10, linea + 10);
    // On the screen's free area, whatever place and size were saved.
    const QRect libre = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    bool mover = false;
    const LugarVentana l = LugarVentanaPref(RectPref, {libre.x(), libre.y(), libre.width(), libre.height()}, ancho,
                                            alto + 90, mover);
    resize(l.ancho, l.alto);
    if (mover)
        move(l.x, l.y);
}

void TFormPref::PintarCeldas()
{
    QFont letra = gridPref->font();
    for (int r = 1; r <= NumHoras; ++r) {
        for (int c = 1; c <= 14; ++c) {
            QTableWidgetItem* item = gridPref->item(r - 1, c - 1);
            if (!item)
                continue;
            const int hueco = HuecoCeldaPref(c, r);
            const char marca = hueco >= 0 ? Estado.CuadroVisible[hueco] : '\0';
            const ColoresMarca colores = ColoresMarcaPref(marca);
            item->setText(marca ? QString(QChar(static_cast<unsigned char>(marca))) : QString());
            item->setBackground(rejilla::ColorWindows(colores.fondo));
            item->setForeground(rejilla::ColorWindows(colores.texto));
        }
    }
}

void TFormPref::RefrescarCuadroPref()
{
    ::RefrescarCuadroPref(Estado);
    setWindowTitle(AQt(Estado.Titulo));
    const std::string texto(Estado.TextoPref, strnlen(Estado.TextoPref, sizeof Estado.TextoPref));
    // The same text keeps its cursor, for the planner typing in it.
    if (EditPref->text() != AQt(texto))
        EditPref->setText(AQt(texto));
    textoEditado_ = false;
    STRecuento->setText(AQt(Estado.Recuento));
    PintarCeldas();
}

void TFormPref::Avanzar()
{
    int fila = gridPref->currentRow();
    int columna = gridPref->currentColumn() + 1; // 1-based
    if (fila < 0)
        return;
    if (columna >= UltimaColumnaPref()) {
        // The last cell of the week keeps the next mark: nothing wraps round.
        if (fila + 1 >= NumHoras)
            return;
        columna = 1;
        ++fila;
    } else {
        ++columna;
        while (columna < 14 && gridPref->isColumnHidden(columna - 1))
            ++columna;
    }
    gridPref->setCurrentCell(fila, columna - 1);
}

void TFormPref::TeclaCelda(char tecla)
{
    const int hueco = HuecoActual();
    if (hueco < 0)
        return;
    bool avanzar = true;
    TeclaCeldaPref(Estado, hueco, tecla, avanzar);
    // Written back at once: the record may change before the grid is left.
    if (avanzar)
        TerminarCelda(hueco);
    PintarCeldas();
    if (avanzar)
        Avanzar();
}

void TFormPref::PulsacionFuera(QWidget* pulsado)
{
    // Only the main window's presses move records. Its menu bar and tool bars
    // take what is typed by the commands' own road (a menu only borrows the
    // keys); the help, a box or another dialog leave the record alone.
    const QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    if (!isVisible() || pulsado->window() != principal || (!isActiveWindow() && !textoEditado_))
        return;
    for (const QWidget* w = pulsado; w; w = w->parentWidget())
        if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w))
            return;
    // The cell being edited ends, then its marks and the text are written to
    // the record they were loaded from; a refused text is given up, told, and
    // the planner stays where they pressed.
    TerminarCelda(HuecoActual());
    if (TextoRechazado())
        DejarTextoRechazado(pulsado);
    else
        EditPrefExit();
}

bool TFormPref::TextoRechazado() const
{
    if (!textoEditado_)
        return false;
    EstadoPref prueba = Estado;
    return !ValidarTextoPref(prueba, controles::ParaTabla(EditPref->text()));
}

void TFormPref::DejarTextoRechazado(QWidget* destino)
{
    if (!TextoRechazado())
        return;
    const QString rechazado = EditPref->text();
    RefrescarCuadroPref();
    // Told by the refusal already waiting to be told, if one is.
    if (avisando_)
        return;
    const QPointer<QWidget> adonde(destino);
    ui::TrasElEvento([rechazado, adonde] {
        if (adonde) {
            QWidget* ventana = adonde->window();
            ui::TeclasTrasMensaje(ventana->focusWidget() ? ventana->focusWidget() : ventana);
        }
        ui::Mensaje(MensajeTextoRechazado(rechazado) + ".", "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
    });
}

bool TFormPref::TomarLoTecleado(bool avisar)
{
    TerminarCelda(HuecoActual());
    if (!textoEditado_)
        return true;
    if (!avisar) {
        EstadoPref prueba = Estado;
        if (!ValidarTextoPref(prueba, controles::ParaTabla(EditPref->text())))
            return true;
    }
    return EditPrefExit();
}

int TFormPref::HuecoActual() const
{
    return HuecoCeldaPref(gridPref->currentColumn() + 1, gridPref->currentRow() + 1);
}

void TFormPref::TerminarCelda(int hueco)
{
    FinEdicionCeldaPref(Estado, hueco);
    gridPrefExit();
}

bool TFormPref::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == gridPref && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up ||
            k->key() == Qt::Key_Down || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        const QString texto = k->text();
        if (ui::EsIntro(*k))
            TeclaCelda('\r');
        else if (!texto.isEmpty() && texto[0].unicode() >= 32)
            TeclaCelda(texto[0].unicode() < 256 ? static_cast<char>(texto[0].unicode()) : '?');
        else
            return false;
        return true;
    }
    if (objeto == gridPref && evento->type() == QEvent::FocusOut) {
        // A cell whose Space changed it in place ends its edit when the grid is left.
        TerminarCelda(HuecoActual());
    }
    if (objeto == EditPref && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->text() == "\"") {
            EditPref->insert(QString::fromUtf8("½"));
            textoEditado_ = true;
            return true;
        }
        if (ui::EsIntro(*k)) {
            // A refused text keeps the keys: they never reach the marks.
            if (EditPrefExit())
                gridPref->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Escape && textoEditado_) {
            // The text in force comes back.
            RefrescarCuadroPref();
            return true;
        }
    }
    // A menu opening or a box only borrows the keys; the window's own
    // deactivation writes back below.
    if (objeto == EditPref && evento->type() == QEvent::FocusOut &&
        ui::SaleDelCampo(*static_cast<QFocusEvent*>(evento)))
        EditPrefExit();
    return QWidget::eventFilter(objeto, evento);
}

bool TFormPref::EditPrefExit()
{
    if (avisando_)
        return false;
    if (textoEditado_) {
        const std::string texto = controles::ParaTabla(EditPref->text());
        if (!ValidarTextoPref(Estado, texto)) {
            // The text stays as typed, unwritten; the user is told once
            // the event that left it is over.
            AvisarTextoRechazado();
            return false;
        }
        textoEditado_ = false;
    }
    {
        const QScopedValueRollback<bool> escribiendo(escribiendo_, true);
        EscribirTextoPref(Estado, TablaMaestra ? TablaMaestra() : nullptr, TablaAsig ? TablaAsig() : nullptr);
    }
    RefrescarCuadroPref();
    return true;
}

void TFormPref::AvisarTextoRechazado()
{
    avisando_ = true;
    const QPointer<TFormPref> ventana(this);
    const QString rechazado = EditPref->text();
    ui::TrasElEvento([ventana, rechazado] {
        if (ventana)
            ventana->MostrarTextoRechazado(rechazado);
    });
}

void TFormPref::MostrarTextoRechazado(const QString& rechazado)
{
    const std::string mensaje = MensajeTextoRechazado(rechazado);
    if (isVisible() && textoEditado_ && EditPref->text() == rechazado) {
        // Still there to be mended (left within the window, or a command
        // asked for): the keys go to it once the box is answered.
        ui::Mensaje(mensaje + "; corríjalo o pulse Esc.", "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
        if (isVisible() && textoEditado_) {
            activateWindow();
            EditPref->setFocus(Qt::OtherFocusReason);
        }
    } else {
        // The window went meanwhile (a solution window took the screen) or
        // shows another record: the code in force stays, nothing to mend.
        if (textoEditado_ && EditPref->text() == rechazado)
            RefrescarCuadroPref();
        ui::Mensaje(mensaje + ".", "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
    }
    avisando_ = false;
}

void TFormPref::gridPrefExit()
{
    const QScopedValueRollback<bool> escribiendo(escribiendo_, true);
    EscribirCuadroPref(Estado, TablaMaestra ? TablaMaestra() : nullptr);
}

void TFormPref::BCopiarClick()
{
    CopiarPref(Estado);
    BPegar->setEnabled(true);
}

void TFormPref::BCortarClick()
{
    CortarPref(Estado, TablaAsig ? TablaAsig() : nullptr);
    BPegar->setEnabled(true);
    RefrescarCuadroPref();
}

void TFormPref::BPegarClick()
{
    PegarPref(Estado, TablaAsig ? TablaAsig() : nullptr);
    RefrescarCuadroPref();
}

void TFormPref::changeEvent(QEvent* evento)
{
    // Losing the focus writes back what was changed while it had it. Another
    // window, the help, another program or its box taking the keys is no
    // leave of the text: one its field refuses stays there as typed, untold,
    // and the planner is not called back to it.
    if (evento->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            activa_ = true;
        } else if (activa_) {
            activa_ = false;
            TomarLoTecleado(false);
        }
    }
    QWidget::changeEvent(evento);
}

void TFormPref::hideEvent(QHideEvent* evento)
{
    // Hidden by the program (a solution window, another tab, its toggle):
    // what it showed goes.
    if (!evento->spontaneous())
        DejarTextoRechazado();
    QWidget::hideEvent(evento);
}

void TFormPref::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
    if (AlCerrar)
        AlCerrar();
    else
        hide();
}
