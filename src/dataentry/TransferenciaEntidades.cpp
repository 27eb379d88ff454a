/*
 * Copies teachers, groups and rooms between their in-memory arrays and the data module's tables,
 * using one code path for all three kinds. ClaseDe picks a kind's array, count, capacity, table
 * and list table. Volcar writes every record through EscribirFila while the list table is closed.
 * Cargar reads rows through LecturaFilas and LeerFila, making each position's grid buffers with
 * ReservarCuadro first. In a committing read, groups whose codes DerivarCodigoGrupo fills are
 * written back to their rows by bookmark once the read loop is over. A copy read
 * (ModoLectura::Copiar) skips an inactive table and writes nothing back; it also shows no message
 * and runs no check.
 */
#include "dataentry/TransferenciaEntidades.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Comprobaciones.h"
#include "model/Datos.h"
#include "platform/ui/Avisos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Tipo { Profesor, Grupo, Aula };

// What tells the three kinds apart.
struct Clase {
    Tipo tipo;
    // First element of the kind's global array; Cargar fills positions 0 to capacidad - 1 of it.
    EntidadHorario* lista;
    // The kind's global count, which Cargar sets to the number of rows it read.
    int32_t* numero;
    int32_t capacidad;
    db::Cursor* tabla;
    // Closed before the table is emptied and refilled, and opened again only after the table is
    // back on its first row.
    db::Cursor* listaTabla;
    const char* comprobacion; // kind name of the check
    const char* plural;       // for the capacity message
};

// Any value other than Profesor and Grupo falls through to the room description after the switch,
// so the function always returns a description.
Clase ClaseDe(TDataMod& dm, Tipo tipo)
{
    switch (tipo) {
    case Tipo::Profesor:
        return {tipo, ListaProf, &NumProf, MaxProf, &dm.TablaProf, &dm.TablaProfList, "Prof", "profesores"};
    case Tipo::Grupo:
        return {tipo, ListaGrup, &NumGrup, MaxGrup, &dm.TablaGrup, &dm.TablaGrupList, "Grup", "grupos"};
    case Tipo::Aula:
        break;
    }
    return {Tipo::Aula, ListaAula, &NumAula, MaxAula, &dm.TablaAula, &dm.TablaAulaList, "Aula", "aulas"};
}

// The columns depend on the kind. Groups get ABREV, their four codes and MAXALUM; teachers get
// NOMBRE, ABREV, the day limits and DEPART; rooms get ABREV, NOMBRE, EDIFICIO and MAXALUM. Every
// kind gets N, PREF and the two mark columns.
void EscribirFila(db::Cursor& t, const EntidadHorario& r, Tipo tipo)
{
    t.SetAsInteger("N", r.N);
    if (tipo == Tipo::Grupo) {
        t.SetAsString("ABREV", TextoCampo(r.ABREV, sizeof r.ABREV));
        t.SetAsString("TURNO", TextoCampo(r.TURNO, sizeof r.TURNO));
        t.SetAsString("NIVEL", TextoCampo(r.NIVEL, sizeof r.NIVEL));
        t.SetAsString("CURSO", TextoCampo(r.CURSO, sizeof r.CURSO));
        t.SetAsString("GRUPO", TextoCampo(r.GRUPO, sizeof r.GRUPO));
        t.SetAsInteger("MAXALUM", r.MAXALUM);
    } else {
        if (tipo == Tipo::Aula)
            t.SetAsString("ABREV", TextoCampo(r.ABREV, sizeof r.ABREV));
        t.SetAsString("NOMBRE", TextoCampo(r.NOMBRE, sizeof r.NOMBRE));
        if (tipo == Tipo::Profesor) {
            t.SetAsString("ABREV", TextoCampo(r.ABREV, sizeof r.ABREV));
            int maxima, minima;
            HorasDiaACampos(r.MAXHDIA, r.MINHDIA, maxima, minima);
            t.SetAsInteger("MAXHDIA", maxima);
            t.SetAsInteger("MINHDIA", minima);
            t.SetAsString("DEPART", TextoCampo(r.DEPART, sizeof r.DEPART));
        } else {
            // A zero EDIFICIO byte writes an empty text; any other value writes that one
            // character.
            t.SetAsString("EDIFICIO", r.EDIFICIO ? std::string(1, r.EDIFICIO) : std::string());
            t.SetAsInteger("MAXALUM", r.MAXALUM);
        }
    }
    t.SetAsString("PREF", PrefATexto(r.PREF));
    std::string cuad1, cuad2;
    const int n = HuecosSemana();
    // A record with no mark string is written as all free: n '.' characters, split into CUAD1 and
    // CUAD2 like a real one.
    if (r.Cuadro)
        CuadroACampos(r.Cuadro, n, cuad1, cuad2);
    else
        CuadroACampos(std::string(static_cast<std::size_t>(n), '.').c_str(), n, cuad1, cuad2);
    t.SetAsString("CUAD1", cuad1);
    t.SetAsString("CUAD2", cuad2);
}

