#pragma once
// Cursors closed for a while (their files copied, replaced or read again)
// and opened again when this goes, whatever happened meanwhile. The controls
// bound to them see none of it but one refresh at the end: each cursor that
// was open comes back on the record it stood on (when that is still there;
// else on the same position), so a grid over it keeps its cell and scroll.
// What a control holds typed goes into its record first; a new record that
// nothing was typed into stays new (NuevoEnBlanco).
#include "platform/db/Cursor.h"

#include <vector>

namespace db {

// A new record nothing was typed into (a grid's row begun past the last one,
// a navigator's insert), given up while a pass reads, closes or replaces its
// table and begun again at its place afterwards: the control that began it
// still shows it, and no empty record is posted nor the planner moved.
class NuevoEnBlanco {
public:
    // Gives up the cursor's new record when it is a blank one; else nothing.
    void Apartar(Cursor& c);
    // The record begun again at its place, when one was given up and the
    // cursor is open and browsing.
    void Reanudar();
    bool Apartado() const { return cursor_ != nullptr; }

private:
    Cursor* cursor_ = nullptr;
    bool alFinal_ = false; // after the last record (else before `junto_`)
    Marcador junto_;       // the record after it, or before it at the end
    int fila_ = 0;         // its row, when `junto_` is gone
};

// What the cursor holds in edit settled as a move settles it, so that its
// record is the one to come back to: posted when typed into, else given up;
// a blank new record is set aside in `nuevo` instead.
void Asentar(Cursor& c, NuevoEnBlanco& nuevo);

class CursoresCerrados {
public:
    // Masters before details; the closed ones are opened again in that order.
    explicit CursoresCerrados(std::vector<Cursor*> cursores);
    ~CursoresCerrados();
    CursoresCerrados(const CursoresCerrados&) = delete;
    CursoresCerrados& operator=(const CursoresCerrados&) = delete;

private:
    struct Cerrado {
        Cursor* cursor;
        Marcador marca;
        int posicion; // RecNo, 0 none
        NuevoEnBlanco nuevo;
    };
    void Reabrir(Cerrado& c);
    std::vector<Cerrado> cerrados_;
};

} // namespace db
