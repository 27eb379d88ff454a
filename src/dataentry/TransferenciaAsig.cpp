#include "dataentry/TransferenciaAsig.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Claves.h"
#include "model/Comprobaciones.h"
#include "model/Datos.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/db/CursoresCerrados.h"
#include "platform/ui/Mensajes.h"
#include "shell/TDataMod.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }
char PrimerCaracter(const std::string& texto) { return texto.empty() ? '\0' : texto[0]; }

void EscribirFila(db::Cursor& t, const FilaAsig& f, int i)
{
    t.SetAsInteger("N", i + 1);
    t.SetAsString("ASIG", TextoCampo(f.ASIG, sizeof f.ASIG));
    t.SetAsString("GRUP", TextoCampo(f.GRUP, sizeof f.GRUP));
    t.SetAsString("PROF", TextoCampo(f.PROF, sizeof f.PROF));
    t.SetAsString("AULA", TextoCampo(f.AULA, sizeof f.AULA));
    t.SetAsString("EDIFICIO", Caracter(f.EDIFICIO));
    t.SetAsString("NALUM", f.NALUM != 0 ? std::to_string(f.NALUM) : std::string());
    t.SetAsString("NHORAS", TextoCampo(f.NHORAS, sizeof f.NHORAS));
    t.SetAsString("SESI", TextoCampo(f.SESI, sizeof f.SESI));
    t.SetAsString("TIPO", Caracter(f.TIPO));
    t.SetAsString("NCON", TextoConexion(f.NCON));
    t.SetAsString("TIPOCON", Caracter(f.TIPOCON));
    t.SetAsString("NIVELCON", f.NIVELCON >= 1 && f.NIVELCON <= 9 ? std::to_string(f.NIVELCON) : std::string());
    t.SetAsString("SESICON", TextoCampo(f.SESICON, sizeof f.SESICON));
    t.SetAsString("PREF", PrefATexto(f.PREF));
}

// Reads the row into f; true when its NCON text must be rewritten in its
// "%03d" form.
bool LeerFila(const LecturaFilas& t, FilaAsig& f)
{
    // What the slot held, for the texts the table gives back without their final blanks.
    const FilaAsig antes = f;
    auto texto = [&](char* campo, const char* anterior, std::size_t tam, const char* nombre) {
        CopiarDeTabla(campo, tam, t.AsString(nombre), TextoCampo(anterior, tam));
    };
    std::memset(&f, 0, sizeof f);
    f.NCON = NINGUNO;
    texto(f.ASIG, antes.ASIG, sizeof f.ASIG, "ASIG");
    texto(f.GRUP, antes.GRUP, sizeof f.GRUP, "GRUP");
    texto(f.PROF, antes.PROF, sizeof f.PROF, "PROF");
    texto(f.AULA, antes.AULA, sizeof f.AULA, "AULA");
    f.EDIFICIO = PrimerCaracter(t.AsString("EDIFICIO"));
    f.NALUM = static_cast<int16_t>(ValorDecimal(t.AsString("NALUM")));
    texto(f.NHORAS, antes.NHORAS, sizeof f.NHORAS, "NHORAS");
    texto(f.SESI, antes.SESI, sizeof f.SESI, "SESI");
    f.TIPO = PrimerCaracter(t.AsString("TIPO"));
    const std::string ncon = t.AsString("NCON");
    const int16_t n = static_cast<int16_t>(ValorDecimal(ncon));
    f.NCON = n >= 1 && n <= 999 ? n : static_cast<int16_t>(NINGUNO);
    f.TIPOCON = PrimerCaracter(t.AsString("TIPOCON"));
    const int16_t nivel = static_cast<int16_t>(ValorDecimal(t.AsString("NIVELCON")));
    f.NIVELCON = nivel >= 1 && nivel <= 9 ? nivel : static_cast<int16_t>(NINGUNO);
    texto(f.SESICON, antes.SESICON, sizeof f.SESICON, "SESICON");
    TextoAPref(t.AsString("PREF"), f.PREF);
    return f.NCON != NINGUNO && ncon != TextoConexion(f.NCON);
}

// The user's filter, set aside while every record is read.
class FiltroApartado {
public:
    explicit FiltroApartado(db::Cursor& t) : t_(t), filtro_(t.Filter())
    {
        if (!filtro_.empty())
            t_.ClearFilter();
    }
    ~FiltroApartado()
    {
        try {
            if (!filtro_.empty() && t_.Active())
                t_.SetFilter(filtro_);
        } catch (...) {
            // The table's own failure reaches the caller from the read itself.
        }
    }
    FiltroApartado(const FiltroApartado&) = delete;
    FiltroApartado& operator=(const FiltroApartado&) = delete;

private:
    db::Cursor& t_;
    std::vector<db::CondicionFiltro> filtro_;
};

} // namespace

void VolcarAsigATabla(TDataMod& dm)
{
    db::Cursor& t = dm.TablaAsig;
    dm.TablaAsigEstruct.Close();
    VaciarYAbrir(t);
    {
        ControlesSuspendidos suspendidos(t);
        CargandoTablas cargando(dm);
        for (int i = 0; i < NumFilasAsig; ++i) {
            // A row typed without its subject is shown, for the planner to
            // complete: only a row that holds nothing is left out.
            const FilaAsig* f = ObtenerFilaAsig(i);
            if (!f || FilaAsigVacia(*f))
                continue;
            AnadirFila(t, [&] { EscribirFila(t, *f, i); });
        }
    }
    t.First();
    dm.TablaAsigEstruct.Open();
}

