// The cross table of assignments on a small school: its axes and cells, the
// colours of the cells, the value panel that creates and edits rows, "Otra
// Asig." and "Nueva Asig.", the drag of a row to another cell and the cut,
// copy, paste and erase of cells.
#include "dataentry/CuadroPGA.h"

#include "model/Datos.h"
#include "model/Textos.h"
#include "shell/ArchivoDatos.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Cuadro : public ::testing::Test {
protected:
    // Teachers P1 P2 P3, groups 1A 1B, subjects MAT LEN FIS with their
    // colours. Rows: MAT 1A P1, LEN 1A P1 (same cell, later), FIS 1B P2 in
    // connection 7, QUI 1B with teacher "*", MAT 9Z P3 (unknown group).
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        DatosModificados = 0;
        for (const char* p : {"P1", "P2", "P3"})
            prueba::AnadirProf(p);
        prueba::AnadirGrup("1A");
        prueba::AnadirGrup("1B");
        for (const char* a : {"MAT", "LEN", "FIS"})
            prueba::AnadirNomAsg(a);
        ListaNomAsg[0].COLORFONDO = 0x0000FF;
        ListaNomAsg[0].COLORFUENT = 0x00FF00;
        ListaNomAsg[1].COLORFONDO = 0x112233;
        ListaNomAsg[1].COLORFUENT = 0x445566;
        ListaConexiones[7].COLORFONDO = 0x777777;
        ListaConexiones[7].COLORFUENT = 0x070707;
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P1", .nhoras = "4"});
        prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1B", .prof = "P2", .nhoras = "2", .ncon = 7});
        prueba::AnadirFilaAsig({.asig = "QUI", .grup = "1B", .prof = "*"});
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "9Z", .prof = "P3"});
        c.LlenarCeldasPGA();
    }

    // The texts of the data cells, row by row, '|' between cells.
    std::string Tabla() const
    {
        std::string r;
        for (int f = 0; f <= c.NumFilasDatos(); ++f) {
            for (int k = 0; k <= c.NumColumnasDatos(); ++k)
                r += c.TextoCelda(f, k) + (k < c.NumColumnasDatos() ? "|" : "");
            r += "\n";
        }
        return r;
    }
    void Actual(int r, int k)
    {
        c.FilaActualPGA = r;
        c.ColumnaActualPGA = k;
    }

    CuadroPGA c;
};

TEST_F(Cuadro, EjesYCeldasDeCadaPar)
{
    EXPECT_EQ(Tabla(), "|1A|1B\n"
                       "P1|LEN|\n"
                       "P2||FIS\n"
                       "P3||\n")
        << "the later row of a cell shows; '*' and unknown groups have no cell";
    EXPECT_EQ(c.ObtenerCeldaPGA(1, 1), 1);
    EXPECT_EQ(c.FilasDeCelda(1, 1), 2);

    // Every read and write outside the data cells is bounded.
    for (auto [r, k] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}, {-1, -1}, {100000, 100000}}) {
        EXPECT_EQ(c.ObtenerCeldaPGA(r, k), -1);
        c.PonerCeldaPGA(0, r, k);
    }
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 2), -1);

    // Rows "Grupos" while the columns are groups: refused.
    EXPECT_FALSE(c.FijarTipoFilas('G'));
    EXPECT_EQ(c.TipoFilasPGA, 'P');

    // Groups by subjects: the teacher shows, "*" included.
    ASSERT_TRUE(c.FijarTipoColumnas('A'));
    ASSERT_TRUE(c.FijarTipoFilas('G'));
    EXPECT_EQ(c.TipoTercero(), 'P');
    c.LlenarCeldasPGA();
    EXPECT_EQ(Tabla(), "|MAT|LEN|FIS\n"
                       "1A|P1|P1|\n"
                       "1B|||P2\n");

    // Subjects by teachers: groups in the cells.
    EXPECT_FALSE(c.FijarTipoFilas('A')) << "the columns show subjects";
    ASSERT_TRUE(c.FijarTipoColumnas('P'));
    ASSERT_TRUE(c.FijarTipoFilas('A'));
    c.LlenarCeldasPGA();
    EXPECT_EQ(c.TipoTercero(), 'G');
    EXPECT_EQ(Tabla(), "|P1|P2|P3\n"
                       "MAT|1A||9Z\n"
                       "LEN|1A||\n"
                       "FIS||1B|\n")
        << "an unknown group shows where groups are not an axis";
}

