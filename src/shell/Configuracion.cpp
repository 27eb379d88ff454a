/*
 * Keeps the user settings in globals and turns them into one fixed-size byte image and back.
 * CodificarConfiguracion writes the six view records with their fonts, then the backup name and
 * interval, the week, the data folder, the titles and day names, the forty row labels, the screen
 * font, the reorganise flag and the window placement. DecodificarConfiguracion reads them in that
 * same order. Each reader fills a temporary and commits it only when the reader is still Ok, so a
 * short image leaves later fields at the defaults LeerConfiguracion set beforehand. Values are
 * clamped on the way in.
 */
#include "shell/Configuracion.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "shell/ArchivoDatos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

ObjetoFuente::ObjetoFuente() : Tamano(TamanoFuentePorDefecto) {}

// The views' Fuente pointers stay null until CrearFuentesCeldas links them to FuentesCeldas.
ConfigCelda ConfigCeldas[6];
ObjetoFuente FuentesCeldas[6];
char NombreRespaldo[256] = "RESPALDO";
double MinutosRespaldo = 10.0;
char DirDatos[81] = "";
char TextoHorario[21] = "HORARIO";
char TextoProf[21] = "PROFESOR";
char TextoGrup[21] = "GRUPO";
char TextoAula[21] = "AULA";
char NombresDias[7][21] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};
EtiquetaHora EtiquetasHoras[40];
ObjetoFuente FuentePantalla;
int32_t VentanaDatosMax = 0;
int32_t VentanaSolucMax = 0;
// Same defaults as PosicionVentanas::MedidasDatos, so resetting the placement from a default
// record keeps these numbers.
int32_t MedidasDatos[6] = {450, 530, 530, 530, 610, 530};

