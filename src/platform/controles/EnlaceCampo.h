#pragma once
// What every control bound to one field of a cursor shares: it follows the
// cursor's notices (another record, a refresh, a change of that field made
// elsewhere) by calling the control's reload, and writes a value by putting
// the record into edit state.
#include <QString>

#include <functional>
#include <string>

#include "platform/db/Cursor.h"
#include "platform/db/ReglaCampo.h"

class EnlaceCampo {
public:
    explicit EnlaceCampo(std::function<void()> recargar);
    ~EnlaceCampo();
    EnlaceCampo(const EnlaceCampo&) = delete;
    EnlaceCampo& operator=(const EnlaceCampo&) = delete;

    // The cursor must outlive the binding, or be unbound first (nullptr).
    void Enlazar(db::Cursor* cursor, std::string campo);
    db::Cursor* Cursor() const { return cursor_; }
    const std::string& Campo() const { return campo_; }
    // The cursor is open, has the field and stands on a record.
    bool HayValor() const;
    std::string Valor() const; // Windows-1252; "" when there is none
    int Ancho() const;         // characters the field holds, 0 unknown
    // What the field takes: its type's numbers, or else the mask given.
    db::ReglaCampo Regla(const std::string& mascara) const;

    // Edit state and the new value, unless it is the value already there.
    // False when the table refused it (the message in `error`).
    // A value the field's rule refuses is not written (with the reason in
    // `error`), unless it is the field's own value given back (`devolver`).
    bool Escribir(const std::string& valor, QString* error = nullptr, bool devolver = false);

    // Esc in the control, as in a grid: the field back to `mostrado`, the
    // value the control showed from the record before the typing, when the
    // field holds another one or `tecleado` says the control does; else the
    // record's pending edit given up (a new one not yet posted goes), as the
    // navigator's cancel does. False when there was nothing to give back.
    bool Deshacer(const std::string& mostrado, bool tecleado);

private:
    void Avisado(const db::Aviso& aviso);

    std::function<void()> recargar_;
    db::Cursor* cursor_ = nullptr;
    std::string campo_;
    int suscripcion_ = 0;
    bool escribiendo_ = false;
};
