#include "shell/ArchivoSolucion.h"

#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "model/Regenerar.h"
#include "model/SesionArchivo.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoDatosAntiguo.h"
#include "shell/AvisosLectura.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr const char* kImposibleAbrir = "Imposible abrir archivo";
constexpr const char* kIncompatible = "FICHERO DE RESULTADOS INCOMPATIBLE";
constexpr const char* kNoCaben = "Este resultado no caben en la memoria de TALVEX en su actual "
                                 "configuración. Consulte el manual.";
constexpr std::size_t kTextoCelda = 148;

// The largest solution file the session capacity allows, and the part of a
// companion that its cut count can reach.
int64_t TamanoMaximoSolucion()
{
    return static_cast<int64_t>(TAM_CABECERA_MAXIMA) + int64_t{MaxSesiones} * 68 + TAM_COMENTARIO;
}

std::size_t TamanoUtilTextos()
{
    return TAM_CABECERA_MAXIMA + static_cast<std::size_t>(NumTextosCelda) * kTextoCelda;
}

void Avisar(const char* texto) { ui::Mensaje(texto, "Atención", ui::Icono::Stop); }

// ---- Session records --------------------------------------------------------

// One session record in the layout of `version`; the fields an older
// layout lacks stay as VaciarRegistroSesion left them.
void LeerRegistro(core::LectorBytes& l, RegistroSesionSolucion& r, unsigned char version)
{
    VaciarRegistroSesion(r);
    l.Texto(r.Asig, 5);
    l.Texto(r.Grup, 5);
    l.Texto(r.Prof, 5);
    if (version >= 'A')
        l.Texto(r.ProfElegido, 5);
    l.Texto(r.Aula, 5);
    l.Texto(r.AulaElegida, 5);
    if (version >= 'D') {
        l.Texto(r.GrupReasig, 5);
        l.Texto(r.ProfReasig, 5);
        l.Texto(r.AulaReasig, 5);
        l.Saltar(1);
    }
    r.Siguiente = l.I16();
    if (version >= 'B' && version < 'D')
        l.Saltar(1);
    r.Flags = l.U8();
    if (version >= 'D')
        l.Saltar(1);
    if (version < '9') {
        // Periods of the week, doubled into half-period slots.
        uint8_t inicio = l.U8();
        r.Hueco = static_cast<int16_t>(inicio == 255 ? LIBRE : inicio * 2);
        r.Duracion = static_cast<uint8_t>(std::min(l.U8() * 2, 127));
    } else {
        r.Hueco = l.I16();
        r.Duracion = l.U8();
    }
    if (version >= 'D')
        l.Saltar(1);
    r.NumAlum = l.I16();
    r.TIPO = static_cast<char>(l.U8());
    if (version < 'B')
        return;
    if (version >= 'D')
        l.Saltar(1);
    r.NCON = l.I16();
    r.PosBloque = l.I16();
    r.NumBloque = l.I16();
    if (version < 'D') {
        l.Saltar(2);
        return;
    }
    r.TIPOCON = static_cast<char>(l.U8());
    l.Saltar(1);
    r.NIVELCON = l.I16();
}

// Writes session i into the grids it uses. The caller has checked that the
// session lies within one day of the week.
void Colocar(int i, Sesion& s)
{
    auto poner = [&](EntidadHorario* lista, int cuenta, int entidad) {
        if (entidad < 0 || entidad >= cuenta || !lista[entidad].Ocupacion)
            return;
        for (int k = 0; k < s.Duracion; ++k)
            lista[entidad].Ocupacion[s.Hueco + k] = i;
    };
    poner(ListaGrup, NumGrup, GrupSesion(&s));
    poner(ListaProf, NumProf, ProfSesion(&s));
    poner(ListaAula, NumAula, AulaSesion(&s));
}

// A session that does not fit inside one day of the week is not placed.
bool CabeEnElDia(const Sesion& s)
{
    const int huecosDia = NumHoras * 2;
    return s.Hueco >= 0 && s.Duracion >= 1 && s.Hueco + s.Duracion <= HuecosSemana() &&
           s.Hueco / huecosDia == (s.Hueco + s.Duracion - 1) / huecosDia;
}

