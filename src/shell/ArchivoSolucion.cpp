#include "shell/ArchivoSolucion.h"

#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "model/Regenerar.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoDatosAntiguo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kImposibleAbrir = "Imposible abrir archivo";
constexpr const char* kIncompatible = "FICHERO DE RESULTADOS INCOMPATIBLE";
constexpr const char* kNoCaben = "Este resultado no caben en la memoria de TALVEX en su actual "
                                 "configuración. Consulte el manual.";
constexpr std::size_t kTextoCelda = 148;

void Avisar(const char* texto) { ui::Mensaje(texto, "Atención", ui::Icono::Stop); }

// ---- Session records --------------------------------------------------------

// One session record as the file holds it, whatever its version.
struct RegistroSesion {
    char asig[5] = {};
    char grup[5] = {};
    char prof[5] = {};
    char profElegido[5] = {};
    char aula[5] = {};
    char aulaElegida[5] = {};
    char grupReasig[5] = {};
    char profReasig[5] = {};
    char aulaReasig[5] = {};
    int32_t siguiente = 0;
    uint8_t flags = 0;
    int32_t hueco = LIBRE;
    int32_t duracion = 0;
    int32_t alumnos = 0;
    char tipo = 0;
    int32_t ncon = NINGUNO;
    int32_t posBloque = 0;
    int32_t numBloque = 0;
    char tipocon = 0;
    int32_t nivelcon = NINGUNO;
};

void LeerRegistro(core::LectorBytes& l, RegistroSesion& r, unsigned char version)
{
    l.Texto(r.asig, 5);
    l.Texto(r.grup, 5);
    l.Texto(r.prof, 5);
    if (version >= 'A')
        l.Texto(r.profElegido, 5);
    l.Texto(r.aula, 5);
    l.Texto(r.aulaElegida, 5);
    if (version >= 'D') {
        l.Texto(r.grupReasig, 5);
        l.Texto(r.profReasig, 5);
        l.Texto(r.aulaReasig, 5);
        l.Saltar(1);
    }
    r.siguiente = l.I16();
    if (version >= 'B' && version < 'D')
        l.Saltar(1);
    r.flags = l.U8();
    if (version >= 'D')
        l.Saltar(1);
    if (version < '9') {
        // Periods of the week, doubled into half-period slots.
        uint8_t inicio = l.U8();
        r.hueco = inicio == 255 ? LIBRE : inicio * 2;
        r.duracion = l.U8() * 2;
    } else {
        r.hueco = l.I16();
        r.duracion = static_cast<int8_t>(l.U8());
    }
    if (version >= 'D')
        l.Saltar(1);
    r.alumnos = l.I16();
    r.tipo = static_cast<char>(l.U8());
    if (version < 'B')
        return;
    if (version >= 'D')
        l.Saltar(1);
    r.ncon = l.I16();
    r.posBloque = l.I16();
    r.numBloque = l.I16();
    if (version < 'D') {
        l.Saltar(2);
        return;
    }
    r.tipocon = static_cast<char>(l.U8());
    l.Saltar(1);
    r.nivelcon = l.I16();
}

const char* AbrevDe(const EntidadHorario* lista, int cuenta, int indice)
{
    return (indice >= 0 && indice < cuenta) ? lista[indice].ABREV : "";
}

