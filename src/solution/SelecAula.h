#pragma once
// The room-choice dialog: which room is taken or missing, the free rooms
// that match the row's room pattern, and an edit for the room to use.
#include "shell/Marcos.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormSelecAulaDialogo : public TFormSelecAula {
public:
    explicit TFormSelecAulaDialogo(QWidget* owner = nullptr);

    QLabel* LabAulaActual = nullptr;
    QLabel* LabAulasDisp = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EditAula = nullptr;
    QPushButton* Button1 = nullptr; // OK, modal result 1
    QPushButton* Button2 = nullptr; // Cancelar, modal result 2
};
