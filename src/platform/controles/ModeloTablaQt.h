#pragma once
// The rows of a cursor for the data-aware grids: one row per visible record
// (plus the record being inserted, at its place), one column per shown
// field. A cell edit puts the record into edit state through the cursor;
// moving to another row posts it, as the cursor does on every move. A value
// that does not fit its column (its picture mask, or its field's numbers) is
// refused.
//
// Cells are read from the cursor's rows when the view asks for them, so a
// paint costs the visible cells only, whatever the size of the table.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "platform/controles/CampoPersistente.h"
#include "platform/db/Cursor.h"
#include "platform/db/ReglaCampo.h"

class ModeloTablaQt : public QAbstractTableModel {
public:
    // The cursor must outlive the model.
    explicit ModeloTablaQt(db::Cursor* cursor, QObject* padre = nullptr);
    ~ModeloTablaQt() override;

    db::Cursor* Cursor() const { return cursor_; }

    // The declared fields, hidden ones left out; an empty list shows every
    // field of the table in file order, titled by its name.
    void EstablecerColumnas(std::vector<CampoPersistente> columnas);
    const std::vector<CampoPersistente>& Columnas() const { return columnas_; }
    std::string CampoDeColumna(int columna) const;      // "" when none
    int ColumnaDeCampo(const std::string& campo) const; // -1 when not shown
    // The leftmost columns, which cannot be edited.
    void FijarColumnasFijas(int n);
    int ColumnasFijas() const { return fijas_; }
    void FijarSoloLectura(bool soloLectura) { soloLectura_ = soloLectura; }
    // A column whose cells a key may edit: not fixed, the model not read-only.
    bool ColumnaEditable(int columna) const
    {
        return !soloLectura_ && columna >= fijas_ && columna < static_cast<int>(columnas_.size());
    }

    // Colours of a cell, asked at each paint: true when it sets its own.
    std::function<bool(int fila, int columna, QColor& fondo, QColor& letra)> ColoresCelda;
    // Colour of a column title; an invalid colour keeps the default.
    std::function<QColor(const std::string& campo)> ColorTitulo;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    // A column's title on one line (a caption, a list of fields): its line
    // breaks as blanks; "" for no column.
    QString TituloEnUnaLinea(int columna) const;
    // The text of a cell as the table holds it (Windows-1252).
    std::string Valor(int fila, int columna) const;
    // What a column's field takes: its type's numbers or its picture mask.
    db::ReglaCampo ReglaDeColumna(int columna) const;

    int FilaActual() const;
    // Makes the row's record current, posting a pending edit; false when
    // the cursor could not move there (UltimoError says why, when it knows).
    bool IrAFila(int fila);
    // Called after the cursor moves to another row (or the rows change).
    std::function<void(int fila)> AlCambiarFila;
    // The cursor is about to be closed or read through: what the view holds
    // typed goes into the record now.
    std::function<void()> AlTomarLoTecleado;
    // The table layer's message when the last edit or move was refused.
    const QString& UltimoError() const { return error_; }

    // The marker of the current row in the row headers: browse, edit, insert.
    static QString Marcador(db::Estado estado);

private:
    void Avisado(const db::Aviso& aviso);
    void Recontar();
    void RepintarFila(int fila);

    db::Cursor* cursor_;
    int suscripcion_ = 0, suscripcionTecleado_ = 0;
    std::vector<CampoPersistente> declaradas_;
    std::vector<CampoPersistente> columnas_;
    std::vector<int> campos_; // field index of each column, -1 when the table lacks it
    std::vector<bool> numericas_;
    bool activo_ = false;
    int filas_ = 0;
    int filaMarcada_ = -1;
    int insercion_ = -1; // the row of the record being inserted, as last told
    int fijas_ = 0;
    bool soloLectura_ = false;
    QString error_;
};