namespace {

// The size comes from the array type, so a caller cannot pass a wrong capacity.
template <std::size_t N>
void Copiar(char (&destino)[N], const char* origen)
{
    core::CopiarTexto(destino, N, origen);
}

// Resets colour to 0 and size to TamanoFuentePorDefecto before naming, so no old colour or size
// survives.
void NuevaFuente(ObjetoFuente& fuente, const char* nombre)
{
    fuente = ObjetoFuente();
    Copiar(fuente.Nombre, nombre);
}

int32_t Acotar(int32_t v, int32_t minimo, int32_t maximo)
{
    return std::clamp(v, minimo, maximo);
}

// ---- Reading ----

void LeerFuente(core::LectorBytes& lector, ObjetoFuente* fuente, int32_t tamanoMaximo)
{
    // All 112 bytes (4 + 100 + 4 + 4) are consumed even when `fuente` is null, so the next record
    // still starts in the right place.
    RegistroFuente r;
    r.Color = lector.I32();
    lector.Texto(r.Nombre, sizeof r.Nombre);
    r.Tamano = lector.I32();
    lector.Saltar(4);
    if (!lector.Ok() || !fuente)
        return;
    fuente->Color = r.Color;
    Copiar(fuente->Nombre, r.Nombre);
    // Example: a stored size of 0, or 1500 for a cell font (maximum 200), becomes 10.
    fuente->Tamano = r.Tamano > 0 && r.Tamano <= tamanoMaximo ? r.Tamano : TamanoFuentePorDefecto;
}

void LeerConfigCelda(core::LectorBytes& lector, ConfigCelda& c)
{
    // Read into a copy so that a record cut by the end of the file leaves the
    // configuration as it was.
    ConfigCelda n = c;
    // 220 bytes in all: 4 + 50 columns + 2 padding + 40 widths + 8 + 7 flags + 1 + 4 + 80 reserved
    // + 4 + 16 + 4, matching EscribirConfigCelda field by field.
    n.NLin = lector.I32();
    for (auto& col : n.Columnas)
        lector.Texto(col, sizeof col);
    lector.Saltar(2);
    for (auto& a : n.Anchos)
        a = lector.I32();
    n.Desde = lector.I32();
    n.Hasta = lector.I32();
    n.Lineas = lector.U8();
    n.Borrador = lector.U8();
    n.Color = lector.U8();
    n.AnadirListaProf = lector.U8();
    n.Comentarios = lector.U8();
    n.UnoSolo = lector.U8();
    n.AcumularGrupos = lector.U8();
    lector.Saltar(1);
    n.MediaCursor = lector.I32();
    lector.Bytes(n.Reservado, sizeof n.Reservado);
    lector.Saltar(4);
    n.EntidadCursor = lector.I32();
    n.DiaCursor = lector.I32();
    n.HuecoCursor = lector.I32();
    n.SesionCursor = lector.I32();
    lector.Saltar(4); // the font travels in its own record
    if (!lector.Ok())
        return;
    n.Fuente = c.Fuente;
    c = n;
}

// The length in minutes as the wording dialog takes it: its leading digits,
// no more than DigitosDuracion of them; a longer number is the largest the
// dialog takes. The printer adds these up over a day.
std::string DuracionAdmitida(const std::string& texto)
{
    std::size_t n = 0;
    while (n < texto.size() && texto[n] >= '0' && texto[n] <= '9')
        ++n;
    if (n <= DigitosDuracion)
        return texto.substr(0, n);
    const std::size_t primera = std::min(texto.find_first_not_of('0'), n);
    if (primera == n)
        return "0";
    return n - primera <= DigitosDuracion ? texto.substr(primera, n - primera) : std::string(DigitosDuracion, '9');
}

void LeerEtiqueta(core::LectorBytes& lector, EtiquetaHora& e)
{
    // The 47 bytes (4 + 21 + 11 + 11) are read into a fresh label, which replaces `e` only when
    // every read succeeded.
    EtiquetaHora n;
    lector.Texto(n.Numero, sizeof n.Numero);
    lector.Texto(n.Texto, sizeof n.Texto);
    lector.Bytes(n.Hora, sizeof n.Hora);
    lector.Bytes(n.Duracion, sizeof n.Duracion);
    if (!lector.Ok())
        return;
    // Short strings: the length byte may say no more than the field holds.
    for (char* corto : {n.Hora, n.Duracion}) {
        // Example: a length byte of 200 becomes 10, and the full field then has no terminator; a
        // length of 3 puts a NUL at index 4.
        auto largo = static_cast<uint8_t>(corto[0]);
        if (largo > 10)
            largo = 10;
        corto[0] = static_cast<char>(largo);
        if (largo < 10)
            corto[largo + 1] = '\0';
    }
    // The duration is rewritten through DuracionAdmitida, so a file cannot hand the printer more
    // than three digits per row.
    FijarTextoCorto(n.Duracion, DuracionAdmitida(TextoCorto(n.Duracion)));
    e = n;
}

template <std::size_t N>
void LeerTexto(core::LectorBytes& lector, char (&destino)[N])
{
    // Reading through a temporary leaves `destino` untouched when the read fails.
    char t[N];
    lector.Texto(t, N);
    if (lector.Ok())
        std::memcpy(destino, t, N);
}

// The ten 16-bit week parameters: sign-extended; a value out of range keeps
// the default set before the read. The data level only skips them: the data
// file holds the week.
void LeerParametros(core::LectorBytes& lector, int modo)
{
    int32_t v[10];
    bool completo = true;
    for (auto& x : v) {
        // All twenty bytes are read in every mode, so the fields after them stay aligned even when
        // mode 2 discards the values.
        x = lector.I16();
        completo = completo && lector.Ok();
    }
    if (!completo || modo == 2)
        return;
    auto tomar = [](int32_t& destino, int32_t valor, int32_t minimo, int32_t maximo) {
        if (valor >= minimo && valor <= maximo)
            destino = valor;
    };
    // Example: a stored NumHoras of 25 lies outside 1..20 and leaves the current value in place.
    tomar(NumDias, v[0], 1, 7);
    tomar(NumHoras, v[1], 1, 20);
    tomar(Corte1, v[2], 0, 20);
    tomar(Corte2, v[3], 0, 20);
    tomar(Corte3, v[4], 0, 20);
    tomar(Corte4, v[5], 0, 20);
    tomar(Corte5, v[6], 0, 20);
    tomar(Corte6, v[7], 0, 20);
    tomar(MaxHorasProfDia, v[8], 0, 20);
    tomar(MinHorasProfDia, v[9], 0, 20);
}

// Fields that other code uses as indexes or counts are kept within range.
void AcotarConfigCelda(ConfigCelda& c)
{
    c.NLin = Acotar(c.NLin, 1, 10);
    for (auto& a : c.Anchos)
        a = Acotar(a, 0, 2000);
    // With NumHoras at 0 the range still starts at 1. Example with 6 hours: Desde 5 and Hasta 3
    // are reset to 1..6.
    const int32_t horas = std::max(NumHoras, 1);
    c.Desde = Acotar(c.Desde, 1, horas);
    c.Hasta = Acotar(c.Hasta, 1, horas);
    if (c.Desde > c.Hasta) {
        c.Desde = 1;
        c.Hasta = horas;
    }
    // The dialog's check boxes are on or off.
    for (uint8_t* marca : {&c.Lineas, &c.Borrador, &c.Color, &c.AnadirListaProf, &c.Comentarios, &c.UnoSolo,
                           &c.AcumularGrupos})
        *marca = *marca ? 1 : 0;
    c.MediaCursor = Acotar(c.MediaCursor, 0, 1);
    c.EntidadCursor = Acotar(c.EntidadCursor, 0, 399);
    c.DiaCursor = Acotar(c.DiaCursor, 0, 6);
    // Kept even as a whole period: 37 becomes 36; 50 clamps to 38.
    c.HuecoCursor = Acotar(c.HuecoCursor, 0, 38) & ~1;
    // Any session outside -1..11999 becomes -1, the record's default.
    if (c.SesionCursor < -1 || c.SesionCursor >= 12000)
        c.SesionCursor = -1;
}

// ---- Writing ----

void EscribirFuente(core::EscritorBytes& e, const ObjetoFuente* fuente)
{
    // A view with no linked font still writes a full 112-byte record, from a default object:
    // colour 0, empty name, size 10.
    ObjetoFuente vacia;
    if (!fuente)
        fuente = &vacia;
    e.I32(fuente->Color);
    e.Texto(fuente->Nombre, sizeof fuente->Nombre);
    e.I32(fuente->Tamano);
    e.Ceros(4);
}

// Must mirror LeerConfigCelda byte for byte; the skipped bytes are written as zeros. The font
// pointer is never written, because the font follows as its own record.
void EscribirConfigCelda(core::EscritorBytes& e, const ConfigCelda& c)
{
    e.I32(c.NLin);
    for (const auto& col : c.Columnas)
        e.Texto(col, sizeof col);
    e.Ceros(2);
    for (int32_t a : c.Anchos)
        e.I32(a);
    e.I32(c.Desde);
    e.I32(c.Hasta);
    e.U8(c.Lineas);
    e.U8(c.Borrador);
    e.U8(c.Color);
    e.U8(c.AnadirListaProf);
    e.U8(c.Comentarios);
    e.U8(c.UnoSolo);
    e.U8(c.AcumularGrupos);
    e.Ceros(1);
    e.I32(c.MediaCursor);
    e.Bytes(c.Reservado, sizeof c.Reservado);
    e.Ceros(4);
    e.I32(c.EntidadCursor);
    e.I32(c.DiaCursor);
    e.I32(c.HuecoCursor);
    e.I32(c.SesionCursor);
    e.Ceros(4);
}

void EscribirEtiqueta(core::EscritorBytes& e, const EtiquetaHora& h)
{
    e.Texto(h.Numero, sizeof h.Numero);
    e.Texto(h.Texto, sizeof h.Texto);
    e.Bytes(h.Hora, sizeof h.Hora);
    e.Bytes(h.Duracion, sizeof h.Duracion);
}

void EscribirRect(core::EscritorBytes& e, const Rectangulo& r)
{
    // Same order as LeerRect: left, top, right, bottom, 16 bytes.
    e.I32(r.left);
    e.I32(r.top);
    e.I32(r.right);
    e.I32(r.bottom);
}

// One side of a saved rectangle: the far edge (the one that tells a window's
// rectangle from none) and the size kept when they lie within what a screen
// holds; the near edge follows them.
void AcotarLado(int32_t& cerca, int32_t& lejos)
{
    // The difference is taken in 64 bits, so extreme edges cannot overflow. Example: near -100000
    // and far 100 keep far at 100 and the size at 32767, so near becomes -32667. A far edge below
    // the near one gives size 0 and near = far.
    const int64_t medida = std::clamp<int64_t>(int64_t{lejos} - cerca, 0, CoordenadaMaxima);
    lejos = Acotar(lejos, -CoordenadaMaxima, CoordenadaMaxima);
    cerca = static_cast<int32_t>(std::max<int64_t>(lejos - medida, -CoordenadaMaxima));
}

Rectangulo LeerRect(core::LectorBytes& l)
{
    // The reader's state is not checked here; the caller commits all three rectangles only when
    // the reader is Ok.
    Rectangulo r;
    r.left = l.I32();
    r.top = l.I32();
    r.right = l.I32();
    r.bottom = l.I32();
    AcotarLado(r.left, r.right);
    AcotarLado(r.top, r.bottom);
    return r;
}

} // namespace

