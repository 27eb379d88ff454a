/*
 * Reads and writes the project data file: a text header of a signature and 15 integers, then
 * binary blocks of subject names, group, teacher and room records each followed by their mark
 * grids, assignment rows, distribution rows, the data comment and 1000 connection records.
 * LeerArchivoDatos reads the whole file, bounded by TamanoMaximoDatos, and puts the current model
 * aside in a ModeloAnterior. LeerDatos then checks and takes the header and parses the blocks
 * through LeerBloques. Any refusal goes through Rechazar, which gives back the previous model and
 * file state. Writing goes from CodificarDatos, which builds the byte image, to EscribirArchivos,
 * which checks disk space, opens every target, writes them all and only then confirms them.
 * Version letters are single characters compared by code, so '2'..'9' come before 'A'..'D'.
 */
#include "shell/ArchivoDatos.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Marcas.h"
#include "model/ModeloAnterior.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatosAntiguo.h"
#include "shell/AvisosLectura.h"
#include "shell/Configuracion.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

// Path of the open data file. It is the default path of CargarDatos and SalvarDatos, the base of
// the settings path in Enlaces, and the source of FicheroSolucion and DirDatos after a load.
char FicheroDatos[TAM_RUTA] = "";
char NombreDatos[256] = "";
char FicheroSolucion[TAM_RUTA] = "";
char NombreSolucion[256] = "";
char ExtSolucion[256] = "";
// Set to 1 by a load whose cleanup changed preferences or marks, cleared by a successful
// SalvarDatos, and given back by Reponer when a read is refused or only tried.
uint8_t DatosModificados = 0;

// Keeps the current FicheroDatos in anterior_ and points FicheroDatos at `ruta` for the object's
// lifetime. CopiarTexto is bounded by sizeof FicheroDatos.
FicheroProvisional::FicheroProvisional(const std::string& ruta) : anterior_(FicheroDatos)
{
    core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, ruta.c_str());
}

// Restores the kept path unless confirmado_ was set, so an unconfirmed switch leaves FicheroDatos
// as it was before construction.
FicheroProvisional::~FicheroProvisional()
{
    if (!confirmado_)
        core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, anterior_.c_str());
}

// Only the two settings links are filled here. Both lambdas read FicheroDatos when called, not
// when built, so they follow whichever data file is current at that moment. Every other link is
// checked for emptiness before each use in this file.
EnlacesArchivos Enlaces = [] {
    EnlacesArchivos e;
    e.CargarConfiguracionDatos = [] { LeerConfiguracion(RutaConfiguracion(2, "", FicheroDatos), 2); };
    e.SalvarConfiguracionDatos = [] { EscribirConfiguracion(RutaConfiguracion(2, "", FicheroDatos)); };
    return e;
}();

