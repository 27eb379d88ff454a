#pragma once
// The program's one-line text boxes take only what the files can hold:
// whatever enters them (typed, pasted, dropped, set) goes through
// controles::AjustarA1252 at once, so that the box shows what will be
// stored; a character with no substitute is dropped with a beep.
class QComboBox;
class QLineEdit;

namespace controles {

// Installed once per box; a validator the box already has still judges
// what the rule leaves.
void FiltrarTexto(QLineEdit* edicion);
// The line of an editable combo box.
void FiltrarTexto(QComboBox* caja);

} // namespace controles
