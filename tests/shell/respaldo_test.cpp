// The automatic backup on an injected clock, its settings dialog, and the
// saved states with their window: save, list, restore and delete.
#include "shell/Respaldo.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Reloj.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "shell/DialogoRespaldo.h"
#include "shell/EstadosGuardados.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"
#include "shell/VentanaEstados.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// SetUp sets the clock to this second before it builds the form, so the backup timer starts here:
// UltimoRespaldo begins at kInicio.
constexpr int64_t kInicio = 1700000000; // seconds; the clock the window starts on

// Each test runs in a temporary folder made current, with an injected clock, a form carrying the
// backup and state commands, default settings and a small school held in memory. The data path is
// CURSO.DAT in that folder, but the file exists only when a test saves it.
class Respaldo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(Dir()));
        // Set before the form is built, since its timer takes its starting second from the clock.
        Reloj(kInicio);
        form_ = std::make_unique<TMainForm>();
        InstalarRespaldo(*form_);
        // Back to the defaults, so a backup name or interval set by one test does not carry into
        // the next.
        ConfiguracionPorDefecto();
        Escuela();
        std::strcpy(FicheroDatos, Ruta("CURSO.DAT").c_str());
        std::strcpy(NombreSolucion, "CURSO");
        ExtSolucion[0] = '\0';
        form_->RefrescarTitulo();
    }
    void TearDown() override
    {
        // The form goes before the clock and the model it reads are reset.
        form_.reset();
        // nullptr removes the injected clock.
        core::FijarReloj(nullptr);
        prueba::ReiniciarModelo();
        HayDatos = 0;
        DatosModificados = 0;
        SolucionModificada = 0;
        FicheroDatos[0] = FicheroSolucion[0] = '\0';
        ConfiguracionPorDefecto();
        core::CambiarCarpetaActual(anterior_);
    }

    static void Reloj(int64_t segundos)
    {
        // The clock reports milliseconds, while the timer fields hold seconds, hence segundos *
        // 1000.
        core::FijarReloj([segundos] { return segundos * 1000; });
    }
    std::string Dir() const { return dir_.path().toStdString(); }
    std::string Ruta(const std::string& n) const { return core::Combinar(Dir(), n); }
    bool Hay(const std::string& n) const { return core::Existe(Ruta(n)); }

    // Two subjects taught to one group in one room, a session of each, and a
    // free cell text; `hueco` places the first session, so that states tell
    // apart.
    static void Escuela()
    {
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        prueba::AnadirGrup("1A", "1", "1");
        prueba::AnadirProf("P1");
        prueba::AnadirProf("P2");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "1", .sesi = "1"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .nhoras = "1", .sesi = "1"});
        // Sessions added directly: session 0 from row 0 (MAT, P1) and session 1 from row 1 (LEN,
        // P2), both for group 0 in room 0.
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
        prueba::AnadirSesion({.fila = 1, .asig = 1, .grup = 0, .prof = 1, .aula = 0});
        // As the reader leaves them, so that a file read back is written the same.
        for (auto [lista, n] : {std::pair{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}})
            for (int i = 0; i < n; ++i)
                lista[i].Cargado = 1;
    }
    // Places session 0 at hueco and session 1 at 20, and makes cell text 0 a free text at hueco 4
    // for 1A whose first line is texto. The record is emptied first, so nothing from an earlier
    // call remains in it.
    static void ConSolucion(int hueco, const char* texto)
    {
        ObtenerSesion(0)->Hueco = static_cast<int16_t>(hueco);
        ObtenerSesion(1)->Hueco = 20;
        TextoCelda* t = ObtenerTextoCelda(0);
        *t = TextoCelda{};
        t->Hueco = 4;
        std::strcpy(t->Grup, "1A");
        std::strcpy(t->Lineas[0], texto);
        HaySolucion = 1;
    }

    // The windows as the planner left them: the data window and two
    // solution windows, the second one active.
    struct Ventanas {
        // A QPointer turns null when its window is deleted, so a closed window shows up as null
        // instead of as a dangling pointer.
        QPointer<TMarcoDatos> datos;
        QPointer<TMarcoSoluc> primera, segunda;
    };
    Ventanas AbrirVentanas()
    {
        // Set before the windows are made; MismasVentanas expects it still to be 1 afterwards.
        HaySolucion = 1;
        form_->MostrarMarcoDatos(0);
        form_->CrearMarcoSoluc();
        form_->CrearMarcoSoluc();
        // The second window made is the active one, MarcoSoluc.
        Ventanas v{MarcoDatos, ListaMarcoSoluc[0], ListaMarcoSoluc[1]};
        EXPECT_TRUE(v.datos && v.primera && v.segunda);
        EXPECT_EQ(MarcoSoluc, v.segunda);
        return v;
    }
    // None of them closed, the same one active.
    void MismasVentanas(const Ventanas& v)
    {
        QApplication::processEvents(); // a window closed would be deleted here
        EXPECT_TRUE(v.datos && v.primera && v.segunda) << "a window was closed";
        EXPECT_EQ(MarcoDatos, v.datos);
        EXPECT_EQ(ListaMarcoSoluc[0], v.primera);
        EXPECT_EQ(ListaMarcoSoluc[1], v.segunda);
        EXPECT_EQ(MarcoSoluc, v.segunda);
        EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
        EXPECT_EQ(form_->MarcoSolucEnUso[1], 1);
        EXPECT_EQ(HaySolucion, 1);
    }

    QTemporaryDir dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

// ---- Automatic backup ----------------------------------------------------

