#pragma once
// Open and save dialogs for data files. They list both letter cases of each
// pattern ("*.dat *.DAT"), show each filter by its description alone, and,
// after OK, move the current folder to the chosen file's folder, as the
// backup and the data folder rely on it. They run through EjecutarModal
// (Dialogos.h); a test runner receives a QFileDialog.
#include <string>
#include <vector>

class QWidget;

namespace ui {

// One filter of a dialog: what its list says, and the patterns it lists
// ("*.a;*.b"). The description is shown as it is, whatever a file name in it
// holds ("|", ";;", parentheses).
struct FiltroArchivo {
    std::string descripcion; // UTF-8
    std::string patrones;
};

struct OpcionesDialogoArchivo {
    bool guardar = false;
    std::string titulo;             // UTF-8; empty: the platform's default
    std::string carpetaInicial;     // empty: the current folder
    std::string nombrePropuesto;    // a name or a full path, may be empty
    std::vector<FiltroArchivo> filtros;
    std::string extensionPorDefecto; // without the dot, e.g. "dat"
    bool preguntarSobrescribir = false; // save only
    int contextoAyuda = 0;              // the help context it carries; 0: its owner's
};

// The chosen path (as the file system spells it), or "" when cancelled.
std::string ElegirArchivo(QWidget* padre, const OpcionesDialogoArchivo& opciones);

// {"Desc", "*.dat"}, {"Otra", "*.a;*.b"} -> "Desc (*.dat *.DAT)", "Otra (*.a *.A *.b *.B)"
// (UTF-8), each one filter of the dialog.
std::vector<std::string> FiltrosQt(const std::vector<FiltroArchivo>& filtros);

// A file name (the file system's bytes) written as a filter pattern that
// matches it. The dialog splits its patterns at blanks and reads only ASCII
// ones, so a blank or a letter such as "ñ" stands as "?", and the wildcard
// characters "[", "*" and "?" stand for themselves ("[[]", "[*]", "[?]").
std::string PatronDeNombre(const std::string& nombre);

} // namespace ui
