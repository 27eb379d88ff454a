/*
 * Binds a control to one field of a cursor through a subscription to the cursor's notices, calling
 * the control's reload for each notice that concerns it. Enlazar drops any earlier subscription,
 * subscribes to the new cursor and reloads at once; the destructor only unsubscribes. Escribir
 * raises a flag while it edits, so the notices caused by the control's own write bring no reload.
 * Deshacer puts back the shown value through Escribir with devolver set, or cancels the record's
 * pending edit.
 */
#include "platform/controles/EnlaceCampo.h"

#include "platform/db/Error.h"

EnlaceCampo::EnlaceCampo(std::function<void()> recargar) : recargar_(std::move(recargar)) {}

EnlaceCampo::~EnlaceCampo()
{
    // The control is going: it is not asked to reload.
    if (cursor_) cursor_->Desuscribir(suscripcion_);
}

void EnlaceCampo::Enlazar(db::Cursor* cursor, std::string campo)
{
    if (cursor_) cursor_->Desuscribir(suscripcion_);
    cursor_ = cursor;
    campo_ = std::move(campo);
    suscripcion_ = cursor_ ? cursor_->Suscribir([this](const db::Aviso& a) { Avisado(a); }) : 0;
    if (recargar_) recargar_();
}

bool EnlaceCampo::HayValor() const
{
    // An empty cursor in browse state stands on no record, but in edit or insert state it has one
    // even when empty, as with a first record being inserted.
    return cursor_ && cursor_->Active() && cursor_->FieldIndex(campo_) >= 0 &&
           (cursor_->State() != db::Estado::Consulta || !cursor_->IsEmpty());
}

std::string EnlaceCampo::Valor() const { return HayValor() ? cursor_->AsString(campo_) : std::string(); }

int EnlaceCampo::Ancho() const
{
    if (!cursor_ || !cursor_->Active()) return 0;
    const int c = cursor_->FieldIndex(campo_);
    return c >= 0 ? cursor_->FieldDef(c).ancho : 0;
}

db::ReglaCampo EnlaceCampo::Regla(const std::string& mascara) const
{
    const int c = cursor_ && cursor_->Active() ? cursor_->FieldIndex(campo_) : -1;
    // With no open cursor or no such field, the mask alone judges the value.
    return c >= 0 ? cursor_->Regla(c, mascara) : db::ReglaCampo::Mascara(mascara);
}

bool EnlaceCampo::Escribir(const std::string& valor, QString* error, bool devolver)
{
    if (!cursor_ || !cursor_->Active() || cursor_->FieldIndex(campo_) < 0) return false;
    // A value the field cannot hold is refused whole: nothing is written.
    const std::string rechazo = devolver ? std::string() : Regla({}).Rechazo(valor, campo_);
    if (!rechazo.empty()) {
        if (error) *error = QString::fromStdString(rechazo);
        return false;
    }
    escribiendo_ = true;
    try {
        // The same value on a browsed record is not written, so the record does not enter edit
        // state and nothing is posted later.
        if (!(cursor_->State() == db::Estado::Consulta && !cursor_->IsEmpty() && cursor_->AsString(campo_) == valor)) {
            cursor_->Edit();
            cursor_->SetAsString(campo_, valor);
        }
    } catch (const db::Error& e) {
        escribiendo_ = false;
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
    escribiendo_ = false;
    return true;
}

bool EnlaceCampo::Deshacer(const std::string& mostrado, bool tecleado)
{
    if (!HayValor()) return false;
    // Example: the control showed "A" and "AB" was typed and written, so Valor is "AB" and "A" is
    // written back; devolver skips the rule check for it.
    if (tecleado || Valor() != mostrado) {
        Escribir(mostrado, nullptr, true);
        return true;
    }
    // The shown value with nothing typed and no pending edit leaves nothing to undo.
    if (cursor_->State() == db::Estado::Consulta) return false;
    cursor_->Cancel();
    return true;
}

void EnlaceCampo::Avisado(const db::Aviso& aviso)
{
    // The control's own write needs no reload: it already shows the value.
    if (escribiendo_) return;
    // A notice about another field of the record is ignored; any other notice reloads the control.
    if (aviso.tipo == db::Aviso::Tipo::Campo && cursor_ && aviso.campo != cursor_->FieldIndex(campo_)) return;
    if (recargar_) recargar_();
}