TEST_F(Respaldo, LaCopiaLlegaPasadoElIntervaloYNoTocaLosIndicadores)
{
    // The interval is in minutes, held as a double: 1.0 is 60 seconds, and a copy is due only once
    // more than 60 seconds have passed since the last.
    MinutosRespaldo = 1.0;
    // A solution is present, so the copy also writes the solution files.
    ConSolucion(0, "uno");
    // Both flags are set, to show that the copy leaves them set.
    DatosModificados = 1;
    SolucionModificada = 1;

    Reloj(kInicio + 60); // exactly the interval: not yet
    form_->AppIdle();
    EXPECT_FALSE(Hay("RESPALDO.DAT"));

    Reloj(kInicio + 61);
    // 61 seconds is past the interval, so the copy is written on this call.
    form_->AppIdle();
    EXPECT_TRUE(Hay("RESPALDO.DAT"));
    // R00 holds the solution, and T00 is the file that a solution save writes beside it under the
    // same number, as COPIA.T01 shows below.
    EXPECT_TRUE(Hay("RESPALDO.R00"));
    EXPECT_TRUE(Hay("RESPALDO.T00"));
    // The second of the copy becomes the start of the next interval.
    EXPECT_EQ(form_->Temporizador->UltimoRespaldo, kInicio + 61);
    // The user's own files are still unsaved.
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_FALSE(Hay("CURSO.DAT"));
    // The copies are the files a save would write.
    std::vector<std::vector<uint8_t>> copias(3);
    // The copies are read now and compared below with an ordinary save of the same model.
    const char* nombres[] = {"RESPALDO.DAT", "RESPALDO.R00", "RESPALDO.T00"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(core::LeerArchivo(Ruta(nombres[i]), copias[i])) << nombres[i];

    // The next one waits a whole interval from this one.
    core::Borrar(Ruta("RESPALDO.DAT"));
    // 39 seconds after the copy at +61, none is due; the next is due only after +121.
    Reloj(kInicio + 100); // within the next interval
    form_->AppIdle();
    EXPECT_FALSE(Hay("RESPALDO.DAT"));

    // The close question still asks about both.
    mensajes_.Espera(ui::IDNO, "Archivo actual (CURSO) han sido modificado. ¿Salvar?")
        .Espera(ui::IDNO, "Solución CURSO ha sido modificada. ¿Salvar?");
    // Both answered No, so the close goes on and returns true.
    EXPECT_TRUE(form_->close());
    EXPECT_TRUE(mensajes_.Agotado());

    // Written by the ordinary savers under other names, these must equal the backup copies byte
    // for byte.
    ASSERT_EQ(SalvarDatos(Ruta("COPIA.DAT")), 1);
    ASSERT_EQ(SalvarSolucion(Ruta("COPIA.R01")), 1);
    const char* salvados[] = {"COPIA.DAT", "COPIA.R01", "COPIA.T01"};
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> salvado;
        ASSERT_TRUE(core::LeerArchivo(Ruta(salvados[i]), salvado)) << salvados[i];
        EXPECT_EQ(copias[i], salvado) << nombres[i];
    }
}

// Without data nothing is copied, but the check still takes place: UltimoRespaldo stays where it
// was, and UltimaComprobacion moves on.
TEST_F(Respaldo, SinDatosNoHayCopiaYElRelojNoSeReinicia)
{
    MinutosRespaldo = 1.0;
    HayDatos = 0;
    Reloj(kInicio + 500);
    form_->AppIdle();
    EXPECT_FALSE(Hay("RESPALDO.DAT"));
    EXPECT_EQ(form_->Temporizador->UltimoRespaldo, kInicio);
    EXPECT_EQ(form_->Temporizador->UltimaComprobacion, kInicio + 500);

    // Data loaded later: the interval still counts from start-up.
    HayDatos = 1;
    // 501 seconds from kInicio is far past the 60-second interval, and the skipped copy did not
    // restart it, so the copy is due at once.
    Reloj(kInicio + 501);
    form_->AppIdle();
    EXPECT_TRUE(Hay("RESPALDO.DAT"));
    EXPECT_FALSE(Hay("RESPALDO.R00")); // no solution
}

TEST_F(Respaldo, UnaComprobacionPorSegundoComoMucho)
{
    MinutosRespaldo = 1.0;
    Reloj(kInicio + 61);
    form_->Temporizador->UltimaComprobacion = kInicio + 61; // checked this second already
    // UltimaComprobacion equal to the clock's second makes AppIdle return without checking, though
    // a copy is due; one second later it checks and copies.
    form_->AppIdle();
    EXPECT_FALSE(Hay("RESPALDO.DAT"));
    Reloj(kInicio + 62);
    form_->AppIdle();
    EXPECT_TRUE(Hay("RESPALDO.DAT"));
}

TEST_F(Respaldo, LaCopiaVaALaCarpetaActualConElNombreDeLaConfiguracion)
{
    // A subfolder is made current, so the copy goes to the current folder and not to the data
    // file's folder.
    ASSERT_EQ(::mkdir(Ruta("otra").c_str(), 0755), 0);
    ASSERT_TRUE(core::CambiarCarpetaActual(Ruta("otra")));
    std::strcpy(NombreRespaldo, "COPIA");
    // 2 minutes is 120 seconds, and +121 is past them.
    MinutosRespaldo = 2.0;
    Reloj(kInicio + 121);
    form_->AppIdle();
    EXPECT_TRUE(Hay("otra/COPIA.DAT"));
    // A name that is not a plain file name never leaves the folder.
    std::strcpy(NombreRespaldo, "../fuera");
    // A name with a folder part is not used; the path falls back to RESPALDO in the current
    // folder.
    EXPECT_EQ(RutaRespaldo(".DAT"), core::Combinar(core::CarpetaActual(), "RESPALDO.DAT"));
}

TEST_F(Respaldo, UnaCopiaQueNoSePuedeEscribirAvisaYVuelveAIntentarlo)
{
    MinutosRespaldo = 1.0;
    DatosModificados = 1;
    // The write step fails, so the copy is reported and the flags stay as they were.
    core::InyectarFalloEscritura(core::Paso::Escribir);
    // No text given: the writer shows its own message, whatever it says.
    mensajes_.Espera(ui::IDOK); // the writer's own message
    Reloj(kInicio + 61);
    form_->AppIdle();
    // The fault is removed before the retry, so the retry succeeds.
    core::QuitarFallos();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(DatosModificados, 1);
    // +122 is more than 60 seconds past both kInicio and the failed try at +61, so the retry is
    // due whichever of the two the timer counts from.
    Reloj(kInicio + 122);
    form_->AppIdle();
    EXPECT_TRUE(Hay("RESPALDO.DAT"));
}

