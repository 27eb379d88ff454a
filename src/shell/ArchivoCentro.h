#pragma once
// The centre's name (NombreCentro) kept in CENTRO.TXT in the program folder:
// one line of Windows-1252 text, shared by every data file of the school.
#include <string>

// The file's path in the program folder, whatever the case of an existing name.
std::string RutaNombreCentro(const std::string& dirPrograma);

// Reads the name into NombreCentro; a missing, unreadable or odd file leaves
// it empty. Only the first line counts, cut to 80 bytes.
void LeerNombreCentro(const std::string& dirPrograma);

// Writes NombreCentro. False when the file could not be written (the old
// file then stays as it was).
bool EscribirNombreCentro(const std::string& dirPrograma);
