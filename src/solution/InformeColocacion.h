#pragma once
// The placement report: a modal dialog over the analysis's lines, with the
// buttons Poner (1), No poner (2), Ver cambios (the change view's answer),
// Poner desplazadas (6) and Salvar estado (saves a state, stays open).
// Closing it from its frame answers 2.
#include "solution/AnalisisPoner.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

class TFormInforme : public QDialog, public LineasInforme {
public:
    explicit TFormInforme(QWidget* owner = nullptr);

    QListWidget* ListBox = nullptr;
    QPushButton* BPoner = nullptr;
    QPushButton* BNoPoner = nullptr;
    QPushButton* BVerCambios = nullptr;
    QPushButton* BPonerDesplazadas = nullptr;
    QPushButton* BSalvarEstado = nullptr;

    // Fills the list from the stored lines and sets the buttons (blocked:
    // only No poner and Salvar estado; Poner desplazadas only with a
    // displaced row).
    void FormActivate();
    void BVerCambiosClick();
    void BSalvarEstadoClick();

protected:
    void showEvent(QShowEvent* evento) override;
};

// The report of the placement command running now (null otherwise).
extern TFormInforme* FormInforme;

// Shows the report modally when a flag is set and answers its result;
// without flags answers 1 without showing it.
int MostrarInforme(TFormInforme& informe, int32_t bloqueo, int32_t aviso);

// The change view of the change list, shown modally with its Alto button
// hidden; answers 1 (Poner), 2 (No poner) or 6 (Poner desplazadas). The
// solution window installs it; without one the report's button answers 2.
using MostrarVerCambiosFn = std::function<int(QWidget* owner)>;
void InstalarVerCambios(MostrarVerCambiosFn mostrar);