// ---- Backup settings dialog -------------------------------------------------

TEST_F(Respaldo, ElDialogoDeCopiaMuestraYGuardaNombreEIntervalo)
{
    std::strcpy(NombreRespaldo, "RESPALDO");
    MinutosRespaldo = 10.0;
    // The cases share the settings and run in order: the cancelled and refused cases expect COPIA
    // and 25 because the first case stored them.
    struct Caso {
        const char* nombre;
        int minutos;
        int boton; // 1 Aceptar, 2 Cancelar
        const char* nombreDespues;
        double minutosDespues;
        bool rechazo;
    };
    const Caso casos[] = {
        {"COPIA", 25, 1, "COPIA", 25.0, false},
        {"OTRA", 40, 2, "COPIA", 25.0, false},
        {"a/b", 30, 1, "COPIA", 25.0, true}, // refused: stays open, nothing stored
        {"", 30, 1, "COPIA", 25.0, true},
    };
    for (const Caso& c : casos) {
        QString mostrado;
        int minutosMostrados = 0;
        if (c.rechazo)
            mensajes_.Espera(ui::IDOK, "Nombre de archivo no válido. Escriba un nombre sin directorio.");
        // The fields must first show the values stored before the call; then they are overwritten
        // and one button is clicked.
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* f = dynamic_cast<TFormRespaldo*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return ui::mrCancel;
            EXPECT_EQ(f->windowTitle(), "Copia de seguridad");
            mostrado = f->EdArchivo->text();
            minutosMostrados = f->SpinIntervalo->value();
            f->EdArchivo->setText(QString::fromUtf8(c.nombre));
            f->SpinIntervalo->setValue(c.minutos);
            (c.boton == 1 ? f->BAceptar : f->BCancelar)->click();
            // A refused name keeps the dialog open, so the executor returns Cancel itself to end
            // it; otherwise the dialog's own result is returned.
            const bool abierto = f->isVisible();
            EXPECT_EQ(abierto, c.rechazo) << c.nombre;
            return abierto ? ui::mrCancel : f->result();
        });
        const QString antes = QString::fromLatin1(NombreRespaldo);
        // Cut to whole minutes, as the spin box shows them.
        const int minutosAntes = static_cast<int>(MinutosRespaldo);
        form_->CopiadeseguridadClick();
        EXPECT_EQ(mostrado, antes) << c.nombre;
        EXPECT_EQ(minutosMostrados, minutosAntes) << c.nombre;
        EXPECT_STREQ(NombreRespaldo, c.nombreDespues) << c.nombre;
        // The exact comparison holds because the stored minutes come from a whole number in the
        // spin box.
        EXPECT_EQ(MinutosRespaldo, c.minutosDespues) << c.nombre;
        // FormRespaldo is null again after every call, whether the dialog was accepted, cancelled
        // or first refused.
        EXPECT_EQ(FormRespaldo, nullptr);
    }
    EXPECT_TRUE(mensajes_.Agotado());
}

// ---- Saved states ----------------------------------------------------------------

TEST_F(Respaldo, TresEstadosYElSegundoVuelveTalComoEra)
{
    // Three states, each with its own comment, session 0 at 0, 2 and 4, and its own cell text.
    const char* textos[] = {"uno", "dos", "tres"};
    for (int k = 0; k < 3; ++k) {
        std::snprintf(ComentarioDatos, TAM_COMENTARIO, "estado %d", k + 1);
        ConSolucion(2 * k, textos[k]);
        DatosModificados = 1;
        SolucionModificada = 1;
        // Each state writes three files under the next number: Z, as a data save writes it; S, as
        // a solution save; and L, as the T file beside it.
        form_->SalvarestadoactualClick();
        // A state is no save of the user's files.
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_EQ(SolucionModificada, 1);
    }
    for (const char* n : {"CURSO.Z01", "CURSO.S01", "CURSO.L01", "CURSO.Z02", "CURSO.S02",
                          "CURSO.L02", "CURSO.Z03", "CURSO.S03", "CURSO.L03"})
        EXPECT_TRUE(Hay(n)) << n;
    // No state writes the user's own data file.
    EXPECT_FALSE(Hay("CURSO.DAT"));

    // Restore the second: the questions about the modified files come first.
    mensajes_.Espera(ui::IDNO, "Archivo actual (CURSO) han sido modificado. ¿Salvar?")
        .Espera(ui::IDNO, "Solución CURSO ha sido modificada. ¿Salvar?");
    // The questions come before anything is read; both answered No, the restore goes on.
    ASSERT_EQ(RecuperarEstado(2), 1);
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_STREQ(ComentarioDatos, "estado 2");
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 2);
    EXPECT_EQ(ObtenerSesion(1)->Hueco, 20);
    EXPECT_EQ(ListaGrup[0].Ocupacion[2], 0);
    EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "dos");
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(std::string(FicheroDatos), Ruta("CURSO.DAT"));
    // The restored solution is unnumbered, under the data's base name.
    EXPECT_EQ(std::string(FicheroSolucion), Ruta("CURSO.R##"));
    EXPECT_NE(MarcoDatos, nullptr);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    // What is in memory is not what the user's files hold.
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(SolucionModificada, 1);

    // Written again, they are byte for byte the second state's files.
    ASSERT_EQ(SalvarDatos(Ruta("COPIA.DAT")), 1);
    ASSERT_EQ(SalvarSolucion(Ruta("COPIA.R01")), 1);
    // Sizes are compared first, so a length difference shows plainly before the byte compare.
    EXPECT_EQ(core::Tamano(Ruta("COPIA.DAT")), core::Tamano(Ruta("CURSO.Z02")));
    std::vector<uint8_t> a, b;
    // Each file written now is paired with the state file of the same kind: data with Z02,
    // solution with S02, T01 with L02.
    for (auto [nuevo, estado] : {std::pair{"COPIA.DAT", "CURSO.Z02"}, std::pair{"COPIA.R01", "CURSO.S02"},
                                 std::pair{"COPIA.T01", "CURSO.L02"}}) {
        ASSERT_TRUE(core::LeerArchivo(Ruta(nuevo), a));
        ASSERT_TRUE(core::LeerArchivo(Ruta(estado), b));
        EXPECT_EQ(a, b) << nuevo;
    }
}

