// The printed timetables of all entities of a kind: one row per entity,
// column pages across the week, headings, filters, merged halves and the PDF.
#include "reports/TFormHorarios.h"

#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Texto.h"
#include "reports/ComposicionCelda.h"
#include "reports/EscuelaPrueba.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using escuela::Config;
using escuela::Contiene;
using escuela::Impresion;
using escuela::Textos;

namespace {

class Horarios : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = escuela::Crear();
        core::CopiarTexto(NombreCentro, sizeof NombreCentro, "IES Morvad\xEDn");
        OrientacionHorarios = PapelHorarios = 0;
        DesdeHorarios = HastaHorarios = 0;
        DepartHorarios.clear();
    }
    void TearDown() override { NombreCentro[0] = '\0'; }

    std::unique_ptr<TFormHorarios> Formulario(int16_t modo, ConfigCelda& config)
    {
        auto f = std::make_unique<TFormHorarios>(nullptr);
        f->ModoVista = modo;
        f->Lista = ListaDeTipo(modo - 3);
        f->CrearRejilla(&config);
        return f;
    }

    // The names that head the rows of every page, in order.
    static std::vector<QString> Filas(const informe::ModeloPaginas& m, const TFormHorarios& f)
    {
        std::vector<QString> r;
        for (const informe::Pagina& p : m.paginas)
            for (const informe::Elemento& el : p.elementos)
                if (el.tipo == informe::Elemento::Tipo::Texto && el.opaco && el.caja.width() == f.AnchoNombre - 4)
                    r.push_back(el.texto);
        return r;
    }

    escuela::Escuela e{};
};

} // namespace

TEST_F(Horarios, AllGroupsToPdfAcrossColumnPages)
{
    escuela::Tablas tablas; // for the department table of the dialog
    Impresion impresion([](TFormSelecImprimir&) { return ui::mrOk; });
    ImprimirHorarios("TabGrupos");
    ASSERT_EQ(impresion.vistas, 1);
    const informe::ModeloPaginas& m = impresion.modelos[0];
    // Default group cells (As4 and Pr4 of 40, in cells of 89 that hold them
    // inside their rectangles): seven columns beside the names in A4
    // portrait, so the 30 columns of the week take five pages.
    ASSERT_EQ(m.paginas.size(), 5u);
    const auto paginas = impresion.PaginasPdf(tablas.Carpeta());
    ASSERT_EQ(paginas.size(), 5u);
    for (const char* texto : {"P.: 1", "Morvadin Q7", "HORARIO x GRUPO", "IES Morvadín", "1A", "1B", "2A", "LUNES",
                              "MARTES", "MAT", "P1"})
        EXPECT_NE(paginas[0].find(texto), std::string::npos) << texto;
    EXPECT_EQ(paginas[0].find("MIERCOLES"), std::string::npos);
    // Page 2 begins with Tuesday's second period, its day on the first column.
    const std::vector<QString> t2 = Textos(m.paginas[1]);
    EXPECT_TRUE(Contiene(t2, " MARTES"));
    EXPECT_TRUE(Contiene(t2, " MIERCOLES"));
    EXPECT_FALSE(Contiene(t2, " LUNES"));
    for (const char* texto : {"EF", "P2", "LEN", "P3"})
        EXPECT_NE(paginas[1].find(texto), std::string::npos) << texto;
    EXPECT_NE(paginas[1].find("P.: 2"), std::string::npos);
    EXPECT_NE(paginas[4].find("VIERNES"), std::string::npos);
    EXPECT_NE(paginas[4].find("ING"), std::string::npos);
}

