#pragma once
// The session and cell editor: the "Sesión" page shows a session, whose
// subject, teacher, group, room, length and type boxes search for another
// session, and whose "Reasignar a:" boxes give an unplaced session another
// teacher, group or room; the "Texto libre" page writes the free text of the
// cell. Every change is made in the solution in memory.
#include "model/Datos.h"
#include "solution/CajaBusqueda.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TFormEditarSesion : public QDialog {
public:
    explicit TFormEditarSesion(QWidget* owner = nullptr);
    ~TFormEditarSesion() override;

    // Set by the caller before showing, in this order.
    int32_t SesionCelda = -1;      // session of the cell, negative none
    int32_t RegistroCelda = -1;    // free-text record of the cell, -1 none
    EntidadHorario* ListaVista = nullptr; // ListaProf, ListaGrup or ListaAula
    int32_t EntidadVista = -1;
    int32_t DiaCelda = 0;
    int32_t HuecoCelda = 0;        // half period of the day

    QTabWidget* PageControl = nullptr;
    QWidget* TabSesion = nullptr;
    QWidget* TabTextoLibre = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgNomAsg = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgProfes = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgGrupos = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgAulas = nullptr;
    QLineEdit* EdSesion = nullptr;
    QComboBox* wwDBComboBoxTipo = nullptr;
    QLabel* Labdh = nullptr;
    QLabel* LabProfVar = nullptr;
    QLabel* LabAulaVar = nullptr;
    QLabel* LabSes = nullptr;
    QLabel* LabSesCon = nullptr;
    QLabel* LabCon = nullptr;
    QLabel* LabAsigCon = nullptr;
    QWidget* Panel1 = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgProfesLib = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgGruposLib = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgAulasLib = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BOtraSesion = nullptr;
    QPushButton* BOtraAsig = nullptr;
    QPushButton* BLimpiar = nullptr;
    QPushButton* BCerrar = nullptr;
    QPushButton* BAyuda = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgProfesTexto = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgGruposTexto = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgAulasTexto = nullptr;
    CajaBusquedaDlg* wwDBLookupComboDlgTexto[5] = {};
    QPushButton* BOKTextos = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Handlers.
    void FormActivate();
    void TabTextoLibreEnter();
    void wwDBLookupComboDlgTextoExit(QComboBox* caja);
    void BCerrarClick();
    void BOtraSesionClick();
    void BOtraAsigClick();
    void BLimpiarClick();
    void BOKTextosClick();

    int32_t SesionActual() const { return actual_; }
    int32_t RegistroTexto() const { return RegistroCelda; }

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MostrarSesion();
    void MostrarTextoLibre();
    void AplicarReasignacion();

    int32_t actual_ = -1;
    bool cambiado_ = false;
    bool activado_ = false;
    std::string mostrados_[6]; // subject, teacher, group, room, length, type as last shown
    std::vector<db::Cursor*> abiertas_; // the tables the editor opened
};

extern TFormEditarSesion* FormEditarSesion;

// Reassignment of one kind ('P' teacher, 'G' group, 'A' room) of unplaced
// session s to the entity typed (empty or equal to its own: none), asking
// about every other session of its ring that already has it. False when a
// question was answered No (the kind stays unreassigned).
bool ReasignarSesion(int s, char clase, const std::string& texto, const std::string& propio);
// Writes the free text of the cell at hueco into record `registro` (a new
// one when -1): its owners by abbreviation and its five lines. Refused with
// a message for an owner that names no entity or whose cell holds a
// session; no owner at all deletes the record. 1 stored or deleted, 0 not.
int GuardarTextoCelda(int& registro, int hueco, const std::string& prof, const std::string& grup,
                      const std::string& aula, const std::string (&lineas)[5]);
