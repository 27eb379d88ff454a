#pragma once
// Checks of a window as a person sees it where no window manager gives it a
// size: shown at the size it takes by itself, every control at least its
// minimum size and every text whole in the room its control has.
#include <string>
#include <vector>

class QWidget;

namespace prueba {

// Shows the window without resizing it and lets it lay itself out.
void MostrarSinGestor(QWidget& ventana);

// One line per fault found among the visible widgets of `ventana`: a label,
// button, check box or group box whose text is wider (or taller) than its
// room, a column or row title wider than its header section, a control
// squeezed below its minimum size, a window smaller than `anchoMinimo` x
// `altoMinimo` or too narrow for its caption. Empty when every text can be
// read whole.
std::vector<std::string> Defectos(const QWidget& ventana, int anchoMinimo = 100, int altoMinimo = 60);

} // namespace prueba
