#pragma once
// The generator's optional conditions and the state of a run. The conditions
// are process-wide, saved in no file, and keep their values from one run to
// the next; the window shows them when it opens and writes them back.
#include <cstdint>

// Graded conditions: the search tries the start level first and relaxes down
// to the lowest one.
extern int8_t Potencia;         // maximum search depth, 1..6
extern int8_t Ponderacion;      // weighting, levels 0..1
extern int8_t PonderacionMin;
extern int8_t Alternancia;      // adjacent-day rule, levels 0..1
extern int8_t AlternanciaMin;
extern int8_t Contiguidad;      // contiguity, levels 0..2
extern int8_t ContiguidadMin;
extern int8_t Preferencias;     // undesired marks, levels 0..1
extern int8_t PreferenciasMin;
extern int8_t Prohibiciones;    // forbidden marks 'x' respected
extern int8_t MostrarCambiosActivo; // every chain found is shown before it is applied
extern char AsigPonderacionAlta;    // '?' none, 'P' beginning, 'F' end, 'A' alternating
extern int8_t EdificioSoloEnCortes; // a teacher changes building only at breaks
extern int32_t TiempoMaxSesion;     // minutes per ring, 0 = no limit
// SesionesMitadHora lives with the week parameters (model/Datos.h).

// Contiguity level that allows no gap in the teacher's week.
constexpr int CONTIGUIDAD_ESTRICTA = 'd';

// State of a run.
constexpr int TAM_MODO_GENERAR = 24;
extern char ModoGenerar[TAM_MODO_GENERAR]; // one of the seven mode strings
extern int32_t EstadoGenerar;     // 0 running, 1 stop or failure, 2 skip the ring
extern int32_t SesionActualGen;   // the run's cursor; -111 after a failed allocation
extern int32_t SesionReanudar;    // where a resumed run continues
extern int64_t HoraPausa;         // total clock (ms) when a ring failed
extern bool PausaArmada;          // an automatic resume is pending
extern int32_t ParoPulsado;       // Parar pressed: no automatic resume
extern int32_t ModoColocar;       // 1 placing modes, 0 moving modes
extern int32_t Regenerando;       // the run works on an existing solution
extern int32_t PasoRepaso;        // 0, or the review pass 1 or 2
extern int32_t MemoriaBusqueda;   // memory counter of the search
extern int32_t AvisoProfesorDado; // the teacher warning was shown for this ring
constexpr int32_t SESION_SIN_MEMORIA = -111;

// Last session attempted by each looping driver; never reset.
extern int32_t UltimaIntentadaTodas;
extern int32_t UltimaIntentadaNoColocadas;
extern int32_t UltimaIntentadaDesplazadas;

// The window's controls that carry the conditions: for each node of the
// conditions tree the index of its first checked child (-1 none checked),
// the depth slider and the time-limit box.
struct AjustesGen {
    int Ponderacion = -1;     // "No", "Si", "Obligatoria"
    int Alternancia = -1;     // "No", "Si", "Obligatoria"
    int Contiguidad = -1;     // "No", "Si", "Obligatoria"
    int Preferencias = -1;    // "No", "Si", "Obligatoria"
    int Prohibiciones = -1;   // "No", "Si"
    int MostrarCambios = -1;  // "No", "Si"
    int PonderacionAlta = -1; // "?", "Principio", "Final", "Alternas"
    int MitadHora = -1;       // "No", "Si"
    int Edificio = -1;        // "No", "Si"
    int Potencia = 2;         // slider 1..6
    int TiempoMaxSesion = 0;  // minutes, 0..1000
};

// The controls as the window shows them when it opens, from the globals.
AjustesGen AjustesDesdeCondiciones();
// Sets the globals from the controls; while a review pass runs the depth is 1
// (and contiguity is (2,1) in pass 2). Without half-period mode "Sesiones en
// mitad de una hora" is forced to "No", in the controls too.
void AplicarAjustes(AjustesGen& ajustes);
// Reads the controls from the generator's host and applies them.
void LeerCondiciones();
// Back to the values the program starts with.
void CondicionesPorDefecto();
