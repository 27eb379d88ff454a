// The general parameters: the week resized cell for cell up and down in days
// and periods for every group, teacher and room (records beyond the counts
// in use included), a failed allocation that leaves the old week whole, the
// rules of the dialog's OK with their messages, and the dialog driven
// through the dialog runner from the main window's command.
#include "dataentry/ParametrosGenerales.h"
#include "dataentry/TFormParaGen.h"

#include "model/Datos.h"
#include "model/Marcas.h"
#include "platform/core/Archivos.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The confirmation question expected before the week is resized; tests answer it with IDOK to go
// ahead or IDCANCEL to keep the week, and the dialog test expects it right after the
// refused-breaks message.
const char kOk[] = "Si se han generado soluciones para este horario,\ncambiar el nº de dias o el nº de horas, "
                   "las estroperá.\n¿Continuar?";

// Every slot of a record holds a value that names the record and the cell.
char Marca(int registro, int dia, int s) { return static_cast<char>('A' + (registro * 7 + dia * 3 + s) % 50); }
// The occupancy value for a cell is registro * 1000 + dia * 100 + s, so each record and cell gets
// its own number in the fixture's 5 x 12 slots; for example, record 2, day 3, slot 4 gives 2304.
int32_t Ocupa(int registro, int dia, int s) { return registro * 1000 + dia * 100 + s; }

// Pairs a record with the number used to fill it, so Comprobar can recompute the value each of its
// cells should hold.
struct Copia {
    EntidadHorario* e;
    int registro;
};

// Builds a 5-day, 6-period week with two groups, three teachers, one room and a teacher slot past
// NumProf, and fills every cell of each with values particular to that record.
class ParametrosGenerales : public ::testing::Test {
protected:
    // Tests that loop over cases call this again, because each resize leaves the arrays in the new
    // layout while NumDias and NumHoras stay at 5 x 6.
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6);
        prueba::Grupo("1A");
        prueba::Grupo("1B");
        prueba::AnadirProf("P1");
        prueba::AnadirProf("P2");
        prueba::AnadirProf("P3");
        prueba::AnadirAula("A1");
        // A teacher slot past the count that still holds its arrays: it is
        // resized too, so that a record added there later fits the week.
        EntidadHorario& fuera = ListaProf[NumProf];
        // Rellenar writes NumDias * NumHoras * 2 cells through these, which is 60 for the 5 x 6
        // week.
        fuera.Cuadro = new char[HuecosSemana()];
        fuera.Ocupacion = new int32_t[HuecosSemana()];
        // Record numbers 0 to 6 keep any two records' cell values apart, so a cell copied into the
        // wrong record would fail Comprobar.
        registros_ = {{&ListaGrup[0], 0}, {&ListaGrup[1], 1}, {&ListaProf[0], 2}, {&ListaProf[1], 3},
                      {&ListaProf[2], 4}, {&fuera, 5},        {&ListaAula[0], 6}};
        for (const Copia& c : registros_)
            Rellenar(*c.e, c.registro);
        // Cleared so a test can tell whether applying the parameters marked the data as changed.
        DatosModificados = 0;
        // Every cell configuration starts at 2..5, so a test can see it reset to 1..new period
        // count when the week changes, and kept when it does not.
        for (ConfigCelda& c : ConfigCeldas) {
            c.Desde = 2;
            c.Hasta = 5;
        }
    }
    // Removes any injected memory fault and resets the shared globals the tests change, so one
    // test's state does not carry into the next.
    void TearDown() override
    {
        core::QuitarFallos();
        DatosModificados = 0;
        Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
    }
    // A day has NumHoras * 2 half-period slots at index d * NumHoras * 2 + s; for example, day 1,
    // slot 3 of the 6-period week is at 1 * 12 + 3 = 15.
    void Rellenar(EntidadHorario& e, int registro)
    {
        for (int d = 0; d < NumDias; ++d)
            for (int s = 0; s < NumHoras * 2; ++s) {
                e.Cuadro[d * NumHoras * 2 + s] = Marca(registro, d, s);
                e.Ocupacion[d * NumHoras * 2 + s] = Ocupa(registro, d, s);
            }
    }
    // Each cell of the week dias x horas: the old one where the old week
    // (5 x 6) had it, free otherwise.
    void Comprobar(int dias, int horas)
    {
        for (const Copia& c : registros_) {
            SCOPED_TRACE("registro " + std::to_string(c.registro));
            for (int d = 0; d < dias; ++d)
                for (int s = 0; s < horas * 2; ++s) {
                    // The old week had 5 days of 12 slots, so a cell has an old value only inside
                    // those bounds, whatever the new size.
                    const bool existia = d < 5 && s < 12;
                    // The index uses the new stride: in a 5 x 8 week, day 1, slot 3 is at 1 * 16 +
                    // 3 = 19, not 15, so the old values must have moved day by day rather than as
                    // one block.
                    const int i = d * horas * 2 + s;
                    ASSERT_EQ(c.e->Cuadro[i], existia ? Marca(c.registro, d, s) : '.') << d << " " << s;
                    ASSERT_EQ(c.e->Ocupacion[i], existia ? Ocupa(c.registro, d, s) : LIBRE) << d << " " << s;
                }
        }
    }
    // Every record SetUp filled, the one past NumProf included, and all of them are checked by
    // Comprobar.
    std::vector<Copia> registros_;
    // Holds the scripted answers to message boxes; each test queues the texts it expects with
    // Espera and checks with Agotado that they all appeared.
    MensajesGuion mensajes_;
};