TEST_F(Cuadro, UnaEscuelaMayorQueElCuadroFijoNoSeSaleDeSusCeldas)
{
    prueba::ReiniciarModelo();
    for (int i = 0; i < 400; ++i) {
        prueba::AnadirProf(("P" + std::to_string(i)).c_str());
        prueba::AnadirGrup(("G" + std::to_string(i)).c_str());
    }
    prueba::AnadirNomAsg("MAT");
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "G399", .prof = "P399"});
    c.LlenarCeldasPGA();
    EXPECT_EQ(c.NumFilasDatos() * c.NumColumnasDatos(), 160000);
    EXPECT_EQ(c.ObtenerCeldaPGA(400, 400), 0);
    EXPECT_EQ(c.TextoCelda(400, 400), "MAT");
    EXPECT_EQ(c.ObtenerCeldaPGA(400, 401), -1);
}

TEST_F(Cuadro, ColoresDeLasCeldas)
{
    const ColoresCeldaPGA ventana{COLOR_VENTANA, COLOR_NEGRO};
    const ColoresCeldaPGA negro{COLOR_NEGRO, COLOR_BLANCO};
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P2", .ncon = 7});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .prof = "P3"});
    c.LlenarCeldasPGA();
    Actual(3, 1);

    // Active cell empty: connected rows their connection's colours, the
    // rest their subject's.
    EXPECT_EQ(c.ColoresCelda(3, 1, 3, 1), ventana);
    EXPECT_EQ(c.ColoresCelda(2, 2, 3, 1), (ColoresCeldaPGA{0x777777, 0x070707}));
    EXPECT_EQ(c.ColoresCelda(3, 2, 3, 1), (ColoresCeldaPGA{0x0000FF, 0x00FF00}));
    EXPECT_EQ(c.ColoresCelda(1, 1, 3, 1), (ColoresCeldaPGA{0x112233, 0x445566}));

    // Active on a connected row: every row of that connection black.
    EXPECT_EQ(c.ColoresCelda(2, 2, 2, 1), negro);
    EXPECT_EQ(c.ColoresCelda(2, 1, 2, 1), negro);
    EXPECT_EQ(c.ColoresCelda(1, 1, 2, 1), (ColoresCeldaPGA{0x112233, 0x445566}));
    // Active on an unconnected row: that cell alone.
    EXPECT_EQ(c.ColoresCelda(3, 2, 3, 2), negro);

    // The current cell with two rows: gray with yellow text.
    Actual(1, 1);
    EXPECT_EQ(c.ColoresCelda(1, 1, 1, 1), (ColoresCeldaPGA{COLOR_GRIS, COLOR_AMARILLO}));
    Actual(3, 2);
    EXPECT_EQ(c.ColoresCelda(1, 1, 3, 2), (ColoresCeldaPGA{0x112233, 0x445566}));
}

