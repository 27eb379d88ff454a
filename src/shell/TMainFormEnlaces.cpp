// The main window's members whose work lives in plain code elsewhere (the
// working tables, the project, solution and comments files), and the calls
// that code makes back into the window.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "shell/ArchivoComentarios.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "shell/TablasTrabajo.h"


void TMainForm::CrearTablasTrabajo()
{
    // The database name lives only inside the process: it names the program folder.
    db::DefinirBaseDatos("Talvex", DirPrograma);
    CrearTablas();
}

void TMainForm::CrearTablas() { ::CrearTablas(DirPrograma); }

int TMainForm::CopiarFichero(const char* destino, const char* origen)
{
    return ::CopiarFichero(destino, origen);
}

void TMainForm::EnlazarArchivos(bool enlazar)
{
    // The file code calls back into this window while it exists; the calls
    // it had before come back when the window goes.
    static EnlacesArchivos anteriores;
    if (enlazar == enlazado_)
        return;
    enlazado_ = enlazar;
    if (!enlazar) {
        Enlaces = anteriores;
        return;
    }
    anteriores = Enlaces;
    Enlaces.CargarPaginaActiva = [this] { ComprometerPagina(); };
    Enlaces.CopiarPaginaActiva = [] {
        if (MarcoDatos)
            MarcoDatos->CopiarPaginaActiva();
    };
    Enlaces.RefrescarTitulo = [this] { RefrescarTitulo(); };
    Enlaces.CargarConfiguracionDatos = [this] { CargarConfiguracion(2); };
    Enlaces.SalvarConfiguracionDatos = [this] { SalvarConfiguracion(2); };
}

int TMainForm::CargarDatos(const std::string& ruta) { return ::CargarDatos(ruta); }
int TMainForm::SalvarDatos(const std::string& ruta) { return ::SalvarDatosPedidos(ruta); }
int TMainForm::HayEspacioEnDisco(const std::string& ruta, int64_t bytes)
{
    return ::HayEspacioEnDisco(ruta, bytes);
}

int TMainForm::CargarSolucion(const std::string& ruta) { return ::CargarSolucion(ruta); }
int TMainForm::SalvarSolucion(const std::string& ruta) { return ::SalvarSolucion(ruta); }

int TMainForm::SalvarSolucionPreguntada()
{
    // A provisional name may stand for an older unnumbered solution on disk:
    // the user chooses the name rather than have that file replaced unasked.
    const std::string extension = core::DividirRuta(FicheroSolucion).extension;
    if (core::IgualesSinMayusculas(extension, ".R##") && OrdenInstalada("SalvarSolComoClick")) {
        EjecutarOrden("SalvarSolComoClick");
        return SolucionModificada ? 0 : 1;
    }
    return SalvarSolucion(FicheroSolucion);
}
int TMainForm::CargarComentario(const EntidadHorario* lista, int indice)
{
    return ::CargarComentario(lista, indice);
}
void TMainForm::SalvarComentario(const EntidadHorario* lista, int indice)
{
    ::SalvarComentario(lista, indice);
}
