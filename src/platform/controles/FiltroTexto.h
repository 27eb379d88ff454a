#pragma once
// The program's one-line text boxes take only what the files can hold:
// whatever enters them (typed, pasted, dropped, set) goes through
// controles::AjustarA1252 at once, so that the box shows what will be
// stored; a character with no substitute is dropped with a beep.
class QComboBox;
class QLineEdit;
class QValidator;

namespace controles {

// Installed once per box; a validator the box already has still judges
// what the rule leaves.
void FiltrarTexto(QLineEdit* edicion);
// The line of an editable combo box.
void FiltrarTexto(QComboBox* caja);

// The validator that judges a box's text after the rule (the box's own when
// it has no rule), and replacing it: a field's validator and the rule work
// together whichever was installed first.
const QValidator* ValidadorBajoFiltro(const QLineEdit& edicion);
void FijarValidadorBajoFiltro(QLineEdit& edicion, const QValidator* validador);

} // namespace controles
