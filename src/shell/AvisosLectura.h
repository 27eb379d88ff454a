#pragma once
// What a file's reader could not take as the file held it, told to the
// planner in one message once the file is open: texts that filled their
// field with no terminator, records dropped, values read otherwise. Lines are
// grouped under the title of their kind, in the order they were first met.
#include <cstddef>
#include <string>
#include <vector>

namespace core { class LectorBytes; }
struct CambioMarcas;

// One text field of a record as it lies in memory (Windows-1252).
struct CampoLeido {
    const char* nombre; // the field's name in the message
    const char* texto;  // where the reader put it
    std::size_t tam;
};

class AvisosLectura {
public:
    // A line (UTF-8) under the title of its kind.
    void Anadir(const std::string& titulo, std::string linea);
    // The texts the reader cut since the last call that lie in one of the
    // fields, each named after `donde` ("Profesores, fila 3 (PB02)"); cuts
    // elsewhere (bytes the layout does not use) are not texts of the data.
    void NombrarCortes(const core::LectorBytes& lector, const std::string& donde,
                       const std::vector<CampoLeido>& campos);
    // One text, `leido` as the file held it, cut to `guardado` (both
    // Windows-1252).
    void Cortado(const std::string& donde, const char* campo, const std::string& leido, const char* guardado,
                 std::size_t tam);
    // The cuts of another reader follow.
    void NuevoLector() { vistos_ = 0; }

    bool Vacio() const { return grupos_.empty(); }
    // The message: `cabecera`, then each kind with its lines (the first 15,
    // then how many more); "" when there is nothing to say.
    std::string Texto(const std::string& cabecera) const;
    // Shows it, when there is anything to say, after a heading that names
    // the file read.
    void MostrarAlAbrir(const std::string& ruta) const;

private:
    struct Grupo {
        std::string titulo;
        std::vector<std::string> lineas;
    };
    std::vector<Grupo> grupos_;
    std::size_t vistos_ = 0;
};

// The title of the texts that filled their field with no terminator.
extern const char* const kTituloTextosCortados;
// A record's place in a message: "Profesores, fila 3 (PB02)" (clave
// Windows-1252, left out when empty).
std::string LugarRegistro(const char* tabla, int indice, const char* clave, std::size_t tam);

// What SanearMarcas changed, for a message: "3 marcas que no eran marcas
// (la primera, el byte 0, en el día 2, hora 5)".
std::string TextoMarcasCambiadas(const CambioMarcas& cambio);
// The title of the marks that were no marks, taken as free.
extern const char* const kTituloMarcasNoValidas;
