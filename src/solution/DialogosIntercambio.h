#pragma once
// The two small dialogs of the swap and permute commands. Neither changes
// the solution: the command reads their answer and values.
//
// TFormIntercambiar answers 1 (OK of "Días y horas": swap two bands of days
// and hours within the three filters), 6 (OK of "Profesores": swap the
// teachers of two subject-group pairs) or 2 (either Cancelar).
// TFormPermutar answers 6 (Marcar), 1 (Permutar), 7 (Limpiar) or 2 (Cerrar).
#include "model/Datos.h"
#include "solution/CajaBusqueda.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

class TFormIntercambiar : public QDialog {
public:
    explicit TFormIntercambiar(QWidget* owner = nullptr);

    // Set by the caller: the calling view's entities and the cell's entity.
    const EntidadHorario* ListaVista = nullptr;
    int32_t EntidadVista = -1;

    QTabWidget* PageControl = nullptr;
    QWidget* TabDiasHoras = nullptr;
    QWidget* TabTextoLibre = nullptr;
    QSpinBox* EdDia1 = nullptr;
    QSpinBox* EdHora1 = nullptr;
    QSpinBox* EdDia2 = nullptr;
    QSpinBox* EdHora2 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgProfes = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgGrupos = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgAulas = nullptr;
    QLabel* Label14 = nullptr;
    QPushButton* BOKdh = nullptr;
    QPushButton* BCancelardh = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgNomAsg1 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgNomAsg2 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgGrupos1 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgGrupos2 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgProfes1 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgProfes2 = nullptr;
    QPushButton* BOKProfes = nullptr;
    QPushButton* BCancelarProfes = nullptr;

    void FormActivate();

protected:
    void showEvent(QShowEvent* evento) override;
};

class TFormPermutar : public QDialog {
public:
    explicit TFormPermutar(QWidget* owner = nullptr);

    QPushButton* BMarcar = nullptr;
    QPushButton* BPermutar = nullptr;
    QPushButton* BLimpiar = nullptr;
    QPushButton* BCerrar = nullptr;

protected:
    // Without border icons it closes only with its buttons.
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
};

extern TFormIntercambiar* FormIntercambiar;
extern TFormPermutar* FormPermutar;