void CargarAsigDeTabla(TDataMod& dm, ModoLectura modo)
{
    db::Cursor& t = dm.TablaAsig;
    const bool copia = modo == ModoLectura::Copiar;
    if (copia && !t.Active())
        return;
    Abrir(t);
    bool sobran = false;
    {
        // The second view is closed while the rows are read and written back,
        // and comes back on its record: its grid keeps its cell. A copy reads
        // its edits as they stand.
        std::optional<db::CursoresCerrados> estructura;
        if (!copia)
            estructura.emplace(std::vector<db::Cursor*>{&dm.TablaAsigEstruct});
        {
            // Declared in this order so that they are undone in the reverse
            // one: the filter back, then the record and the display.
            std::optional<PosicionGuardada> posicion;
            std::optional<FiltroApartado> filtro;
            if (!copia) {
                posicion.emplace(t);
                // A pending edit of a grid belongs to the read (a blank new record stays).
                t.FlushBuffers();
                filtro.emplace(t);
            }
            LecturaFilas filas(t, modo);
            const int anterior = NumFilasAsig;
            int i = 0;
            // NCON texts to put in their "%03d" form once the read is over (the
            // table may be ordered by NCON).
            std::vector<std::pair<db::Marcador, int16_t>> conexiones;
            for (; !filas.Fin() && i < MaxFilasAsig; ++i, filas.Siguiente()) {
                FilaAsig* f = ObtenerFilaAsig(i);
                if (LeerFila(filas, *f) && !copia)
                    conexiones.emplace_back(t.GetBookmark(), f->NCON);
            }
            NumFilasAsig = i;
            sobran = !filas.Fin();
            // Putting a number in its written form is no edit of the user's.
            CargandoTablas normalizando(dm);
            for (const auto& [marca, ncon] : conexiones) {
                if (!t.GotoBookmark(marca))
                    continue;
                t.Edit();
                t.SetAsString("NCON", TextoConexion(ncon));
                t.Post();
            }
            // Slots the table no longer fills stay empty, so that rows deleted in
            // the grid cannot come back.
            for (int k = i; k < anterior && k < MaxFilasAsig; ++k)
                VaciarFilaAsig(*ObtenerFilaAsig(k));
            AsignaClav();
        }
        if (sobran && !copia)
            AvisarFilasSobrantes(MaxFilasAsig, "líneas de asignaturas");
        CompletarAsigProf(!copia);
        if (!copia)
            ComprobarAsig();
    }
    if (!copia)
        Abrir(dm.TablaAsigEstruct);
}

void EscribirProfAsigEnTabla(TDataMod& dm, int fila)
{
    db::Cursor& t = dm.TablaAsig;
    const FilaAsig* f = ObtenerFilaAsig(fila);
    if (!f || !t.Active())
        return;
    PosicionGuardada posicion(t);
    FiltroApartado filtro(t);
    if (t.RecordCount() <= fila)
        return;
    t.First();
    t.MoveBy(fila);
    t.Edit();
    t.SetAsString("PROF", TextoCampo(f->PROF, sizeof f->PROF));
    t.Post();
}

void CompletarAsigProf(bool avisar)
{
    bool lleno = false;
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (!f || f->PROF[0] != '*')
            continue;
        PNumLista = &NumGrup;
        const int g = BuscarEntidad(ListaGrup, f->GRUP, -1);
        if (g < 0)
            continue;
        char nivel[6] = {}, curso[4] = {};
        std::memcpy(nivel, ListaGrup[g].NIVEL, 5);
        std::memcpy(curso, ListaGrup[g].CURSO, 3);
        bool existe = false;
        for (int k = 0; k < NumAsigProf && !existe; ++k) {
            const FilaAsigProf& a = ListaAsigProf[k];
            existe = std::strncmp(a.ASIG, f->ASIG, sizeof a.ASIG) == 0 &&
                     std::strncmp(a.NIVEL, nivel, sizeof a.NIVEL) == 0 &&
                     std::strncmp(a.CURSO, curso, sizeof a.CURSO) == 0;
        }
        if (existe)
            continue;
        if (NumAsigProf >= MaxAsigProf) {
            lleno = true;
            continue;
        }
        FilaAsigProf& nueva = ListaAsigProf[NumAsigProf];
        std::memset(&nueva, 0, sizeof nueva);
        std::memcpy(nueva.ASIG, f->ASIG, sizeof nueva.ASIG);
        nueva.ASIG[sizeof nueva.ASIG - 1] = '\0';
        std::memcpy(nueva.NIVEL, nivel, sizeof nueva.NIVEL);
        std::memcpy(nueva.CURSO, curso, sizeof nueva.CURSO);
        ++NumAsigProf;
    }
    if (lleno && avisar)
        ui::Mensaje(core::Formatear("Solo caben %d líneas de asignaturas de profesores: faltan las de "
                                    "algunas asignaturas con profesor \"*\".",
                                    MaxAsigProf),
                    "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
}
