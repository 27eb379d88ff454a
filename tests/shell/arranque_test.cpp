// Start-up and shut-down: the program folder, the week parameters that
// survive start-up, the close questions, the settings written at close and
// the display of an exception that reaches the event loop.
#include "shell/Arranque.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "shell/TablasTrabajo.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/QtMensajes.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLockFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

class Arranque : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(Dir()));
    }
    void TearDown() override
    {
        delete MainForm;
        DatosModificados = 0;
        SolucionModificada = 0;
        HayDatos = 0;
        core::CambiarCarpetaActual(anterior_);
    }
    std::string Dir() const { return dir_.path().toStdString(); }
    std::string Ruta(const std::string& n) const { return core::Combinar(Dir(), n); }
    // Closes the main window as its close box would; true when it closed.
    bool Cerrar() { return MainForm->close(); }

    QTemporaryDir dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
};

TEST_F(Arranque, LaCarpetaDelProgramaEsLaCarpetaActual)
{
    new TMainForm;
    ASSERT_TRUE(MainForm->ModeloReservado());
    EXPECT_EQ(std::string(DirPrograma), core::CarpetaActual());
    EXPECT_NE(MainForm->Temporizador, nullptr);
    EXPECT_EQ(HayDatos, 0);
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_EQ(SolucionModificada, 0);
    EXPECT_EQ(ComprobacionActiva, 1);
    EXPECT_FALSE(core::Existe(Ruta("MORVADIN.CFG")));
    // The working tables, empty, in the program folder, and the Import folder.
    for (const TablaTrabajo& t : TablasDeTrabajo())
        EXPECT_TRUE(core::Existe(db::RutaTabla("Talvex", t.nombre))) << t.nombre;
    EXPECT_EQ(db::CarpetaBaseDatos("Talvex"), core::CarpetaActual());
    EXPECT_TRUE(core::EsCarpeta(Ruta("Import")));
    // The first shut-down writes the settings there.
    EXPECT_TRUE(Cerrar());
    delete MainForm;
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(core::Tamano(Ruta("MORVADIN.CFG")), 4666);
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

// An environment variable set (or unset) for the life of the object.
class VariableTemporal {
public:
    VariableTemporal(const char* nombre, const std::optional<std::string>& valor) : nombre_(nombre)
    {
        if (const char* v = std::getenv(nombre))
            anterior_ = v;
        Poner(valor);
    }
    ~VariableTemporal() { Poner(anterior_); }
    VariableTemporal(const VariableTemporal&) = delete;
    VariableTemporal& operator=(const VariableTemporal&) = delete;

private:
    void Poner(const std::optional<std::string>& v)
    {
        if (v)
            setenv(nombre_, v->c_str(), 1);
        else
            unsetenv(nombre_);
    }
    const char* nombre_;
    std::optional<std::string> anterior_;
};

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::string> Contenido(const std::string& carpeta)
{
    std::map<std::string, std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
        const std::string relativa = std::filesystem::relative(e.path(), carpeta).string();
        if (e.is_directory()) {
            r[relativa + "/"] = {};
            continue;
        }
        QFile f(QString::fromStdString(e.path().string()));
        r[relativa] = f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "(ilegible)";
    }
    return r;
}

