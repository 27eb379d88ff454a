#pragma once
// The rows of a cursor for the data-aware grids: one row per visible record
// (plus the record being inserted, at its place), one column per shown
// field. A cell edit puts the record into edit state through the cursor;
// moving to another row posts it, as the cursor does on every move. A value
// that does not fit its column's picture mask is refused.
#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/Cursor.h"
#include "shell/TDataMod.h"

class ModeloTablaQt : public QAbstractTableModel {
public:
    // The cursor must outlive the model.
    explicit ModeloTablaQt(db::Cursor* cursor, QObject* padre = nullptr);
    ~ModeloTablaQt() override;

    // The declared fields, hidden ones left out; an empty list shows every
    // field of the table in file order, titled by its name.
    void EstablecerColumnas(std::vector<CampoPersistente> columnas);
    std::string CampoDeColumna(int columna) const; // "" when none
    int ColumnaDeCampo(const std::string& campo) const; // -1 when not shown

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    int FilaActual() const;
    void IrAFila(int fila);
    // Called after the cursor moves to another row (or the rows change).
    std::function<void(int fila)> AlCambiarFila;
    // The table layer's message when the last edit was refused.
    const QString& UltimoError() const { return error_; }

private:
    void Avisado(const db::Aviso& aviso);
    void Recontar();

    db::Cursor* cursor_;
    int suscripcion_ = 0;
    std::vector<CampoPersistente> declaradas_;
    std::vector<CampoPersistente> columnas_;
    int filas_ = 0;
    QString error_;
};
