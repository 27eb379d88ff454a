/*
 * Shared setup and checks for the fuzz targets. Preparar runs once per process: it reserves the
 * model storage, installs a message service that answers every box with OK, sets reader hooks that
 * trap on unterminated texts, and makes a fresh folder whose paths become the data and solution
 * file names. CargarDatosBase rebuilds a small fixed data set on demand: three subjects, two
 * groups, three teachers, two rooms, four assignment rows and one subject–teacher entry. After a
 * reader has run, ComprobarModelo and ComprobarSolucion walk the global model and trap through
 * Comprobar on any count beyond capacity, unterminated text, open session ring or out-of-range
 * index.
 */
#include "Comun.h"

#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz {
namespace {

// Answers every message with IDOK and shows nothing, so code that asks a question goes on without
// a user.
class Silencio : public ui::ServicioMensajes {
public:
    int Mostrar(const std::string&, const std::string&, ui::Icono, ui::Botones) override
    {
        return ui::IDOK;
    }
};

// Set once by Preparar; read by Ruta and by the exit handler that removes the folder.
std::string carpeta;

// The size comes from the array type, so every copy is bounded by the destination field.
template <std::size_t N>
void Poner(char (&destino)[N], const char* texto)
{
    core::CopiarTexto(destino, N, texto);
}

// Fills slot cuenta, then counts it. N is the new count times ten, so the first entity gets 10 and
// the second 20. Its week grid is all '.' and its occupancy all LIBRE, both allocated with new[].
void Entidad(EntidadHorario* lista, int32_t& cuenta, const char* abrev)
{
    EntidadHorario& e = lista[cuenta];
    e.N = static_cast<int16_t>(++cuenta * 10);
    Poner(e.ABREV, abrev);
    // CargarDatosBase sets NumDias and NumHoras before any entity is created here.
    const int huecos = HuecosSemana();
    e.Cuadro = new char[huecos];
    std::memset(e.Cuadro, '.', huecos);
    e.Ocupacion = new int32_t[huecos];
    for (int h = 0; h < huecos; ++h)
        e.Ocupacion[h] = LIBRE;
}

void Fila(const char* asig, const char* grup, const char* prof, const char* aula, int ncon)
{
    FilaAsig& f = *ObtenerFilaAsig(NumFilasAsig++);
    Poner(f.ASIG, asig);
    Poner(f.GRUP, grup);
    Poner(f.PROF, prof);
    Poner(f.AULA, aula);
    Poner(f.NHORAS, "2");
    Poner(f.SESI, "2");
    f.NCON = static_cast<int16_t>(ncon);
}

// Accepts an index within the count or one of the markers PATRON and NINGUNO. With three teachers,
// 0 to 2 pass and 3 traps.
bool EntidadValida(int v, int cuenta) { return (v >= 0 && v < cuenta) || v == PATRON || v == NINGUNO; }

} // namespace

// __builtin_trap stops at once with no message, and libFuzzer reports that as a crash together
// with the input that caused it.
void Comprobar(bool condicion)
{
    if (!condicion)
        __builtin_trap();
}

void Preparar()
{
    // The static flag makes setup run once per process, however many times it is called.
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    Comprobar(ReservarDatos() == 1);
    static Silencio silencio;
    ui::InstalarServicioMensajes(&silencio);
    // All hooks are reset to their defaults, then two are set. One traps when a department text
    // has no NUL in its first 41 bytes; the other does the same for a cell text line within 26
    // bytes.
    Enlaces = EnlacesArchivos{};
    Enlaces.DepartamentoLeido = [](const char* d) { Comprobar(strnlen(d, 41) < 41); };
    Enlaces.LineaTextoCeldaLeida = [](const char* l) { Comprobar(strnlen(l, 26) < 26); };
    // /dev/shm is used when writable, so the files stay in memory; otherwise /tmp is used.
    std::string plantilla = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    plantilla += "/morvadin-fuzz-XXXXXX";
    Comprobar(mkdtemp(plantilla.data()) != nullptr);
    carpeta = plantilla;
    // The folder is removed at exit. The error_code overload stops a failed removal from throwing
    // during shutdown.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    });
    // The data and solution readers are pointed at F.DAT and S.R01 inside the fuzz folder.
    core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, Ruta("F.DAT").c_str());
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion, Ruta("S.R01").c_str());
}

