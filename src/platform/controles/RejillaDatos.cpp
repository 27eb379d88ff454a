#include "platform/controles/RejillaDatos.h"

#include "platform/controles/MedidasTexto.h"

#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"
#include "platform/ui/QtTeclas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

// ---- Cell editors -----------------------------------------------------------

class DelegadoRejilla : public QStyledItemDelegate {
public:
    explicit DelegadoRejilla(RejillaDatos* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const override
    {
        const db::ReglaCampo regla = rejilla_->modelo_->ReglaDeColumna(indice.column());
        const RejillaDatos::Editor* e = rejilla_->EditorDeColumna(indice.column());
        // What the user changes in the editor is told to the grid at once.
        // A list box also reports a choice when it only picks the entry its
        // text already names (as it closes, or as it fills its list): only a
        // value other than the cell's counts.
        RejillaDatos* rejilla = rejilla_;
        const QPersistentModelIndex celda(indice);
        const auto avisador = [rejilla, celda](QWidget* editor) {
            return [rejilla, celda, editor] {
                if (!rejilla->AlTeclearEnCelda || !celda.isValid()) return;
                if (ValorDe(editor) != celda.data(Qt::EditRole).toString()) rejilla->AlTeclearEnCelda();
            };
        };
        if (e && e->tipo == RejillaDatos::Editor::Tipo::Busqueda) {
            auto* c = new ComboBusqueda(padre);
            c->FijarLista(e->lista, e->campo, e->descripcion);
            AplicarRegla(*c->lineEdit(), regla);
            connect(c->lineEdit(), &QLineEdit::textEdited, c, avisador(c));
            connect(c, &QComboBox::activated, c, avisador(c));
            return c;
        }
        if (e && e->tipo == RejillaDatos::Editor::Tipo::Lista) {
            auto* c = new ComboLista(padre);
            c->FijarValores(e->valores);
            if (c->lineEdit()) connect(c->lineEdit(), &QLineEdit::textEdited, c, avisador(c));
            connect(c, &QComboBox::activated, c, avisador(c));
            return c;
        }
        if (e && e->tipo == RejillaDatos::Editor::Tipo::Giro) {
            auto* s = new QSpinBox(padre);
            // The field's range, where its rule has one.
            if (regla.EsNumero())
                s->setRange(static_cast<int>(regla.Minimo()), static_cast<int>(regla.Maximo()));
            else
                s->setRange(e->minimo, e->maximo);
            s->setFrame(false);
            // setEditorData sets the value with the signals blocked.
            connect(s, &QSpinBox::valueChanged, s, avisador(s));
            return s;
        }
        auto* l = new QLineEdit(padre);
        l->setFrame(false);
        AplicarRegla(*l, regla);
        connect(l, &QLineEdit::textEdited, l, avisador(l));
        return l;
    }

    // What an editor holds, as it would be written into its cell.
    static QString ValorDe(const QWidget* editor)
    {
        if (auto* c = qobject_cast<const QComboBox*>(editor)) return c->currentText();
        if (auto* s = qobject_cast<const QSpinBox*>(editor)) return QString::number(s->value());
        if (auto* l = qobject_cast<const QLineEdit*>(editor)) return l->text();
        return {};
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        const std::string valor = rejilla_->modelo_->Valor(indice.row(), indice.column());
        if (auto* c = dynamic_cast<ComboBusqueda*>(editor)) {
            c->FijarTexto(valor);
            c->lineEdit()->selectAll();
        } else if (auto* c = dynamic_cast<ComboLista*>(editor)) {
            c->FijarTexto(valor);
        } else if (auto* s = qobject_cast<QSpinBox*>(editor)) {
            const QSignalBlocker quieto(s);
            s->setValue(QString::fromStdString(valor).toInt());
        } else {
            QStyledItemDelegate::setEditorData(editor, indice);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        const QString valor = ValorDe(editor);
        if (modelo->data(indice, Qt::EditRole).toString() == valor) return;
        if (!modelo->setData(indice, valor, Qt::EditRole)) {
            // Told once the editor has closed, not from inside its closing.
            const QString error = rejilla_->modelo_->UltimoError();
            QPointer<RejillaDatos> r(rejilla_);
            ui::TrasElEvento([r, error] {
                if (r) r->MostrarError(error);
            });
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A menu (a mnemonic, a right click) or another window taking the
        // keys for a while does not close the cell: what was typed stays in
        // it, and the keys come back to it.
        if (evento->type() == QEvent::FocusOut && !ui::SaleDelCampo(*static_cast<QFocusEvent*>(evento)))
            return false;
        if (evento->type() == QEvent::Wheel && DeValores(objeto)) {
            // The wheel scrolls the grid: a list or a number is never
            // changed by it.
            auto* rueda = static_cast<QWheelEvent*>(evento);
            QWidget* vista = rejilla_->viewport();
            const QPointF punto = vista->mapFromGlobal(rueda->globalPosition());
            QWheelEvent copia(punto, rueda->globalPosition(), rueda->pixelDelta(), rueda->angleDelta(),
                              rueda->buttons(), rueda->modifiers(), rueda->phase(), rueda->inverted());
            QApplication::sendEvent(vista, &copia);
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            QLineEdit* linea = qobject_cast<QLineEdit*>(objeto);
            if (!linea)
                if (auto* c = qobject_cast<QComboBox*>(objeto)) linea = c->lineEdit();
            if (linea && FiltrarTecla(*linea, *tecla, rejilla_->FiltroTeclas)) return true;
            auto* editor = qobject_cast<QWidget*>(objeto);
            if (editor && MueveDeFila(objeto, *tecla)) {
                // Up, Down and the page keys go to another record, as they
                // do outside the editor (and Home and End of a closed list to
                // another column): a list or a number is not changed by
                // walking past.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent otra(QEvent::KeyPress, tecla->key(), Qt::NoModifier);
                QApplication::sendEvent(rejilla_, &otra);
                return true;
            }
            if (editor && rejilla_->EnterSiguienteColumna() && ui::Modificadores(*tecla) == Qt::NoModifier &&
                ui::EsIntro(*tecla)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                rejilla_->AvanzarCelda(true);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    // A list or number editor.
    static bool DeValores(QObject* editor)
    {
        return qobject_cast<QComboBox*>(editor) || qobject_cast<QAbstractSpinBox*>(editor);
    }
    // A moving key on a list or number editor whose list is not dropped down.
    static bool MueveDeFila(QObject* editor, const QKeyEvent& tecla)
    {
        if (ui::Modificadores(tecla) != Qt::NoModifier) return false;
        switch (tecla.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        case Qt::Key_Home:
        case Qt::Key_End:
            // A closed list without a text to walk along.
            if (auto* c = qobject_cast<QComboBox*>(editor); c && !c->isEditable()) break;
            return false;
        default:
            return false;
        }
        if (auto* c = qobject_cast<QComboBox*>(editor)) return !c->view()->isVisible();
        return qobject_cast<QAbstractSpinBox*>(editor) != nullptr;
    }

    RejillaDatos* rejilla_;
};

// ---- Titles -----------------------------------------------------------------

// The titles of the columns kept in view are drawn over the ones scrolled
// beneath them, and a click there is theirs.
class CabeceraRejilla : public QHeaderView {
public:
    explicit CabeceraRejilla(RejillaDatos* rejilla) : QHeaderView(Qt::Horizontal, rejilla), rejilla_(rejilla) {}

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QHeaderView::paintEvent(evento);
        const int n = Quietas();
        if (n == 0) return;
        QPainter p(viewport());
        for (int c = 0; c < n; ++c) {
            if (isSectionHidden(c)) continue;
            const QRect r(sectionPosition(c), 0, sectionSize(c), height());
            p.fillRect(r, palette().button());
            p.save();
            paintSection(&p, r, c);
            p.restore();
        }
    }
    void mousePressEvent(QMouseEvent* evento) override
    {
        pulsada_ = Columna(evento);
        if (pulsada_ < 0) QHeaderView::mousePressEvent(evento);
    }
    void mouseReleaseEvent(QMouseEvent* evento) override
    {
        if (pulsada_ < 0) {
            QHeaderView::mouseReleaseEvent(evento);
            return;
        }
        const int c = Columna(evento);
        if (c == pulsada_ && evento->button() == Qt::LeftButton) emit sectionClicked(c);
        pulsada_ = -1;
    }
    void mouseDoubleClickEvent(QMouseEvent* evento) override
    {
        if (Columna(evento) < 0) QHeaderView::mouseDoubleClickEvent(evento);
    }
    void mouseMoveEvent(QMouseEvent* evento) override
    {
        if (pulsada_ < 0 && (evento->buttons() != Qt::NoButton || Columna(evento) < 0))
            QHeaderView::mouseMoveEvent(evento);
    }

private:
    // Columns drawn over the others: only while something is scrolled.
    int Quietas() const { return offset() > 0 ? std::min(rejilla_->ColumnasALaVista(), count()) : 0; }
    // The column kept in view under the mouse, -1 none.
    int Columna(const QMouseEvent* evento) const { return rejilla_->ColumnaALaVistaEn(evento->position().toPoint().x()); }

    RejillaDatos* rejilla_;
    int pulsada_ = -1;
};

// ---- The grid ---------------------------------------------------------------

RejillaDatos::RejillaDatos(QWidget* padre) : QTableView(padre)
{
    setHorizontalHeader(new CabeceraRejilla(this));
    delegado_ = new DelegadoRejilla(this);
    setItemDelegate(delegado_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setTabKeyNavigation(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(14);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int seccion) {
        if (AlPulsarTitulo && modelo_) AlPulsarTitulo(modelo_->CampoDeColumna(seccion));
    });
    FijarFuente(font());
}

RejillaDatos::~RejillaDatos()
{
    // The model's handlers must not reach a grid being destroyed.
    if (modelo_) {
        modelo_->AlCambiarFila = nullptr;
        modelo_->AlTomarLoTecleado = nullptr;
    }
}

void RejillaDatos::EnlazarCursor(db::Cursor* cursor)
{
    std::vector<CampoPersistente> columnas;
    int fijas = 0;
    ModeloTablaQt* anterior = modelo_;
    // An open cell is written into its record before the grid leaves it.
    ConfirmarEditor();
    if (anterior) {
        anterior->AlCambiarFila = nullptr;
        anterior->AlTomarLoTecleado = nullptr;
        fijas = anterior->ColumnasFijas();
    }
    modelo_ = cursor ? new ModeloTablaQt(cursor, this) : nullptr;
    setModel(modelo_);
    delete anterior;
    if (!modelo_) return;
    modelo_->FijarColumnasFijas(fijas);
    modelo_->AlCambiarFila = [this](int fila) { SeguirCursor(fila); };
    // The table closed or read through for a while: the open cell first
    // goes into its record, so nothing typed is lost and no editor is left
    // on a row that goes.
    modelo_->AlTomarLoTecleado = [this] { ConfirmarEditor(); };
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { AjustarAnchos(); });
    AjustarAnchos();
    AjustarModoDesplazamiento();
    SeguirCursor(modelo_->FilaActual());
}

db::Cursor* RejillaDatos::Cursor() const { return modelo_ ? modelo_->Cursor() : nullptr; }

void RejillaDatos::EstablecerColumnas(std::vector<CampoPersistente> columnas)
{
    if (!modelo_) return;
    ConfirmarEditor(); // the columns are built again
    modelo_->EstablecerColumnas(std::move(columnas));
    AjustarAnchos();
    AjustarModoDesplazamiento();
    SeguirCursor(modelo_->FilaActual());
}

void RejillaDatos::FijarColumnasFijas(int n)
{
    if (modelo_) modelo_->FijarColumnasFijas(n);
    AjustarModoDesplazamiento();
    // The current cell does not stay on a column that is now fixed.
    const QModelIndex i = currentIndex();
    if (modelo_ && i.isValid() && !modelo_->ColumnaEditable(i.column()) && PrimeraColumnaEditable() != i.column()) {
        siguiendo_ = true;
        setCurrentIndex(modelo_->index(i.row(), PrimeraColumnaEditable()));
        siguiendo_ = false;
    }
}

int RejillaDatos::ColumnasFijas() const { return modelo_ ? modelo_->ColumnasFijas() : 0; }

void RejillaDatos::FijarColumnasALaVista(int n)
{
    aLaVista_ = std::max(n, 0);
    AjustarModoDesplazamiento();
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

int RejillaDatos::ColumnasALaVista() const
{
    const int columnas = modelo_ ? modelo_->columnCount() : 0;
    return std::min(std::max(aLaVista_, ColumnasFijas()), columnas);
}

int RejillaDatos::AnchoALaVista() const
{
    return horizontalHeader()->offset() <= 0 ? 0 : BordeALaVista();
}

int RejillaDatos::BordeALaVista() const
{
    int borde = 0;
    for (int c = 0; c < ColumnasALaVista(); ++c)
        if (!isColumnHidden(c)) borde = horizontalHeader()->sectionPosition(c) + columnWidth(c);
    return borde;
}

bool RejillaDatos::PorColumnas() const
{
    return ColumnasALaVista() > 0 && horizontalScrollMode() == ScrollPerPixel;
}

std::vector<int> RejillaDatos::Paradas() const
{
    std::vector<int> paradas{0};
    const int borde = BordeALaVista();
    const int ultima = horizontalHeader()->length() - viewport()->width();
    const int columnas = model() ? model()->columnCount() : 0;
    for (int c = ColumnasALaVista(); c < columnas && paradas.back() < ultima; ++c) {
        if (isColumnHidden(c)) continue;
        const int valor = horizontalHeader()->sectionPosition(c) - borde;
        if (valor > paradas.back()) paradas.push_back(valor);
    }
    return paradas;
}

int RejillaDatos::Parada(int valor, int sentido) const
{
    const std::vector<int> paradas = Paradas();
    const auto despues = std::lower_bound(paradas.begin(), paradas.end(), valor);
    if (despues == paradas.end()) return paradas.back();
    if (*despues == valor || despues == paradas.begin() || sentido > 0) return *despues;
    const int antes = *(despues - 1);
    if (sentido < 0) return antes;
    return valor - antes < *despues - valor ? antes : *despues;
}

void RejillaDatos::AjustarModoDesplazamiento()
{
    // Whole-column stops need the scroll value in pixels.
    const ScrollMode modo = ColumnasALaVista() > 0 ? ScrollPerPixel : ScrollPerItem;
    if (horizontalScrollMode() != modo) {
        horizontalScrollBar()->setValue(0);
        setHorizontalScrollMode(modo);
        // A click on an arrow or a turn of the wheel: the next column.
        horizontalScrollBar()->setSingleStep(modo == ScrollPerPixel ? 1 : -1);
    }
    updateGeometries();
}

void RejillaDatos::updateGeometries()
{
    QScrollBar* barra = horizontalScrollBar();
    const int antes = barra->value();
    // The range the table sets may cut the value short for a moment: it is
    // not a move of the user's to stop on a column.
    const bool parando = std::exchange(parando_, true);
    QTableView::updateGeometries();
    if (PorColumnas()) {
        // Room to bring the last column whole beside the kept ones, with
        // blank space after it if need be.
        barra->setMaximum(Paradas().back());
        barra->setValue(Parada(antes, 0));
    }
    parando_ = parando;
}

QRect RejillaDatos::visualRect(const QModelIndex& indice) const
{
    QRect r = QTableView::visualRect(indice);
    // Drawn where it stands unscrolled, over the columns scrolled beneath it.
    if (indice.isValid() && indice.column() < ColumnasALaVista()) r.translate(horizontalHeader()->offset(), 0);
    return r;
}

int RejillaDatos::ColumnaALaVistaEn(int x) const
{
    if (horizontalHeader()->offset() <= 0) return -1;
    for (int c = 0; c < ColumnasALaVista(); ++c) {
        const int inicio = horizontalHeader()->sectionPosition(c);
        if (!isColumnHidden(c) && x >= inicio && x < inicio + columnWidth(c)) return c;
    }
    return -1;
}

QModelIndex RejillaDatos::indexAt(const QPoint& punto) const
{
    const int columna = ColumnaALaVistaEn(punto.x());
    const int fila = rowAt(punto.y());
    if (columna >= 0 && fila >= 0 && model()) return model()->index(fila, columna);
    return QTableView::indexAt(punto);
}

void RejillaDatos::scrollTo(const QModelIndex& indice, ScrollHint pista)
{
    QScrollBar* barra = horizontalScrollBar();
    const int antes = barra->value();
    // The table's own scroll is only a first guess: the stop is chosen below.
    const bool parando = std::exchange(parando_, true);
    QTableView::scrollTo(indice, pista);
    parando_ = parando;
    const int quietas = ColumnasALaVista();
    if (!indice.isValid() || quietas == 0) return;
    if (indice.column() < quietas || isColumnHidden(indice.column())) {
        // A column kept in view needs no sideways scroll.
        barra->setValue(antes);
        return;
    }
    if (!PorColumnas()) return;
    // The cell's column starts where the kept ones end when it stood beneath
    // them or is too wide to show whole; else the least scroll shows it whole.
    const int borde = BordeALaVista();
    const int inicio = horizontalHeader()->sectionPosition(indice.column());
    const int fin = inicio + columnWidth(indice.column());
    int valor = antes;
    if (inicio - antes < borde)
        valor = inicio - borde;
    else if (fin - antes > viewport()->width())
        valor = std::min(Parada(fin - viewport()->width(), 1), inicio - borde);
    barra->setValue(valor);
}

QModelIndex RejillaDatos::moveCursor(CursorAction accion, Qt::KeyboardModifiers mods)
{
    // Home goes back to the start of the row: the scrolled columns too.
    if (accion == MoveHome) horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    QModelIndex i = QTableView::moveCursor(accion, mods);
    if (!modelo_ || !i.isValid()) return i;
    // Along a row the keys stop at the columns a key edits: Home, Left and
    // Shift+Tab never reach a fixed column (a click still does).
    switch (accion) {
    case MoveHome:
    case MoveEnd:
    case MoveLeft:
    case MoveRight:
    case MoveNext:
    case MovePrevious:
        return modelo_->index(i.row(), std::clamp(i.column(), PrimeraColumnaEditable(), UltimaColumnaEditable()));
    default:
        return i;
    }
}

void RejillaDatos::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0 && ColumnasALaVista() > 0) {
        // What was drawn over the scrolled columns moved with them.
        viewport()->update();
        horizontalHeader()->viewport()->update();
        updateEditorGeometries();
    }
    if (dx != 0 && PorColumnas() && !parando_) {
        // The scroll bar and the wheel stop on whole columns too: onwards in
        // the way they moved (at least a column a step), to the nearest while
        // the slider is dragged.
        QScrollBar* barra = horizontalScrollBar();
        const int valor = Parada(barra->value(), barra->isSliderDown() ? 0 : (dx < 0 ? 1 : -1));
        if (valor != barra->value()) {
            parando_ = true;
            barra->setValue(valor);
            parando_ = false;
        }
    }
}

void RejillaDatos::selectionChanged(const QItemSelection& elegidas, const QItemSelection& dejadas)
{
    QTableView::selectionChanged(elegidas, dejadas);
    if (const int ancho = AnchoALaVista(); ancho > 0) viewport()->update(QRect(0, 0, ancho, viewport()->height()));
}

void RejillaDatos::paintEvent(QPaintEvent* evento)
{
    QTableView::paintEvent(evento);
    const int ancho = AnchoALaVista();
    if (ancho <= 0 || !model() || model()->rowCount() == 0) return;
    // The columns kept in view, over whatever scrolled beneath them.
    QPainter p(viewport());
    p.setClipRegion(evento->region() & QRegion(0, 0, ancho, viewport()->height()));
    p.fillRect(QRect(0, 0, ancho, viewport()->height()), palette().base());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QColor linea = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this)));
    int primera = rowAt(0), ultima = rowAt(viewport()->height() - 1);
    if (primera < 0) primera = 0;
    if (ultima < 0) ultima = model()->rowCount() - 1;
    for (int f = primera; f <= ultima; ++f) {
        if (isRowHidden(f)) continue;
        for (int c = 0; c < ColumnasALaVista(); ++c) {
            if (isColumnHidden(c)) continue;
            const QModelIndex i = model()->index(f, c);
            QStyleOptionViewItem o = base;
            o.rect = visualRect(i);
            if (selectionModel() && selectionModel()->isSelected(i)) o.state |= QStyle::State_Selected;
            if (i == currentIndex() && hasFocus()) o.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(i)->paint(&p, o, i);
            if (showGrid()) {
                p.setPen(linea);
                const QRect r(horizontalHeader()->sectionPosition(c), rowViewportPosition(f), columnWidth(c),
                              rowHeight(f));
                p.drawLine(r.topRight(), r.bottomRight());
                p.drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
    }
    // Where the columns kept in view end, down to the last row.
    const int ultimaFila = model()->rowCount() - 1;
    const int fondo = std::min(viewport()->height(), rowViewportPosition(ultimaFila) + rowHeight(ultimaFila));
    p.setPen(palette().color(QPalette::Dark));
    if (fondo > 0) p.drawLine(ancho - 1, 0, ancho - 1, fondo - 1);
}

void RejillaDatos::FijarFuente(const QFont& fuente)
{
    setFont(fuente);
    horizontalHeader()->setFont(fuente);
    verticalHeader()->setFont(fuente);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(fuente).height() + 4);
    AjustarAnchos();
}

void RejillaDatos::AjustarAnchos()
{
    if (!modelo_) return;
    const QFontMetrics fm(font());
    const QFontMetrics fmTitulo(horizontalHeader()->font());
    // Codes are mostly capitals and digits: a character is as wide as the
    // mean capital letter. A short text field holds a code, whole in its
    // column even when every character is the widest capital.
    static const QString capitales = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const int caracter = (fm.horizontalAdvance(capitales) + capitales.size() - 1) / capitales.size();
    // The margin a cell leaves each side of its text.
    const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const auto& columnas = modelo_->Columnas();
    for (int i = 0; i < static_cast<int>(columnas.size()); ++i) {
        int titulo = 0;
        for (const QString& linea : QString::fromStdString(columnas[i].titulo).split(QLatin1Char('~')))
            titulo = std::max(titulo, fmTitulo.horizontalAdvance(linea));
        int ancho = std::max(columnas[i].ancho, 1) * caracter + 8;
        if (const int campo = AnchoCampo(i); campo > 0 && campo <= LargoCodigo)
            ancho = std::max(ancho, int(std::ceil(QFontMetricsF(font()).horizontalAdvance(CodigoMasAncho(font(), campo)))) +
                                        2 * margen + 2);
        setColumnWidth(i, std::max(ancho, titulo + 8));
    }
}

void RejillaDatos::EditorBusqueda(const std::string& control, db::Cursor* lista, std::string campo,
                                   std::string campoDescripcion)
{
    Editor e;
    e.tipo = Editor::Tipo::Busqueda;
    e.lista = lista;
    e.campo = std::move(campo);
    e.descripcion = std::move(campoDescripcion);
    editores_[control] = std::move(e);
}

void RejillaDatos::EditorLista(const std::string& control, std::vector<std::string> valores)
{
    Editor e;
    e.tipo = Editor::Tipo::Lista;
    e.valores = std::move(valores);
    editores_[control] = std::move(e);
}

void RejillaDatos::EditorGiro(const std::string& control, int minimo, int maximo)
{
    Editor e;
    e.tipo = Editor::Tipo::Giro;
    e.minimo = minimo;
    e.maximo = maximo;
    editores_[control] = std::move(e);
}

const RejillaDatos::Editor* RejillaDatos::EditorDeColumna(int columna) const
{
    if (!modelo_ || columna < 0 || columna >= static_cast<int>(modelo_->Columnas().size())) return nullptr;
    auto it = editores_.find(modelo_->Columnas()[columna].control);
    return it == editores_.end() ? nullptr : &it->second;
}

int RejillaDatos::AnchoCampo(int columna) const
{
    db::Cursor* c = Cursor();
    if (!c || !c->Active()) return 0;
    const int campo = c->FieldIndex(modelo_->CampoDeColumna(columna));
    return campo >= 0 && !db::EsNumerico(c->FieldDef(campo).tipo) ? c->FieldDef(campo).ancho : 0;
}

std::string RejillaDatos::CampoActivo() const
{
    return modelo_ ? modelo_->CampoDeColumna(currentIndex().column()) : std::string();
}

bool RejillaDatos::FijarCampoActivo(const std::string& campo)
{
    if (!modelo_) return false;
    const int c = modelo_->ColumnaDeCampo(campo);
    if (c < 0) return false;
    const int fila = std::max(modelo_->FilaActual(), 0);
    if (fila >= modelo_->rowCount()) return false;
    siguiendo_ = true;
    setCurrentIndex(modelo_->index(fila, c));
    siguiendo_ = false;
    return true;
}

void RejillaDatos::VaciarSeleccion()
{
    seleccion_.clear();
    viewport()->update();
}

void RejillaDatos::MostrarError(const QString& error)
{
    if (!error.isEmpty()) ui::Mensaje(error.toStdString(), "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
}

void RejillaDatos::SeguirCursor(int fila)
{
    if (siguiendo_ || !modelo_) return;
    siguiendo_ = true;
    const QModelIndex actual = currentIndex();
    if (fila >= 0 && fila < modelo_->rowCount()) {
        int columna = actual.isValid() ? actual.column() : -1;
        // A new record is never begun on a column no key edits.
        db::Cursor* c = Cursor();
        const bool alta = c && c->State() == db::Estado::Insercion;
        if (columna < 0 || columna >= modelo_->columnCount() || (alta && !modelo_->ColumnaEditable(columna)))
            columna = PrimeraColumnaEditable();
        if (!actual.isValid() || actual.row() != fila || actual.column() != columna) {
            const QModelIndex nuevo = modelo_->index(fila, columna);
            selectionModel()->setCurrentIndex(nuevo, QItemSelectionModel::ClearAndSelect);
            // Following the record is a vertical move: a grid still narrow
            // when it is built would otherwise scroll its first column away.
            const int horizontal = horizontalScrollBar()->value();
            scrollTo(nuevo);
            horizontalScrollBar()->setValue(horizontal);
        }
    }
    siguiendo_ = false;
}

void RejillaDatos::rowsAboutToBeRemoved(const QModelIndex& padre, int inicio, int fin)
{
    // The view picks another current row for the one going (the record given
    // up): the cursor already stands on the record it returns to, and the
    // grid follows it once the row is gone.
    const bool siguiendo = std::exchange(siguiendo_, true);
    QTableView::rowsAboutToBeRemoved(padre, inicio, fin);
    siguiendo_ = siguiendo;
}

void RejillaDatos::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (siguiendo_ || !modelo_ || !actual.isValid()) return;
    if (actual.row() != modelo_->FilaActual()) {
        if (!modelo_->IrAFila(actual.row())) {
            const QString error = modelo_->UltimoError();
            SeguirCursor(modelo_->FilaActual());
            MostrarError(error);
            return;
        }
    }
    if (AlCambiarCelda) AlCambiarCelda();
}

bool RejillaDatos::AvanzarCelda(bool adelante)
{
    db::Cursor* c = Cursor();
    const QModelIndex i = currentIndex();
    if (!modelo_ || !c || !c->Active() || !i.isValid()) return false;
    const int primera = PrimeraColumnaEditable();
    const int ultima = UltimaColumnaEditable();
    if (adelante ? i.column() < ultima : i.column() > primera) {
        // The next (previous) column a key edits; the fixed ones are passed over.
        int columna = std::clamp(i.column() + (adelante ? 1 : -1), primera, ultima);
        while (columna > primera && columna < ultima && !modelo_->ColumnaEditable(columna))
            columna += adelante ? 1 : -1;
        setCurrentIndex(modelo_->index(i.row(), columna));
        return true;
    }
    // Past the record's last column (before its first): the next record's
    // first column (the previous one's last), left as Down (Up) leaves it.
    const int columna = adelante ? primera : ultima;
    try {
        if (c->State() == db::Estado::Insercion) {
            if (adelante) {
                // It stays being edited when refused (the refusal was told).
                if (!SeguirRegistroNuevo()) return true;
            } else {
                switch (DejarRegistroNuevo()) {
                case Salida::Rechazado:
                    return true; // it stays being edited (the refusal was told)
                case Salida::AlVecino:
                    break;
                case Salida::AlExtremo:
                    return false; // nothing before it: the grid is left
                }
            }
        } else if (adelante ? i.row() + 1 < modelo_->rowCount() : i.row() > 0) {
            setCurrentIndex(modelo_->index(i.row() + (adelante ? 1 : -1), columna));
            return true;
        } else if (adelante && insertarYBorrar_) {
            c->Append();
        } else {
            return false; // nothing wraps round
        }
    } catch (const db::Error& e) {
        MostrarError(QString::fromUtf8(e.what()));
        return true;
    }
    const int fila = modelo_->FilaActual();
    if (fila >= 0 && fila < modelo_->rowCount()) setCurrentIndex(modelo_->index(fila, columna));
    return true;
}

int RejillaDatos::PrimeraColumnaEditable() const
{
    const int columnas = modelo_ ? modelo_->columnCount() : 0;
    for (int c = 0; c < columnas; ++c)
        if (modelo_->ColumnaEditable(c)) return c;
    // A grid that edits nothing walks all its columns.
    return 0;
}

int RejillaDatos::UltimaColumnaEditable() const
{
    const int columnas = modelo_ ? modelo_->columnCount() : 0;
    for (int c = columnas - 1; c >= 0; --c)
        if (modelo_->ColumnaEditable(c)) return c;
    return std::max(columnas - 1, 0);
}

bool RejillaDatos::SeguirRegistroNuevo()
{
    db::Cursor* c = Cursor();
    if (!c->Modified()) return true;
    if (!c->Post()) return false;
    if (insertarYBorrar_) EmpezarRegistro(true);
    return true;
}

void RejillaDatos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista)
{
    if (pista != QAbstractItemDelegate::EditNextItem && pista != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, pista);
        return;
    }
    // Tab from an open cell: the next cell along the records, open in turn;
    // at the grid's very end the focus goes on to the next control.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const bool adelante = pista == QAbstractItemDelegate::EditNextItem;
    if (!AvanzarCelda(adelante)) {
        QAbstractScrollArea::focusNextPrevChild(adelante);
        return;
    }
    const QModelIndex i = currentIndex();
    if (i.isValid() && (model()->flags(i) & Qt::ItemIsEditable)) edit(i);
}

