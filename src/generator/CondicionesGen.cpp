/*
 * Holds the generator's condition globals and run-state globals with their starting values, and
 * translates between those globals and the window's condition controls in both directions.
 * AjustesDesdeCondiciones turns each (start, minimum) level pair into the index of the child to
 * check. AplicarAjustes turns checked children back into pairs, clamping the depth and overriding
 * depth and contiguity while a review pass runs. LeerCondiciones wraps the host's reading of the
 * controls between the two, and CondicionesPorDefecto restores the starting values of the
 * conditions but not of the run state.
 */
#include "generator/CondicionesGen.h"

#include "generator/AnfitrionGenerador.h"
#include "model/Datos.h"

#include <cstring>

int8_t Potencia = 2;
int8_t Ponderacion = 0;
int8_t PonderacionMin = 0;
int8_t Alternancia = 0;
int8_t AlternanciaMin = 0;
int8_t Contiguidad = 0;
int8_t ContiguidadMin = 0;
int8_t Preferencias = 0;
int8_t PreferenciasMin = 0;
int8_t Prohibiciones = 1;
int8_t MostrarCambiosActivo = 0;
char AsigPonderacionAlta = '?';
int8_t EdificioSoloEnCortes = 1;
int32_t TiempoMaxSesion = 0;

char ModoGenerar[TAM_MODO_GENERAR] = "";
int32_t EstadoGenerar = 0;
int32_t SesionActualGen = 0;
int32_t SesionReanudar = 0;
int64_t HoraPausa = 0;
bool PausaArmada = false;
int32_t ParoPulsado = 0;
int32_t ModoColocar = 1;
int32_t Regenerando = 0;
int32_t PasoRepaso = 0;
int32_t MemoriaBusqueda = 0;
int32_t AvisoProfesorDado = 0;

int32_t UltimaIntentadaTodas = 0;
int32_t UltimaIntentadaNoColocadas = 0;
int32_t UltimaIntentadaDesplazadas = 0;

namespace {

// Levels of a three-way node: "No", "Si", "Obligatoria".
void Graduada(int hijo, int8_t& inicio, int8_t& minimo)
{
    // Child 0 gives the pair (0,0), child 1 gives (1,0) and child 2 gives (1,1); the -1 of an
    // unchecked node leaves the pair unchanged.
    switch (hijo) {
    case 0: inicio = 0; minimo = 0; break;
    case 1: inicio = 1; minimo = 0; break;
    case 2: inicio = 1; minimo = 1; break;
    default: break; // nothing checked: unchanged
    }
}

// Only 0 or 1 overwrite the value, so the -1 of an unchecked node keeps the current setting.
void SiNo(int hijo, int8_t& valor)
{
    if (hijo == 0 || hijo == 1)
        valor = static_cast<int8_t>(hijo);
}

// Inverse of Graduada: (0,0) gives 0, (1,0) gives 1 and (1,1) gives 2; a pair whose sum falls
// outside 0..2 shows as "No".
int HijoGraduada(int inicio, int minimo)
{
    const int hijo = inicio + minimo;
    return hijo >= 0 && hijo <= 2 ? hijo : 0;
}

} // namespace

AjustesGen AjustesDesdeCondiciones()
{
    AjustesGen a;
    a.Ponderacion = HijoGraduada(Ponderacion, PonderacionMin);
    a.Alternancia = HijoGraduada(Alternancia, AlternanciaMin);
    a.Preferencias = HijoGraduada(Preferencias, PreferenciasMin);
    // Contiguity is mapped separately because its start level is stored as 2: (0,0) is "No" and
    // (2,2) is "Obligatoria". A start of 2 with any other minimum, such as the (2,1) of review
    // pass 2, is "Si"; any remaining pair is "No".
    if (Contiguidad == 0 && ContiguidadMin == 0)
        a.Contiguidad = 0;
    else if (Contiguidad == 2 && ContiguidadMin == 2)
        a.Contiguidad = 2;
    else if (Contiguidad == 2)
        a.Contiguidad = 1;
    else
        a.Contiguidad = 0;
    a.Prohibiciones = Prohibiciones ? 1 : 0;
    a.MostrarCambios = MostrarCambiosActivo ? 1 : 0;
    switch (AsigPonderacionAlta) {
    case 'P': a.PonderacionAlta = 1; break;
    case 'F': a.PonderacionAlta = 2; break;
    case 'A': a.PonderacionAlta = 3; break;
    default: a.PonderacionAlta = 0; break;
    }
    a.MitadHora = SesionesMitadHora ? 1 : 0;
    a.Edificio = EdificioSoloEnCortes ? 1 : 0;
    a.Potencia = Potencia;
    a.TiempoMaxSesion = TiempoMaxSesion;
    return a;
}

