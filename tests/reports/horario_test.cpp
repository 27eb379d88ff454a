// The printed timetable of one teacher, group or room: its launch through the
// selection dialog, its filters, the week grid's layout, blocks and colours,
// the comment and the subject list, and the PDF it prints.
#include "reports/TFormHorario.h"

#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "support/ModeloPrueba.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "reports/ComposicionCelda.h"
#include "reports/EscuelaPrueba.h"
#include "reports/TFormHorarios.h"
#include "reports/TFormSelecImprimir.h"
#include "solution/SelecClip.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoComentarios.h"
#include "shell/Configuracion.h"
#include "support/MensajesGuion.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using escuela::Config;
using escuela::Contiene;
using escuela::EnPapel;
using escuela::Impresion;
using escuela::Textos;

namespace {

class Horario : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = escuela::Crear();
        core::CopiarTexto(NombreCentro, sizeof NombreCentro, "IES Morvad\xEDn");
        tablas = std::make_unique<escuela::Tablas>();
        OrientacionHorario = PapelHorario = 0;
    }
    void TearDown() override { NombreCentro[0] = '\0'; }

    // The detail numbers ("Nº n") printed over all pages of a run.
    static std::vector<QString> Detalles(const informe::ModeloPaginas& m)
    {
        std::vector<QString> r;
        for (const informe::Pagina& p : m.paginas)
            for (const QString& t : Textos(p))
                if (t.startsWith(QStringLiteral("Nº ")))
                    r.push_back(t);
        return r;
    }

    // A report form laid out directly for the grid's tests.
    std::unique_ptr<TFormHorario> Formulario(int tipo, ConfigCelda& config)
    {
        auto f = std::make_unique<TFormHorario>(nullptr);
        f->Lista = ListaDeTipo(tipo);
        f->ModoVista = static_cast<int16_t>(tipo);
        f->CrearRejilla(&config);
        return f;
    }
    static void Rellenar(TFormHorario& f, int entidad)
    {
        f.Entidad = entidad;
        f.RellenarRejilla(entidad);
    }
    static QString Item(TFormHorario& f, int d, int r, int k, int j)
    {
        return f.EtiqItem[d][r][k][j] ? f.EtiqItem[d][r][k][j]->Caption : QString();
    }

    escuela::Escuela e{};
    std::unique_ptr<escuela::Tablas> tablas;
};

} // namespace

TEST_F(Horario, GroupTimetablesPrintTheirTitleEntityGridAndCellsToPdf)
{
    Impresion impresion([](TFormSelecImprimir&) { return ui::mrOk; });
    ImprimirHorario("TabGrupo", "1B");
    ASSERT_EQ(impresion.selecciones, 1);
    ASSERT_EQ(impresion.vistas, 1);
    const informe::ModeloPaginas& m = impresion.modelos[0];
    // Three groups, two timetables a page in A4 portrait.
    EXPECT_EQ(m.papel, informe::Papel::A4);
    EXPECT_EQ(m.orientacion, informe::Orientacion::Vertical);
    ASSERT_EQ(m.paginas.size(), 2u);
    EXPECT_EQ(Detalles(m), (std::vector<QString>{"Nº 1", "Nº 2", "Nº 3"}));

    const auto paginas = impresion.PaginasPdf(tablas->Carpeta());
    ASSERT_EQ(paginas.size(), 2u);
    const std::string& p1 = paginas[0];
    for (const char* texto : {"P.: 1", "Morvadin Q7", "HORARIO - GRUPO", "IES Morvadín", "Nº 1", "1A",
                              "M - ESO - 1 - A", "LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES",
                              "1B", "M - ESO - 1 - B", "MAT", "P1", "EF", "P2", "LEN", "P3"})
        EXPECT_NE(p1.find(texto), std::string::npos) << texto;
    EXPECT_EQ(p1.find("SABADO"), std::string::npos);
    EXPECT_NE(paginas[1].find("P.: 2"), std::string::npos);
    EXPECT_NE(paginas[1].find("T - BACH - 2 - A"), std::string::npos);
    EXPECT_NE(paginas[1].find("ING"), std::string::npos);
    // Period labels head the rows.
    for (const QString& etiqueta : {QStringLiteral(" 1"), QStringLiteral(" 6")})
        EXPECT_TRUE(Contiene(Textos(m.paginas[0]), etiqueta)) << etiqueta.toStdString();
}

