#include "dataentry/Deposito.h"

#include "dataentry/TransferenciaComun.h"
#include "platform/db/BaseDatos.h"
#include "shell/ArchivoDatos.h"

#include <string>
#include <vector>

const char* const NOMBRE_DEPOSITO = "deposito.dbf";

namespace {

// Every field of the destination's record (in edit or insert state) from the
// origin's current record, position by position.
void CopiarCampos(const db::Cursor& origen, db::Cursor& destino)
{
    const int n = std::min(origen.FieldCount(), destino.FieldCount());
    for (int i = 0; i < n; ++i)
        destino.SetAsString(i, origen.AsString(i));
}

// The current record of the table as a new record of the deposit.
void Depositar(const db::Cursor& activa, db::Cursor& deposito)
{
    deposito.Append();
    CopiarCampos(activa, deposito);
    deposito.Post();
}


// Inserts the deposit's current record at the table's current record, with
// N = n when n is given; false when the table took no new record (the data
// module discards records past the capacity of the data set) or refused it.
bool Reponer(db::Cursor& activa, db::Cursor& deposito, const std::string* n)
{
    if (n && deposito.FieldIndex("N") >= 0) {
        deposito.Edit();
        deposito.SetAsString("N", *n);
        deposito.Post();
    }
    const int antes = activa.RecordCount();
    activa.Insert();
    if (activa.State() != db::Estado::Insercion) {
        // The teacher, group and room tables post their new record at once
        // (the data module fills it); the pasted values then go into it.
        // When the table did not grow, it was full and took nothing.
        if (activa.RecordCount() <= antes)
            return false;
        activa.Edit();
    }
    CopiarCampos(deposito, activa);
    if (!activa.Post()) {
        activa.Cancel();
        return false;
    }
    return true;
}

// The N text of the current record, which the records put back take.
bool NActual(const db::Cursor& activa, std::string& n)
{
    if (activa.FieldIndex("N") < 0 || activa.IsEmpty())
        return false;
    n = activa.AsString("N");
    return true;
}

} // namespace

Deposito::Deposito() = default;
Deposito::~Deposito() = default;

void Deposito::PrepararDeposito(const db::Cursor& activa)
{
    if (!tabla_)
        tabla_ = std::make_unique<db::Cursor>();
    tabla_->Close();
    tabla_->SetDatabaseName(activa.DatabaseName());
    tabla_->SetTableName(NOMBRE_DEPOSITO);
    std::vector<db::DefCampo> campos;
    for (int i = 0; i < activa.FieldCount(); ++i)
        campos.push_back(activa.FieldDef(i));
    db::CrearTabla(activa.DatabaseName(), NOMBRE_DEPOSITO, campos);
    tabla_->Open();
    tabla_->EmptyTable();
}

int Deposito::ComparaDeposito(const db::Cursor& activa) const
{
    if (!tabla_ || !tabla_->Active() || !activa.Active() || tabla_->FieldCount() != activa.FieldCount())
        return 1;
    for (int i = 0; i < activa.FieldCount(); ++i) {
        const db::DefCampo& a = activa.FieldDef(i);
        const db::DefCampo& d = tabla_->FieldDef(i);
        if (a.tipo != d.tipo || a.ancho != d.ancho || a.decimales != d.decimales)
            return 1;
    }
    return 0;
}

bool CortarSeleccion(db::Cursor& activa, std::vector<db::Marcador>& seleccion, Deposito& deposito)
{
    if (activa.IsEmpty())
        return false;
    deposito.PrepararDeposito(activa);
    db::Cursor& dep = *deposito.Tabla();
    const db::Marcador inicial = activa.GetBookmark();
    {
        ControlesSuspendidos suspendidos(activa);
        for (const db::Marcador& m : seleccion) {
            if (!activa.GotoBookmark(m))
                continue;
            Depositar(activa, dep);
            // A record the table refuses to delete (a teacher with rows) is
            // not cut: the deposit does not keep a copy of it.
            if (!activa.Delete()) {
                dep.Last();
                dep.Delete();
            }
        }
        seleccion.clear();
        if (!activa.GotoBookmark(inicial))
            activa.First();
    }
    DatosModificados = 1;
    return true;
}