// Saved with no solution, the state takes 01, the first number with no data copy. The leftover S01
// and l01 are removed whatever their case, so no other state's solution is read as this one's.
TEST_F(Respaldo, UnEstadoSinSolucionNoDejaLaSolucionDeOtroConSuNumero)
{
    // Left behind by a state 01 whose data copy was removed by hand.
    ASSERT_TRUE(core::EscribirArchivo(Ruta("CURSO.S01"), "viejo", 5));
    ASSERT_TRUE(core::EscribirArchivo(Ruta("curso.l01"), "viejo", 5));
    form_->SalvarestadoactualClick();
    EXPECT_TRUE(Hay("CURSO.Z01"));
    EXPECT_FALSE(Hay("CURSO.S01"));
    EXPECT_FALSE(Hay("curso.l01"));
    // Restored, it brings no solution.
    HaySolucion = 1;
    // HaySolucion was set just before, so the restore itself must clear it.
    ASSERT_EQ(RecuperarEstado(1), 1);
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 0);
}

TEST_F(Respaldo, SiUnArchivoDelEstadoNoSeEscribeNoQuedaMedioEstado)
{
    // The state's three files are written together: whichever cannot be
    // opened, written or put in place, no state is there to be listed.
    ConSolucion(0, "uno");
    struct Caso {
        core::Paso paso;
        int enLlamada;
    };
    // The failure comes at the first or third open, the second write, or the first or third
    // rename.
    const Caso casos[] = {
        {core::Paso::Abrir, 1}, {core::Paso::Abrir, 3}, {core::Paso::Escribir, 2},
        {core::Paso::Renombrar, 1}, {core::Paso::Renombrar, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "paso " << static_cast<int>(c.paso) << ", llamada " << c.enLlamada);
        // Emptied, so each case starts with no states.
        for (const std::string& n : core::Listar(Dir(), "*"))
            core::Borrar(Ruta(n));
        DatosModificados = 1;
        core::InyectarFalloEscritura(c.paso, c.enLlamada);
        // Each failure shows one message, whatever its text.
        mensajes_.Espera(ui::IDOK);
        form_->SalvarestadoactualClick();
        core::QuitarFallos();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_FALSE(Hay("CURSO.Z01"));
        std::vector<EstadoListado> estados;
        ASSERT_TRUE(ListarEstados(estados));
        // A state missing any of its files is not listed, so the list stays empty.
        EXPECT_TRUE(estados.empty());
        EXPECT_EQ(DatosModificados, 1);
    }
}

TEST_F(Respaldo, UnEstadoConFilasQueElArchivoNoDevolveriaNoSeSalva)
{
    // A teacher typed in a row whose subject was left empty.
    prueba::AnadirFilaAsig({.asig = "", .grup = "1A", .prof = "P2"});
    // This is row 3, after the two that Escuela adds; the message names its group and teacher.
    mensajes_.Espera(ui::IDOK, "No se han salvado los datos: al abrir el archivo se perdería lo que tienen estas "
                               "filas.\n\nEstas filas de Asignaturas no tienen asignatura (una asignatura vacía "
                               "borra la fila):\nFila 3: Grupo 1A, Prof. P2\n\nEscriba la asignatura de cada una, "
                               "o bórrela, y vuelva a salvar.");
    form_->SalvarestadoactualClick();
    EXPECT_TRUE(mensajes_.Agotado());
    // Refused before any writing, so no CURSO file appears.
    EXPECT_TRUE(core::Listar(Dir(), "CURSO.*").empty());
}

TEST_F(Respaldo, ElEstadoTomaElPrimerNumeroLibre)
{
    // A number counts as taken whatever the case of the name (z02). 00 is never the first free
    // number, and names of another base, another letter or without exactly two digits take none.
    struct Caso {
        std::vector<const char*> hay;
        const char* nuevo; // null: the limit message
    };
    std::vector<const char*> todos;
    std::vector<std::string> nombres;
    for (int k = 1; k <= 99; ++k)
        nombres.push_back(core::Formatear("CURSO.Z%02d", k));
    for (const std::string& n : nombres)
        todos.push_back(n.c_str());
    const Caso casos[] = {
        {{}, "CURSO.Z01"},
        {{"CURSO.Z01", "curso.z02", "CURSO.Z04"}, "CURSO.Z03"},
        // Not states of this file, or not data copies.
        {{"CURSO.Z00", "CURSO.ZOM", "OTRO.Z01", "CURSO.S01", "CURSO.Z1", "CURSO.Z123"}, "CURSO.Z01"},
        {todos, nullptr},
    };
    for (const Caso& c : casos) {
        for (const std::string& n : core::Listar(Dir(), "*"))
            core::Borrar(Ruta(n));
        for (const char* n : c.hay)
            ASSERT_TRUE(core::EscribirArchivo(Ruta(n), "x", 1));
        if (!c.nuevo)
            mensajes_.Espera(ui::IDOK, "Se ha alcanzado el limite de estados \nDeben ser borrados "
                                       "algunos de los existentes");
        const std::vector<std::string> antes = core::Listar(Dir(), "*");
        form_->SalvarestadoactualClick();
        if (c.nuevo) {
            // More than one byte, so this is a real state and not one of the one-byte
            // placeholders.
            EXPECT_GT(core::Tamano(Ruta(c.nuevo)), 1) << c.nuevo;
        } else {
            EXPECT_TRUE(mensajes_.Agotado());
            // With all 99 numbers taken, the limit message appears and the folder is unchanged.
            EXPECT_EQ(core::Listar(Dir(), "*"), antes); // nothing written
        }
    }
}