// The length the session's row gives it: the session split's token at the
// session's place among the sessions of its row read so far; one period when
// the row names none the week holds.
int DuracionDeSuFila(int i)
{
    const Sesion& s = *ObtenerSesion(i);
    const FilaAsig* f = s.FilaAsig >= 0 ? ObtenerFilaAsig(s.FilaAsig) : nullptr;
    if (!f)
        return 2;
    int anteriores = 0;
    for (int j = 0; j < i; ++j)
        anteriores += ObtenerSesion(j)->FilaAsig == s.FilaAsig;
    const int token = ObtenerTokenSesiones(f->SESI, anteriores);
    return token >= 1 && token <= std::min(HuecosSemana(), int{INT8_MAX}) ? token : 2;
}

// Ring links come from the file: a link outside the table, or a session whose
// links never lead back to it, makes that session a ring of its own.
void RepararAnillos()
{
    const int n = UltimaSesion + 1;
    for (int i = 0; i < n; ++i) {
        Sesion* s = ObtenerSesion(i);
        if (s->Siguiente < 0 || s->Siguiente >= n)
            s->Siguiente = i;
    }
    std::vector<uint8_t> estado(n, 0); // 0 not seen, 1 on the current walk, 2 done
    std::vector<uint8_t> enAnillo(n, 0);
    std::vector<int> camino;
    for (int i = 0; i < n; ++i) {
        if (estado[i])
            continue;
        camino.clear();
        int x = i;
        while (estado[x] == 0) {
            estado[x] = 1;
            camino.push_back(x);
            x = ObtenerSesion(x)->Siguiente;
        }
        if (estado[x] == 1) {
            int y = x;
            do {
                enAnillo[y] = 1;
                y = ObtenerSesion(y)->Siguiente;
            } while (y != x);
        }
        for (int c : camino)
            estado[c] = 2;
    }
    for (int i = 0; i < n; ++i) {
        if (!enAnillo[i])
            ObtenerSesion(i)->Siguiente = i;
    }
}

// ---- Cell texts ---------------------------------------------------------------

void LeerTextoCelda(core::LectorBytes& l, TextoCelda& t, unsigned char version, int indice, AvisosLectura& avisos)
{
    t = TextoCelda{};
    if (version < '9') {
        // One byte: a period of the week, as the session starts of those versions.
        uint8_t periodo = l.U8();
        t.Hueco = periodo == 255 ? LIBRE : static_cast<int16_t>(periodo * 2);
    } else if (version == 'A') {
        uint8_t bajo = l.U8();
        l.Saltar(1);
        t.Hueco = bajo == 255 ? LIBRE : bajo;
    } else {
        t.Hueco = l.I16();
    }
    if (t.Hueco < 0)
        t.Hueco = LIBRE;
    l.Texto(t.Prof, sizeof t.Prof);
    l.Texto(t.Grup, sizeof t.Grup);
    l.Texto(t.Aula, sizeof t.Aula);
    for (auto& linea : t.Lineas)
        l.Texto(linea, sizeof linea);
    if (version >= '9' && version != 'A')
        l.Saltar(1);
    avisos.NombrarCortes(l, core::Formatear("Textos de celda, registro %d", indice + 1),
                         {{"Profesor", t.Prof, sizeof t.Prof},
                          {"Grupo", t.Grup, sizeof t.Grup},
                          {"Aula", t.Aula, sizeof t.Aula},
                          {"Línea 1", t.Lineas[0], sizeof t.Lineas[0]},
                          {"Línea 2", t.Lineas[1], sizeof t.Lineas[1]},
                          {"Línea 3", t.Lineas[2], sizeof t.Lineas[2]},
                          {"Línea 4", t.Lineas[3], sizeof t.Lineas[3]},
                          {"Línea 5", t.Lineas[4], sizeof t.Lineas[4]}});
    if (version < 'B') {
        ConvertirOemCampo(t.Prof, sizeof t.Prof);
        ConvertirOemCampo(t.Grup, sizeof t.Grup);
        ConvertirOemCampo(t.Aula, sizeof t.Aula);
        for (auto& linea : t.Lineas)
            ConvertirOemCampo(linea, sizeof linea);
    }
}

void EscribirTextoCelda(core::EscritorBytes& e, const TextoCelda& t)
{
    e.I16(t.Hueco);
    e.Texto(t.Prof, sizeof t.Prof);
    e.Texto(t.Grup, sizeof t.Grup);
    e.Texto(t.Aula, sizeof t.Aula);
    for (const auto& linea : t.Lineas)
        e.Texto(linea, sizeof linea);
    e.U8(0);
}