namespace {

constexpr const char* kImposibleAbrir = "Imposible abrir archivo.";
constexpr const char* kIncompatible = "Fichero de datos incompatible.";
constexpr const char* kNoCabe = "Este archivo no cabe en la memoria.";
constexpr int kConexiones = 1000; // connection records stored in the file

// Byte sizes of one record in the current layout; a group, teacher or room record excludes its
// mark grid, which is stored separately. They bound the file size accepted and size the reserve of
// the written image.
constexpr std::size_t kNomAsg = 68;
constexpr std::size_t kEntidad = 144;
constexpr std::size_t kFilaAsig = 106;
constexpr std::size_t kFilaAsigProf = 85;
constexpr std::size_t kConexion = 16;

// Modal stop message titled "Atención", used for every refusal that is not an allocation failure.
void Avisar(const char* texto) { ui::Mensaje(texto, "Atención", ui::Icono::Stop); }

// The largest data file the capacities allow: the current layout has the
// largest records of every version.
int64_t TamanoMaximoDatos()
{
    // Computed in 64 bits so the products of capacities by record sizes cannot overflow int. Each
    // entity is counted with MAX_HUECOS grid bytes, the largest week, and all 1000 connection
    // records are included.
    return static_cast<int64_t>(TAM_CABECERA_MAXIMA) + int64_t{MaxNomAsg} * kNomAsg +
           int64_t{MaxGrup + MaxProf + MaxAula} * (kEntidad + MAX_HUECOS) +
           int64_t{MaxFilasAsig} * kFilaAsig + int64_t{MaxAsigProf} * kFilaAsigProf +
           TAM_COMENTARIO + int64_t{kConexiones} * kConexion;
}

// The six characters isspace accepts in the "C" locale, tested without depending on the locale.
bool EsBlanco(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// ---- Records of the current version -------------------------------------

void LeerNomAsg(core::LectorBytes& l, NomAsg& r)
{
    // Field order must match EscribirNomAsg byte for byte: the file has no field tags, and any
    // shift misreads every later record.
    l.Texto(r.NOMBRE, sizeof r.NOMBRE);
    l.Texto(r.ABREV, sizeof r.ABREV);
    l.Texto(r.ABREV8, sizeof r.ABREV8);
    r.POND = l.U8();
    r.COLORFONDO = l.I32();
    r.ESTILOFOND = l.I32();
    r.COLORFUENT = l.I32();
}

void EscribirNomAsg(core::EscritorBytes& e, const NomAsg& r)
{
    e.Texto(r.NOMBRE, sizeof r.NOMBRE);
    e.Texto(r.ABREV, sizeof r.ABREV);
    e.Texto(r.ABREV8, sizeof r.ABREV8);
    e.U8(r.POND);
    e.I32(r.COLORFONDO);
    e.I32(r.ESTILOFOND);
    e.I32(r.COLORFUENT);
}

void LeerEntidad(core::LectorBytes& l, EntidadHorario& r, TipoEntidad tipo)
{
    // For groups the NOMBRE area holds the code sub-fields, so it is read whole here and split
    // later. LeerLimites reads the two limit bytes that EscribirEntidad writes per type.
    r.N = l.I16();
    l.Texto(r.NOMBRE, sizeof r.NOMBRE);
    l.Texto(r.ABREV, sizeof r.ABREV);
    LeerLimites(l, r, tipo);
    l.Texto(r.DEPART, sizeof r.DEPART);
    l.Saltar(1); // loaded mark: set by the reader
    l.Texto(r.PREF, sizeof r.PREF);
    l.Saltar(11); // unused, and where the record kept its pointers
}

void EscribirEntidad(core::EscritorBytes& e, const EntidadHorario& r, TipoEntidad tipo)
{
    e.I16(r.N);
    // A group writes its four code sub-fields into the name area, then zeros for the rest of the
    // NOMBRE size past 14 bytes, so the record keeps the same length for every type.
    if (tipo == TipoEntidad::Grupo) {
        e.Texto(r.TURNO, sizeof r.TURNO);
        e.Texto(r.NIVEL, sizeof r.NIVEL);
        e.Texto(r.CURSO, sizeof r.CURSO);
        e.Texto(r.GRUPO, sizeof r.GRUPO);
        e.Ceros(sizeof r.NOMBRE - 14);
    } else {
        e.Texto(r.NOMBRE, sizeof r.NOMBRE);
    }
    e.Texto(r.ABREV, sizeof r.ABREV);
    // Two bytes either way: a teacher's daily maximum and minimum as single bytes, or a group's or
    // room's student capacity as one 16-bit value.
    if (tipo == TipoEntidad::Profesor) {
        e.U8(r.MAXHDIA);
        e.U8(r.MINHDIA);
    } else {
        e.I16(r.MAXALUM);
    }
    if (tipo == TipoEntidad::Profesor) {
        e.Texto(r.DEPART, sizeof r.DEPART);
    } else if (tipo == TipoEntidad::Aula) {
        e.U8(static_cast<uint8_t>(r.EDIFICIO));
        e.Ceros(sizeof r.DEPART - 1);
    } else {
        e.Ceros(sizeof r.DEPART);
    }
    e.U8(r.Cargado);
    e.Texto(r.PREF, sizeof r.PREF);
    // Matches the 11 bytes LeerEntidad skips.
    e.Ceros(11);
}

void LeerFilaAsig(core::LectorBytes& l, FilaAsig& f)
{
    l.Texto(f.ASIG, sizeof f.ASIG);
    l.Texto(f.GRUP, sizeof f.GRUP);
    l.Texto(f.PROF, sizeof f.PROF);
    l.Texto(f.AULA, sizeof f.AULA);
    f.EDIFICIO = static_cast<char>(l.U8());
    l.Texto(f.NHORAS, sizeof f.NHORAS);
    l.Texto(f.SESI, sizeof f.SESI);
    f.NALUM = l.I16();
    f.TIPO = static_cast<char>(l.U8());
    // One padding byte after TIPO and after TIPOCON keeps the 16-bit fields at their fixed
    // offsets; the writer puts 0 there.
    l.Saltar(1);
    f.NCON = l.I16();
    f.TIPOCON = static_cast<char>(l.U8());
    l.Saltar(1);
    f.NIVELCON = l.I16();
    l.Texto(f.SESICON, sizeof f.SESICON);
    l.Texto(f.PREF, sizeof f.PREF);
}

void EscribirFilaAsig(core::EscritorBytes& e, const FilaAsig& f)
{
    e.Texto(f.ASIG, sizeof f.ASIG);
    e.Texto(f.GRUP, sizeof f.GRUP);
    e.Texto(f.PROF, sizeof f.PROF);
    e.Texto(f.AULA, sizeof f.AULA);
    e.U8(static_cast<uint8_t>(f.EDIFICIO));
    e.Texto(f.NHORAS, sizeof f.NHORAS);
    e.Texto(f.SESI, sizeof f.SESI);
    e.I16(f.NALUM);
    e.U8(static_cast<uint8_t>(f.TIPO));
    e.U8(0);
    e.I16(f.NCON);
    e.U8(static_cast<uint8_t>(f.TIPOCON));
    e.U8(0);
    e.I16(f.NIVELCON);
    e.Texto(f.SESICON, sizeof f.SESICON);
    e.Texto(f.PREF, sizeof f.PREF);
}

void LeerFilaAsigProf(core::LectorBytes& l, FilaAsigProf& f)
{
    l.Texto(f.ASIG, sizeof f.ASIG);
    l.Texto(f.NIVEL, sizeof f.NIVEL);
    l.Texto(f.CURSO, sizeof f.CURSO);
    for (auto& pr : f.PR)
        l.Texto(pr, sizeof pr);
    // NGR and Asignados are copied as raw bytes, with no text check.
    l.Bytes(f.NGR, sizeof f.NGR);
    l.Bytes(f.Asignados, sizeof f.Asignados);
}

void EscribirFilaAsigProf(core::EscritorBytes& e, const FilaAsigProf& f)
{
    e.Texto(f.ASIG, sizeof f.ASIG);
    e.Texto(f.NIVEL, sizeof f.NIVEL);
    e.Texto(f.CURSO, sizeof f.CURSO);
    for (const auto& pr : f.PR)
        e.Texto(pr, sizeof pr);
    e.Bytes(f.NGR, sizeof f.NGR);
    e.Bytes(f.Asignados, sizeof f.Asignados);
}

// The group code sub-fields share the name area: each ends in NUL, the rest
// of the area is unused. One that filled its bytes loses its last one, named.
void AcotarCodigoGrupo(EntidadHorario& g, AvisosLectura& avisos, const std::string& lugar)
{
    // Example: a field of 3 bytes holding "ABC" with no NUL reads as length 3, gets its last byte
    // turned into NUL ("AB"), and is reported. "AB" followed by NUL is rewritten unchanged and not
    // reported.
    const auto acotar = [&](char* campo, std::size_t tam, const char* nombre) {
        const std::string leido(campo, strnlen(campo, tam));
        campo[tam - 1] = '\0';
        if (leido.size() == tam)
            avisos.Cortado(lugar, nombre, leido, campo, tam);
    };
    acotar(g.TURNO, sizeof g.TURNO, "TURNO");
    acotar(g.NIVEL, sizeof g.NIVEL, "NIVEL");
    acotar(g.CURSO, sizeof g.CURSO, "CURSO");
    acotar(g.GRUPO, sizeof g.GRUPO, "GRUPO");
    // Bytes of the name area past the code are cleared, so nothing stray there survives into the
    // model or the next save.
    std::memset(g.NOMBRE + 14, 0, sizeof g.NOMBRE - 14);
}

// A room's building is one character: a longer text in its area loses the
// rest, named.
void AcotarEdificio(EntidadHorario& a, AvisosLectura& avisos, const std::string& lugar)
{
    // Example: "AB" becomes "A" and is reported with both texts converted from Windows-1252 to
    // UTF-8; "A" or an empty area passes silently.
    const std::string leido(a.DEPART, strnlen(a.DEPART, sizeof a.DEPART));
    std::memset(a.DEPART + 1, 0, sizeof a.DEPART - 1);
    if (leido.size() > 1)
        avisos.Anadir("Estos textos no caben en su campo y se han cortado:",
                      core::Formatear("%s, campo EDIFICIO: \"%s\" queda \"%s\"", lugar.c_str(),
                                      core::Win1252AUtf8(leido).c_str(),
                                      core::Win1252AUtf8(leido.substr(0, 1)).c_str()));
}

// Level, course and group taken from the abbreviation: "1A" gives 1, 1, A;
// "ES2B" gives ES, 2, B.
void DerivarCodigoGrupo(EntidadHorario& g)
{
    // Only when all three parts are empty, so a code read from the file is never overwritten.
    if (g.NIVEL[0] || g.CURSO[0] || g.GRUPO[0])
        return;
    // Length is capped at sizeof ABREV - 1. With n = 1, "A" gives level, course and group all "A";
    // with n = 3, "E2B" gives E, 2, B; with n of 5 or more, level is the first character, course
    // the third and group the last.
    std::size_t n = strnlen(g.ABREV, sizeof g.ABREV - 1);
    if (n == 0)
        return;
    g.NIVEL[0] = g.ABREV[0];
    g.NIVEL[1] = n == 4 ? g.ABREV[1] : '\0';
    g.NIVEL[2] = '\0';
    g.CURSO[0] = n <= 2 ? g.ABREV[0] : (n == 3 ? g.ABREV[1] : g.ABREV[2]);
    g.CURSO[1] = '\0';
    g.GRUPO[0] = g.ABREV[n - 1];
    g.GRUPO[1] = '\0';
}

// ---- Reading ------------------------------------------------------------

struct Fallo {
    const char* mensaje = nullptr; // a message of this file, or
    const char* lugar = nullptr;   // the place of a failed allocation
};

// Empties the model before a read, so only what the header counts and the blocks supply ends up in
// it.
void VaciarModelo()
{
    LiberarCuadros();
    InicializarDatos();
    LimpiarSolucion(1);
}

// Mark string ('.') and occupancy grid (-1) of one record.
bool ReservarCuadro(EntidadHorario& r, const char* lugarCuadro, const char* lugarOcupacion,
                    Fallo& fallo)
{
    // The grid length comes from the week already taken from the header, so TomarCabecera must run
    // first.
    const int huecos = HuecosSemana();
    // Old arrays are freed before allocating. Ocupacion is cleared at once so a failure on Cuadro
    // does not leave it dangling.
    delete[] r.Cuadro;
    delete[] r.Ocupacion;
    r.Ocupacion = nullptr;
    // When core::FallaReserva() returns true the allocation is treated as failed without being
    // tried; otherwise nothrow new yields nullptr on failure.
    r.Cuadro = core::FallaReserva() ? nullptr : new (std::nothrow) char[huecos];
    if (!r.Cuadro) {
        // The place text goes to ui::AvisoMemoriaInsuficiente through Rechazar.
        fallo.lugar = lugarCuadro;
        return false;
    }
    std::fill_n(r.Cuadro, huecos, '.');
    r.Ocupacion = core::FallaReserva() ? nullptr : new (std::nothrow) int32_t[huecos];
    if (!r.Ocupacion) {
        fallo.lugar = lugarOcupacion;
        return false;
    }
    std::fill_n(r.Ocupacion, huecos, LIBRE);
    return true;
}

void LeerMarcas(core::LectorBytes& l, EntidadHorario& r, unsigned char version)
{
    // Files before version '9' store marks per period and LeerMarcasPorPeriodo converts them; from
    // '9' on, the grid is stored as HuecosSemana() raw bytes.
    if (version < '9')
        LeerMarcasPorPeriodo(l, r.Cuadro);
    else
        l.Bytes(r.Cuadro, static_cast<std::size_t>(HuecosSemana()));
}

// Where a record stands in the messages: its tab, its row, its key.
const char* TablaDe(TipoEntidad tipo)
{
    // Tab names used in messages: groups, teachers, and rooms for every other type.
    return tipo == TipoEntidad::Grupo ? "Grupos" : tipo == TipoEntidad::Profesor ? "Profes." : "Aulas";
}

std::string LugarEntidad(const EntidadHorario& r, int i, TipoEntidad tipo)
{
    return LugarRegistro(TablaDe(tipo), i, r.ABREV, sizeof r.ABREV);
}

void LeerEntidades(core::LectorBytes& l, EntidadHorario* lista, int n, TipoEntidad tipo,
                   unsigned char version, AvisosLectura& avisos)
{
    // All records of one kind are read first, because the file stores them before that kind's mark
    // grids. LeerBloques reads the grids afterwards in a second loop.
    for (int i = 0; i < n; ++i) {
        EntidadHorario& r = lista[i];
        if (version < 'C')
            LeerEntidadAntigua(l, r, tipo, version);
        else
            LeerEntidad(l, r, tipo);
        // A group's name area holds its code, checked field by field; a
        // room's department area only its building letter; a code list's
        // last byte follows its ten codes.
        const std::string lugar = LugarEntidad(r, i, tipo);
        if (tipo == TipoEntidad::Profesor)
            avisos.NombrarCortes(l, lugar, {{"NOMBRE", r.NOMBRE, sizeof r.NOMBRE}, {"ABREV", r.ABREV, sizeof r.ABREV},
                                            {"DEPART", r.DEPART, sizeof r.DEPART}});
        else if (tipo == TipoEntidad::Aula)
            avisos.NombrarCortes(l, lugar, {{"NOMBRE", r.NOMBRE, sizeof r.NOMBRE}, {"ABREV", r.ABREV, sizeof r.ABREV}});
        else
            avisos.NombrarCortes(l, lugar, {{"ABREV", r.ABREV, sizeof r.ABREV}});
        if (tipo == TipoEntidad::Aula)
            AcotarEdificio(r, avisos, lugar);
    }
}

// The blocks after the header, into the emptied model whose counts and week
// are those of the header.
bool LeerBloques(core::LectorBytes& l, unsigned char version, char undecimo, Fallo& fallo, AvisosLectura& avisos)
{
    for (int i = 0; i < NumNomAsg; ++i) {
        NomAsg& r = ListaNomAsg[i];
        if (version < 'D')
            LeerNomAsgAntiguo(l, r, i, version, undecimo);
        else
            LeerNomAsg(l, r);
        avisos.NombrarCortes(l, LugarRegistro("Nombres de asig", i, r.ABREV, sizeof r.ABREV),
                             {{"NOMBRE", r.NOMBRE, sizeof r.NOMBRE},
                              {"ABREV", r.ABREV, sizeof r.ABREV},
                              {"ABREV8", r.ABREV8, sizeof r.ABREV8}});
    }

    LeerEntidades(l, ListaGrup, NumGrup, TipoEntidad::Grupo, version, avisos);
    for (int i = 0; i < NumGrup; ++i) {
        EntidadHorario& g = ListaGrup[i];
        if (!ReservarCuadro(g, "EN LEER 1", "EN LEER 2", fallo))
            return false;
        // Version '9' group names are converted before the marks are read and before the code
        // fields are checked.
        if (version == '9')
            ConvertirNombreGrupoVersion9(g);
        LeerMarcas(l, g, version);
        // Before '9' the stored name is discarded, and the all-empty code lets DerivarCodigoGrupo
        // rebuild level, course and group from ABREV.
        if (version < '9')
            std::memset(g.NOMBRE, 0, sizeof g.NOMBRE); // code derived from ABREV below
        g.Cargado = 1;
        // Terminating the code fields first means DerivarCodigoGrupo tests bounded strings.
        AcotarCodigoGrupo(g, avisos, LugarEntidad(g, i, TipoEntidad::Grupo));
        DerivarCodigoGrupo(g);
    }

    LeerEntidades(l, ListaProf, NumProf, TipoEntidad::Profesor, version, avisos);
    for (int i = 0; i < NumProf; ++i) {
        EntidadHorario& p = ListaProf[i];
        // Version '2' teachers take the header's daily limits, replacing whatever the record
        // reader left.
        if (version == '2') {
            p.MAXHDIA = static_cast<uint8_t>(MaxHorasProfDia);
            p.MINHDIA = static_cast<uint8_t>(MinHorasProfDia);
        }
        if (!ReservarCuadro(p, "EN LEER 3", "EN LEER 4", fallo))
            return false;
        LeerMarcas(l, p, version);
        p.Cargado = 1;
    }

    LeerEntidades(l, ListaAula, NumAula, TipoEntidad::Aula, version, avisos);
    for (int i = 0; i < NumAula; ++i) {
        EntidadHorario& a = ListaAula[i];
        if (!ReservarCuadro(a, "EN LEER 5", "EN LEER 6", fallo))
            return false;
        LeerMarcas(l, a, version);
        a.Cargado = 1;
    }

    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig* f = ObtenerFilaAsig(i);
        if (version < 'D')
            LeerFilaAsigAntigua(l, *f, version);
        else
            LeerFilaAsig(l, *f);
        avisos.NombrarCortes(l, LugarRegistro("Asignaturas", i, f->ASIG, sizeof f->ASIG),
                             {{"ASIG", f->ASIG, sizeof f->ASIG},
                              {"GRUP", f->GRUP, sizeof f->GRUP},
                              {"PROF", f->PROF, sizeof f->PROF},
                              {"AULA", f->AULA, sizeof f->AULA},
                              {"NHORAS", f->NHORAS, sizeof f->NHORAS},
                              {"SESI", f->SESI, sizeof f->SESI},
                              {"SESICON", f->SESICON, sizeof f->SESICON}});
    }
    // Runs after every row is read, since it converts the rows' preferences as a whole.
    if (version == '9')
        ConvertirDiasPrefVersion9();
    // When UsaMediasHoras() reports true, the flag is set to 1 whatever the header held.
    if (UsaMediasHoras())
        MediasHoras = 1;

    if (version >= 'A') {
        for (int i = 0; i < NumAsigProf; ++i) {
            FilaAsigProf& r = ListaAsigProf[i];
            LeerFilaAsigProf(l, r);
            std::vector<CampoLeido> campos = {{"ASIG", r.ASIG, sizeof r.ASIG},
                                              {"NIVEL", r.NIVEL, sizeof r.NIVEL},
                                              {"CURSO", r.CURSO, sizeof r.CURSO}};
            // Field names of the ten teacher codes for the truncation messages.
            static const char* const kProfesores[] = {"PR1", "PR2", "PR3", "PR4", "PR5",
                                                      "PR6", "PR7", "PR8", "PR9", "PR10"};
            for (int k = 0; k < 10; ++k)
                campos.push_back({kProfesores[k], r.PR[k], sizeof r.PR[k]});
            avisos.NombrarCortes(l, LugarRegistro("Asig. de prof.", i, r.ASIG, sizeof r.ASIG), campos);
        }
    }
    // The comment buffer holds a text that fills it whole.
    if (version >= '4')
        l.TextoCompleto(ComentarioDatos, TAM_COMENTARIO);
    if (version >= 'D') {
        // All 1000 records are read whatever the counts. Each is 16 bytes: a skipped 4-byte member
        // list and three 32-byte colour and style values, matching the writer.
        for (int n = 0; n < kConexiones; ++n) {
            Conexion& c = ListaConexiones[n];
            l.Saltar(4); // member list: rebuilt from the rows
            c.COLORFONDO = l.I32();
            c.ESTILOFOND = l.I32();
            c.COLORFUENT = l.I32();
        }
    }
    // A file shorter or longer than its counts and version say is another
    // file's, or damaged: what it would load is not what it holds.
    if (!l.Ok() || l.Quedan() != 0) {
        fallo.mensaje = kIncompatible;
        return false;
    }
    return true;
}

// A text of nothing but blanks, or empty.
bool EnBlanco(const char* texto, std::size_t tam)
{
    for (std::size_t i = 0; i < tam && texto[i]; ++i) {
        if (texto[i] != ' ')
            return false;
    }
    return true;
}

// What a row holds besides its subject, in the words of the assignment grid;
// empty when it holds nothing.
std::string ContenidoFila(const FilaAsig& f)
{
    std::string contenido;
    const auto poner = [&](const char* titulo, const std::string& valor) {
        if (valor.empty())
            return;
        contenido += (contenido.empty() ? "" : ", ") + std::string(titulo) + " " + core::Win1252AUtf8(valor);
    };
    const auto texto = [](const char* t, std::size_t tam) {
        return EnBlanco(t, tam) ? std::string() : std::string(t, strnlen(t, tam));
    };
    const auto caracter = [](char c) { return c && c != ' ' ? std::string(1, c) : std::string(); };
    poner("Grupo", texto(f.GRUP, sizeof f.GRUP));
    poner("Prof.", texto(f.PROF, sizeof f.PROF));
    poner("Aula", texto(f.AULA, sizeof f.AULA));
    poner("Edif", caracter(f.EDIFICIO));
    poner("Nº Alum", f.NALUM ? std::to_string(f.NALUM) : std::string());
    poner("Nº Hor", texto(f.NHORAS, sizeof f.NHORAS));
    poner("Sesiones", texto(f.SESI, sizeof f.SESI));
    poner("Tipo Hora", caracter(f.TIPO));
    // A connection number appears only when ConexionValida accepts it, padded to three digits.
    poner("Nº Con", ConexionValida(f.NCON) ? core::Formatear("%03d", f.NCON) : std::string());
    poner("Tipo Con", caracter(f.TIPOCON));
    // Connection level is shown only from 1 to 9.
    poner("Nivel Con", f.NIVELCON >= 1 && f.NIVELCON <= 9 ? std::to_string(f.NIVELCON) : std::string());
    poner("Sesiones Conexión", texto(f.SESICON, sizeof f.SESICON));
    char pref[TAM_TEXTO_PREF];
    poner("Preferencias", CodigosPrefATexto(f.PREF, pref, sizeof pref));
    return contenido;
}

// A row whose subject is empty or only blanks is an erased row, whatever else
// it holds: it is erased now, and what it held is told.
void QuitarFilasSinAsignatura(AvisosLectura& avisos)
{
    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig& f = *ObtenerFilaAsig(i);
        if (!EnBlanco(f.ASIG, sizeof f.ASIG))
            continue;
        const std::string contenido = ContenidoFila(f);
        // A row that holds nothing is left as it is stored, its blanks gone.
        if (contenido.empty()) {
            // Zeroing ASIG makes later passes that test ASIG[0] treat the row as erased.
            std::memset(f.ASIG, 0, sizeof f.ASIG);
            continue;
        }
        VaciarFilaAsig(f);
        avisos.Anadir("Estas filas de Asignaturas no tenían asignatura (una asignatura vacía borra la fila) "
                      "y se han quitado:",
                      core::Formatear("Fila %d: %s", i + 1, contenido.c_str()));
    }
}

