#pragma once
// A dBase table written byte by byte at the offsets of the format, as
// another program writes it (never by the table code under test): the
// version at 0, the language driver at 29, the fields' descriptors from 32,
// each value blank-padded (numbers right-aligned).
#include "platform/db/Campos.h"
#include "shell/archivo_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bytes {

inline Imagen TablaDbf(uint8_t idioma, const std::vector<db::DefCampo>& campos,
                       const std::vector<std::vector<std::string>>& filas, uint8_t version = 0x03)
{
    const std::size_t cabecera = 32 + 32 * campos.size() + 1;
    std::size_t largo = 1;
    for (const db::DefCampo& c : campos)
        largo += static_cast<std::size_t>(c.ancho);
    Registro h(cabecera);
    h.U8(0, version).U8(1, 124).U8(2, 5).U8(3, 17).I32(4, static_cast<int64_t>(filas.size()));
    h.I16(8, static_cast<int>(cabecera)).I16(10, static_cast<int>(largo)).U8(29, idioma);
    for (std::size_t i = 0; i < campos.size(); ++i) {
        h.Texto(32 + 32 * i, campos[i].nombre.c_str());
        h.U8(32 + 32 * i + 11, static_cast<uint8_t>(campos[i].tipo));
        h.U8(32 + 32 * i + 16, static_cast<uint8_t>(campos[i].ancho));
        h.U8(32 + 32 * i + 17, static_cast<uint8_t>(campos[i].decimales));
    }
    h.U8(cabecera - 1, 0x0D);
    Imagen f = h.b;
    for (const std::vector<std::string>& fila : filas) {
        Registro r(largo);
        r.Llenar(0, largo, ' ');
        std::size_t off = 1;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const std::string v = i < fila.size() ? fila[i] : std::string();
            const std::size_t ancho = static_cast<std::size_t>(campos[i].ancho);
            const bool numero = db::EsNumerico(campos[i].tipo);
            r.Bytes(off + (numero ? ancho - v.size() : 0), v.data(), v.size());
            off += ancho;
        }
        Anadir(f, r);
    }
    f.push_back(0x1A);
    return f;
}

} // namespace bytes
