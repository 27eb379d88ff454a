/*
 * Reads the record layouts of older project data versions and converts what they hold in place.
 * The per-record readers (LeerLimites, LeerNomAsgAntiguo, LeerEntidadAntigua, LeerFilaAsigAntigua,
 * LeerMarcasPorPeriodo) each take one record from a LectorBytes and branch on the version letter.
 * The whole-model passes (ConvertirDiasPrefVersion9, ConvertirOemDatos, RenumerarEntidades) walk
 * the global lists up to NumNomAsg, NumGrup, NumProf, NumAula and NumFilasAsig. They therefore act
 * only on the records those counts cover when they are called.
 */
#include "shell/ArchivoDatosAntiguo.h"

#include "platform/core/Formato.h"
#include "platform/core/Texto.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Length of a text that may lack its NUL within `maximo` bytes.
std::size_t Longitud(const char* texto, std::size_t maximo) { return strnlen(texto, maximo); }

} // namespace

// The two bytes come low then high. A teacher keeps them apart as MAXHDIA and MINHDIA. A group or
// room joins them, so bytes 0x2C, 0x01 give MAXALUM 300.
void LeerLimites(core::LectorBytes& lector, EntidadHorario& r, TipoEntidad tipo)
{
    uint8_t bajo = lector.U8();
    uint8_t alto = lector.U8();
    if (tipo == TipoEntidad::Profesor) {
        r.MAXHDIA = bajo;
        r.MINHDIA = alto;
    } else {
        r.MAXALUM = static_cast<int16_t>(bajo | (alto << 8));
    }
}

// Below version 5 there is no weight byte, so POND stays 1. From 5 to B the weight follows the
// abbreviation. Only version C adds ABREV8 before it.
void LeerNomAsgAntiguo(core::LectorBytes& lector, NomAsg& r, int indice, unsigned char version,
                       char undecimo)
{
    r.POND = 1;
    if (version < '5') {
        lector.Texto(r.NOMBRE, sizeof r.NOMBRE, 21);
        lector.Texto(r.ABREV, sizeof r.ABREV);
    } else if (version <= 'B' && undecimo == '0') {
        lector.Texto(r.NOMBRE, sizeof r.NOMBRE, 21);
        lector.Texto(r.ABREV, sizeof r.ABREV);
        r.POND = lector.U8();
    } else if (version <= 'B') {
        lector.Texto(r.NOMBRE, sizeof r.NOMBRE);
        lector.Texto(r.ABREV, sizeof r.ABREV);
        r.POND = lector.U8();
    } else {
        lector.Texto(r.NOMBRE, sizeof r.NOMBRE);
        lector.Texto(r.ABREV, sizeof r.ABREV);
        lector.Texto(r.ABREV8, sizeof r.ABREV8);
        r.POND = lector.U8();
    }
    // Colours came with version D; until then every subject took the default.
    r.COLORFONDO = ObtenerColorConexion(indice);
    r.ESTILOFOND = 4;
    r.COLORFUENT = 0;
}

void LeerEntidadAntigua(core::LectorBytes& lector, EntidadHorario& r, TipoEntidad tipo,
                        unsigned char version)
{
    // The grids are kept aside because assigning an empty record would replace these two pointers
    // along with everything else.
    char* cuadro = r.Cuadro;
    int32_t* ocupacion = r.Ocupacion;
    r = EntidadHorario{};
    r.Cuadro = cuadro;
    r.Ocupacion = ocupacion;

    // Records below A have no preference text; after the limits, 9 bytes are skipped.
    if (version < 'A') {
        lector.Texto(r.NOMBRE, 21); // the first 20 characters
        lector.Texto(r.ABREV, sizeof r.ABREV);
        LeerLimites(lector, r, tipo);
        lector.Saltar(9);
        return;
    }
    lector.Texto(r.NOMBRE, sizeof r.NOMBRE);
    lector.Texto(r.ABREV, sizeof r.ABREV);
    LeerLimites(lector, r, tipo);
    lector.Saltar(1);
    char pref[41];
    lector.Texto(pref, sizeof pref);
    // Version A kept only one preference code for groups.
    std::size_t guardar = (version == 'A' && tipo == TipoEntidad::Grupo) ? 4 : 40;
    std::size_t n = std::min(guardar, Longitud(pref, sizeof pref));
    std::memcpy(r.PREF, pref, n);
    r.PREF[n] = '\0';
    lector.Saltar(version == 'A' ? 8 : 10);
}

// Byte 0 onward holds up to 6 characters of course and letter, and byte 6 onward holds up to 14 of
// level. Example: "3B" and "ESO" give NIVEL "ESO", CURSO "3", GRUPO "B". With a one-character
// course such as "3", CURSO becomes empty and GRUPO is left as it was.
void ConvertirNombreGrupoVersion9(EntidadHorario& g)
{
    // Old layout of the name area: course and letter at byte 2 ("1A"), level at byte 8.
    char curso[7] = {};
    char nivel[15] = {};
    std::memcpy(curso, g.NOMBRE, Longitud(g.NOMBRE, 6));
    std::memcpy(nivel, g.NOMBRE + 6, Longitud(g.NOMBRE + 6, 14));
    // The whole old name area is cleared, so NOMBRE is empty afterwards.
    std::memset(g.NOMBRE, 0, 40);
    core::CopiarTexto(g.NIVEL, sizeof g.NIVEL, nivel);
    std::size_t n = std::strlen(curso);
    if (n >= 1) {
        char letra = curso[n - 1];
        curso[n - 1] = '\0';
        core::CopiarTexto(g.CURSO, sizeof g.CURSO, curso);
        if (n >= 2) {
            g.GRUPO[0] = letra;
            g.GRUPO[1] = '\0';
        }
    }
}

