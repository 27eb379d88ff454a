#include "shell/EstadosGuardados.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/TMainForm.h"

#include <cctype>
#include <utility>

namespace {

// Folder (the current one when the path names none) and name part of the
// current data file.
struct DatosActuales {
    std::string carpeta;
    std::string nombre;
};

DatosActuales Actuales()
{
    const core::PartesRuta p = core::DividirRuta(FicheroDatos);
    std::string carpeta = p.unidad + p.carpeta;
    if (carpeta.size() > 1 && carpeta.back() == '/')
        carpeta.pop_back();
    return {carpeta.empty() ? core::CarpetaActual() : carpeta, p.nombre};
}

} // namespace

bool EsArchivoEstado(const std::string& nombreArchivo, const std::string& nombreDatos,
                     ArchivoEstado& estado)
{
    estado = {};
    const core::PartesRuta p = core::DividirRuta(nombreArchivo);
    if (!core::NombresIgualesSinMayusculas(p.nombre, nombreDatos) || p.extension.size() != 4)
        return false;
    const char letra = static_cast<char>(std::toupper(static_cast<unsigned char>(p.extension[1])));
    const char d1 = p.extension[2];
    const char d2 = p.extension[3];
    if ((letra != 'Z' && letra != 'S' && letra != 'L') || d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9')
        return false;
    estado.letra = letra;
    estado.numero = (d1 - '0') * 10 + (d2 - '0');
    return true;
}

std::string CarpetaEstados()
{
    return Actuales().carpeta;
}

void AvisarCarpetaIlegible(const char* consecuencia)
{
    ui::Mensaje("No se puede leer el directorio " + CarpetaEstados() + consecuencia, "Atención",
                ui::Icono::Exclamacion, ui::Botones::Aceptar);
}

std::string RutaEstado(char letra, int numero)
{
    const DatosActuales d = Actuales();
    return core::ResolverNombre(d.carpeta, d.nombre + core::Formatear(".%c%02d", letra, numero));
}

namespace {

// The state files of each number present among `nombres`.
struct LetrasEstado {
    std::string z; // the data copy's name, empty when missing
    bool s = false, l = false;
};

void LetrasDeEstados(const std::vector<std::string>& nombres, const std::string& nombreDatos,
                     LetrasEstado (&letras)[MaxEstados + 1])
{
    for (const std::string& n : nombres) {
        ArchivoEstado e;
        if (!EsArchivoEstado(n, nombreDatos, e))
            continue;
        LetrasEstado& l = letras[e.numero];
        if (e.letra == 'Z')
            l.z = n;
        else if (e.letra == 'S')
            l.s = true;
        else
            l.l = true;
    }
}

// A state is whole with its data copy, and with its solution and cell texts
// both or neither: one whose writing was cut off is none.
bool Entero(const LetrasEstado& l) { return !l.z.empty() && l.s == l.l; }

} // namespace

bool ListarEstados(std::vector<EstadoListado>& estados)
{
    estados.clear();
    const DatosActuales d = Actuales();
    // A state whose files were all written but not all put in place when
    // the program was killed is finished first.
    core::TerminarEscriturasCortadas(d.carpeta);
    std::vector<std::string> nombres;
    if (!core::Listar(d.carpeta, "*", nombres))
        return false;
    LetrasEstado letras[MaxEstados + 1];
    LetrasDeEstados(nombres, d.nombre, letras);
    for (const std::string& n : nombres) {
        ArchivoEstado e;
        if (EsArchivoEstado(n, d.nombre, e) && e.letra == 'Z' && Entero(letras[e.numero]))
            estados.push_back({e.numero, core::TiempoCambio(core::Combinar(d.carpeta, n))});
    }
    return true;
}

std::string FaltaEnEstado(int numero)
{
    const DatosActuales d = Actuales();
    core::TerminarEscriturasCortadas(d.carpeta);
    std::vector<std::string> nombres;
    core::Listar(d.carpeta, "*", nombres);
    LetrasEstado letras[MaxEstados + 1];
    LetrasDeEstados(nombres, d.nombre, letras);
    const LetrasEstado& l = letras[numero];
    if (Entero(l))
        return {};
    return RutaEstado(l.z.empty() ? 'Z' : l.s ? 'L' : 'S', numero);
}

std::string LineaEstado(const EstadoListado& estado)
{
    std::string fecha = core::FormatearFechaHora("%Y-%m-%d  %H:%M:%S", estado.cambio);
    if (fecha.size() > 29)
        fecha.resize(29);
    return core::Formatear("%02d   %s", estado.numero, fecha.c_str());
}

int NumeroDeLinea(const std::string& linea)
{
    if (linea.size() < 2 || !std::isdigit(static_cast<unsigned char>(linea[0])) ||
        !std::isdigit(static_cast<unsigned char>(linea[1])))
        return -1;
    return (linea[0] - '0') * 10 + (linea[1] - '0');
}

int SalvarEstadoActual()
{
    if (!HayDatos || !MainForm)
        return 0;
    const DatosActuales d = Actuales();
    std::vector<std::string> nombres;
    if (!core::Listar(d.carpeta, "*", nombres)) {
        AvisarCarpetaIlegible("\nNo se ha salvado el estado.");
        return 0;
    }
    bool tomado[MaxEstados + 1] = {};
    for (const std::string& n : nombres) {
        ArchivoEstado e;
        if (EsArchivoEstado(n, d.nombre, e) && e.letra == 'Z')
            tomado[e.numero] = true;
    }
    int k = 1;
    while (k <= MaxEstados && tomado[k])
        ++k;
    if (k > MaxEstados) {
        ui::Mensaje("Se ha alcanzado el limite de estados \nDeben ser borrados algunos de los existentes",
                    "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
        return 0;
    }

    // A state is written whole or not at all: its files are written to
    // temporary ones first, and put in place only once all are complete,
    // the data copy last: a state is known by its data copy, so one whose
    // writing was cut off is never taken for a whole one. A state is a copy:
    // the user's own files stay unsaved, and the modified flags as they were.
    const std::string rutaDatos = RutaEstado('Z', k);
    ImagenArchivo datos;
    if (!ImagenDatosPedidos(rutaDatos, datos))
        return 0;
    std::vector<ImagenArchivo> imagenes;
    if (HaySolucion) {
        imagenes = ImagenesSolucion(RutaEstado('S', k));
    } else {
        // Files of an earlier state of this number must not come back with it.
        for (char letra : {'S', 'L'}) {
            const std::string ruta = RutaEstado(letra, k);
            if (core::Existe(ruta) && !core::Borrar(ruta)) {
                ui::Mensaje("No se puede borrar el archivo " + ruta + "\nNo se ha salvado el estado.", "Atención",
                            ui::Icono::Exclamacion, ui::Botones::Aceptar);
                return 0;
            }
        }
    }
    imagenes.push_back(std::move(datos));
    if (!EscribirImagenes(imagenes, "Imposible abrir archivo.", " - Salvando: " + rutaDatos))
        return 0;
    if (Enlaces.SalvarConfiguracionDatos)
        Enlaces.SalvarConfiguracionDatos();
    return k;
}

int RecuperarEstado(int numero)
{
    if (!MainForm || numero < 0 || numero > MaxEstados)
        return 0;
    // Every file of the state is read on trial before anything is asked,
    // closed or changed: a state cut off or damaged leaves the data set, the
    // solution and their windows as the planner left them.
    if (const std::string falta = FaltaEnEstado(numero); !falta.empty()) {
        ui::Mensaje("No existe el archivo " + falta, "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
        return 0;
    }
    const std::string rutaDatos = RutaEstado('Z', numero);
    const std::string rutaSolucion = RutaEstado('S', numero);
    const bool conSolucion = core::Existe(rutaSolucion);
    if (!ProbarDatos(rutaDatos) || (conSolucion && !ProbarSolucion(rutaSolucion)))
        return 0;

    // Cancel, or a save asked for that failed, leaves everything as it was.
    if (!MainForm->PreguntarSalvarDatos(true) || !MainForm->PreguntarSalvarSolucion(true, NombreSolucion))
        return 0;

    ComprobacionActiva = 0;
    MainForm->CerrarVentanasHijas();
    ComprobacionActiva = 1;
    // The restored data take the data file's name (the file of that name
    // whatever its case, else ".DAT").
    // A copy refused now (memory) leaves the data set still open under its
    // own file, and its data window comes back.
    const DatosActuales d = Actuales();
    bool leido;
    {
        FicheroProvisional fichero(core::ResolverNombre(d.carpeta, d.nombre + ".DAT"));
        leido = MainForm->CargarDatos(rutaDatos) == 1;
        if (leido)
            fichero.Confirmar();
    }
    if (!leido) {
        if (HayDatos)
            MainForm->MostrarMarcoDatos(0);
        return 0;
    }
    MainForm->MostrarMarcoDatos(0);
    DatosModificados = 1;
    if (!conSolucion)
        return 1;

    const core::PartesRuta p = core::DividirRuta(FicheroDatos);
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion,
                      core::UnirRuta({p.unidad, p.carpeta, p.nombre, ".R##"}).c_str());
    if (!MainForm->CargarSolucion(rutaSolucion))
        return 1;
    MainForm->CrearMarcoSoluc();
    HaySolucion = 1;
    SolucionModificada = 1;
    return 1;
}

void BorrarEstado(int numero)
{
    if (numero >= 1 && numero <= MaxEstados) {
        for (char letra : {'Z', 'S', 'L'}) {
            const std::string ruta = RutaEstado(letra, numero);
            if (core::Existe(ruta))
                core::Borrar(ruta);
        }
        return;
    }
    if (numero != -1)
        return;
    const DatosActuales d = Actuales();
    // Pass after pass until one deletes nothing (a file that cannot be
    // deleted ends it rather than looping).
    for (bool borrado = true; borrado;) {
        borrado = false;
        for (const std::string& n : core::Listar(d.carpeta, "*")) {
            ArchivoEstado e;
            if (EsArchivoEstado(n, d.nombre, e))
                borrado = core::Borrar(core::Combinar(d.carpeta, n)) || borrado;
        }
    }
}
