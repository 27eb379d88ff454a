#pragma once
// The table list: the working table behind the data window's active tab (or
// the error list when the error grid has the focus) printed as a plain list,
// one column per field, in the order the data window shows it. The columns
// are built at creation from the table's fields, their display titles and
// widths measured in "O" of the screen font.
#include "platform/controles/CampoPersistente.h"
#include "platform/db/Cursor.h"
#include "platform/report/Informe.h"
#include "reports/CabeceraListas.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;
class TDataMod;

// The table and the title the list takes for the data window's state; null
// table when the state lists nothing. `oculta` is the column set of the
// hidden grid that gives the teacher, group and room fields their titles
// (null for the other tables).
struct EleccionLista {
    db::Cursor* tabla = nullptr;
    QString titulo;
    const std::vector<CampoPersistente>* oculta = nullptr;
    // Fields left out by name, and whether the mark-string halves are left
    // out by their display title.
    std::vector<std::string> omitidos;
    bool sinCuadros = false;
};
EleccionLista ElegirLista(TDataMod& dm, const std::string& pestana, bool erroresConFoco);

class TFormListas : public TFormListaBase {
public:
    explicit TFormListas(QWidget* owner);
    ~TFormListas() override; // FormDestroy

    db::Cursor* TablaLista = nullptr;
    db::Marcador MarcaLista;

    // Asks for the page set-up, then lays the list of `eleccion` out.
    // `rejilla` are the display settings a data grid of the window gives the
    // table's fields (titles, widths), read for fields the hidden grid does
    // not name. False, and nothing taken or built, when the set-up was not
    // accepted or there is no table.
    bool FormCreate(const EleccionLista& eleccion, const std::vector<CampoPersistente>& rejilla);
    void FormDestroy();
    void QRBeforePrint(bool& seguir) override;
    bool QRNeedData() override;
    void BandaDetalleBeforePrint(bool& imprimir) override;

    // One column of the list.
    struct Columna {
        int campo = -1;
        informe::Etiqueta* titulo = nullptr;
        informe::Etiqueta* dato = nullptr;
    };
    std::vector<Columna> Columnas;

private:
    void Maquetar(const EleccionLista& eleccion, const std::vector<CampoPersistente>& rejilla);
    bool primerRegistro_ = true;
};

// The display title and width of a field: from the first column set that
// names it, else its name and size.
CampoPersistente AjusteCampo(const db::DefCampo& campo, std::initializer_list<const std::vector<CampoPersistente>*> fuentes);

// The print dispatcher's launcher: the list of the data window's state in
// the preview; nothing when the set-up is cancelled.
void ImprimirListas();
