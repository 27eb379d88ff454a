// The main window's solution commands: a new (empty) solution of the data
// set, opening and saving solution files, and their installation. A
// solution file carries the data file's name; its extension, R and two
// characters, tells solutions apart (".R##" while unnumbered).
#include "shell/TMainForm.h"

#include "model/Apila.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "model/Regenerar.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/DialogoArchivo.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"

namespace {

// File names are the file system's own bytes (UTF-8), shown as they are;
// only the filter's pattern needs them written out for the dialog.
std::vector<ui::FiltroArchivo> FiltroSoluciones()
{
    const std::string nombre = NombreDatos;
    return {{"Archivos de soluciones (" + nombre + ".R?" "?)", ui::PatronDeNombre(nombre) + ".R?" "?"}};
}

// The name check of a chosen solution file: the data file's name and an
// extension beginning with R, both without regard to the case of any letter.
// The path itself is kept as chosen, for a file system that tells cases apart.
bool NombreSolucionValido(const std::string& ruta)
{
    const core::PartesRuta p = core::DividirRuta(core::MayusculasAscii(ruta));
    if (!core::NombresIgualesSinMayusculas(p.nombre, NombreDatos)) {
        ui::Mensaje("El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.", "Atención",
                    ui::Icono::Stop);
        return false;
    }
    if (p.extension.size() < 2 || p.extension[1] != 'R') {
        ui::Mensaje("La primera letra de la extensión debe ser 'R'", "Atención", ui::Icono::Stop);
        return false;
    }
    return true;
}

} // namespace

void TMainForm::CerrarVentanasSoluc()
{
    for (int i = 0; i < 10; ++i) {
        if (!MarcoSolucEnUso[i])
            continue;
        TMarcoSoluc* m = ListaMarcoSoluc[i];
        if (m) {
            m->close();
            ListaMarcoSoluc[i] = nullptr;
            delete m;
        }
        MarcoSolucEnUso[i] = 0;
    }
}

// The solution windows of the two commands close with the table checks off.
void TMainForm::CerrarSolucionesSinComprobar()
{
    ComprobacionActiva = 0;
    CerrarVentanasSoluc();
    ComprobacionActiva = 1;
}

void TMainForm::NuevaSolucClick()
{
    // A save that failed ends the command: the solution is not thrown away.
    if (!PreguntarSalvarSolucionModificada(true, NombreDatos))
        return;
    // The sessions are built from the data as the page now holds them, as
    // before every generation.
    ComprometerPagina();
    CerrarSolucionesSinComprobar();
    LimpiarSolucion(1);
    // What was in memory is gone: no solution until a new one is built.
    HaySolucion = 0;
    if (!Numerar()) {
        MostrarMarcoDatos(0);
        return;
    }
    if (!Apila())
        return;
    HaySolucion = 1;
    SolucionModificada = 0;
    // Built from the data as they stand: nothing to regenerate.
    SolucionRegenerada = 1;
    SolucionAnteriorADatos = 0;
    const core::PartesRuta datos = core::DividirRuta(FicheroDatos);
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion,
                      (datos.unidad + datos.carpeta + datos.nombre + ".R##").c_str());
    RefrescarTitulo();
    ui::Mensaje("Se ha habilitado espacio para una nueva solución. Su nombre es .R##", "Atención",
                ui::Icono::Informacion);
    CrearMarcoSoluc();
}

void TMainForm::AbrirSolClick()
{
    if (!PreguntarSalvarSolucionModificada(false, NombreSolucion))
        return;
    // The file's sessions find their rows among the data the page now holds.
    ComprometerPaginaModificada();
    CerrarSolucionesSinComprobar();
    ui::OpcionesDialogoArchivo o;
    o.carpetaInicial = DirDatos;
    o.filtros = FiltroSoluciones();
    o.contextoAyuda = 1010;
    const std::string ruta = ui::ElegirArchivo(this, o);
    if (ruta.empty() || !NombreSolucionValido(ruta))
        return;
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion, ruta.c_str());
    if (CargarSolucion() != 1)
        return;
    CrearMarcoSoluc();
}

void TMainForm::SalvarSolClick()
{
    if (!HaySolucion)
        return;
    // A session's record takes its connection number from its row.
    ComprometerPaginaModificada();
    if (core::IgualesSinMayusculas(ExtSolucion, ".R##"))
        SalvarSolComoClick();
    else
        SalvarSolucion(FicheroSolucion);
}

void TMainForm::SalvarSolComoClick()
{
    if (!HaySolucion)
        return;
    ComprometerPaginaModificada();
    ui::OpcionesDialogoArchivo o;
    o.guardar = true;
    o.preguntarSobrescribir = true;
    o.carpetaInicial = DirDatos;
    o.filtros = FiltroSoluciones();
    // The data file's name (the solution's may be an older one, after
    // "Salvar datos como") with the current extension as the file system
    // spells it (ExtSolucion is lower-cased for the caption).
    const std::string extension = core::DividirRuta(FicheroSolucion).extension;
    o.nombrePropuesto = NombreDatos + (extension.empty() ? std::string(".R##") : extension);
    o.contextoAyuda = 1012;
    const std::string ruta = ui::ElegirArchivo(this, o);
    if (ruta.empty() || !NombreSolucionValido(ruta))
        return;
    const std::string elegida = core::DividirRuta(ruta).extension;
    if (elegida.size() >= 4 && elegida[2] == '#' && elegida[3] == '#') {
        if (ui::Mensaje("¿Seguro que quiere llamar a esta solución 'R##'.?", "Atención", ui::Icono::Pregunta,
                        ui::Botones::SiNo) != ui::IDYES)
            return;
    }
    // The current file changes only once the new one is written.
    if (SalvarSolucion(ruta) == 1) {
        core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion, ruta.c_str());
        RefrescarTitulo();
    }
}

void InstalarOrdenesSolucion(TMainForm& ventana)
{
    ventana.InstalarOrden("NuevaSolucClick", [&ventana] { ventana.NuevaSolucClick(); });
    ventana.InstalarOrden("AbrirSolClick", [&ventana] { ventana.AbrirSolClick(); });
    ventana.InstalarOrden("SalvarSolClick", [&ventana] { ventana.SalvarSolClick(); });
    ventana.InstalarOrden("SalvarSolComoClick", [&ventana] { ventana.SalvarSolComoClick(); });
}