TEST_F(Horarios, ColumnPagesHeadingsAndEmptyColumns)
{
    ConfigCelda c = Config({}, {}, 1);
    PapelHorarios = 1;
    auto f = Formulario(5, c);
    EXPECT_DOUBLE_EQ(f->AnchoColumna, 104);
    const int columnas = int((f->QR.AnchoBanda() - f->AnchoNombre) / 104);
    ASSERT_EQ(f->ColumnasPorPagina, columnas);
    ASSERT_EQ(columnas, 9); // A3 portrait
    EXPECT_EQ(f->NumPaginasColumnas, 4);
    const informe::ModeloPaginas m = f->QR.Componer();
    ASSERT_EQ(m.paginas.size(), 4u);
    // Every column page repeats every row.
    EXPECT_EQ(Filas(m, *f), (std::vector<QString>{" 1A", " 1B", " 2A", " 1A", " 1B", " 2A", " 1A", " 1B", " 2A",
                                                   " 1A", " 1B", " 2A"}));
    auto cabecera = [&](int pagina) {
        std::vector<QString> r;
        for (const QString& t : Textos(m.paginas[pagina]))
            if (t.startsWith(' '))
                r.push_back(t);
        return r;
    };
    // Page 2: Tuesday's periods 4 to 6 (its day on the first column), then
    // Wednesday 1 to 6.
    const std::vector<QString> p2 = cabecera(1);
    EXPECT_EQ(std::vector<QString>(p2.begin(), p2.begin() + 4),
              (std::vector<QString>{" MARTES", " 4", " 5", " 6"}));
    EXPECT_TRUE(Contiene(p2, " MIERCOLES"));
    // The last page holds Friday's last three periods and six empty columns.
    const std::vector<QString> p4 = cabecera(3);
    EXPECT_EQ(std::vector<QString>(p4.begin(), p4.begin() + 4), (std::vector<QString>{" VIERNES", " 4", " 5", " 6"}));
    EXPECT_FALSE(f->EtiqHora[3]->Visible);
    EXPECT_FALSE(f->Rect[3][0]->Visible);
}

TEST_F(Horarios, ColumnsPerPageAreClampedAndPeriodsShownToo)
{
    // A column wider than the page still gives one column per page.
    ConfigCelda ancha = Config({"As4", "Pr4"}, {900, 900}, 1);
    auto f = Formulario(4, ancha);
    EXPECT_EQ(f->ColumnasPorPagina, 1);
    EXPECT_EQ(f->NumPaginasColumnas, 30);
    EXPECT_EQ(f->QR.Componer().paginas.size(), 30u);

    // The last period shown is brought back within the week and stays so.
    ConfigCelda c = Config({"As4"}, {40}, 1);
    c.Hasta = 15;
    Formulario(4, c);
    EXPECT_EQ(c.Hasta, NumHoras);
}

