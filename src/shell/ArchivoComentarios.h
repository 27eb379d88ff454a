#pragma once
// The comments file (".ZOM" beside the data file): one comment per teacher,
// group and room, exchanged through the 310-byte buffer ComentarioHorario.
// After a 14-byte header come 316-byte records: the kind ('P' teacher, 'G'
// group, 'A' room), the abbreviation (5 bytes) and the comment (310 bytes).
#include "model/Datos.h"

#include <string>

// What CargarComentario gives besides a record number.
constexpr int COMENTARIO_NINGUNO = -1;   // the file holds no record for the entity
constexpr int COMENTARIO_SIN_FICHERO = -2; // there is no comments file
constexpr int COMENTARIO_ILEGIBLE = -3;  // the file exists but cannot be read

// The comments file of the current data file: FicheroDatos with ".ZOM".
std::string RutaComentarios();

// Looks up the comment of entity `indice` of ListaProf, ListaGrup or
// ListaAula and copies it into ComentarioHorario (emptied first). Result:
// the record number, or one of the values above ("Imposible abrir archivo de
// comentarios" has been shown for the last).
int CargarComentario(const EntidadHorario* lista, int indice);
// Stores ComentarioHorario as the entity's comment, over its record or as a
// new one at the end; the first store creates the file with its header.
// ComentarioHorario is left as it was.
void SalvarComentario(const EntidadHorario* lista, int indice);