TEST_F(Horario, WhichRecordsTheFiltersLetThrough)
{
    struct Caso {
        const char* nombre;
        bool soloActual;
        const char *desde, *hasta, *lista, *depart;
        std::vector<QString> impresos;
    } casos[] = {
        {"all", false, "", "", "", "", {"Nº 1", "Nº 2", "Nº 3"}},
        {"only current wins", true, "1", "3", "P1", "LETRAS", {"Nº 2"}},
        {"range", false, "2", "3", "P1", "LETRAS", {"Nº 2", "Nº 3"}},
        {"one number is no range", false, "2", "", "P1,P3", "", {"Nº 1", "Nº 3"}},
        {"blank after comma", false, "", "", "P1, P3", "", {"Nº 1"}},
        {"item is not a prefix", false, "", "", "P", "", {}},
        {"department ignores case", false, "0", "abc", "", "ciencias", {"Nº 1", "Nº 3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Impresion impresion([&](TFormSelecImprimir& d) {
            d.CBHorActual->setChecked(c.soloActual);
            d.EdDesde->setText(c.desde);
            d.EdHasta->setText(c.hasta);
            d.EdAbrevHorarios->setText(c.lista);
            d.EdDepart->setEditText(c.depart);
            return ui::mrOk;
        });
        ImprimirHorario("TabProfe", "P2");
        ASSERT_EQ(impresion.modelos.size(), 1u);
        EXPECT_EQ(Detalles(impresion.modelos[0]), c.impresos);
        // Records were there: the first page stands even when none passed.
        EXPECT_EQ(impresion.modelos[0].paginas.empty(), false);
    }
}

TEST_F(Horario, CancelPrintsNothingAndTheColourFlagComesBackAfterThePrint)
{
    ConfigCelda& config = ConfigCeldas[4]; // one room
    config.Color = 1;
    config.Lineas = 1;
    {
        Impresion cancelada([](TFormSelecImprimir& d) {
            d.CBBorrador->setChecked(true);
            d.CBLineas->setChecked(false);
            return ui::mrCancel;
        });
        ImprimirHorario("TabAula", "A1");
        EXPECT_EQ(cancelada.vistas, 0);
    }
    EXPECT_EQ(config.Lineas, 1);
    EXPECT_EQ(config.Borrador, 0);

    uint8_t colorDuranteImpresion = 9;
    Impresion impresion([&](TFormSelecImprimir& d) {
        EXPECT_TRUE(d.CBColor->isChecked());
        d.CBBorrador->setChecked(true);
        d.CBUnoSolo->setChecked(true);
        d.OrientaRG->SetItemIndex(1);
        d.PapelRG->SetItemIndex(1);
        d.BOKClick();
        colorDuranteImpresion = ConfigCeldas[4].Color;
        return d.result();
    });
    ImprimirHorario("TabAula", "A1");
    ASSERT_EQ(impresion.vistas, 1);
    EXPECT_EQ(colorDuranteImpresion, 0); // draft prints without colour
    EXPECT_EQ(config.Color, 1);
    EXPECT_EQ(config.Borrador, 1);
    EXPECT_EQ(config.UnoSolo, 1);
    const informe::ModeloPaginas& m = impresion.modelos[0];
    EXPECT_EQ(m.papel, informe::Papel::A3);
    EXPECT_EQ(m.orientacion, informe::Orientacion::Horizontal);
    // One timetable a sheet: the two rooms on two pages.
    EXPECT_EQ(m.paginas.size(), 2u);
}

