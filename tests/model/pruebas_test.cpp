/*
 * Exercises Pruebas, the check of the timetable data, against an errores table that each test
 * creates in its own temporary folder and reads back row by row. Each test fills the shared model
 * through the prueba helpers. Tests where Pruebas is expected to pass call AsignaClav before
 * Pruebas. Each test scripts the boxes it expects with MensajesGuion, and those answers decide
 * whether warnings are written and whether generation may go on. Expected rows are Fila values
 * holding text, table name, row index and item, with -1 where none applies. The work arrays the
 * ordering reads are allocated by TablasTrabajo and inspected after the call.
 */
#include "model/Claves.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "model/Pruebas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using prueba::Grupo;

using prueba::FilaPrueba;

// Box texts the script matches exactly: the opening question, the stop after errors, and the offer
// to inspect warnings that do not block.
const std::string kPregunta = " ¿ HACER COMPROBACIONES ? ";
const std::string kImpiden = "Los errores impiden generar solucion.";
const std::string kInspeccionar =
    "Hay errores y/o advertencias que NO IMPIDEN poner en marcha el generador.¿Inspeccionarlos?";

// One row of the error table, its text back in UTF-8.
struct Fila {
    std::string texto;
    std::string tabla;
    // Header and general rows hold -1 here; row messages carry the zero-based row index while
    // their text counts from 1, so row 0 is reported as "línea nº 1".
    int linea;
    int item;
    bool operator==(const Fila&) const = default;
};

// Lets gtest print a Fila when an EXPECT_EQ on rows fails.
std::ostream& operator<<(std::ostream& o, const Fila& f)
{
    return o << "{\"" << f.texto << "\", \"" << f.tabla << "\", " << f.linea << ", " << f.item << "}";
}

// Allocates the work arrays as the ordering does, zeroed.
struct TablasTrabajo {
    // The trailing () value-initialises every array, so loads, ratios and weights start at 0 and a
    // test can tell what Pruebas filled in; sizes come from the current NumGrup, NumProf, NumAula
    // and NumFilasAsig, so the model must be built first.
    TablasTrabajo()
    {
        CargasGrup = new int32_t[NumGrup + 1]();
        CargasProf = new int32_t[NumProf + 1]();
        CargasAula = new int32_t[NumAula + 1]();
        RatioGrup = new float[NumGrup + 5]();
        RatioProf = new float[NumProf + 5]();
        RatioAula = new float[NumAula + 5]();
        PesoConexion = new float[1000]();
        OrdenAsig = new ItemOrden[NumFilasAsig + 5]();
    }
    // Frees through LiberarTablasTrabajo, the call TearDown also makes, so a TablasTrabajo built
    // inside a loop gives each pass fresh zeroed arrays.
    ~TablasTrabajo() { LiberarTablasTrabajo(); }
};

