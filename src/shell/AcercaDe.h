#pragma once
// The about box: what the program is, its version and the centre's name.
#include <QDialog>

class QLabel;

// The name of the centre (the school) using the program, Windows-1252; it
// also heads every printed report.
extern char NombreCentro[81];

class TFormAcercade : public QDialog {
public:
    explicit TFormAcercade(QWidget* owner = nullptr);

    QLabel* OvcLabel1 = nullptr;
    QLabel* OvcLabel2 = nullptr;
    QLabel* OvcLabel3 = nullptr;
    QLabel* OvcLabelNombre = nullptr;

private:
    void FormCreate();
};

extern TFormAcercade* FormAcercade;
