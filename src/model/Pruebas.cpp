/*
 * Checks the timetable data before generation and fills the work arrays the generator's ordering
 * reads. Each table check starts from a cleared error count, and any finding it leaves blocks
 * generation. Then the loads of groups, teachers and rooms, each row's usable slots (from mark
 * strings that CuadrosFilas builds once and shares within a connection) and the connection sizes
 * are written. If the user agrees, warnings follow, covering entity slots, rows and per-period
 * availability. The final messages turn the error count into go on (1) or stop (0).
 */
#include "model/Pruebas.h"

#include "model/Cargas.h"
#include "model/Claves.h"
#include "model/Comprobaciones.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Marcas.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

namespace {

// Fixed 21-character rows, so PNombresDias can point here until the settings replace it.
char NombresDiasModelo[7][21] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                 "VIERNES", "SABADO", "DOMINGO"};

// Error-table texts are Windows-1252.
std::string W(const char* utf8) { return core::Utf8AWin1252(utf8); }

// Records one finding against row linea of table tabla; every call here passes -1 as the last
// argument.
void Anadir(const std::string& texto, const char* tabla, int linea)
{
    AnadirError(texto.c_str(), tabla, linea, -1);
}

// Mark string of each row: everything that constrains it, over "."s. Made
// once per row for the whole check; the rows of a connection share theirs.
class CuadrosFilas {
public:
    // A row in a connection uses the string keyed by its connection number, so the first member
    // asked for fixes the marks for all of them. Strings are built on first use and never changed
    // after, and unordered_map keeps element addresses through rehashing, so the returned pointer
    // stays valid for the object's life.
    const char* De(int fila)
    {
        const FilaAsig* f = ObtenerFilaAsig(fila);
        std::string* cuadro;
        if (f && f->NCON != NINGUNO)
            cuadro = &porConexion[f->NCON];
        else
            cuadro = &porFila[fila];
        if (cuadro->empty()) {
            // Starts as MAX_HUECOS dots, which CalcularDisponibilidadAsig then overwrites with
            // marks.
            cuadro->assign(MAX_HUECOS, '.');
            CalcularDisponibilidadAsig(fila, cuadro->data(), 0);
        }
        return cuadro->c_str();
    }

private:
    std::unordered_map<int, std::string> porFila;
    std::unordered_map<int, std::string> porConexion;
};

// One kind of entity with its parallel per-entity arrays; cargas and ratios may be null and are
// then skipped.
struct TipoEntidad {
    EntidadHorario* lista;
    int cuenta;
    int32_t* cargas;
    float* ratios;
    const char* mensajeHuecos;
    const char* tabla;
};

void AvisarHuecosEntidades(const TipoEntidad& t)
{
    for (int e = 0; e < t.cuenta; ++e) {
        const EntidadHorario& ent = t.lista[e];
        // An entity without a grid counts zero slots and is therefore always warned about.
        const int disponibles = ent.Cuadro ? ContarHuecosDisponibles(ent.Cuadro, ent.PREF) : 0;
        const int carga = t.cargas ? t.cargas[e] : 0;
        // The ratio is written only with a positive divisor: a load of 20 over 25 slots gives 0.8.
        if (disponibles > 0 && t.ratios)
            t.ratios[e] = static_cast<float>(carga) / static_cast<float>(disponibles);
        if (disponibles <= 0 || carga > disponibles)
            Anadir(W(t.mensajeHuecos) + ent.ABREV, t.tabla, e);
    }
}