// A cell-text record: the slot (one byte before version 9, two from it),
// the three abbreviations and five lines, and a spare byte from version B.
std::size_t TamanoRegistroTexto(unsigned char version)
{
    const std::size_t textos = 3 * 5 + 5 * 26;
    if (version < '9')
        return 1 + textos;
    return version == 'A' ? 2 + textos : 2 + textos + 1;
}

// The companion's header and the number of records the reader takes from
// it; false when the file is shorter than that count says.
bool CabeceraTextosCelda(const std::vector<uint8_t>& datos, CabeceraTexto& cabecera, int& n)
{
    if (!LeerCabeceraTexto(datos, 1, cabecera))
        return false;
    n = static_cast<int>(std::clamp<int64_t>(cabecera.numeros[0], 0, NumTextosCelda));
    // Its signature is not compared, but its letter gives the record layout.
    const std::size_t registro = TamanoRegistroTexto(VersionDeFirma(cabecera.firma));
    return datos.size() - cabecera.inicioDatos >= static_cast<std::size_t>(n) * registro;
}

// Reads the companion's records into cell texts 0 onwards. False when the
// file is shorter than its count says.
bool LeerTextosCelda(const std::vector<uint8_t>& datos, AvisosLectura& avisos)
{
    CabeceraTexto cabecera;
    int n = 0;
    if (!CabeceraTextosCelda(datos, cabecera, n))
        return false;
    const unsigned char version = VersionDeFirma(cabecera.firma);
    core::LectorBytes l(datos.data() + cabecera.inicioDatos, datos.size() - cabecera.inicioDatos);
    avisos.NuevoLector();
    for (int i = 0; i < n; ++i)
        LeerTextoCelda(l, *ObtenerTextoCelda(i), version, i, avisos);
    if (!l.Ok())
        return false;
    NumTextosEnUso = 0;
    for (int i = 0; i < n; ++i) {
        const TextoCelda& t = *ObtenerTextoCelda(i);
        if (t.Hueco == LIBRE)
            continue;
        ++NumTextosEnUso;
        if (!Enlaces.LineaTextoCeldaLeida)
            continue;
        for (const auto& linea : t.Lineas) {
            if (linea[0])
                Enlaces.LineaTextoCeldaLeida(linea);
        }
    }
    return true;
}

// Why the reader refuses a solution file's bytes, found before it touches
// the solution: null when it takes them, with their header in `cabecera`.
const char* RechazoSolucion(const std::vector<uint8_t>& datos, CabeceraTexto& cabecera)
{
    const bool cabeceraLeida = LeerCabeceraTexto(datos, 1, cabecera);
    const unsigned char version = VersionDeFirma(cabecera.firma);
    if (!cabeceraLeida || !FirmaCompatible(cabecera.firma) || version < '4')
        return kIncompatible;
    // The last index of the sessions: -1 for none; one below that names no
    // table of sessions and is refused as one too large is, not read as one
    // session.
    const int64_t ultima = cabecera.numeros[0];
    if (ultima < -1 || ultima + 1 > MaxSesiones)
        return kNoCaben;
    // Exactly its sessions and its comment: a shorter file was cut, a longer
    // one holds sessions its count leaves out (another file's, or damaged).
    const uint64_t tamano = cabecera.inicioDatos +
                            static_cast<uint64_t>(ultima + 1) * TamanoRegistroSesion(version) + TAM_COMENTARIO;
    return datos.size() == tamano ? nullptr : kIncompatible;
}

// Reads the companion beside the solution file `camino`, when there is one,
// as far as the reader takes it: null when the reader takes it (`existe`
// tells whether there was one), else the reader's message.
const char* LeerTextosAcompanantes(const std::string& camino, std::vector<uint8_t>& textos, bool& existe)
{
    // Records past the companion's capacity are never read: neither are
    // their bytes.
    const std::string rutaTextos = core::ResolverRuta(RutaTextosCelda(camino));
    existe = core::Existe(rutaTextos);
    if (!existe)
        return nullptr;
    if (EsSoloLectura(rutaTextos) || !core::LeerPrincipio(rutaTextos, textos, TamanoUtilTextos()))
        return kImposibleAbrir;
    CabeceraTexto cabecera;
    int n = 0;
    return CabeceraTextosCelda(textos, cabecera, n) ? nullptr : kIncompatible;
}

