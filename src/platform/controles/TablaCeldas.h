#pragma once
// A table of cells that Tab walks row after row without wrapping round: Tab
// past its last cell goes on to the next control, Shift+Tab before its first
// to the previous one, from a cell being edited too. Cells that cannot be
// edited are passed over while the table has others that can: by Tab, by
// Home, End and the arrows along a row, and by the first cell the table
// makes current; a key typed on such a cell (a click puts the cell there)
// is lost rather than taken to look for a row. Its current cell shows as
// current only while the keys go to it.
#include <QTableWidget>

#include <memory>

#include "platform/controles/CeldaActual.h"

class TablaCeldas : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // The cell Tab (adelante) or Shift+Tab goes to from the current one;
    // invalid at the table's ends.
    QModelIndex CeldaSiguiente(bool adelante);

    void keyboardSearch(const QString& texto) override;

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;

private:
    bool HayEditables() const;
    bool Editable(const QModelIndex& i) const;
    // From a cell along its row, one visual column at a time (paso 1 or -1),
    // the first cell that can be edited; invalid when none.
    QModelIndex EditableEnFila(int fila, int desdeVisual, int paso) const;

    // Declared last, destroyed first.
    std::unique_ptr<CeldaActualConTeclas> celdaActual_ = std::make_unique<CeldaActualConTeclas>(this);
};