TEST_F(Respaldo, EsArchivoEstadoReconoceNombreLetraYNumero)
{
    // The letter comes back in upper case whatever the case of the name. Only Z, S and L count,
    // with exactly two digits (00 too), and the base is compared without case.
    struct Caso {
        const char* archivo;
        char letra; // 0: no state file
        int numero;
    };
    const Caso casos[] = {
        {"CURSO.Z07", 'Z', 7}, {"curso.s99", 'S', 99}, {"Curso.L00", 'L', 0},
        {"CURSO.ZOM", 0, 0},   {"CURSO.R01", 0, 0},   {"CURSOS.Z01", 0, 0},
        {"CURSO.Z7", 0, 0},    {"CURSO.Z0A", 0, 0},   {"CURSO", 0, 0},
    };
    for (const Caso& c : casos) {
        ArchivoEstado e;
        EXPECT_EQ(EsArchivoEstado(c.archivo, "CURSO", e), c.letra != 0) << c.archivo;
        if (c.letra) {
            EXPECT_EQ(e.letra, c.letra) << c.archivo;
            EXPECT_EQ(e.numero, c.numero) << c.archivo;
        }
    }
    // A name with accented letters, in another case.
    ArchivoEstado e;
    // Case is ignored for accented letters as well, but the accents are not dropped.
    EXPECT_TRUE(EsArchivoEstado("AÑOÉ ÜBER.Z03", "añoé über", e));
    EXPECT_EQ(e.numero, 3);
    EXPECT_FALSE(EsArchivoEstado("ANOE UBER.Z03", "añoé über", e));
}

TEST_F(Respaldo, CancelarAlRecuperarLoDejaTodoComoEstaba)
{
    // A state to restore, then the data window open and an unsaved edit.
    form_->SalvarestadoactualClick();
    form_->MostrarMarcoDatos(0);
    std::strcpy(ComentarioDatos, "sin salvar");
    DatosModificados = 1;
    mensajes_.Espera(ui::IDCANCEL, "Archivo actual (CURSO) han sido modificado. ¿Salvar?");
    // Cancel returns 0 and restores nothing.
    EXPECT_EQ(RecuperarEstado(1), 0);
    EXPECT_STREQ(ComentarioDatos, "sin salvar");
    EXPECT_NE(MarcoDatos, nullptr);
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_TRUE(mensajes_.Agotado());
}

TEST_F(Respaldo, UnEstadoQueNoSePuedeLeerDejaLosDatosAbiertos)
{
    // CURSO.DAT is on disk, and its bytes are kept for comparison at the end.
    ASSERT_EQ(SalvarDatos(), 1);
    std::vector<uint8_t> curso;
    ASSERT_TRUE(core::LeerArchivo(Ruta("CURSO.DAT"), curso));
    form_->SalvarestadoactualClick();
    // The data copy is overwritten with zeros of the same length, so only its contents are wrong.
    const std::vector<uint8_t> ceros(core::Tamano(Ruta("CURSO.Z01")), 0);
    ASSERT_TRUE(core::EscribirArchivo(Ruta("CURSO.Z01"), ceros.data(), ceros.size()));
    std::strcpy(ComentarioDatos, "sin salvar");
    DatosModificados = 1;
    const Ventanas ventanas = AbrirVentanas();
    // Refused before anything is asked.
    mensajes_.Espera(ui::IDOK, "Fichero de datos incompatible.");
    // The incompatible copy is found before any question is asked, so the only box is this
    // refusal.
    EXPECT_EQ(RecuperarEstado(1), 0);
    EXPECT_TRUE(mensajes_.Agotado());
    MismasVentanas(ventanas);
    // The data set still open, edits and all, under its own file.
    EXPECT_EQ(HayDatos, 1);
    EXPECT_EQ(NumProf, 2);
    EXPECT_STREQ(ComentarioDatos, "sin salvar");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(std::string(FicheroDatos), Ruta("CURSO.DAT"));
    // Its edit undone, it writes again the file it came from.
    std::strcpy(ComentarioDatos, "");
    // With the only edit undone, memory again holds what was saved, so the same bytes are written.
    ASSERT_EQ(SalvarDatos(), 1);
    std::vector<uint8_t> salvado;
    ASSERT_TRUE(core::LeerArchivo(Ruta("CURSO.DAT"), salvado));
    EXPECT_EQ(salvado, curso);
}

TEST_F(Respaldo, SiSalvarAntesDeRecuperarFallaNoSeRecupera)
{
    form_->SalvarestadoactualClick();
    std::strcpy(ComentarioDatos, "sin salvar");
    DatosModificados = 1;
    // The data file cannot be made.
    core::InyectarFalloEscritura(core::Paso::Abrir);
    // Yes to saving, but opening the data file fails and the writer reports it.
    mensajes_.Espera(ui::IDYES, "Archivo actual (CURSO) han sido modificado. ¿Salvar?")
        .Espera(ui::IDOK); // the writer's own message
    // A failed save stops the restore.
    EXPECT_EQ(RecuperarEstado(1), 0);
    core::QuitarFallos();
    EXPECT_STREQ(ComentarioDatos, "sin salvar");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_TRUE(mensajes_.Agotado());
}

