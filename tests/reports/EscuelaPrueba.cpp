/*
 * Builds model fixtures for report tests: small schools written straight into the global model
 * lists (Crear, Ancha, Mayusculas) or loaded from the example files (Ejemplo), plus the working
 * tables that reports read through a TDataMod. Crear fills lists, rows and sessions and places
 * sessions in slots of the week grid; Ancha and Mayusculas build their codes from the letters W
 * and M, and Ejemplo and Ancha load files back so the model is as the loaders leave it. Impresion
 * installs a modal runner that answers the print dialogs with callbacks and keeps each preview's
 * page model, which PaginasPdf saves to a PDF to read its text back.
 */
#include "reports/EscuelaPrueba.h"

#include "dataentry/TransferenciaEntidades.h"
#include "dataentry/Transferencias.h"
#include "platform/core/Archivos.h"
#include "model/Datos.h"
#include "platform/db/BaseDatos.h"
#include "platform/report/Dibujo.h"
#include "platform/report/VistaPrevia.h"
#include "reports/TFormConfImp.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/ArchivoDatos.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoSolucion.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/Pdf.h"
#include "model/Ocupacion.h"
#include "platform/core/Texto.h"
#include "shell/Configuracion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace escuela {

namespace {

// N comes from the array's type, so callers cannot pass a wrong size.
template <size_t N>
void Copiar(char (&destino)[N], const char* origen)
{
    core::CopiarTexto(destino, N, origen);
}

// g must be an index already returned by AnadirGrup.
void Grupo(int g, const char* turno, const char* nivel, const char* curso, const char* letra)
{
    Copiar(ListaGrup[g].TURNO, turno);
    Copiar(ListaGrup[g].NIVEL, nivel);
    Copiar(ListaGrup[g].CURSO, curso);
    Copiar(ListaGrup[g].GRUPO, letra);
}

void Profesor(int p, const char* nombre, const char* depart)
{
    Copiar(ListaProf[p].NOMBRE, nombre);
    Copiar(ListaProf[p].DEPART, depart);
}

// Adds a row of one hour in one session; ncon defaults to NINGUNO and edificio to 0.
int Fila(const char* asig, const char* grup, const char* prof, const char* aula, int16_t ncon = NINGUNO,
         char edificio = 0)
{
    return prueba::AnadirFilaAsig(
        {.asig = asig, .grup = grup, .prof = prof, .aula = aula, .nhoras = "1", .sesi = "1", .ncon = ncon,
         .edificio = edificio});
}

// Adds one session for row fila and returns its index; duracion counts half-slots, so 2 is one
// period and 4 is two.
int Sesion1(int fila, int asig, int grup, int prof, int aula, int duracion)
{
    return prueba::AnadirSesion(
        {.fila = fila, .asig = asig, .grup = grup, .prof = prof, .aula = aula, .duracion = duracion});
}

// Index of a period's first half-slot: each day holds NumHoras periods of two halves. Example:
// with NumHoras 6, Hueco(2, 4) = 2*6*2 + 3*2 = 30.
int Hueco(int dia, int periodo) { return dia * NumHoras * 2 + (periodo - 1) * 2; }

// Throws when PonerAnillo refuses, so a fixture never goes on with a session it meant to place
// left unplaced.
void Colocar(int s, int hueco)
{
    if (!PonerAnillo(s, hueco))
        throw std::runtime_error("session " + std::to_string(s) + " could not be placed at " + std::to_string(hueco));
}

} // namespace

