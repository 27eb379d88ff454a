/*
 * Holds at most one subscription: a new cursor cancels the old one, and notices pass only while
 * Enabled.
 */
#include "platform/db/FuenteDatos.h"

namespace db {

void FuenteDatos::SetDataSet(Cursor* cursor)
{
    if (cursor == cursor_) return;
    if (cursor_) cursor_->Desuscribir(suscripcion_);
    cursor_ = cursor;
    suscripcion_ = 0;
    if (cursor_)
        suscripcion_ = cursor_->Suscribir([this](const Aviso& a) {
            if (Enabled && OnDataChange) OnDataChange(a);
        });
}

} // namespace db
