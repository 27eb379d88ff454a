/*
 * Presents the visible rows of a db::Cursor as a Qt table model and keeps attached views in step
 * with it. Recontar takes a snapshot of the row count, the current and insertion rows, and the
 * columns to show, with each column's field index and whether it is numeric. data, headerData,
 * flags and setData read through that snapshot and the cursor. Cursor notices reach Avisado, which
 * compares the new row count with the snapshot to choose a repaint, one inserted or removed row,
 * or a full reset.
 */
#include "platform/controles/ModeloTablaQt.h"

#include "platform/controles/TextoQt.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/Error.h"

#include <QGuiApplication>
#include <QPalette>

// Subscribes before the first Recontar so the snapshot starts from the cursor's state; a null
// cursor gives zero rows and, with nothing declared yet, zero columns.
ModeloTablaQt::ModeloTablaQt(db::Cursor* cursor, QObject* padre) : QAbstractTableModel(padre), cursor_(cursor)
{
    if (cursor_) {
        // The callback captures this, so the destructor must unsubscribe it while the cursor still
        // exists.
        suscripcion_ = cursor_->Suscribir([this](const db::Aviso& a) { Avisado(a); });
        suscripcionTecleado_ = cursor_->SuscribirTecleado([this] {
            if (AlTomarLoTecleado) AlTomarLoTecleado();
        });
    }
    Recontar();
}

// Both subscriptions are dropped here because their callbacks capture this.
ModeloTablaQt::~ModeloTablaQt()
{
    if (cursor_) {
        cursor_->Desuscribir(suscripcion_);
        cursor_->Desuscribir(suscripcionTecleado_);
    }
}

void ModeloTablaQt::Recontar()
{
    const bool activo = cursor_ && cursor_->Active();
    activo_ = activo;
    filas_ = activo ? cursor_->FilasVisibles() : 0;
    // The current row and the insertion row are -1 while the cursor is closed.
    filaMarcada_ = activo ? cursor_->FilaActual() : -1;
    insercion_ = activo ? cursor_->FilaInsercion() : -1;
    columnas_.clear();
    // Declared columns win even while the cursor is closed; only a model with none declared falls
    // back to every field of the open table.
    if (!declaradas_.empty()) {
        for (const CampoPersistente& c : declaradas_)
            if (c.visible) columnas_.push_back(c);
    } else if (activo) {
        for (int i = 0; i < cursor_->FieldCount(); ++i) {
            const db::DefCampo& d = cursor_->FieldDef(i);
            // A default column is built from the field's name and width and is always visible.
            columnas_.push_back({d.nombre, d.nombre, d.ancho, true, "", ""});
        }
    }
    // campos_ and numericas_ always match columnas_ in size; -1 and false stand for a closed
    // cursor or a declared field the table lacks.
    campos_.assign(columnas_.size(), -1);
    numericas_.assign(columnas_.size(), false);
    if (activo) {
        for (size_t i = 0; i < columnas_.size(); ++i) {
            // A missing field keeps -1, so Valor gives "" for that column and ReglaDeColumna falls
            // back to the mask alone.
            campos_[i] = cursor_->FieldIndex(columnas_[i].campo);
            if (campos_[i] >= 0) numericas_[i] = db::EsNumerico(cursor_->FieldDef(campos_[i]).tipo);
        }
    }
}

void ModeloTablaQt::EstablecerColumnas(std::vector<CampoPersistente> columnas)
{
    // The reset brackets Recontar because the column count and the row snapshot may both change.
    beginResetModel();
    declaradas_ = std::move(columnas);
    Recontar();
    endResetModel();
}

void ModeloTablaQt::FijarColumnasFijas(int n)
{
    // An unchanged count repaints nothing.
    if (n == fijas_) return;
    fijas_ = n;
    // Every cell is repainted because the background that data gives fixed columns depends on
    // fijas_.
    if (filas_ > 0 && !columnas_.empty())
        emit dataChanged(index(0, 0), index(filas_ - 1, static_cast<int>(columnas_.size()) - 1));
}

std::string ModeloTablaQt::CampoDeColumna(int columna) const
{
    return columna >= 0 && columna < static_cast<int>(columnas_.size()) ? columnas_[columna].campo : std::string();
}

int ModeloTablaQt::ColumnaDeCampo(const std::string& campo) const
{
    // The match ignores case, and the first matching column wins.
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (core::IgualesSinMayusculas(columnas_[i].campo, campo)) return static_cast<int>(i);
    return -1;
}

// The table is flat: a valid parent has no children.
int ModeloTablaQt::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloTablaQt::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
}

