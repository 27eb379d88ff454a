#pragma once
// What the engine's parts share of the run control: the session clock, the
// window's texts and buttons, and the close of the window.
#include "generator/AnfitrionGenerador.h"

#include <string>

void IniciarRelojSesion();
void PararRelojSesion();
// Text from the model's bytes (Windows-1252) to a label.
void TextoGen(EtiquetaGen etiqueta, const std::string& textoWin1252);
// The depth (0-based) and the condition levels a search tries, in their labels.
void NivelesGen(int profundidad, int pond, int alt, int contig, int pref);
void BotonesVentanaGen(BotonesGen botones);
// The session table was rebuilt during a run: its unplaced sessions are
// counted again and its summaries made anew.
void TablaRehecha();
// The engine closes the window (end of the run or a failed preparation).
void CerrarVentanaDesdeMotor();
// Work arrays the search reads, allocated when the organising steps left
// none (the run then works on what is there).
bool AsegurarTablasGenerador();