void RejillaDatos::ConfirmarEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool RejillaDatos::TerminarEdicion()
{
    ConfirmarEditor();
    db::Cursor* c = Cursor();
    if (!c || !c->Active() || c->State() == db::Estado::Consulta) return true;
    try {
        if (!c->Modified()) {
            c->Cancel();
            return true;
        }
        // A refused record stays as it is (the refusal was told).
        return c->Post();
    } catch (const db::Error& e) {
        MostrarError(QString::fromUtf8(e.what()));
    }
    return false;
}

void RejillaDatos::InsertarRegistro() { EmpezarRegistro(false); }

void RejillaDatos::EmpezarRegistro(bool alFinal)
{
    db::Cursor* c = Cursor();
    if (!c || !c->Active() || !modelo_) return;
    if (alFinal) c->Append();
    else c->Insert();
    if (c->State() != db::Estado::Insercion) return;
    // Typing starts in the new record's first column a key edits, whatever
    // column the grid stood on: Tab then runs along the new record.
    const int fila = modelo_->FilaActual();
    if (fila < 0 || fila >= modelo_->rowCount()) return;
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    setCurrentIndex(modelo_->index(fila, PrimeraColumnaEditable()));
}

RejillaDatos::Salida RejillaDatos::DejarRegistroNuevo()
{
    db::Cursor* c = Cursor();
    // The record above the new row, by bookmark: once posted, the new
    // record takes its place in the table's order, which may be elsewhere.
    const db::Marcador vecino = c->MarcadorDeFila(c->FilaInsercion() - 1);
    if (c->Modified()) {
        // A refused record stays as it is (the refusal was told).
        if (!c->Post()) return Salida::Rechazado;
    } else {
        c->Cancel();
    }
    if (vecino.Vacio()) return Salida::AlExtremo;
    return c->GotoBookmark(vecino) ? Salida::AlVecino : Salida::Rechazado;
}