std::string Ruta(const char* nombre) { return carpeta + "/" + nombre; }

void Escribir(const std::string& ruta, const uint8_t* datos, std::size_t n)
{
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    Comprobar(f != nullptr);
    // When n is 0, fwrite is skipped and an empty file is left, so datos is never read then.
    Comprobar(n == 0 || std::fwrite(datos, 1, n, f) == n);
    Comprobar(std::fclose(f) == 0);
}

void CargarDatosBase()
{
    // The model is emptied first. The week is then set to 5 days of 6 periods before any entity is
    // built, so each entity's grid is sized for 30 slots.
    LiberarCuadros();
    InicializarDatos();
    LimpiarSolucion(1);
    NumDias = 5;
    NumHoras = 6;
    for (const char* a : {"MAT", "LEN", "ES\xD1"}) {
        NomAsg& n = ListaNomAsg[NumNomAsg++];
        Poner(n.ABREV, a);
        Poner(n.NOMBRE, a);
        n.POND = 1;
    }
    for (const char* g : {"1A", "1B"}) {
        Entidad(ListaGrup, NumGrup, g);
        Poner(ListaGrup[NumGrup - 1].NIVEL, "1");
        Poner(ListaGrup[NumGrup - 1].CURSO, "1");
    }
    for (const char* p : {"PB01", "PB02", "PB03"})
        Entidad(ListaProf, NumProf, p);
    for (const char* a : {"A1", "A2"})
        Entidad(ListaAula, NumAula, a);
    Fila("MAT", "1A", "PB01", "A1", NINGUNO);
    Fila("LEN", "1B", "*", "A*", 7);
    Fila("MAT", "1B", "PB02", "A2", 3);
    Fila("ES\xD1", "1A", "PB03", "", 4);
    // A single subject–teacher entry for LEN, level 1, course 1, with two teachers and NGR 1 for
    // each.
    FilaAsigProf& r = ListaAsigProf[NumAsigProf++];
    Poner(r.ASIG, "LEN");
    Poner(r.NIVEL, "1");
    Poner(r.CURSO, "1");
    Poner(r.PR[0], "PB02");
    Poner(r.PR[1], "PB03");
    r.NGR[0] = r.NGR[1] = 1;
    HayDatos = 1;
}

void ComprobarModelo()
{
    // Counts are checked against capacity before the loops below use them as bounds.
    Comprobar(NumDias >= 1 && NumDias <= 7 && NumHoras >= 1 && NumHoras <= 20);
    Comprobar(NumNomAsg >= 0 && NumNomAsg <= MaxNomAsg);
    Comprobar(NumGrup >= 0 && NumGrup <= MaxGrup && NumProf >= 0 && NumProf <= MaxProf);
    Comprobar(NumAula >= 0 && NumAula <= MaxAula);
    Comprobar(NumFilasAsig >= 0 && NumFilasAsig <= MaxFilasAsig);
    Comprobar(NumAsigProf >= 0 && NumAsigProf <= MaxAsigProf);
    for (int i = 0; i < NumNomAsg; ++i) {
        Terminado(ListaNomAsg[i].NOMBRE);
        Terminado(ListaNomAsg[i].ABREV);
        Terminado(ListaNomAsg[i].ABREV8);
    }
    for (int i = 0; i < NumGrup; ++i) {
        const EntidadHorario& g = ListaGrup[i];
        Terminado(g.TURNO);
        Terminado(g.NIVEL);
        Terminado(g.CURSO);
        Terminado(g.GRUPO);
    }
    for (EntidadHorario* lista : {ListaGrup, ListaProf, ListaAula}) {
        // Each list is paired with its count by comparing the list pointer.
        const int n = lista == ListaGrup ? NumGrup : lista == ListaProf ? NumProf : NumAula;
        for (int i = 0; i < n; ++i) {
            Terminado(lista[i].NOMBRE);
            Terminado(lista[i].ABREV);
            Terminado(lista[i].DEPART);
            Terminado(lista[i].PREF);
            Comprobar(lista[i].Cuadro && lista[i].Ocupacion);
            // The whole week is there to read and write.
            const int huecos = HuecosSemana();
            // Reading the last slot through volatile keeps the access from being optimised away,
            // so a sanitizer catches a grid shorter than the week.
            volatile char m = lista[i].Cuadro[huecos - 1];
            volatile int32_t o = lista[i].Ocupacion[huecos - 1];
            (void)m;
            (void)o;
        }
    }
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig& f = *ObtenerFilaAsig(i);
        Terminado(f.ASIG);
        Terminado(f.GRUP);
        Terminado(f.PROF);
        Terminado(f.AULA);
        Terminado(f.NHORAS);
        Terminado(f.SESI);
        Terminado(f.SESICON);
        Terminado(f.PREF);
        // Connection numbers and levels stay as stored: the table check
        // reports those out of range, and the round trip writes them back.
    }
    for (int i = 0; i < NumAsigProf; ++i) {
        Terminado(ListaAsigProf[i].ASIG);
        Terminado(ListaAsigProf[i].NIVEL);
        Terminado(ListaAsigProf[i].CURSO);
        for (const auto& pr : ListaAsigProf[i].PR)
            Terminado(pr);
    }
    // The data comment must hold a NUL within its TAM_COMENTARIO bytes.
    Comprobar(std::memchr(ComentarioDatos, 0, TAM_COMENTARIO) != nullptr);
}

