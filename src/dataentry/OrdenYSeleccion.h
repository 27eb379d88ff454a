#pragma once
// What the data window's grids share beyond their cells: a click on a column
// title renumbers the table's N in the order of that column (the tables are
// read back into memory in N order, so this reorders subject names,
// assignment rows and distribution rows for good), the red title of the
// column last used, and the selection of whole records for the edit
// commands (Ctrl toggles one, Shift extends a range, a plain click clears).
#include <string>
#include <vector>

#include "platform/db/Cursor.h"

// The table (its component name) and field of the last reordering, e.g.
// "TablaAsigGRUP"; empty at start, never cleared.
extern std::string CampoOrden;

// The title click on field `campo` of table `tabla`, called `nombreTabla`:
// refused with a message while a solution is in memory; nothing for "N";
// otherwise N becomes 1, 2, 3... in the order of that field (ties keep the
// table's order), and the table is ordered by N again, on the same record.
void DBGridTitleButtonClick(db::Cursor& tabla, const std::string& nombreTabla, const std::string& campo);
// Whether the title of that field is drawn red: it names the last reordering.
bool TituloEnRojo(const std::string& nombreTabla, const std::string& campo);

// Ctrl and a click: the current record leaves the selection when it is in
// it, and joins it otherwise.
void AlternarSeleccion(const db::Cursor& tabla, std::vector<db::Marcador>& seleccion);
// Shift and a click: from the first selected record above the current one
// (or, when there is none, the last one below it) every record up to the
// current one joins the selection. Nothing when nothing is selected; the
// table ends on the current record.
void ExtenderSeleccion(db::Cursor& tabla, std::vector<db::Marcador>& seleccion);
// Whether the record is one of the selection.
bool EnSeleccion(const std::vector<db::Marcador>& seleccion, const db::Marcador& marca);
