#pragma once
// Calls that the model and the file code make into the main window. The main
// window installs them at start-up; until then they fall back to plain
// message boxes, so tests see the same texts.
#include <functional>
#include <string>

namespace ui {

// "MEMORIA INSUFICIENTE " followed by the place text, e.g. "EN NUMERAR 1".
void AvisoMemoriaInsuficiente(const std::string& lugar);
void InstalarAvisoMemoria(std::function<void(const std::string&)> aviso);

} // namespace ui