// A solution file and its companion are put in place together: what a save
// killed among its renames left is put in place before either is read.
void TerminarPar(const std::string& camino)
{
    const core::PartesRuta p = core::DividirRuta(camino);
    const std::string carpeta = p.unidad + p.carpeta;
    core::TerminarEscriturasCortadas(carpeta.empty() ? std::string(".") : carpeta);
}

// A read that failed after the solution was emptied leaves no solution.
void Rechazar(const char* mensaje)
{
    LimpiarSolucion(1);
    if (ComentarioSolucion)
        std::memset(ComentarioSolucion, 0, TAM_COMENTARIO); // nor a comment read from it
    NumTextosEnUso = 0;
    HaySolucion = 0;
    SolucionModificada = 0;
    Avisar(mensaje);
}

} // namespace

std::string RutaTextosCelda(const std::string& rutaSolucion)
{
    core::PartesRuta partes = core::DividirRuta(rutaSolucion);
    std::string ext = core::MayusculasAscii(partes.extension);
    if (ext.size() < 2)
        ext = ".T";
    else
        ext[1] = ext[1] == 'S' ? 'L' : 'T';
    partes.extension = ext;
    return core::UnirRuta(partes);
}

std::size_t TamanoRegistroSesion(unsigned char version)
{
    if (version < '9')
        return 33;
    if (version < 'A')
        return 34;
    if (version < 'B')
        return 39;
    return version < 'D' ? 48 : 68;
}

void SalvarSesionSolucion(int i, core::EscritorBytes& e)
{
    RegistroSesionSolucion r;
    RegistroDeSesion(*ObtenerSesion(i), r);
    e.Texto(r.Asig, 5);
    e.Texto(r.Grup, 5);
    e.Texto(r.Prof, 5);
    e.Texto(r.ProfElegido, 5);
    e.Texto(r.Aula, 5);
    e.Texto(r.AulaElegida, 5);
    e.Texto(r.GrupReasig, 5);
    e.Texto(r.ProfReasig, 5);
    e.Texto(r.AulaReasig, 5);
    e.U8(0);
    e.I16(r.Siguiente);
    e.U8(r.Flags);
    e.U8(0);
    e.I16(r.Hueco);
    e.U8(r.Duracion);
    e.U8(0);
    e.I16(r.NumAlum);
    e.U8(static_cast<uint8_t>(r.TIPO));
    e.U8(0);
    e.I16(r.NCON);
    e.I16(r.PosBloque);
    e.I16(r.NumBloque);
    e.U8(static_cast<uint8_t>(r.TIPOCON));
    e.U8(0);
    e.I16(r.NIVELCON);
}

void CargarSesionSolucion(int i, core::LectorBytes& l, unsigned char version, AvisosLectura* avisos)
{
    RegistroSesionSolucion r;
    LeerRegistro(l, r, version);
    if (avisos)
        avisos->NombrarCortes(l, core::Formatear("Sesión %d", i + 1),
                              {{"asignatura", r.Asig, sizeof r.Asig},
                               {"grupo", r.Grup, sizeof r.Grup},
                               {"profesor", r.Prof, sizeof r.Prof},
                               {"profesor elegido", r.ProfElegido, sizeof r.ProfElegido},
                               {"aula", r.Aula, sizeof r.Aula},
                               {"aula elegida", r.AulaElegida, sizeof r.AulaElegida},
                               {"grupo reasignado", r.GrupReasig, sizeof r.GrupReasig},
                               {"profesor reasignado", r.ProfReasig, sizeof r.ProfReasig},
                               {"aula reasignada", r.AulaReasig, sizeof r.AulaReasig}});
    if (version < 'B') {
        for (char* campo : {r.Asig, r.Grup, r.Prof, r.ProfElegido, r.Aula, r.AulaElegida})
            ConvertirOemCampo(campo, 5);
    }
    if (!ConexionValida(r.NCON))
        r.NCON = static_cast<int16_t>(NINGUNO);
    if (r.NIVELCON < 1 || r.NIVELCON > 9)
        r.NIVELCON = static_cast<int16_t>(NINGUNO);

    // The row by the abbreviations as stored, before they are trimmed.
    const int fila = version < 'B' ? BuscarFilaAsig(r.Asig, r.Grup, r.Prof)
                                   : BuscarFilaAsigConexion(r.Asig, r.Grup, r.Prof, r.NCON);
    Sesion& s = *ObtenerSesion(i);
    SesionDeRegistro(r, s);
    s.FilaAsig = fila;
    s.FilaAsigProf = -1; // EnlazarAsigProf links it
    s.Flags &= FLAG_FIJA | FLAG_MARCADA;
    if (version < 'B') {
        const FilaAsig* f = ObtenerFilaAsig(fila);
        s.NCON = f ? f->NCON : static_cast<int16_t>(NINGUNO);
    }
}

