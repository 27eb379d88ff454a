/*
 * Converts sessions to and from a record that names subject, group, teacher and room by
 * abbreviation instead of by index. RegistroDeSesion writes the abbreviations from the current
 * lists. SesionDeRegistro trims them and looks each one up again, so a record read after the lists
 * changed gets the new indexes. Lookups go through BuscarEntidad and BuscarNomAsg, and their -1
 * and -2 answers are turned here into PATRON and NINGUNO.
 */
#include "model/SesionArchivo.h"

#include "model/Textos.h"
#include "platform/core/Texto.h"

#include <cstring>

namespace {

void CopiarAbrev(char (&destino)[5], const char* abrev)
{
    core::CopiarTexto(destino, sizeof destino, abrev);
}

// Abbreviation of an entity index in the current data; nothing for none.
void AbrevEntidad(char (&destino)[5], const EntidadHorario* lista, int cuenta, int indice)
{
    // An index that is negative, a pattern or past the list leaves the field untouched; it reads
    // as empty only because the record was cleared first.
    if (indice >= 0 && indice < PATRON && indice < cuenta)
        CopiarAbrev(destino, lista[indice].ABREV);
}

// Group by abbreviation: any miss is none.
int BuscarGrupo(char* abrev)
{
    QuitarBlancosFinal(abrev);
    if (abrev[0] == '\0')
        return NINGUNO;
    // BuscarEntidad counts the list through PNumLista, so it must point at the group count before
    // each call.
    PNumLista = &NumGrup;
    const int g = BuscarEntidad(ListaGrup, abrev, -1);
    // A -1 answer (a match only as a pattern) is NINGUNO too, because a group is never a pattern.
    return g < 0 ? NINGUNO : g;
}

// Teacher or room by abbreviation: a pattern is a choice, a miss none.
int BuscarProfAula(const EntidadHorario* lista, int32_t* cuenta, char* abrev)
{
    QuitarBlancosFinal(abrev);
    if (abrev[0] == '\0')
        return NINGUNO;
    PNumLista = cuenta;
    const int i = BuscarEntidad(lista, abrev, -1);
    // -1 means the text matched an abbreviation only as a pattern. For example, "*" against a list
    // with at least one record gives PATRON, and against an empty list gives -2 and so NINGUNO.
    if (i == -1)
        return PATRON;
    return i < 0 ? NINGUNO : i;
}

} // namespace

void VaciarRegistroSesion(RegistroSesionSolucion& r)
{
    // Zeroing first gives every abbreviation an empty text and every number 0 before the two
    // connection fields are set to NINGUNO.
    std::memset(&r, 0, sizeof r);
    r.NCON = static_cast<int16_t>(NINGUNO);
    r.NIVELCON = static_cast<int16_t>(NINGUNO);
}

void RegistroDeSesion(const Sesion& s, RegistroSesionSolucion& r)
{
    VaciarRegistroSesion(r);
    if (s.Asig >= 0 && s.Asig < NumNomAsg)
        CopiarAbrev(r.Asig, ListaNomAsg[s.Asig].ABREV);
    AbrevEntidad(r.Grup, ListaGrup, NumGrup, s.Grup);
    AbrevEntidad(r.GrupReasig, ListaGrup, NumGrup, s.GrupReasig);
    // A chosen teacher is stored only beside "*"; for a fixed teacher, ProfElegido stays empty.
    if (s.Prof == PATRON) {
        CopiarAbrev(r.Prof, "*");
        AbrevEntidad(r.ProfElegido, ListaProf, NumProf, s.ProfElegido);
    } else {
        AbrevEntidad(r.Prof, ListaProf, NumProf, s.Prof);
    }
    AbrevEntidad(r.ProfReasig, ListaProf, NumProf, s.ProfReasig);
    if (s.Aula == PATRON) {
        CopiarAbrev(r.Aula, "*");
        AbrevEntidad(r.AulaElegida, ListaAula, NumAula, s.AulaElegida);
    } else {
        AbrevEntidad(r.Aula, ListaAula, NumAula, s.Aula);
    }
    AbrevEntidad(r.AulaReasig, ListaAula, NumAula, s.AulaReasig);
    r.Siguiente = static_cast<int16_t>(s.Siguiente);
    r.Flags = s.Flags;
    r.Hueco = static_cast<int16_t>(s.Hueco);
    r.Duracion = static_cast<uint8_t>(s.Duracion);
    r.NumAlum = static_cast<int16_t>(s.NumAlum);
    r.TIPO = s.TIPO;
    // NCON comes from the session's assignment row, not from s.NCON; a row index outside the table
    // leaves NINGUNO.
    if (const FilaAsig* f = (s.FilaAsig >= 0 && s.FilaAsig < NumFilasAsig) ? ObtenerFilaAsig(s.FilaAsig)
                                                                            : nullptr)
        r.NCON = f->NCON;
    r.PosBloque = s.PosBloque;
    r.NumBloque = s.NumBloque;
    r.TIPOCON = s.TIPOCON;
    r.NIVELCON = s.NIVELCON;
}

void SesionDeRegistro(RegistroSesionSolucion& r, Sesion& s)
{
    // Zeroing leaves FilaAsig, FilaAsigProf and every field not read from the record at 0.
    std::memset(&s, 0, sizeof s);
    QuitarBlancosFinal(r.Asig);
    // An empty subject skips the lookup; both an empty subject and a miss give NINGUNO.
    const int asig = r.Asig[0] ? BuscarNomAsg(r.Asig, -1) : -1;
    s.Asig = asig < 0 ? NINGUNO : asig;
    s.Grup = BuscarGrupo(r.Grup);
    s.GrupReasig = BuscarGrupo(r.GrupReasig);
    s.Prof = BuscarProfAula(ListaProf, &NumProf, r.Prof);
    s.ProfReasig = BuscarProfAula(ListaProf, &NumProf, r.ProfReasig);
    // The record holds a single chosen teacher, so the copy field gets the same value.
    s.ProfElegido = s.CopiaProfElegido = BuscarProfAula(ListaProf, &NumProf, r.ProfElegido);
    s.Aula = BuscarProfAula(ListaAula, &NumAula, r.Aula);
    s.AulaReasig = BuscarProfAula(ListaAula, &NumAula, r.AulaReasig);
    s.AulaElegida = s.CopiaAulaElegida = BuscarProfAula(ListaAula, &NumAula, r.AulaElegida);
    s.Siguiente = r.Siguiente;
    s.Flags = r.Flags;
    s.Hueco = r.Hueco;
    s.Duracion = static_cast<int8_t>(r.Duracion);
    s.NumAlum = r.NumAlum;
    s.TIPO = r.TIPO;
    s.NCON = r.NCON;
    s.PosBloque = r.PosBloque;
    s.NumBloque = r.NumBloque;
    s.TIPOCON = r.TIPOCON;
    s.NIVELCON = r.NIVELCON;
}
