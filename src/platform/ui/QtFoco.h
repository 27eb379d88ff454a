#pragma once
// After every message box the keys go back to the field they were going to
// when it was raised: the widget with the focus, or, when the box comes as
// a field is left (by Tab, Enter or a click elsewhere in its window), the
// field being left, which is the one the box is about. Never the next field,
// a tool bar box or nothing at all. A planner who left the field for another
// of the program's windows is not taken back: the keys stay there.
#include <functional>

class QEvent;
class QFocusEvent;
class QObject;
class QWidget;

namespace ui {

// Starts following the focus of the program (once; later calls do nothing)
// and has Mensaje give it back after each box.
void InstalarFocoMensajes();

// The keys after the next box go to `destino`, the place the planner went
// to while the box waited (a press in another window that the window system
// has not yet made active).
void TeclasTrasMensaje(QWidget* destino);

// A focus change, an activation or a paint: while one is being handled no box
// may open (Mensajes.h, EventoDelicado). The application object marks them.
bool EsEventoDelicado(const QEvent& evento);

// Has what must wait for the end of an event (TrasElEvento) run by a queued
// call on the application (once; later calls do nothing).
void InstalarMensajesTrasEvento();

// Whether a focus-out leaves the field. A menu, a context menu or a list
// opening, the menu bar after a mnemonic, or another window (a box, a
// dialog) taking the keys, only borrow them: the field keeps its window's focus and gets it back, and its checks
// wait for a real leave.
bool SaleDelCampo(const QFocusEvent& evento);

// How the application object hands an event on (`entregar`: QApplication's
// own notify). A press on a button that takes no focus (the record
// navigator's) leaves the keys where they are, as such a button always did:
// Qt would give them to the first ancestor taking a click (the data window's
// frame), leaving the field being typed in, whose check then raised a box
// that took the button's release. A press in a window not yet active still
// activates it as Qt does. A window shown for typing takes the keys and
// gives them back as it goes (QtTeclasVentanas.h).
bool Entregar(QObject* receptor, QEvent* evento, const std::function<bool(QObject*, QEvent*)>& entregar);

} // namespace ui