TEST_F(Horario, SelectionDialogFollowsTheTab)
{
    ConfigCelda config{};
    config.Lineas = 1;
    config.Comentarios = 1;
    struct Caso {
        const char* pestana;
        const char* titulo;
        bool todos, departamento;
    } casos[] = {
        {"TabProfe", "Selección de horarios de profesores", false, true},
        {"TabGrupo", "Selección de horarios de de grupos", false, false},
        {"TabAula", "Selección de horarios de aulas", false, false},
        {"TabProfes", "Selección de horarios de profesores por días", true, true},
        {"TabGrupos", "Selección de horarios de grupos por días", true, false},
        {"TabAulas", "Selección de horarios de aulas por días", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pestana);
        TFormSelecImprimir d(nullptr, c.pestana, &config);
        EXPECT_EQ(d.windowTitle().toStdString(), c.titulo);
        for (QWidget* w : std::initializer_list<QWidget*>{d.CBComentarios, d.CBListaProf, d.CBHorActual, d.CBUnoSolo,
                                                          d.LabAbrev, d.EdAbrevHorarios})
            EXPECT_EQ(w->isVisibleTo(&d), !c.todos) << w->objectName().toStdString();
        EXPECT_EQ(d.EdDepart->isVisibleTo(&d), c.departamento);
        EXPECT_EQ(d.LabDepart->isVisibleTo(&d), c.departamento);
        EXPECT_TRUE(d.EdDesde->isVisibleTo(&d));
        EXPECT_TRUE(d.CBLineas->isChecked());
        EXPECT_TRUE(d.CBComentarios->isChecked());
        EXPECT_FALSE(d.CBColor->isChecked());
    }
    TFormSelecImprimir d(nullptr, "TabProfe", &config);
    d.EdDesde->setText(" 12abc");
    d.EdHasta->setText("x");
    d.EdAbrevHorarios->setText("P1,P2   ");
    const SeleccionImpresion s = d.Seleccion();
    EXPECT_EQ(s.desde, 12);
    EXPECT_EQ(s.hasta, 0);
    EXPECT_EQ(s.abreviaturas, "P1,P2");
}