TEST_F(Cuadro, ElPanelCreaYEditaFilas)
{
    PanelPGA panel;
    // An empty cell: its two entities, nothing else.
    ASSERT_TRUE(c.ValoresPanel(3, 1, panel));
    EXPECT_EQ(panel.prof, "P3");
    EXPECT_EQ(panel.grup, "1A");
    EXPECT_EQ(panel.asig, "");
    EXPECT_FALSE(c.ValoresPanel(0, 1, panel));

    // Values typed first, then the subject: a new row with all of them.
    Actual(3, 1);
    ASSERT_TRUE(c.ValoresPanel(3, 1, panel));
    panel.aula = "LAB";
    panel.nhoras = "2";
    panel.ncon = "0";
    panel.nivelcon = "";
    panel.tipo = "G";
    c.EscribirPanel(3, 1, panel);
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 1), -1) << "no subject yet, no row";
    EXPECT_EQ(NumFilasAsig, 5);
    panel.asig = "FIS";
    c.SalirEntidadTercera(panel);
    ASSERT_EQ(NumFilasAsig, 6);
    const int nueva = c.ObtenerCeldaPGA(3, 1);
    ASSERT_EQ(nueva, 5);
    const FilaAsig& f = *ObtenerFilaAsig(nueva);
    EXPECT_STREQ(f.ASIG, "FIS");
    EXPECT_STREQ(f.GRUP, "1A");
    EXPECT_STREQ(f.PROF, "P3");
    EXPECT_STREQ(f.AULA, "LAB");
    EXPECT_STREQ(f.NHORAS, "2");
    EXPECT_EQ(f.TIPO, 'G');
    EXPECT_EQ(f.NCON, NINGUNO) << "0 is no connection";
    EXPECT_EQ(f.NIVELCON, NINGUNO);
    EXPECT_EQ(c.TextoCelda(3, 1), "FIS");
    EXPECT_TRUE(c.TextoCeldaPGA.empty());

    // The room of an existing row: that row alone.
    Actual(2, 2);
    ASSERT_TRUE(c.ValoresPanel(2, 2, panel));
    EXPECT_EQ(panel.ncon, "7");
    EXPECT_EQ(panel.nhoras, "2");
    panel.aula = "GIM";
    c.EscribirPanel(2, 2, panel);
    EXPECT_STREQ(ObtenerFilaAsig(2)->AULA, "GIM");
    EXPECT_EQ(ObtenerFilaAsig(2)->NCON, 7);
    EXPECT_STREQ(ObtenerFilaAsig(0)->AULA, "A1");

    // The subject emptied: the cell empties, the row is erased whole, so
    // that nothing of it is saved as a row with no subject.
    panel.asig = "";
    c.SalirEntidadTercera(panel);
    EXPECT_EQ(c.ObtenerCeldaPGA(2, 2), -1);
    EXPECT_EQ(ObtenerFilaAsig(2)->ASIG[0], '\0');
    EXPECT_EQ(ContenidoFilaAsig(*ObtenerFilaAsig(2)), "");

    // The next new row takes that erased slot first, emptied of its old values.
    Actual(3, 2);
    ASSERT_TRUE(c.ValoresPanel(3, 2, panel));
    panel.asig = "LEN";
    c.SalirEntidadTercera(panel);
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 2), 2);
    EXPECT_EQ(NumFilasAsig, 6);
    EXPECT_STREQ(ObtenerFilaAsig(2)->AULA, "");
    EXPECT_EQ(ObtenerFilaAsig(2)->NCON, NINGUNO);
}

TEST_F(Cuadro, NuevaYOtraAsigEnLaMismaCelda)
{
    Actual(2, 1); // P2 x 1A, empty
    c.OtraAsigCelda(2, 1);
    EXPECT_EQ(c.ObtenerCeldaPGA(2, 1), -1);

    Actual(3, 2); // P3 x 1B: MAT, then another row
    PanelPGA panel;
    c.ValoresPanel(3, 2, panel);
    panel.asig = "MAT";
    c.SalirEntidadTercera(panel);
    const int primera = c.ObtenerCeldaPGA(3, 2);
    c.NuevaAsig();
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 2), -1);
    c.ValoresPanel(3, 2, panel);
    panel.asig = "LEN";
    c.SalirEntidadTercera(panel);
    const int segunda = c.ObtenerCeldaPGA(3, 2);
    EXPECT_NE(primera, segunda);
    EXPECT_EQ(c.FilasDeCelda(3, 2), 2);
    EXPECT_EQ(c.ColoresCelda(3, 2, 3, 2), (ColoresCeldaPGA{COLOR_GRIS, COLOR_AMARILLO}));

    // "Otra Asig." cycles through the rows of the cell.
    c.OtraAsigCelda(3, 2);
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 2), primera);
    c.OtraAsigCelda(3, 2);
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 2), segunda);

    // A cell with one row: empty, then the row again.
    c.OtraAsigCelda(2, 2);
    EXPECT_EQ(c.ObtenerCeldaPGA(2, 2), -1);
    c.OtraAsigCelda(2, 2);
    EXPECT_EQ(c.ObtenerCeldaPGA(2, 2), 2);
}

