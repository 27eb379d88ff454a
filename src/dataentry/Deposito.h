#pragma once
// The edit commands of the data window's grids over their table: cut, copy,
// paste and erase of the selected records, delete and recover the current
// line, through the deposit table "deposito.dbf". The deposit takes the
// structure of the table the records come from, and paste and recover put
// records only into a table of that same structure. Nothing here needs a
// window: the grid hands over its table and its list of selected records.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Cursor.h"

class Deposito {
public:
    Deposito();
    ~Deposito();
    Deposito(const Deposito&) = delete;
    Deposito& operator=(const Deposito&) = delete;

    // Whether a cut, copy or delete line has made it.
    bool Existe() const { return tabla_ != nullptr; }
    // The deposit's table (TablaDeposito); null before the first use.
    db::Cursor* Tabla() const { return tabla_.get(); }

    // (Re)creates the deposit empty and open, in the folder of the active
    // table's database, with the active table's fields in their order.
    void PrepararDeposito(const db::Cursor& activa);
    // 0 when the active table and the deposit have the same fields, position
    // by position (type and size); 1 otherwise, and when there is no deposit.
    int ComparaDeposito(const db::Cursor& activa) const;

private:
    std::unique_ptr<db::Cursor> tabla_;
};

// File name of the deposit table.
extern const char* const NOMBRE_DEPOSITO;

// Each returns false when it did nothing because the table is empty (or, for
// paste and recover, because the deposit does not fit the table); the data
// window then switches its commands as each one says.

// The selected records go to the deposit (in the order of the list) and are
// deleted from the table; the selection is emptied and the table goes back
// to the record it was on, or to its first one. Sets DatosModificados.
bool CortarSeleccion(db::Cursor& activa, std::vector<db::Marcador>& seleccion, Deposito& deposito);
// The selected records are copied to the deposit; the selection stays.
bool CopiarSeleccion(db::Cursor& activa, const std::vector<db::Marcador>& seleccion, Deposito& deposito);
// Every deposit record is inserted at the current record, with the N of
// that record (so that they sort next to it); the deposit keeps them. Sets
// DatosModificados.
bool PegarDeposito(db::Cursor& activa, Deposito& deposito);
// The selected records are deleted (the deposit is not touched); the
// selection is emptied and the table goes to its first record. Sets
// DatosModificados when a record was deleted.
bool BorrarSeleccion(db::Cursor& activa, std::vector<db::Marcador>& seleccion);
// The current record alone goes to the deposit and is deleted; the
// selection is emptied. Sets DatosModificados. False, and an empty deposit,
// when the table refused the deletion too.
bool SuprimirLineaActual(db::Cursor& activa, std::vector<db::Marcador>& seleccion, Deposito& deposito);
// The first deposit record is inserted at the current record, with the N of
// that record; the deposit keeps it. Sets DatosModificados.
bool RecuperarLineaDeposito(db::Cursor& activa, Deposito& deposito);

// Numbers the visible records 1, 2, 3... in the order the table shows them
// (field N); the table stays on its record.
void RenumerarN(db::Cursor& tabla);
