// The data file commands of the main window: new data, open, save and save
// as, with the question about unsaved edits that new data, open and the close
// of the window ask.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Regenerar.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/DialogoArchivo.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"

#include <QAction>

#include <string>

namespace {

// The folder the dialogs start in: the data folder, else the current one.
std::string CarpetaDatos()
{
    return DirDatos[0] ? std::string(DirDatos) : core::CarpetaActual();
}

// A path the current-file buffer cannot hold is refused rather than cut.
bool CabeRuta(const std::string& ruta)
{
    if (ruta.size() < sizeof FicheroDatos)
        return true;
    ui::Mensaje("Imposible abrir archivo.", "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
    return false;
}

} // namespace

void TMainForm::InstalarOrdenesArchivosDatos()
{
    InstalarOrden("FileNew", [this] { FileNew(); });
    InstalarOrden("FileOpen", [this] { FileOpen(); });
    InstalarOrden("SalvarDatosClick", [this] { SalvarDatosClick(); });
    InstalarOrden("SalvarDatosComoClick", [this] { SalvarDatosComoClick(); });
}

bool TMainForm::PreguntarSalvarDatos(bool conCancelar)
{
    if (!DatosModificados)
        return true;
    // Path names are the file system's own bytes (UTF-8).
    const int r = ui::Mensaje("Archivo actual (" + std::string(NombreDatos) + ") han sido modificado. ¿Salvar?",
                              "Atención", ui::Icono::Pregunta,
                              conCancelar ? ui::Botones::SiNoCancelar : ui::Botones::SiNo);
    if (r == ui::IDCANCEL)
        return false;
    return r != ui::IDYES || SalvarDatos() == 1;
}

bool TMainForm::PreguntarSalvarSolucion(bool conCancelar, const char* nombre)
{
    if (Enlaces.GuardarComentarios)
        Enlaces.GuardarComentarios();
    return PreguntarSalvarSolucionModificada(conCancelar, nombre);
}

bool TMainForm::PreguntarSalvarSolucionModificada(bool conCancelar, const char* nombre)
{
    if (!SolucionModificada)
        return true;
    const int r = ui::Mensaje("Solución " + std::string(nombre ? nombre : NombreDatos) + std::string(ExtSolucion) +
                                  " ha sido modificada. ¿Salvar?",
                              "Atención", ui::Icono::Pregunta,
                              conCancelar ? ui::Botones::SiNoCancelar : ui::Botones::SiNo);
    if (r == ui::IDCANCEL)
        return false;
    if (r == ui::IDNO) {
        // Answered: the last solution window, closed next by every command
        // that asks this, does not ask it again.
        SolucionModificada = 0;
        return true;
    }
    return SalvarSolucionPreguntada() == 1;
}

void TMainForm::DarNombreAnonimo()
{
    core::PartesRuta p = core::DividirRuta(core::Combinar(core::CarpetaActual(), "anonimo.dat"));
    p.carpeta = CarpetaDatos();
    const std::string nuevo = core::Combinar(p.carpeta, p.nombre + p.extension);
    core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, nuevo.c_str());
    core::PartesRuta s = core::DividirRuta(nuevo);
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion, (s.unidad + s.carpeta).c_str());
}

void TMainForm::VaciarDatos(uint8_t modificados)
{
    NumErrores = 0;
    LiberarCuadros();
    InicializarDatos();
    LimpiarSolucion(1);
    MediasHoras = 0;

    HayDatos = 1;
    HaySolucion = 0;
    SolucionModificada = 0;
    SolucionRegenerada = 0;
    DatosModificados = modificados;

    RefrescarTitulo();
}

bool TMainForm::CerrarVentanasSinComprobar()
{
    const bool habiaVentanaDatos = MarcoDatos != nullptr;
    ComprobacionActiva = 0;
    try {
        CerrarVentanasHijas();
    } catch (...) {
        ComprobacionActiva = 1;
        throw;
    }
    ComprobacionActiva = 1;
    return habiaVentanaDatos;
}

