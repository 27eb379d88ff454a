/*
 * Presents a db::Cursor to Qt item views as a flat table and keeps the views in step with it. The
 * constructor subscribes to the cursor's notices and the destructor cancels the subscription.
 * Avisado turns each notice into a repaint of the current row or a full reset, then tells
 * AlCambiarFila. Recontar rebuilds the column list and caches the row count; it must be wrapped in
 * beginResetModel/endResetModel. data and setData find the cursor field by the column's field
 * name, and setData records any refusal in error_ for UltimoError.
 */
#include "shell/ModeloTablaQt.h"

#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/Error.h"
#include "platform/db/Mascara.h"

ModeloTablaQt::ModeloTablaQt(db::Cursor* cursor, QObject* padre) : QAbstractTableModel(padre), cursor_(cursor)
{
    // The lambda captures this, so the subscription id is kept for the destructor to cancel before
    // the model goes.
    if (cursor_) suscripcion_ = cursor_->Suscribir([this](const db::Aviso& a) { Avisado(a); });
    // A null or inactive cursor leaves the model with zero rows and, without declared fields, zero
    // columns.
    Recontar();
}

ModeloTablaQt::~ModeloTablaQt()
{
    if (cursor_) cursor_->Desuscribir(suscripcion_);
}

void ModeloTablaQt::Recontar()
{
    // Every later method checks the same null and Active conditions before it touches the cursor.
    filas_ = cursor_ && cursor_->Active() ? cursor_->FilasVisibles() : 0;
    columnas_.clear();
    // Declared fields win over the cursor's own fields, and hidden ones are dropped, so column
    // indexes count visible fields only: with N hidden, then ABREV and NOMBRE, column 0 is ABREV.
    if (!declaradas_.empty()) {
        for (const CampoPersistente& c : declaradas_)
            if (c.visible) columnas_.push_back(c);
    } else if (cursor_ && cursor_->Active()) {
        for (int i = 0; i < cursor_->FieldCount(); ++i) {
            const db::DefCampo& d = cursor_->FieldDef(i);
            // Without declarations each field is keyed and titled by its name, with its width and
            // no mask.
            columnas_.push_back({d.nombre, d.nombre, d.ancho, true, "", ""});
        }
    }
}

void ModeloTablaQt::EstablecerColumnas(std::vector<CampoPersistente> columnas)
{
    beginResetModel();
    declaradas_ = std::move(columnas);
    Recontar();
    endResetModel();
}

std::string ModeloTablaQt::CampoDeColumna(int columna) const
{
    return columna >= 0 && columna < static_cast<int>(columnas_.size()) ? columnas_[columna].campo : std::string();
}

int ModeloTablaQt::ColumnaDeCampo(const std::string& campo) const
{
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (core::IgualesSinMayusculas(columnas_[i].campo, campo)) return static_cast<int>(i);
    return -1;
}

int ModeloTablaQt::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloTablaQt::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QVariant ModeloTablaQt::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || !cursor_ || !cursor_->Active() || indice.row() >= filas_) return {};
    // The field is looked up by name on each call, so a declared column whose field the table
    // lacks shows an empty cell.
    const int campo = cursor_->FieldIndex(CampoDeColumna(indice.column()));
    if (campo < 0) return {};
    if (rol == Qt::DisplayRole || rol == Qt::EditRole)
        return QString::fromStdString(core::Win1252AUtf8(cursor_->AsStringEnFila(indice.row(), campo)));
    if (rol == Qt::TextAlignmentRole && db::EsNumerico(cursor_->FieldDef(campo).tipo))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant ModeloTablaQt::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole) return {};
    // Row headers are 1-based, so section 0 shows "1".
    if (orientacion == Qt::Vertical) return seccion + 1;
    if (seccion < 0 || seccion >= static_cast<int>(columnas_.size())) return {};
    // A '~' in a title splits it into two header lines, as in "Nº~Alum".
    return QString::fromStdString(columnas_[seccion].titulo).replace('~', '\n');
}

Qt::ItemFlags ModeloTablaQt::flags(const QModelIndex& indice) const
{
    if (!indice.isValid()) return Qt::NoItemFlags;
    // Every valid cell reports itself editable; values are refused later, in setData.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ModeloTablaQt::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (rol != Qt::EditRole || !indice.isValid() || !cursor_ || !cursor_->Active()) return false;
    const std::string campo = CampoDeColumna(indice.column());
    if (campo.empty()) return false;
    // The message is cleared only once a field is found, so the earlier returns leave the previous
    // one in place.
    error_.clear();
    const std::string texto = core::Utf8AWin1252(valor.toString().toStdString());
    // Typed values are validated against the column's picture mask; an empty
    // value is always allowed.
    const std::string& mascara = columnas_[indice.column()].mascara;
    if (!texto.empty() && !db::CumpleMascara(texto, mascara)) {
        error_ = QString::fromStdString(core::Formatear("Valor no válido para el campo %s.", campo.c_str()));
        return false;
    }
    try {
        // Moving to the row posts the record being edited elsewhere; if the cursor does not land
        // on the row, false is returned with no message.
        if (cursor_->FilaActual() != indice.row()) cursor_->IrAFila(indice.row());
        if (cursor_->FilaActual() != indice.row()) return false;
        // The value stays unposted in edit state until the cursor moves.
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

void ModeloTablaQt::IrAFila(int fila)
{
    if (!cursor_ || !cursor_->Active()) return;
    error_.clear();
    try {
        cursor_->IrAFila(fila);
    } catch (const db::Error& e) {
        error_ = QString::fromUtf8(e.what());
    }
}

void ModeloTablaQt::Avisado(const db::Aviso& aviso)
{
    switch (aviso.tipo) {
    case db::Aviso::Tipo::Campo: {
        // A field change repaints only the current row.
        const int fila = FilaActual();
        if (fila >= 0 && fila < filas_ && !columnas_.empty())
            emit dataChanged(index(fila, 0), index(fila, static_cast<int>(columnas_.size()) - 1));
        break;
    }
    case db::Aviso::Tipo::Movimiento:
        // A move repaints nothing; only the callback at the end runs.
        break;
    case db::Aviso::Tipo::Estado:
        // Editing keeps the rows; inserting adds one.
        if (cursor_ && cursor_->Active() && cursor_->FilasVisibles() == filas_) {
            const int fila = FilaActual();
            if (fila >= 0 && fila < filas_ && !columnas_.empty())
                emit dataChanged(index(fila, 0), index(fila, static_cast<int>(columnas_.size()) - 1));
            break;
        }
        [[fallthrough]];
    case db::Aviso::Tipo::Refresco:
        beginResetModel();
        Recontar();
        endResetModel();
        break;
    }
    // Runs after every kind of notice, not only moves.
    if (AlCambiarFila) AlCambiarFila(FilaActual());
}