// Resets settings and model (5 days of 6 periods), then builds four subjects, three groups, three
// teachers, two rooms, eight rows and eight sessions, places five of them and returns all their
// indices.
Escuela Crear()
{
    ConfiguracionPorDefecto();
    prueba::ReiniciarModelo(5, 6);
    for (EtiquetaHora& e : EtiquetasHoras)
        FijarTextoCorto(e.Duracion, "55");
    Escuela e{};
    e.mat = prueba::AnadirNomAsg("MAT", 1, "Matem\xE1ticas");
    e.len = prueba::AnadirNomAsg("LEN", 1, "Lengua espa\xF1ola");
    e.ef = prueba::AnadirNomAsg("EF", 1, "Educaci\xF3n f\xEDsica");
    e.ing = prueba::AnadirNomAsg("ING", 1, "Ingl\xE9s");
    Copiar(ListaNomAsg[e.mat].ABREV8, "MATEMAT");

    e.g1a = prueba::AnadirGrup("1A");
    Grupo(e.g1a, "M", "ESO", "1", "A");
    e.g1b = prueba::AnadirGrup("1B");
    Grupo(e.g1b, "M", "ESO", "1", "B");
    e.g2a = prueba::AnadirGrup("2A");
    Grupo(e.g2a, "T", "BACH", "2", "A");
    // Marks the second half of day 4, period 1 in group 1A's grid.
    ListaGrup[e.g1a].Cuadro[Hueco(4, 1) + 1] = 'p';

    e.p1 = prueba::AnadirProf("P1");
    Profesor(e.p1, "Ana P\xE9rez", "CIENCIAS");
    e.p2 = prueba::AnadirProf("P2");
    Profesor(e.p2, "Luis G\xF3mez", "LETRAS");
    e.p3 = prueba::AnadirProf("P3");
    Profesor(e.p3, "Eva Ruiz", "Ciencias");
    // Both halves of P1's day 0, period 6 are marked.
    ListaProf[e.p1].Cuadro[Hueco(0, 6)] = 'x';
    ListaProf[e.p1].Cuadro[Hueco(0, 6) + 1] = 'x';

    e.a1 = prueba::AnadirAula("A1");
    Copiar(ListaAula[e.a1].NOMBRE, "Aula uno");
    ListaAula[e.a1].EDIFICIO = 'A';
    e.gim = prueba::AnadirAula("GIM");
    Copiar(ListaAula[e.gim].NOMBRE, "Gimnasio");
    ListaAula[e.gim].EDIFICIO = 'B';

    const int fMat = Fila("MAT", "1A", "P1", "A1");
    // The three EF rows share connection 12, the one the EF sessions carry below.
    const int fEf1a = Fila("EF", "1A", "P2", "GIM", 12);
    const int fEf1b = Fila("EF", "1B", "P2", "GIM", 12);
    const int fEf2a = Fila("EF", "2A", "P3", "GIM", 12);
    const int fLen = Fila("LEN", "1B", "P2", "A1", NINGUNO, 'C');
    const int fReas = Fila("MAT", "1B", "P1", "A1");
    // The teacher "*" gives a session with PATRON as teacher and P1 set as chosen teacher.
    const int fPatr = Fila("ING", "2A", "*", "A1");
    const int fSuelta = Fila("ING", "1A", "P1", "A1");

    // sMat lasts two periods; the other sessions one.
    e.sMat = Sesion1(fMat, e.mat, e.g1a, e.p1, e.a1, 4);
    e.sEf1a = Sesion1(fEf1a, e.ef, e.g1a, e.p2, e.gim, 2);
    e.sEf1b = Sesion1(fEf1b, e.ef, e.g1b, e.p2, e.gim, 2);
    e.sEf2a = Sesion1(fEf2a, e.ef, e.g2a, e.p3, e.gim, 2);
    // Links the three EF sessions into one ring; only sEf1a is placed below.
    prueba::EnlazarAnillo(e.sEf1a, e.sEf2a);
    // Assumes the EF sessions have consecutive indices, as the three were added in a row.
    for (int s = e.sEf1a; s <= e.sEf2a; ++s)
        ObtenerSesion(s)->NCON = 12;
    ListaConexiones[12].COLORFONDO = 0x00FF00;
    ListaConexiones[12].ESTILOFOND = 0;
    ListaConexiones[12].COLORFUENT = 0x0000FF;
    e.sLen = Sesion1(fLen, e.len, e.g1b, e.p2, e.a1, 2);
    e.sReas = Sesion1(fReas, e.mat, e.g1b, e.p1, e.a1, 2);
    // sReas keeps P1 as its teacher and records P3 as reassigned.
    ObtenerSesion(e.sReas)->ProfReasig = e.p3;
    e.sPatr = Sesion1(fPatr, e.ing, e.g2a, PATRON, e.a1, 2);
    ObtenerSesion(e.sPatr)->ProfElegido = e.p1;
    // sSuelta is never placed, so one session stays out of the grid.
    e.sSuelta = Sesion1(fSuelta, e.ing, e.g1a, e.p1, e.a1, 2);

    Colocar(e.sMat, Hueco(0, 1));
    Colocar(e.sEf1a, Hueco(1, 3));
    Colocar(e.sLen, Hueco(2, 1));
    Colocar(e.sReas, Hueco(3, 2));
    Colocar(e.sPatr, Hueco(4, 6));

    // Text cell 0 is cleared, then given a two-line note for P1 at day 2, period 4; NumTextosEnUso
    // says how many cells are in use.
    e.texto = 0;
    TextoCelda& t = *ObtenerTextoCelda(e.texto);
    t = TextoCelda{};
    t.Hueco = static_cast<int16_t>(Hueco(2, 4));
    Copiar(t.Prof, "P1");
    Copiar(t.Lineas[0], "Guardia");
    Copiar(t.Lineas[1], "Biblioteca");
    NumTextosEnUso = 1;
    HaySolucion = 1;
    return e;
}