TEST_F(ParametrosGenerales, RedimensionaConservaCadaCeldaDeAmbasSemanas)
{
    struct Caso {
        int dias, horas;
    };
    // Covers growing and shrinking each dimension, both at once, and the extremes 1 x 1 and 7 x
    // 20, which match the dialog's spin box maximums checked later.
    for (const Caso& caso : {Caso{5, 8}, Caso{4, 6}, Caso{7, 20}, Caso{6, 4}, Caso{1, 1}, Caso{3, 7}}) {
        SCOPED_TRACE(std::to_string(caso.dias) + " x " + std::to_string(caso.horas));
        // Rebuilds the 5 x 6 arrays, because the previous case left them in its own layout.
        SetUp();
        ASSERT_TRUE(Redimensiona(caso.dias, caso.horas));
        Comprobar(caso.dias, caso.horas);
        // Redimensiona leaves the week to its caller.
        EXPECT_EQ(NumDias, 5);
        EXPECT_EQ(NumHoras, 6);
    }
}

TEST_F(ParametrosGenerales, IdaYVueltaDevuelveLaSemanaOriginal)
{
    ASSERT_TRUE(Redimensiona(5, 7));
    // The test updates the count itself, so the next call treats the arrays as 5 x 7 when it
    // shrinks them back.
    NumHoras = 7;
    ASSERT_TRUE(Redimensiona(5, 6));
    NumHoras = 6;
    Comprobar(5, 6);
    ASSERT_TRUE(Redimensiona(7, 6));
    NumDias = 7;
    ASSERT_TRUE(Redimensiona(5, 6));
    NumDias = 5;
    Comprobar(5, 6);
}

TEST_F(ParametrosGenerales, FueraDeRangoNoHaceNada)
{
    const char* cuadro = ListaGrup[0].Cuadro;
    // Days 0 and 8 and periods 0 and 21 lie just outside the 1..7 and 1..20 accepted elsewhere.
    for (auto [d, h] : {std::pair{0, 6}, {8, 6}, {5, 0}, {5, 21}})
        EXPECT_FALSE(Redimensiona(d, h));
    // The same pointer shows no new array was put in place.
    EXPECT_EQ(ListaGrup[0].Cuadro, cuadro);
    Comprobar(5, 6);
}

