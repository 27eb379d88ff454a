#pragma once
// Status panels of the main window and the hourglass cursor, as a seam: the
// main window installs the real one, tests may install a recording one.
#include <string>

namespace ui {

class ServicioEstado {
public:
    virtual ~ServicioEstado() = default;
    // Sets the text of status panel 0 or 1 and repaints it at once.
    virtual void TextoPanel(int panel, const std::string& textoUtf8) = 0;
    virtual void RelojDeArena(bool activo) = 0;
};

void InstalarServicioEstado(ServicioEstado* servicio); // nullptr: no-op default
void TextoPanel(int panel, const std::string& textoUtf8);
void RelojDeArena(bool activo);

// A long operation: hourglass and a text in panel 0, both cleared at the end.
class OperacionLarga {
public:
    explicit OperacionLarga(const std::string& textoUtf8);
    ~OperacionLarga();
    OperacionLarga(const OperacionLarga&) = delete;
    OperacionLarga& operator=(const OperacionLarga&) = delete;
};

// The hourglass alone, while it lives.
class RelojArena {
public:
    RelojArena() { RelojDeArena(true); }
    ~RelojArena() { RelojDeArena(false); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

} // namespace ui