void AplicarAjustes(AjustesGen& a)
{
    // The slider value is clamped to 1..6, so 9 becomes 6 and 0 becomes 1, except during a review
    // pass, where the depth is always 1.
    int potencia = a.Potencia;
    if (potencia < 1)
        potencia = 1;
    if (potencia > 6)
        potencia = 6;
    Potencia = static_cast<int8_t>(PasoRepaso != 0 ? 1 : potencia);

    Graduada(a.Ponderacion, Ponderacion, PonderacionMin);
    Graduada(a.Alternancia, Alternancia, AlternanciaMin);
    if (PasoRepaso == 2) {
        Contiguidad = 2;
        ContiguidadMin = 1;
    } else {
        switch (a.Contiguidad) {
        case 0: Contiguidad = 0; ContiguidadMin = 0; break;
        case 1:
            Contiguidad = 2;
            // "Si" lets the placing modes relax contiguity down to 0. In any mode whose string
            // contains "Mover", the minimum stays at 1.
            ContiguidadMin = std::strstr(ModoGenerar, "Mover") ? 1 : 0;
            break;
        case 2: Contiguidad = 2; ContiguidadMin = 2; break;
        default: break;
        }
    }
    Graduada(a.Preferencias, Preferencias, PreferenciasMin);
    SiNo(a.Prohibiciones, Prohibiciones);
    SiNo(a.MostrarCambios, MostrarCambiosActivo);
    switch (a.PonderacionAlta) {
    case 0: AsigPonderacionAlta = '?'; break;
    case 1: AsigPonderacionAlta = 'P'; break;
    case 2: AsigPonderacionAlta = 'F'; break;
    case 3: AsigPonderacionAlta = 'A'; break;
    default: break;
    }
    if (a.MitadHora == 0 || a.MitadHora == 1)
        SesionesMitadHora = a.MitadHora;
    // Without half periods the setting is forced off in the controls too, which LeerCondiciones
    // detects and writes back to the host.
    if (MediasHoras == 0) {
        SesionesMitadHora = 0;
        a.MitadHora = 0;
    }
    int8_t edificio = EdificioSoloEnCortes;
    SiNo(a.Edificio, edificio);
    EdificioSoloEnCortes = edificio;
    // The time limit is copied without a range check.
    TiempoMaxSesion = a.TiempoMaxSesion;
}

void LeerCondiciones()
{
    AjustesGen a = AjustesDesdeCondiciones();
    Anfitrion().LeerAjustes(a);
    // The value read from the host is kept so that a change forced by AplicarAjustes is written
    // back, and the window does not go on showing "Si".
    const int mitadHora = a.MitadHora;
    AplicarAjustes(a);
    if (a.MitadHora != mitadHora)
        Anfitrion().EscribirAjustes(a);
}

void CondicionesPorDefecto()
{
    Potencia = 2;
    Ponderacion = PonderacionMin = 0;
    Alternancia = AlternanciaMin = 0;
    Contiguidad = ContiguidadMin = 0;
    Preferencias = PreferenciasMin = 0;
    Prohibiciones = 1;
    MostrarCambiosActivo = 0;
    AsigPonderacionAlta = '?';
    SesionesMitadHora = 0;
    EdificioSoloEnCortes = 1;
    TiempoMaxSesion = 0;
}
