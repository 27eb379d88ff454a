#pragma once
// "Parámetros generales": a thin form over ParametrosGenerales.h. OK reads
// the controls and applies them; a refused value closes the dialog with 3 so
// that the caller shows it again with the values still typed.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
struct ValoresParaGen;

class TFormParaGen : public QDialog {
public:
    explicit TFormParaGen(QWidget* owner);
    ~TFormParaGen() override;

    void FormCreate();
    void BOKClick();
    ValoresParaGen Valores() const;

    QSpinBox* EdDias = nullptr;
    QSpinBox* EdHoras = nullptr;
    QSpinBox* EdCorte[6] = {};
    QSpinBox* EdMaxHoras = nullptr;
    QSpinBox* EdMinHoras = nullptr;
    QCheckBox* CBMediasHoras = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;
};

extern TFormParaGen* FormParaGen;