TEST_F(Cuadro, ArrastrarUnaFilaLaLlevaALaOtraCelda)
{
    EXPECT_FALSE(c.MoverFila(1, 1, 1, 1)) << "dropped on the start cell";
    EXPECT_FALSE(c.MoverFila(1, 1, 0, 1)) << "dropped on a heading";
    EXPECT_FALSE(c.MoverFila(3, 1, 2, 1)) << "nothing in the start cell";
    EXPECT_EQ(DatosModificados, 0);

    ASSERT_TRUE(c.MoverFila(2, 2, 3, 1)); // FIS 1B P2 -> P3 x 1A
    const int i = c.ObtenerCeldaPGA(3, 1);
    ASSERT_GE(i, 0);
    const FilaAsig& f = *ObtenerFilaAsig(i);
    EXPECT_STREQ(f.ASIG, "FIS");
    EXPECT_STREQ(f.GRUP, "1A");
    EXPECT_STREQ(f.PROF, "P3");
    EXPECT_STREQ(f.NHORAS, "2");
    EXPECT_EQ(f.NCON, 7);
    EXPECT_EQ(c.ObtenerCeldaPGA(2, 2), -1);
    EXPECT_EQ(DatosModificados, 1);

    // The start cell shows the other row of its two entities.
    ASSERT_TRUE(c.MoverFila(1, 1, 2, 2)); // LEN 1A P1 -> P2 x 1B
    EXPECT_EQ(c.ObtenerCeldaPGA(1, 1), 0);
    EXPECT_EQ(c.TextoCelda(1, 1), "MAT");
    EXPECT_EQ(c.TextoCelda(2, 2), "LEN");
}

TEST_F(Cuadro, CortarCopiarPegarYBorrarCeldas)
{
    // Cut: the cell shows the other row; paste: a new row for the new
    // cell's teacher and group with the cut row's other values.
    ASSERT_TRUE(c.Cortar(1, 1));
    EXPECT_EQ(c.TextoCelda(1, 1), "MAT");
    EXPECT_EQ(ObtenerFilaAsig(1)->ASIG[0], '\0');
    EXPECT_EQ(ObtenerFilaAsig(1)->NCON, NINGUNO);
    ASSERT_TRUE(c.Pegar(3, 2));
    const int i = c.ObtenerCeldaPGA(3, 2);
    ASSERT_EQ(i, 1) << "the first free slot";
    EXPECT_STREQ(ObtenerFilaAsig(i)->ASIG, "LEN");
    EXPECT_STREQ(ObtenerFilaAsig(i)->PROF, "P3");
    EXPECT_STREQ(ObtenerFilaAsig(i)->GRUP, "1B");
    EXPECT_STREQ(ObtenerFilaAsig(i)->NHORAS, "4");
    // The clipboard keeps its row for more cells.
    ASSERT_TRUE(c.Pegar(2, 1));
    EXPECT_EQ(c.TextoCelda(2, 1), "LEN");
    EXPECT_EQ(NumFilasAsig, 6);

    // Copy leaves the row; erase empties the clipboard and the cell.
    ASSERT_TRUE(c.Copiar(2, 2));
    EXPECT_STREQ(ObtenerFilaAsig(2)->ASIG, "FIS");
    ASSERT_TRUE(c.Borrar(2, 2));
    EXPECT_EQ(c.ObtenerCeldaPGA(2, 2), -1);
    EXPECT_EQ(ObtenerFilaAsig(2)->ASIG[0], '\0');
    EXPECT_FALSE(c.Pegar(3, 1)) << "erase emptied the clipboard";
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 1), -1);

    // Headings do nothing.
    EXPECT_FALSE(c.Cortar(0, 1));
    EXPECT_FALSE(c.Copiar(1, 0));
    EXPECT_FALSE(c.Borrar(0, 0));
}

TEST_F(Cuadro, UnaFilaSinAsignaturaConAlgoTecleadoNoEsUnHuecoLibre)
{
    // Typed in the assignment grid with a teacher and no subject yet, then
    // an erased row.
    const int tecleada = prueba::AnadirFilaAsig({.grup = "1B", .prof = "P3", .nhoras = "2"});
    const int vacia = prueba::AnadirFilaAsig({});
    EXPECT_EQ(CuadroPGA::FilaLibre(), vacia);
    EXPECT_STREQ(ObtenerFilaAsig(tecleada)->PROF, "P3");
    EXPECT_STREQ(ObtenerFilaAsig(tecleada)->NHORAS, "2");
}

TEST_F(Cuadro, SinHuecoLibreNoSeCreaNada)
{
    const int32_t antes = MaxFilasAsig;
    MaxFilasAsig = NumFilasAsig;
    c.Copiar(1, 1);
    EXPECT_FALSE(c.Pegar(3, 1));
    EXPECT_EQ(c.ObtenerCeldaPGA(3, 1), -1);
    EXPECT_EQ(CuadroPGA::FilaLibre(), -1);
    MaxFilasAsig = antes;
}

} // namespace
