#pragma once
// The filter dialog of a table: the user picks a field from a list and gives
// it a condition (a value matched exactly, at the start or anywhere, with or
// without regard to case, or a range); the table then shows only the records
// that meet every condition. Accepting sets the table's filter; "Borrar todo"
// empties the conditions, so that accepting then shows every record.
#include "platform/db/Cursor.h"

#include <QDialog>

#include <map>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class DialogoFiltro : public QDialog {
public:
    // campos: the fields offered, each with the title shown (empty: every
    // field of the table by its name). campoInicial is selected first.
    DialogoFiltro(db::Cursor& tabla, const QString& titulo, const std::string& campoInicial,
                  std::vector<std::pair<std::string, QString>> campos = {}, QWidget* padre = nullptr);

    // Shows the dialog modally (through the dialog runner); with OK the
    // table's filter becomes the conditions. Returns the modal result.
    int Ejecutar();

    // The conditions as the dialog holds them now, the field shown included.
    std::vector<db::CondicionFiltro> Condiciones();
    // Makes a field the one being edited (false when it is not offered).
    bool ElegirCampo(const std::string& campo);

    QListWidget* ListaCampos = nullptr;
    QRadioButton* PorValor = nullptr;
    QRadioButton* PorRango = nullptr;
    QLineEdit* Valor = nullptr;
    QLineEdit* Minimo = nullptr;
    QLineEdit* Maximo = nullptr;
    QRadioButton* Exacta = nullptr;
    QRadioButton* AlPrincipio = nullptr;
    QRadioButton* EnCualquierParte = nullptr;
    QCheckBox* DistinguirMayusculas = nullptr;
    QPushButton* BorrarTodo = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;

private:
    void Guardar();      // the controls into the condition of the field shown
    void Mostrar();      // the condition of the field shown into the controls
    void MarcarCampos(); // fields with a condition carry a mark in the list
    std::string CampoMostrado() const;

    db::Cursor& tabla_;
    std::vector<std::pair<std::string, QString>> campos_;
    std::map<std::string, db::CondicionFiltro> condiciones_;
    int mostrado_ = -1;
    bool cargando_ = false;
};
