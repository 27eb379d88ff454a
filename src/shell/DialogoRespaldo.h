#pragma once
// The backup settings dialog ("Copia de seguridad"): the name of the backup
// files and the interval in minutes.
#include <QDialog>

class QLineEdit;
class QSpinBox;
class QPushButton;

class TFormRespaldo : public QDialog {
public:
    explicit TFormRespaldo(QWidget* owner = nullptr);

    QLineEdit* EdArchivo = nullptr;
    QSpinBox* SpinIntervalo = nullptr;
    QPushButton* BAceptar = nullptr;
    QPushButton* BCancelar = nullptr;

private:
    // OK: a name that is not a plain file name is refused and the dialog
    // stays open.
    void BAceptarClick();
};

extern TFormRespaldo* FormRespaldo;