// Codes stored that no preference text gives (an older version's conversion
// leaves day "0", a tool may write anything) would be shown, lost at the
// next edit or applied oddly: each list keeps what of it can be read, told.
// True when a list changed.
bool NormalizarPreferencias(AvisosLectura& avisos)
{
    bool alguno = false;
    const auto normalizar = [&](char* codigos, const std::string& lugar) {
        const CambioCodigosPref cambio = NormalizarCodigosPref(codigos);
        if (cambio.cambiados == 0)
            return;
        alguno = true;
        char texto[TAM_TEXTO_PREF];
        CodigosPrefATexto(codigos, texto, sizeof texto);
        avisos.Anadir("Códigos de preferencias no válidos: se toma lo que de ellos se puede leer:",
                      core::Formatear("%s: %d %s; quedan %d: \"%s\"", lugar.c_str(), cambio.guardados,
                                      cambio.guardados == 1 ? "código guardado" : "códigos guardados",
                                      cambio.quedan, core::Win1252AUtf8(texto).c_str()));
    };
    for (auto [lista, n, tipo] : {std::tuple{ListaGrup, NumGrup, TipoEntidad::Grupo},
                                  {ListaProf, NumProf, TipoEntidad::Profesor},
                                  {ListaAula, NumAula, TipoEntidad::Aula}}) {
        for (int i = 0; i < n; ++i)
            normalizar(lista[i].PREF, LugarEntidad(lista[i], i, tipo));
    }
    // An erased row (no subject) holds nothing shown, and is left as stored.
    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig& f = *ObtenerFilaAsig(i);
        // Relies on QuitarFilasSinAsignatura having run first, which leaves blank-subject rows
        // with ASIG[0] equal to NUL.
        if (f.ASIG[0] == '\0')
            continue;
        normalizar(f.PREF, LugarRegistro("Asignaturas", i, f.ASIG, sizeof f.ASIG));
    }
    return alguno;
}

