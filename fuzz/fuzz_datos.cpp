// The project data file reader and where what it reads goes next: any bytes
// either load into a consistent model or are refused; a loaded model goes
// into the working tables and back, as the data window's creation and the
// commits of its tabs take it, and every number comes back whole; the model
// then writes and reads back to the same file.
#include "Comun.h"

#include "dataentry/Transferencias.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/db/BaseDatos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Lives to the end of the process: its tables must not close after the
// table layer's own statics are gone.
TDataMod& ModuloDatos()
{
    static TDataMod* dm = [] {
        const std::string carpeta = fuzz::Ruta("");
        CrearTablas(carpeta);
        db::DefinirBaseDatos("Talvex", carpeta);
        return new TDataMod();
    }();
    return *dm;
}

// The numbers of the data set that the tables carry, in the order the
// tables keep them: erased rows are not written, and a connection number or
// level outside its range means none.
struct Numeros {
    std::vector<int64_t> nombres, profesores, grupos, aulas, filas, reparto;
};

int16_t NumeroConexion(int16_t n) { return ConexionValida(n) ? n : static_cast<int16_t>(NINGUNO); }
int16_t Nivel(int16_t n) { return n >= 1 && n <= 9 ? n : static_cast<int16_t>(NINGUNO); }

Numeros Tomar(int repartos)
{
    Numeros n;
    for (int i = 0; i < NumNomAsg; ++i) {
        const NomAsg& r = ListaNomAsg[i];
        n.nombres.insert(n.nombres.end(), {r.POND, r.COLORFONDO, r.ESTILOFOND, r.COLORFUENT});
    }
    for (int i = 0; i < NumProf; ++i)
        n.profesores.insert(n.profesores.end(), {ListaProf[i].N, ListaProf[i].MAXHDIA, ListaProf[i].MINHDIA});
    for (int i = 0; i < NumGrup; ++i)
        n.grupos.insert(n.grupos.end(), {ListaGrup[i].N, ListaGrup[i].MAXALUM});
    for (int i = 0; i < NumAula; ++i)
        n.aulas.insert(n.aulas.end(), {ListaAula[i].N, ListaAula[i].MAXALUM});
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig& f = *ObtenerFilaAsig(i);
        // A blank-padded field has no trailing blanks: a subject of blanks
        // is none, and the row an erased one, in the tables.
        const std::string_view asig(f.ASIG, strnlen(f.ASIG, sizeof f.ASIG));
        if (asig.find_first_not_of(' ') != std::string_view::npos)
            n.filas.insert(n.filas.end(), {f.NALUM, NumeroConexion(f.NCON), Nivel(f.NIVELCON)});
    }
    for (int i = 0; i < repartos; ++i)
        n.reparto.insert(n.reparto.end(), ListaAsigProf[i].NGR, ListaAsigProf[i].NGR + 10);
    return n;
}

bool operator==(const Numeros& a, const Numeros& b)
{
    return a.nombres == b.nombres && a.profesores == b.profesores && a.grupos == b.grupos &&
           a.aulas == b.aulas && a.filas == b.filas && a.reparto == b.reparto;
}

// Every connection of the rows is in its table with its colours whole.
void ComprobarConexiones(TDataMod& dm)
{
    db::Cursor& t = dm.TablaConex;
    for (t.First(); !t.Eof(); t.Next()) {
        const int n = ValorDecimal(t.AsString("ABREV"));
        fuzz::Comprobar(ConexionValida(n));
        const Conexion& c = ListaConexiones[n];
        fuzz::Comprobar(ValorDecimal(t.AsString("COLORFONDO")) == c.COLORFONDO);
        fuzz::Comprobar(t.AsInteger("ESTILOFOND") == c.ESTILOFOND);
        fuzz::Comprobar(ValorDecimal(t.AsString("COLORFUENT")) == c.COLORFUENT);
    }
}

// Memory into the tables and back, the checks of every table running.
void PorLasTablas()
{
    TDataMod& dm = ModuloDatos();
    // The checks' messages of the input before go, as at every commit: the
    // error table would otherwise grow over the whole run.
    BorrarErrores();
    const int repartos = std::clamp(NumAsigProf, 0, MaxAsigProf);
    const Numeros antes = Tomar(repartos);
    ComprobacionActiva = 1;
    VolcarNomAsgATabla(dm);
    VolcarProfATabla(dm);
    VolcarGrupATabla(dm);
    VolcarAulaATabla(dm);
    VolcarAsigATabla(dm);
    VolcarAsigProfATabla(dm);
    VolcarConexATabla(dm);
    ComprobarConexiones(dm);
    CargarNomAsgDeTabla(dm);
    CargarProfDeTabla(dm);
    CargarGrupDeTabla(dm);
    CargarAulaDeTabla(dm);
    CargarAsigProfDeTabla(dm);
    // Rows with a "*" teacher may add distribution rows after those read.
    CargarAsigDeTabla(dm);
    fuzz::Comprobar(NumAsigProf >= repartos);
    fuzz::Comprobar(Tomar(repartos) == antes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    fuzz::Preparar();
    const std::string entrada = fuzz::Ruta("ENTRADA.DAT");
    fuzz::Escribir(entrada, datos, n);
    if (!CargarDatos(entrada))
        return 0;
    fuzz::ComprobarModelo();
    PorLasTablas();
    fuzz::ComprobarModelo();
    const std::string primera = fuzz::Ruta("PRIMERA.DAT");
    const std::string segunda = fuzz::Ruta("SEGUNDA.DAT");
    fuzz::Comprobar(SalvarDatos(primera) == 1);
    fuzz::Comprobar(CargarDatos(primera) == 1);
    fuzz::Comprobar(SalvarDatos(segunda) == 1);
    std::vector<uint8_t> a, b;
    fuzz::Comprobar(core::LeerArchivo(primera, a) && core::LeerArchivo(segunda, b));
    fuzz::Comprobar(a == b);
    return 0;
}