TEST_F(ParametrosGenerales, SinMemoriaLaSemanaViejaQuedaEntera)
{
    // Checkpoints: per record its marks, then its occupancy; groups,
    // teachers (the one past the count included), rooms.
    struct Caso {
        int enLlamada;
        const char* mensaje;
    };
    // enLlamada is the allocation that fails. By the checkpoint order, calls 1 and 4 hit the
    // groups' marks and occupancy, 5 and 12 the first teacher's marks and the last teacher's
    // occupancy (four teacher records, two allocations each), and 13 and 14 the room's. Each gives
    // its own number at the end of the message.
    for (const Caso& caso : {Caso{1, "1"}, Caso{4, "2"}, Caso{5, "3"}, Caso{12, "4"}, Caso{13, "5"}, Caso{14, "6"}}) {
        SCOPED_TRACE(caso.enLlamada);
        SetUp();
        // Keeps each record's array pointer, so the test can show that every record, even one
        // given new arrays before a later failure such as call 14, is back on its old arrays.
        std::vector<const char*> antes;
        for (const Copia& c : registros_)
            antes.push_back(c.e->Cuadro);
        mensajes_.Espera(ui::IDOK, std::string("Memoria insuficiente en Redimensiona ") + caso.mensaje);
        core::InyectarFalloMemoria(caso.enLlamada);
        EXPECT_FALSE(Redimensiona(5, 8));
        // The fault is removed before the checks, so the next SetUp allocates normally.
        core::QuitarFallos();
        EXPECT_TRUE(mensajes_.Agotado());
        for (std::size_t i = 0; i < registros_.size(); ++i)
            EXPECT_EQ(registros_[i].e->Cuadro, antes[i]);
        Comprobar(5, 6);
    }
    // The memory message is a warning titled Atención with only an OK button.
    EXPECT_EQ(mensajes_.Cajas().back().titulo, "Atención");
    EXPECT_EQ(mensajes_.Cajas().back().botones, ui::Botones::Aceptar);
}

TEST_F(ParametrosGenerales, LosCortesDebenEstarAcumuladosALaIzquierda)
{
    struct Caso {
        int cortes[6];
        bool aceptado;
    };
    const Caso casos[] = {
        {{3, 0, 5, 0, 0, 0}, false},
        {{0, 2, 0, 0, 0, 0}, false},
        {{1, 2, 3, 4, 5, 0}, true},
        {{3, 5, 0, 0, 0, 0}, true},
        {{0, 0, 0, 0, 0, 0}, true},
        // Not compared with the periods or with each other.
        {{20, 2, 9, 9, 1, 20}, true},
    };
    for (const Caso& caso : casos) {
        // Each case starts from Corte1 = 4 and the rest at 0, so a refusal can be seen keeping the
        // 4.
        Corte1 = 4;
        Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
        ValoresParaGen v = ParametrosGeneralesActuales();
        std::copy(std::begin(caso.cortes), std::end(caso.cortes), v.cortes);
        // Differs from the fixture's 5, so the check below shows whether the values other than the
        // breaks were taken.
        v.maxHoras = 9;
        if (!caso.aceptado)
            mensajes_.Espera(ui::IDOK, "Los cortes deben estar acumulados a la izquierda");
        // A zero break followed by a nonzero one, as in {3, 0, 5} or {0, 2}, is refused with
        // return 3 and the message; {3, 5, 0...} and all zeros give 1.
        EXPECT_EQ(AplicarParametrosGenerales(v, {}), caso.aceptado ? 1 : 3);
        EXPECT_TRUE(mensajes_.Agotado());
        const ValoresParaGen ahora = ParametrosGeneralesActuales();
        EXPECT_EQ(ahora.cortes[0], caso.aceptado ? caso.cortes[0] : 4);
        EXPECT_EQ(ahora.cortes[5], caso.aceptado ? caso.cortes[5] : 0);
        EXPECT_EQ(MaxHorasProfDia, caso.aceptado ? 9 : 5) << "nothing taken on a refusal";
        // Restored by hand because the loop does not call SetUp between cases.
        MaxHorasProfDia = 5;
    }
}

