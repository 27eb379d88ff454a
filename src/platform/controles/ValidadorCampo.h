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

// Gives the edit the rule; a rule that takes any text leaves the edit as it
// was (with no rule of a field).
void AplicarRegla(QLineEdit& edicion, const db::ReglaCampo& regla);