void AvisarFilas(CuadrosFilas& cuadros)
{
    // A day has two cells per hour, and cell c of day d sits at d*diaHuecos+c.
    const int diaHuecos = NumHoras * 2;
    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig* f = ObtenerFilaAsig(i);
        const ClaveAsig* k = ObtenerClaveAsig(i);
        if (!f || !k)
            continue;
        const std::string numero = std::to_string(i + 1);
        const char* cuadro = cuadros.De(i);
        const int h = TextoAMediasHoras(f->NHORAS);

        // Filled earlier in Pruebas; if OrdenAsig is missing it reads as 0, so every row gets this
        // warning.
        const int utiles = OrdenAsig ? OrdenAsig[i].Huecos : 0;
        if (utiles <= 0 || utiles < h)
            Anadir(W("Nº de huecos insuficiente en asig. nº ") + numero, "ASIG", i);

        // Every session of other types needs its own day. Days with at least one cell marked below
        // 'x' are counted against the number of characters in Duraciones.
        if (f->TIPO != 'B' && f->TIPO != 'G') {
            int libres = 0;
            for (int d = 0; d < NumDias; ++d) {
                for (int c = 0; c < diaHuecos; ++c) {
                    if (cuadro[d * diaHuecos + c] < 'x') {
                        ++libres;
                        break;
                    }
                }
            }
            const int sesiones = static_cast<int>(strnlen(k->Duraciones, sizeof k->Duraciones));
            if (sesiones > libres)
                Anadir(W("Nº de dias libres insuf. para las sesiones de asig nº ") + numero, "ASIG", i);
        }

        // The longest session, in half hours, is the largest of the first min(NumDias, 7) entries
        // read as signed char, and never less than 1.
        int larga = 1;
        for (int t = 0; t < NumDias && t < 7; ++t)
            larga = std::max(larga, static_cast<int>(static_cast<signed char>(k->Duraciones[t])));
        // Looks for a day with that many usable cells in a row. For larga 3, three consecutive
        // cells are needed, and the message shows it as 1.5 hours.
        if (larga > 1) {
            bool cabe = false;
            for (int d = 0; d < NumDias && !cabe; ++d) {
                int seguidos = 0;
                for (int c = 0; c < diaHuecos; ++c) {
                    if (cuadro[d * diaHuecos + c] < 'x') {
                        if (++seguidos >= larga) {
                            cabe = true;
                            break;
                        }
                    } else {
                        seguidos = 0;
                    }
                }
            }
            if (!cabe)
                Anadir(W("No cabe la sesión de ") + core::Formatear("%1.1f", larga * 0.5) +
                           W(" horas de la asig. nº ") + numero,
                       "ASIG", i);
        }
    }
}

// Half periods whose first half has a usable mark in some counted row.
int PeriodosPermitidos(const int32_t* contadores)
{
    // Each period has four counters, and its first one decides. Five days of six periods, all with
    // usable rows, give 60 half periods.
    int periodos = 0;
    for (int d = 0; d < NumDias; ++d) {
        for (int p = 0; p < NumHoras; ++p) {
            if (contadores[(d * NumHoras + p) * 4] > 0)
                periodos += 2;
        }
    }
    return periodos;
}

void AvisarPeriodos(int32_t* contadores)
{
    const int n = NumDias * NumHoras * 4;
    for (int g = 0; g < NumGrup; ++g) {
        const EntidadHorario& grupo = ListaGrup[g];
        // Counts for this group only; "*" leaves the other fields open. The array is refilled for
        // each entity.
        ContarDisponibilidad("*", grupo.ABREV, "*", "*", 0, contadores);
        for (int d = 0; d < NumDias; ++d) {
            for (int p = 0; p < NumHoras; ++p) {
                const int u = contadores[(d * NumHoras + p) * 4];
                const int f = contadores[(d * NumHoras + p) * 4 + 1];
                const char marca = grupo.Cuadro ? grupo.Cuadro[d * NumHoras * 2 + p * 2] : '.';
                // Warns only where the group's own first half-cell of the period is usable, fewer
                // than three rows are allowed there and the second counter is positive.
                if (marca < 'x' && u < 3 && f > 0)
                    Anadir(core::Formatear(W("Nº de asig. permitidas ['.' o 'p'] en grupo %s, %s a "
                                             "hora: %2.1f es %d")
                                               .c_str(),
                                           grupo.ABREV, (PNombresDias ? PNombresDias : NombresDiasModelo)[d],
                                           p + 1.0, u),
                           "GRUPOS", g);
            }
        }
        if (CargasGrup && CargasGrup[g] > PeriodosPermitidos(contadores))
            Anadir(W("Nº de h. de clase mayor que nº de h. permit. en grupo ") + grupo.ABREV, "GRUPOS",
                   g);
    }

    for (int t = 0; t < NumProf; ++t) {
        ContarDisponibilidad("*", "*", ListaProf[t].ABREV, "*", 0, contadores);
        // A teacher whose counters are all zero gets no load check.
        bool alguno = false;
        for (int c = 0; c < n && !alguno; ++c)
            alguno = contadores[c] != 0;
        if (!alguno)
            continue;
        if (CargasProf && CargasProf[t] > PeriodosPermitidos(contadores))
            Anadir(W("Nº de h. de clase mayor que nº de h. permit. en prof. ") + ListaProf[t].ABREV,
                   "PROFES", t);
    }

    for (int a = 0; a < NumAula; ++a) {
        ContarDisponibilidad("*", "*", "*", ListaAula[a].ABREV, 0, contadores);
        if (CargasAula && CargasAula[a] > PeriodosPermitidos(contadores))
            Anadir(W("Nº de h. de clase mayor que nº de h. permit. en aula ") + ListaAula[a].ABREV,
                   "AULAS", a);
    }
}

} // namespace