void Volcar(TDataMod& dm, Tipo tipo)
{
    const Clase c = ClaseDe(dm, tipo);
    db::Cursor& t = *c.tabla;
    c.listaTabla->Close();
    VaciarYAbrir(t);
    {
        // Both scoped objects end at the closing brace, so they are gone before t.First() and
        // before the list table opens again.
        ControlesSuspendidos suspendidos(t);
        CargandoTablas cargando(dm);
        for (int i = 0; i < *c.numero; ++i) {
            AnadirFila(t, [&] { EscribirFila(t, c.lista[i], tipo); });
        }
    }
    t.First();
    c.listaTabla->Open();
}

// The mark string and occupancy grid of a position that has none yet.
bool ReservarCuadro(EntidadHorario& r)
{
    // A position that already holds both buffers keeps them and their contents. Otherwise any
    // buffer that is only half present is freed, and both are made again at HuecosSemana() cells.
    if (r.Cuadro && r.Ocupacion)
        return true;
    const int n = HuecosSemana();
    delete[] r.Cuadro;
    delete[] r.Ocupacion;
    r.Cuadro = new (std::nothrow) char[n];
    r.Ocupacion = new (std::nothrow) int32_t[n];
    // After a failed allocation both pointers are left null, so the next call starts clean and
    // Cargar stops with its memory message.
    if (!r.Cuadro || !r.Ocupacion) {
        delete[] r.Cuadro;
        delete[] r.Ocupacion;
        r.Cuadro = nullptr;
        r.Ocupacion = nullptr;
        return false;
    }
    std::fill_n(r.Cuadro, n, '.');
    std::fill_n(r.Ocupacion, n, LIBRE);
    return true;
}

void LeerFila(const LecturaFilas& t, EntidadHorario& r, Tipo tipo)
{
    r.N = static_cast<int16_t>(t.AsInteger("N"));
    CopiarDeTabla(r.ABREV, sizeof r.ABREV, t.AsString("ABREV"));
    if (tipo == Tipo::Grupo) {
        // The four codes share their bytes with NOMBRE, which is cleared.
        const std::string turno = TextoCampo(r.TURNO, sizeof r.TURNO), nivel = TextoCampo(r.NIVEL, sizeof r.NIVEL),
                          curso = TextoCampo(r.CURSO, sizeof r.CURSO), grupo = TextoCampo(r.GRUPO, sizeof r.GRUPO);
        // Cleared only after the four old codes were copied out above, because clearing NOMBRE
        // wipes their bytes.
        std::memset(r.NOMBRE, 0, sizeof r.NOMBRE);
        CopiarDeTabla(r.TURNO, sizeof r.TURNO, t.AsString("TURNO"), turno);
        CopiarDeTabla(r.NIVEL, sizeof r.NIVEL, t.AsString("NIVEL"), nivel);
        CopiarDeTabla(r.CURSO, sizeof r.CURSO, t.AsString("CURSO"), curso);
        CopiarDeTabla(r.GRUPO, sizeof r.GRUPO, t.AsString("GRUPO"), grupo);
        r.MAXALUM = static_cast<int16_t>(t.AsInteger("MAXALUM"));
    } else if (tipo == Tipo::Profesor) {
        CopiarDeTabla(r.NOMBRE, sizeof r.NOMBRE, t.AsString("NOMBRE"));
        CopiarDeTabla(r.DEPART, sizeof r.DEPART, t.AsString("DEPART"));
        CamposAHorasDia(t.AsInteger("MAXHDIA"), t.AsInteger("MINHDIA"), r.MAXHDIA, r.MINHDIA);
    } else {
        // The room's old name is saved before NOMBRE is cleared and handed to CopiarDeTabla
        // together with the table's text.
        const std::string nombre = TextoCampo(r.NOMBRE, sizeof r.NOMBRE);
        std::memset(r.NOMBRE, 0, sizeof r.NOMBRE);
        CopiarDeTabla(r.NOMBRE, sizeof r.NOMBRE, t.AsString("NOMBRE"), nombre);
        const std::string edificio = t.AsString("EDIFICIO");
        // The building is kept as one character in DEPART[0], ended at DEPART[1]; an empty
        // EDIFICIO text stores '\0'.
        r.DEPART[0] = edificio.empty() ? '\0' : edificio[0];
        r.DEPART[1] = '\0';
        r.MAXALUM = static_cast<int16_t>(t.AsInteger("MAXALUM"));
    }
    TextoAPref(t.AsString("PREF"), r.PREF);
}