void TMainForm::VolverAVentanaDatos(bool habiaVentanaDatos)
{
    if (habiaVentanaDatos && HayDatos)
        MostrarMarcoDatos(0);
}

void TMainForm::FileNew()
{
    // A save the user asked for that fails stops the command: nothing is
    // closed or dropped. A modified solution would be dropped too, so it is
    // asked about as at the close of the program.
    if (!PreguntarSalvarDatos() || !PreguntarSalvarSolucion())
        return;
    CerrarVentanasSinComprobar();

    DarNombreAnonimo();

    VaciarDatos(0);
    ui::Mensaje("Se ha habilitado espacio para un nuevo conjunto de datos.\nSu nombre es 'ANONIMO.DAT'",
                "Información", ui::Icono::Exclamacion, ui::Botones::Aceptar);
    MostrarMarcoDatos(0);
    Soluciones->setEnabled(false);
    Exportar->setEnabled(false);
}

void TMainForm::FileOpen()
{
    if (!PreguntarSalvarDatos() || !PreguntarSalvarSolucion())
        return;
    // Given up, or refused by the reader, the data set in memory is shown
    // again.
    const bool habiaVentanaDatos = CerrarVentanasSinComprobar();

    ui::OpcionesDialogoArchivo o;
    o.carpetaInicial = CarpetaDatos();
    o.filtros = {{"Archivos de datos de Talvex", "*.dat"}};
    o.extensionPorDefecto = "dat";
    o.contextoAyuda = 1006;
    const std::string elegido = ui::ElegirArchivo(this, o);
    if (elegido.empty() || !CabeRuta(elegido)) {
        VolverAVentanaDatos(habiaVentanaDatos);
        return;
    }

    // The file is opened as chosen; only the extension check ignores case.
    if (core::MayusculasAscii(core::DividirRuta(elegido).extension) != ".DAT") {
        ui::Mensaje("La extensión debe ser 'DAT'", "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
        VolverAVentanaDatos(habiaVentanaDatos);
        return;
    }
    // The reader takes the current file's name for the solution, the data
    // folder and the settings beside it; a file it refuses is not kept as
    // the current one, so nothing is ever saved over it.
    bool leido;
    {
        FicheroProvisional fichero(elegido);
        leido = CargarDatos() == 1;
        if (leido)
            fichero.Confirmar();
    }
    if (!leido) {
        VolverAVentanaDatos(habiaVentanaDatos);
        return;
    }

    MostrarMarcoDatos(0);
    Soluciones->setEnabled(false);
    Exportar->setEnabled(false);
}

void TMainForm::SalvarDatosClick()
{
    // Without a data set there is nothing to write over the current file.
    if (!HayDatos)
        return;
    if (core::IgualesSinMayusculas(NombreDatos, "ANONIMO"))
        SalvarDatosComoClick();
    else
        SalvarDatos();
}

void TMainForm::SalvarDatosComoClick()
{
    if (!HayDatos)
        return;
    ui::OpcionesDialogoArchivo o;
    o.guardar = true;
    o.preguntarSobrescribir = true;
    o.carpetaInicial = CarpetaDatos();
    o.filtros = {{"Archivos de datos de Talvex (" + std::string(NombreDatos) + ".dat)", "*.dat"}};
    o.nombrePropuesto = FicheroDatos;
    o.extensionPorDefecto = "dat";
    o.contextoAyuda = 1008;
    const std::string elegido = ui::ElegirArchivo(this, o);
    if (elegido.empty() || !CabeRuta(elegido))
        return;

    core::PartesRuta p = core::DividirRuta(elegido);
    p.extension = ".DAT";
    // The writer puts the settings file beside the current file: the new
    // name is current while it writes, and stays only when the write worked.
    FicheroProvisional fichero(core::UnirRuta(p));
    if (SalvarDatos() != 1)
        return;
    fichero.Confirmar();
    RefrescarTitulo();
}