void ComprobarSolucion()
{
    Comprobar(UltimaSesion >= 0 && UltimaSesion < MaxSesiones);
    // UltimaSesion is the last index in use, so n sessions are checked, from 0 to UltimaSesion.
    const int n = UltimaSesion + 1;
    const int huecos = HuecosSemana();
    for (int i = 0; i < n; ++i) {
        const Sesion& s = *ObtenerSesion(i);
        Comprobar(s.Siguiente >= 0 && s.Siguiente < n);
        // Every ring closes.
        int x = s.Siguiente, pasos = 0;
        while (x != i && pasos++ <= n)
            x = ObtenerSesion(x)->Siguiente;
        Comprobar(x == i);
        // A placed session must lie wholly inside the week. In a 30-slot week, slot 27 with
        // duration 3 passes, while slot 28 with duration 3 reaches 31 and traps.
        Comprobar(s.Hueco == LIBRE || (s.Hueco >= 0 && s.Duracion >= 1 && s.Hueco + s.Duracion <= huecos));
        Comprobar((s.Asig >= 0 && s.Asig < NumNomAsg) || s.Asig == NINGUNO);
        Comprobar(EntidadValida(s.Grup, NumGrup) && EntidadValida(s.GrupReasig, NumGrup));
        Comprobar(EntidadValida(s.Prof, NumProf) && EntidadValida(s.ProfElegido, NumProf) &&
                  EntidadValida(s.ProfReasig, NumProf));
        Comprobar(EntidadValida(s.Aula, NumAula) && EntidadValida(s.AulaElegida, NumAula) &&
                  EntidadValida(s.AulaReasig, NumAula));
        // Only the fixed and marked flags may be set.
        Comprobar((s.Flags & ~(FLAG_FIJA | FLAG_MARCADA)) == 0);
        Comprobar(ConexionValida(s.NCON) || s.NCON == NINGUNO);
        // -1 marks a session tied to no assignment row.
        Comprobar(s.FilaAsig >= -1 && s.FilaAsig < NumFilasAsig);
    }
    for (EntidadHorario* lista : {ListaGrup, ListaProf, ListaAula}) {
        const int m = lista == ListaGrup ? NumGrup : lista == ListaProf ? NumProf : NumAula;
        for (int i = 0; i < m; ++i)
            for (int h = 0; h < huecos; ++h)
                Comprobar(lista[i].Ocupacion[h] == LIBRE || (lista[i].Ocupacion[h] >= 0 && lista[i].Ocupacion[h] < n));
    }
    for (int i = 0; i < NumTextosCelda; ++i) {
        const TextoCelda& t = *ObtenerTextoCelda(i);
        // A cell text's slot may be LIBRE or any value above it.
        Comprobar(t.Hueco >= LIBRE);
        Terminado(t.Prof);
        Terminado(t.Grup);
        Terminado(t.Aula);
        for (const auto& l : t.Lineas)
            Terminado(l);
    }
    Comprobar(std::memchr(ComentarioSolucion, 0, TAM_COMENTARIO) != nullptr);
}

} // namespace fuzz
