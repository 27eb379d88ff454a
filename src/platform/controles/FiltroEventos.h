#pragma once
// An event filter made of a function: it sees the events sent to `vigilado`
// (qApp: every event of the program) before their receiver, for as long as
// `dueno` lives, and keeps an event from its receiver by answering true.
#include <QObject>

#include <functional>

class QEvent;

// The filter, a child of `dueno`; deleting it ends the watch.
QObject* FiltrarEventos(QObject* vigilado, QObject* dueno, std::function<bool(QObject*, QEvent*)> filtro);

class QLineEdit;

// Runs `accion` when the typing in `linea` ends: Enter, or the box left by
// Tab, a click elsewhere, its window closing; not when a menu or another
// window (a box, the help) only borrows the keys: what the box holds is
// checked at the real leave.
void AlTerminarEdicion(QLineEdit* linea, QObject* dueno, std::function<void()> accion);
