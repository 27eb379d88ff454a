#include "platform/db/CursoresCerrados.h"

#include "platform/db/Error.h"

#include <utility>

namespace db {

void NuevoEnBlanco::Apartar(Cursor& c)
{
    cursor_ = nullptr;
    if (!c.Active() || c.State() != Estado::Insercion || c.Modified())
        return;
    fila_ = c.FilaInsercion();
    junto_ = c.MarcadorDeFila(fila_ + 1);
    alFinal_ = junto_.Vacio();
    if (alFinal_)
        junto_ = c.MarcadorDeFila(fila_ - 1);
    c.Cancel();
    cursor_ = &c;
}

void NuevoEnBlanco::Reanudar()
{
    Cursor* c = std::exchange(cursor_, nullptr);
    if (!c || !c->Active() || c->State() != Estado::Consulta)
        return;
    if (alFinal_) {
        if (!c->GotoBookmark(junto_))
            c->Last();
        c->Append();
        return;
    }
    // Inserted before the record it stood before: that one, or its row.
    if (!c->GotoBookmark(junto_)) {
        c->First();
        c->MoveBy(fila_);
    }
    c->Insert();
}

void Asentar(Cursor& c, NuevoEnBlanco& nuevo)
{
    nuevo.Apartar(c);
    if (c.State() == Estado::Edicion || c.State() == Estado::Insercion) {
        if (c.Modified())
            c.Post();
        else
            c.Cancel();
    }
}

CursoresCerrados::CursoresCerrados(std::vector<Cursor*> cursores)
{
    // Details first, so that no detail follows a closed master.
    try {
        for (auto it = cursores.rbegin(); it != cursores.rend(); ++it) {
            Cursor* c = *it;
            if (!c || !c->Active())
                continue;
            // A cell's open editor goes into its record, as leaving it would.
            c->TomarLoTecleado();
            c->DisableControls();
            cerrados_.push_back({c, {}, 0, {}});
            Asentar(*c, cerrados_.back().nuevo);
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

void CursoresCerrados::Reabrir(Cerrado& c)
{
    try {
        c.cursor->Open();
        if (!c.marca.Vacio() && c.cursor->BookmarkValid(c.marca))
            c.cursor->GotoBookmark(c.marca);
        else if (c.posicion > 1)
            c.cursor->MoveBy(c.posicion - 1);
        c.nuevo.Reanudar();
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