TEST_F(Respaldo, UnaSolucionProvisionalSeSalvaPorSalvarComo)
{
    // State 01 is saved with no solution, so there is one to restore.
    form_->SalvarestadoactualClick();
    ConSolucion(0, "uno");
    std::strcpy(FicheroSolucion, Ruta("CURSO.R##").c_str());
    form_->RefrescarTitulo();
    // An older file already sits at the unnumbered name; its 4 bytes show that it is never
    // overwritten.
    ASSERT_TRUE(core::EscribirArchivo(Ruta("CURSO.R##"), "otra", 4)); // an older unnumbered one
    SolucionModificada = 1;
    int comoLlamado = 0;
    // The save-as command is replaced: the first call saves nothing, as a cancelled dialog would,
    // and the second saves under R07.
    form_->InstalarOrden("SalvarSolComoClick", [&] {
        ++comoLlamado;
        if (comoLlamado == 2)
            SalvarSolucion(Ruta("CURSO.R07"));
    });

    // Cancelled in the save dialog: nothing restored.
    mensajes_.Espera(ui::IDYES, "Solución CURSO.r## ha sido modificada. ¿Salvar?");
    // The unnumbered solution is saved through save as, not under R##, and the cancelled save
    // stops the restore.
    EXPECT_EQ(RecuperarEstado(1), 0);
    EXPECT_EQ(comoLlamado, 1);
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(core::Tamano(Ruta("CURSO.R##")), 4);

    // Saved under a name of the user's: the restore goes on.
    mensajes_.Espera(ui::IDYES);
    // Any text, answered Yes; this time save as writes R07, and the restore goes on.
    EXPECT_EQ(RecuperarEstado(1), 1);
    EXPECT_EQ(comoLlamado, 2);
    EXPECT_TRUE(Hay("CURSO.R07"));
    EXPECT_EQ(core::Tamano(Ruta("CURSO.R##")), 4);

    // The close question takes the same road.
    ConSolucion(0, "uno");
    std::strcpy(FicheroSolucion, Ruta("CURSO.R##").c_str());
    DatosModificados = 0;
    SolucionModificada = 1;
    comoLlamado = 0;
    mensajes_.Espera(ui::IDYES);
    // The replaced save as saves nothing on this first call, so the close is stopped.
    EXPECT_FALSE(form_->close()); // not saved: the program stays
    EXPECT_EQ(comoLlamado, 1);
    EXPECT_EQ(core::Tamano(Ruta("CURSO.R##")), 4);
    // Cleared so that nothing more is asked when the form is destroyed.
    SolucionModificada = 0;
}

TEST_F(Respaldo, LaVentanaListaBorraYRecupera)
{
    // States with a solution: deleting one takes its solution and cell texts too.
    ConSolucion(0, "uno");
    form_->SalvarestadoactualClick();
    // Two states, 01 and 02, each with its S and L files.
    form_->SalvarestadoactualClick();
    for (const char* n : {"CURSO.S01", "CURSO.L01", "CURSO.S02", "CURSO.L02"})
        ASSERT_TRUE(Hay(n)) << n;
    // A foreign number 00, its three files there.
    for (const char* n : {"CURSO.Z00", "CURSO.S00", "CURSO.L00"})
        ASSERT_TRUE(core::EscribirArchivo(Ruta(n), "ajeno", 5));
    // ZOM is not a state number, so this notes file must survive every deletion below.
    ASSERT_TRUE(core::EscribirArchivo(Ruta("CURSO.ZOM"), "notas", 5));

    QStringList lineas;
    // Reads every line of the list as the window shows it.
    auto leer = [&](TFormEstados& f) {
        lineas.clear();
        for (int i = 0; i < f.ListBoxEstados->count(); ++i)
            lineas << f.ListBoxEstados->item(i)->text();
    };
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* f = dynamic_cast<TFormEstados*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return ui::mrCancel;
            EXPECT_EQ(f->windowTitle(), "Estados anteriores");
            leer(*f);
            // "Borrar" on the foreign 00 deletes nothing but the line.
            f->ListBoxEstados->setCurrentRow(0);
            // Row 0 is the foreign 00: Borrar removes its line but not its files, as the checks
            // below show.
            f->BBorrar->click();
            EXPECT_EQ(f->ListBoxEstados->count(), 2);
            // "Borrar" on 01 deletes its files.
            f->ListBoxEstados->setCurrentRow(0);
            // Row 0 is now 01, and its three files are deleted.
            f->BBorrar->click();
            f->BCancelar->click();
            return f->result();
        });
        form_->RecuperarestadosanterioresClick();
    }
    // The lines were read before any deletion: 00, 01 and 02.
    ASSERT_EQ(lineas.size(), 3);
    // The date shown is the Z file's time as core::TiempoCambio gives it, in this format.
    const std::string fecha = core::FormatearFechaHora("%Y-%m-%d  %H:%M:%S", core::TiempoCambio(Ruta("CURSO.Z02")));
    EXPECT_EQ(lineas[0].left(5), "00   ");
    EXPECT_EQ(lineas[1].left(5), "01   ");
    // A two-digit number, three blanks, then the date.
    EXPECT_EQ(lineas[2].toStdString(), "02   " + fecha);
    EXPECT_EQ(FormEstados, nullptr);
    EXPECT_TRUE(Hay("CURSO.Z00"));
    EXPECT_TRUE(Hay("CURSO.S00"));
    for (const char* n : {"CURSO.Z01", "CURSO.S01", "CURSO.L01"})
        EXPECT_FALSE(Hay(n)) << n;
    for (const char* n : {"CURSO.Z02", "CURSO.S02", "CURSO.L02"})
        EXPECT_TRUE(Hay(n)) << n;

    // "Recuperar" with a line chosen restores it and closes with OK.
    std::strcpy(ComentarioDatos, "otro");
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* f = dynamic_cast<TFormEstados*>(&d);
            leer(*f);
            // The list is read from the folder again: 00 still has its files and is listed again,
            // so the two lines are 00 and 02, and row 1 is 02.
            f->ListBoxEstados->setCurrentRow(1);
            f->BRecuperar->click();
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(f->result(), ui::mrOk);
            return f->result();
        });
        form_->RecuperarestadosanterioresClick();
    }
    EXPECT_EQ(lineas.size(), 2);
    // State 02 holds an empty comment, so restoring it replaces "otro".
    EXPECT_STREQ(ComentarioDatos, "");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(HaySolucion, 1);

    // "Borrar todos" deletes every state file, foreign numbers too, and
    // leaves the comments file.
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* f = dynamic_cast<TFormEstados*>(&d);
            // Every line goes; the files are checked below by EsArchivoEstado.
            f->BBorrartodos->click();
            EXPECT_EQ(f->ListBoxEstados->count(), 0);
            return ui::mrCancel;
        });
        form_->RecuperarestadosanterioresClick();
    }
    for (const std::string& n : core::Listar(Dir(), "CURSO.*")) {
        ArchivoEstado e;
        EXPECT_FALSE(EsArchivoEstado(n, "CURSO", e)) << n;
    }
    EXPECT_TRUE(Hay("CURSO.ZOM"));
}

// A process number that no process has now: a child's, once it has ended.
pid_t PidMuerto()
{
    // fork returns 0 in the child, which ends at once through _exit, so none of the parent's
    // exit-time cleanup runs in it.
    const pid_t hijo = fork();
    if (hijo == 0)
        _exit(0);
    int estado = 0;
    // The parent reaps the child, so its number names no process still running.
    waitpid(hijo, &estado, 0);
    return hijo;
}

