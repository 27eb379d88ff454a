/*
 * Owns the data set's arrays: ReservarDatos allocates all of them at fixed capacities,
 * LiberarDatos frees them, and InicializarDatos and LimpiarSolucion reset them in place so the
 * pointers stay valid between data sets. The accessors bound every index by the capacity, not the
 * count, so they return null only outside the array. The keys array has its own life:
 * ReservarClaves hands it out, LiberarClaves either parks it for the next ReservarClaves or frees
 * it, and SoltarClaves passes it to a caller who frees it with BorrarClaves. The connection
 * colours come from Paleta, so the palette must be filled before they are assigned.
 */
#include "model/Datos.h"

#include "model/Marcas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// Capacities (set by ReservarDatos; the distribution rows have theirs from the start).
int32_t MaxNomAsg = 0;
int32_t MaxGrup = 0;
int32_t MaxProf = 0;
int32_t MaxAula = 0;
int32_t MaxAsigProf = 500;
int32_t MaxFilasAsig = 0;
int32_t MaxSesiones = 0;
int32_t NumTextosCelda = 0;

NomAsg* ListaNomAsg = nullptr;
EntidadHorario* ListaGrup = nullptr;
EntidadHorario* ListaProf = nullptr;
EntidadHorario* ListaAula = nullptr;
FilaAsigProf* ListaAsigProf = nullptr;
FilaAsig* ListaFilasAsig = nullptr;
ClaveAsig* ListaClaves = nullptr;
Sesion* ListaSesiones = nullptr;
TextoCelda* ListaTextosCelda = nullptr;
Conexion* ListaConexiones = nullptr;
Cambio* ListaCambios = nullptr;

namespace {

// The keys' array that LiberarClaves put aside for the next ReservarClaves:
// every organising step makes its keys in pages already in use instead of a
// new zeroed array. Rows from `sucias` on are zero.
struct ArrayClaves {
    ClaveAsig* lista = nullptr;
    int capacidad = 0;
    // The `filas` of the ReservarClaves call that handed the array out, which is the number of
    // rows a run may have written.
    int sucias = 0;
};
ArrayClaves clavesGuardadas;
// The array ReservarClaves gave out last, while it is ListaClaves's.
ArrayClaves clavesEnUso;

} // namespace

int32_t NumNomAsg = 0;
int32_t NumGrup = 0;
int32_t NumProf = 0;
int32_t NumAula = 0;
int32_t NumAsigProf = 0;
int32_t NumFilasAsig = 0;
int32_t UltimaSesion = 0;
int32_t NumTextosEnUso = 0;
int32_t NumCambios = 0;

int32_t NumDias = 5;
int32_t NumHoras = 6;
int32_t MaxHorasProfDia = 5;
int32_t MinHorasProfDia = 2;
int32_t Corte1 = 0, Corte2 = 0, Corte3 = 0, Corte4 = 0;
int32_t Corte5 = 0, Corte6 = 0;
int32_t MediasHoras = 0;
int32_t SesionesMitadHora = 0;

uint8_t HayDatos = 0;
uint8_t HaySolucion = 0;
uint8_t SolucionModificada = 0;
uint8_t HacerComprobaciones = 1;
uint8_t ReorganizarAuto = 1;

char* ComentarioSolucion = nullptr;
char* ComentarioDatos = nullptr;
char* ComentarioHorario = nullptr;