// Marks that are none of the seven (zero bytes, a tool's letters) would be
// refused at generation with nothing in the grids to correct: they are free,
// told. True when one changed.
bool SanearCuadros(AvisosLectura& avisos)
{
    bool alguno = false;
    for (auto [lista, n, tipo] : {std::tuple{ListaGrup, NumGrup, TipoEntidad::Grupo},
                                  {ListaProf, NumProf, TipoEntidad::Profesor},
                                  {ListaAula, NumAula, TipoEntidad::Aula}}) {
        for (int i = 0; i < n; ++i) {
            const CambioMarcas cambio = SanearMarcas(lista[i].Cuadro, HuecosSemana());
            if (cambio.cambiadas == 0)
                continue;
            alguno = true;
            avisos.Anadir(kTituloMarcasNoValidas,
                          LugarEntidad(lista[i], i, tipo) + ": " + TextoMarcasCambiadas(cambio));
        }
    }
    return alguno;
}

// Both bounds inclusive.
bool EnRango(int64_t v, int64_t minimo, int64_t maximo) { return v >= minimo && v <= maximo; }

// The header's integers, checked before any of them is taken.
const char* ComprobarCabecera(const CabeceraTexto& c, unsigned char version)
{
    const auto& n = c.numeros;
    // Days, periods, the breaks (two of them in base 21 in each of 3 and 4).
    if (!EnRango(n[0], 1, 7) || !EnRango(n[1], 1, 20) || !EnRango(n[2], 0, 20 + 21 * 20) ||
        !EnRango(n[3], 0, 20 + 21 * 20) || !EnRango(n[11], 0, 20) || !EnRango(n[12], 0, 20))
        return kIncompatible;
    // These are cast to int32_t by TomarCabecera, so they must fit before being taken.
    if (!EnRango(n[4], INT32_MIN, INT32_MAX) || !EnRango(n[5], INT32_MIN, INT32_MAX) ||
        !EnRango(n[13], INT32_MIN, INT32_MAX))
        return kIncompatible;
    const bool conReparto = version >= 'A';
    for (int k : {6, 7, 8, 9, 10, 14}) {
        // Count 14 is checked only from version 'A' on; older files may hold anything there, and
        // TomarCabecera ignores it.
        if (n[k] < 0 && (k != 14 || conReparto))
            return kIncompatible;
    }
    if (n[6] > MaxNomAsg || n[10] > MaxFilasAsig || n[7] > MaxGrup || n[8] > MaxProf ||
        n[9] > MaxAula || (conReparto && n[14] > MaxAsigProf))
        return kNoCabe;
    return nullptr;
}

