/*
 * Moves comment text between std::string and the fixed-size, NUL-padded buffers ComentarioSolucion
 * and ComentarioHorario. A read clears the buffer before loading, and a store copies at most the
 * buffer's size after clearing it. A schedule store then saves that one buffer for each matching
 * entity. When a buffer is null, reads from it give an empty string and stores to it do nothing.
 */
#include "solution/ComentariosSoluc.h"

#include "model/Textos.h"
#include "platform/core/Archivos.h"
#include "shell/ArchivoComentarios.h"
#include "solution/PintorCelda.h"

#include <algorithm>
#include <cstring>

std::string TextoComentario(const char* buffer, int capacidad)
{
    // strnlen stops at the capacity. A buffer of 4 filled with "ABCD" and no NUL therefore gives
    // "ABCD".
    return buffer ? std::string(buffer, strnlen(buffer, static_cast<size_t>(capacidad))) : std::string();
}

std::string ComentarioDeEntidad(const EntidadHorario* lista, int indice)
{
    if (!ComentarioHorario)
        return {};
    // Clearing first means that an index out of range, or an entity without a comment, reads as
    // empty rather than as the previous entity's text.
    std::memset(ComentarioHorario, 0, TAM_COMENTARIO_HORARIO);
    if (indice >= 0 && indice < CuentaEntidades(lista))
        CargarComentario(lista, indice);
    return TextoComentario(ComentarioHorario, TAM_COMENTARIO_HORARIO);
}

bool GuardarComentarioSolucion(const std::string& texto)
{
    if (!ComentarioSolucion)
        return false;
    // The comparison is against what was actually stored. A text longer than the buffer only
    // counts as a change if its first TAM_COMENTARIO bytes differ.
    const std::string anterior = TextoComentario(ComentarioSolucion, TAM_COMENTARIO);
    std::memset(ComentarioSolucion, 0, TAM_COMENTARIO);
    std::memcpy(ComentarioSolucion, texto.data(), std::min<size_t>(texto.size(), TAM_COMENTARIO));
    return anterior != TextoComentario(ComentarioSolucion, TAM_COMENTARIO);
}

void GuardarComentarioHorario(const std::string& texto, const std::string& aplicar, const EntidadHorario* lista)
{
    if (!ComentarioHorario)
        return;
    // The whole buffer is emptied: the comment ends in NULs, or fills it as
    // one read from the file may.
    std::memset(ComentarioHorario, 0, TAM_COMENTARIO_HORARIO);
    std::memcpy(ComentarioHorario, texto.data(), std::min<size_t>(texto.size(), TAM_COMENTARIO_HORARIO));
    // An empty comment makes no comments file where there is none.
    if (texto.empty() && !core::Existe(RutaComentarios()))
        return;
    const std::string patron = aplicar.substr(0, 4);
    const int n = CuentaEntidades(lista);
    for (int i = 0; i < n; ++i)
        if (CoincideComodin(patron.c_str(), lista[i].ABREV, false))
            SalvarComentario(lista, i);
}
