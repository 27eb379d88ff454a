#pragma once
// The four session lists of a solution window: the unplaced sessions, those
// with a reassigned group, teacher or room, the fixed and the marked placed
// ones. One row per session that passes the list's test, in session order,
// so that row k (from 1) is the k-th such session.
#include "model/Datos.h"
#include "solution/TablaTexto.h"

enum class ClaseLista { SinColocar, Reasignadas, Fijas, Marcadas };

// Whether the session belongs to the list.
bool SesionEnLista(ClaseLista clase, const Sesion& s);
// The list as text: "Sin colocar" has eleven columns, the others twelve
// (the day and hour of the placed session last).
TablaTexto TablaListaSesiones(ClaseLista clase);
// The session of body row k (1 the first); -1 for the heading, an empty row
// or a row past the end.
int SesionDeFila(ClaseLista clase, int fila);