void RejillaDatos::BorrarRegistroActual()
{
    db::Cursor* c = Cursor();
    if (!c || !c->Active() || (c->IsEmpty() && c->State() != db::Estado::Insercion)) return;
    if (ui::Mensaje(NavegadorDatos::PreguntaBorrar(), "Confirmar", ui::Icono::Pregunta, ui::Botones::AceptarCancelar) != ui::IDOK)
        return;
    try {
        c->Delete();
    } catch (const db::Error& e) {
        MostrarError(QString::fromUtf8(e.what()));
    }
}

void RejillaDatos::keyPressEvent(QKeyEvent* evento)
{
    db::Cursor* c = Cursor();
    const auto mods = ui::Modificadores(*evento);
    // Up or Down that a cell's text editor left to the grid ends the cell's
    // edit first, so that the record is left (or another one begun) as from
    // a closed cell, and the next typing never lands in the cell left.
    if (c && c->Active() && state() == QAbstractItemView::EditingState && mods == Qt::NoModifier &&
        (evento->key() == Qt::Key_Up || evento->key() == Qt::Key_Down))
        ConfirmarEditor();
    if (c && c->Active() && state() != QAbstractItemView::EditingState) {
        try {
            switch (evento->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (mods == Qt::NoModifier) {
                    // An empty grid or a cell no key edits opens nothing.
                    if (enterSiguienteColumna_) AvanzarCelda(true);
                    else if (currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable))
                        edit(currentIndex());
                    return;
                }
                break;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                if ((mods & ~Qt::ShiftModifier) == Qt::NoModifier) {
                    // At the grid's very end Tab goes on to the next control.
                    if (!AvanzarCelda(evento->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier)))
                        evento->ignore();
                    return;
                }
                break;
            case Qt::Key_Insert:
                if (mods == Qt::NoModifier && insertarYBorrar_) {
                    InsertarRegistro();
                    return;
                }
                break;
            case Qt::Key_Delete:
                if (mods == Qt::ControlModifier && insertarYBorrar_) {
                    BorrarRegistroActual();
                    return;
                }
                break;
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (mods != Qt::NoModifier) break;
                if (c->State() == db::Estado::Insercion) {
                    if (evento->key() == Qt::Key_Down) SeguirRegistroNuevo();
                    else DejarRegistroNuevo();
                    return;
                }
                // Down from the last record appends one.
                if (evento->key() == Qt::Key_Down && insertarYBorrar_ &&
                    (c->IsEmpty() || c->RecNo() >= c->RecordCount())) {
                    EmpezarRegistro(true);
                    return;
                }
                break;
            case Qt::Key_Escape:
                if (c->State() != db::Estado::Consulta) {
                    c->Cancel();
                    return;
                }
                break;
            default:
                break;
            }
        } catch (const db::Error& e) {
            MostrarError(QString::fromUtf8(e.what()));
            return;
        }
    }
    QTableView::keyPressEvent(evento);
}