PosicionVentanas PosicionVentanasActual()
{
    // Only the globals are copied; Reservado keeps its default of 0.
    PosicionVentanas p;
    p.RectDatos = RectDatos;
    p.RectSoluc = RectSoluc;
    p.RectPref = RectPref;
    p.VentanaDatosMax = VentanaDatosMax;
    p.VentanaSolucMax = VentanaSolucMax;
    std::copy(std::begin(MedidasDatos), std::end(MedidasDatos), p.MedidasDatos);
    return p;
}

void FijarPosicionVentanas(const PosicionVentanas& p)
{
    RectDatos = p.RectDatos;
    RectSoluc = p.RectSoluc;
    RectPref = p.RectPref;
    VentanaDatosMax = p.VentanaDatosMax;
    VentanaSolucMax = p.VentanaSolucMax;
    std::copy(std::begin(p.MedidasDatos), std::end(p.MedidasDatos), MedidasDatos);
}

std::string TextoCorto(const char (&campo)[11])
{
    // The length byte is capped at 10 and strnlen stops earlier at a NUL. Example: length 5 over
    // "ab\0..." gives "ab".
    const std::size_t largo = std::min<std::size_t>(static_cast<uint8_t>(campo[0]), 10);
    return std::string(campo + 1, strnlen(campo + 1, largo));
}

