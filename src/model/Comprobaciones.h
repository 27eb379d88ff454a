#pragma once
// The table checks: each examines one kind of record of the data set, writes
// its findings as rows of the error table (a header row first) and
// normalises the records it reads (trailing blanks cut, the tails of the two
// session texts cleared, invalid marks turned into '.'). They do nothing while
// ComprobacionActiva is 0.

void ComprobarNomAsg();
void ComprobarAsig();
void ComprobarAsigProf();
// nombre "Grup", "Prof" or "Aula"; indice the record, or -1 for all of them.
// 0 when the checks are off, 1 for another nombre; otherwise 1 when
// NumErrores is set afterwards, else 0.
int ComprobarGrupProfAula(const char* nombre, int indice);

// One record each; called by the table checks.
void ComprobarLineaNomAsg(int i);
void ComprobarLineaAsig(int i);
void ComprobarLineaAsigProf(int i);