void LeerMarcasPorPeriodo(core::LectorBytes& lector, char* cuadro)
{
    for (int d = 0; d < NumDias; ++d) {
        for (int h = 0; h < NumHoras; ++h) {
            char marca = static_cast<char>(lector.U8());
            // Each period has two half-period slots. With NumHoras 6, day 1 period 2 fills slots
            // 16 and 17.
            int hueco = d * NumHoras * 2 + h * 2;
            cuadro[hueco] = marca;
            cuadro[hueco + 1] = marca;
        }
    }
}

void LeerFilaAsigAntigua(core::LectorBytes& lector, FilaAsig& f, unsigned char version)
{
    lector.Texto(f.ASIG, sizeof f.ASIG);
    lector.Texto(f.GRUP, sizeof f.GRUP);
    lector.Texto(f.PROF, sizeof f.PROF);
    lector.Texto(f.AULA, sizeof f.AULA);
    // Below version 9 the hours are one signed byte written out as decimal text (3 gives "3"), and
    // there is no preference text.
    if (version < '9') {
        // The hours were a number of whole periods.
        core::FormatearEn(f.NHORAS, sizeof f.NHORAS, "%d", static_cast<int>(lector.I8()));
        lector.Texto(f.SESI, sizeof f.SESI, 8);
        f.NALUM = lector.I16();
        f.TIPO = static_cast<char>(lector.U8());
        f.NCON = lector.I16();
        lector.Texto(f.SESICON, sizeof f.SESICON, 8);
        return;
    }
    // Versions B and C have one padding byte each, in different places, and B onwards has another
    // after TIPO.
    if (version == 'C')
        lector.Saltar(1);
    lector.Texto(f.NHORAS, sizeof f.NHORAS);
    lector.Texto(f.SESI, sizeof f.SESI);
    if (version == 'B')
        lector.Saltar(1);
    f.NALUM = lector.I16();
    f.TIPO = static_cast<char>(lector.U8());
    if (version >= 'B')
        lector.Saltar(1);
    f.NCON = lector.I16();
    lector.Texto(f.SESICON, sizeof f.SESICON);
    lector.Texto(f.PREF, sizeof f.PREF);
}

void ConvertirDiasPrefVersion9()
{
    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig* f = ObtenerFilaAsig(i);
        // The walk stops at the first row ObtenerFilaAsig does not give.
        if (!f)
            break;
        std::size_t n = Longitud(f->PREF, sizeof f->PREF);
        // Adding 16 turns '1' (49) into 'A' (65), and so on up to '9' into 'I'. Only the first
        // character of each four-character code is touched.
        for (std::size_t k = 0; k < n; k += 4) {
            if (f->PREF[k] >= '1' && f->PREF[k] <= '9')
                f->PREF[k] = static_cast<char>(f->PREF[k] + 16);
        }
    }
}

void ConvertirOemCampo(char* campo, std::size_t capacidad)
{
    // Byte for byte: a text that fills its field (a comment) stays whole.
    std::string convertido = core::Cp850AWin1252(std::string_view(campo, Longitud(campo, capacidad)));
    // The field is zeroed first, so a shorter result leaves no old bytes behind. A result longer
    // than the field is cut at its capacity.
    std::memset(campo, 0, capacidad);
    std::memcpy(campo, convertido.data(), std::min(convertido.size(), capacidad));
}

// The macro takes the field's array size. ComentarioDatos is given TAM_COMENTARIO explicitly
// instead.
#define OEM(campo) ConvertirOemCampo(campo, sizeof(campo))

void ConvertirOemDatos()
{
    for (int i = 0; i < NumNomAsg; ++i) {
        OEM(ListaNomAsg[i].NOMBRE);
        OEM(ListaNomAsg[i].ABREV);
    }
    for (int i = 0; i < NumGrup; ++i) {
        EntidadHorario& g = ListaGrup[i];
        OEM(g.TURNO);
        OEM(g.NIVEL);
        OEM(g.CURSO);
        OEM(g.GRUPO);
        OEM(g.ABREV);
        OEM(g.PREF);
    }
    // Teachers and rooms share the same fields, so one loop serves both lists and picks its count
    // by list.
    for (EntidadHorario* lista : {ListaProf, ListaAula}) {
        int n = lista == ListaProf ? NumProf : NumAula;
        for (int i = 0; i < n; ++i) {
            OEM(lista[i].NOMBRE);
            OEM(lista[i].ABREV);
            OEM(lista[i].PREF);
        }
    }
    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig* f = ObtenerFilaAsig(i);
        if (!f)
            break;
        OEM(f->ASIG);
        OEM(f->GRUP);
        OEM(f->PROF);
        OEM(f->AULA);
        OEM(f->PREF);
        // The half of the hours and sessions was the OEM "½" (171): the
        // ANSI one (189) is what their fields take.
        OEM(f->NHORAS);
        OEM(f->SESI);
        OEM(f->SESICON);
    }
    ConvertirOemCampo(ComentarioDatos, TAM_COMENTARIO);
}

#undef OEM

void RenumerarEntidades()
{
    // Numbers follow list order in steps of ten, so the third entry gets 30.
    for (int i = 0; i < NumGrup; ++i)
        ListaGrup[i].N = static_cast<int16_t>((i + 1) * 10);
    for (int i = 0; i < NumProf; ++i)
        ListaProf[i].N = static_cast<int16_t>((i + 1) * 10);
    for (int i = 0; i < NumAula; ++i)
        ListaAula[i].N = static_cast<int16_t>((i + 1) * 10);
}