TEST_F(Respaldo, UnEstadoCortadoODanadoNoSeListaOSeRechazaSinTocarNada)
{
    const auto leer = [this](const char* n) {
        std::vector<uint8_t> b;
        EXPECT_TRUE(core::LeerArchivo(Ruta(n), b)) << n;
        return b;
    };
    const auto escribir = [this](const char* n, const std::vector<uint8_t>& b) {
        ASSERT_TRUE(core::EscribirArchivo(Ruta(n), b.data(), b.size())) << n;
    };
    const auto cortar = [&](const char* n, std::size_t quedan) {
        std::vector<uint8_t> b = leer(n);
        // The cut must shorten the file, or the case would prove nothing.
        ASSERT_LT(quedan, b.size()) << n;
        b.resize(quedan);
        escribir(n, b);
    };
    // A write killed before its rename: the file stands in its temporary.
    const std::string muerto = std::to_string(PidMuerto());
    // Renamed to a hidden temporary name carrying the dead process's number, as a write cut off
    // before its rename would leave it.
    const auto enTemporal = [&](const char* n) {
        ASSERT_TRUE(core::Renombrar(Ruta(n), Ruta("." + std::string(n) + "." + muerto + ".4.tmp"))) << n;
    };
    const std::string incompatible = "FICHERO DE RESULTADOS INCOMPATIBLE";
    struct Caso {
        const char* nombre;
        // A damaged file is still listed but refused on restore with a format message. A missing
        // file, or one left under a temporary name, keeps the state off the list and is refused as
        // missing.
        std::function<void()> danar; // the files of state 01
        bool listado;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"S01 cortado a la mitad", [&] { cortar("CURSO.S01", leer("CURSO.S01").size() / 2); }, true, incompatible},
        {"S01 sin su último byte", [&] { cortar("CURSO.S01", leer("CURSO.S01").size() - 1); }, true, incompatible},
        {"S01 con un byte de más", [&] {
             std::vector<uint8_t> b = leer("CURSO.S01");
             b.push_back(0);
             escribir("CURSO.S01", b);
         }, true, incompatible},
        {"L01 más corto que su cuenta", [&] { cortar("CURSO.L01", leer("CURSO.L01").size() - 10); }, true,
         incompatible},
        {"Z01 cortado", [&] { cortar("CURSO.Z01", 3000); }, true, "Fichero de datos incompatible."},
        {"Z01 falta", [&] { core::Borrar(Ruta("CURSO.Z01")); }, false, "No existe el archivo " + Ruta("CURSO.Z01")},
        {"S01 falta", [&] { core::Borrar(Ruta("CURSO.S01")); }, false, "No existe el archivo " + Ruta("CURSO.S01")},
        {"L01 falta", [&] { core::Borrar(Ruta("CURSO.L01")); }, false, "No existe el archivo " + Ruta("CURSO.L01")},
        // Cut off before its data copy was put in place, or before anything was.
        {"Z01 en su temporal", [&] { enTemporal("CURSO.Z01"); }, false, "No existe el archivo " + Ruta("CURSO.Z01")},
        {"todo en temporales", [&] {
             for (const char* n : {"CURSO.S01", "CURSO.L01", "CURSO.Z01"})
                 enTemporal(n);
         }, false, "No existe el archivo " + Ruta("CURSO.Z01")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The previous case's windows are closed, so AbrirVentanas makes fresh ones.
        form_->CerrarVentanasHijas();
        for (const std::string& n : core::Listar(Dir(), "*"))
            core::Borrar(Ruta(n));
        Escuela();
        ConSolucion(4, "estado");
        // In the emptied folder the state takes number 01, the one damaged below.
        ASSERT_EQ(SalvarEstadoActual(), 1);
        c.danar();

        // What the planner has open: an unsaved edit, the data window, two
        // solution windows, the solution moved since.
        std::strcpy(ComentarioDatos, "sin salvar");
        // Changed after the state was saved, so that any restore would show in these values.
        ObtenerSesion(0)->Hueco = 8;
        std::strcpy(ObtenerTextoCelda(0)->Lineas[0], "actual");
        DatosModificados = 1;
        SolucionModificada = 1;
        const Ventanas ventanas = AbrirVentanas();

        std::vector<EstadoListado> estados;
        ASSERT_TRUE(ListarEstados(estados));
        // Listing reads only the names of the files, so a damaged file still lists its state.
        EXPECT_EQ(estados.size(), c.listado ? 1u : 0u);

        // Refused before anything is asked or closed.
        mensajes_.Espera(ui::IDOK, c.mensaje);
        EXPECT_EQ(RecuperarEstado(1), 0);
        EXPECT_TRUE(mensajes_.Agotado());
        MismasVentanas(ventanas);
        EXPECT_STREQ(ComentarioDatos, "sin salvar");
        EXPECT_EQ(ObtenerSesion(0)->Hueco, 8);
        EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "actual");
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_EQ(SolucionModificada, 1);
        EXPECT_EQ(std::string(FicheroDatos), Ruta("CURSO.DAT"));
        // Cleared so that closing the windows in the next case asks nothing.
        SolucionModificada = 0;
        DatosModificados = 0;
    }
}