TEST_F(Horario, GridLayoutFromTheCellConfiguration)
{
    // Days of one letter: the items alone set the cell's width. Their labels
    // begin 5 pixels into the cell and the last one ends a pixel inside the
    // rectangle, which is 3 pixels narrower than the cell.
    char dias[7][21];
    std::memcpy(dias, NombresDias, sizeof dias);
    for (auto& d : NombresDias)
        std::strcpy(d, "L");
    ConfigCelda c = Config({"As4", "Gr"}, {40, 30}, 2);
    auto f = Formulario(TIPO_GRUP, c);
    std::memcpy(NombresDias, dias, sizeof dias);
    const double L = f->AltoLinea;
    EXPECT_DOUBLE_EQ(f->AnchoCelda, 40 + 30 + 5 + 3);
    EXPECT_DOUBLE_EQ(f->AltoCelda, 2 * L + 4);
    EXPECT_DOUBLE_EQ(f->AltoCabecera, 1.5 * L);
    EXPECT_EQ(f->QR.Columnas, 1);
    // Item labels of the first cell: after the widths before them, one pixel short.
    informe::Etiqueta* ultima = f->EtiqItem[0][0][1][1];
    ASSERT_NE(ultima, nullptr);
    EXPECT_DOUBLE_EQ(ultima->Left, f->AnchoPrimeraCol + 2 + 5 + 40);
    EXPECT_DOUBLE_EQ(ultima->Width, 29);
    EXPECT_EQ(f->EtiqItem[0][0][0][2], nullptr);
    const informe::Forma* celda = f->Rect[0][0][0];
    EXPECT_DOUBLE_EQ(ultima->Left + ultima->Width, celda->Left + celda->Width - 1);
    // The band is as high as the grid and its margins.
    EXPECT_DOUBLE_EQ(f->DetailBand.Height, std::trunc(70 + f->AltoCabecera + NumHoras * f->AltoCelda + 40));

    // The day names of the week head cells widened for the longest of them.
    auto conDias = Formulario(TIPO_GRUP, c);
    int cabeceras = 0;
    for (const auto& ctl : conDias->DetailBand.Controles())
        if (auto* et = dynamic_cast<informe::Etiqueta*>(ctl.get()); et && !et->Transparente && et->Columna >= 0) {
            EXPECT_LE(informe::Informe::AnchoTexto(et->fuente, et->Caption), et->Width) << et->Caption.toStdString();
            EXPECT_DOUBLE_EQ(et->Width, conDias->AnchoCelda - 3);
            ++cabeceras;
        }
    EXPECT_EQ(cabeceras, NumDias);
    EXPECT_GT(conDias->AnchoCelda, f->AnchoCelda);

    MediasHoras = 1;
    ConfigCelda medias = Config({"As4", "Gr"}, {40, 30}, 2);
    EXPECT_DOUBLE_EQ(Formulario(TIPO_GRUP, medias)->AltoCelda, 4 * L + 4);
    MediasHoras = 0;

    // Nothing but empty columns: cells 104 wide; with A3 landscape two
    // timetables stand side by side, and one per sheet keeps one.
    ConfigCelda vacia = Config({}, {}, 1);
    OrientacionHorario = 1;
    PapelHorario = 1;
    auto ancha = Formulario(TIPO_GRUP, vacia);
    EXPECT_DOUBLE_EQ(ancha->AnchoCelda, 104);
    EXPECT_EQ(ancha->QR.Columnas, int(ancha->QR.AnchoUtil() / (5 * 104 + ancha->AnchoPrimeraCol + 20)));
    EXPECT_EQ(ancha->QR.Columnas, 2);
    vacia.UnoSolo = 1;
    auto sola = Formulario(TIPO_GRUP, vacia);
    EXPECT_EQ(sola->QR.Columnas, 1);
    EXPECT_TRUE(sola->DetailBand.ForceNewPage);
    OrientacionHorario = PapelHorario = 0;

    // Out-of-range settings are brought within what the tables and page hold.
    ConfigCelda grande = Config({"As4"}, {40}, 99);
    grande.Hasta = 30;
    grande.Desde = 0;
    auto g = Formulario(TIPO_GRUP, grande);
    EXPECT_EQ(grande.Hasta, NumHoras);
    EXPECT_EQ(grande.Desde, 1);
    EXPECT_GE(g->LineasMitad1, 1);
    EXPECT_LE(g->LineasMitad1, MAX_LINEAS_CELDA);
    EXPECT_LE(70 + g->AltoCabecera + g->NumFilas * g->AltoCelda, g->DetailBand.Height);
}

TEST_F(Horario, AWeekWiderThanThePageGoesOnTimetableByTimetable)
{
    // Three items of 100: cells of 308, two days a page in A4 portrait.
    ConfigCelda& config = ConfigCeldas[0]; // one group
    const ConfigCelda antes = config;
    config = Config({"As4", "Pr4", "Gr"}, {100, 100, 100}, 2);
    Impresion impresion([](TFormSelecImprimir&) { return ui::mrOk; });
    ImprimirHorario("TabGrupo", "1A");
    config = antes;
    ASSERT_EQ(impresion.modelos.size(), 1u);
    const informe::ModeloPaginas& m = impresion.modelos[0];
    EXPECT_EQ(m.textosRecortados, 0);
    ASSERT_EQ(m.paginas.size(), 3u * 3u);
    // Each group's pages in turn, each with the group and the period headings;
    // its days over them, each once, in order.
    std::vector<QString> dias;
    for (size_t i = 0; i < m.paginas.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<QString> textos = Textos(m.paginas[i]);
        EXPECT_TRUE(Contiene(textos, QStringLiteral("Nº %1").arg(i / 3 + 1)));
        EXPECT_TRUE(Contiene(textos, QStringLiteral(" 6")));
        for (const informe::Elemento& el : m.paginas[i].elementos)
            if (el.tipo == informe::Elemento::Tipo::Texto && el.opaco && el.texto.startsWith(" ") &&
                el.texto.size() > 2) {
                EXPECT_LE(el.caja.right(), m.areaImprimible.right());
                if (i < 3)
                    dias.push_back(el.texto);
            }
    }
    EXPECT_EQ(dias, (std::vector<QString>{" LUNES", " MARTES", " MIERCOLES", " JUEVES", " VIERNES"}));
}

