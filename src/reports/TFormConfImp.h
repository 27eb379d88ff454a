#pragma once
// The small dialog the list reports show while they are built: paper size
// ("A4", "A3") and orientation ("Vertical", "Horizontal"). It has only an OK
// button; closing the window is the way to cancel, and then no report is
// printed.
#include <QDialog>

class GrupoOpciones;
class QPushButton;

namespace informe {
class Informe;
}

class TFormConfImp : public QDialog {
public:
    explicit TFormConfImp(QWidget* owner);
    void FormCreate() {}

    GrupoOpciones* PapelRG = nullptr;
    GrupoOpciones* OrientaRG = nullptr;
    QPushButton* BOK = nullptr;
};

extern TFormConfImp* FormConfImp; // while it is shown

// Shows the dialog with both choices on their first item; on OK the report
// takes the chosen paper and orientation and the answer is true. Any other
// close leaves the report as it was and answers false.
bool PedirConfImp(informe::Informe& qr, QWidget* owner);