class Pruebas_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test name, emptied before use, so rows left by an earlier run never
        // appear in Filas.
        carpeta_ = std::filesystem::path(::testing::TempDir()) /
                   ("pruebas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(carpeta_);
        std::filesystem::create_directories(carpeta_);
        db::CrearTabla(carpeta_.string(), "errores",
                       {db::CampoTexto("TEXTO", 100), db::CampoTexto("TABLA", 20), db::CampoEntero("LINEA"),
                        db::CampoEntero("ITEM")});
        errores_ = std::make_unique<db::Cursor>(carpeta_.string(), "errores");
        errores_->Open();
        // Pruebas writes its rows through the cursor registered here, so the cursor stays open for
        // the whole test.
        EstablecerTablaErrores(errores_.get());

        // The slot masks the tests pass are 60 characters long, 12 per day as the day-by-day tests
        // show.
        prueba::ReiniciarModelo(5, 6);
        // Both switches start on; tests that clear them rely on TearDown to set them back.
        HacerComprobaciones = 1;
        ComprobacionActiva = 1;
        for (const char* a : {"MAT", "LEN", "ING"})
            prueba::AnadirNomAsg(a);
    }
    void TearDown() override
    {
        // The table is unregistered before the cursor is destroyed, so the global never points at
        // a freed cursor.
        EstablecerTablaErrores(nullptr);
        errores_.reset();
        std::filesystem::remove_all(carpeta_);
        // Frees any work arrays a test left behind, then restores the switches for the next test.
        LiberarTablasTrabajo();
        HacerComprobaciones = 1;
        ComprobacionActiva = 1;
    }

    std::vector<Fila> Filas()
    {
        std::vector<Fila> filas;
        // Starts from the first row on every call, so a read after Pruebas sees everything
        // written; text goes through Win1252AUtf8 so it compares with the UTF-8 literals in this
        // file.
        errores_->First();
        while (!errores_->Eof()) {
            filas.push_back({core::Win1252AUtf8(errores_->AsString("TEXTO")), errores_->AsString("TABLA"),
                             errores_->AsInteger("LINEA"), errores_->AsInteger("ITEM")});
            errores_->Next();
        }
        return filas;
    }
    // The rows after "ADVERTENCIAS:".
    std::vector<Fila> Advertencias()
    {
        std::vector<Fila> filas = Filas();
        // Finds the marker row; when warnings were never written the result is empty.
        auto it = std::find_if(filas.begin(), filas.end(), [](const Fila& f) { return f.texto == "ADVERTENCIAS:"; });
        if (it == filas.end())
            return {};
        return std::vector<Fila>(it + 1, filas.end());
    }
    bool Hay(const std::string& texto)
    {
        const auto filas = Filas();
        return std::any_of(filas.begin(), filas.end(), [&](const Fila& f) { return f.texto == texto; });
    }

    // Clean data: a group, a teacher and a room with rows, a connection of two rows.
    void DatosLimpios()
    {
        Grupo("1A", "1", "A");
        Grupo("1B", "1", "B");
        prueba::AnadirProf("P1");
        prueba::AnadirAula("A1");
        // Rows: MAT of 1A with P1 and A1, 4 hours as sessions "22"; LEN of 1A and of 1B joined as
        // connection 5 at levels 1 and 2, the 1B row with no teacher or room.
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "4", .sesi = "22"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P1", .nhoras = "2", .sesi = "2", .ncon = 5,
                                .nivelcon = 1, .sesicon = "2"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .nhoras = "2", .sesi = "2", .ncon = 5,
                                .nivelcon = 2, .sesicon = "2"});
    }

    std::filesystem::path carpeta_;
    std::unique_ptr<db::Cursor> errores_;
    MensajesGuion mensajes;
};

TEST_F(Pruebas_, SinFilasSeBloqueaSinPreguntar)
{
    TablasTrabajo tablas;
    // With no assignment rows Pruebas stops before asking anything: only the OK of the stop box is
    // scripted, and the table gets the header plus one general error.
    mensajes.Espera(ui::IDOK, kImpiden);
    EXPECT_EQ(Pruebas(), 0);
    EXPECT_EQ(NumErrores, 1);
    EXPECT_EQ(Filas(), (std::vector<Fila>{{"ERRORES:", "", -1, -1}, {"No hay asignaturas para colocar.", "", -1, -1}}));
    EXPECT_EQ(mensajes.Cajas().back().icono, ui::Icono::Stop);
}

TEST_F(Pruebas_, UnErrorDeTablaBloqueaAunqueSePregunte)
{
    DatosLimpios();
    std::strcpy(ObtenerFilaAsig(0)->PROF, "PZ"); // a teacher that does not exist
    // Either answer to the opening question ends in the stop box; Yes only adds the warnings
    // section, and the question is always the box before last.
    for (int respuesta : {ui::IDYES, ui::IDNO}) {
        SCOPED_TRACE(respuesta);
        // Built inside the loop so each answer runs on fresh arrays.
        TablasTrabajo tablas;
        mensajes.Espera(respuesta, kPregunta).Espera(ui::IDOK, kImpiden);
        EXPECT_EQ(Pruebas(), 0);
        EXPECT_EQ(NumErrores, 1);
        EXPECT_TRUE(Hay("Profesor desconocido en línea nº 1"));
        EXPECT_EQ(Hay("ADVERTENCIAS:"), respuesta == ui::IDYES);
        EXPECT_EQ(mensajes.Cajas()[mensajes.Cajas().size() - 2].botones, ui::Botones::SiNo);
        EXPECT_EQ(mensajes.Cajas()[mensajes.Cajas().size() - 2].icono, ui::Icono::Pregunta);
    }
}

