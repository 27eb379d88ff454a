#pragma once
// The dialog that asks, before the timetables of a solution window are
// copied to the clipboard, which timetables to copy and what to write around
// them. It only collects the choices; the copy interprets them.
#include "solution/CopiaPortapapeles.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormSelecClip : public QDialog {
public:
    // `hoja` is the caption of the window's sheet ("Prof.", "Grupos" ...).
    TFormSelecClip(QWidget* owner, const std::string& hoja);

    QCheckBox* CBHorActual = nullptr;
    QLineEdit* EdDesde = nullptr;
    QLineEdit* EdHasta = nullptr;
    QLabel* LabAbrev = nullptr;
    QLineEdit* EdAbrevHorarios = nullptr;
    QLabel* LabDepart = nullptr;
    QComboBox* EdDepart = nullptr;
    QCheckBox* CBMarcas = nullptr;
    QCheckBox* CBIdent = nullptr;
    QCheckBox* CBDias = nullptr;
    QCheckBox* CBHoras = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;

    void CBMarcasClick();
    // The choices as the user left them (the department box aside, which
    // the copy does not use).
    SeleccionClip Seleccion() const;
};

// Asks with the dialog; true (and `seleccion` filled) on OK.
bool PedirSeleccionClip(QWidget* owner, const std::string& hoja, SeleccionClip& seleccion);

extern TFormSelecClip* FormSelecClip;
