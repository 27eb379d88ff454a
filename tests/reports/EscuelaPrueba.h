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
#include "platform/db/Externos.h"
#include "platform/report/ModeloPaginas.h"
#include "platform/ui/Dialogos.h"

#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataMod;
struct ConfigCelda;
class TFormConfImp;
class TFormSelecImprimir;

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

// The working tables in a folder of their own (the database "Talvex"),
// filled from the model as the data window does, and the data file's name
// in that folder (for the comments file).
class Tablas {
public:
    Tablas();
    ~Tablas();
    void Volcar();
    const std::string& Carpeta() const { return dir_.Ruta(); }

private:
    prueba_db::CarpetaTemporal dir_;
    std::unique_ptr<TDataMod> dm_;
};

// Copies the example school (examples/instituto.DAT, .R01 and .T01) into
// `carpeta` as INSTITUTO.*: the path of the data file there, empty when a
// copy failed (the failure has been reported).
std::string CopiarEjemplo(const std::string& carpeta);

// The example school (examples/instituto.DAT, with its solution when asked)
// copied into `carpeta` and loaded with the default settings, the centre
// "IES Morvadín", and the working tables there (the database "Talvex")
// filled from it as the data window fills them. Empty when it could not be
// loaded (the failure has been reported).
std::unique_ptr<TDataMod> Ejemplo(const std::string& carpeta, bool conSolucion);

// A school whose every code (subjects, groups, teachers, rooms) is four
// wide capitals, M and W: 5 days of 9 periods; the group "MWMW" with 13
// subjects of its own, each with its teacher and room, four of them taught at
// once to parts of the group on Monday period 1 (a ring of four), one over
// two periods; the group "WMWM" with three. Saved in `carpeta` as ANCHA.DAT
// and ANCHA.R01 and loaded back from there as a planner opens it, with the
// centre "IES Morvadín" and the working tables there (the database
// "Talvex"). Empty when it could not be saved or loaded (reported).
std::unique_ptr<TDataMod> Ancha(const std::string& carpeta);
// The code of entity i (0..15) of that school: its bits as M (set) and W.
std::string CodigoAncho(int i);

// A school whose every code fills its field with wide capitals: subjects,
// teachers, groups and rooms "WWWW" and "WWWM", the subjects' long codes
// "WWWWWWWW" and "WWWWWWWM"; the groups of shift "W" and "M", level
// "WWWWW" and "WWWWM", course "WWW" and "WWM", letter "W" and "M"; rooms in
// buildings "W" and "M"; each subject taught to each group (four rows, two
// of them in connection 999), and a distribution row per subject naming the
// two teachers in all ten places. With the centre "IES Morvadín" and the
// working tables filled from it in `carpeta` (the database "Talvex").
std::unique_ptr<TDataMod> Mayusculas(const std::string& carpeta);

// Answers the print dialogs of one launch: the selection dialog is set by
// `elegir` and the page set-up dialog by `configurar` (each answers its
// modal result; without `configurar` a set-up dialog is not expected); the
// preview's pages are kept.
class Impresion {
public:
    explicit Impresion(std::function<int(TFormSelecImprimir&)> elegir,
                       std::function<int(TFormConfImp&)> configurar = {});
    ~Impresion();
    int vistas = 0;
    int selecciones = 0;
    std::vector<informe::ModeloPaginas> modelos;
    // The text pdftotext reads from the last preview's pages, page by page.
    std::vector<std::string> PaginasPdf(const std::string& carpeta) const;

private:
    std::unique_ptr<ui::EjecutorModalTemporal> ejecutor_;
};

// A cell configuration with these item codes and widths (the rest "." and
// 40), lines per cell, every period shown, lines drawn.
ConfigCelda Config(std::vector<const char*> codigos, std::vector<int> anchos, int lineas);

// The texts of a page, in painting order.
std::vector<QString> Textos(const informe::Pagina& pagina);
bool Contiene(const std::vector<QString>& textos, const QString& texto);
// `texto` printed whole, inside the printable area, on some page.
bool EnPapel(const informe::ModeloPaginas& m, const QString& texto);

// Windows-1252 text of the model as the pages show it.
QString Q(const std::string& win1252);
template <std::size_t N>
QString Q(const char (&campo)[N])
{
    return Q(std::string(campo, strnlen(campo, N)));
}

} // namespace escuela