TEST_F(ParametrosGenerales, NoSeQuitanLasMediasHorasQueSeUsan)
{
    struct Caso {
        int uso;
        const char* mensaje;
    };
    const Caso casos[] = {
        {1, "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede cambiar esta opción."},
        {2, "Se ha encontrado sesiones puestas en medias horas.\nNo se puede cambiar esta opción."},
        {3, "Se ha encontrado textos libres puestos en medias horas.\nNo se puede cambiar esta opción."},
    };
    for (const Caso& caso : casos) {
        SetUp();
        // Each case turns half periods on and puts one use of them in the data (an assignment row,
        // a placed session with a solution loaded, or a placed free text), and the expected
        // message names which use it is.
        MediasHoras = 1;
        if (caso.uso == 1) {
            prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "2\xBD", .sesi = "2\xBD"});
        } else if (caso.uso == 2) {
            const int s = prueba::AnadirSesion({.grup = 0});
            ListaSesiones[s].Hueco = 3;
            HaySolucion = 1;
        } else {
            ListaTextosCelda[0].Hueco = 5;
        }
        ValoresParaGen v = ParametrosGeneralesActuales();
        v.mediasHoras = false;
        v.maxHoras = 7;
        mensajes_.Espera(ui::IDOK, caso.mensaje);
        // The apply still succeeds; only the switch is refused, and the other values, such as
        // maxHoras, are taken.
        EXPECT_EQ(AplicarParametrosGenerales(v, {}), 1);
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(MediasHoras, 1);
        EXPECT_EQ(MaxHorasProfDia, 7) << "the rest goes on";
        HaySolucion = 0;
    }
    // Unused: switched off.
    SetUp();
    // With nothing using half periods, switching them off goes through without any message.
    MediasHoras = 1;
    ValoresParaGen v = ParametrosGeneralesActuales();
    v.mediasHoras = false;
    EXPECT_EQ(AplicarParametrosGenerales(v, {}), 1);
    EXPECT_EQ(MediasHoras, 0);
}

TEST_F(ParametrosGenerales, ConSolucionLaSemanaNoCambiaPeroLoDemasSi)
{
    HaySolucion = 1;
    ValoresParaGen v = ParametrosGeneralesActuales();
    v.horas = 7;
    v.cortes[0] = 3;
    v.minHoras = 1;
    int cerradas = 0;
    mensajes_.Espera(ui::IDOK, "No se pueden cambiar el nº de dias ni el nº de horas\nporque se estropearía la "
                               "solución cargada.");
    // The callback runs only when the week really changes; here the period change is refused
    // because a solution is loaded, while the breaks and the minimum hours are still applied.
    EXPECT_EQ(AplicarParametrosGenerales(v, [&] { ++cerradas; }), 1);
    HaySolucion = 0;
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(Corte1, 3);
    EXPECT_EQ(MinHorasProfDia, 1);
    EXPECT_EQ(cerradas, 0);
    Comprobar(5, 6);
}

TEST_F(ParametrosGenerales, LaPreguntaDecideSiCambiaLaSemana)
{
    ValoresParaGen v = ParametrosGeneralesActuales();
    v.horas = 7;
    int cerradas = 0;
    auto cerrar = [&] { ++cerradas; };

    // A cancelled question leaves everything as it was: the period count, the data-changed flag
    // and the cell configurations.
    mensajes_.Espera(ui::IDCANCEL, kOk);
    EXPECT_EQ(AplicarParametrosGenerales(v, cerrar), 1);
    EXPECT_EQ(mensajes_.Cajas().back().icono, ui::Icono::Pregunta);
    EXPECT_EQ(mensajes_.Cajas().back().botones, ui::Botones::AceptarCancelar);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(cerradas, 0);
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_EQ(ConfigCeldas[0].Hasta, 5);

    // Confirmed, the week is resized, the callback runs once, the data is marked as changed and
    // every cell configuration becomes 1..7 for the new period count.
    mensajes_.Espera(ui::IDOK, kOk);
    EXPECT_EQ(AplicarParametrosGenerales(v, cerrar), 1);
    EXPECT_EQ(cerradas, 1);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 7);
    EXPECT_EQ(DatosModificados, 1);
    for (const ConfigCelda& c : ConfigCeldas) {
        EXPECT_EQ(c.Desde, 1);
        EXPECT_EQ(c.Hasta, 7);
    }
    Comprobar(5, 7);
}

