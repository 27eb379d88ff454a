#pragma once
// The comment page of a solution window, without the window: the solution's
// private comment and one comment for every group, teacher or room whose
// abbreviation matches a pattern, stored from the page's texts.
#include "model/Datos.h"

#include <string>

// The stored text of a comment buffer (Windows-1252, up to its NUL).
std::string TextoComentario(const char* buffer, int capacidad);
// The comment of entity `indice` of the array (ListaProf, ListaGrup or
// ListaAula) as read from the comments file; empty when it has none.
std::string ComentarioDeEntidad(const EntidadHorario* lista, int indice);
// Stores `texto` as the solution's private comment (as much of it as the
// buffer holds: the page's memo never holds more); answers whether the
// stored comment changed.
bool GuardarComentarioSolucion(const std::string& texto);
// Stores `texto` (as much as the buffer holds) as the comment of every entity of
// the array whose abbreviation matches the first four characters of
// `aplicar` ("*" all of them, empty none).
void GuardarComentarioHorario(const std::string& texto, const std::string& aplicar, const EntidadHorario* lista);
