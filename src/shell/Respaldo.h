#pragma once
// The automatic backup: from the idle handler, at most one check a second,
// the data set (and the solution when there is one) written under the
// backup name in the current folder once the interval of the settings has
// passed since start-up or the last backup.
#include <string>

struct TemporizadorRespaldo;

// The idle-time check. A backup is a copy: the modified flags stay as they
// were, so the user is still asked to save his own files.
void ComprobarRespaldo(TemporizadorRespaldo* reloj);

// Paths of the backup files in the current folder ("RESPALDO.DAT",
// "RESPALDO.R00"; the solution's cell texts go beside it as ".T00").
std::string RutaRespaldo(const char* extension);

class TMainForm;
// Binds the idle check and the commands of the backup and the saved states
// ("Salvar estado actual", "Recuperar estados anteriores", "Copia de
// seguridad") into the main window.
void InstalarRespaldo(TMainForm& ventana);
