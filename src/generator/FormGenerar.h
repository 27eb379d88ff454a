#pragma once
// The generator window: the conditions tree, the depth slider, the time limit
// per ring, the two clocks, the session counters, the condition levels in use
// and the status text, with the buttons that start, stop, skip and leave a
// run and the one-second timer. The run itself is the engine's (Generador.h):
// the buttons and the timer call it, and the Qt host (AnfitrionVentana.h)
// writes its progress into these controls.
#include "generator/AnfitrionGenerador.h"

#include <QDialog>

#include <array>

class EscalaDeslizador;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TFormGenerar : public QDialog {
public:
    explicit TFormGenerar(QWidget* owner = nullptr);
    ~TFormGenerar() override;

    QTreeWidget* TreeCondiciones = nullptr;
    QSlider* TrackBarPotencia = nullptr;
    EscalaDeslizador* EscalaPotencia = nullptr; // the figures 1 to 6 under the slider
    QSpinBox* EdTiempoMaxSesion = nullptr;
    QLabel* LabPond = nullptr;
    QLabel* LabAlter = nullptr;
    QLabel* LabContig = nullptr;
    QLabel* LabPrefer = nullptr;
    QLabel* LabProhib = nullptr;
    QLabel* LabPot = nullptr;
    QLabel* LabMemDisp = nullptr;
    QLabel* LabTotSes = nullptr;
    QLabel* LabActSes = nullptr;
    QLabel* LabSinColSes = nullptr;
    QLabel* LabTextoGen = nullptr;
    QLabel* OvcClockTotal = nullptr;
    QLabel* OvcClockSesion = nullptr;
    QPushButton* BGenerar = nullptr;
    QPushButton* BParar = nullptr;
    QPushButton* BSigSes = nullptr;
    QPushButton* BSalir = nullptr;
    QTimer* Timer1 = nullptr;

    // The parent nodes of the tree, in the order of AjustesGen.
    enum Nodo { Pond, Alter, Contig, Prefer, Prohib, Cambios, PondAlta, MitadHora, Edificio, NumNodos };
    QTreeWidgetItem* NodoCondicion(int nodo) const { return nodos_[nodo]; }

    // Handlers of the buttons and the timer.
    void BGenerarClick();
    void BPararClick();
    void BSigSesClick();
    void BSalirClick();
    void Timer1Timer();

    // The label the engine writes for each of its labels.
    QLabel* Etiqueta(EtiquetaGen etiqueta) const;
    void MostrarBotones(BotonesGen botones);
    // The controls to and from the conditions.
    void LeerAjustes(AjustesGen& ajustes) const;
    void EscribirAjustes(const AjustesGen& ajustes);
    // The clocks from the engine's readings.
    void RefrescarRelojes();
    // Escape and the frame close an idle window only (answer 2).
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CrearArbol();
    void HijoMarcado(QTreeWidgetItem* hijo);
    std::array<QTreeWidgetItem*, NumNodos> nodos_{};
    bool abierta_ = false;
};

// The window of the run being shown (null while none is open).
extern TFormGenerar* FormGenerar;
