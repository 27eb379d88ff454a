#include "shell/Arranque.h"

#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtMensajes.h"
#include "shell/Marcos.h"
#include "shell/EnlacesTablas.h"
#include "shell/IntercambioDBase.h"
#include "shell/Respaldo.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>
#include <QTranslator>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// A reason begins the sentence that gives it.
std::string Capital(std::string texto)
{
    if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z')
        texto[0] = static_cast<char>(texto[0] - 'a' + 'A');
    return texto;
}

} // namespace

void PrepararAplicacion()
{
    QCoreApplication::setApplicationName(QString::fromUtf8(TituloAplicacion));
    qApp->setProperty("archivoAyuda", QString::fromLatin1(ArchivoAyuda));
    // Once per application object.
    static QPointer<QTranslator> traduccion;
    if (!traduccion) {
        traduccion = new QTranslator(qApp);
        if (traduccion->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traduccion);
    }
}

namespace {

// Its tables name the database that the main window has just connected,
// so it comes second.
void CrearModuloDatos()
{
    DataMod = new TDataMod(MainForm);
    InstalarEnlacesTablas(*DataMod);
}

void LiberarModuloDatos()
{
    QuitarEnlacesTablas();
    delete DataMod;
    DataMod = nullptr;
}

} // namespace

bool CrearFormularios()
{
    new TMainForm; // fills MainForm
    if (!MainForm->ModeloReservado()) {
        MainForm->AvisoMemoriaInsuficiente("EN RESERVAR DATOS");
        return false;
    }
    CrearModuloDatos();
    FormSelecAula = CrearSelecAulaNuevo(MainForm);
    InstalarRespaldo(*MainForm);
    InstalarIntercambioDBase(*MainForm);
    InstalarOrdenesSolucion(*MainForm);
    return true;
}

void LiberarFormularios()
{
    delete FormSelecAula;
    FormSelecAula = nullptr;
    LiberarModuloDatos();
    delete MainForm; // writes the program-level settings
    MainForm = nullptr;
}

std::string CarpetaPropiaPrograma()
{
    if (const char* propia = std::getenv("MORVADIN_HOME"); propia && *propia)
        return propia;
    std::string casa;
    if (const char* h = std::getenv("HOME"); h && *h)
        casa = h;
    else if (const passwd* usuario = getpwuid(getuid()); usuario && usuario->pw_dir)
        casa = usuario->pw_dir;
    return casa.empty() ? std::string() : core::Combinar(casa, "Morvadin");
}

bool EntrarCarpetaPrograma()
{
    const std::string carpeta = CarpetaPropiaPrograma();
    std::error_code error;
    if (!carpeta.empty()) {
        std::filesystem::create_directories(carpeta, error);
        if (!error && core::CambiarCarpetaActual(carpeta))
            return true;
        if (!error)
            error.assign(errno, std::generic_category());
    }
    std::string texto = "No se puede crear ni abrir la carpeta del programa (MORVADIN_HOME): " +
                        (carpeta.empty() ? std::string("no hay carpeta personal") : carpeta);
    if (error)
        texto += core::Formatear("\n%s.", Capital(core::TextoErrorSistema(error.value())).c_str());
    AvisarRechazoArranque(texto);
    return false;
}

std::string TomarCarpetaPrograma(QLockFile& cerrojo, const std::string& carpeta)
{
    // Held by a program that has ended, it is taken over.
    cerrojo.setStaleLockTime(0);
    if (cerrojo.tryLock(0))
        return {};
    // A lock left by an ended program that cannot be removed is no program
    // open: only a live holder is.
    qint64 pid = 0;
    QString equipo, aplicacion;
    const bool enUso = cerrojo.error() == QLockFile::LockFailedError &&
                       (!cerrojo.getLockInfo(&pid, &equipo, &aplicacion) || pid <= 0 ||
                        equipo != QSysInfo::machineHostName() || core::ProcesoVivo(static_cast<long>(pid)));
    if (enUso)
        return "El programa ya está abierto con su carpeta (MORVADIN_HOME):\n" + carpeta +
               "\nUse esa ventana, o ciérrela antes de volver a abrirlo.";
    std::string motivo = core::MotivoSinEscritura(carpeta);
    if (motivo.empty())
        motivo = "no se puede crear en ella el archivo de bloqueo MORVADIN.LCK";
    return "No se puede escribir en la carpeta del programa (MORVADIN_HOME):\n" + carpeta + "\n" +
           Capital(motivo) + ".\nElija otra carpeta con MORVADIN_HOME, o dé permiso de escritura en esta.";
}

void AvisarRechazoArranque(const std::string& texto, std::chrono::milliseconds espera)
{
    // First where a script or a terminal sees it; the box may have no one to
    // answer it (a virtual display), so it goes by itself after a while.
    std::fprintf(stderr, "morvadin: %s\n", texto.c_str());
    std::fflush(stderr);
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, [] {
        if (QWidget* caja = QApplication::activeModalWidget())
            caja->close();
    });
    reloj.start(espera);
    MostrarExcepcion(texto);
}

int ArrancarPrograma(const std::function<void()>& instalarPartes)
{
    // The program folder is held while the program runs: start-up deletes and
    // re-creates the working tables there, under the feet of another program
    // that edits them, and that one would then commit another data set's
    // tables into its own file.
    std::unique_ptr<QLockFile> cerrojo;
    int estado = 1;
    try {
        if (!EntrarCarpetaPrograma())
            return 1;
        const std::string carpeta = core::CarpetaActual();
        cerrojo = std::make_unique<QLockFile>(QString::fromStdString(core::Combinar(carpeta, "MORVADIN.LCK")));
        if (const std::string rechazo = TomarCarpetaPrograma(*cerrojo, carpeta); !rechazo.empty()) {
            AvisarRechazoArranque(rechazo);
            return 1;
        }
        if (CrearFormularios()) {
            if (instalarPartes)
                instalarPartes();
            MainForm->AlCerrar = [] { QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection); };
            MainForm->MostrarAlArrancar();
            QApplication::exec();
            estado = 0;
        } else {
            std::fprintf(stderr, "morvadin: no hay memoria para los datos; el programa no arranca.\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvadin: %s\n", e.what());
        MostrarExcepcion(e.what());
    } catch (...) {
        std::fprintf(stderr, "morvadin: Error inesperado.\n");
        MostrarExcepcion("Error inesperado.");
    }
    try {
        LiberarFormularios();
    } catch (...) {
    }
    return estado;
}

int EjecutarPrograma(int argc, char** argv, const std::function<void()>& instalarPartes)
{
    Aplicacion app(argc, argv);
    PrepararAplicacion();
    ui::QtMensajes mensajes;
    ui::InstalarServicioMensajes(&mensajes);
    const int estado = ArrancarPrograma(instalarPartes);
    ui::InstalarServicioMensajes(nullptr);
    return estado;
}