namespace {
// ObtenerColorConexion picks only from entries 2 through 24 of the copy in Paleta.
constexpr int32_t kPaleta[NUM_COLORES] = {
    0xFFFFFF, 0x000000,
    0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, // blue
    0x00FF00, 0x00DF00, 0x00BF00, 0x009F00, // green
    0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF, // red
    0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0, // aqua
    0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF, // yellow
    0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF, // fuchsia
};

// CAPACIDAD_CAMBIOS is 2 * 12005 + 2000 = 26010 entries, so 26015 are allocated.
constexpr int kCambiosReservados = CAPACIDAD_CAMBIOS + 5;

template <class T>
T* Reservar(int n)
{
    // The trailing () value-initialises, so every record starts zeroed; nothrow makes a failure
    // return null, which ReservarDatos's chain checks.
    return new (std::nothrow) T[n]();
}

template <class T>
void Liberar(T*& p)
{
    // The pointer is set to null, so a second Liberar deletes null and does nothing, and
    // LiberarDatos can run on arrays that were never allocated.
    delete[] p;
    p = nullptr;
}

void LiberarCuadrosDe(EntidadHorario* lista, int n)
{
    if (!lista)
        return;
    // Walks every record up to capacity, not the count, so grids of records past the count are
    // freed too.
    for (int i = 0; i < n; ++i) {
        Liberar(lista[i].Cuadro);
        Liberar(lista[i].Ocupacion);
    }
}

void VaciarOcupacionesDe(EntidadHorario* lista, int n, int huecos)
{
    if (!lista)
        return;
    // Only the records in use; huecos must not exceed each grid's length of NumDias * NumHoras *
    // 2.
    for (int i = 0; i < n; ++i) {
        if (lista[i].Ocupacion)
            std::fill_n(lista[i].Ocupacion, huecos, LIBRE);
    }
}

// Record counts are outside input (files, imports); never walk past the arrays.
int Acotar(int n, int capacidad) { return std::clamp(n, 0, capacidad); }

// strnlen stops at tam, so a field with no terminator is not read past its size.
bool TieneMedio(const char* campo, size_t tam) { return memchr(campo, MEDIO, strnlen(campo, tam)) != nullptr; }
} // namespace

int32_t Paleta[NUM_COLORES] = {}; // filled by InicializarDatos

const char* FirmaFichero = "TALVEX-VD.15E";

Rectangulo RectDatos = {0, 0, 0, 0};
Rectangulo RectSoluc = {0, 0, 0, 0};
Rectangulo RectPref = {0, 0, 0, 0};

ItemOrden* OrdenAsig = nullptr;
float* RatioGrup = nullptr;
float* RatioProf = nullptr;
float* RatioAula = nullptr;
float* PesoConexion = nullptr;
int32_t* CargasGrup = nullptr;
int32_t* CargasProf = nullptr;
int32_t* CargasAula = nullptr;
int32_t* UsoAulas = nullptr;
int32_t* AlumnosProf = nullptr;
uint8_t* PonderacionesGrup = nullptr;

void VaciarFilaAsig(FilaAsig& fila)
{
    // Value-initialisation zeroes every field before the two sentinels are set.
    fila = FilaAsig{};
    fila.NCON = NINGUNO;
    fila.NIVELCON = NINGUNO;
}

bool DerivarCodigoGrupo(EntidadHorario& g)
{
    if (g.NIVEL[0] || g.CURSO[0] || g.GRUPO[0])
        return false;
    // At most four characters count, because the fifth byte of ABREV holds the terminator.
    std::size_t n = strnlen(g.ABREV, sizeof g.ABREV - 1);
    if (n == 0)
        return false;
    g.NIVEL[0] = g.ABREV[0];
    // With n == 3, "E2B" gives level "E", course '2', group 'B'; with n == 1, "A" gives "A" for
    // all three.
    g.NIVEL[1] = n == 4 ? g.ABREV[1] : '\0';
    g.NIVEL[2] = '\0';
    g.CURSO[0] = n <= 2 ? g.ABREV[0] : (n == 3 ? g.ABREV[1] : g.ABREV[2]);
    g.CURSO[1] = '\0';
    g.GRUPO[0] = g.ABREV[n - 1];
    g.GRUPO[1] = '\0';
    return true;
}

Sesion* ObtenerSesion(int i)
{
    // Bounded by MaxSesiones, so the spare records past it are never reachable here.
    if (!ListaSesiones || i < 0 || i >= MaxSesiones)
        return nullptr;
    return &ListaSesiones[i];
}

ClaveAsig* ObtenerClaveAsig(int i)
{
    // The keys array has MaxFilasAsig + 5 rows, but only the first MaxFilasAsig are reachable
    // here.
    if (!ListaClaves || i < 0 || i >= MaxFilasAsig)
        return nullptr;
    return &ListaClaves[i];
}

