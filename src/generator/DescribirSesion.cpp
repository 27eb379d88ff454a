/*
 * Builds the fixed-column line naming a session. The buffer is filled with spaces and ends at
 * column 31. Each field is written at its column only when it resolves to text: subject at 0,
 * group at 5, teacher at 10, room at 15, hours at 20, type at 25 and connection at 28. For group,
 * teacher and room, the reassigned index is preferred over the base one, and the base one over the
 * chosen one.
 */
#include "generator/DescribirSesion.h"

#include "model/Textos.h"
#include "platform/core/Formato.h"

#include <cstring>

namespace {

const char* Abrev(const EntidadHorario* lista, int cuenta, int i)
{
    return lista && i >= 0 && i < cuenta ? lista[i].ABREV : nullptr;
}

// Returns the first of a and b that is below PATRON, otherwise c. For example, a teacher with no
// reassignment below PATRON and a base of PATRON shows the chosen teacher.
int Primero(int a, int b, int c)
{
    if (a < PATRON)
        return a;
    if (b < PATRON)
        return b;
    return c;
}

} // namespace

char* DescribirSesion(const Sesion* s, char* buffer)
{
    std::memset(buffer, ' ', TAM_DESCRIPCION);
    // Zeroing bytes 31 to 35 ends the text at column 31, although the buffer holds 40 bytes.
    std::memset(buffer + LARGO_DESCRIPCION, 0, 5);
    if (!s)
        return buffer;
    auto poner = [&](const char* texto, int columna) {
        if (texto)
            CopiarEnPosicion(buffer, texto, columna, LARGO_DESCRIPCION + 1);
    };
    if (s->Asig >= 0 && s->Asig < NumNomAsg)
        poner(ListaNomAsg[s->Asig].ABREV, 0);
    poner(Abrev(ListaGrup, NumGrup, Primero(s->GrupReasig, s->Grup, NINGUNO)), 5);
    poner(Abrev(ListaProf, NumProf, Primero(s->ProfReasig, s->Prof, s->ProfElegido)), 10);
    poner(Abrev(ListaAula, NumAula, Primero(s->AulaReasig, s->Aula, s->AulaElegida)), 15);
    char numero[16];
    if (s->Duracion != 0) {
        // Duracion counts half hours, so 3 prints as "1.5".
        core::FormatearEn(numero, sizeof numero, "%1.1f", s->Duracion * 0.5);
        poner(numero, 20);
    }
    if (s->TIPO != 0) {
        const char tipo[2] = {s->TIPO, 0};
        poner(tipo, 25);
    }
    const FilaAsig* f = ObtenerFilaAsig(s->FilaAsig);
    if (f && f->NCON != NINGUNO) {
        core::FormatearEn(numero, sizeof numero, "%d", f->NCON);
        poner(numero, 28);
    }
    return buffer;
}
