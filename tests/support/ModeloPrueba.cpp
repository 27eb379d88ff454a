/*
 * Fills the model's global arrays with test records. ReiniciarModelo must run before any other
 * call, since only it reserves the arrays; it also resets the counts, flags, week size and change
 * list. Each Anadir function appends one record at the current count and returns its index,
 * throwing std::runtime_error when the array is already full. Sessions are counted in a file-local
 * counter that ReiniciarModelo zeroes. Entities get week arrays sized by HuecosSemana, so they
 * must be added after the week is set.
 */
#include "support/ModeloPrueba.h"

#include "platform/core/Texto.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace prueba {
namespace {

// Sessions added since the last ReiniciarModelo, which is also the index the next session takes.
int sesiones = 0;

void Reservar()
{
    // The static is initialised on the first call only, so ReservarDatos runs once per process; a
    // failure is remembered and every later call throws as well.
    static const bool reservado = ReservarDatos() != 0;
    if (!reservado)
        throw std::runtime_error("ReservarDatos failed");
}

template <size_t N>
void Copiar(char (&destino)[N], const char* origen)
{
    // N is taken from the array type, so the copy is bounded by the destination's own size.
    core::CopiarTexto(destino, N, origen);
}

int AnadirEntidad(EntidadHorario* lista, int32_t& cuenta, int capacidad, const char* abrev,
                  const char* cuadro, const char* pref)
{
    if (cuenta >= capacidad)
        throw std::runtime_error("entity array full");
    const int i = cuenta++;
    EntidadHorario& e = lista[i];
    // N follows the index: the first entity gets 10, the third 30.
    e.N = static_cast<int16_t>((i + 1) * 10);
    Copiar(e.ABREV, abrev);
    Copiar(e.PREF, pref);
    const int huecos = HuecosSemana();
    e.Cuadro = new char[huecos];
    memset(e.Cuadro, '.', huecos);
    // A longer cuadro is cut to the week and a shorter one keeps '.' for the rest; memcpy writes
    // no terminator, so Cuadro is not a C string.
    if (cuadro)
        memcpy(e.Cuadro, cuadro, std::min<size_t>(strlen(cuadro), huecos));
    e.Ocupacion = new int32_t[huecos];
    std::fill_n(e.Ocupacion, huecos, LIBRE);
    return i;
}

} // namespace

void ReiniciarModelo(int dias, int horas)
{
    Reservar();
    LiberarCuadros();
    InicializarDatos();
    LimpiarSolucion(1);
    NumDias = dias;
    NumHoras = horas;
    HayDatos = 1;
    HaySolucion = 0;
    SolucionModificada = 0;
    MediasHoras = 0;
    NumCambios = 0;
    // All three fields of every entry, five past NUM_CAMBIOS included, are reset to LIBRE.
    for (int i = 0; i < NUM_CAMBIOS + 5; ++i)
        ListaCambios[i] = Cambio{LIBRE, LIBRE, LIBRE};
    sesiones = 0;
}

int AnadirNomAsg(const char* abrev, int pond, const char* nombre)
{
    if (NumNomAsg >= MaxNomAsg)
        throw std::runtime_error("subject array full");
    const int i = NumNomAsg++;
    NomAsg& n = ListaNomAsg[i];
    // With no name given, the code serves as the name.
    Copiar(n.NOMBRE, nombre ? nombre : abrev);
    Copiar(n.ABREV, abrev);
    Copiar(n.ABREV8, abrev);
    n.POND = static_cast<uint8_t>(pond);
    n.COLORFONDO = ObtenerColorConexion(i);
    n.ESTILOFOND = 5;
    return i;
}

int AnadirGrup(const char* abrev, const char* nivel, const char* curso, const char* cuadro, const char* pref)
{
    const int i = AnadirEntidad(ListaGrup, NumGrup, MaxGrup, abrev, cuadro, pref);
    Copiar(ListaGrup[i].NIVEL, nivel);
    Copiar(ListaGrup[i].CURSO, curso);
    return i;
}

int Grupo(const char* abrev, const char* nivel, const char* curso, const char* cuadro)
{
    const int g = AnadirGrup(abrev, nivel, curso, cuadro);
    ListaGrup[g].GRUPO[0] = 'A';
    return g;
}

