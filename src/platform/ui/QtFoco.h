#pragma once
// After every message box the keys go back to the field they were going to
// when it was raised: the widget with the focus, or, when the box comes as
// a field is left (by Tab, Enter or a click elsewhere), the field being left,
// which is the one the box is about. Never the next field, a tool bar box or
// nothing at all.
namespace ui {

// Starts following the focus of the program (once; later calls do nothing)
// and has Mensaje give it back after each box.
void InstalarFocoMensajes();

} // namespace ui
