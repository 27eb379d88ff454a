#pragma once
// Teachers from the subject-teacher distribution for sessions whose teacher
// is chosen at placement.

// Gives the open sessions related to s (its row, or every row of its
// connection) the first available teacher of their distribution row. 1 for
// k = 0; any other k is no combination: 0, and nothing changes.
int AsignarProfesores(int s, int k);