void FijarTextoCorto(char (&campo)[11], const std::string& texto)
{
    // Longer text is cut to 10 bytes. Zeroing first puts a NUL after shorter text, as TextoCorto
    // and the file layout expect.
    const std::size_t largo = std::min<std::size_t>(texto.size(), 10);
    std::memset(campo, 0, sizeof campo);
    campo[0] = static_cast<char>(largo);
    std::memcpy(campo + 1, texto.data(), largo);
}

void CrearFuentesCeldas()
{
    // Must run before the settings are read; otherwise LeerFuente gets a null font and skips each
    // view's font.
    for (int i = 0; i < 6; ++i) {
        FuentesCeldas[i] = ObjetoFuente();
        ConfigCeldas[i].Fuente = &FuentesCeldas[i];
    }
}

void LiberarFuentesCeldas()
{
    // Only unlinks the fonts; FuentesCeldas is static storage, so nothing is freed. Writing
    // afterwards saves default fonts.
    for (auto& c : ConfigCeldas)
        c.Fuente = nullptr;
}

void ConfigCeldaPorDefecto(ConfigCelda* config)
{
    if (!config)
        return;
    // Columns 3 to 9 read "."; the first three get the item codes below.
    config->NLin = 2;
    for (auto& col : config->Columnas)
        Copiar(col, ".");
    Copiar(config->Columnas[0], "As4");
    Copiar(config->Columnas[1], "Pr4");
    Copiar(config->Columnas[2], "Gr");
    for (auto& a : config->Anchos)
        a = 40;
    config->Desde = 1;
    // Takes the current NumHoras, so the week must be set before this call;
    // ConfiguracionPorDefecto sets it first.
    config->Hasta = NumHoras;
    config->Lineas = 1;
    config->Borrador = 0;
    config->AnadirListaProf = 0;
    config->Comentarios = 0;
    config->UnoSolo = 0;
    config->AcumularGrupos = 0;
    config->MediaCursor = 0;
    config->DiaCursor = 0;
    config->HuecoCursor = 0;
}

