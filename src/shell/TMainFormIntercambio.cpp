// The main window's commands of the dBase exchange: the import of the
// Import folder's tables into a new data set and the export of the data set
// and the solution into the Export folder.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Regenerar.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/CursoresCerrados.h"
#include "platform/db/Error.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/IntercambioDBase.h"
#include "shell/TDataMod.h"

#include <QAction>

#include <string>
#include <vector>

namespace {

// Every cursor over the five tables that the import replaces, masters before details.
std::vector<db::Cursor*> CursoresImportables()
{
    if (!DataMod)
        return {};
    TDataMod& d = *DataMod;
    return {&d.TablaNomAsg, &d.TablaNomAsgList, &d.TablaProf, &d.TablaProfList, &d.TablaGrup,
            &d.TablaGrupList, &d.TablaAula, &d.TablaAulaList, &d.TablaAsig, &d.TablaAsigEstruct};
}

void Avisar(const std::string& texto) { ui::Mensaje(texto, "Atención", ui::Icono::Stop, ui::Botones::Aceptar); }

} // namespace

void TMainForm::ImportardatosdesdearchivosDBase2Click()
{
    // A save asked for that failed keeps the data the user meant to keep.
    if (!PreguntarSalvarDatos())
        return;

    // The data set keeps its names until it is emptied: the solution window
    // that closes here refreshes the caption and saves a modified solution
    // under them, and an import given up leaves them as they were. The data
    // set in memory is then shown again.
    const bool habiaVentanaDatos = CerrarVentanasSinComprobar();
    auto abandonar = [&] { VolverAVentanaDatos(habiaVentanaDatos); };

    const int r = ui::Mensaje("Se cargarán los datos existentes en los archivos DBase\n"
                              "del directorio IMPORT (hijo del directorio del programa)\n"
                              "Se usarán los siguientes archivos:\n"
                              "NomAsg - Nombres de asignaturas\n"
                              "Prof   - Profesores\n"
                              "Grup   - Grupos\n"
                              "Aula   - Aulas\n"
                              "Asig   - Asignaturas\n"
                              "La integridad de los datos es responsabilidad del usuario.",
                              "Información", ui::Icono::Informacion, ui::Botones::AceptarCancelar);
    if (r == ui::IDCANCEL) {
        abandonar();
        return;
    }

    // Every table is read and checked before the data set is emptied: a
    // table that cannot be taken leaves everything as it was.
    std::vector<TablaImportada> tablas;
    std::string error;
    bool preparadas;
    {
        ui::OperacionLarga operacion("Cargando archivos DBase");
        preparadas = PrepararImportacion(DirPrograma, tablas, error);
    }
    if (!preparadas) {
        Avisar(error);
        abandonar();
        return;
    }

    // The tables' rows are not what any file holds: the data count as
    // modified, under the anonymous name of new data.
    DarNombreAnonimo();
    VaciarDatos(1);

    bool copiadas;
    {
        ui::OperacionLarga operacion("Cargando archivos DBase");
        db::CursoresCerrados cerradas(CursoresImportables());
        copiadas = AplicarImportacion(tablas, error);
    }
    if (!copiadas)
        Avisar(error);

    // The data window reads the tables into the data set.
    MostrarMarcoDatos(1);
    Soluciones->setEnabled(false);
    Exportar->setEnabled(false);

    // What the files could not hold as it was read is told, text by text.
    std::vector<TextoImportado> cambios;
    for (const TablaImportada& t : tablas)
        cambios.insert(cambios.end(), t.cambios.begin(), t.cambios.end());
    if (copiadas && !cambios.empty())
        ui::Mensaje(AvisoTextosImportados(cambios), "Información", ui::Icono::Informacion, ui::Botones::Aceptar);
}

void TMainForm::ExportarClick()
{
    // The solution's rows are written from the data the page now holds,
    // the solution brought in step with them first as a solution window's
    // activation brings it: the two tables tell the same.
    ComprometerPaginaModificada();
    if (HaySolucion && PonerSolucionAlDia() && MarcoSoluc)
        MarcoSoluc->RefrescarSoluc();
    std::vector<db::Cursor*> cinco;
    if (DataMod)
        cinco = {&DataMod->TablaNomAsg, &DataMod->TablaProf, &DataMod->TablaGrup, &DataMod->TablaAula,
                 &DataMod->TablaAsig};
    db::CursoresCerrados cerradas(cinco);
    std::string texto = "En el directorio EXPORT (hijo del directorio del programa)\n"
                        "Se grabarán los siguientes archivos DBase:\n"
                        "NomAsg - Nombres de asignaturas\n"
                        "Prof   - Profesores\n"
                        "Grup   - Grupos\n"
                        "Aula   - Aulas\n"
                        "Asig   - Asignaturas\n"
                        "Soluc  - Solución";
    // Without automatic reorganisation the solution may still be the one
    // from before the last changes of the data: the planner is told.
    const bool anterior = HaySolucion && SolucionAnteriorADatos;
    if (anterior)
        texto += "\n\nLa solución es anterior a los últimos cambios de los datos: Soluc.dbf no los recoge\n"
                 "y puede no coincidir con Asig.dbf (Reorganizar sistema la pone al día).";
    const int r = ui::Mensaje(texto, "Información", anterior ? ui::Icono::Exclamacion : ui::Icono::Informacion,
                              ui::Botones::AceptarCancelar);
    if (r == ui::IDCANCEL || !DataMod)
        return;
    try {
        ui::RelojArena reloj;
        ExportarTablas(DirPrograma, DataMod->TablaSoluc);
    } catch (const db::Error& e) {
        Avisar(e.what());
        return;
    }
    ui::Mensaje("Proceso terminado", "Información", ui::Icono::Informacion, ui::Botones::Aceptar);
}

void InstalarIntercambioDBase(TMainForm& ventana)
{
    ventana.InstalarOrden("ImportardatosdesdearchivosDBase2Click",
                          [&ventana] { ventana.ImportardatosdesdearchivosDBase2Click(); });
    ventana.InstalarOrden("ExportarClick", [&ventana] { ventana.ExportarClick(); });
}
