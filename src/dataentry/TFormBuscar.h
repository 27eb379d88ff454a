#pragma once
// The floating find-and-replace window of the data window: it searches the
// current column of the active grid, record by record through its table,
// and overwrites that column's value in the current record or in every
// match. It stays on top without being modal; closing it only hides it.
#include "dataentry/BuscarReemplazar.h"
#include "platform/db/ReglaCampo.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormBuscar : public QDialog {
public:
    // What the window works on, asked at every command: the table of the
    // active grid, the field of its current column (none: nothing) and what
    // that column takes.
    struct Destino {
        db::Cursor* tabla = nullptr;
        std::string campo;
        db::ReglaCampo regla;
        bool editable = true; // false: a column no key edits, searched only
    };
    explicit TFormBuscar(std::function<Destino()> destino, QWidget* propietario = nullptr);

    // Run before every command, as before any command of the program: what
    // is being typed in the data window (a cell's editor left open behind
    // this window) goes into its record, or the command is not given (false).
    std::function<bool()> TomarLoTecleado;

    // Find next; when nothing is found, the end message.
    void BuscaClick();
    void ReemplazaClick();
    void ReemplazaTodo0Click();
    OpcionesBuscar Opciones() const;

    QLineEdit* TextoBuscar = nullptr;
    QLineEdit* TextoReemplazar = nullptr;
    QCheckBox* PalabraCompleta = nullptr;
    QCheckBox* MayoMin = nullptr;
    QRadioButton* Abajo = nullptr;
    QRadioButton* Arriba = nullptr;
    QPushButton* Busca = nullptr;
    QPushButton* Reemplaza = nullptr;
    QPushButton* ReemplazaTodo = nullptr;

private:
    // The replacement text when the column takes it; otherwise the user is
    // told and nothing is replaced. A column no key edits takes none, and
    // nothing is said, as nothing is when a key is typed there.
    bool ReemplazoAdmitido(const Destino& d, std::string& reemplazo) const;
    // What the command works on, once what is typed has been taken; no table
    // when there is none or the typing could not be taken.
    Destino DestinoDeOrden() const;
    std::function<Destino()> destino_;
};