void ConfiguracionPorDefecto()
{
    NumDias = 5;
    NumHoras = 6;
    Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
    MaxHorasProfDia = 5;
    MinHorasProfDia = 2;

    // The folder part of the current folder, with its trailing separator; a
    // folder too long for the field is left out rather than cut.
    const std::string carpeta =
        core::DividirRuta(core::Combinar(core::CarpetaActual(), "fich.ext")).carpeta;
    // The field holds 80 characters plus its terminator, so a folder of 81 or more is stored as
    // "".
    Copiar(DirDatos, carpeta.size() < sizeof DirDatos ? carpeta.c_str() : "");

    Copiar(TextoHorario, "HORARIO");
    Copiar(TextoProf, "PROFESOR");
    Copiar(TextoGrup, "GRUPO");
    Copiar(TextoAula, "AULA");
    static const char* const dias[7] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                        "VIERNES", "SABADO", "DOMINGO"};
    for (int d = 0; d < 7; ++d)
        Copiar(NombresDias[d], dias[d]);

    // Two rows per period p = i / 2 + 1. Example: i = 0 gives "1", "01:00", 60 minutes; i = 3
    // gives p = 2, with "\xBD" after its number, "02:30" and 30 minutes.
    for (int i = 0; i < 40; ++i) {
        EtiquetaHora& e = EtiquetasHoras[i];
        e = EtiquetaHora();
        const int p = i / 2 + 1;
        if (i % 2 == 0) {
            core::FormatearEn(e.Numero, sizeof e.Numero, "%d", p);
            core::FormatearEn(e.Texto, sizeof e.Texto, "%d", p);
            FijarTextoCorto(e.Hora, core::Formatear("%02d:00", p));
            FijarTextoCorto(e.Duracion, "60");
        } else {
            core::FormatearEn(e.Numero, sizeof e.Numero, "%d\xBD", p);
            core::FormatearEn(e.Texto, sizeof e.Texto, "%d\xBD", p);
            FijarTextoCorto(e.Hora, core::Formatear("%02d:30", p));
            FijarTextoCorto(e.Duracion, "30");
        }
    }

    ReorganizarAuto = 1;
    NuevaFuente(FuentePantalla, "Arial");
    // A default-built record resets all three rectangles, both states and the panel sizes.
    FijarPosicionVentanas(PosicionVentanas());

    // Views 0 and 1 (groups) blank their third column and views 2 and 3 (teachers) their second;
    // the room views keep all three.
    for (int i = 0; i < 6; ++i) {
        ConfigCelda& c = ConfigCeldas[i];
        ConfigCeldaPorDefecto(&c);
        if (i == 0 || i == 1)
            Copiar(c.Columnas[2], "-");
        else if (i == 2 || i == 3)
            Copiar(c.Columnas[1], "-");
        // Only linked fonts get a name; before CrearFuentesCeldas this step does nothing.
        if (c.Fuente)
            Copiar(c.Fuente->Nombre, "Arial");
    }
    Copiar(NombreRespaldo, "RESPALDO");
    MinutosRespaldo = 10.0;
}

int64_t TamanoFichero(const std::string& ruta)
{
    const int64_t t = core::Tamano(ruta);
    // A negative size (failure) and a folder both report 0.
    return t < 0 || core::EsCarpeta(ruta) ? 0 : t;
}

std::string RutaConfiguracion(int modo, const std::string& dirPrograma,
                              const std::string& ficheroDatos)
{
    // Mode 1 ignores the data file. Any other mode with no data file gives "", which
    // LeerConfiguracion in mode 2 treats as no file and EscribirConfiguracion refuses.
    if (modo == 1)
        return core::ResolverNombre(dirPrograma, "MORVADIN.CFG");
    if (ficheroDatos.empty())
        return {};
    core::PartesRuta partes = core::DividirRuta(ficheroDatos);
    partes.extension = ".CFG";
    return core::ResolverRuta(core::UnirRuta(partes));
}

bool NombreRespaldoValido(const char* nombre)
{
    if (!nombre || !*nombre)
        return false;
    const std::string_view n(nombre);
    // Rejects either separator, a drive colon and any "..", even inside a name such as "a..b".
    return n.find('/') == n.npos && n.find('\\') == n.npos && n.find(':') == n.npos &&
           n.find("..") == n.npos;
}