bool CopiarSeleccion(db::Cursor& activa, const std::vector<db::Marcador>& seleccion, Deposito& deposito)
{
    if (activa.IsEmpty())
        return false;
    deposito.PrepararDeposito(activa);
    db::Cursor& dep = *deposito.Tabla();
    PosicionGuardada posicion(activa);
    for (const db::Marcador& m : seleccion)
        if (activa.GotoBookmark(m))
            Depositar(activa, dep);
    return true;
}

bool PegarDeposito(db::Cursor& activa, Deposito& deposito)
{
    if (deposito.ComparaDeposito(activa) != 0)
        return false;
    db::Cursor& dep = *deposito.Tabla();
    std::string n;
    const bool conN = NActual(activa, n);
    bool pegado = false;
    {
        ControlesSuspendidos suspendidos(activa);
        for (dep.First(); !dep.Eof(); dep.Next()) {
            if (!Reponer(activa, dep, conN ? &n : nullptr))
                break;
            pegado = true;
        }
    }
    if (pegado)
        DatosModificados = 1;
    return true;
}

bool BorrarSeleccion(db::Cursor& activa, std::vector<db::Marcador>& seleccion)
{
    if (activa.IsEmpty())
        return false;
    bool borrado = false;
    {
        ControlesSuspendidos suspendidos(activa);
        for (const db::Marcador& m : seleccion)
            if (activa.GotoBookmark(m) && activa.Delete())
                borrado = true;
        seleccion.clear();
        activa.First();
    }
    // Emptying the table is a change of the data like any other.
    if (borrado)
        DatosModificados = 1;
    return true;
}

bool SuprimirLineaActual(db::Cursor& activa, std::vector<db::Marcador>& seleccion, Deposito& deposito)
{
    if (activa.IsEmpty() && activa.State() != db::Estado::Insercion)
        return false;
    deposito.PrepararDeposito(activa);
    bool suprimida;
    {
        ControlesSuspendidos suspendidos(activa);
        Depositar(activa, *deposito.Tabla());
        suprimida = activa.Delete();
        // A line the table refuses to delete leaves nothing to put back.
        if (!suprimida)
            deposito.Tabla()->EmptyTable();
    }
    seleccion.clear();
    if (suprimida)
        DatosModificados = 1;
    return suprimida;
}

bool RecuperarLineaDeposito(db::Cursor& activa, Deposito& deposito)
{
    if (deposito.ComparaDeposito(activa) != 0)
        return false;
    db::Cursor& dep = *deposito.Tabla();
    dep.First();
    if (dep.IsEmpty())
        return false;
    std::string n;
    const bool conN = NActual(activa, n);
    if (!Reponer(activa, dep, conN ? &n : nullptr))
        return false;
    DatosModificados = 1;
    return true;
}

void RenumerarN(db::Cursor& tabla)
{
    if (!tabla.Active() || tabla.FieldIndex("N") < 0)
        return;
    ControlesSuspendidos suspendidos(tabla);
    // The records in the order shown, before any of them changes its N.
    std::vector<db::Marcador> orden;
    const db::Marcador actual = tabla.GetBookmark();
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        orden.push_back(tabla.GetBookmark());
    for (std::size_t k = 0; k < orden.size(); ++k) {
        // A record already numbered so is left alone: no change to save.
        if (!tabla.GotoBookmark(orden[k]) || tabla.AsInteger("N") == static_cast<int>(k) + 1)
            continue;
        tabla.Edit();
        tabla.SetAsInteger("N", static_cast<int>(k) + 1);
        tabla.Post();
    }
    if (!tabla.GotoBookmark(actual))
        tabla.First();
}
