#pragma once
// The dialog that asks, before the timetables of a solution window are
// copied to the clipboard, which timetables to copy and what to write around
// them. The copy reads its answer as an OpcionesClip.
#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the copy is asked for. Texts are Windows-1252.
struct OpcionesClip {
    bool horActual = false;    // only the timetable of the current entity
    int desde = 0, hasta = 0;  // positions from 1 in the kind's list; a range only when both are positive
    std::string abreviaturas;  // "" or the abbreviations allowed, between commas (trailing blanks cut, 97 at most)
    std::string departamento;  // the teacher views' department box, as typed
    bool marcas = true;        // "ZINICIO" before and "ZFIN" after each timetable
    bool identificador = false;
    bool dias = false;         // a heading line of day names
    bool horas = false;        // a heading column of period labels

    bool HayRango() const { return desde > 0 && hasta > 0; }
    // Whether the entity at `posicion` (from 1) with abbreviation `abrev`
    // (Windows-1252, as stored) is among those asked for, the current-entity
    // choice aside.
    bool Incluye(int posicion, const std::string& abrev) const;
};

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
    // Closes with OK when the two numbers are empty or whole numbers;
    // otherwise says so and stays open.
    void BOKClick();
    OpcionesClip Opciones() const;
};

// Asks with the dialog; true (and `opciones` filled) on OK.
bool PedirSeleccionClip(QWidget* owner, const std::string& hoja, OpcionesClip& opciones);

extern TFormSelecClip* FormSelecClip;