std::vector<uint8_t> CodificarConfiguracion()
{
    std::vector<uint8_t> datos;
    // The image is 4666 bytes: 6 × (220 + 112) + 256 + 8 + 20 + 81 + 4 × 21 + 7 × 21 + 40 × 47 +
    // 112 + 2 + 84.
    datos.reserve(TamanoConfiguracion);
    core::EscritorBytes e(datos);
    for (const auto& c : ConfigCeldas) {
        EscribirConfigCelda(e, c);
        EscribirFuente(e, c.Fuente);
    }
    e.Texto(NombreRespaldo, sizeof NombreRespaldo);
    e.F64(MinutosRespaldo);
    for (int32_t p : {NumDias, NumHoras, Corte1, Corte2, Corte3, Corte4, Corte5, Corte6,
                      MaxHorasProfDia, MinHorasProfDia})
        e.I16(static_cast<int16_t>(p));
    e.Texto(DirDatos, sizeof DirDatos);
    for (const char* t : {TextoHorario, TextoProf, TextoGrup, TextoAula})
        e.Texto(t, 21);
    for (const auto& d : NombresDias)
        e.Texto(d, sizeof d);
    for (const auto& h : EtiquetasHoras)
        EscribirEtiqueta(e, h);
    EscribirFuente(e, &FuentePantalla);
    e.I16(ReorganizarAuto ? 1 : 0);
    EscribirRect(e, RectDatos);
    EscribirRect(e, RectSoluc);
    EscribirRect(e, RectPref);
    e.I32(VentanaDatosMax);
    e.I32(VentanaSolucMax);
    for (int32_t m : MedidasDatos)
        e.I32(m);
    // The placement record's reserved field, which rounds it to 84 bytes.
    e.I32(0);
    return datos;
}

void DecodificarConfiguracion(const std::vector<uint8_t>& datos, int modo)
{
    // Must follow the order of CodificarConfiguracion exactly; the header's 4666 bytes are that
    // sum.
    core::LectorBytes l(datos);
    for (auto& c : ConfigCeldas) {
        LeerConfigCelda(l, c);
        LeerFuente(l, c.Fuente, TamanoFuenteCeldaMaximo);
    }

    char respaldo[256];
    l.Texto(respaldo, sizeof respaldo);
    if (l.Ok())
        Copiar(NombreRespaldo, NombreRespaldoValido(respaldo) ? respaldo : "RESPALDO");

    const double minutos = l.F64();
    if (l.Ok())
        MinutosRespaldo = std::isnan(minutos) ? 10.0 : std::clamp(minutos, 1.0, 100000.0);

    LeerParametros(l, modo);

    char dir[81];
    l.Texto(dir, sizeof dir);
    // Only the program-level file sets the data folder.
    if (l.Ok() && modo == 1)
        Copiar(DirDatos, dir);

    LeerTexto(l, TextoHorario);
    LeerTexto(l, TextoProf);
    LeerTexto(l, TextoGrup);
    LeerTexto(l, TextoAula);
    for (auto& d : NombresDias)
        LeerTexto(l, d);
    for (auto& h : EtiquetasHoras)
        LeerEtiqueta(l, h);
    LeerFuente(l, &FuentePantalla, TamanoFuenteMaximo);
    const int16_t reorganizar = l.I16();
    if (l.Ok())
        ReorganizarAuto = (reorganizar & 0xFF) ? 1 : 0;

    Rectangulo rects[3];
    for (auto& r : rects)
        r = LeerRect(l);
    if (l.Ok()) {
        RectDatos = rects[0];
        RectSoluc = rects[1];
        RectPref = rects[2];
    }
    const int32_t estadoDatos = l.I32();
    const int32_t estadoSoluc = l.I32();
    if (l.Ok()) {
        // A state outside 0..2 (normal, maximised, minimised) becomes 0.
        VentanaDatosMax = estadoDatos >= 0 && estadoDatos <= 2 ? estadoDatos : 0;
        VentanaSolucMax = estadoSoluc >= 0 && estadoSoluc <= 2 ? estadoSoluc : 0;
    }
    int32_t medidas[6];
    for (auto& m : medidas)
        m = Acotar(l.I32(), 0, CoordenadaMaxima);
    if (l.Ok())
        std::copy(std::begin(medidas), std::end(medidas), MedidasDatos);

    // Runs after every read, so Desde and Hasta are checked against the week that is finally in
    // place, including a week just read in mode 1.
    for (auto& c : ConfigCeldas)
        AcotarConfigCelda(c);
}