std::string ModeloTablaQt::Valor(int fila, int columna) const
{
    // Any out-of-range row or column, or a column without a field, gives "" instead of reading the
    // cursor.
    if (!cursor_ || !cursor_->Active() || fila < 0 || fila >= filas_ || columna < 0 ||
        columna >= static_cast<int>(campos_.size()) || campos_[columna] < 0)
        return {};
    return cursor_->AsStringEnFila(fila, campos_[columna]);
}

db::ReglaCampo ModeloTablaQt::ReglaDeColumna(int columna) const
{
    if (columna < 0 || columna >= static_cast<int>(columnas_.size())) return {};
    const std::string& mascara = columnas_[columna].mascara;
    // Without an open cursor or a field, only the column's picture mask is checked.
    if (!cursor_ || !cursor_->Active() || campos_[columna] < 0) return db::ReglaCampo::Mascara(mascara);
    return cursor_->Regla(campos_[columna], mascara);
}

QVariant ModeloTablaQt::data(const QModelIndex& indice, int rol) const
{
    // Rows past the snapshot's count give nothing, even if the cursor already holds more rows.
    if (!indice.isValid() || !cursor_ || !cursor_->Active() || indice.row() >= filas_) return {};
    const int columna = indice.column();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return controles::DesdeTabla(Valor(indice.row(), columna));
    case Qt::TextAlignmentRole:
        // Numeric columns are aligned right; all others use the view's default alignment.
        if (columna < static_cast<int>(numericas_.size()) && numericas_[columna])
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        QColor fondo, letra;
        // The ColoresCelda hook wins; when it returns false, fixed columns get the palette's
        // button colour as background and default text colour.
        if (ColoresCelda && ColoresCelda(indice.row(), columna, fondo, letra))
            return rol == Qt::BackgroundRole ? QVariant(fondo) : QVariant(letra);
        if (columna < fijas_ && rol == Qt::BackgroundRole)
            return QGuiApplication::palette().color(QPalette::Button);
        return {};
    }
    default:
        return {};
    }
}

QString ModeloTablaQt::Marcador(db::Estado estado)
{
    switch (estado) {
    case db::Estado::Edicion: return QStringLiteral("I");
    case db::Estado::Insercion: return QStringLiteral("*");
    default: return QString(QChar(0x25B6)); // the arrow of the current record
    }
}

QVariant ModeloTablaQt::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Vertical) {
        if (rol != Qt::DisplayRole || !cursor_ || !cursor_->Active()) return {};
        // Only the cursor's current row shows a marker; every other row header stays blank.
        return seccion == cursor_->FilaActual() ? Marcador(cursor_->State()) : QString();
    }
    if (seccion < 0 || seccion >= static_cast<int>(columnas_.size())) return {};
    // A '~' in a title is a line break, so "Fecha~Alta" shows on two lines.
    if (rol == Qt::DisplayRole) return QString::fromStdString(columnas_[seccion].titulo).replace('~', '\n');
    if (rol == Qt::ForegroundRole && ColorTitulo) {
        const QColor c = ColorTitulo(columnas_[seccion].campo);
        if (c.isValid()) return c;
    }
    return {};
}

QString ModeloTablaQt::TituloEnUnaLinea(int columna) const
{
    if (columna < 0 || columna >= static_cast<int>(columnas_.size())) return {};
    return QString::fromStdString(columnas_[columna].titulo).replace('~', ' ');
}

