#pragma once
// A session named by the abbreviations of its subject, group, teacher and
// room, as a solution file's session record holds it, so that it can be found
// again after the data were saved, read or changed. Used by the solution
// files and by the regeneration of an open solution.
#include "model/Datos.h"

#include <cstdint>

struct RegistroSesionSolucion {
    char Asig[5];
    char Grup[5];
    char Prof[5];        // "*" for a teacher chosen at placement
    char ProfElegido[5]; // the chosen one, for "*" only
    char Aula[5];        // "*" for a room chosen at placement
    char AulaElegida[5]; // the chosen one, for "*" only
    char GrupReasig[5];
    char ProfReasig[5];
    char AulaReasig[5];
    int16_t Siguiente;
    uint8_t Flags;
    int16_t Hueco;
    uint8_t Duracion;
    int16_t NumAlum;
    char TIPO;
    int16_t NCON; // of the session's assignment row
    int16_t PosBloque;
    int16_t NumBloque;
    char TIPOCON;
    int16_t NIVELCON;
};

// Empty abbreviations, numbers zero, NCON and NIVELCON 29999.
void VaciarRegistroSesion(RegistroSesionSolucion& r);
// The record of session s against the current data: an abbreviation for each
// index below 29998, "*" for a pattern, the flags whole and the NCON of its row.
void RegistroDeSesion(const Sesion& s, RegistroSesionSolucion& r);
// Session s rebuilt from the record against the current data: abbreviations
// are trimmed; empty or unknown ones give 29999, a teacher or room that only
// a pattern matches gives 29998. Row and distribution row stay 0 for the
// caller to find. The abbreviations of `r` lose their trailing blanks.
void SesionDeRegistro(RegistroSesionSolucion& r, Sesion& s);
