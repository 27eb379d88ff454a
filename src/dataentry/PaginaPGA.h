#pragma once
// The page "Pr/Gr/As" of the data window: the cross table of assignments on
// an owner-drawn grid, its axis buttons, and the value panel above it that
// shows and edits the assignment row of the current cell. Dragging a cell
// onto another moves its row there. The logic is CuadroPGA's; this page
// only shows it and passes the user's actions on.
#include "dataentry/CuadroPGA.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace rejilla {
class RejillaDibujo;
}

class PaginaPGA : public QWidget {
public:
    explicit PaginaPGA(QWidget* padre = nullptr);

    CuadroPGA Cuadro;

    // Teachers by groups again, and the table built from memory.
    void TabPGAShow();
    // The table rebuilt from the axes and memory.
    void MontarTablaPGA();
    // The panel shows cell (r, c); the table's cell follows the current one.
    void OvcTablePGAActiveCellChanged(int r, int c);
    // What the panel control with the focus holds, written into the current
    // cell's row as leaving the control would write it, the focus staying
    // there. A value its field refuses is told as leaving would tell it when
    // `avisar`, else left in its box as typed, untold. True when the data
    // changed.
    bool TomarPanel(bool avisar);

    // Edit commands on the current cell.
    void Cortar();
    void Copiar();
    void Pegar();
    void Borrar();
    void BOtraAsigClick();
    void BNuevaAsigClick();

    // The owner is told when cut, copy and erase apply (a cell with a row),
    // when paste becomes possible, and when the page holds new edits.
    std::function<void(bool hayFila)> AlCambiarFila;
    std::function<void()> AlPoderPegar;
    std::function<void()> AlModificar;

    // Set while a panel control has (or has just had) the focus: the next
    // click in the table only takes it back.
    bool IgnorarClicPGA = false;

    rejilla::RejillaDibujo* OvcTablePGA = nullptr;
    QRadioButton* BProfFilas = nullptr;
    QRadioButton* BGrupFilas = nullptr;
    QRadioButton* BAsigFilas = nullptr;
    QRadioButton* BProfColum = nullptr;
    QRadioButton* BGrupColum = nullptr;
    QRadioButton* BAsigColum = nullptr;
    QComboBox* wwDBLookupComboDlgAsig2 = nullptr;
    QComboBox* wwDBLookupComboDlgGrup2 = nullptr;
    QComboBox* wwDBLookupComboDlgProf2 = nullptr;
    QComboBox* wwDBLookupComboDlgAulas2 = nullptr;
    QLineEdit* EdNAlum = nullptr;
    QLineEdit* EdNHoras = nullptr;
    QLineEdit* EdSesion = nullptr;
    QComboBox* wwDBComboTipoHora2 = nullptr;
    QLineEdit* EdEdificio = nullptr;
    QLineEdit* EdNCon = nullptr;
    QComboBox* wwDBComboBoxTipoCon2 = nullptr;
    QComboBox* wwDBComboBoxNivelCon2 = nullptr;
    QLineEdit* EdSesicon = nullptr;
    QPushButton* BOtraAsig = nullptr;
    QPushButton* BNuevaAsig = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearPanel();
    void EjeFilas(char tipo);
    void EjeColumnas(char tipo);
    void MarcarEjes();
    QComboBox* LookupDeTipo(char tipo) const;
    PanelPGA LeerPanel() const;
    void MostrarPanel(const PanelPGA& panel);
    void LlenarLookups();
    void Refrescar();
    // A panel value its field cannot hold: nothing was written; the panel
    // shows the row again and the planner is told why.
    void Rechazar(const std::string& rechazo);
    // The panel control left: the panel written into the current cell's
    // row, the third kind's look-up making the row on an empty cell; a
    // refused value told when `avisar`. True when the data changed.
    bool EscribirControl(QWidget* control, bool avisar = true);
    // The panel control `w` is (a look-up's own edit counts as its box), or null.
    QWidget* ControlDe(QWidget* w) const;

    bool arrastrando_ = false;
    int filaOrigen_ = 0, columnaOrigen_ = 0;
    bool mostrando_ = false;
};