// The lengths in minutes of a settings file, however long, print whole in
// the "Dura" item of one timetable (the two periods of MAT) and of all of
// them (a period), on the pages the longest length the wording dialog
// gives takes.
TEST_F(Horario, LengthsFromASettingsFilePrintWhole)
{
    struct Caso {
        const char* duracion;
        const char* uno;
        const char* todos;
    };
    const Caso casos[] = {
        {"999", "[1998m]", "[999m]"},
        {"2147483647", "[1998m]", "[999m]"},
        {"0000099999", "[1998m]", "[999m]"},
    };
    const std::string ruta = core::Combinar(tablas->Carpeta(), "CURSO.CFG");
    std::size_t paginasUno = 0, paginasTodos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.duracion);
        for (EtiquetaHora& e : EtiquetasHoras)
            FijarTextoCorto(e.Duracion, c.duracion);
        ASSERT_TRUE(EscribirConfiguracion(ruta));
        LeerConfiguracion(ruta, 2);
        for (const int vista : {0, 1}) {
            ObjetoFuente* fuente = ConfigCeldas[vista].Fuente;
            ConfigCeldas[vista] = Config({"As4", "Dura"}, {40, 20}, 2);
            ConfigCeldas[vista].Fuente = fuente;
        }
        Impresion uno([](TFormSelecImprimir&) { return ui::mrOk; });
        ImprimirHorario("TabGrupo", "1A");
        ASSERT_EQ(uno.modelos.size(), 1u);
        EXPECT_TRUE(EnPapel(uno.modelos[0], QString::fromLatin1(c.uno)));
        EXPECT_EQ(uno.modelos[0].textosRecortados, 0);
        Impresion todos([](TFormSelecImprimir&) { return ui::mrOk; });
        ImprimirHorarios("TabGrupos");
        ASSERT_EQ(todos.modelos.size(), 1u);
        EXPECT_TRUE(EnPapel(todos.modelos[0], QString::fromLatin1(c.todos)));
        EXPECT_EQ(todos.modelos[0].textosRecortados, 0);
        if (paginasUno == 0) {
            paginasUno = uno.modelos[0].paginas.size();
            paginasTodos = todos.modelos[0].paginas.size();
        }
        EXPECT_EQ(uno.modelos[0].paginas.size(), paginasUno);
        EXPECT_EQ(todos.modelos[0].paginas.size(), paginasTodos);
    }
    ConfiguracionPorDefecto();
}

TEST_F(Horario, BreakLinesUnderTheirPeriodWhenShown)
{
    auto lineas = [](TFormHorario& f) {
        std::vector<double> tops;
        for (const auto& c : f.DetailBand.Controles())
            if (auto* forma = dynamic_cast<informe::Forma*>(c.get()))
                if (forma->tipo == informe::Forma::Tipo::LineaHorizontal)
                    tops.push_back(forma->Top);
        return tops;
    };
    Corte1 = 3;
    ConfigCelda c = Config({"As4"}, {40}, 1);
    auto f = Formulario(TIPO_GRUP, c);
    EXPECT_EQ(lineas(*f), (std::vector<double>{70 + f->AltoCabecera + 3 * f->AltoCelda}));
    c.Desde = 4;
    EXPECT_TRUE(lineas(*Formulario(TIPO_GRUP, c)).empty());
    c.Desde = 1;
    c.Lineas = 0;
    EXPECT_TRUE(lineas(*Formulario(TIPO_GRUP, c)).empty());
    Corte1 = 0;
}

