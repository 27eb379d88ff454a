#include "platform/db/CursoresCerrados.h"

#include "platform/db/Error.h"

namespace db {

CursoresCerrados::CursoresCerrados(std::vector<Cursor*> cursores)
{
    // Details first, so that no detail follows a closed master.
    try {
        for (auto it = cursores.rbegin(); it != cursores.rend(); ++it) {
            Cursor* c = *it;
            if (!c || !c->Active())
                continue;
            c->DisableControls();
            cerrados_.push_back({c, {}, 0});
            // A pending edit is settled as a move settles it, so that its
            // record is the one to come back to.
            if (c->State() == Estado::Edicion || c->State() == Estado::Insercion) {
                if (c->Modified())
                    c->Post();
                else
                    c->Cancel();
            }
            cerrados_.back().marca = c->GetBookmark();
            cerrados_.back().posicion = c->RecNo();
            c->Close();
        }
    } catch (...) {
        for (auto it = cerrados_.rbegin(); it != cerrados_.rend(); ++it)
            Reabrir(*it);
        throw;
    }
}

CursoresCerrados::~CursoresCerrados()
{
    for (auto it = cerrados_.rbegin(); it != cerrados_.rend(); ++it)
        Reabrir(*it);
}

void CursoresCerrados::Reabrir(const Cerrado& c)
{
    try {
        c.cursor->Open();
        if (!c.marca.Vacio() && c.cursor->BookmarkValid(c.marca))
            c.cursor->GotoBookmark(c.marca);
        else if (c.posicion > 1)
            c.cursor->MoveBy(c.posicion - 1);
    } catch (const Error&) {
        // A table that cannot be opened stays closed; its window says so when it reads it.
    }
    try {
        c.cursor->EnableControls();
    } catch (...) {
        // The controls are told by the next change of the table.
    }
}

} // namespace db