void Cargar(TDataMod& dm, Tipo tipo, ModoLectura modo)
{
    const Clase c = ClaseDe(dm, tipo);
    db::Cursor& t = *c.tabla;
    const bool copia = modo == ModoLectura::Copiar;
    // A copy read of a table that is not open returns before anything in memory changes.
    if (copia && !t.Active())
        return;
    Abrir(t);
    bool sobran = false, sinMemoria = false;
    {
        std::optional<PosicionGuardada> posicion;
        if (!copia) {
            // The saved position lives until the closing brace of this block, so the table goes
            // back to its row only after the derived groups are written.
            posicion.emplace(t);
            // A pending edit of a grid belongs to the read (a blank new record stays).
            t.FlushBuffers();
            if (c.listaTabla->Active())
                c.listaTabla->Refresh();
        }
        LecturaFilas filas(t, modo);
        int i = 0;
        // Groups whose level, course and group the abbreviation gave, to be
        // shown so once the read is over (the table may be ordered by them).
        std::vector<std::pair<db::Marcador, int>> derivados;
        // The loop stops at the table's end, at the kind's capacity or at a failed buffer, and i
        // then counts the records filled. Example: 120 rows with a capacity of 100 leave i = 100
        // and sobran true.
        for (; !filas.Fin() && i < c.capacidad; ++i, filas.Siguiente()) {
            EntidadHorario& r = c.lista[i];
            if (!ReservarCuadro(r)) {
                sinMemoria = true;
                break;
            }
            LeerFila(filas, r, tipo);
            CamposACuadro(filas.AsString("CUAD1"), filas.AsString("CUAD2"), r.Cuadro, HuecosSemana());
            // As a data file read would give them: the data set holds what
            // its file gives back. The backup's copy writes nothing back.
            const bool derivado = tipo == Tipo::Grupo && DerivarCodigoGrupo(r);
            if (derivado && !copia)
                derivados.emplace_back(t.GetBookmark(), i);
        }
        *c.numero = i;
        // Surplus rows are reported only when the loop stopped on capacity, not when an allocation
        // failed.
        sobran = !sinMemoria && !filas.Fin();
        if (!copia) {
            CargandoTablas derivando(dm);
            for (const auto& [marca, g] : derivados) {
                // A bookmark that no longer leads to a row is skipped, and the remaining groups
                // are still written.
                if (!t.GotoBookmark(marca))
                    continue;
                const EntidadHorario& r = c.lista[g];
                t.Edit();
                t.SetAsString("NIVEL", TextoCampo(r.NIVEL, sizeof r.NIVEL));
                t.SetAsString("CURSO", TextoCampo(r.CURSO, sizeof r.CURSO));
                t.SetAsString("GRUPO", TextoCampo(r.GRUPO, sizeof r.GRUPO));
                t.Post();
            }
        }
    }
    if (copia)
        return;
    // Positions the table no longer fills keep their records and buffers as
    // they were; a change of the week resizes every buffer, so a record
    // added there again finds buffers of the week's size.
    if (sinMemoria)
        ui::AvisoMemoriaInsuficiente("EN CARGAR TABLA");
    else if (sobran)
        AvisarFilasSobrantes(c.capacidad, c.plural);
    ComprobarGrupProfAula(c.comprobacion, -1);
}

} // namespace

// Each public entry point binds one kind to the shared Volcar or Cargar.
void VolcarProfATabla(TDataMod& dm) { Volcar(dm, Tipo::Profesor); }
void VolcarGrupATabla(TDataMod& dm) { Volcar(dm, Tipo::Grupo); }
void VolcarAulaATabla(TDataMod& dm) { Volcar(dm, Tipo::Aula); }

void CargarProfDeTabla(TDataMod& dm, ModoLectura modo) { Cargar(dm, Tipo::Profesor, modo); }
void CargarGrupDeTabla(TDataMod& dm, ModoLectura modo) { Cargar(dm, Tipo::Grupo, modo); }
void CargarAulaDeTabla(TDataMod& dm, ModoLectura modo) { Cargar(dm, Tipo::Aula, modo); }
