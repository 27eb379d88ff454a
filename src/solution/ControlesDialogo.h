#pragma once
// What the small dialogs of the solution window share: a caption chosen by
// the timetable sheet they were opened from, and a named check box.
#include <string>

class QBoxLayout;
class QCheckBox;
class QPushButton;
class QWidget;

// textos[i] for the sheet "Prof.", "Grupo", "Aula", "Profes.", "Grupos" or
// "Aulas" (i = 0..5); `otro` for any other sheet.
const char* TextoPorHoja(const std::string& hoja, const char* const (&textos)[6], const char* otro);

// True for the two teacher sheets.
bool HojaDeProfesores(const std::string& hoja);

// A check box with its object name and UTF-8 text, checked or not, shown or hidden.
QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto, bool marcada, bool visible = true);

// The row of OK (the default button) and Cancelar at the right, added to `raiz`.
void BotonesAceptarCancelar(QWidget* padre, QBoxLayout* raiz, const char* textoOK, const char* textoCancelar,
                            QPushButton*& ok, QPushButton*& cancelar);

// Places a top-level window of fixed size at the centre of its screen (the
// primary one while it is not shown), instead of over its owner.
void CentrarEnPantalla(QWidget* ventana);