TEST_F(Horario, SessionsOverSeveralPeriodsPrintAsOneBlock)
{
    ConfigCelda c = Config({"As4", "Pr4"}, {40, 40}, 2);
    auto f = Formulario(TIPO_GRUP, c);
    Rellenar(*f, e.g1a);
    // MAT fills Monday's periods 1 and 2: one rectangle two rows high with
    // the text in the first row.
    informe::Forma* r0 = f->Rect[0][0][0];
    informe::Forma* r1 = f->Rect[0][1][0];
    EXPECT_TRUE(r0->Visible);
    EXPECT_FALSE(r1->Visible);
    EXPECT_DOUBLE_EQ(r0->Top + r0->Height, r1->Top + f->AltoCelda - 2);
    EXPECT_EQ(Item(*f, 0, 0, 0, 0), "MAT");
    EXPECT_EQ(Item(*f, 0, 0, 0, 1), "P1");
    EXPECT_EQ(Item(*f, 0, 1, 0, 0), "");
    // The next entity starts from clean cells.
    Rellenar(*f, e.g2a);
    EXPECT_TRUE(f->Rect[0][1][0]->Visible);
    EXPECT_DOUBLE_EQ(f->Rect[0][0][0]->Height, f->AltoCelda - 2);
    EXPECT_EQ(Item(*f, 0, 0, 0, 0), "");

    // A free text of the group in the second period splits the block, whose
    // second row shows the session again.
    TextoCelda& t = *ObtenerTextoCelda(1);
    t = TextoCelda{};
    t.Hueco = 1 * 2;
    std::strcpy(t.Grup, "1A");
    std::strcpy(t.Lineas[0], "Tutoria");
    Rellenar(*f, e.g1a);
    EXPECT_TRUE(f->Rect[0][1][0]->Visible);
    EXPECT_DOUBLE_EQ(f->Rect[0][0][0]->Height, f->AltoCelda - 2);
    EXPECT_EQ(Item(*f, 0, 1, 0, 0), "MAT");
    EXPECT_EQ(f->EtiqLinea[0][1][0]->Caption, "");
    t.Hueco = -1;

    // The first period shown starts a block even when the session began before it.
    c.Desde = 2;
    auto desde2 = Formulario(TIPO_GRUP, c);
    Rellenar(*desde2, e.g1a);
    EXPECT_TRUE(desde2->Rect[0][0][0]->Visible);
    EXPECT_EQ(Item(*desde2, 0, 0, 0, 0), "MAT");
}

TEST_F(Horario, HalfPeriodBlocksAndFreeTexts)
{
    MediasHoras = 1;
    // LEN for 1B from the second half of Friday's period 2 to the end of period 3.
    ASSERT_TRUE(QuitarAnillo(e.sLen, ObtenerSesion(e.sLen)->Hueco) >= 0);
    ObtenerSesion(e.sLen)->Duracion = 3;
    ASSERT_TRUE(PonerAnillo(e.sLen, 4 * 12 + 3));
    ConfigCelda c = Config({"As4"}, {40}, 1);
    auto f = Formulario(TIPO_GRUP, c);
    Rellenar(*f, e.g1b);
    informe::Forma* primera = f->Rect[4][1][1]; // second half of period 2
    EXPECT_TRUE(f->Rect[4][1][0]->Visible);
    EXPECT_TRUE(primera->Visible);
    EXPECT_FALSE(f->Rect[4][2][0]->Visible);
    EXPECT_FALSE(f->Rect[4][2][1]->Visible);
    EXPECT_DOUBLE_EQ(primera->Top + primera->Height,
                     f->Rect[4][2][1]->Top + std::trunc((f->AltoCelda - 2) / 2));
    EXPECT_EQ(Item(*f, 4, 1, 1, 0), "LEN");
    EXPECT_EQ(Item(*f, 4, 1, 0, 0), "");
    MediasHoras = 0;

    // A teacher's free text on a free cell goes into the whole-line labels.
    ConfigCelda cp = Config({"Pref", "As4"}, {20, 40}, 3);
    auto p = Formulario(TIPO_PROF, cp);
    Rellenar(*p, e.p1);
    EXPECT_EQ(p->EtiqLinea[2][3][0]->Caption, "Guardia");
    EXPECT_EQ(p->EtiqLinea[2][3][1]->Caption, "Biblioteca");
    EXPECT_EQ(Item(*p, 2, 3, 0, 0), "");
    // A free cell shows only its mark.
    EXPECT_EQ(Item(*p, 0, 5, 0, 0), "x");
    EXPECT_EQ(Item(*p, 0, 5, 0, 1), "");
}