Qt::ItemFlags ModeloTablaQt::flags(const QModelIndex& indice) const
{
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability depends only on the column and the read-only flag, never on the row.
    if (ColumnaEditable(indice.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloTablaQt::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    // Only EditRole writes on an open cursor; display-role writes are refused.
    if (rol != Qt::EditRole || !indice.isValid() || !cursor_ || !cursor_->Active()) return false;
    const std::string campo = CampoDeColumna(indice.column());
    if (campo.empty()) return false;
    // Cleared so that UltimoError reports only this attempt.
    error_.clear();
    const std::string texto = controles::ParaTabla(valor.toString());
    // Typed values are validated against what the column takes; an empty
    // value is always allowed.
    const std::string rechazo = ReglaDeColumna(indice.column()).Rechazo(texto, campo);
    if (!rechazo.empty()) {
        error_ = QString::fromStdString(rechazo);
        return false;
    }
    try {
        // Moving to another row posts any pending edit first; when the move fails, error_ already
        // holds the reason from IrAFila.
        if (cursor_->FilaActual() != indice.row() && !IrAFila(indice.row())) return false;
        // An unchanged value leaves the record as it was.
        if (cursor_->State() == db::Estado::Consulta && cursor_->AsString(campo) == texto) return true;
        // Edit followed by SetAsString; any db::Error from either is kept as the message and makes
        // the write fail.
        cursor_->Edit();
        cursor_->SetAsString(campo, texto);
    } catch (const db::Error& e) {
        error_ = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

int ModeloTablaQt::FilaActual() const
{
    return cursor_ && cursor_->Active() ? cursor_->FilaActual() : -1;
}

bool ModeloTablaQt::IrAFila(int fila)
{
    if (!cursor_ || !cursor_->Active()) return false;
    error_.clear();
    try {
        // A db::Error is not rethrown; success is judged by where the cursor ended up, so a
        // refused move returns false.
        cursor_->IrAFila(fila);
    } catch (const db::Error& e) {
        error_ = QString::fromUtf8(e.what());
    }
    return cursor_->FilaActual() == fila;
}

void ModeloTablaQt::RepintarFila(int fila)
{
    // Rows outside the snapshot, such as -1 when there is no current row, are ignored.
    if (fila >= 0 && fila < filas_ && !columnas_.empty())
        emit dataChanged(index(fila, 0), index(fila, static_cast<int>(columnas_.size()) - 1));
}

void ModeloTablaQt::Avisado(const db::Aviso& aviso)
{
    // The new count is read before any branch so it can be compared with the snapshot filas_.
    const bool activo = cursor_ && cursor_->Active();
    const int filas = activo ? cursor_->FilasVisibles() : 0;
    const int actual = FilaActual();
    // marcar captures the new current row and refreshes only the headers of the old and new marked
    // rows that lie inside the snapshot.
    auto marcar = [this, actual] {
        // Only the rows whose marker changed are asked again.
        const int antes = filaMarcada_;
        filaMarcada_ = actual;
        if (antes >= 0 && antes < filas_) emit headerDataChanged(Qt::Vertical, antes, antes);
        if (actual >= 0 && actual < filas_) emit headerDataChanged(Qt::Vertical, actual, actual);
    };
    // Opening or closing the table changes which fields stand in the columns.
    const bool columnasCambian =
        activo != activo_ || (activo && declaradas_.empty() && static_cast<int>(columnas_.size()) != cursor_->FieldCount());
    switch (aviso.tipo) {
    case db::Aviso::Tipo::Campo:
        // A field change repaints only the current row.
        RepintarFila(actual);
        break;
    case db::Aviso::Tipo::Movimiento:
        // A move changes only the row markers, so no cells are repainted.
        marcar();
        break;
    case db::Aviso::Tipo::Estado:
    case db::Aviso::Tipo::Refresco:
        if (columnasCambian) {
            beginResetModel();
            Recontar();
            endResetModel();
        } else if (filas == filas_ + 1 && cursor_->FilaInsercion() >= 0) {
            // A record being inserted: one row more, the others stay.
            const int f = cursor_->FilaInsercion();
            // For example, with filas_ 10 and the cursor now showing 11 with FilaInsercion 4, row
            // 4 is inserted and the old rows 4 to 9 move down one.
            beginInsertRows(QModelIndex(), f, f);
            filas_ = filas;
            endInsertRows();
            // After the shift, the old marked index no longer names the same record, so only the
            // new current row's header is refreshed.
            filaMarcada_ = -1;
            marcar();
        } else if (filas == filas_ - 1 && insercion_ >= 0 && insercion_ < filas_ && cursor_->FilaInsercion() < 0) {
            // The record being inserted given up: its row goes, the others
            // and the current column stay.
            beginRemoveRows(QModelIndex(), insercion_, insercion_);
            // Updated between begin and end so rowCount reports the new count while the removal is
            // announced.
            filas_ = filas;
            endRemoveRows();
            // The remaining rows may have moved up under the removed row, so every cell is
            // repainted.
            if (filas_ > 0 && !columnas_.empty())
                emit dataChanged(index(0, 0), index(filas_ - 1, static_cast<int>(columnas_.size()) - 1));
            // A marked row past the new end is forgotten rather than refreshed.
            if (filaMarcada_ >= filas_) filaMarcada_ = -1;
            marcar();
        } else if (filas == filas_) {
            // Same count, such as after a refresh or a state change without insertion: every cell
            // is repainted and the markers are checked.
            if (filas_ > 0 && !columnas_.empty())
                emit dataChanged(index(0, 0), index(filas_ - 1, static_cast<int>(columnas_.size()) - 1));
            if (filaMarcada_ >= filas_) filaMarcada_ = -1;
            marcar();
        } else {
            // Any other change of count cannot be expressed as one row, so the whole model is
            // rebuilt.
            beginResetModel();
            Recontar();
            endResetModel();
        }
        break;
    }
    // Updated after every notice so that a later removal knows which row held the record being
    // inserted.
    insercion_ = activo ? cursor_->FilaInsercion() : -1;
    // Called for every kind of notice, with the current row or -1 while the cursor is closed.
    if (AlCambiarFila) AlCambiarFila(actual);
}