// Creates the tables in dir_, points the database alias there and names ESCUELA.DAT in it as the
// data file before the first dump.
Tablas::Tablas()
{
    CrearTablas(dir_.Ruta());
    db::DefinirBaseDatos("Talvex", dir_.Ruta());
    dm_ = std::make_unique<TDataMod>();
    core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, (dir_ / "ESCUELA.DAT").c_str());
    Volcar();
}

Tablas::~Tablas()
{
    // The data module is released before FicheroDatos is cleared, so no later test sees this
    // fixture's file name.
    dm_.reset();
    FicheroDatos[0] = '\0';
}

// Only teachers, groups and rooms are dumped; call again after changing those lists.
void Tablas::Volcar()
{
    VolcarProfATabla(*dm_);
    VolcarGrupATabla(*dm_);
    VolcarAulaATabla(*dm_);
}

// Copies the example's DAT, R01 and T01 files into carpeta under upper-case names; any failure is
// a test failure and gives an empty path, which Ejemplo checks.
std::string CopiarEjemplo(const std::string& carpeta)
{
    const std::string ejemplo = std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.";
    for (const char* ext : {"DAT", "R01", "T01"}) {
        std::vector<uint8_t> datos;
        const std::string copia = carpeta + "/INSTITUTO." + ext;
        if (!core::LeerArchivo(ejemplo + ext, datos) || !core::EscribirArchivo(copia, datos.data(), datos.size())) {
            ADD_FAILURE() << "cannot copy " << ejemplo << ext;
            return {};
        }
    }
    return carpeta + "/INSTITUTO.DAT";
}

namespace {

// The school's name and the working tables of the model in memory, as the
// program holds them once a data file is open.
std::unique_ptr<TDataMod> TablasDelModelo(const std::string& carpeta)
{
    // Sets the school's name, then dumps every list reports read, in the order shown.
    core::CopiarTexto(NombreCentro, sizeof NombreCentro, "IES Morvad\xEDn");
    CrearTablas(carpeta);
    db::DefinirBaseDatos("Talvex", carpeta);
    auto dm = std::make_unique<TDataMod>();
    VolcarNomAsgATabla(*dm);
    VolcarProfATabla(*dm);
    VolcarGrupATabla(*dm);
    VolcarAulaATabla(*dm);
    VolcarAsigATabla(*dm);
    VolcarAsigProfATabla(*dm);
    VolcarConexATabla(*dm);
    return dm;
}

} // namespace