TEST_F(Horario, ColoursDraftAndOutlines)
{
    ConfigCelda c = Config({"As4"}, {40}, 1);
    c.Color = 1;
    auto f = Formulario(TIPO_GRUP, c);
    Rellenar(*f, e.g1a);
    // EF has connection 12, MAT only its subject.
    EXPECT_EQ(f->Rect[1][2][0]->ColorPincel, 0x00FF00);
    EXPECT_EQ(f->EtiqItem[1][2][0][0]->fuente.color, 0x0000FF);
    EXPECT_EQ(f->Rect[0][0][0]->ColorPincel, ListaNomAsg[e.mat].COLORFONDO);
    EXPECT_EQ(f->Rect[0][0][0]->estiloPincel, informe::EstiloPincelDe(ListaNomAsg[e.mat].ESTILOFOND));
    EXPECT_EQ(f->Rect[0][0][0]->pluma, informe::EstiloPluma::Solida);
    // The free cell of the next entity is white again, with black letters.
    Rellenar(*f, e.g2a);
    EXPECT_EQ(f->Rect[0][0][0]->ColorPincel, informe::Blanco);
    EXPECT_EQ(f->EtiqItem[0][0][0][0]->fuente.color, informe::Negro);

    auto cabeceras = [](TFormHorario& g) {
        std::vector<int32_t> fondos;
        for (const auto& ctl : g.DetailBand.Controles())
            if (auto* et = dynamic_cast<informe::Etiqueta*>(ctl.get()); et && !et->Transparente)
                fondos.push_back(et->ColorFondo);
        return fondos;
    };
    const auto plata = cabeceras(*f);
    ASSERT_EQ(plata.size(), 5u + 6u);
    EXPECT_EQ(plata[0], informe::Plata);
    c.Borrador = 1;
    auto borrador = Formulario(TIPO_GRUP, c);
    EXPECT_EQ(borrador->Rect[0][0][0]->pluma, informe::EstiloPluma::Punteada);
    EXPECT_EQ(cabeceras(*borrador)[0], informe::Blanco);
    c.Lineas = 0;
    EXPECT_EQ(Formulario(TIPO_GRUP, c)->Rect[0][0][0]->pluma, informe::EstiloPluma::Transparente);
}

TEST_F(Horario, CommentAndSubjectListUnderTheGrid)
{
    ConfigCelda& config = ConfigCeldas[2]; // one teacher
    config.Comentarios = 1;
    config.AnadirListaProf = 1;
    ComentarioHorario[0] = '\0';
    std::strcpy(ComentarioHorario, "Jefa de estudios");
    SalvarComentario(ListaProf, e.p1);
    Impresion impresion([](TFormSelecImprimir& d) {
        d.EdAbrevHorarios->setText("P1,P2");
        return ui::mrOk;
    });
    ImprimirHorario("TabProfe", "P1");
    ASSERT_EQ(impresion.modelos.size(), 1u);
    std::vector<QString> textos;
    for (const auto& p : impresion.modelos[0].paginas)
        for (const QString& t : Textos(p))
            textos.push_back(t);
    EXPECT_TRUE(Contiene(textos, "Jefa de estudios"));
    // P1's list: MAT for 1A and 1B (one reassigned away), ING for 2A (chosen)
    // and for 1A (never placed), each once; teachers' lists show no teacher.
    for (const char* t : {"MAT", "1A", "1B", "Matemáticas", "ING", "Inglés", "2A", "EF", "Educación física"})
        EXPECT_TRUE(Contiene(textos, t)) << t;

    const auto paginas = impresion.PaginasPdf(tablas->Carpeta());
    ASSERT_FALSE(paginas.empty());
    EXPECT_NE(paginas[0].find("Jefa de estudios"), std::string::npos);
    EXPECT_NE(paginas[0].find("Inglés"), std::string::npos);

    // P2 has no comment: its memo holds one blank, which prints nothing.
    auto f = Formulario(TIPO_PROF, config);
    f->Entidad = e.p2;
    f->RellenarPie();
    EXPECT_EQ(f->MemoComent->Caption, " ");
}

