#include "ayuda/MapaAyuda.h"

namespace {

struct Entrada {
    int contexto;
    const char* pagina;
    const char* ancla;
};

// The windows that share a number with others and are explained apart: the
// number, the window's object name and its place.
struct Propia {
    int contexto;
    const char* portador;
    const char* pagina;
    const char* ancla;
};
const Propia Propias[] = {
    {1065, "FormIntercambiar", "soluciones.html", "intercambiar"},
    {1065, "FormPermutar", "soluciones.html", "intercambiar"},
    {1075, "FontDialog1", "utilidades.html", "fuente"},
    {1075, "FormRespaldo", "utilidades.html", "respaldo"},
    {1075, "FormCambioIdioma", "utilidades.html", "idioma"},
    {1015, "VistaPrevia", "imprimir.html", "vista-previa"},
};

// Several windows share a number (1065 serves every dialog that reviews
// changes; 1075 the whole Utilidades menu): the number decides the page,
// unless the window is one of those explained apart above.
const Entrada Mapa[] = {
    {ContextoContenidos, "indice.html", ""},
    {ContextoUsoAyuda, "uso.html", ""},
    // The main window, its tool bars, the window list and the help menu.
    {1000, "principal.html", ""},
    {10030, "principal.html", "barra-datos"},
    {1076, "principal.html", "ventanas"},
    {1077, "principal.html", "ayuda"},
    {1084, "principal.html", "acerca"},
    // Archivos.
    {1004, "archivos.html", ""},
    {1005, "archivos.html", "nuevos-datos"},
    {1006, "archivos.html", "abrir-datos"},
    {1007, "archivos.html", "salvar-datos"},
    {1008, "archivos.html", "salvar-datos"},
    {1009, "archivos.html", "nueva-solucion"},
    {1010, "archivos.html", "abrir-solucion"},
    {1011, "archivos.html", "salvar-solucion"},
    {1012, "archivos.html", "salvar-solucion"},
    {1013, "archivos.html", "estados"},
    {1014, "archivos.html", "estados"},
    {1017, "archivos.html", "salir"},
    {1015, "imprimir.html", ""},
    {1018, "intercambio.html", "importar"},
    {1088, "intercambio.html", "exportar"},
    // Editar, the find window and the filter.
    {1020, "editar.html", ""},
    {1021, "editar.html", "portapapeles"},
    {1022, "editar.html", "portapapeles"},
    {1023, "editar.html", "portapapeles"},
    {1024, "editar.html", "borrar"},
    {1025, "editar.html", "lineas"},
    {1026, "editar.html", "lineas"},
    {1027, "editar.html", "buscar"},
    {1028, "editar.html", "filtro"},
    // The data window and its tabs.
    {1030, "datos.html", ""},
    {1031, "parametros.html", ""},
    {1032, "datos.html", "nombres"},
    {1033, "datos.html", "profesores"},
    {1034, "datos.html", "grupos"},
    {1035, "datos.html", "aulas"},
    {1036, "datos.html", "preferencias"},
    {1037, "datos.html", "pga"},
    {1038, "datos.html", "asignaturas"},
    {1039, "datos.html", "asig-prof"},
    {1040, "datos.html", "conexiones"},
    {1041, "datos.html", "resumen-pref"},
    {1042, "datos.html", "comentarios"},
    // Generar and the generator window.
    // The generator window; the Generar menu shares the number.
    {1043, "generar.html", "ventana"},
    {1044, "generar.html", "poner-todas"},
    {1045, "generar.html", "poner-no-colocadas"},
    {1001, "generar.html", "poner-actual"},
    {1047, "generar.html", "mover"},
    {1048, "generar.html", "mover"},
    {1049, "generar.html", "mover"},
    {1019, "generar.html", "mover"},
    {1050, "generar.html", "reorganizar"},
    // The solution window, its tabs and dialogs.
    {1051, "soluciones.html", ""},
    {1087, "soluciones.html", ""},
    {4444, "soluciones.html", "pestanas"},
    {1052, "soluciones.html", "horario-uno"},
    {1053, "soluciones.html", "horario-uno"},
    {1054, "soluciones.html", "horario-uno"},
    {1055, "soluciones.html", "horario-todos"},
    // Also the "Sesión editada" item of Generar → Poner; its section links there.
    {1056, "soluciones.html", "horario-todos"},
    {1057, "soluciones.html", "horario-todos"},
    {1058, "soluciones.html", "listas"},
    {1059, "soluciones.html", "listas"},
    {1060, "soluciones.html", "listas"},
    {1061, "soluciones.html", "prof-disp"},
    {1062, "soluciones.html", "info-prof"},
    {1063, "soluciones.html", "comentarios"},
    {1064, "soluciones.html", "editar-sesion"},
    {1065, "soluciones.html", "cambios"},
    {1029, "soluciones.html", "intercambiar"},
    {1074, "soluciones.html", "configurar-celda"},
    {1082, "soluciones.html", "copiar"},
    // Utilidades.
    {1075, "utilidades.html", ""},
    // Dialogs that carry no number of the old help file: the program's own.
    {2001, "imprimir.html", "horarios"},
    {2002, "imprimir.html", "papel"},
    {2003, "datos.html", "colores"},
    {2004, "soluciones.html", "aula"},
    {2005, "imprimir.html", "configurar-pagina"},
    {2006, "imprimir.html", "dialogo-imprimir"},
};

} // namespace

bool DestinoDeContexto(int contexto, DestinoAyuda& destino, const QString& portador)
{
    for (const Propia& p : Propias) {
        if (p.contexto == contexto && !portador.isEmpty() && portador == QLatin1String(p.portador)) {
            destino = {QString::fromLatin1(p.pagina), QString::fromLatin1(p.ancla)};
            return true;
        }
    }
    for (const Entrada& e : Mapa) {
        if (e.contexto == contexto) {
            destino = {QString::fromLatin1(e.pagina), QString::fromLatin1(e.ancla)};
            return true;
        }
    }
    return false;
}

QUrl UrlAyuda(int contexto, const QString& portador)
{
    DestinoAyuda d;
    if (!DestinoDeContexto(contexto, d, portador))
        DestinoDeContexto(ContextoContenidos, d);
    QUrl url(QStringLiteral("qrc:/ayuda/") + d.pagina);
    if (!d.ancla.isEmpty())
        url.setFragment(d.ancla);
    return url;
}

std::vector<int> ContextosAyuda()
{
    std::vector<int> v;
    for (const Entrada& e : Mapa)
        v.push_back(e.contexto);
    return v;
}
