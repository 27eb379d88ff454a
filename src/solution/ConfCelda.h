#pragma once
// The cell configuration dialog of a timetable view: the item of each of the
// ten columns of a cell and its width, the lines per cell, the first and last
// period shown, colour, a teacher's groups on one line, and the view's font.
// It edits the view's ConfigCelda: the font at once (whatever the answer),
// everything else only with OK.
#include <QDialog>

#include <string>

struct ConfigCelda;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The items a column may show: the text of the list and the code stored.
struct ItemLista {
    const char* texto; // UTF-8
    const char* codigo;
};
extern const ItemLista ItemsCelda[19];

class TFormConfCelda : public QDialog {
public:
    // `hoja` is the caption of the view's sheet ("Prof.", "Grupos" ...);
    // `numHoras` bounds the period spins.
    TFormConfCelda(QWidget* owner, ConfigCelda& config, const std::string& hoja, int numHoras);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableWidget* wwDBGridCelda = nullptr; // one row: the codes, shown as their list texts
    QSpinBox* SpinNLin = nullptr;
    QSpinBox* SpinDesde = nullptr;
    QSpinBox* SpinHasta = nullptr;
    QCheckBox* CBColor = nullptr;
    QCheckBox* CBAcumularGrupos = nullptr;
    // Flags the print selection shows; carried here unchanged.
    QCheckBox* CBLineas = nullptr;
    QCheckBox* CBBorrador = nullptr;
    QCheckBox* CBListaProf = nullptr;
    QCheckBox* CBComentarios = nullptr;
    QCheckBox* CBUnoSolo = nullptr;
    QPushButton* BFuente = nullptr;
    QComboBox* FontCombo = nullptr; // every font in its own face, the last three used on top
    QComboBox* FontSizeCombo = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;

    // The code column i (0..9) holds (the grid shows its list text).
    std::string Codigo(int i) const;
    // Puts a code into column i, as choosing it from the list does.
    void PonerCodigo(int i, const std::string& codigo);

    void FontComboChange();
    // False (after its message, the text put back) when the text is not a
    // whole number from 1 to 200; the font is then left alone.
    bool FontSizeComboChange();
    void BFuente0Click();
    void BOKClick();

private:
    void AplicarFuenteRejilla();
    void AjustarAltoRejilla();
    ConfigCelda& config_;
    bool tamanoRechazado_ = false; // a wrong size was just refused
};