SemanaGuardada SemanaGuardada::Actual()
{
    // Same order as LeerParametros and the encoded image.
    return {{NumDias, NumHoras, Corte1, Corte2, Corte3, Corte4, Corte5, Corte6, MaxHorasProfDia,
             MinHorasProfDia}};
}

void SemanaGuardada::Poner() const
{
    int32_t* const destinos[10] = {&NumDias, &NumHoras, &Corte1, &Corte2, &Corte3,
                                   &Corte4, &Corte5, &Corte6, &MaxHorasProfDia, &MinHorasProfDia};
    for (int k = 0; k < 10; ++k)
        *destinos[k] = valores[k];
}

namespace {

// The defaults of a data set: its week stays (the data file holds it) and
// every view shows the whole of it.
void ConfiguracionDatosPorDefecto()
{
    // The week is saved first because ConfiguracionPorDefecto overwrites it with 5 days of 6
    // hours.
    const SemanaGuardada semana = SemanaGuardada::Actual();
    ConfiguracionPorDefecto();
    semana.Poner();
    for (ConfigCelda& c : ConfigCeldas)
        c.Hasta = std::max(NumHoras, 1);
}

// A data set without a settings file of its own keeps every setting the
// data set before it left; only the views open on the whole of its week,
// which may be longer than the last one.
void SinConfiguracionDeDatos()
{
    for (ConfigCelda& c : ConfigCeldas) {
        c.Desde = 1;
        c.Hasta = std::max(NumHoras, 1);
    }
}

} // namespace

void LeerConfiguracion(const std::string& ruta, int modo)
{
    try {
        if (modo == 2) {
            // A missing file or a folder leaves every setting as it was, except the views' period
            // range.
            if (ruta.empty() || !core::Existe(ruta) || core::EsCarpeta(ruta)) {
                SinConfiguracionDeDatos();
                return;
            }
            // Only a regular file is deleted for being short: a pipe or a
            // device of that name is no settings file of ours.
            if (core::EsArchivoRegular(ruta) && TamanoFichero(ruta) < TamanoMinimoConfiguracion) {
                // The short file is deleted so that the next write replaces it.
                core::Borrar(ruta);
                SinConfiguracionDeDatos();
                return;
            }
        }
        // Nothing past the layout is read, whatever the file's size; the file
        // is in memory before any setting changes. A file that cannot be
        // opened for reading and writing is ignored.
        std::vector<uint8_t> datos;
        // At most TamanoConfiguracion bytes are read. The defaults are set after the read, so a
        // failed or refused read still leaves the settings at their defaults.
        const bool leido = !EsSoloLectura(ruta) && core::LeerPrincipio(ruta, datos, TamanoConfiguracion);
        if (modo == 2)
            ConfiguracionDatosPorDefecto();
        else
            ConfiguracionPorDefecto();
        if (!leido)
            return;
        // In either mode, an image under 3300 bytes is deleted and the settings stay at their
        // defaults.
        if (static_cast<int64_t>(datos.size()) < TamanoMinimoConfiguracion) {
            core::Borrar(ruta);
            return;
        }
        DecodificarConfiguracion(datos, modo);
    } catch (const std::bad_alloc&) {
        // As silent as every other failure of this file.
    }
}

bool EscribirConfiguracion(const std::string& ruta)
{
    // Refuses an empty path and a read-only file before encoding anything.
    if (ruta.empty() || EsSoloLectura(ruta))
        return false;
    const std::vector<uint8_t> datos = CodificarConfiguracion();
    core::EscrituraSegura escritura(ruta);
    // Space is checked before writing; because of &&, Confirmar runs only when Escribir succeeded.
    if (!escritura.HayEspacio(static_cast<int64_t>(datos.size())))
        return false;
    return escritura.Escribir(datos) && escritura.Confirmar();
}