void TomarCabecera(const CabeceraTexto& c, unsigned char version)
{
    const auto& n = c.numeros;
    // Every value here was range-checked by ComprobarCabecera, so the casts do not truncate.
    NumDias = static_cast<int32_t>(n[0]);
    NumHoras = static_cast<int32_t>(n[1]);
    // Unpacks a packed break. Example: 65 gives Corte1 = 65 % 21 = 2 and Corte5 = 65 / 21 = 3.
    Corte1 = static_cast<int32_t>(n[2] % 21);
    Corte5 = static_cast<int32_t>(n[2] / 21);
    Corte2 = static_cast<int32_t>(n[3] % 21);
    Corte6 = static_cast<int32_t>(n[3] / 21);
    MaxHorasProfDia = static_cast<int32_t>(n[4]);
    MinHorasProfDia = static_cast<int32_t>(n[5]);
    NumNomAsg = static_cast<int32_t>(n[6]);
    NumGrup = static_cast<int32_t>(n[7]);
    NumProf = static_cast<int32_t>(n[8]);
    NumAula = static_cast<int32_t>(n[9]);
    NumFilasAsig = static_cast<int32_t>(n[10]);
    Corte3 = static_cast<int32_t>(n[11]);
    Corte4 = static_cast<int32_t>(n[12]);
    MediasHoras = n[13] != 0 ? 1 : 0;
    // Files without distribution rows may carry anything in their count.
    NumAsigProf = version >= 'A' ? static_cast<int32_t>(n[14]) : 0;
}

