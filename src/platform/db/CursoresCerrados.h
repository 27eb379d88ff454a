#pragma once
// Cursors closed for a while (their files copied, replaced or read again)
// and opened again when this goes, whatever happened meanwhile. The controls
// bound to them see none of it but one refresh at the end: each cursor that
// was open comes back on the record it stood on (when that is still there;
// else on the same position), so a grid over it keeps its cell and scroll.
#include "platform/db/Cursor.h"

#include <vector>

namespace db {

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
    };
    void Reabrir(const Cerrado& c);
    std::vector<Cerrado> cerrados_;
};

} // namespace db