TEST_F(Horario, SubjectListStopsAtFortyNineRows)
{
    // P3 with sixty distinct rows of its own.
    for (int i = 0; i < 60; ++i) {
        const char abrev[5] = {'S', char('0' + i / 10), char('0' + i % 10), 0, 0};
        const int a = prueba::AnadirNomAsg(abrev);
        const int fila = prueba::AnadirFilaAsig({.asig = abrev, .grup = "2A", .prof = "P3", .aula = "A1"});
        prueba::AnadirSesion({.fila = fila, .asig = a, .grup = e.g2a, .prof = e.p3, .aula = e.a1});
    }
    ConfigCelda c = Config({"As4"}, {40}, 1);
    c.AnadirListaProf = 1;
    auto f = Formulario(TIPO_PROF, c);
    EXPECT_GE(f->FilasLista, 62);
    // Taller than the page, whole: what the page cannot hold goes on.
    EXPECT_GT(f->DetailBand.Height, f->QR.AltoUtil());
    Rellenar(*f, e.p3);
    f->RellenarPie();
    int llenas = 0;
    for (int i = 0; i < MAX_FILAS_LISTA; ++i)
        llenas += f->ListaAsigAbrev[i] && !f->ListaAsigAbrev[i]->Caption.isEmpty();
    EXPECT_EQ(llenas, 49);

    // Printed, a page for each teacher, and P3's rows go on over one more
    // under its heading; no page with nothing but its header.
    Impresion impresion([](TFormSelecImprimir& d) {
        d.CBListaProf->setChecked(true);
        d.BOKClick();
        return ui::mrOk;
    });
    ImprimirHorario("TabProfe", "P3");
    ASSERT_EQ(impresion.modelos.size(), 1u);
    const informe::ModeloPaginas& m = impresion.modelos[0];
    EXPECT_EQ(Detalles(m), (std::vector<QString>{"Nº 1", "Nº 2", "Nº 3", "Nº 3"}));
    EXPECT_EQ(m.paginas.size(), static_cast<size_t>(CuentaDeTipo(TIPO_PROF)) + 1);
    // The 49 rows: MAT and EF of its own, then S00 to S46.
    for (int i = 0; i < 47; ++i) {
        const char abrev[5] = {'S', char('0' + i / 10), char('0' + i % 10), 0, 0};
        EXPECT_TRUE(escuela::EnPapel(m, abrev)) << abrev;
    }
    EXPECT_FALSE(escuela::EnPapel(m, "S47"));
}

namespace {

// Keys typed into a box, one event each.
void Teclear(QWidget* w, const char* texto)
{
    for (const char* c = texto; *c; ++c) {
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*c)));
        QApplication::sendEvent(w, &pulsada);
    }
}

} // namespace

// The range boxes of the print and copy selections take a position as it is
// typed: a letter, a sign or a number past the largest list never enters,
// so that "2" to "3x" prints the second and third timetables, not every one.
TEST_F(Horario, TheRangeBoxesTakeOnlyAPositionAsItIsTyped)
{
    struct Caso {
        const char* tecleado;
        const char* queda;
    } casos[] = {{"3x", "3"}, {"x", ""}, {"-2", "2"}, {"401", "40"}, {"1.5", "15"}, {"400", "400"}};
    ConfigCelda config{};
    TFormSelecImprimir impresion(nullptr, "TabProfe", &config);
    TFormSelecClip copia(nullptr, "Prof.");
    for (QLineEdit* e : {impresion.EdDesde, impresion.EdHasta, copia.EdDesde, copia.EdHasta}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(e->objectName().toStdString() + " " + c.tecleado);
            e->clear();
            Teclear(e, c.tecleado);
            EXPECT_EQ(e->text().toStdString(), c.queda);
        }
    }

    Impresion imprimir([&](TFormSelecImprimir& d) {
        Teclear(d.EdDesde, "2");
        Teclear(d.EdHasta, "3x");
        return ui::mrOk;
    });
    ImprimirHorario("TabProfe", "P2");
    ASSERT_EQ(imprimir.modelos.size(), 1u);
    EXPECT_EQ(Detalles(imprimir.modelos[0]), (std::vector<QString>{"Nº 2", "Nº 3"}));
}