TextoCelda* ObtenerTextoCelda(int i)
{
    if (!ListaTextosCelda || i < 0 || i >= NumTextosCelda)
        return nullptr;
    return &ListaTextosCelda[i];
}

int ReservarDatos()
{
    // A second call must not leak what the first one allocated.
    LiberarDatos();

    MaxNomAsg = 400;
    MaxGrup = 400;
    MaxProf = 400;
    MaxAula = 400;
    MaxFilasAsig = 6000;
    MaxSesiones = CAPACIDAD_SESIONES;
    NumTextosCelda = CAPACIDAD_TEXTOS_CELDA;

    // The chain stops at the first null; the arrays after it stay null from the LiberarDatos
    // above, and the cleanup below frees only those that were set.
    bool bien = (ListaFilasAsig = Reservar<FilaAsig>(MaxFilasAsig + REPUESTO_REGISTROS)) &&
                (ListaSesiones = Reservar<Sesion>(MaxSesiones + REPUESTO_REGISTROS)) &&
                (ListaAsigProf = Reservar<FilaAsigProf>(MaxAsigProf + REPUESTO_REGISTROS)) &&
                (ListaNomAsg = Reservar<NomAsg>(MaxNomAsg + REPUESTO_REGISTROS)) &&
                (ListaProf = Reservar<EntidadHorario>(MaxProf)) &&
                (ListaGrup = Reservar<EntidadHorario>(MaxGrup)) &&
                (ListaAula = Reservar<EntidadHorario>(MaxAula)) &&
                (ListaTextosCelda = Reservar<TextoCelda>(NumTextosCelda)) &&
                (ComentarioSolucion = Reservar<char>(TAM_COMENTARIO)) &&
                (ComentarioDatos = Reservar<char>(TAM_COMENTARIO)) &&
                (ComentarioHorario = Reservar<char>(TAM_COMENTARIO_HORARIO)) &&
                (ListaCambios = Reservar<Cambio>(kCambiosReservados)) &&
                (ListaConexiones = Reservar<Conexion>(NUM_CONEXIONES));
    if (!bien) {
        LiberarDatos();
        return 0;
    }

    NumDias = 5;
    NumHoras = 6;
    Corte1 = Corte2 = Corte3 = Corte4 = 0;
    MaxHorasProfDia = 5;
    MinHorasProfDia = 2;
    // Called last, because its fills use the capacities set above.
    InicializarDatos();
    return 1;
}

void LiberarDatos()
{
    // Grids are freed before their records, because deleting the records would lose the grid
    // pointers.
    if (ListaGrup && ListaProf && ListaAula)
        LiberarCuadros();
    Liberar(ListaFilasAsig);
    Liberar(ListaSesiones);
    Liberar(ListaAsigProf);
    Liberar(ListaNomAsg);
    Liberar(ListaProf);
    Liberar(ListaGrup);
    Liberar(ListaAula);
    Liberar(ListaTextosCelda);
    Liberar(ComentarioSolucion);
    Liberar(ComentarioDatos);
    Liberar(ComentarioHorario);
    Liberar(ListaCambios);
    // LiberarClaves may park ListaClaves as the saved array, so the saved array is freed after it.
    LiberarClaves();
    BorrarClaves(clavesGuardadas.lista);
    clavesGuardadas = {};
    if (ListaConexiones) {
        // Each connection's member list is freed before the array that holds the pointers.
        for (int n = 0; n < NUM_CONEXIONES; ++n)
            Liberar(ListaConexiones[n].Miembros);
        Liberar(ListaConexiones);
    }
}

