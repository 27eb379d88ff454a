#pragma once
// The band swap (the sessions of two bands of days and hours, within three
// patterns of teacher, group and room) and the teacher swap (the teachers of
// two subject-group pairs). Both analyse every move in one placement report
// and carry the moves out only when it is accepted; otherwise everything
// stands where it stood.
#include <cstdint>

class QWidget;

// The swap request, written by the swap command from its dialog.
extern int32_t DiaInter1, HoraInter1, DiaInter2, HoraInter2; // 0-based, -1 the whole band
extern char ProfInter[5], GrupInter[5], AulaInter[5];        // patterns of the band swap
extern char AsigInter1[5], GrupInter1[5], ProfInter1[5];     // first pair of the teacher swap
extern char AsigInter2[5], GrupInter2[5], ProfInter2[5];     // second pair

// Both answer the report's result (1 when no report was needed, 0 when
// nothing was tried); 6 has already run the generator on the displaced rows.
int IntercambiarDiasHoras(QWidget* owner);
int IntercambiarProfesores(QWidget* owner);

// Hands the rows left displaced to the generator ("PonerDesplazadas").
void GenerarDesplazadas();