TEST_F(ParametrosGenerales, LasPreferenciasQueLaSemanaNuevaNoTieneSeNombranYElArchivoLasDevuelveIguales)
{
    // Friday, and the late periods of a Monday, in a teacher's, a room's and
    // a row's preferences; a group's fit any week.
    const auto codigos = [](char* destino, const char* texto) {
        // Copies the text because TextoPrefACodigos takes a writable char pointer.
        std::string t = texto;
        TextoPrefACodigos(destino, t.data());
    };
    // Free marks: the fixture's letters, which only show where each cell
    // went, are no marks a file keeps.
    for (const Copia& c : registros_)
        std::memset(c.e->Cuadro, '.', static_cast<std::size_t>(HuecosSemana()));
    codigos(ListaProf[0].PREF, "5p(1,2)L(5,6)");
    codigos(ListaAula[0].PREF, "Lx(6,6)");
    codigos(ListaGrup[0].PREF, "Lp(1,2)");
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "1", .sesi = "1"});
    codigos(ObtenerFilaAsig(0)->PREF, "5z(3,3)Ma(1,1)");
    // Copied so the group's codes, which fit any week, can be shown unchanged after the resize.
    char grupo[41];
    std::memcpy(grupo, ListaGrup[0].PREF, sizeof grupo);

    ValoresParaGen v = ParametrosGeneralesActuales();
    // Shrinking to 4 x 4 drops Friday and periods 5 and 6, which the teacher's, the room's and the
    // row's preferences ask for.
    v.dias = 4;
    v.horas = 4;
    // Two boxes in order: the confirmation question, then a warning whose text is checked below.
    mensajes_.Espera(ui::IDOK, kOk).Espera(ui::IDOK);
    EXPECT_EQ(AplicarParametrosGenerales(v, {}), 1);
    ASSERT_TRUE(mensajes_.Agotado());
    const std::string& aviso = mensajes_.Cajas().back().texto;
    // rfind at position 0 checks that the warning begins with this sentence.
    EXPECT_EQ(aviso.rfind("Algunas preferencias pedían días u horas que la nueva semana no tiene.", 0), 0u) << aviso;
    for (const char* lugar : {"Profes., fila 1 (P1)", "Aulas, fila 1 (A1)", "Asignaturas, fila 1 (MAT)"})
        EXPECT_NE(aviso.find(lugar), std::string::npos) << lugar;
    EXPECT_EQ(aviso.find("Grupos"), std::string::npos);
    EXPECT_EQ(std::memcmp(grupo, ListaGrup[0].PREF, sizeof grupo), 0);

    // What the data set now holds is what its file gives back, without a word.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string ruta = dir.filePath("semana.DAT").toStdString();
    // The data file path goes into the global buffer that SalvarDatos and CargarDatos use; it is
    // cleared at the end so later tests do not write there.
    std::strcpy(FicheroDatos, ruta.c_str());
    char prof[41], aula[41], fila[41];
    std::memcpy(prof, ListaProf[0].PREF, sizeof prof);
    std::memcpy(aula, ListaAula[0].PREF, sizeof aula);
    std::memcpy(fila, ObtenerFilaAsig(0)->PREF, sizeof fila);
    ASSERT_EQ(SalvarDatos(), 1);
    // Resetting the model before loading means the 4-day week and the preferences can only come
    // from the file.
    prueba::ReiniciarModelo();
    ASSERT_EQ(CargarDatos(), 1);
    // Loading shows no warning, because the preferences already fit the 4-day week.
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_EQ(NumDias, 4);
    EXPECT_EQ(std::memcmp(prof, ListaProf[0].PREF, sizeof prof), 0);
    EXPECT_EQ(std::memcmp(aula, ListaAula[0].PREF, sizeof aula), 0);
    EXPECT_EQ(std::memcmp(fila, ObtenerFilaAsig(0)->PREF, sizeof fila), 0);
    FicheroDatos[0] = '\0';
}

