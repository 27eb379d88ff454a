#pragma once
// What the engine's parts share of the run control: the session clock, the
// window's texts and buttons, and the close of the window.
#include "generator/AnfitrionGenerador.h"

#include <string>

void IniciarRelojSesion();
void PararRelojSesion();
// Text from the model's bytes (Windows-1252) to a label.
void TextoGen(EtiquetaGen etiqueta, const std::string& textoWin1252);
void BotonesVentanaGen(BotonesGen botones);
// The engine closes the window (end of the run or a failed preparation).
void CerrarVentanaDesdeMotor();
// Work arrays the search reads, allocated when the organising steps left
// none (the run then works on what is there).
bool AsegurarTablasGenerador();