void RejillaDatos::keyReleaseEvent(QKeyEvent* evento)
{
    QTableView::keyReleaseEvent(evento);
    if (AlSoltarTecla) AlSoltarTecla(evento);
}

void RejillaDatos::mousePressEvent(QMouseEvent* evento)
{
    QTableView::mousePressEvent(evento);
    if (AlPulsarRaton) AlPulsarRaton(evento);
}

void RejillaDatos::keyboardSearch(const QString&)
{
    // A typed key that no cell takes is lost: it never looks for a record
    // whose text starts with it (a digit on the number went to that record).
}

void RejillaDatos::focusInEvent(QFocusEvent* evento)
{
    QTableView::focusInEvent(evento);
    if (!dentro_) {
        dentro_ = true;
        if (AlEntrar) AlEntrar();
    }
}

void RejillaDatos::focusOutEvent(QFocusEvent* evento)
{
    QTableView::focusOutEvent(evento);
    // A context menu or another window taking the focus for a while does not
    // leave the grid: the focus comes back to it.
    if (!ui::SaleDelCampo(*evento)) return;
    // Focus going to a cell editor stays inside the grid.
    QWidget* nuevo = QApplication::focusWidget();
    if (nuevo && (nuevo == this || isAncestorOf(nuevo))) return;
    if (dentro_) {
        dentro_ = false;
        if (AlSalir) AlSalir();
    }
}
