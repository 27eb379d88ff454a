// Painting the timetable views offscreen: the all-teachers view of the large
// synthetic school with its hidden timetable placed, and an all-teachers
// view of 400 teachers over a week of 7 days of 20 periods (140 cells a
// row), nearly full. For each, the time of a full paint of the view and of
// one scroll step (down one row, then right one column), as the solution
// window paints them. Then the change view of a swap of Monday's first two
// periods across every teacher and group of that week with sessions (more
// than a hundred of each): its making, its first paint, and a page of group
// grids painted and scrolled.
#include "bench/Sintetico.h"
#include "model/Apila.h"
#include "model/Datos.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "platform/core/Texto.h"
#include "shell/Configuracion.h"
#include "solution/MarcoSolucion.h"
#include "solution/VerCambios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kUso =
    "uso: morvadin_bench_pintar [opciones]\n"
    "  --repeticiones N   pinturas medidas por caso (20)\n"
    "  --ancho N --alto N tamaño de la ventana (1600 x 1000)\n";

struct Opciones {
    int repeticiones = 20;
    int ancho = 1600;
    int alto = 1000;
};

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds a synchronous repaint of the grid takes.
double Repintar(rejilla::RejillaDibujo* g)
{
    QElapsedTimer t;
    t.start();
    g->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

void Medir(const char* nombre, TMarcoSolucion& v, const Opciones& o)
{
    v.PageControl->setCurrentWidget(v.TabProfes);
    QApplication::processEvents();
    rejilla::RejillaDibujo* g = v.DrawGridProfes;
    Repintar(g); // fonts and glyph caches warmed
    std::vector<double> total, vertical, horizontal;
    for (int i = 0; i < o.repeticiones; ++i) {
        total.push_back(Repintar(g));
        QScrollBar* barraV = g->verticalScrollBar();
        QScrollBar* barraH = g->horizontalScrollBar();
        const int fila = barraV->value() < barraV->maximum() ? barraV->value() + 1 : 0;
        QElapsedTimer t;
        t.start();
        barraV->setValue(fila);
        g->viewport()->repaint();
        vertical.push_back(t.nsecsElapsed() / 1e6);
        const int col = barraH->value() < barraH->maximum() ? barraH->value() + 1 : 0;
        t.restart();
        barraH->setValue(col);
        g->viewport()->repaint();
        horizontal.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%s: %d x %d celdas, ventana %d x %d, %d x %d celdas visibles\n", nombre, g->Filas() - 1,
                g->Columnas() - 1, o.ancho, o.alto, g->FilasVisibles(), g->ColumnasVisibles());
    std::printf("  pintura completa: mediana %.2f ms, máximo %.2f ms\n", Mediana(total),
                *std::max_element(total.begin(), total.end()));
    std::printf("  paso de desplazamiento vertical: mediana %.2f ms, máximo %.2f ms\n", Mediana(vertical),
                *std::max_element(vertical.begin(), vertical.end()));
    std::printf("  paso de desplazamiento horizontal: mediana %.2f ms, máximo %.2f ms\n", Mediana(horizontal),
                *std::max_element(horizontal.begin(), horizontal.end()));
}

double Milisegundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Milliseconds a paint of what a scroll box shows, the grids in sight, takes.
double RepintarCaja(QScrollArea* caja)
{
    QElapsedTimer t;
    t.start();
    caja->viewport()->grab();
    return Milisegundos(t);
}

void MedirCambios(const Opciones& o)
{
    // Every session at Monday's first or second period changes places with
    // the other period.
    const int periodo = 2;
    NumCambios = 0;
    for (int s = 0; s <= UltimaSesion && NumCambios < CAPACIDAD_CAMBIOS - 1; ++s) {
        const Sesion& x = ListaSesiones[s];
        if (x.Hueco == 0 || x.Hueco == periodo)
            ListaCambios[NumCambios++] = {s, periodo - x.Hueco, x.Hueco};
    }
    ListaCambios[NumCambios] = {-1, -1, -1};
    QElapsedTimer t;
    t.start();
    TFormVerCambios vista;
    const double crear = Milisegundos(t);
    vista.setGeometry(0, 0, o.ancho, o.alto);
    t.restart();
    vista.show();
    QApplication::processEvents();
    const double mostrar = Milisegundos(t);
    vista.PageControl1->setCurrentWidget(vista.TabGrupos);
    QApplication::processEvents();
    RepintarCaja(vista.ScrollBoxGrupos);
    std::vector<double> pagina, paso;
    QScrollBar* barra = vista.ScrollBoxGrupos->verticalScrollBar();
    for (int i = 0; i < o.repeticiones; ++i) {
        pagina.push_back(RepintarCaja(vista.ScrollBoxGrupos));
        const int valor = barra->value() < barra->maximum() ? barra->value() + vista.AltoRejilla() + 20 : 0;
        barra->setValue(valor);
        paso.push_back(RepintarCaja(vista.ScrollBoxGrupos));
    }
    std::printf("vista de cambios: %d cambios, %d profesores, %d grupos, ventana %d x %d\n", NumCambios,
                vista.Tipos(0).Usadas(), vista.Tipos(1).Usadas(), o.ancho, o.alto);
    std::printf("  crear: %.2f ms; mostrar y pintar: %.2f ms\n", crear, mostrar);
    std::printf("  página de grupos: mediana %.2f ms, máximo %.2f ms\n", Mediana(pagina),
                *std::max_element(pagina.begin(), pagina.end()));
    std::printf("  tras bajar una fila de rejillas: mediana %.2f ms, máximo %.2f ms\n", Mediana(paso),
                *std::max_element(paso.begin(), paso.end()));
}

template <size_t N>
void Copiar(char (&destino)[N], const std::string& origen)
{
    core::CopiarTexto(destino, N, origen.c_str());
}

// 400 teachers over 7 days of 20 periods, each with a session of its own
// group in about nine cells of ten (some of two periods), in 40 subjects.
void CrearSemanaGrande()
{
    LiberarCuadros();
    InicializarDatos();
    LimpiarSolucion(1);
    NumDias = 7;
    NumHoras = 20;
    const int huecos = HuecosSemana();
    auto entidad = [&](EntidadHorario& e, const std::string& abrev, int n) {
        e.N = static_cast<int16_t>(n);
        Copiar(e.ABREV, abrev);
        e.Cuadro = new char[huecos];
        std::memset(e.Cuadro, '.', huecos);
        e.Ocupacion = new int32_t[huecos];
        std::fill_n(e.Ocupacion, huecos, LIBRE);
    };
    for (int a = 0; a < 40; ++a) {
        NomAsg& n = ListaNomAsg[NumNomAsg++];
        Copiar(n.ABREV, "A" + std::to_string(a));
        Copiar(n.ABREV8, "ASIG" + std::to_string(a));
        Copiar(n.NOMBRE, "Asignatura " + std::to_string(a));
        n.COLORFONDO = ObtenerColorConexion(a);
    }
    for (int i = 0; i < 400; ++i) {
        entidad(ListaProf[NumProf], "P" + std::to_string(i), i + 1);
        Copiar(ListaProf[NumProf].NOMBRE, "Profesor numero " + std::to_string(i));
        ++NumProf;
        entidad(ListaGrup[NumGrup++], "G" + std::to_string(i), i + 1);
    }
    FilaAsig& f = *ObtenerFilaAsig(NumFilasAsig++);
    f = FilaAsig{};
    Copiar(f.ASIG, "A0");
    f.NCON = NINGUNO;
    f.NIVELCON = NINGUNO;
    std::mt19937 azar(1);
    int s = 0;
    // The session table holds MaxSesiones: the first teachers' rows are
    // full (the ones the window shows and scrolls), the last ones empty.
    for (int p = 0; p < 400 && s < MaxSesiones; ++p) {
        for (int h = 0; h < huecos && s < MaxSesiones;) {
            const int largo = azar() % 4 == 0 ? 4 : 2;
            if (azar() % 10 == 0 || h + largo > huecos || (h % (2 * NumHoras)) + largo > 2 * NumHoras) {
                h += 2;
                continue;
            }
            Sesion& x = ListaSesiones[s];
            x = Sesion{};
            x.FilaAsig = 0;
            x.Asig = static_cast<int32_t>(azar() % 40);
            x.Grup = p;
            x.Prof = p;
            x.Aula = NINGUNO;
            x.ProfElegido = x.AulaElegida = x.GrupReasig = x.ProfReasig = x.AulaReasig = NINGUNO;
            x.Siguiente = s;
            x.Hueco = LIBRE;
            x.Duracion = static_cast<int8_t>(largo);
            x.NCON = NINGUNO;
            x.NIVELCON = NINGUNO;
            x.FilaAsigProf = -1;
            UltimaSesion = s;
            PonerAnillo(s, h);
            ++s;
            h += largo;
        }
    }
    HaySolucion = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fputs(kUso, stderr);
            return 2;
        }
        const int v = std::atoi(argv[++i]);
        if (a == "--repeticiones" && v > 0)
            o.repeticiones = v;
        else if (a == "--ancho" && v > 100)
            o.ancho = v;
        else if (a == "--alto" && v > 100)
            o.alto = v;
        else {
            std::fputs(kUso, stderr);
            return 2;
        }
    }
    QApplication app(argc, argv);
    if (!ReservarDatos()) {
        std::fprintf(stderr, "no se pudo reservar el modelo\n");
        return 2;
    }
    ConfiguracionPorDefecto();
    CrearFuentesCeldas();
    for (ObjetoFuente& f : FuentesCeldas)
        Copiar(f.Nombre, "Arial");

    // The large synthetic school, its hidden timetable placed.
    sintetico::Parametros p;
    sintetico::ParametrosPorNombre("large", 1, p);
    const sintetico::Escuela e = sintetico::GenerarEscuela(p);
    HacerComprobaciones = 0;
    if (!sintetico::CargarEnModelo(e) || !Numerar() || !Apila()) {
        std::fprintf(stderr, "no se pudo organizar la escuela grande\n");
        return 2;
    }
    sintetico::ColocarHorarioOculto(e);
    ConfigCeldas[3].Hasta = NumHoras;
    {
        TMarcoSolucion v;
        v.resize(o.ancho, o.alto);
        v.show();
        Medir("escuela grande, todos los profesores", v, o);
    }

    CrearSemanaGrande();
    ConfigCeldas[3].Desde = 1;
    ConfigCeldas[3].Hasta = NumHoras;
    {
        TMarcoSolucion v;
        v.resize(o.ancho, o.alto);
        v.show();
        Medir("400 profesores x 140 celdas", v, o);
        ConfigCeldas[3].Color = 1;
        ConfigCeldas[3].NLin = 3;
        v.PageControlChange();
        Medir("400 profesores x 140 celdas, en color, 3 líneas", v, o);
    }
    MedirCambios(o);
    return 0;
}
