/*
 * Prepares the organising pass. Numerar builds the keys, replaces the work arrays with zeroed ones
 * and runs Pruebas. It then gives each assignment row a difficulty and sorts OrdenAsig with
 * OrdenarShell through the two callbacks here. A row's difficulty adds the structural score of
 * CalcularDificultadAsig, the group, teacher and room ratios, and a weight from its hours against
 * its usable slots plus its connection. Every failure frees all work arrays and clears the status
 * panel. On success only the ratio arrays and PesoConexion go.
 */
#include "model/Numerar.h"

#include "model/Cargas.h"
#include "model/Claves.h"
#include "model/Marcas.h"
#include "model/Pruebas.h"
#include "model/Textos.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Estado.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

template <class T>
void Liberar(T*& p)
{
    delete[] p;
    p = nullptr;
}

// Zero-filled array, or null when memory ran out.
template <class T>
T* Reservar(int n)
{
    // Value-initialised, so every element starts at zero; a negative count gives an empty array.
    return new (std::nothrow) T[n > 0 ? n : 0]();
}

// What only the ordering needs; OrdenAsig itself waits for Apila.
void LiberarRatios()
{
    Liberar(RatioGrup);
    Liberar(RatioProf);
    Liberar(RatioAula);
    Liberar(PesoConexion);
}

void QuitarEstado()
{
    ui::TextoPanel(0, "");
    ui::RelojDeArena(false);
}

// Ratio of an entity of the row's key, 0 when the key names no record.
float Ratio(const float* ratios, int indice, int cuenta)
{
    if (!ratios || indice < 0 || indice >= cuenta)
        return 0.0f;
    return ratios[indice];
}

float DificultadFila(int i)
{
    FilaAsig* f = ObtenerFilaAsig(i);
    const ClaveAsig* k = ObtenerClaveAsig(i);
    if (!f || !k)
        return 0.0f;

    float grup = 0.0f;
    if (f->GRUP[0] != '\0')
        grup = Ratio(RatioGrup, k->Grup, NumGrup);

    float prof = 0.0f;
    if (f->PROF[0] != '\0' && f->PROF[0] != '*')
        prof = Ratio(RatioProf, k->Prof, NumProf);
    // A PATRON key sets 0.5 even when the text was empty or starred.
    if (k->Prof == PATRON)
        prof = 0.5f;

    float aula = 0.0f;
    // A '*' anywhere in the room text stops its ratio, where the teacher test looks only at the
    // first character.
    if (f->AULA[0] != '\0' && std::memchr(f->AULA, '*', strnlen(f->AULA, sizeof f->AULA)) == nullptr)
        aula = Ratio(RatioAula, k->Aula, NumAula);
    if (k->Aula == PATRON)
        aula = 0.5f;

    float utiles = static_cast<float>(OrdenAsig[i].Huecos);
    // Zero slots count as one, so the division stays finite.
    if (OrdenAsig[i].Huecos == 0)
        utiles = 1.0f;
    // The hours over the slots, stepped into three bands. 6 half periods over 20 slots give q 0.3
    // and d 0.6; over 8 slots, 0.75 and 7.5; over 4 slots, 1.5 and 30. TextoAMediasHoras also
    // trims NHORAS in place.
    const float q = static_cast<float>(TextoAMediasHoras(f->NHORAS)) / utiles;
    float d;
    if (q < 0.5f)
        d = q * 2.0f;
    else if (q < 1.0f)
        d = q * 10.0f;
    else
        d = q * 20.0f;
    if (f->NCON < NINGUNO && ConexionValida(f->NCON) && PesoConexion)
        d = d + PesoConexion[f->NCON];

    float v = CalcularDificultadAsig(i);
    v = v + grup;
    v = v + prof;
    v = v + aula;
    v = v + d;
    return v;
}

} // namespace

void LiberarTablasTrabajo()
{
    Liberar(UsoAulas);
    Liberar(AlumnosProf);
    Liberar(CargasProf);
    Liberar(CargasGrup);
    Liberar(CargasAula);
    Liberar(PonderacionesGrup);
    LiberarRatios();
    Liberar(OrdenAsig);
}