TEST_F(Horarios, RangeAndDepartmentFilters)
{
    ConfigCelda c = Config({"As4"}, {40}, 1);
    struct Caso {
        const char* nombre;
        int desde, hasta;
        const char* depart;
        std::vector<QString> filas;
    } casos[] = {
        {"one number is no range", 2, 0, "", {" Ana Pérez", " Luis Gómez", " Eva Ruiz"}},
        {"range, department not applied", 2, 3, "LETRAS", {" Luis Gómez", " Eva Ruiz"}},
        {"department ignores case", 0, 0, "ciencias", {" Ana Pérez", " Eva Ruiz"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DesdeHorarios = caso.desde;
        HastaHorarios = caso.hasta;
        DepartHorarios = caso.depart;
        auto f = Formulario(4, c);
        const informe::ModeloPaginas m = f->QR.Componer();
        std::vector<QString> primeras;
        for (const QString& fila : Filas(m, *f)) {
            if (std::find(primeras.begin(), primeras.end(), fila) != primeras.end())
                break;
            primeras.push_back(fila);
        }
        EXPECT_EQ(primeras, caso.filas);
    }
    DesdeHorarios = HastaHorarios = 0;
    DepartHorarios.clear();
    // No entity: nothing on any column page.
    NumAula = 0;
    auto vacio = Formulario(6, c);
    EXPECT_TRUE(vacio->QR.Componer().paginas.empty());
}

TEST_F(Horarios, CellsOfARow)
{
    ConfigCelda c = Config({"Pref", "As4", "Dura"}, {9, 24, 5}, 7);
    PapelHorarios = 1;
    OrientacionHorarios = 1;
    auto f = Formulario(4, c);
    const int porPagina = f->ColumnasPorPagina;
    ASSERT_GT(porPagina, 6);
    // P1: MAT over Monday's periods 1 and 2, each column composed on its own
    // with its own period's length; the free text of Wednesday 4 fills five
    // of seven lines; Monday 6 shows its mark. Column g of the week is filled
    // on its column page.
    f->QR.BeforePrint = nullptr;
    f->Entidad = e.p1;
    bool imprimir = true;
    auto columna = [&](int g) {
        f->PaginaColumnas = g / porPagina;
        imprimir = true;
        f->DetailBandBeforePrint(imprimir);
        return g % porPagina;
    };
    // The last item's label ends inside the cell's rectangle, and holds its text.
    for (int a : {0, porPagina - 1}) {
        const informe::Etiqueta* ultima = f->EtiqItem[a][0][2];
        EXPECT_LE(ultima->Left + ultima->Width, f->Rect[a][0]->Left + f->Rect[a][0]->Width) << a;
        EXPECT_GE(ultima->Width, informe::Informe::AnchoTexto(ultima->fuente, "[55m]")) << a;
    }
    columna(0);
    ASSERT_TRUE(imprimir);
    auto item = [&](int g, int linea, int j) { return f->EtiqItem[columna(g)][linea][j]->Caption; };
    EXPECT_EQ(item(0, 0, 1), "MAT");
    EXPECT_EQ(item(0, 0, 2), "[55m]");
    EXPECT_EQ(item(1, 0, 1), "MAT");
    EXPECT_EQ(item(5, 0, 0), "x");
    EXPECT_EQ(item(5, 0, 1), "");
    const int miercoles4 = columna(2 * 6 + 3);
    EXPECT_EQ(f->EtiqLinea[miercoles4][0]->Caption, "Guardia");
    EXPECT_EQ(f->EtiqLinea[miercoles4][1]->Caption, "Biblioteca");
    for (int l = 0; l < 7; ++l)
        EXPECT_TRUE(f->EtiqLinea[miercoles4][l]->Visible);
    EXPECT_EQ(f->LabNombreST->Caption, " Ana Pérez");

    // With half periods, a session over both halves of a period fills one
    // rectangle of the whole height.
    MediasHoras = 1;
    ConfigCelda cm = Config({"As4"}, {40}, 1);
    auto g = Formulario(5, cm);
    g->Entidad = e.g1a;
    g->DetailBandBeforePrint(imprimir);
    EXPECT_TRUE(g->Rect[0][0]->Visible);
    EXPECT_FALSE(g->Rect[0][1]->Visible);
    EXPECT_DOUBLE_EQ(g->Rect[0][0]->Height, std::trunc(g->AltoFila - 2));
    // A free period keeps its two halves.
    EXPECT_TRUE(g->Rect[2][0]->Visible);
    EXPECT_TRUE(g->Rect[2][1]->Visible);
    MediasHoras = 0;
}

TEST_F(Horarios, ARowTallerThanThePageKeepsItsLinesAndGoesOnUnderItsName)
{
    // Ten lines a half in 40 points: a row taller than an A4 landscape page.
    MediasHoras = 1;
    ObjetoFuente grande;
    core::CopiarTexto(grande.Nombre, sizeof grande.Nombre, "Arial");
    grande.Tamano = 40;
    ConfigCelda c = Config({"Pref", "As4"}, {20, 40}, 10);
    c.Fuente = &grande;
    OrientacionHorarios = 1;
    auto f = Formulario(5, c);
    EXPECT_EQ(f->LineasMitad1, 10);
    EXPECT_EQ(f->LineasMitad2, 10);
    EXPECT_GT(f->DetailBand.Height, f->QR.AltoUtil());
    const informe::ModeloPaginas m = f->QR.Componer();
    MediasHoras = 0;
    EXPECT_EQ(m.textosRecortados, 0);
    // The mark of 1A's second half of Friday 1 opens that half, past the
    // page's foot: on paper.
    EXPECT_TRUE(escuela::EnPapel(m, "p"));
    // Every piece of a row is headed by its name.
    int piezas = 0;
    for (size_t b = 0; b < m.bandas.size(); ++b) {
        const informe::BandaColocada& banda = m.bandas[b];
        if (banda.tipo != informe::TipoBanda::Detalle)
            continue;
        piezas += banda.tramo > 0;
        const auto& elementos = m.paginas[banda.pagina].elementos;
        EXPECT_TRUE(std::any_of(elementos.begin(), elementos.end(), [&](const informe::Elemento& el) {
            return el.banda == int(b) && el.opaco && el.texto.startsWith(' ');
        })) << "page " << banda.pagina + 1;
    }
    EXPECT_GT(piezas, 0);
}