// Started from a folder of the user's that holds tables of the same names,
// the program works in its own folder (MORVADIN_HOME, else Morvadin in the
// home folder, made when missing) and leaves the user's folder as it was.
TEST_F(Arranque, ArrancadoDesdeUnaCarpetaDelUsuarioNoLaToca)
{
    struct Caso {
        std::optional<std::string> morvadinHome;
        std::string home;
        std::string propia; // expected program folder
    } casos[] = {
        {Ruta("otra/sitio"), Ruta("casa1"), Ruta("otra/sitio")},
        {std::nullopt, Ruta("casa2"), Ruta("casa2/Morvadin")},
        {std::string(), Ruta("casa3"), Ruta("casa3/Morvadin")},
    };
    const std::string usuario = Ruta("escuela");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(usuario + "/Import")));
    for (const auto& [nombre, bytes] : std::map<std::string, std::string>{
             {"Prof.dbf", "profesores del usuario"},
             {"Asig.dbf", "asignaturas del usuario"},
             {"MORVADIN.CFG", "ajustes del usuario"},
             {"Import/nomasg.dbf", "para importar"}}) {
        QFile f(QString::fromStdString(core::Combinar(usuario, nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const auto antes = Contenido(usuario);

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propia);
        VariableTemporal propia("MORVADIN_HOME", c.morvadinHome);
        VariableTemporal casa("HOME", c.home);
        ASSERT_TRUE(core::CambiarCarpetaActual(usuario));
        // The program runs its loop until its window is closed.
        ArrancarPrograma([] { QTimer::singleShot(0, MainForm, [] { MainForm->close(); }); });
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_EQ(Contenido(usuario), antes);
        EXPECT_EQ(std::string(DirPrograma), c.propia);
        EXPECT_EQ(core::CarpetaActual(), c.propia);
        for (const TablaTrabajo& t : TablasDeTrabajo())
            EXPECT_TRUE(core::Existe(db::RutaTabla("Talvex", t.nombre))) << t.nombre;
        EXPECT_EQ(db::CarpetaBaseDatos("Talvex"), c.propia);
        EXPECT_TRUE(core::EsCarpeta(core::Combinar(c.propia, "Import")));
        EXPECT_EQ(core::Tamano(core::Combinar(c.propia, "MORVADIN.CFG")), 4666);
    }
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

// A program folder that cannot be made stops the program with a message,
// before anything is written anywhere.
TEST_F(Arranque, SinCarpetaPropiaElProgramaNoArranca)
{
    QFile f(QString::fromStdString(Ruta("fichero")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    VariableTemporal propia("MORVADIN_HOME", Ruta("fichero/Morvadin"));
    mensajes_.Espera(ui::IDOK);
    bool instaladas = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ArrancarPrograma([&] { instaladas = true; }), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(instaladas);
    EXPECT_TRUE(mensajes_.Agotado());
    ASSERT_EQ(mensajes_.Cajas().size(), 1u);
    EXPECT_NE(mensajes_.Cajas()[0].texto.find(Ruta("fichero/Morvadin")), std::string::npos);
    EXPECT_NE(mensajes_.Cajas()[0].texto.find("Una parte de la ruta no es una carpeta."), std::string::npos)
        << mensajes_.Cajas()[0].texto;
    EXPECT_NE(error.find(mensajes_.Cajas()[0].texto), std::string::npos) << error;
    EXPECT_EQ(core::CarpetaActual(), Dir());
    EXPECT_FALSE(core::Existe(Ruta("nomasg.dbf")));
}

// One program at a time in a program folder: a second one would delete and
// re-create the working tables the first is editing, and the first would then
// commit the second's data into its own data file.
TEST_F(Arranque, UnSegundoProgramaEnLaMismaCarpetaNoArranca)
{
    const std::string propia = Ruta("propia");
    VariableTemporal variable("MORVADIN_HOME", propia);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(propia)));
    // The first program, as long as it runs.
    {
        auto primero = std::make_unique<QLockFile>(QString::fromStdString(core::Combinar(propia, "MORVADIN.LCK")));
        ASSERT_TRUE(primero->tryLock(0));
        QFile prof(QString::fromStdString(core::Combinar(propia, "Prof.dbf")));
        ASSERT_TRUE(prof.open(QIODevice::WriteOnly));
        prof.write("tabla del primero");
        prof.close();
        const auto antes = Contenido(propia);
        mensajes_.Espera(ui::IDOK);
        bool instaladas = false;
        testing::internal::CaptureStderr();
        const int estado = ArrancarPrograma([&] {
            instaladas = true;
            QTimer::singleShot(0, MainForm, [] { MainForm->close(); });
        });
        const std::string error = testing::internal::GetCapturedStderr();
        // Said where a script sees it too, and told by the exit status.
        EXPECT_EQ(estado, 1);
        EXPECT_NE(error.find("El programa ya está abierto con su carpeta"), std::string::npos) << error;
        EXPECT_NE(error.find(propia), std::string::npos) << error;
        EXPECT_FALSE(instaladas);
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_TRUE(mensajes_.Agotado());
        ASSERT_EQ(mensajes_.Cajas().size(), 1u);
        EXPECT_NE(mensajes_.Cajas()[0].texto.find(propia), std::string::npos);
        EXPECT_EQ(Contenido(propia), antes);
    }
    // Once the first has ended, the next one starts.
    EXPECT_EQ(ArrancarPrograma([] { QTimer::singleShot(0, MainForm, [] { MainForm->close(); }); }), 0);
    EXPECT_EQ(mensajes_.Cajas().size(), 1u);
    EXPECT_EQ(core::Tamano(core::Combinar(propia, "MORVADIN.CFG")), 4666);
    EXPECT_FALSE(core::Existe(core::Combinar(propia, "MORVADIN.LCK")));
}

// A folder that cannot be made read-only for the test (root ignores the
// permission bits: the immutable flag is used then); false when neither works.
class SoloLectura {
public:
    explicit SoloLectura(const std::string& carpeta) : carpeta_(carpeta)
    {
        if (geteuid() != 0) {
            hecho_ = chmod(carpeta.c_str(), 0555) == 0;
            return;
        }
        hecho_ = Bandera(true);
    }
    ~SoloLectura()
    {
        if (!hecho_)
            return;
        if (geteuid() != 0)
            chmod(carpeta_.c_str(), 0755);
        else
            Bandera(false);
    }
    bool Hecho() const { return hecho_; }

private:
    bool Bandera(bool poner)
    {
        const int fd = open(carpeta_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int banderas = 0;
        bool bien = ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
        if (bien) {
            banderas = poner ? (banderas | FS_IMMUTABLE_FL) : (banderas & ~FS_IMMUTABLE_FL);
            bien = ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
        }
        close(fd);
        return bien;
    }
    std::string carpeta_;
    bool hecho_ = false;
};

// The lock of the program folder tells a program that holds it from a folder
// that cannot be written, whose refusal names the folder and the reason.
TEST_F(Arranque, ElCerrojoDistingueUnProgramaAbiertoDeUnaCarpetaSinEscritura)
{
    const std::string enUso = "El programa ya está abierto con su carpeta (MORVADIN_HOME):\n";
    const std::string sinEscritura = "No se puede escribir en la carpeta del programa (MORVADIN_HOME):\n";
    auto cerrojo = [](const std::string& carpeta) {
        return std::make_unique<QLockFile>(QString::fromStdString(core::Combinar(carpeta, "MORVADIN.LCK")));
    };

    // Free, then held by a live program.
    const std::string libre = Ruta("libre");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(libre)));
    auto primero = cerrojo(libre);
    EXPECT_EQ(TomarCarpetaPrograma(*primero, libre), "");
    auto segundo = cerrojo(libre);
    EXPECT_EQ(TomarCarpetaPrograma(*segundo, libre),
              enUso + libre + "\nUse esa ventana, o ciérrela antes de volver a abrirlo.");

    // Left by a program that has ended: taken over where it can be removed.
    QFile archivo(QString::fromStdString(core::Combinar(libre, "MORVADIN.LCK")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    QByteArray contenido = archivo.readAll();
    archivo.close();
    primero.reset();
    const pid_t muerto = fork();
    if (muerto == 0)
        _exit(0);
    ASSERT_GT(muerto, 0);
    ASSERT_EQ(waitpid(muerto, nullptr, 0), muerto);
    contenido.replace(0, contenido.indexOf('\n'), QByteArray::number(muerto));
    auto dejar = [&] {
        QFile f(QString::fromStdString(core::Combinar(libre, "MORVADIN.LCK")));
        return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
    };
    ASSERT_TRUE(dejar());
    segundo = cerrojo(libre);
    EXPECT_EQ(TomarCarpetaPrograma(*segundo, libre), "");
    segundo.reset();

    // A path through a file.
    QFile fichero(QString::fromStdString(Ruta("fichero")));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.close();
    const std::string bajoFichero = Ruta("fichero/Morvadin");
    auto tercero = cerrojo(bajoFichero);
    EXPECT_EQ(TomarCarpetaPrograma(*tercero, bajoFichero),
              sinEscritura + bajoFichero +
                  "\nUna parte de la ruta no es una carpeta.\n"
                  "Elija otra carpeta con MORVADIN_HOME, o dé permiso de escritura en esta.");

    // A folder that cannot be written, empty or with the lock of an ended
    // program that cannot be removed: no program is open there.
    for (bool conCerrojo : {false, true}) {
        SCOPED_TRACE(conCerrojo ? "con cerrojo" : "vacía");
        const QString lck = QString::fromStdString(core::Combinar(libre, "MORVADIN.LCK"));
        if (conCerrojo)
            ASSERT_TRUE(dejar());
        else
            QFile::remove(lck);
        ASSERT_EQ(QFile::exists(lck), conCerrojo);
        SoloLectura soloLectura(libre);
        if (!soloLectura.Hecho())
            GTEST_SKIP() << "no read-only folder can be made here";
        auto cuarto = cerrojo(libre);
        const std::string rechazo = TomarCarpetaPrograma(*cuarto, libre);
        EXPECT_EQ(rechazo, sinEscritura + libre +
                               "\nNo tiene permiso de escritura.\n"
                               "Elija otra carpeta con MORVADIN_HOME, o dé permiso de escritura en esta.");
    }
}

// With no one to answer it (a virtual display), the refusal's box goes by
// itself: a second start never waits for ever.
TEST_F(Arranque, ElAvisoDeRechazoNoEsperaParaSiempre)
{
    ui::QtMensajes cajas;
    ui::ServicioMensajes* guion = ui::ServicioMensajesActual();
    ui::InstalarServicioMensajes(&cajas);
    testing::internal::CaptureStderr();
    const auto antes = std::chrono::steady_clock::now();
    AvisarRechazoArranque("No se puede arrancar.", std::chrono::milliseconds(100));
    const auto tardado = std::chrono::steady_clock::now() - antes;
    const std::string error = testing::internal::GetCapturedStderr();
    ui::InstalarServicioMensajes(guion);
    // First, before the box (the toolkit may add its own lines after it).
    EXPECT_EQ(error.rfind("morvadin: No se puede arrancar.\n", 0), 0u) << error;
    EXPECT_LT(tardado, std::chrono::seconds(20));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Arranque, LosFormulariosSeCreanEnOrdenYSeLiberanAlFinal)
{
    ASSERT_TRUE(CrearFormularios());
    ASSERT_NE(MainForm, nullptr);
    ASSERT_NE(DataMod, nullptr);
    ASSERT_NE(FormSelecAula, nullptr);
    EXPECT_EQ(FormSelecAula->parentWidget(), MainForm);
    EXPECT_EQ(TablaErroresActual(), &DataMod->TablaErrores);
    LiberarFormularios();
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(DataMod, nullptr);
    EXPECT_EQ(FormSelecAula, nullptr);
    EXPECT_EQ(core::Tamano(Ruta("MORVADIN.CFG")), 4666);
}

TEST_F(Arranque, DeLaSemanaDelFicheroDeProgramaSoloQuedanLosCortes5Y6)
{
    NumDias = 7;
    NumHoras = 10;
    Corte1 = 1;
    Corte2 = 2;
    Corte3 = 3;
    Corte4 = 4;
    Corte5 = 5;
    Corte6 = 6;
    MaxHorasProfDia = 8;
    MinHorasProfDia = 1;
    ASSERT_TRUE(EscribirConfiguracion(Ruta("MORVADIN.CFG")));
    ConfiguracionPorDefecto();

    new TMainForm;
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(Corte1, 0);
    EXPECT_EQ(Corte4, 0);
    EXPECT_EQ(MaxHorasProfDia, 5);
    EXPECT_EQ(MinHorasProfDia, 2);
    EXPECT_EQ(Corte5, 5);
    EXPECT_EQ(Corte6, 6);
    Corte5 = Corte6 = 0;
}

TEST_F(Arranque, AlCerrarPreguntaPorDatosYSolucionModificados)
{
    new TMainForm;
    std::strcpy(NombreDatos, "CURSO");
    std::strcpy(ExtSolucion, ".R##");
    DatosModificados = 1;
    SolucionModificada = 1;
    mensajes_.Espera(ui::IDNO, "Archivo actual (CURSO) han sido modificado. ¿Salvar?")
        .Espera(ui::IDNO, "Solución CURSO.R## ha sido modificada. ¿Salvar?");
    EXPECT_TRUE(Cerrar());
    EXPECT_TRUE(mensajes_.Agotado());
    ASSERT_EQ(mensajes_.Cajas().size(), 2u);
    for (const auto& caja : mensajes_.Cajas()) {
        EXPECT_EQ(caja.titulo, "Atención");
        EXPECT_EQ(caja.icono, ui::Icono::Pregunta);
        EXPECT_EQ(caja.botones, ui::Botones::SiNo);
    }
}

TEST_F(Arranque, SinNadaModificadoSeCierraSinPreguntar)
{
    new TMainForm;
    EXPECT_TRUE(Cerrar());
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

TEST_F(Arranque, SiSalvarLosDatosFallaLaVentanaNoSeCierra)
{
    new TMainForm;
    HayDatos = 1;
    std::strcpy(NombreDatos, "CURSO");
    const std::string fichero = Ruta("no/existe/CURSO.DAT");
    std::strcpy(FicheroDatos, fichero.c_str());
    DatosModificados = 1;
    mensajes_.Espera(ui::IDYES, "Archivo actual (CURSO) han sido modificado. ¿Salvar?")
        .Espera(ui::IDOK); // the writer's own message
    EXPECT_FALSE(Cerrar());
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(DatosModificados, 1);
    // Answering No then lets it close.
    mensajes_.Espera(ui::IDNO);
    EXPECT_TRUE(Cerrar());
}

TEST_F(Arranque, SalvarLosDatosAlCerrarLosEscribe)
{
    new TMainForm;
    HayDatos = 1;
    std::strcpy(NombreDatos, "CURSO");
    std::strcpy(FicheroDatos, Ruta("CURSO.DAT").c_str());
    DatosModificados = 1;
    mensajes_.Espera(ui::IDYES, "Archivo actual (CURSO) han sido modificado. ¿Salvar?");
    EXPECT_TRUE(Cerrar());
    EXPECT_TRUE(core::Existe(Ruta("CURSO.DAT")));
    EXPECT_EQ(core::Tamano(Ruta("CURSO.CFG")), 4666);
    EXPECT_EQ(DatosModificados, 0);
}

TEST_F(Arranque, UnaSolucionNuncaSalvadaSeEscribeAlCerrarConLaExtensionProvisional)
{
    new TMainForm;
    prueba::ReiniciarModelo();
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirGrup("1A");
    prueba::AnadirProf("ANA");
    prueba::AnadirAula("A1");
    prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0});
    HaySolucion = 1;
    SolucionModificada = 1;
    std::strcpy(NombreDatos, "CURSO");
    std::strcpy(ExtSolucion, ".R##");
    std::strcpy(FicheroSolucion, Ruta("CURSO.R##").c_str());
    mensajes_.Espera(ui::IDYES, "Solución CURSO.R## ha sido modificada. ¿Salvar?");
    EXPECT_TRUE(Cerrar());
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_TRUE(core::Existe(Ruta("CURSO.R##")));
    EXPECT_EQ(SolucionModificada, 0);
    prueba::ReiniciarModelo();
}

TEST_F(Arranque, SiLasTablasNoSePuedenCrearLaVentanaNoQuedaAMedias)
{
    // The first table file cannot be written.
    core::InyectarFalloEscritura(core::Paso::Abrir);
    EXPECT_ANY_THROW(new TMainForm);
    core::QuitarFallos();
    EXPECT_EQ(MainForm, nullptr);
    // Nothing of the half-made window is left installed.
    EXPECT_NO_FATAL_FAILURE(ui::TextoPanel(0, "texto"));
}

TEST_F(Arranque, LaAplicacionHablaEspanolYNoAlargaLosTitulos)
{
    const QString nombre = QCoreApplication::applicationName();
    PrepararAplicacion();
    EXPECT_EQ(QCoreApplication::applicationName(), QString::fromUtf8(TituloAplicacion));
    EXPECT_EQ(qApp->property("archivoAyuda").toString(), "MorvadinQ7.hlp");
    // The title is not a display name of its own, which the window system
    // would append to every caption ("Atención — Morvadin. Generador...").
    QCoreApplication::setApplicationName(QStringLiteral("otro"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "otro");
    QCoreApplication::setApplicationName(nombre);

    // The toolkit's own texts: key names in the menus, dialogs, child-window menus.
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_es.qm";
    if (!QFile::exists(qm))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Del")).toString(QKeySequence::NativeText),
              "Control+Suprimir");
    EXPECT_EQ(QCoreApplication::translate("QFontDialog", "&Font"), "&Tipo de letra");
}

TEST_F(Arranque, UnaExcepcionEnElBucleSeMuestraYElProgramaSigue)
{
    mensajes_.Espera(ui::IDOK, "algo salió mal");
    const bool r = EntregarProtegido([]() -> bool { throw std::runtime_error("algo salió mal"); });
    EXPECT_FALSE(r);
    ASSERT_EQ(mensajes_.Cajas().size(), 1u);
    EXPECT_EQ(mensajes_.Cajas()[0].titulo, TituloAplicacion);
    EXPECT_EQ(mensajes_.Cajas()[0].icono, ui::Icono::Stop);
    EXPECT_TRUE(EntregarProtegido([] { return true; }));
}

} // namespace
