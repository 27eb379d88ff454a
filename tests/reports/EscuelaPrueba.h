#pragma once
// A small school with a solution for the printing tests: 5 days of 6
// periods, three groups, three teachers, two rooms and the sessions below,
// placed. Names carry accents (Windows-1252 in the model).
//
//   sMat   MAT 1A P1 A1, two periods, Monday 1-2, row 0
//   anillo EF 1A P2 / EF 1B P2 / EF 2A P3 in GIM, connection 12, Tuesday 3
//   sLen   LEN 1B P2 A1, row building 'C', Wednesday 1
//   sReas  MAT 1B P1 A1 reassigned to P3, Thursday 2
//   sPatr  ING 2A with a pattern teacher chosen as P1, Friday 6
//   sSuelta ING 1A P1, never placed
// Marks: P1 'x' on Monday period 6; group 1A 'p' on the second half of
// Friday period 1. A free text of P1 on Wednesday period 4: "Guardia",
// "Biblioteca". Period lengths 55 minutes.
namespace escuela {

struct Escuela {
    int mat, len, ef, ing;
    int g1a, g1b, g2a;
    int p1, p2, p3;
    int a1, gim;
    int sMat, sEf1a, sEf1b, sEf2a, sLen, sReas, sPatr, sSuelta;
    int texto;
};

// Resets the model and the settings to their defaults and builds the school.
Escuela Crear();

} // namespace escuela