float CalcularDificultadAsig(int fila)
{
    const ClaveAsig* k = ObtenerClaveAsig(fila);
    if (!k || NumDias < 1)
        return 0.0f;
    // Tokens are signed bytes: a stray character's token may be negative.
    const auto* dur = reinterpret_cast<const signed char*>(k->Duraciones);
    const auto* col = reinterpret_cast<const signed char*>(k->Columnas);

    int n = 0;
    // n stops at the first zero token, but the maximum and odd tests below read seven tokens
    // whatever n is.
    while (n < static_cast<int>(sizeof k->Duraciones) && dur[n] != 0)
        ++n;
    const float a = static_cast<float>(n) / static_cast<float>(NumDias);

    int m = 0;
    bool media = false;
    for (int t = 0; t < 7; ++t) {
        if (dur[t] > m)
            m = dur[t];
        if (dur[t] % 2 == 1)
            media = true;
    }
    // Worked example: durations 2, 2, 3 in a five-day week give n 3, a 0.6, m 3 and v 30.6, and
    // the odd 3 makes it 306.
    float v = static_cast<float>(m * NumDias * 2) + a;
    if (media)
        v = v * 10.0f;

    // A "(" counts twice: once for opening and once as a token of the block.
    int c = 0;
    bool abierto = false;
    // Columns "(ab)" give c = 2 at '(', 3, 4, then 5 at ')' before the break, so v is multiplied
    // by 50. With no '(' first, c stays 0 and v is unchanged.
    for (int t = 0; t < 7; ++t) {
        if (col[t] == '(') {
            ++c;
            abierto = true;
        }
        if (abierto)
            ++c;
        if (col[t] == ')')
            break;
    }
    if (c != 0)
        v = v * static_cast<float>(10 * c);
    return v;
}

int CompararDificultad(int a, int b)
{
    if (OrdenAsig[a].Dificultad > OrdenAsig[b].Dificultad)
        return 1;
    if (OrdenAsig[a].Dificultad == OrdenAsig[b].Dificultad)
        return 0;
    return -1;
}

void IntercambiarOrden(int a, int b) { std::swap(OrdenAsig[a], OrdenAsig[b]); }

int Numerar()
{
    // On failure this returns before any status is shown or any array is touched.
    if (!AsignaClav())
        return 0;
    ui::TextoPanel(0, "-Un momento... organizando(Paso 1).");
    ui::RelojDeArena(true);

    // The arrays of the generator, then those of the ordering, each zeroed.
    LiberarTablasTrabajo();
    // Any failed allocation frees everything allocated so far, clears the panel and the hourglass,
    // shows the message naming the place, and returns 0.
    const auto falta = [](const char* lugar) {
        LiberarTablasTrabajo();
        QuitarEstado();
        ui::AvisoMemoriaInsuficiente(lugar);
        return 0;
    };
    if (!(UsoAulas = Reservar<int32_t>(3 * (NumAula + 5))))
        return falta("EN NUMERAR 6");
    if (!(AlumnosProf = Reservar<int32_t>(NumProf)))
        return falta("EN NUMERAR 7");
    if (!(CargasProf = Reservar<int32_t>(NumProf)))
        return falta("EN NUMERAR 8");
    if (!(CargasGrup = Reservar<int32_t>(NumGrup)))
        return falta("EN NUMERAR 9");
    if (!(CargasAula = Reservar<int32_t>(NumAula)))
        return falta("EN NUMERAR 10");
    if (!(PonderacionesGrup = Reservar<uint8_t>(NumGrup)))
        return falta("EN NUMERAR 11");
    if (!(RatioGrup = Reservar<float>(NumGrup + 5)))
        return falta("EN NUMERAR 1");
    if (!(RatioProf = Reservar<float>(NumProf + 5)))
        return falta("EN NUMERAR 2");
    if (!(RatioAula = Reservar<float>(NumAula + 5)))
        return falta("EN NUMERAR 3");
    if (!(PesoConexion = Reservar<float>(1000)))
        return falta("EN NUMERAR 4");
    if (!(OrdenAsig = Reservar<ItemOrden>(NumFilasAsig + 5)))
        return falta("EN NUMERAR 5");
    // Every teacher-assignment row's Asignados is cleared before Pruebas runs.
    for (int q = 0; q < NumAsigProf; ++q)
        std::memset(ListaAsigProf[q].Asignados, 0, sizeof ListaAsigProf[q].Asignados);

    if (!Pruebas()) {
        LiberarTablasTrabajo();
        QuitarEstado();
        return 0;
    }

    ui::TextoPanel(0, "-Un momento... organizando(Paso 2).");
    ui::RelojDeArena(true);
    for (int g = 0; g < NumGrup; ++g)
        PonderacionesGrup[g] = static_cast<uint8_t>(CalcularCargaPonderadaGrup(g, CargasGrup[g]));
    for (int i = 0; i < NumFilasAsig; ++i)
        OrdenAsig[i].Dificultad = DificultadFila(i);
    OrdenarShell(NumFilasAsig, CompararDificultad, IntercambiarOrden);

    // The status text and the hourglass stay for Apila.
    LiberarRatios();
    return 1;
}
