#pragma once
// The change proposal: the chain of moves the search found, one row per
// session of the change list (Nº, Asig, Grup, Prof, Aula, Ses, Tip, NCon,
// Origen, Destino), with Poner (1), Seguir buscando (2), Alto (7), Ver
// cambios (the change view's answer) and Salvar estado actual (8). Closing
// it from its frame answers 2.
#include <QDialog>

#include <functional>
#include <string>

class QPushButton;
class QTableWidget;

class TFormCambios : public QDialog {
public:
    explicit TFormCambios(QWidget* owner = nullptr);

    QTableWidget* StringGridCambios = nullptr;
    QPushButton* BPoner = nullptr;
    QPushButton* BSeguirBuscando = nullptr;
    QPushButton* BAlto = nullptr;
    QPushButton* BVerCambios = nullptr;
    QPushButton* BSalvarEstado = nullptr;

    // The next grid row to fill (1 is the first under the header).
    int FilaCambio = 1;

    // Fills the grid from the change list, up to its first free entry.
    void LlenarFilasCambios();
    void BVerCambiosClick();
    void BSalvarEstadoClick();

private:
    // Every column at least its given width, wider where its title or a
    // text in it would be cut; answers the width of the dialog it needs.
    int AjustarColumnas();
};

extern TFormCambios* FormCambios;

// The text of one cell of a session row: column 0..9 of change entry k.
std::string TextoCambio(int k, int columna);

// Shows the dialog over the change list modally and answers its result.
int MostrarFormCambios(QWidget* owner);

// The change view of the change list, with Poner desplazadas hidden and its
// second button reading "Seguir buscando"; answers 1, 2 or 7. The solution
// part installs it; without one the button stays off.
using VerCambiosGenFn = std::function<int(QWidget* owner)>;
void InstalarVerCambiosGen(VerCambiosGenFn ver);
