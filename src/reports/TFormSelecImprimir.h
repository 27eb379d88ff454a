#pragma once
// The dialog shown before timetables are printed from a solution window:
// which timetables (only the current one, a range, a list of abbreviations,
// a department), the six print options kept in the cell configuration of
// the view, and the orientation and paper. OK writes the options back into
// that configuration; the caller reads the rest after it returns.
#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct ConfigCelda;

// Two radio buttons under a title, read and set by item index like a radio group.
class GrupoOpciones;

// What the launchers read from the dialog after OK; texts are Windows-1252
// without their trailing blanks.
struct SeleccionImpresion {
    int orientacion = 0; // OrientaRG: 0 portrait, 1 landscape
    int papel = 0;       // PapelRG: 0 A4, 1 A3
    bool soloActual = false;
    int desde = 0, hasta = 0; // leading digits of EdDesde and EdHasta, 0 when none
    std::string abreviaturas;
    std::string departamento;
};

class TFormSelecImprimir : public QDialog {
public:
    // `pestana` is the tab sheet of the solution window ("TabProfe" ...
    // "TabAulas"); `config` the cell configuration of its view.
    TFormSelecImprimir(QWidget* owner, const std::string& pestana, ConfigCelda* config);

    void BOKClick();
    SeleccionImpresion Seleccion() const;

    QCheckBox* CBHorActual = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabAbrev = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;
    QCheckBox* CBLineas = nullptr;
    QCheckBox* CBComentarios = nullptr;
    QCheckBox* CBListaProf = nullptr;
    QCheckBox* CBUnoSolo = nullptr;
    QLineEdit* EdDesde = nullptr;
    QLineEdit* EdHasta = nullptr;
    QLineEdit* EdAbrevHorarios = nullptr;
    QLabel* LabDepart = nullptr;
    QComboBox* EdDepart = nullptr;
    QCheckBox* CBBorrador = nullptr;
    QCheckBox* CBColor = nullptr;
    GrupoOpciones* OrientaRG = nullptr;
    GrupoOpciones* PapelRG = nullptr;

private:
    void FormCreate(const std::string& pestana);
    void CargarDepartamentos();
    ConfigCelda* config_;
};

class GrupoOpciones : public QWidget {
public:
    GrupoOpciones(const QString& titulo, const QString& primera, const QString& segunda, QWidget* padre);
    int ItemIndex() const;
    void SetItemIndex(int i);
    QRadioButton* Opcion(int i) const { return i == 0 ? primera_ : segunda_; }

private:
    QRadioButton* primera_;
    QRadioButton* segunda_;
};

// Shows the dialog for the tab and configuration (orientation and paper on
// their first items) with the main window as owner; false unless it closed
// with OK, in which case the selection is read into `seleccion`.
bool PedirSeleccionImpresion(const std::string& pestana, ConfigCelda* config, SeleccionImpresion& seleccion);