std::unique_ptr<TDataMod> Ejemplo(const std::string& carpeta, bool conSolucion)
{
    prueba::ReiniciarModelo();
    ConfiguracionPorDefecto();
    const std::string datos = CopiarEjemplo(carpeta);
    if (datos.empty())
        return nullptr;
    // Loaders report success with 1; the solution is loaded only when conSolucion is set.
    if (CargarDatos(datos) != 1 || (conSolucion && CargarSolucion(carpeta + "/INSTITUTO.R01") != 1)) {
        ADD_FAILURE() << "the example school did not load";
        return nullptr;
    }
    return TablasDelModelo(carpeta);
}

// Spells the low four bits of i, most significant first, M for 1 and W for 0. Example: i = 10
// (binary 1010) gives "MWMW"; 0 gives "WWWW".
std::string CodigoAncho(int i)
{
    std::string codigo;
    for (int b = 3; b >= 0; --b)
        codigo += (i >> b) & 1 ? 'M' : 'W';
    return codigo;
}

std::unique_ptr<TDataMod> Ancha(const std::string& carpeta)
{
    ConfiguracionPorDefecto();
    prueba::ReiniciarModelo(5, 9);
    for (EtiquetaHora& e : EtiquetasHoras)
        FijarTextoCorto(e.Duracion, "55");
    static const char* const asignaturas[] = {
        "Matem\xE1ticas II", "Lengua castellana", "Ingl\xE9s", "Franc\xE9s", "Historia de Espa\xF1" "a",
        "F\xEDsica", "Qu\xEDmica", "Biolog\xED" "a", "Dibujo t\xE9" "cnico", "Filosof\xED" "a", "Educaci\xF3n f\xEDsica",
        "Econom\xED" "a", "M\xFAsica"};
    static const char* const profesores[] = {
        "Hern\xE1ndez Jim\xE9nez, Antonio", "Mart\xEDnez Ord\xF3\xF1" "ez, Mar\xED" "a", "Wilson Moore, William",
        "Mu\xF1oz Montero, Manuel",         "Gonz\xE1lez Wenceslao, Marta",        "Moreno Mart\xEDn, Miguel",
        "Weber M\xFCller, Wolfgang",       "Mej\xED" "as Mora, Montserrat",           "Maldonado Ruiz, Mercedes",
        "Wamba Mbeki, Winston",            "Montes Garc\xED" "a, Ram\xF3n",            "Mendoza Mu\xF1iz, Miriam",
        "Molina Sol\xEDs, Mateo"};
    std::vector<int> asig, prof, aula;
    // 13 subjects, teachers and rooms, each coded CodigoAncho(i), so codes run from WWWW to MMWW
    // and are all distinct.
    for (int i = 0; i < 13; ++i) {
        const std::string codigo = CodigoAncho(i);
        asig.push_back(prueba::AnadirNomAsg(codigo.c_str(), 1, asignaturas[i]));
        prof.push_back(prueba::AnadirProf(codigo.c_str()));
        Profesor(prof.back(), profesores[i], "CIENCIAS");
        aula.push_back(prueba::AnadirAula(codigo.c_str()));
        Copiar(ListaAula[aula.back()].NOMBRE, ("Aula " + codigo).c_str());
    }
    // The group codes equal CodigoAncho(10) and CodigoAncho(5).
    const int grande = prueba::AnadirGrup("MWMW");
    Grupo(grande, "M", "BACH", "2", "A");
    const int pequeno = prueba::AnadirGrup("WMWM");
    Grupo(pequeno, "T", "BACH", "1", "B");

    // The big group: a ring of four at Monday 1, a session over two periods
    // on Tuesday 3 and 4, the rest one a period over the week.
    constexpr int16_t anillo = 7;
    std::vector<int> sesiones;
    for (int i = 0; i < 13; ++i) {
        const std::string a = CodigoAncho(i);
        // The first four sessions carry connection 7 and are linked into one ring below.
        const int16_t ncon = i < 4 ? anillo : NINGUNO;
        const int fila = Fila(a.c_str(), "MWMW", a.c_str(), a.c_str(), ncon);
        sesiones.push_back(Sesion1(fila, asig[i], grande, prof[i], aula[i], i == 4 ? 4 : 2));
        ObtenerSesion(sesiones.back())->NCON = ncon;
    }
    prueba::EnlazarAnillo(sesiones[0], sesiones[3]);
    Colocar(sesiones[0], Hueco(0, 1));
    Colocar(sesiones[4], Hueco(1, 3));
    // Sessions 5 to 12 go to day (i-5)%5, period 5 for the first five and period 9 for the last
    // three. Example: i = 10 gives day 0, period 9; i = 12 gives day 2, period 9.
    for (int i = 5; i < 13; ++i)
        Colocar(sesiones[i], Hueco((i - 5) % 5, 5 + (i - 5) / 5 * 4));
    // The small group: the subject "MWMW" (a wide code of every kind) on
    // every day's eighth period.
    const std::string mwmw = CodigoAncho(10);
    const int fila = Fila(mwmw.c_str(), "WMWM", mwmw.c_str(), mwmw.c_str());
    // Five sessions on one row, one per day, each at period 8.
    for (int d = 0; d < 5; ++d)
        Colocar(Sesion1(fila, asig[10], pequeno, prof[10], aula[10], 2), Hueco(d, 8));
    HaySolucion = 1;

    const std::string datos = carpeta + "/ANCHA.DAT";
    // Saved and loaded back so the model holds what the loaders rebuild from the files, not what
    // was set by hand.
    if (SalvarDatos(datos) != 1 || SalvarSolucion(carpeta + "/ANCHA.R01") != 1) {
        ADD_FAILURE() << "the wide school was not saved";
        return nullptr;
    }
    prueba::ReiniciarModelo();
    ConfiguracionPorDefecto();
    if (CargarDatos(datos) != 1 || CargarSolucion(carpeta + "/ANCHA.R01") != 1) {
        ADD_FAILURE() << "the wide school did not load";
        return nullptr;
    }
    return TablasDelModelo(carpeta);
}