TEST_F(Pruebas_, SinComprobacionesLosDatosLimpiosPasanCallados)
{
    DatosLimpios();
    // With checks off no box is shown and no warnings section is written.
    HacerComprobaciones = 0;
    TablasTrabajo tablas;
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(Pruebas(), 1);
    EXPECT_TRUE(mensajes.Cajas().empty());
    EXPECT_EQ(NumErrores, 0);
    EXPECT_EQ(Filas().front(), (Fila{"ERRORES:", "", -1, -1}));
    EXPECT_FALSE(Hay("ADVERTENCIAS:"));

    // What the ordering needs is filled; the ratios stay 0.
    EXPECT_EQ(CargasGrup[0], 12);
    // Loads count half periods, twice NHORAS: 1A has MAT 4 + LEN 2 hours = 12, 1B has LEN 2 hours
    // = 4, P1 teaches both 1A rows = 12, A1 holds only MAT = 8.
    EXPECT_EQ(CargasGrup[1], 4);
    EXPECT_EQ(CargasProf[0], 12);
    EXPECT_EQ(CargasAula[0], 8);
    for (int i = 0; i < 3; ++i) {
        // Rows keep their table order, and each sees all 60 cells since no group has a mask.
        EXPECT_EQ(OrdenAsig[i].Fila, i);
        EXPECT_EQ(OrdenAsig[i].Huecos, 60);
    }
    // Connection 5, shared by the two LEN rows, weighs 2; connection 6 has no rows and stays 0.
    EXPECT_EQ(PesoConexion[5], 2.0f);
    EXPECT_EQ(PesoConexion[6], 0.0f);
    EXPECT_EQ(RatioGrup[0], 0.0f);
    EXPECT_EQ(RatioProf[0], 0.0f);
}

TEST_F(Pruebas_, LasAdvertenciasNoBloqueanSalvoQueSeQuieranVer)
{
    DatosLimpios();
    // 1B can take only 2 of its 4 half periods; room A9 has no usable slot.
    std::string cuadro(60, 'x');
    cuadro[0] = cuadro[1] = '.';
    // Writes straight into 1B's mask; 1B's only row is LEN of 2 hours, a load of 4 against 2
    // usable cells.
    std::copy(cuadro.begin(), cuadro.end(), ListaGrup[1].Cuadro);
    // A9 has no rows and every cell blocked.
    prueba::AnadirAula("A9", std::string(60, 'x').c_str());

    // No lets generation go on (1), Yes stops to inspect (0); both answers write the same rows and
    // leave NumErrores at 1.
    for (int respuesta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(respuesta);
        TablasTrabajo tablas;
        ASSERT_EQ(AsignaClav(), 1);
        mensajes.Espera(ui::IDYES, kPregunta).Espera(respuesta, kInspeccionar);
        EXPECT_EQ(Pruebas(), respuesta == ui::IDNO ? 1 : 0);
        EXPECT_EQ(NumErrores, 1);
        const auto adv = Advertencias();
        EXPECT_NE(std::find(adv.begin(), adv.end(),
                            Fila{"Nº de huecos menor que nº de horas de clase en grupo: 1B", "GRUPOS", 1, -1}),
                  adv.end());
        EXPECT_NE(std::find(adv.begin(), adv.end(),
                            Fila{"Nº de huecos menor que nº de horas de clase en aula: A9", "AULAS", 1, -1}),
                  adv.end());
        // A ratio is load over usable cells: 1A 12 / 60, 1B 4 / 2 = 2, P1 12 / 60.
        EXPECT_FLOAT_EQ(RatioGrup[0], 12.0f / 60.0f);
        EXPECT_FLOAT_EQ(RatioGrup[1], 4.0f / 2.0f);
        EXPECT_FLOAT_EQ(RatioProf[0], 12.0f / 60.0f);
        EXPECT_EQ(RatioAula[1], 0.0f); // no available slot: no ratio
    }
}

TEST_F(Pruebas_, AdvertenciasDeLasFilas)
{
    // 1A: usable slots never two in a row. 1B: only Monday and Tuesday.
    std::string alterno;
    // ".x" repeated 30 times gives 60 cells with every other one usable.
    for (int i = 0; i < 30; ++i)
        alterno += ".x";
    Grupo("1A", "1", "A", alterno.c_str());
    Grupo("1B", "1", "B", (std::string(24, '.') + std::string(36, 'x')).c_str());
    // Row 0 needs two cells in a row for each 2-hour session, which 1A never has; row 2 needs
    // three days for "111" but 1B has two. Row 3 asks the same as row 2 but with tipo 'G' and
    // expects no warning, and row 1 expects none either.
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "4", .sesi = "22"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .nhoras = "1", .sesi = "0\xBD" "0\xBD"});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .nhoras = "3", .sesi = "111"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .nhoras = "3", .sesi = "111", .tipo = 'G'});
    TablasTrabajo tablas;
    ASSERT_EQ(AsignaClav(), 1);
    mensajes.Espera(ui::IDYES, kPregunta).Espera(ui::IDNO, kInspeccionar);
    EXPECT_EQ(Pruebas(), 1);
    const auto adv = Advertencias();
    std::vector<Fila> deFilas;
    // Keeps the row warnings only; entity warnings carry other table names.
    std::copy_if(adv.begin(), adv.end(), std::back_inserter(deFilas), [](const Fila& f) { return f.tabla == "ASIG"; });
    EXPECT_EQ(deFilas, (std::vector<Fila>{
                           {"No cabe la sesión de 2.0 horas de la asig. nº 1", "ASIG", 0, -1},
                           {"Nº de dias libres insuf. para las sesiones de asig nº 3", "ASIG", 2, -1},
                       }));
}

