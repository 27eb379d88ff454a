#pragma once
// What a data file may hold beyond what the fields that show it take: a
// negative number of pupils, a weight past 5, a hatch past the eight, hours
// or sessions with other characters, a connection number no table shows.
// The program never writes such a value (every road into the data set asks
// the field's rule), so it comes from another program or a damaged file;
// shown as it was, it could not be typed back, exported and imported, or it
// would mean one thing to the grids and another to the checks.
class AvisosLectura;

// Brings every value of the data set read that its working field's rule
// (ReglaTrabajo) does not take into it, each change named: a number to the
// nearest one the field takes (a hatch to the one painted, solid past the
// eight), a text or a type letter to empty, a connection number or level
// outside its range to none. True when one changed.
bool AjustarValoresLeidos(AvisosLectura& avisos);