std::unique_ptr<TDataMod> Mayusculas(const std::string& carpeta)
{
    ConfiguracionPorDefecto();
    prueba::ReiniciarModelo(5, 6);
    const struct {
        const char *codigo, *largo, *asignatura, *profesor, *turno, *nivel, *curso, *letra, *aula;
        char edificio;
    } fichas[] = {
        {"WWWW", "WWWWWWWW", "Matem\xE1ticas", "Mart\xEDnez Mora, Marta", "W", "WWWWW", "WWW", "W", "Laboratorio", 'W'},
        {"WWWM", "WWWWWWWM", "M\xFAsica", "Wamba Mbeki, Winston", "M", "WWWWM", "WWM", "M", "Aula de m\xFAsica", 'M'},
    };
    for (const auto& f : fichas) {
        // Each record yields a subject, teacher, group and room sharing one code.
        Copiar(ListaNomAsg[prueba::AnadirNomAsg(f.codigo, 5, f.asignatura)].ABREV8, f.largo);
        Profesor(prueba::AnadirProf(f.codigo), f.profesor, "CIENCIAS");
        Grupo(prueba::AnadirGrup(f.codigo), f.turno, f.nivel, f.curso, f.letra);
        const int aula = prueba::AnadirAula(f.codigo);
        Copiar(ListaAula[aula].NOMBRE, f.aula);
        ListaAula[aula].EDIFICIO = f.edificio;
    }
    // One row per subject-group pair, four in all; the pointer comparison is true only when a and
    // g are the same record, so only those two rows carry connection 999 at level 5 with a
    // connection session pattern.
    for (const auto& a : fichas)
        for (const auto& g : fichas) {
            const bool conexion = a.codigo == g.codigo;
            prueba::AnadirFilaAsig({.asig = a.codigo, .grup = g.codigo, .prof = a.codigo, .aula = g.codigo,
                                    .nhoras = "14", .sesi = "22222211111111", .nalum = 30000,
                                    .ncon = int16_t(conexion ? 999 : NINGUNO), .nivelcon = int16_t(conexion ? 5 : NINGUNO),
                                    .sesicon = conexion ? "11111111111111" : "", .edificio = g.edificio});
        }
    // Each subject gets a teacher record listing ten entries that alternate the two codes.
    for (const auto& f : fichas)
        prueba::AnadirAsigProf(f.codigo, "WWWWW", "WWW",
                               {{"WWWW", 9}, {"WWWM", 9}, {"WWWW", 9}, {"WWWM", 9}, {"WWWW", 9}, {"WWWM", 9},
                                {"WWWW", 9}, {"WWWM", 9}, {"WWWW", 9}, {"WWWM", 9}});
    HayDatos = 1;
    return TablasDelModelo(carpeta);
}