std::vector<ImagenArchivo> ImagenesSolucion(const std::string& camino)
{
    if (Enlaces.GuardarComentarios)
        Enlaces.GuardarComentarios();
    // A solution of no sessions (a data set with no rows) is written as one:
    // its last index is -1 and no record follows.
    const int ultima = std::clamp(UltimaSesion, -1, MaxSesiones - 1);

    int enUso = 0;
    for (int i = 0; i < NumTextosCelda; ++i) {
        if (ObtenerTextoCelda(i)->Hueco != LIBRE)
            ++enUso;
    }
    NumTextosEnUso = enUso;

    std::string cabecera = core::Formatear("%s %d ", FirmaFichero, ultima);
    std::vector<uint8_t> solucion(cabecera.begin(), cabecera.end());
    solucion.reserve(solucion.size() + (ultima + 1) * TamanoRegistroSesion('D') + TAM_COMENTARIO);
    core::EscritorBytes es(solucion);
    for (int i = 0; i <= ultima; ++i) {
        // The generator's working bits are not kept.
        ObtenerSesion(i)->Flags &= FLAG_FIJA | FLAG_MARCADA;
        SalvarSesionSolucion(i, es);
    }
    es.TextoCompleto(ComentarioSolucion, TAM_COMENTARIO);

    cabecera = core::Formatear("%s %d ", FirmaFichero, enUso);
    std::vector<uint8_t> textos(cabecera.begin(), cabecera.end());
    textos.reserve(textos.size() + enUso * kTextoCelda);
    core::EscritorBytes et(textos);
    for (int i = 0; i < NumTextosCelda; ++i) {
        const TextoCelda& t = *ObtenerTextoCelda(i);
        if (t.Hueco != LIBRE)
            EscribirTextoCelda(et, t);
    }

    std::vector<ImagenArchivo> imagenes;
    imagenes.push_back({camino, std::move(solucion)});
    imagenes.push_back({RutaTextosCelda(camino), std::move(textos)});
    return imagenes;
}

int SalvarSolucion(const std::string& ruta)
{
    const std::string camino = ruta.empty() ? std::string(FicheroSolucion) : ruta;
    if (!EscribirImagenes(ImagenesSolucion(camino), kImposibleAbrir, " - Salvando: " + camino))
        return 0;
    SolucionModificada = 0;
    return 1;
}