TEST_F(Respaldo, UnEstadoCuyaEscrituraSeCortaSeListaEnteroONoSeLista)
{
    // The program killed while it saves state 01: its files are S01, L01 and
    // Z01, in this order.
    struct Caso {
        const char* nombre;
        core::Paso paso;
        int enLlamada;
        bool entero;
    };
    // Killed at the second open, at the third write, or at the first, second or third rename. Only
    // the rename cases leave every file written.
    const Caso casos[] = {
        {"right after the S01 temporary file was made", core::Paso::Abrir, 2, false},
        {"while the data copy was written", core::Paso::Escribir, 3, false},
        {"all written, none in place", core::Paso::Renombrar, 1, true},
        {"right after S01 was put in place", core::Paso::Renombrar, 2, true},
        {"before Z01 was put in place", core::Paso::Renombrar, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const std::string& n : core::Listar(Dir(), "*"))
            core::Borrar(Ruta(n));
        Escuela();
        ConSolucion(6, "cortado");
        std::strcpy(ComentarioDatos, "del estado");
        // The save runs in a child process, which the injected death kills at the chosen step. The
        // parent then finds the files as the child left them, with its own memory untouched.
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // Armed only in the child, so the parent's writes are not affected.
            core::InyectarMuerteEscritura(c.paso, c.enLlamada);
            SalvarEstadoActual();
            // Reached only if the death never came; WIFSIGNALED below then fails.
            _exit(0);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        // Ended by a signal, not by exiting, so the cut did happen.
        ASSERT_TRUE(WIFSIGNALED(estado));

        // Changed in the parent, so that a restore can be told from what is already in memory.
        std::strcpy(ComentarioDatos, "actual");
        ObtenerSesion(0)->Hueco = 2;
        std::vector<EstadoListado> estados;
        ASSERT_TRUE(ListarEstados(estados));
        // ListarEstados runs before the check for dot files: it lists the state whole or not at
        // all, and leaves none of the writer's temporaries.
        ASSERT_EQ(estados.size(), c.entero ? 1u : 0u);
        // Nothing the killed writer left stays in the folder.
        for (const std::string& n : core::Listar(Dir(), ".*"))
            ADD_FAILURE() << n;
        // A state that is not whole leaves none of its three files under their own names.
        if (!c.entero) {
            for (const char* n : {"CURSO.Z01", "CURSO.S01", "CURSO.L01"})
                EXPECT_FALSE(Hay(n)) << n;
            continue;
        }
        // A whole state restores the values the child had when it saved.
        ASSERT_EQ(RecuperarEstado(1), 1);
        EXPECT_STREQ(ComentarioDatos, "del estado");
        EXPECT_EQ(HaySolucion, 1);
        EXPECT_EQ(ObtenerSesion(0)->Hueco, 6);
        EXPECT_STREQ(ObtenerTextoCelda(0)->Lineas[0], "cortado");
        form_->CerrarVentanasHijas();
        DatosModificados = 0;
        SolucionModificada = 0;
    }
}

TEST_F(Respaldo, LaLineaQueSeVeElegidaEsLaQueSeRecuperaYSinNingunaRecuperarLoDice)
{
    DatosModificados = 0;
    std::strcpy(ComentarioDatos, "primero");
    // SalvarEstadoActual returns the number it took: 1, then 2.
    ASSERT_EQ(SalvarEstadoActual(), 1);
    std::strcpy(ComentarioDatos, "segundo");
    ASSERT_EQ(SalvarEstadoActual(), 2);
    std::strcpy(ComentarioDatos, "actual");
    int restaurado = 0;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto* f = dynamic_cast<TFormEstados*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return ui::mrCancel;
        QListWidget* lista = f->ListBoxEstados;
        EXPECT_EQ(lista->count(), 2);
        // The list with the keys: no line is drawn as current, none is chosen.
        QApplication::setActiveWindow(f);
        lista->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(lista->currentRow(), -1);
        EXPECT_TRUE(lista->selectedItems().isEmpty());
        // Recuperar with none chosen says so, and the window stays.
        mensajes_.Espera(ui::IDOK, "No se ha elegido ningún estado: elija en la lista el que desea recuperar.");
        f->BRecuperar->click();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_TRUE(f->isVisible());
        EXPECT_STREQ(ComentarioDatos, "actual");
        // A line made current by the keys is the chosen one.
        for (int k = 0; k < 2; ++k) {
            // From no current row, the first Down moves to row 0 and the second to row 1, which
            // also becomes selected.
            QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(lista, &abajo);
        }
        EXPECT_EQ(lista->currentRow(), 1);
        EXPECT_EQ(lista->selectedItems(), QList<QListWidgetItem*>{lista->item(1)});
        // The choice undone, none is current either.
        lista->item(1)->setSelected(false);
        // Deselecting the only selected row leaves no current row either.
        EXPECT_EQ(lista->currentRow(), -1);
        lista->setCurrentRow(1);
        EXPECT_TRUE(lista->item(1)->isSelected());
        // NumeroDeLinea reads the state number from the line text: row 1 is state 2.
        restaurado = NumeroDeLinea(lista->item(1)->text().toStdString());
        f->BRecuperar->click();
        EXPECT_FALSE(f->isVisible());
        return f->result();
    });
    form_->RecuperarestadosanterioresClick();
    EXPECT_EQ(restaurado, 2);
    EXPECT_STREQ(ComentarioDatos, "segundo");
}

TEST_F(Respaldo, UnaCarpetaQueNoSePuedeLeerLoDice)
{
    // The folder of the data path does not exist, so the state can neither be saved nor its folder
    // listed.
    std::strcpy(FicheroDatos, Ruta("falta/CURSO.DAT").c_str());
    const std::string aviso = "No se puede leer el directorio " + Ruta("falta");
    mensajes_.Espera(ui::IDOK, aviso + "\nNo se ha salvado el estado.");
    form_->SalvarestadoactualClick();
    // After this warning the window is still shown, with an empty list.
    mensajes_.Espera(ui::IDOK, aviso);
    int filas = -1;
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            filas = dynamic_cast<TFormEstados&>(d).ListBoxEstados->count();
            return ui::mrCancel;
        });
        form_->RecuperarestadosanterioresClick();
    }
    EXPECT_EQ(filas, 0);
    EXPECT_TRUE(mensajes_.Agotado());
}

TEST_F(Respaldo, LasOrdenesQuedanInstaladas)
{
    for (const char* n : {"SalvarestadoactualClick", "RecuperarestadosanterioresClick", "CopiadeseguridadClick"})
        EXPECT_TRUE(form_->OrdenInstalada(n)) << n;
    // Installing the commands leaves both menu items enabled.
    EXPECT_TRUE(form_->Salvarestadoactual->isEnabled());
    EXPECT_TRUE(form_->CopiadeSeguridad1->isEnabled());
}

} // namespace
