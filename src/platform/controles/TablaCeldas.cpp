/*
 * Tab and Shift+Tab walk the visible, enabled cells in the order they are shown, row by row. While
 * the table has any editable cell, cells that cannot be edited are skipped; HayEditables decides
 * this again on every call. moveCursor sends Tab through CeldaSiguiente. It sends Home, End, the
 * arrows along a row and the first cell made current through EditableEnFila. closeEditor asks
 * CeldaSiguiente whether a Tab from an open editor stays in the table or hands the focus to the
 * next or previous widget.
 */
#include "platform/controles/TablaCeldas.h"

#include <QHeaderView>

// Scans every cell of the model, rows times columns, and runs again on each Tab, typed key and
// cursor move.
bool TablaCeldas::HayEditables() const
{
    for (int f = 0; f < rowCount(); ++f)
        for (int c = 0; c < columnCount(); ++c)
            if (model()->flags(model()->index(f, c)) & Qt::ItemIsEditable) return true;
    return false;
}

QModelIndex TablaCeldas::CeldaSiguiente(bool adelante)
{
    const QModelIndex actual = currentIndex();
    if (!actual.isValid()) return {};
    const int filas = rowCount(), columnas = columnCount();
    const bool editables = HayEditables();
    const int paso = adelante ? 1 : -1;
    // Visual positions keep the walk in the order shown when the headers are moved; logicalIndex
    // maps each one back to a model row and column.
    int vf = verticalHeader()->visualIndex(actual.row());
    int vc = horizontalHeader()->visualIndex(actual.column());
    for (;;) {
        vc += paso;
        // Past either end of a row the walk goes to the far end of the next or previous row: with
        // 3 columns, Tab from visual (0,2) goes to (1,0).
        if (vc < 0 || vc >= columnas) {
            vc = adelante ? 0 : columnas - 1;
            vf += paso;
        }
        // Leaving the first or last row ends the walk with an invalid index rather than wrapping
        // round to the other end of the table.
        if (vf < 0 || vf >= filas) return {};
        const int f = verticalHeader()->logicalIndex(vf), c = horizontalHeader()->logicalIndex(vc);
        if (isRowHidden(f) || isColumnHidden(c)) continue;
        const QModelIndex i = model()->index(f, c);
        const Qt::ItemFlags banderas = model()->flags(i);
        // Disabled cells are always skipped; cells that cannot be edited are skipped only while
        // some cell can be.
        if (!(banderas & Qt::ItemIsEnabled) || (editables && !(banderas & Qt::ItemIsEditable))) continue;
        return i;
    }
}

bool TablaCeldas::Editable(const QModelIndex& i) const
{
    return i.isValid() && (model()->flags(i) & Qt::ItemIsEditable);
}

QModelIndex TablaCeldas::EditableEnFila(int fila, int desdeVisual, int paso) const
{
    for (int vc = desdeVisual; vc >= 0 && vc < columnCount(); vc += paso) {
        const int c = horizontalHeader()->logicalIndex(vc);
        if (isColumnHidden(c)) continue;
        const QModelIndex i = model()->index(fila, c);
        if (Editable(i) && (model()->flags(i) & Qt::ItemIsEnabled)) return i;
    }
    return {};
}

QModelIndex TablaCeldas::moveCursor(CursorAction accion, Qt::KeyboardModifiers mods)
{
    const QModelIndex actual = currentIndex();
    if ((accion == MoveNext || accion == MovePrevious) && actual.isValid()) {
        // At an end the current cell: the key is left to the focus chain.
        const QModelIndex siguiente = CeldaSiguiente(accion == MoveNext);
        return siguiente.isValid() ? siguiente : actual;
    }
    const QModelIndex i = QTableWidget::moveCursor(accion, mods);
    // The default move stands when it is invalid, already lands on an editable cell, or the table
    // has nothing to edit.
    if (!i.isValid() || Editable(i) || !HayEditables()) return i;
    // The first cell made current, and Home, End and the arrows along a row:
    // the first cell that can be edited from there on, else the cell the
    // keys stood on.
    int paso = 0;
    if (!actual.isValid()) {
        paso = 1;
    } else {
        switch (accion) {
        case MoveHome:
        case MoveRight: paso = 1; break;
        case MoveEnd:
        case MoveLeft: paso = -1; break;
        // Up, Down, the page keys and any other action keep the default result.
        default: return i;
        }
    }
    const QModelIndex e = EditableEnFila(i.row(), horizontalHeader()->visualIndex(i.column()), paso);
    return e.isValid() ? e : actual.isValid() ? actual : i;
}

void TablaCeldas::keyboardSearch(const QString& texto)
{
    // A list looks for the row a typed key starts; a table of cells to edit
    // does not send the keys elsewhere.
    if (!HayEditables()) QTableWidget::keyboardSearch(texto);
}

void TablaCeldas::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista)
{
    const bool tabulador = pista == QAbstractItemDelegate::EditNextItem || pista == QAbstractItemDelegate::EditPreviousItem;
    const bool adelante = pista == QAbstractItemDelegate::EditNextItem;
    // Any hint but Tab or Shift+Tab, or a Tab with a cell left to go to, keeps the default
    // behaviour of moving to that cell and editing it.
    if (!tabulador || CeldaSiguiente(adelante).isValid()) {
        QTableWidget::closeEditor(editor, pista);
        return;
    }
    // At an end, the editor closes with no hint so that no other cell opens for editing, and the
    // focus moves to the next or previous widget.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    QAbstractScrollArea::focusNextPrevChild(adelante);
}