Impresion::Impresion(std::function<int(TFormSelecImprimir&)> elegir, std::function<int(TFormConfImp&)> configurar)
{
    // For the object's lifetime, answers each selection dialog with elegir and counts it, each
    // configuration dialog with configurar, and each preview with mrCancel after keeping its page
    // model; any other dialog fails the test.
    ejecutor_ = std::make_unique<ui::EjecutorModalTemporal>([this, elegir, configurar](QDialog& d) {
        if (auto* sel = dynamic_cast<TFormSelecImprimir*>(&d)) {
            ++selecciones;
            return elegir(*sel);
        }
        // Without configurar, a configuration dialog falls through and fails as unexpected.
        if (auto* conf = dynamic_cast<TFormConfImp*>(&d); conf && configurar)
            return configurar(*conf);
        if (auto* vista = dynamic_cast<informe::DialogoVistaPrevia*>(&d)) {
            ++vistas;
            modelos.push_back(vista->Modelo());
            return ui::mrCancel;
        }
        ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
        return ui::mrCancel;
    });
}

Impresion::~Impresion() = default;

// Writes only the last preview's model to carpeta/informe.pdf and returns its pages' text; empty
// when nothing was previewed or the PDF was not written.
std::vector<std::string> Impresion::PaginasPdf(const std::string& carpeta) const
{
    if (modelos.empty())
        return {};
    const std::string ruta = carpeta + "/informe.pdf";
    if (!informe::GuardarPdf(modelos.back(), QString::fromStdString(ruta)))
        return {};
    return prueba::PaginasTextoPdf(ruta);
}

ConfigCelda Config(std::vector<const char*> codigos, std::vector<int> anchos, int lineas)
{
    // Starts from the default layout and fills all ten columns: given codes and widths first, then
    // "." and width 40 for the rest; Desde and Hasta span 1 to NumHoras.
    ConfigCelda c{};
    ConfigCeldaPorDefecto(&c);
    for (int j = 0; j < 10; ++j) {
        Copiar(c.Columnas[j], j < int(codigos.size()) ? codigos[j] : ".");
        c.Anchos[j] = j < int(anchos.size()) ? anchos[j] : 40;
    }
    c.NLin = lineas;
    c.Desde = 1;
    c.Hasta = NumHoras;
    c.Lineas = 1;
    return c;
}

std::vector<QString> Textos(const informe::Pagina& pagina)
{
    std::vector<QString> r;
    for (const informe::Elemento& e : pagina.elementos)
        if (e.tipo == informe::Elemento::Tipo::Texto && !e.texto.isEmpty())
            r.push_back(e.texto);
    return r;
}

bool Contiene(const std::vector<QString>& textos, const QString& texto)
{
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

// True only when the text sits on some page with its box wholly inside the printable area, so
// clipped text does not count.
bool EnPapel(const informe::ModeloPaginas& m, const QString& texto)
{
    for (const informe::Pagina& p : m.paginas)
        for (const informe::Elemento& e : p.elementos)
            if (e.tipo == informe::Elemento::Tipo::Texto && e.texto == texto && m.areaImprimible.contains(e.caja))
                return true;
    return false;
}

// Converts a Windows-1252 string, such as the model's names above, through UTF-8 to a QString for
// comparing with page text.
QString Q(const std::string& win1252) { return QString::fromStdString(core::Win1252AUtf8(win1252)); }

} // namespace escuela
