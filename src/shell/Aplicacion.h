#pragma once
// The application object: how every event is delivered (the keys of the
// windows shown and hidden, a press on a button that takes none, a box
// raised inside a focus change), and the display of an exception that
// escapes a handler. The program and its tests run on this one.
#include <QApplication>

#include <functional>
#include <string>

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    // An exception that escapes a handler is shown and the loop goes on.
    bool notify(QObject* receptor, QEvent* evento) override;
};

// The application's title (the task bar's text).
inline constexpr const char* TituloAplicacion = "Morvadin. Generador de horarios ";

// Runs one delivery of an event; an exception that escapes it is shown and
// the delivery counts as not handled.
bool EntregarProtegido(const std::function<bool()>& entrega);

// The standard display of an exception: its text in a stop box captioned with
// the application's title.
void MostrarExcepcion(const std::string& texto);
