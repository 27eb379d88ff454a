#include "platform/controles/RejillaDatos.h"

#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

// ---- Cell editors -----------------------------------------------------------

class DelegadoRejilla : public QStyledItemDelegate {
public:
    explicit DelegadoRejilla(RejillaDatos* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const override
    {
        const int ancho = rejilla_->AnchoCampo(indice.column());
        const RejillaDatos::Editor* e = rejilla_->EditorDeColumna(indice.column());
        if (e && e->tipo == RejillaDatos::Editor::Tipo::Busqueda) {
            auto* c = new ComboBusqueda(padre);
            c->FijarLista(e->lista, e->campo, e->descripcion);
            if (ancho > 0) c->lineEdit()->setMaxLength(ancho);
            return c;
        }
        if (e && e->tipo == RejillaDatos::Editor::Tipo::Lista) {
            auto* c = new ComboLista(padre);
            c->FijarValores(e->valores);
            return c;
        }
        if (e && e->tipo == RejillaDatos::Editor::Tipo::Giro) {
            auto* s = new QSpinBox(padre);
            s->setRange(e->minimo, e->maximo);
            s->setFrame(false);
            return s;
        }
        auto* l = new QLineEdit(padre);
        l->setFrame(false);
        if (ancho > 0) l->setMaxLength(ancho);
        return l;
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
            s->setValue(QString::fromStdString(valor).toInt());
        } else {
            QStyledItemDelegate::setEditorData(editor, indice);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        QString valor;
        if (auto* c = qobject_cast<QComboBox*>(editor))
            valor = c->currentText();
        else if (auto* s = qobject_cast<QSpinBox*>(editor))
            valor = QString::number(s->value());
        else if (auto* l = qobject_cast<QLineEdit*>(editor))
            valor = l->text();
        if (modelo->data(indice, Qt::EditRole).toString() == valor) return;
        if (!modelo->setData(indice, valor, Qt::EditRole)) {
            // Told once the editor has closed, not from inside its closing.
            const QString error = rejilla_->modelo_->UltimoError();
            QPointer<RejillaDatos> r(rejilla_);
            QTimer::singleShot(0, rejilla_, [r, error] {
                if (r) r->MostrarError(error);
            });
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            QLineEdit* linea = qobject_cast<QLineEdit*>(objeto);
            if (!linea)
                if (auto* c = qobject_cast<QComboBox*>(objeto)) linea = c->lineEdit();
            if (linea && FiltrarTecla(*linea, *tecla, rejilla_->FiltroTeclas)) return true;
            auto* editor = qobject_cast<QWidget*>(objeto);
            if (editor && rejilla_->EnterSiguienteColumna() && tecla->modifiers() == Qt::NoModifier &&
                (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                rejilla_->SiguienteColumna();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    RejillaDatos* rejilla_;
};

// ---- The grid ---------------------------------------------------------------

RejillaDatos::RejillaDatos(QWidget* padre) : QTableView(padre)
{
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
    if (modelo_) modelo_->AlCambiarFila = nullptr;
}

void RejillaDatos::EnlazarCursor(db::Cursor* cursor)
{
    std::vector<CampoPersistente> columnas;
    int fijas = 0;
    ModeloTablaQt* anterior = modelo_;
    if (anterior) {
        anterior->AlCambiarFila = nullptr;
        fijas = anterior->ColumnasFijas();
    }
    modelo_ = cursor ? new ModeloTablaQt(cursor, this) : nullptr;
    setModel(modelo_);
    delete anterior;
    if (!modelo_) return;
    modelo_->FijarColumnasFijas(fijas);
    modelo_->AlCambiarFila = [this](int fila) { SeguirCursor(fila); };
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { AjustarAnchos(); });
    AjustarAnchos();
    SeguirCursor(modelo_->FilaActual());
}

db::Cursor* RejillaDatos::Cursor() const { return modelo_ ? modelo_->Cursor() : nullptr; }

void RejillaDatos::EstablecerColumnas(std::vector<CampoPersistente> columnas)
{
    if (!modelo_) return;
    modelo_->EstablecerColumnas(std::move(columnas));
    AjustarAnchos();
    SeguirCursor(modelo_->FilaActual());
}

void RejillaDatos::FijarColumnasFijas(int n)
{
    if (modelo_) modelo_->FijarColumnasFijas(n);
}

int RejillaDatos::ColumnasFijas() const { return modelo_ ? modelo_->ColumnasFijas() : 0; }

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
    // mean capital letter.
    static const QString capitales = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const int caracter = (fm.horizontalAdvance(capitales) + capitales.size() - 1) / capitales.size();
    const auto& columnas = modelo_->Columnas();
    for (int i = 0; i < static_cast<int>(columnas.size()); ++i) {
        int titulo = 0;
        for (const QString& linea : QString::fromStdString(columnas[i].titulo).split(QLatin1Char('~')))
            titulo = std::max(titulo, fmTitulo.horizontalAdvance(linea));
        const int ancho = std::max(columnas[i].ancho, 1) * caracter;
        setColumnWidth(i, std::max(ancho, titulo) + 8);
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
        if (columna < 0 || columna >= modelo_->columnCount())
            columna = std::min(modelo_->ColumnasFijas(), std::max(modelo_->columnCount() - 1, 0));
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

void RejillaDatos::SiguienteColumna()
{
    if (!modelo_) return;
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return;
    if (i.column() + 1 < modelo_->columnCount())
        setCurrentIndex(modelo_->index(i.row(), i.column() + 1));
    else if (i.row() + 1 < modelo_->rowCount())
        setCurrentIndex(modelo_->index(i.row() + 1, std::min(modelo_->ColumnasFijas(), modelo_->columnCount() - 1)));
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
    const auto mods = evento->modifiers() & ~Qt::KeypadModifier;
    if (c && c->Active() && state() != QAbstractItemView::EditingState) {
        try {
            switch (evento->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (mods == Qt::NoModifier) {
                    if (enterSiguienteColumna_) SiguienteColumna();
                    else edit(currentIndex());
                    return;
                }
                break;
            case Qt::Key_Insert:
                if (mods == Qt::NoModifier && insertarYBorrar_) {
                    c->Insert();
                    return;
                }
                break;
            case Qt::Key_Delete:
                if (mods == Qt::ControlModifier && insertarYBorrar_) {
                    BorrarRegistroActual();
                    return;
                }
                break;
            case Qt::Key_Down:
                // Down from the last record appends one, unless one is being
                // inserted already.
                if (mods == Qt::NoModifier && insertarYBorrar_ && c->State() == db::Estado::Consulta &&
                    (c->IsEmpty() || c->RecNo() >= c->RecordCount())) {
                    c->Append();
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
    if (evento->reason() == Qt::PopupFocusReason || evento->reason() == Qt::ActiveWindowFocusReason) return;
    // Focus going to a cell editor stays inside the grid.
    QWidget* nuevo = QApplication::focusWidget();
    if (nuevo && (nuevo == this || isAncestorOf(nuevo))) return;
    if (dentro_) {
        dentro_ = false;
        if (AlSalir) AlSalir();
    }
}
