// The synthetic school in the data model: loading it, and placing its hidden
// timetable on the session table that Numerar and Apila built from it.
#include "bench/Sintetico.h"

#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Texto.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace sintetico {

namespace {

// Converts the UTF-8 text to Windows-1252 and copies it into a fixed field; N comes from the
// array's own type, so CopiarTexto always gets the destination's full capacity.
template <size_t N> void Copiar(char (&destino)[N], const std::string& utf8)
{
    core::CopiarTexto(destino, N, core::Utf8AWin1252(utf8).c_str());
}

// Resets one group, teacher or room record and gives it a weekly mark grid and occupancy grid of
// HuecosSemana() cells each. CargarEnModelo calls it only after setting NumDias and NumHoras.
// Returns false when either allocation fails, leaving the record half built.
bool CargarEntidad(EntidadHorario& r, int i, const std::string& abrev, const std::string& cuadro)
{
    const int huecos = HuecosSemana();
    std::memset(&r, 0, sizeof r);
    // Entity numbers go in steps of ten from the index: index 0 gets 10, index 4 gets 50.
    r.N = static_cast<int16_t>((i + 1) * 10);
    Copiar(r.ABREV, abrev);
    r.Cargado = 1;
    r.Cuadro = new (std::nothrow) char[huecos];
    r.Ocupacion = new (std::nothrow) int32_t[huecos];
    if (!r.Cuadro || !r.Ocupacion)
        return false;
    // Cells the school's string does not reach stay '.'; a longer string is cut at the week's
    // length.
    std::memset(r.Cuadro, '.', huecos);
    std::memcpy(r.Cuadro, cuadro.data(), std::min<size_t>(cuadro.size(), huecos));
    std::fill_n(r.Ocupacion, huecos, LIBRE);
    return true;
}

} // namespace

// The static means ReservarDatos runs at most once per process, and only when ListaGrup is still
// null; if it fails, every later call returns false without trying again.
bool CargarEnModelo(const Escuela& e)
{
    static const bool reservado = ListaGrup != nullptr || ReservarDatos() != 0;
    if (!reservado)
        return false;
    // Every capacity and range check (1 to 7 days, 1 to 20 periods) comes before anything in the
    // model is cleared, so a school that does not fit leaves the model as it was.
    if (static_cast<int>(e.asignaturas.size()) > MaxNomAsg || static_cast<int>(e.grupos.size()) > MaxGrup ||
        static_cast<int>(e.profesores.size()) > MaxProf || static_cast<int>(e.aulas.size()) > MaxAula ||
        static_cast<int>(e.filas.size()) > MaxFilasAsig || e.dias < 1 || e.dias > 7 || e.horas < 1 ||
        e.horas > 20)
        return false;

    // The old grids are freed and the data and solution reset before the new dimensions are set.
    LiberarCuadros();
    InicializarDatos();
    LimpiarSolucion(1);
    NumDias = e.dias;
    NumHoras = e.horas;
    Corte1 = e.corte;
    Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
    // School-wide defaults; each teacher's own limits are stored from its Profesor below.
    MaxHorasProfDia = 5;
    MinHorasProfDia = 1;
    MediasHoras = 0;
    SesionesMitadHora = 0;

    for (size_t i = 0; i < e.asignaturas.size(); ++i) {
        const Asignatura& a = e.asignaturas[i];
        NomAsg& r = ListaNomAsg[i];
        std::memset(&r, 0, sizeof r);
        Copiar(r.NOMBRE, a.nombre);
        Copiar(r.ABREV, a.abrev);
        Copiar(r.ABREV8, a.abrev8);
        r.POND = static_cast<uint8_t>(a.pond);
        // The background colour is taken from the subject's number counted from 1.
        r.COLORFONDO = ObtenerColorConexion(static_cast<int>(i) + 1);
        r.ESTILOFOND = 0;
        r.COLORFUENT = 0;
    }
    NumNomAsg = static_cast<int32_t>(e.asignaturas.size());

    // Allocation failures accumulate here while loading carries on through every entity, and end
    // up in HayDatos and the return value.
    bool ok = true;
    for (size_t i = 0; i < e.grupos.size(); ++i) {
        const Grupo& g = e.grupos[i];
        EntidadHorario& r = ListaGrup[i];
        ok &= CargarEntidad(r, static_cast<int>(i), g.abrev, g.cuadro);
        Copiar(r.TURNO, g.turno);
        Copiar(r.NIVEL, g.nivel);
        Copiar(r.CURSO, g.curso);
        Copiar(r.GRUPO, g.grupo);
        r.MAXALUM = static_cast<int16_t>(g.maxAlum);
    }
    NumGrup = static_cast<int32_t>(e.grupos.size());
    for (size_t i = 0; i < e.profesores.size(); ++i) {
        const Profesor& p = e.profesores[i];
        EntidadHorario& r = ListaProf[i];
        ok &= CargarEntidad(r, static_cast<int>(i), p.abrev, p.cuadro);
        Copiar(r.NOMBRE, p.nombre);
        r.MAXHDIA = static_cast<uint8_t>(p.maxHDia);
        r.MINHDIA = static_cast<uint8_t>(p.minHDia);
        Copiar(r.DEPART, p.depart);
    }
    NumProf = static_cast<int32_t>(e.profesores.size());
    for (size_t i = 0; i < e.aulas.size(); ++i) {
        const Aula& a = e.aulas[i];
        EntidadHorario& r = ListaAula[i];
        ok &= CargarEntidad(r, static_cast<int>(i), a.abrev, a.cuadro);
        Copiar(r.NOMBRE, a.nombre);
        r.MAXALUM = static_cast<int16_t>(a.maxAlum);
        // The building letter is kept in the first byte of DEPART.
        r.DEPART[0] = a.edificio;
    }
    NumAula = static_cast<int32_t>(e.aulas.size());

    for (size_t i = 0; i < e.filas.size(); ++i) {
        const Fila& f = e.filas[i];
        FilaAsig& r = *ObtenerFilaAsig(static_cast<int>(i));
        std::memset(&r, 0, sizeof r);
        Copiar(r.ASIG, f.asig);
        Copiar(r.GRUP, f.grup);
        Copiar(r.PROF, f.prof);
        Copiar(r.AULA, f.aula);
        Copiar(r.NHORAS, f.nhoras);
        Copiar(r.SESI, f.sesi);
        Copiar(r.SESICON, f.sesicon);
        Copiar(r.PREF, f.pref);
        r.NALUM = static_cast<int16_t>(f.nalum);
        r.NCON = static_cast<int16_t>(f.ncon);
        r.NIVELCON = static_cast<int16_t>(f.nivelcon);
    }
    NumFilasAsig = static_cast<int32_t>(e.filas.size());
    core::CopiarTexto(ComentarioDatos, TAM_COMENTARIO, core::Utf8AWin1252(e.comentario).c_str());

    // The flags are left as after reading a project file: data present when every grid was
    // allocated, no solution, nothing modified.
    HayDatos = ok ? 1 : 0;
    HaySolucion = 0;
    SolucionModificada = 0;
    return ok;
}

