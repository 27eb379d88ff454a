#pragma once
// The keys a field takes, as they are typed: a line edit given a field's rule
// refuses a key (or a paste) that cannot be part of a value of that rule,
// such as a letter in a number.
#include <QValidator>

#include "platform/db/ReglaCampo.h"

class QLineEdit;

class ValidadorCampo : public QValidator {
public:
    explicit ValidadorCampo(db::ReglaCampo regla, QObject* padre = nullptr);
    void FijarRegla(db::ReglaCampo regla) { regla_ = std::move(regla); }
    State validate(QString& texto, int& posicion) const override;

private:
    db::ReglaCampo regla_;
};

// Gives the edit the rule (under the text rule of FiltrarTexto, which it
// installs); a rule that takes any text of any length leaves the edit with
// no rule of a field. The edit's own length limit is lifted: a value longer
// than the rule's width is refused whole, never cut, whether typed, pasted
// or dropped, and a value set from the data shows whole.
void AplicarRegla(QLineEdit& edicion, const db::ReglaCampo& regla);
// A box of any text of at most `largo` characters.
void FijarLargo(QLineEdit& edicion, int largo);
