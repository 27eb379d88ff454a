#pragma once
// The one-line text by which the generator's status, its failure report and
// the placement analysis name a session: subject, group, teacher, room,
// hours, type and connection, each at a fixed column.
#include "model/Datos.h"

// Columns of the line.
constexpr int TAM_DESCRIPCION = 40; // the buffer holds at least this many bytes
constexpr int LARGO_DESCRIPCION = 31;

// Writes the line of session s into buffer and returns buffer.
char* DescribirSesion(const Sesion* s, char* buffer);