// A group, teacher or room field of a session record: empty for none,
// "*" for a pattern whose entity is chosen at placement.
int BuscarAbrev(const EntidadHorario* lista, int32_t* cuenta, char* texto, bool conPatron)
{
    QuitarBlancosFinal(texto);
    if (!texto[0])
        return NINGUNO;
    PNumLista = cuenta;
    int i = BuscarEntidad(lista, texto, -1);
    if (i >= 0)
        return i;
    return (conPatron && i == -1) ? PATRON : NINGUNO;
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

void LeerTextoCelda(core::LectorBytes& l, TextoCelda& t, unsigned char version)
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

// Reads the companion's records into cell texts 0 onwards. False when the
// file is shorter than its count says.
bool LeerTextosCelda(const std::vector<uint8_t>& datos)
{
    CabeceraTexto cabecera;
    if (!LeerCabeceraTexto(datos, 1, cabecera))
        return false;
    // Its signature is not compared, but its letter gives the record layout.
    const unsigned char version = VersionDeFirma(cabecera.firma);
    const int n = static_cast<int>(std::clamp<int64_t>(cabecera.numeros[0], 0, NumTextosCelda));
    core::LectorBytes l(datos.data() + cabecera.inicioDatos, datos.size() - cabecera.inicioDatos);
    for (int i = 0; i < n; ++i)
        LeerTextoCelda(l, *ObtenerTextoCelda(i), version);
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

// A read that failed after the solution was emptied leaves no solution.
void Rechazar(const char* mensaje)
{
    LimpiarSolucion(1);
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
    const Sesion& s = *ObtenerSesion(i);
    e.Texto(s.Asig >= 0 && s.Asig < NumNomAsg ? ListaNomAsg[s.Asig].ABREV : "", 5);
    e.Texto(AbrevDe(ListaGrup, NumGrup, s.Grup), 5);
    e.Texto(s.Prof == PATRON ? "*" : AbrevDe(ListaProf, NumProf, s.Prof), 5);
    e.Texto(s.Prof == PATRON ? AbrevDe(ListaProf, NumProf, s.ProfElegido) : "", 5);
    e.Texto(s.Aula == PATRON ? "*" : AbrevDe(ListaAula, NumAula, s.Aula), 5);
    e.Texto(s.Aula == PATRON ? AbrevDe(ListaAula, NumAula, s.AulaElegida) : "", 5);
    e.Texto(AbrevDe(ListaGrup, NumGrup, s.GrupReasig), 5);
    e.Texto(AbrevDe(ListaProf, NumProf, s.ProfReasig), 5);
    e.Texto(AbrevDe(ListaAula, NumAula, s.AulaReasig), 5);
    e.U8(0);
    e.I16(static_cast<int16_t>(s.Siguiente));
    e.U8(s.Flags);
    e.U8(0);
    e.I16(static_cast<int16_t>(s.Hueco));
    e.I8(s.Duracion);
    e.U8(0);
    e.I16(static_cast<int16_t>(s.NumAlum));
    e.U8(static_cast<uint8_t>(s.TIPO));
    e.U8(0);
    // The row's connection number, not the session's.
    const FilaAsig* fila = ObtenerFilaAsig(s.FilaAsig);
    e.I16(fila ? fila->NCON : static_cast<int16_t>(NINGUNO));
    e.I16(s.PosBloque);
    e.I16(s.NumBloque);
    e.U8(static_cast<uint8_t>(s.TIPOCON));
    e.U8(0);
    e.I16(s.NIVELCON);
}

void CargarSesionSolucion(int i, core::LectorBytes& l, unsigned char version)
{
    Sesion& s = *ObtenerSesion(i);
    s = Sesion{};
    s.NCON = NINGUNO;
    s.NIVELCON = NINGUNO;

    RegistroSesion r;
    LeerRegistro(l, r, version);
    if (version < 'B') {
        for (char* campo : {r.asig, r.grup, r.prof, r.profElegido, r.aula, r.aulaElegida})
            ConvertirOemCampo(campo, 5);
    }
    if (!ConexionValida(r.ncon))
        r.ncon = NINGUNO;
    if (r.nivelcon < 1 || r.nivelcon > 9)
        r.nivelcon = NINGUNO;

    s.FilaAsig = version < 'B' ? BuscarFilaAsig(r.asig, r.grup, r.prof)
                               : BuscarFilaAsigConexion(r.asig, r.grup, r.prof,
                                                        static_cast<int16_t>(r.ncon));
    int asig = BuscarNomAsg(r.asig, -1);
    s.Asig = asig >= 0 ? asig : NINGUNO;
    s.Grup = BuscarAbrev(ListaGrup, &NumGrup, r.grup, false);
    s.GrupReasig = BuscarAbrev(ListaGrup, &NumGrup, r.grupReasig, false);
    s.Prof = BuscarAbrev(ListaProf, &NumProf, r.prof, true);
    s.ProfReasig = BuscarAbrev(ListaProf, &NumProf, r.profReasig, true);
    s.ProfElegido = BuscarAbrev(ListaProf, &NumProf, r.profElegido, true);
    s.CopiaProfElegido = s.ProfElegido;
    s.Aula = BuscarAbrev(ListaAula, &NumAula, r.aula, true);
    s.AulaReasig = BuscarAbrev(ListaAula, &NumAula, r.aulaReasig, true);
    s.AulaElegida = BuscarAbrev(ListaAula, &NumAula, r.aulaElegida, true);
    s.CopiaAulaElegida = s.AulaElegida;
    s.FilaAsigProf = -1; // EnlazarAsigProf links it

    s.Siguiente = r.siguiente;
    s.Flags = r.flags & (FLAG_FIJA | FLAG_MARCADA);
    s.Hueco = r.hueco;
    s.Duracion = static_cast<int8_t>(std::clamp(r.duracion, -128, 127));
    s.NumAlum = r.alumnos;
    s.TIPO = r.tipo;
    if (version < 'B') {
        const FilaAsig* fila = ObtenerFilaAsig(s.FilaAsig);
        s.NCON = fila ? fila->NCON : static_cast<int16_t>(NINGUNO);
    } else {
        s.NCON = static_cast<int16_t>(r.ncon);
    }
    s.PosBloque = static_cast<int16_t>(r.posBloque);
    s.NumBloque = static_cast<int16_t>(r.numBloque);
    s.TIPOCON = r.tipocon;
    s.NIVELCON = static_cast<int16_t>(r.nivelcon);
}

int SalvarSolucion(const std::string& ruta)
{
    const std::string camino = ruta.empty() ? std::string(FicheroSolucion) : ruta;
    const int ultima = std::clamp(UltimaSesion, 0, MaxSesiones - 1);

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
    es.Texto(ComentarioSolucion, TAM_COMENTARIO);

    cabecera = core::Formatear("%s %d ", FirmaFichero, enUso);
    std::vector<uint8_t> textos(cabecera.begin(), cabecera.end());
    textos.reserve(textos.size() + enUso * kTextoCelda);
    core::EscritorBytes et(textos);
    for (int i = 0; i < NumTextosCelda; ++i) {
        const TextoCelda& t = *ObtenerTextoCelda(i);
        if (t.Hueco != LIBRE)
            EscribirTextoCelda(et, t);
    }

    if (!EscribirImagenes({{camino, std::move(solucion)}, {RutaTextosCelda(camino), std::move(textos)}},
                          kImposibleAbrir, " - Salvando: " + camino))
        return 0;
    SolucionModificada = 0;
    return 1;
}

int CargarSolucion(const std::string& ruta)
{
    const std::string camino = core::ResolverRuta(ruta.empty() ? std::string(FicheroSolucion) : ruta);
    std::vector<uint8_t> datos;
    if (!core::LeerArchivo(camino, datos)) {
        Avisar(kImposibleAbrir);
        return 0;
    }
    LimpiarSolucion(1);
    NumTextosEnUso = 0;
    HaySolucion = 0;
    SolucionModificada = 0;

    CabeceraTexto cabecera;
    const bool cabeceraLeida = LeerCabeceraTexto(datos, 1, cabecera);
    const unsigned char version = VersionDeFirma(cabecera.firma);
    if (!cabeceraLeida || !FirmaCompatible(cabecera.firma) || version < '4') {
        Rechazar(kIncompatible);
        return 0;
    }
    const int64_t ultima = std::max<int64_t>(cabecera.numeros[0], 0);
    if (ultima + 1 > MaxSesiones) {
        Rechazar(kNoCaben);
        return 0;
    }

    bool leido;
    {
        ui::OperacionLarga operacion(" - Cargando: " + std::string(FicheroSolucion));
        UltimaSesion = static_cast<int32_t>(ultima);
        const int n = UltimaSesion + 1;
        core::LectorBytes l(datos.data() + cabecera.inicioDatos, datos.size() - cabecera.inicioDatos);
        int mostrado = -1;
        for (int i = 0; i < n; ++i) {
            CargarSesionSolucion(i, l, version);
            Sesion& s = *ObtenerSesion(i);
            if (!CabeEnElDia(s))
                s.Hueco = LIBRE;
            EnlazarAsigProf(i);
            const int p = static_cast<int>(static_cast<int64_t>(i) * 100 / n);
            if (p % 10 == 0 && p != mostrado) {
                ui::TextoPanel(0, core::Formatear("Cargando:      %d%%", p));
                mostrado = p;
            }
            if (s.Hueco != LIBRE)
                Colocar(i, s);
        }
        l.Texto(ComentarioSolucion, TAM_COMENTARIO);
        if (version < 'B')
            ConvertirOemCampo(ComentarioSolucion, TAM_COMENTARIO);
        leido = l.Ok();
        if (leido)
            RepararAnillos();
    }
    if (!leido) {
        Rechazar(kIncompatible);
        return 0;
    }

    const std::string rutaTextos = core::ResolverRuta(RutaTextosCelda(camino));
    if (core::Existe(rutaTextos)) {
        std::vector<uint8_t> textos;
        if (!core::LeerArchivo(rutaTextos, textos)) {
            Rechazar(kImposibleAbrir);
            return 0;
        }
        if (!LeerTextosCelda(textos)) {
            Rechazar(kIncompatible);
            return 0;
        }
    }

    HaySolucion = 1;
    SolucionRegenerada = 0;
    SolucionModificada = 0;
    if (Enlaces.RefrescarTitulo)
        Enlaces.RefrescarTitulo();
    return 1;
}