// Groups the hidden sessions by row, then walks each ring of the session table once through its
// Siguiente links. For a ring it looks for a slot where every member's row still has an unused
// hidden session of that member's duration, marks those used, gives pattern-room members the
// hidden room and calls PonerAnillo. Counts the rings with no such slot or rejected by
// PonerAnillo.
int ColocarHorarioOculto(const Escuela& e)
{
    // The hidden sessions of each row still to be used: (slot, length, room).
    struct Oculta {
        int hueco, largo, aula;
        bool usada;
    };
    std::vector<std::vector<Oculta>> porFila(e.filas.size());
    for (const auto& s : e.horario)
        porFila[s.fila].push_back({e.Hueco(s), s.horas * 2, s.aula, false});
    // A negative slot accepts any slot; only unused sessions of the same length match.
    auto buscar = [&](int fila, int largo, int hueco) -> Oculta* {
        if (fila < 0 || fila >= static_cast<int>(porFila.size()))
            return nullptr;
        for (auto& o : porFila[fila])
            if (!o.usada && o.largo == largo && (hueco < 0 || o.hueco == hueco))
                return &o;
        return nullptr;
    };
    int fallidos = 0;
    // Sessions already taken as members of an earlier ring are skipped, so each ring is handled
    // once, from its first member.
    std::vector<bool> hecha(UltimaSesion + 1, false);
    for (int s = 0; s <= UltimaSesion; ++s) {
        if (hecha[s])
            continue;
        std::vector<int> anillo;
        int m = s;
        // The walk ends when the ring closes, when a link leaves the table, or after
        // UltimaSesion+1 members, so a ring that never returns to s cannot loop forever.
        do {
            anillo.push_back(m);
            m = ObtenerSesion(m)->Siguiente;
        } while (m != s && m >= 0 && m <= UltimaSesion && anillo.size() <= static_cast<size_t>(UltimaSesion));
        for (int x : anillo)
            hecha[x] = true;
        // A time at which every member's row has an unused hidden session of its length.
        const Sesion* primera = ObtenerSesion(s);
        int hueco = -1;
        // Candidate slots come from the first member's row; that member is matched again by buscar
        // in the loop below, since it is in anillo.
        for (const auto& o : porFila[primera->FilaAsig]) {
            if (o.usada || o.largo != primera->Duracion)
                continue;
            bool todos = true;
            std::vector<Oculta*> elegidas;
            for (int x : anillo) {
                const Sesion* sx = ObtenerSesion(x);
                Oculta* ox = buscar(sx->FilaAsig, sx->Duracion, o.hueco);
                // Two members of one row never share a ring; guard anyway.
                if (!ox || std::find(elegidas.begin(), elegidas.end(), ox) != elegidas.end()) {
                    todos = false;
                    break;
                }
                elegidas.push_back(ox);
            }
            if (!todos)
                continue;
            hueco = o.hueco;
            // elegidas was filled in ring order, so elegidas[k] belongs to anillo[k].
            for (size_t k = 0; k < anillo.size(); ++k) {
                elegidas[k]->usada = true;
                Sesion* sx = ObtenerSesion(anillo[k]);
                // Only pattern rooms take the hidden room; a fixed room is left alone.
                if (sx->Aula == PATRON)
                    sx->AulaElegida = elegidas[k]->aula;
            }
            break;
        }
        // Hidden sessions marked used stay used even when PonerAnillo then rejects the ring.
        if (hueco < 0 || !PonerAnillo(s, hueco))
            ++fallidos;
    }
    return fallidos;
}

} // namespace sintetico
