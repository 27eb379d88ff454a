#include "shell/Arranque.h"

#include "platform/core/Rutas.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"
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
#include <QScreen>
#include <QTranslator>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    // A box raised while a focus change, an activation or a paint is handled
    // (a refused value as a field is left, an error caught here) waits for it.
    const ui::EventoDelicado delicado(evento && ui::EsEventoDelicado(*evento));
    return EntregarProtegido([&] {
        return ui::Entregar(receptor, evento, [this](QObject* r, QEvent* e) { return QApplication::notify(r, e); });
    });
}

bool EntregarProtegido(const std::function<bool()>& entrega)
{
    try {
        return entrega();
    } catch (const std::bad_alloc&) {
        MostrarExcepcion("Memoria insuficiente.");
    } catch (const std::exception& e) {
        MostrarExcepcion(e.what());
    } catch (...) {
        MostrarExcepcion("Error inesperado.");
    }
    return false;
}

void MostrarExcepcion(const std::string& texto)
{
    ui::Mensaje(texto, TituloAplicacion, ui::Icono::Stop, ui::Botones::Aceptar);
}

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
    }
    MostrarExcepcion("No se puede crear ni abrir la carpeta del programa (MORVADIN_HOME): " +
                     (carpeta.empty() ? std::string("no hay carpeta personal") : carpeta));
    return false;
}

namespace {

// The program folder is held while the program runs: start-up deletes and
// re-creates the working tables there, under the feet of another program
// that edits them, and that one would then commit another data set's tables
// into its own file. False, with the reason shown, when another program
// holds it.
bool UnicoEnLaCarpeta(QLockFile& cerrojo)
{
    // Held by a program that has ended, it is taken over.
    cerrojo.setStaleLockTime(0);
    if (cerrojo.tryLock(0))
        return true;
    MostrarExcepcion("El programa ya está abierto con su carpeta (MORVADIN_HOME):\n" + core::CarpetaActual() +
                     "\nUse esa ventana, o ciérrela antes de volver a abrirlo.");
    return false;
}

} // namespace

void ArrancarPrograma(const std::function<void()>& instalarPartes)
{
    std::unique_ptr<QLockFile> cerrojo;
    try {
        if (!EntrarCarpetaPrograma())
            return;
        const std::string nombre = core::Combinar(core::CarpetaActual(), "MORVADIN.LCK");
        cerrojo = std::make_unique<QLockFile>(QString::fromStdString(nombre));
        if (UnicoEnLaCarpeta(*cerrojo) && CrearFormularios()) {
            if (instalarPartes)
                instalarPartes();
            MainForm->AlCerrar = [] { QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection); };
            // Maximised and centred; also where no window manager maximises it.
            if (QScreen* pantalla = QGuiApplication::primaryScreen())
                MainForm->setGeometry(pantalla->availableGeometry());
            MainForm->showMaximized();
            QApplication::exec();
        }
    } catch (const std::exception& e) {
        MostrarExcepcion(e.what());
    } catch (...) {
        MostrarExcepcion("Error inesperado.");
    }
    try {
        LiberarFormularios();
    } catch (...) {
    }
}

int EjecutarPrograma(int argc, char** argv, const std::function<void()>& instalarPartes)
{
    Aplicacion app(argc, argv);
    PrepararAplicacion();
    ui::QtMensajes mensajes;
    ui::InstalarServicioMensajes(&mensajes);
    ArrancarPrograma(instalarPartes);
    ui::InstalarServicioMensajes(nullptr);
    return 0;
}