int AnadirProf(const char* abrev, const char* cuadro, const char* pref)
{
    const int i = AnadirEntidad(ListaProf, NumProf, MaxProf, abrev, cuadro, pref);
    ListaProf[i].MAXHDIA = static_cast<uint8_t>(MaxHorasProfDia);
    ListaProf[i].MINHDIA = static_cast<uint8_t>(MinHorasProfDia);
    return i;
}

int AnadirAula(const char* abrev, const char* cuadro, const char* pref)
{
    return AnadirEntidad(ListaAula, NumAula, MaxAula, abrev, cuadro, pref);
}

int AnadirFilaAsig(const FilaPrueba& p)
{
    if (NumFilasAsig >= MaxFilasAsig)
        throw std::runtime_error("assignment array full");
    const int i = NumFilasAsig++;
    FilaAsig& f = *ObtenerFilaAsig(i);
    // The record is reset to FilaAsig's defaults first, so fields FilaPrueba lacks start from
    // them.
    f = FilaAsig{};
    Copiar(f.ASIG, p.asig);
    Copiar(f.GRUP, p.grup);
    Copiar(f.PROF, p.prof);
    Copiar(f.AULA, p.aula);
    f.EDIFICIO = p.edificio;
    Copiar(f.NHORAS, p.nhoras);
    Copiar(f.SESI, p.sesi);
    f.NALUM = p.nalum;
    f.TIPO = p.tipo;
    f.NCON = p.ncon;
    f.TIPOCON = p.tipocon;
    f.NIVELCON = p.nivelcon;
    Copiar(f.SESICON, p.sesicon);
    Copiar(f.PREF, p.pref);
    return i;
}

int AnadirAsigProf(const char* asig, const char* nivel, const char* curso,
                   std::initializer_list<std::pair<const char*, int>> profesores)
{
    // At most ten teachers fit in a distribution row; more throws before the count changes.
    if (NumAsigProf >= MaxAsigProf || profesores.size() > 10)
        throw std::runtime_error("distribution row full");
    const int i = NumAsigProf++;
    FilaAsigProf& d = ListaAsigProf[i];
    d = FilaAsigProf{};
    Copiar(d.ASIG, asig);
    Copiar(d.NIVEL, nivel);
    Copiar(d.CURSO, curso);
    int p = 0;
    for (const auto& [prof, grupos] : profesores) {
        Copiar(d.PR[p], prof);
        d.NGR[p] = static_cast<uint8_t>(grupos);
        ++p;
    }
    return i;
}

int AnadirSesion(const SesionPrueba& p)
{
    if (sesiones >= MaxSesiones)
        throw std::runtime_error("session array full");
    const int i = sesiones++;
    Sesion& s = *ObtenerSesion(i);
    // A new session is a ring of one (Siguiente is its own index), unplaced (Hueco LIBRE), with no
    // chosen, copied or reassigned teacher, room or group.
    s = Sesion{};
    s.FilaAsig = p.fila;
    s.Asig = p.asig;
    s.Grup = p.grup;
    s.Prof = p.prof;
    s.ProfElegido = s.CopiaProfElegido = NINGUNO;
    s.Aula = p.aula;
    s.AulaElegida = s.CopiaAulaElegida = NINGUNO;
    s.GrupReasig = s.ProfReasig = s.AulaReasig = NINGUNO;
    s.FilaAsigProf = -1;
    s.Siguiente = i;
    s.Hueco = LIBRE;
    s.Duracion = static_cast<int8_t>(p.duracion);
    s.NumAlum = p.alumnos;
    s.TIPO = p.tipo;
    s.NCON = NINGUNO;
    s.NIVELCON = NINGUNO;
    UltimaSesion = i;
    return i;
}

void EnlazarAnillo(int primero, int ultimo)
{
    // With primero 3 and ultimo 5: 4 links to 3, 5 to 4, then 3 to 5, closing the ring.
    for (int i = primero + 1; i <= ultimo; ++i)
        ObtenerSesion(i)->Siguiente = i - 1;
    ObtenerSesion(primero)->Siguiente = ultimo;
}

int NumSesionesPrueba() { return sesiones; }

// Zero or negative veces gives an empty string.
std::string Repetido(const std::string& texto, int veces)
{
    std::string r;
    for (int i = 0; i < veces; ++i)
        r += texto;
    return r;
}

} // namespace prueba