// What a read changes besides the model, kept to be given back with it.
struct EstadoArchivo {
    char ficheroSolucion[TAM_RUTA];
    char dirDatos[sizeof DirDatos];
    uint8_t modificados;
};

EstadoArchivo EstadoActual()
{
    EstadoArchivo e;
    std::memcpy(e.ficheroSolucion, FicheroSolucion, sizeof e.ficheroSolucion);
    std::memcpy(e.dirDatos, DirDatos, sizeof e.dirDatos);
    e.modificados = DatosModificados;
    return e;
}

// A refused read gives the data set back as it was.
void Reponer(ModeloAnterior& anterior, const EstadoArchivo& estado)
{
    // The model is restored first, then the file state it belongs to.
    anterior.Reponer();
    std::memcpy(FicheroSolucion, estado.ficheroSolucion, sizeof estado.ficheroSolucion);
    std::memcpy(DirDatos, estado.dirDatos, sizeof estado.dirDatos);
    DatosModificados = estado.modificados;
}

// Every refusal, whatever its reason, leaves the data set that was open whole
// and current: an emptied one would be saved over that data set's file by the
// next save or question.
int Rechazar(ModeloAnterior& anterior, const EstadoArchivo& estado, const Fallo& fallo)
{
    Reponer(anterior, estado);
    if (fallo.lugar)
        ui::AvisoMemoriaInsuficiente(fallo.lugar);
    else
        Avisar(fallo.mensaje);
    return 0;
}

// ---- Writing ------------------------------------------------------------

int Acotar(int n, int capacidad) { return std::clamp(n, 0, capacidad); }

std::vector<uint8_t> CodificarDatos()
{
    const int nNomAsg = Acotar(NumNomAsg, MaxNomAsg);
    const int nGrup = Acotar(NumGrup, MaxGrup);
    const int nProf = Acotar(NumProf, MaxProf);
    const int nAula = Acotar(NumAula, MaxAula);
    const int nFilas = Acotar(NumFilasAsig, MaxFilasAsig);
    const int nAsigProf = Acotar(NumAsigProf, MaxAsigProf);
    const int huecos = HuecosSemana();

    // Always written in the current layout under FirmaFichero. The integers follow the order
    // TomarCabecera reads them, breaks packed as low + 21 * high (2 and 3 give 65). The trailing
    // space is the single byte LeerCabeceraTexto skips before the data.
    std::string cabecera = core::Formatear(
        "%s %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d ", FirmaFichero, NumDias, NumHoras,
        Corte1 + 21 * Corte5, Corte2 + 21 * Corte6, MaxHorasProfDia, MinHorasProfDia, nNomAsg, nGrup,
        nProf, nAula, nFilas, Corte3, Corte4, MediasHoras, nAsigProf);
    std::vector<uint8_t> imagen(cabecera.begin(), cabecera.end());
    // Reserves the expected size up front; the image length is still set only by what is written.
    imagen.reserve(imagen.size() + nNomAsg * kNomAsg +
                   (nGrup + nProf + nAula) * (kEntidad + huecos) + nFilas * kFilaAsig +
                   nAsigProf * kFilaAsigProf + TAM_COMENTARIO + kConexiones * kConexion);
    core::EscritorBytes e(imagen);

    for (int i = 0; i < nNomAsg; ++i)
        EscribirNomAsg(e, ListaNomAsg[i]);
    // Records of one kind first, then their grids, in the order LeerBloques reads them.
    auto entidades = [&](const EntidadHorario* lista, int n, TipoEntidad tipo) {
        for (int i = 0; i < n; ++i)
            EscribirEntidad(e, lista[i], tipo);
        for (int i = 0; i < n; ++i) {
            if (lista[i].Cuadro)
                e.Bytes(lista[i].Cuadro, static_cast<std::size_t>(huecos));
            else
                imagen.insert(imagen.end(), static_cast<std::size_t>(huecos), '.');
        }
    };
    entidades(ListaGrup, nGrup, TipoEntidad::Grupo);
    entidades(ListaProf, nProf, TipoEntidad::Profesor);
    entidades(ListaAula, nAula, TipoEntidad::Aula);
    for (int i = 0; i < nFilas; ++i)
        EscribirFilaAsig(e, *ObtenerFilaAsig(i));
    for (int i = 0; i < nAsigProf; ++i)
        EscribirFilaAsigProf(e, ListaAsigProf[i]);
    // The comment buffer is written whole, matching TextoCompleto on reading.
    e.TextoCompleto(ComentarioDatos, TAM_COMENTARIO);
    for (int n = 0; n < kConexiones; ++n) {
        const Conexion& c = ListaConexiones[n];
        e.U32(0); // member list: rebuilt from the rows when read
        e.I32(c.COLORFONDO);
        e.I32(c.ESTILOFOND);
        e.I32(c.COLORFUENT);
    }
    return imagen;
}

} // namespace

// ---- Shared by the file readers and writers -------------------------------