TEST_F(ParametrosGenerales, UnCambioSinSemanaMarcaLosDatosSoloSiCambiaAlgo)
{
    // Breaks and hours are kept in the data file: a change must be saved.
    ValoresParaGen v = ParametrosGeneralesActuales();
    // Applying unchanged values leaves the data unmarked, and changing a break marks it; neither
    // shows a box.
    EXPECT_EQ(AplicarParametrosGenerales(v, {}), 1);
    EXPECT_EQ(DatosModificados, 0);
    v.cortes[0] = 2;
    EXPECT_EQ(AplicarParametrosGenerales(v, {}), 1);
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

// The dialog from the main window's command: a refused OK shows it again with
// the values still typed; the accepted week opens the data window.
TEST_F(ParametrosGenerales, ElDialogoDesdeLaVentanaPrincipal)
{
    // The main window reserves the data set anew: the fixture is built after it.
    TMainForm form;
    SetUp();
    InstalarFabricaMarcoDatos(nullptr);
    // The command builds its dialog through this factory, so the runner below receives a real
    // TFormParaGen.
    form.InstalarParametrosGenerales([](QWidget* owner) -> QDialog* { return new TFormParaGen(owner); });
    int vueltas = 0;
    // Takes the place of the modal loop: it is called once for each time the dialog is shown,
    // edits the fields, clicks OK and returns the dialog's result.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& f = dynamic_cast<TFormParaGen&>(d);
        EXPECT_EQ(FormParaGen, &f);
        // In the first round, the breaks 0, 3 break the left-packing rule, so OK is refused and
        // the dialog comes back with 7 periods still typed; the second round fixes the breaks to
        // 3, 0 and confirms the question.
        if (++vueltas == 1) {
            EXPECT_EQ(f.EdDias->value(), 5);
            EXPECT_EQ(f.EdHoras->value(), 6);
            EXPECT_FALSE(f.CBMediasHoras->isChecked());
            EXPECT_EQ(f.EdHoras->maximum(), 20);
            EXPECT_EQ(f.EdDias->maximum(), 7);
            f.EdHoras->setValue(7);
            f.EdCorte[0]->setValue(0);
            f.EdCorte[1]->setValue(3);
        } else {
            EXPECT_EQ(f.EdHoras->value(), 7);
            f.EdCorte[0]->setValue(3);
            f.EdCorte[1]->setValue(0);
        }
        f.BOK->click();
        return f.result();
    });
    mensajes_.Espera(ui::IDOK, "Los cortes deben estar acumulados a la izquierda").Espera(ui::IDOK, kOk);
    form.Parmetrosgenerales1Click();
    EXPECT_EQ(vueltas, 2);
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(NumHoras, 7);
    EXPECT_EQ(Corte1, 3);
    // The global dialog pointer is cleared once the dialog closes.
    EXPECT_EQ(FormParaGen, nullptr);
    Comprobar(5, 7);
    EXPECT_NE(MarcoDatos, nullptr) << "the data window opens on the new week";
    form.CerrarVentanasHijas();
}

TEST_F(ParametrosGenerales, CancelarNoCambiaNada)
{
    TFormParaGen f(nullptr);
    f.EdHoras->setValue(9);
    f.EdMaxHoras->setValue(1);
    ui::EjecutorModalTemporal ejecutor([&](QDialog&) {
        f.BCancelar->click();
        return f.result();
    });
    // Values typed before Cancel never reach the model.
    EXPECT_EQ(ui::EjecutarModal(f), ui::mrCancel);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(MaxHorasProfDia, 5);
}

} // namespace

// Tab walks the dialog in the order it is read, the breaks after the
// periods and before the hours per teacher.
TEST(ParametrosGeneralesFoco, ElTabuladorSigueElOrdenDelDialogo)
{
    TFormParaGen f(nullptr);
    f.show();
    // Making the dialog the active window lets focus and Tab key events land on its widgets.
    QApplication::setActiveWindow(&f);
    f.EdDias->setFocus();
    std::vector<QWidget*> esperado = {f.EdDias, f.EdHoras};
    for (QSpinBox* c : f.EdCorte) esperado.push_back(c);
    for (QWidget* w : {static_cast<QWidget*>(f.EdMaxHoras), static_cast<QWidget*>(f.EdMinHoras),
                       static_cast<QWidget*>(f.CBMediasHoras)})
        esperado.push_back(w);
    for (std::size_t i = 1; i < esperado.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* foco = QApplication::focusWidget();
        // A child of the expected widget also counts, since a spin box can pass focus to its inner
        // line edit.
        EXPECT_TRUE(foco == esperado[i] || esperado[i]->isAncestorOf(foco)) << esperado[i]->objectName().toStdString();
    }
}
