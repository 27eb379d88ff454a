#pragma once
// "Cambio de idioma": the words the timetables show and print. The two tables
// edit the day names and the half-period row labels in place (a cell is
// stored when its edit ends, whatever closes the dialog); the four title
// words are taken only by OK. Any word changed marks the data modified:
// the words are kept in the data file's settings, written with the data.
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TFormCambioIdioma : public QDialog {
public:
    explicit TFormCambioIdioma(QWidget* owner);

    void FormCreate();
    void BOKClick();
    void done(int resultado) override;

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
    // Every word the dialog edits, in one text, to tell a change.
    static std::string Palabras();
    bool llenando_ = false;
    std::string antes_;
};