bool LeerCabeceraTexto(const std::vector<uint8_t>& datos, int enteros, CabeceraTexto& cabecera)
{
    // Reset first, so a failed parse leaves only what was read before the failure.
    cabecera = CabeceraTexto{};
    std::size_t p = 0;
    const std::size_t n = datos.size();
    while (p < n && EsBlanco(datos[p]))
        ++p;
    while (p < n && !EsBlanco(datos[p])) {
        // The word is read into a 32-byte field: a longer one is no signature.
        if (cabecera.firma.size() == 31)
            return false;
        cabecera.firma.push_back(static_cast<char>(datos[p++]));
    }
    if (cabecera.firma.empty())
        return false;
    for (int k = 0; k < enteros; ++k) {
        while (p < n && EsBlanco(datos[p]))
            ++p;
        bool negativo = false;
        if (p < n && (datos[p] == '-' || datos[p] == '+'))
            negativo = datos[p++] == '-';
        int64_t valor = 0;
        int cifras = 0;
        while (p < n && datos[p] >= '0' && datos[p] <= '9') {
            // The 12-digit cap keeps values below 10^12, so valor * 10 cannot overflow int64_t.
            if (++cifras > 12)
                return false;
            valor = valor * 10 + (datos[p++] - '0');
        }
        if (cifras == 0)
            return false;
        cabecera.numeros.push_back(negativo ? -valor : valor);
    }
    // The one blank that ends the header.
    if (p >= n)
        return false;
    // The byte right after the last digit is taken as that blank and skipped, without being
    // tested.
    cabecera.inicioDatos = p + 1;
    return true;
}

bool FirmaCompatible(const std::string& firma)
{
    // The first 8 characters are compared without regard to case with those of FirmaFichero.
    return firma.size() >= 8 &&
           core::IgualesSinMayusculas(std::string_view(firma).substr(0, 8),
                                      std::string_view(FirmaFichero, 8));
}

unsigned char VersionDeFirma(const std::string& firma)
{
    // A signature too short gives 0, which LeerDatos refuses as below '2'.
    if (firma.size() < 9)
        return 0;
    unsigned char v = static_cast<unsigned char>(firma[8]);
    // Letters beyond 'D' are read as 'D', so later versions are parsed with the current layout.
    return v > 'D' ? 'D' : v;
}

int HayEspacioEnDisco(const std::string& ruta, int64_t bytes)
{
    // An empty path probes the current directory through "./fichero"; Abrir is not called here, so
    // only free space is asked.
    core::EscrituraSegura prueba(ruta.empty() ? std::string("./fichero") : ruta);
    if (prueba.HayEspacio(bytes))
        return 1;
    Avisar("ESPACIO INSUFICIENTE EN DISCO");
    return 0;
}

