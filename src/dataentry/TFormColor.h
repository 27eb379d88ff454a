#pragma once
// The colour dialog of subject names and connections: background from the 26
// colours of the palette or any colour ("Otros Colores"), hatch (printing
// only) and letter colour, with a sample. It writes nothing itself: its
// caller fills Fondo, Letra and Estilo and reads them back after OK.
#include "dataentry/Colores.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// Paints a sample shape (background with a hatch) and its word in the letter
// colour into a label (the data window's samples and the dialog's).
void PintarMuestra(QLabel* forma, int32_t fondo, int estilo, int32_t letra);

class TFormColor : public QDialog {
public:
    explicit TFormColor(QWidget* owner);

    void FormActivate();
    void fcColorListFondoDblClick();
    void fcColorListLetraDblClick();
    void ComboBoxEstiloChange();
    void BOtrosColoresClick();

    int32_t Fondo = 0;
    int32_t Letra = 0;
    int32_t Estilo = 0;

    QListWidget* fcColorListFondo = nullptr;
    QListWidget* fcColorListLetra = nullptr;
    QComboBox* ComboBoxEstilo = nullptr;
    QLabel* ShapeMuestra = nullptr;
    QLabel* ShapeMuestraSolido = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;
    QPushButton* BOtrosColores = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Muestras();
};