void InicializarDatos()
{
    // Zeroing a record drops its grid pointers: free them first.
    LiberarCuadros();
    // Fills run to capacity, so every record is reset, and empty records leave Cuadro and
    // Ocupacion null after LiberarCuadros.
    if (ListaNomAsg)
        std::fill_n(ListaNomAsg, MaxNomAsg, NomAsg{});
    if (ListaProf)
        std::fill_n(ListaProf, MaxProf, EntidadHorario{});
    if (ListaGrup)
        std::fill_n(ListaGrup, MaxGrup, EntidadHorario{});
    if (ListaAula)
        std::fill_n(ListaAula, MaxAula, EntidadHorario{});
    if (ListaAsigProf)
        std::fill_n(ListaAsigProf, MaxAsigProf, FilaAsigProf{});
    if (ListaFilasAsig) {
        for (int i = 0; i < MaxFilasAsig; ++i)
            VaciarFilaAsig(ListaFilasAsig[i]);
    }
    if (ComentarioDatos)
        memset(ComentarioDatos, 0, TAM_COMENTARIO);
    if (ComentarioSolucion)
        memset(ComentarioSolucion, 0, TAM_COMENTARIO);
    if (ComentarioHorario)
        memset(ComentarioHorario, 0, TAM_COMENTARIO_HORARIO);
    // Must come before the connection loop, because ObtenerColorConexion reads Paleta.
    std::copy_n(kPaleta, NUM_COLORES, Paleta);
    if (ListaConexiones) {
        // Records 0 through MAX_CONEXION, that is 0..999 of the 1002, get the default style.
        for (int n = 0; n <= MAX_CONEXION; ++n) {
            Conexion& c = ListaConexiones[n];
            Liberar(c.Miembros);
            c.COLORFONDO = ObtenerColorConexion(n);
            c.ESTILOFOND = 5;
            c.COLORFUENT = 0;
        }
    }
    NumTextosEnUso = 0;
    NumAula = 0;
    NumProf = 0;
    NumGrup = 0;
    NumAsigProf = 0;
    NumFilasAsig = 0;
    NumNomAsg = 0;
}

namespace {
void (*avisoSesionesRehechas)() = nullptr;
} // namespace

void InstalarAlRehacerSesiones(void (*aviso)()) { avisoSesionesRehechas = aviso; }

void AvisarSesionesRehechas()
{
    if (avisoSesionesRehechas)
        avisoSesionesRehechas();
}

void LimpiarSolucion(int conTextos)
{
    // Uses the current counts and week, so it runs before anything else is reset.
    VaciarOcupaciones();
    if (ListaSesiones) {
        Sesion limpia{};
        limpia.NCON = NINGUNO;
        limpia.NIVELCON = NINGUNO;
        // Most records are clean already (a table uses few of them): those are
        // only read, so clearing does not write the whole table each time.
        uint64_t palabrasLimpia[sizeof(Sesion) / 8];
        std::memcpy(palabrasLimpia, &limpia, sizeof limpia);
        for (int i = 0; i < MaxSesiones; ++i) {
            uint64_t palabras[sizeof(Sesion) / 8];
            std::memcpy(palabras, &ListaSesiones[i], sizeof palabras);
            uint64_t distinto = 0;
            for (size_t k = 0; k < sizeof(Sesion) / 8; ++k)
                distinto |= palabras[k] ^ palabrasLimpia[k];
            if (distinto)
                ListaSesiones[i] = limpia;
        }
    }
    UltimaSesion = 0;
    if (ListaAsigProf) {
        // Only the per-teacher counts of assigned groups are reset; the distribution itself is
        // kept.
        for (int i = 0; i < MaxAsigProf; ++i)
            memset(ListaAsigProf[i].Asignados, 0, sizeof ListaAsigProf[i].Asignados);
    }
    if (conTextos && ListaTextosCelda) {
        for (int i = 0; i < NumTextosCelda; ++i) {
            ListaTextosCelda[i] = TextoCelda{};
            // A Hueco of LIBRE marks the text record as free.
            ListaTextosCelda[i].Hueco = LIBRE;
        }
    }
    LiberarClaves();
    // The windows are notified only after the table is fully cleared.
    AvisarSesionesRehechas();
}

void LiberarCuadros()
{
    LiberarCuadrosDe(ListaGrup, MaxGrup);
    LiberarCuadrosDe(ListaProf, MaxProf);
    LiberarCuadrosDe(ListaAula, MaxAula);
}