bool EsSoloLectura(const std::string& ruta)
{
    struct stat st;
    // A missing or non-regular file is not called read-only, so opening it reports its own
    // failure.
    if (stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(ruta.c_str(), W_OK) != 0;
}

bool LeerFicheroAcotado(const std::string& ruta, int64_t maximo, std::vector<uint8_t>& datos,
                        const char* mensajeAbrir, const char* mensajeGrande)
{
    // A read-only file is refused as unopenable before any read, and reading stops at `maximo`
    // bytes.
    const core::Lectura lectura =
        EsSoloLectura(ruta) ? core::Lectura::NoSeAbre : core::LeerArchivoAcotado(ruta, datos, maximo);
    if (lectura == core::Lectura::Leido)
        return true;
    // Exceeding the limit gives mensajeGrande; every other failure gives mensajeAbrir.
    Avisar(lectura == core::Lectura::Excede ? mensajeGrande : mensajeAbrir);
    return false;
}

// Three phases: open every target, write every one, then confirm every one. Any failure stops
// before the next phase, so no file is confirmed until all were written. Returns 1 on success and
// 0 after a message.
int EscribirArchivos(const std::vector<ArchivoPorEscribir>& archivos, const char* mensajeAbrir,
                     const std::string& textoEstado)
{
    if (archivos.empty())
        return 1;
    int64_t total = 0;
    for (const ArchivoPorEscribir& a : archivos)
        total += a.tamano;
    // The combined size is checked against the first file's location.
    if (!HayEspacioEnDisco(archivos.front().ruta, total))
        return 0;

    std::vector<std::unique_ptr<core::EscrituraSegura>> escrituras;
    for (const ArchivoPorEscribir& a : archivos) {
        const std::string destino = core::ResolverRuta(a.ruta);
        escrituras.push_back(std::make_unique<core::EscrituraSegura>(destino));
        if (EsSoloLectura(destino) || !escrituras.back()->Abrir()) {
            Avisar(mensajeAbrir);
            return 0;
        }
    }
    int error = 0;
    bool bien = true;
    {
        // The status is shown only when a text is given, and its scope ends before any message.
        std::optional<ui::OperacionLarga> operacion;
        if (!textoEstado.empty())
            operacion.emplace(textoEstado);
        for (std::size_t k = 0; bien && k < archivos.size(); ++k) {
            // errno is cleared before each step, so the code kept reflects that step's failure;
            // ENOSPC and EDQUOT give the disk-space message.
            errno = 0;
            if (!archivos[k].escribir(*escrituras[k]) || !escrituras[k]->Ok()) {
                error = errno;
                bien = false;
            }
        }
        for (std::size_t k = 0; bien && k < archivos.size(); ++k) {
            errno = 0;
            if (!escrituras[k]->Confirmar()) {
                error = errno;
                bien = false;
            }
        }
    }
    if (!bien) {
        Avisar(error == ENOSPC || error == EDQUOT ? "ESPACIO INSUFICIENTE EN DISCO"
                                                  : "Error al escribir el archivo.");
        return 0;
    }
    return 1;
}

int EscribirImagenes(const std::vector<ImagenArchivo>& imagenes, const char* mensajeAbrir,
                     const std::string& textoEstado)
{
    std::vector<ArchivoPorEscribir> archivos;
    for (const ImagenArchivo& i : imagenes) {
        // The lambda refers to an element of `imagenes`, which outlives the EscribirArchivos call
        // that runs it.
        archivos.push_back({i.ruta, static_cast<int64_t>(i.bytes.size()),
                            [&i](core::EscrituraSegura& e) { return e.Escribir(i.bytes); }});
    }
    return EscribirArchivos(archivos, mensajeAbrir, textoEstado);
}

// ---- The project data file --------------------------------------------------

namespace {

// Reads the data file's bytes into the model, which `anterior` has put aside.
int LeerDatos(const std::vector<uint8_t>& datos, ModeloAnterior& anterior, const EstadoArchivo& estado,
              bool soloProbar)
{
    // Error count and model are reset before parsing, so header counts alone govern what the
    // blocks fill.
    NumErrores = 0;
    VaciarModelo();
    HayDatos = 0;
    HaySolucion = 0;

    CabeceraTexto cabecera;
    Fallo fallo;
    const bool cabeceraLeida = LeerCabeceraTexto(datos, 15, cabecera);
    const unsigned char version = VersionDeFirma(cabecera.firma);
    // A signature that failed to parse, does not match FirmaFichero, or is below version '2' is
    // refused before any header value is used.
    if (!cabeceraLeida || !FirmaCompatible(cabecera.firma) || version < '2')
        fallo.mensaje = kIncompatible;
    else
        fallo.mensaje = ComprobarCabecera(cabecera, version);
    if (fallo.mensaje)
        return Rechazar(anterior, estado, fallo);
    TomarCabecera(cabecera, version);
    // Captures the week just taken from the header; it is put back at the end, after the settings
    // have loaded.
    const SemanaGuardada semanaFichero = SemanaGuardada::Actual();
    const char undecimo = cabecera.firma.size() > 10 ? cabecera.firma[10] : '\0';
    AvisosLectura avisos;
    // Any value but 0 has always meant half periods: it is read as 1, said.
    const int64_t medias = cabecera.numeros[13];
    if (medias != 0 && medias != 1)
        avisos.Anadir("Valores de la cabecera leídos de otro modo:",
                      core::Formatear("Medias horas: el archivo guarda %lld, que se toma como 1 (se usan medias horas).",
                                      static_cast<long long>(medias)));

    bool leido;
    {
        // The status lasts only while the blocks are parsed.
        ui::OperacionLarga operacion(" - Cargando: " + std::string(FicheroDatos));
        // The reader starts at the byte after the header's closing blank.
        core::LectorBytes lector(datos.data() + cabecera.inicioDatos,
                                 datos.size() - cabecera.inicioDatos);
        leido = LeerBloques(lector, version, undecimo, fallo, avisos);
    }
    // Out of memory for a mark string, or blocks that do not fill the file.
    if (!leido)
        return Rechazar(anterior, estado, fallo);
    // Past this point no file is refused: a trial gives the data set back.
    if (soloProbar) {
        // A trial restores the previous data set, so it skips conversions, cleanup, links and
        // settings.
        Reponer(anterior, estado);
        return 1;
    }
    // Called once per teacher with its department text, only when the link is set.
    if (Enlaces.DepartamentoLeido) {
        for (int i = 0; i < NumProf; ++i)
            Enlaces.DepartamentoLeido(ListaProf[i].DEPART);
    }

    // Conversions for older versions run on a fully read model, before the cleanup passes.
    if (version < 'B')
        ConvertirOemDatos();
    if (version < 'C')
        RenumerarEntidades();
    // Must run before NormalizarPreferencias, which skips rows whose ASIG was zeroed here.
    QuitarFilasSinAsignatura(avisos);
    // The file no longer holds what the data set does: saving is asked for.
    const bool preferenciasCambiadas = NormalizarPreferencias(avisos);
    const bool marcasCambiadas = SanearCuadros(avisos);

    HayDatos = 1;
    HaySolucion = 0;
    SolucionModificada = 0;
    SolucionRegenerada = 0;
    // Row removal alone does not set the flag; only preference or mark changes do.
    DatosModificados = preferenciasCambiadas || marcasCambiadas ? 1 : 0;

    const core::PartesRuta partes = core::DividirRuta(FicheroDatos);
    // FicheroSolucion becomes the drive and folder of the data file.
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion,
                      (partes.unidad + partes.carpeta).c_str());
    if (Enlaces.RefrescarTitulo)
        Enlaces.RefrescarTitulo();
    std::string carpeta = partes.carpeta;
    // A trailing '/' is dropped unless the folder is only "/": "/home/x/" becomes "/home/x", while
    // "/" stays.
    if (carpeta.size() > 1 && carpeta.back() == '/')
        carpeta.pop_back();
    core::CopiarTexto(DirDatos, sizeof DirDatos, carpeta.c_str());

    if (Enlaces.CargarConfiguracionDatos)
        Enlaces.CargarConfiguracionDatos();
    // The week is the data file's: its marks and grids were sized by it, and
    // the settings file only keeps a copy, which may be another file's or
    // damaged.
    semanaFichero.Poner();
    avisos.MostrarAlAbrir(FicheroDatos);
    return 1;
}

// An empty path reads the current FicheroDatos. The file state is captured before anything
// changes.
int LeerArchivoDatos(const std::string& ruta, bool soloProbar)
{
    const std::string camino = core::ResolverRuta(ruta.empty() ? std::string(FicheroDatos) : ruta);
    const EstadoArchivo estado = EstadoActual();
    std::unique_ptr<ModeloAnterior> anterior;
    try {
        // The whole file is read before the model is touched; one larger than
        // the capacities allow is not even read.
        std::vector<uint8_t> datos;
        if (!LeerFicheroAcotado(camino, TamanoMaximoDatos(), datos, kImposibleAbrir, kNoCabe))
            return 0;
        // Built only after the bytes are read, so a file that cannot be read leaves the model
        // untouched.
        anterior = std::make_unique<ModeloAnterior>();
        return LeerDatos(datos, *anterior, estado, soloProbar);
    } catch (const std::bad_alloc&) {
        // Once the model was put aside it is given back; if it was not yet, only the message is
        // shown.
        if (anterior)
            return Rechazar(*anterior, estado, Fallo{kNoCabe});
        Avisar(kNoCabe);
        return 0;
    }
}

} // namespace

int CargarDatos(const std::string& ruta) { return LeerArchivoDatos(ruta, false); }

// LeerDatos sets NumErrores to 0, so the count is saved and put back and a trial leaves it
// unchanged.
int ProbarDatos(const std::string& ruta)
{
    const int errores = NumErrores;
    const int r = LeerArchivoDatos(ruta, true);
    NumErrores = errores;
    return r;
}

int SalvarDatos(const std::string& ruta)
{
    // Both links run before CodificarDatos, so whatever they store into the model is in the image.
    if (Enlaces.CargarPaginaActiva)
        Enlaces.CargarPaginaActiva();
    if (Enlaces.GuardarComentarios)
        Enlaces.GuardarComentarios();
    // An empty path saves over the open data file; the path is resolved inside EscribirArchivos.
    const std::string camino = ruta.empty() ? std::string(FicheroDatos) : ruta;
    if (!EscribirImagenes({{camino, CodificarDatos()}}, kImposibleAbrir, " - Salvando: " + camino))
        return 0;
    // Cleared only after every file is confirmed; the data-file settings are saved afterwards.
    DatosModificados = 0;
    if (Enlaces.SalvarConfiguracionDatos)
        Enlaces.SalvarConfiguracionDatos();
    return 1;
}