TEST_F(Pruebas_, UnTokenNegativoNoEsLaSesionMasLarga)
{
    // 'p' gives the token 128, a negative byte: the longest session is the 2
    // hours that fit, not one of 64 hours.
    ComprobacionActiva = 0;
    Grupo("1A", "1", "A");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .nhoras = "2", .sesi = "2p", .tipo = 'G'});
    TablasTrabajo tablas;
    ASSERT_EQ(AsignaClav(), 1);
    // Only the opening question is scripted, since with no warnings the inspection offer never
    // comes.
    mensajes.Espera(ui::IDYES, kPregunta);
    EXPECT_EQ(Pruebas(), 1);
    EXPECT_EQ(Advertencias(), std::vector<Fila>{});
}

TEST_F(Pruebas_, AdvertenciasDeHorasPermitidasPorPeriodo)
{
    // Local day names for the messages; the pointer is restored right after Pruebas because this
    // array ends with the test body.
    char dias[7][21] = {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\xE1" "bado", "Domingo"};
    char(*antes)[21] = PNombresDias;
    PNombresDias = dias;
    Grupo("1A", "1", "A");
    // 1B may only have class on Tuesday's first two periods.
    Grupo("1B", "1", "B", (std::string(12, 'x') + "...." + std::string(44, 'x')).c_str());
    prueba::AnadirProf("P1");
    prueba::AnadirProf("P2");
    prueba::AnadirAula("A1");
    // Distribution row for LEN of 1A counting P2 once, the only way P2 teaches here.
    prueba::AnadirAsigProf("LEN", "1", "A", {{"P2", 1}});
    // The row of 1A may not be on Monday's first period; P2 teaches only
    // through the distribution row; room A1 has no rows.
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "2", .sesi = "2",
                            .pref = "Ax02"});
    // Prof "*" leaves the teacher to the distribution row.
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "*", .nhoras = "2", .sesi = "2"});
    // ING of 1B: 6 hours, a load of 12 half periods against the 4 usable cells of its mask, which
    // brings both the slot warning and the permitted-hours warning.
    prueba::AnadirFilaAsig({.asig = "ING", .grup = "1B", .nhoras = "6", .sesi = "222"});
    TablasTrabajo tablas;
    ASSERT_EQ(AsignaClav(), 1);
    mensajes.Espera(ui::IDYES, kPregunta).Espera(ui::IDNO, kInspeccionar);
    EXPECT_EQ(Pruebas(), 1);
    PNombresDias = antes;
    std::vector<Fila> adv = Advertencias();
    std::vector<Fila> deEntidades;
    // Keeps the entity warnings; exactly three are expected, none for P1, P2 or room A1.
    std::copy_if(adv.begin(), adv.end(), std::back_inserter(deEntidades), [](const Fila& f) { return f.tabla != "ASIG"; });
    // P2 teaches through the distribution row only, so its own test is skipped.
    EXPECT_EQ(deEntidades, (std::vector<Fila>{
                               {"Nº de huecos menor que nº de horas de clase en grupo: 1B", "GRUPOS", 1, -1},
                               {"Nº de asig. permitidas ['.' o 'p'] en grupo 1A, Lunes a hora: 1.0 es 1", "GRUPOS", 0, -1},
                               {"Nº de h. de clase mayor que nº de h. permit. en grupo 1B", "GRUPOS", 1, -1},
                           }));
}

TEST_F(Pruebas_, ConLasComprobacionesApagadasSoloBloqueaLaFaltaDeFilas)
{
    DatosLimpios();
    std::strcpy(ObtenerFilaAsig(0)->PROF, "PZ");
    // With both switches off even the unknown teacher passes; only the header row is written.
    ComprobacionActiva = 0;
    HacerComprobaciones = 0;
    TablasTrabajo tablas;
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(Pruebas(), 1);
    EXPECT_EQ(Filas(), (std::vector<Fila>{{"ERRORES:", "", -1, -1}}));
}

} // namespace