int UsaMediasHoras()
{
    if (ListaFilasAsig) {
        const int n = Acotar(NumFilasAsig, MaxFilasAsig);
        for (int i = 0; i < n; ++i) {
            const FilaAsig& f = ListaFilasAsig[i];
            // The checks run in order and the first hit decides the code, so a row with the MEDIO
            // mark returns 1 even when sessions also start mid-period.
            if (TieneMedio(f.NHORAS, sizeof f.NHORAS) || TieneMedio(f.SESI, sizeof f.SESI) ||
                TieneMedio(f.SESICON, sizeof f.SESICON))
                return 1;
        }
    }
    if (HaySolucion && ListaSesiones) {
        // The min keeps the loop inside the array even if UltimaSesion is too large.
        const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
        for (int i = 0; i <= ultima; ++i) {
            // An odd slot is a second half: with NumHoras 6, slot 13 is day 1, period 0, half 1.
            if (ListaSesiones[i].Hueco >= 0 && ListaSesiones[i].Hueco % 2 == 1)
                return 2;
        }
    }
    if (ListaTextosCelda) {
        for (int i = 0; i < NumTextosCelda; ++i) {
            if (ListaTextosCelda[i].Hueco >= 0 && ListaTextosCelda[i].Hueco % 2 == 1)
                return 3;
        }
    }
    return 0;
}

ClaveAsig* ReservarClaves(int filas)
{
    // For example, 6000 + 5 = 6005 rows; a saved array is reused only when its capacity still
    // matches.
    const int capacidad = MaxFilasAsig + 5;
    filas = std::clamp(filas, 0, capacidad);
    ClaveAsig* lista = nullptr;
    if (clavesGuardadas.lista && clavesGuardadas.capacidad == capacidad) {
        lista = clavesGuardadas.lista;
        // Rows an earlier organising step wrote past this one's go back to zero.
        if (clavesGuardadas.sucias > filas)
            std::fill(lista + filas, lista + clavesGuardadas.sucias, ClaveAsig{});
    } else {
        BorrarClaves(clavesGuardadas.lista);
        // Zeroed by calloc: the rows a run never writes are never touched.
        lista = static_cast<ClaveAsig*>(std::calloc(static_cast<size_t>(capacidad), sizeof(ClaveAsig)));
    }
    // The saved array, if any, was either taken above or freed, so nothing stays parked while it
    // is in use.
    clavesGuardadas = {};
    // If calloc failed, nothing is recorded and null is returned.
    clavesEnUso = lista ? ArrayClaves{lista, capacidad, filas} : ArrayClaves{};
    return lista;
}

void BorrarClaves(ClaveAsig* lista) { std::free(lista); }

ClaveAsig* SoltarClaves()
{
    ClaveAsig* lista = ListaClaves;
    ListaClaves = nullptr;
    // Forgetting it here stops a later LiberarClaves from parking an array the caller will free.
    if (lista == clavesEnUso.lista)
        clavesEnUso = {};
    return lista;
}

void LiberarClaves()
{
    if (!ListaClaves)
        return;
    // Only an array ReservarClaves gave out is known well enough to keep.
    if (ListaClaves == clavesEnUso.lista && !clavesGuardadas.lista)
        clavesGuardadas = clavesEnUso;
    else
        BorrarClaves(ListaClaves);
    if (ListaClaves == clavesEnUso.lista)
        clavesEnUso = {};
    ListaClaves = nullptr;
}

void VaciarOcupaciones()
{
    // The week size comes from the current NumDias and NumHoras, and the counts are clamped to
    // capacity.
    const int huecos = HuecosSemana();
    VaciarOcupacionesDe(ListaProf, Acotar(NumProf, MaxProf), huecos);
    VaciarOcupacionesDe(ListaGrup, Acotar(NumGrup, MaxGrup), huecos);
    VaciarOcupacionesDe(ListaAula, Acotar(NumAula, MaxAula), huecos);
}

int32_t ObtenerColorConexion(int n)
{
    // A negative number still picks one of the 23 colours.
    int resto = n % 23;
    if (resto < 0)
        resto += 23;
    return Paleta[2 + resto];
}
