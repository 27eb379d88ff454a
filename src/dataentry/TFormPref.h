#pragma once
// The floating preference window of the data window: the marks of one group,
// teacher or room painted half period by half period and its preference text,
// or read-only the availability of one assignment row. What is changed goes
// back into the record's table and into memory when the grid or the text is
// left or the window loses the focus. The logic is in Preferencias.h.
#include "dataentry/Preferencias.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormPref : public QWidget {
public:
    explicit TFormPref(QWidget* owner);
    ~TFormPref() override;

    void AjustarVentana();
    void RefrescarCuadroPref();
    // Writes the preference text back; a refused text is left in the field
    // unwritten, told once the event that left it is over, and false is
    // returned.
    bool EditPrefExit();
    void gridPrefExit();
    void BCortarClick();
    void BCopiarClick();
    void BPegarClick();
    // A key on the active cell of the grid, as typed (Latin-1 character).
    void TeclaCelda(char tecla);
    // While the window writes its record back, it is not loaded again from
    // that record's changes.
    bool Escribiendo() const { return escribiendo_; }
    // A preference text typed and not yet written back (or refused).
    bool TextoEditado() const { return textoEditado_; }
    // A mark changed in place and a typed text written back now, as leaving
    // them would, the focus staying where it is. A refused text is told when
    // `avisar` (false is returned), else left in its field untaken.
    bool TomarLoTecleado(bool avisar);
    // A text typed here that its field refuses is given up for the code in
    // force, as the window is about to show something else (or nothing), and
    // told once the event is over; the keys then go to `destino` when given
    // (where the planner pressed), else stay where they are.
    void DejarTextoRechazado(QWidget* destino = nullptr);
    // The tables it writes: the data window's TablaMaestra and TablaAsig.
    std::function<db::Cursor*()> TablaMaestra;
    std::function<db::Cursor*()> TablaAsig;
    // The user closed it: the data window switches its toggle off.
    std::function<void()> AlCerrar;

    EstadoPref Estado;

    QPushButton* BCortar = nullptr;
    QPushButton* BCopiar = nullptr;
    QPushButton* BPegar = nullptr;
    QLineEdit* EditPref = nullptr;
    QLabel* STRecuento = nullptr;
    QTableWidget* gridPref = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    // What was changed here goes to its record before a press in the main
    // window is handled.
    void PulsacionFuera(QWidget* pulsado);
    // A typed text not yet taken that its field refuses.
    bool TextoRechazado() const;
    // The current cell's slot, -1 none.
    int HuecoActual() const;
    // A cell's edit ends (a Space mark is taken) and the marks are written
    // back to their record.
    void TerminarCelda(int hueco);
    void PintarCeldas();
    void Avanzar();
    // The refused text is told after the event; only once while it waits.
    void AvisarTextoRechazado();
    void MostrarTextoRechazado(const QString& rechazado);
    bool textoEditado_ = false;
    bool activa_ = false;
    bool escribiendo_ = false;
    bool avisando_ = false;
};
