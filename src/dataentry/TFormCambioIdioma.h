#pragma once
// "Cambio de idioma": the words the timetables show and print. The two tables
// edit the day names and the half-period row labels in place (a cell is
// stored when its edit ends, whatever closes the dialog); the four title
// words are taken only by OK.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TFormCambioIdioma : public QDialog {
public:
    explicit TFormCambioIdioma(QWidget* owner);

    void FormCreate();
    void BOKClick();

    QLineEdit* EdHorario = nullptr;
    QLineEdit* EdProf = nullptr;
    QLineEdit* EdGrup = nullptr;
    QLineEdit* EdAula = nullptr;
    QLineEdit* EdCentro = nullptr;
    QTableWidget* OvcTableDias = nullptr;
    QTableWidget* OvcTableHoras = nullptr;
    QPushButton* BOK = nullptr;

private:
    void Llenar();
    void CeldaDiasCambiada(QTableWidgetItem* item);
    void CeldaHorasCambiada(QTableWidgetItem* item);
    bool llenando_ = false;
};