namespace {

// Reads the solution file's bytes and then the companion into the solution,
// which is emptied first.
int LeerSolucion(const std::vector<uint8_t>& datos, const std::string& camino)
{
    LimpiarSolucion(1);
    NumTextosEnUso = 0;
    HaySolucion = 0;
    SolucionModificada = 0;

    CabeceraTexto cabecera;
    if (const char* rechazo = RechazoSolucion(datos, cabecera)) {
        Rechazar(rechazo);
        return 0;
    }
    const unsigned char version = VersionDeFirma(cabecera.firma);
    const int64_t ultima = cabecera.numeros[0];
    AvisosLectura avisos;
    int imposibles = 0;

    bool leido;
    {
        ui::OperacionLarga operacion(" - Cargando: " + std::string(FicheroSolucion));
        UltimaSesion = static_cast<int32_t>(ultima);
        const int n = UltimaSesion + 1;
        core::LectorBytes l(datos.data() + cabecera.inicioDatos, datos.size() - cabecera.inicioDatos);
        int mostrado = -1;
        for (int i = 0; i < n; ++i) {
            CargarSesionSolucion(i, l, version, &avisos);
            Sesion& s = *ObtenerSesion(i);
            const bool colocada = s.Hueco != LIBRE;
            EnlazarAsigProf(i);
            // A length outside the week (a stored 255 reads as -1) is no
            // length a session can have: it waits unplaced with its row's.
            if (s.Duracion < 1 || s.Duracion > HuecosSemana()) {
                s.Duracion = static_cast<int8_t>(DuracionDeSuFila(i));
                s.Hueco = LIBRE;
            }
            if (!CabeEnElDia(s))
                s.Hueco = LIBRE;
            imposibles += colocada && s.Hueco == LIBRE;
            const int p = static_cast<int>(static_cast<int64_t>(i) * 100 / n);
            if (p % 10 == 0 && p != mostrado) {
                ui::TextoPanel(0, core::Formatear("Cargando:      %d%%", p));
                mostrado = p;
            }
            if (s.Hueco != LIBRE)
                Colocar(i, s);
        }
        // The comment buffer holds a text that fills it whole.
        l.TextoCompleto(ComentarioSolucion, TAM_COMENTARIO);
        if (version < 'B')
            ConvertirOemCampo(ComentarioSolucion, TAM_COMENTARIO);
        // A file longer than its count says holds sessions the count leaves
        // out: it is another file's, or damaged.
        leido = l.Ok() && l.Quedan() == 0;
        if (leido)
            RepararAnillos();
    }
    if (!leido) {
        Rechazar(kIncompatible);
        return 0;
    }

    std::vector<uint8_t> textos;
    bool conTextos = false;
    if (const char* rechazo = LeerTextosAcompanantes(camino, textos, conTextos)) {
        Rechazar(rechazo);
        return 0;
    }
    if (conTextos && !LeerTextosCelda(textos, avisos)) {
        Rechazar(kIncompatible);
        return 0;
    }

    HaySolucion = 1;
    SolucionRegenerada = 0;
    // Read for the data set open: what its file tells is taken as made from them.
    SolucionAnteriorADatos = 0;
    SolucionModificada = 0;
    if (Enlaces.RefrescarTitulo)
        Enlaces.RefrescarTitulo();
    if (imposibles > 0)
        avisos.Anadir("Colocaciones no tomadas:",
                      core::Formatear(imposibles == 1 ? "%d sesión guardaba una colocación imposible (fuera de la "
                                                        "semana, sin caber en su día, o de duración 0 o 255): "
                                                        "queda sin colocar."
                                                      : "%d sesiones guardaban una colocación imposible (fuera de "
                                                        "la semana, sin caber en su día, o de duración 0 o 255): "
                                                        "quedan sin colocar.",
                                      imposibles));
    avisos.MostrarAlAbrir(camino);
    return 1;
}

} // namespace

int ProbarSolucion(const std::string& ruta)
{
    TerminarPar(ruta);
    const std::string camino = core::ResolverRuta(ruta);
    try {
        std::vector<uint8_t> datos, textos;
        if (!LeerFicheroAcotado(camino, TamanoMaximoSolucion(), datos, kImposibleAbrir, kNoCaben))
            return 0;
        CabeceraTexto cabecera;
        bool conTextos = false;
        const char* rechazo = RechazoSolucion(datos, cabecera);
        if (!rechazo)
            rechazo = LeerTextosAcompanantes(camino, textos, conTextos);
        if (rechazo) {
            Avisar(rechazo);
            return 0;
        }
        return 1;
    } catch (const std::bad_alloc&) {
        Avisar(kNoCaben);
        return 0;
    }
}

int CargarSolucion(const std::string& ruta)
{
    TerminarPar(ruta.empty() ? std::string(FicheroSolucion) : ruta);
    const std::string camino = core::ResolverRuta(ruta.empty() ? std::string(FicheroSolucion) : ruta);
    bool tocada = false;
    try {
        // A file larger than the session capacity allows is not even read.
        std::vector<uint8_t> datos;
        if (!LeerFicheroAcotado(camino, TamanoMaximoSolucion(), datos, kImposibleAbrir, kNoCaben))
            return 0;
        tocada = true;
        return LeerSolucion(datos, camino);
    } catch (const std::bad_alloc&) {
        // Once emptied, the solution is left empty, as after any failed read.
        if (tocada)
            Rechazar(kNoCaben);
        else
            Avisar(kNoCaben);
        return 0;
    }
}
