#pragma once
// A table of cells that Tab walks row after row without wrapping round: Tab
// past its last cell goes on to the next control, Shift+Tab before its first
// to the previous one, from a cell being edited too. Cells that cannot be
// edited are passed over while the table has others that can.
#include <QTableWidget>

class TablaCeldas : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // The cell Tab (adelante) or Shift+Tab goes to from the current one;
    // invalid at the table's ends.
    QModelIndex CeldaSiguiente(bool adelante);

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;

private:
    bool HayEditables() const;
};