char (*PNombresDias)[21] = NombresDiasModelo;

int Pruebas()
{
    // Each run starts a fresh error table with the heading as its first line.
    BorrarErroresVentana();
    AnadirError("ERRORES:", "", -1, -1);
    bool bloqueo = false;

    if (NumFilasAsig < 1) {
        AnadirError("No hay asignaturas para colocar.", "", -1, -1);
        bloqueo = true;
    } else {
        // Cleared before each check so that only that check's own findings set bloqueo.
        NumErrores = 0;
        ComprobarNomAsg();
        bloqueo |= NumErrores != 0;
        NumErrores = 0;
        ComprobarAsig();
        bloqueo |= NumErrores != 0;
        NumErrores = 0;
        ComprobarAsigProf();
        bloqueo |= NumErrores != 0;
        for (const char* tipo : {"Grup", "Prof", "Aula"}) {
            ComprobarGrupProfAula(tipo, -1);
            bloqueo |= NumErrores != 0;
        }
        // From here on the data stay as they are.
        AmbitoConsultas consultas;
        CuadrosFilas cuadros;

        // Kinds 1, 2 and 3 are group, teacher and room; a missing array skips its loop entirely.
        for (int g = 0; g < NumGrup && CargasGrup; ++g)
            CargasGrup[g] = CalcularCargaEntidad(1, g);
        for (int p = 0; p < NumProf && CargasProf; ++p)
            CargasProf[p] = CalcularCargaEntidad(2, p);
        for (int a = 0; a < NumAula && CargasAula; ++a)
            CargasAula[a] = CalcularCargaEntidad(3, a);

        for (int i = 0; i < NumFilasAsig && OrdenAsig; ++i) {
            OrdenAsig[i].Fila = i;
            // The row's usable slots, taken from its shared mark string, are ready before
            // AvisarFilas compares them with the hours.
            OrdenAsig[i].Huecos = ContarHuecosDisponibles(cuadros.De(i), nullptr);
        }

        // Connections are numbered from 1, so element 0 is never written.
        for (int c = 1; c <= MAX_CONEXION && PesoConexion; ++c)
            PesoConexion[c] = ContarMiembrosConexion(c);

        if (HacerComprobaciones &&
            ui::Mensaje(" ¿ HACER COMPROBACIONES ? ", "Atención", ui::Icono::Pregunta, ui::Botones::SiNo) !=
                ui::IDNO) {
            ui::TextoPanel(0, "-Un momento... comprobando.");
            ui::RelojDeArena(true);
            AnadirError("ADVERTENCIAS:", "", -1, -1);
            // Cleared so that only warnings decide the prompt at the end.
            NumErrores = 0;

            AvisarHuecosEntidades({ListaGrup, NumGrup, CargasGrup, RatioGrup,
                                   "Nº de huecos menor que nº de horas de clase en grupo: ", "GRUPOS"});
            AvisarHuecosEntidades({ListaProf, NumProf, CargasProf, RatioProf,
                                   "Nº de huecos menor que nº de horas de clase en prof: ", "PROFES"});
            AvisarHuecosEntidades({ListaAula, NumAula, CargasAula, RatioAula,
                                   "Nº de huecos menor que nº de horas de clase en aula: ", "AULAS"});
            AvisarFilas(cuadros);

            const int n = NumDias * NumHoras * 4;
            // Zero-initialised, four counters per day and period, and at least one element even
            // with an empty week.
            std::unique_ptr<int32_t[]> contadores(new (std::nothrow) int32_t[n > 0 ? n : 1]());
            if (!contadores) {
                ui::AvisoMemoriaInsuficiente("EN PRUEBAS 1");
                // Stops without the closing messages.
                return 0;
            }
            AvisarPeriodos(contadores.get());
        }
    }

    if (bloqueo) {
        // Left at 1 so the caller sees errors to show.
        NumErrores = 1;
        ui::Mensaje("Los errores impiden generar solucion.", "Atención", ui::Icono::Stop);
        return 0;
    }
    if (NumErrores) {
        // Answering no to inspecting the warnings lets generation go on; otherwise 0 stops it with
        // NumErrores set to 1.
        if (ui::Mensaje("Hay errores y/o advertencias que NO IMPIDEN poner en marcha el "
                        "generador.¿Inspeccionarlos?",
                        "Atención", ui::Icono::Pregunta, ui::Botones::SiNo) == ui::IDNO)
            return 1;
        NumErrores = 1;
        return 0;
    }
    return 1;
}
