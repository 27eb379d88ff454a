#pragma once
// A window shown for typing (a dialog, a box, the find window, the help)
// takes the keys as it shows, by whichever road it is shown, also where the
// window manager leaves a new window without them or where there is none,
// and the first field a dialog or a tool window gives them to has its text
// selected, so that what is typed replaces it; as it goes, the window that had them before has
// them again, with its field. A window shown without taking them (Qt::WA_ShowWithoutActivating:
// the floating preference window) leaves them where they are, also where the
// platform makes it active all the same, until the planner clicks in it.
class QEvent;
class QObject;
class QWidget;

namespace ui {

// Whether `ventana`, a window, takes the keys as it shows: not a menu, a
// list, a tip or a splash, nor one shown without activating.
bool TomaLasTeclas(const QWidget& ventana);

// Gives the keys to `ventana` now: shown and raised when it is not, made the
// active window (also when it is up already, behind the window being typed
// in), and `campo`, when given, has them as EntrarEnCampo gives them.
void DarTeclas(QWidget& ventana, QWidget* campo = nullptr);

// `campo` has the keys with its whole text selected, so that typing replaces
// it, as Tab enters a field; also when it has them already (a new record's
// default shown in the field being typed in). In a window not yet active it
// has them as the window becomes so.
void EntrarEnCampo(QWidget& campo);
// The whole text of `campo` (a line edit or a spin box) selected.
void SeleccionarTexto(QWidget& campo);

// The part of the application's event delivery (Entregar) that follows the
// windows shown, hidden and activated, and the clicks in them: whether it
// follows `evento`; it runs before a press is delivered (the click gives the
// keys as it is handled) and after any other event.
bool SigueVentanas(const QEvent& evento);
void SeguirVentanas(QObject* receptor, const QEvent& evento);

} // namespace ui
