#pragma once
// A one-line edit bound to a field of a cursor: it shows the current
// record's value and every typed change that fits the picture mask goes into
// the record (the first one puts it into edit state), so that a move of the
// cursor posts it. A key that cannot be part of the field's value (a letter
// in a number) is refused as it is typed; a value the mask or the table
// still refuses is reported when the edit is left, and the value the field
// had before the typing comes back. A menu or a box taking the keys for a
// while does not leave it; the report comes once the leaving event is over.
#include <QLineEdit>

#include <functional>
#include <string>

#include "platform/controles/EnlaceCampo.h"

class EditorCampo : public QLineEdit {
public:
    explicit EditorCampo(QWidget* padre = nullptr);

    // The cursor must outlive the edit, or be unbound first (nullptr).
    void Enlazar(db::Cursor* cursor, std::string campo);
    const std::string& Campo() const { return enlace_.Campo(); }
    // A picture mask; a numeric field takes its type's numbers without one.
    // Keys that cannot be part of such a value are refused as they are typed.
    void FijarMascara(std::string mascara);
    // A field that is only shown: the edit never takes a key, whatever its cursor.
    void FijarSoloLectura(bool solo)
    {
        soloLectura_ = solo;
        Recargar();
    }

    // Every typed key goes through this; it returns the character to enter.
    std::function<QChar(QChar)> FiltroTeclas;
    // The edit was left (after any message about a refused value); a
    // message it raises is shown once that event is over.
    std::function<void()> AlSalir;

    // Reports a refused value now, as leaving the edit would.
    void ComprobarPendiente();
    // Everything leaving the edit would tell (a refused value, then AlSalir)
    // told now, the focus staying: a command given while the edit has it.
    // Its real leave afterwards tells no more, unless it is typed into or
    // shows another record meanwhile.
    void TomarSalida();

    // The width that shows the widest value of the bound field whole: a
    // code (a text of up to LargoCodigo characters) of the widest capital,
    // or a number of its every figure and a sign. 0 for a longer text (a
    // name, which scrolls) or when the field is unknown.
    int AnchoEntero() const;
    // Sizes the edit: at most `letras` average characters wide (and a
    // margin), but never narrower than AnchoEntero; kept as the font
    // changes.
    void AjustarAncho(int letras);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Recargar();
    void Editado(const QString& texto);

    EnlaceCampo enlace_;
    std::string mascara_;
    QString pendiente_;    // the message about a value not taken, "" none
    std::string original_; // the field's value when the edit last showed it
    int registro_ = -1;    // the record it showed then (RecNo), -1 none
    bool soloLectura_ = false;
    bool saliendo_ = false; // its leave is being handled
    bool salidaTomada_ = false; // a command told what its leave tells
    int letras_ = 0; // the width asked for, in average characters; 0 none
    void AplicarAncho();
};

// Applies a key filter (if any) to a typed key of a line edit, and gives the
// keypad's separator as the point where the edit takes a point and no comma:
// true when the key was replaced (the replacement has been entered) and must
// not go on.
bool FiltrarTecla(QLineEdit& edicion, QKeyEvent& evento, const std::function<QChar(QChar)>& filtro);
