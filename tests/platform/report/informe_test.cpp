// The report engine: bands laid out into pages and columns, its events, the
// PDF backend and the preview.
#include "platform/report/Dibujo.h"
#include "platform/report/Informe.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "support/Pdf.h"

#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace informe;

namespace {

// Texts of a page, in painting order.
std::vector<QString> Textos(const Pagina& p)
{
    std::vector<QString> r;
    for (const Elemento& e : p.elementos)
        if (e.tipo == Elemento::Tipo::Texto)
            r.push_back(e.texto);
    return r;
}

const Elemento* BuscarTexto(const Pagina& p, const QString& texto)
{
    for (const Elemento& e : p.elementos)
        if (e.tipo == Elemento::Tipo::Texto && e.texto == texto)
            return &e;
    return nullptr;
}

// A report of n records: a page header with the page number, a detail band
// of the given height showing "R<n>".
struct InformeDePrueba {
    Informe qr;
    int registros = 0;
    int actual = 0;
    Etiqueta* nombre = nullptr;
    explicit InformeDePrueba(int n, double altoDetalle) : registros(n)
    {
        qr.CabeceraPagina.Height = 20;
        auto* pagina = qr.CabeceraPagina.Crear<DatoSistema>();
        pagina->Prefijo = QStringLiteral("P.: ");
        pagina->Situar(0, 0, 100, 16);
        qr.Detalle.Height = altoDetalle;
        nombre = qr.Detalle.Crear<Etiqueta>();
        nombre->Situar(4, 2, 80, 16);
        qr.BeforePrint = [this](bool&) { actual = 0; };
        qr.NeedData = [this] { return actual++ < registros; };
        qr.Detalle.BeforePrint = [this](bool&) { nombre->Caption = QStringLiteral("R%1").arg(actual); };
    }
};

// The same records, each followed by `porRegistro` sub-detail lines "r.k"
// of the given height.
struct MaestroDePrueba : InformeDePrueba {
    int hijos = 0;
    Etiqueta* linea = nullptr;
    MaestroDePrueba(int n, double altoDetalle, int porRegistro, double altoLinea) : InformeDePrueba(n, altoDetalle)
    {
        Banda* sub = qr.AnadirSubDetalle();
        sub->Height = altoLinea;
        linea = sub->Crear<Etiqueta>();
        linea->Situar(20, 0, 80, 16);
        qr.Detalle.BeforePrint = [this](bool&) {
            nombre->Caption = QStringLiteral("R%1").arg(actual);
            hijos = 0;
        };
        sub->NeedData = [this, porRegistro] { return hijos++ < porRegistro; };
        sub->BeforePrint = [this](bool&) { linea->Caption = QStringLiteral("%1.%2").arg(actual).arg(hijos); };
    }
};

} // namespace

TEST(Informe, BandsFlowDownColumnsThenPagesUnderTheHeaderOfEachPage)
{
    // A4 portrait: 1122.5 px high, 37.8 px margins, 20 px header: room for
    // two bands of 500 in a column.
    InformeDePrueba r(9, 500);
    r.qr.Columnas = 2;
    const ModeloPaginas m = r.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 3u);
    EXPECT_EQ(Textos(m.paginas[0]),
              (std::vector<QString>{"P.: 1", "R1", "R2", "R3", "R4"}));
    EXPECT_EQ(Textos(m.paginas[2]), (std::vector<QString>{"P.: 3", "R9"}));
    const double margen = MmAPixeles(10);
    const double anchoColumna = (MmAPixeles(210) - 2 * margen) / 2;
    struct Caso {
        const char* texto;
        double x, y;
    } casos[] = {
        {"R1", margen + 4, margen + 20 + 2},
        {"R2", margen + 4, margen + 20 + 500 + 2},
        {"R3", margen + anchoColumna + 4, margen + 20 + 2},
        {"R4", margen + anchoColumna + 4, margen + 20 + 500 + 2},
    };
    for (const Caso& c : casos) {
        const Elemento* e = BuscarTexto(m.paginas[0], c.texto);
        ASSERT_NE(e, nullptr) << c.texto;
        EXPECT_NEAR(e->caja.left(), c.x, 1e-6) << c.texto;
        EXPECT_NEAR(e->caja.top(), c.y, 1e-6) << c.texto;
    }
}

TEST(Informe, ForcedAndRequestedNewPages)
{
    // A detail band forcing a new page prints one record per page.
    InformeDePrueba forzado(3, 50);
    forzado.qr.Detalle.ForceNewPage = true;
    const ModeloPaginas a = forzado.qr.Componer();
    ASSERT_EQ(a.paginas.size(), 3u);
    EXPECT_EQ(Textos(a.paginas[1]), (std::vector<QString>{"P.: 2", "R2"}));

    // A page asked for from the need-data event before the third record.
    InformeDePrueba pedido(4, 50);
    pedido.qr.NeedData = [&] {
        if (pedido.actual == 2)
            pedido.qr.NuevaPagina();
        return pedido.actual++ < pedido.registros;
    };
    const ModeloPaginas b = pedido.qr.Componer();
    ASSERT_EQ(b.paginas.size(), 2u);
    EXPECT_EQ(Textos(b.paginas[0]), (std::vector<QString>{"P.: 1", "R1", "R2"}));
    EXPECT_EQ(Textos(b.paginas[1]), (std::vector<QString>{"P.: 2", "R3", "R4"}));
}

TEST(Informe, SuppressedBandsEmptyRunsAndSubDetails)
{
    // Every band left out: the records still give the first page and its header.
    InformeDePrueba filtrado(3, 50);
    filtrado.qr.Detalle.BeforePrint = [](bool& imprimir) { imprimir = false; };
    ModeloPaginas m = filtrado.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 1u);
    EXPECT_EQ(Textos(m.paginas[0]), (std::vector<QString>{"P.: 1"}));

    // No record: no page, unless the report prints when empty.
    InformeDePrueba vacio(0, 50);
    EXPECT_TRUE(vacio.qr.Componer().paginas.empty());
    vacio.qr.ImprimirSiVacio = true;
    EXPECT_EQ(vacio.qr.Componer().paginas.size(), 1u);

    // A run cancelled before it starts.
    InformeDePrueba cancelado(3, 50);
    cancelado.qr.BeforePrint = [](bool& seguir) { seguir = false; };
    EXPECT_TRUE(cancelado.qr.Componer().paginas.empty());

    // Two sub-detail records after each detail record, under it.
    MaestroDePrueba maestro(2, 30, 2, 20);
    m = maestro.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 1u);
    EXPECT_EQ(Textos(m.paginas[0]),
              (std::vector<QString>{"P.: 1", "R1", "1.1", "1.2", "R2", "2.1", "2.2"}));
    EXPECT_NEAR(BuscarTexto(m.paginas[0], "2.2")->caja.top(), MmAPixeles(10) + 20 + 30 + 40 + 30 + 20, 1e-6);
}

TEST(Informe, ControlsHiddenDisabledOrBelowTheBandAreNotPrintedAndShapesGoBehind)
{
    InformeDePrueba r(1, 40);
    auto* oculta = r.qr.Detalle.Crear<Etiqueta>();
    oculta->Situar(0, 0, 10, 10);
    oculta->Caption = QStringLiteral("oculta");
    oculta->Visible = false;
    auto* desactivada = r.qr.Detalle.Crear<Etiqueta>();
    desactivada->Situar(0, 0, 10, 10);
    desactivada->Caption = QStringLiteral("desactivada");
    desactivada->Enabled = false;
    auto* debajo = r.qr.Detalle.Crear<Etiqueta>();
    debajo->Situar(0, 45, 10, 10);
    debajo->Caption = QStringLiteral("debajo");
    auto* rect = r.qr.Detalle.Crear<Forma>();
    rect->Situar(0, 0, 30, 30);
    rect->ColorPincel = 0x0000FF;
    rect->pluma = EstiloPluma::Punteada;
    r.qr.Detalle.EnviarAtras(rect);
    auto* invisible = r.qr.Detalle.Crear<Forma>();
    invisible->Situar(0, 0, 30, 30);
    invisible->estiloPincel = EstiloPincel::Transparente;
    invisible->pluma = EstiloPluma::Transparente;

    const ModeloPaginas m = r.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 1u);
    EXPECT_EQ(Textos(m.paginas[0]), (std::vector<QString>{"P.: 1", "R1"}));
    // Header first, then the band with its rectangle at the back.
    const auto& el = m.paginas[0].elementos;
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(el[1].tipo, Elemento::Tipo::Rectangulo);
    EXPECT_EQ(el[1].colorPincel, 0x0000FF);
    EXPECT_EQ(el[1].pluma, EstiloPluma::Punteada);
}

TEST(Informe, ColumnsPastTheBandGoOnToColumnPagesBesideTheRowHeading)
{
    // A4 portrait: a band 718 wide. A row heading of 100 and three columns of
    // 300 from 100: the first two fit, the third goes on beside the heading.
    InformeDePrueba r(2, 20);
    r.nombre->Situar(0, 2, 100, 16);
    Etiqueta* celdas[3];
    for (int c = 0; c < 3; ++c) {
        auto* titulo = r.qr.CabeceraPagina.Crear<Etiqueta>();
        titulo->Situar(100 + 300 * c, 0, 300, 16);
        titulo->Caption = QStringLiteral("C%1").arg(c);
        celdas[c] = r.qr.Detalle.Crear<Etiqueta>();
        celdas[c]->Situar(100 + 300 * c, 2, 300, 16);
        titulo->Columna = celdas[c]->Columna = c;
    }
    r.qr.Detalle.BeforePrint = [&](bool&) {
        r.nombre->Caption = QStringLiteral("R%1").arg(r.actual);
        for (int c = 0; c < 3; ++c)
            celdas[c]->Caption = QStringLiteral("R%1C%2").arg(r.actual).arg(c);
    };
    const auto paginas = r.qr.PaginasColumnas();
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(paginas[1].desde, 2);
    EXPECT_DOUBLE_EQ(paginas[1].desplazamiento, -600);

    // Every record on the first column page, then again on the next.
    ModeloPaginas m = r.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 2u);
    EXPECT_EQ(Textos(m.paginas[0]), (std::vector<QString>{"P.: 1", "C0", "C1", "R1", "R1C0", "R1C1", "R2", "R2C0", "R2C1"}));
    EXPECT_EQ(Textos(m.paginas[1]), (std::vector<QString>{"P.: 2", "C2", "R1", "R1C2", "R2", "R2C2"}));
    const double margen = MmAPixeles(10);
    EXPECT_NEAR(BuscarTexto(m.paginas[1], "R2C2")->caja.left(), margen + 100, 1e-6);
    EXPECT_NEAR(BuscarTexto(m.paginas[1], "R2")->caja.left(), margen, 1e-6);
    EXPECT_EQ(m.bandas[BuscarTexto(m.paginas[1], "R2C2")->banda].columnas, 1);

    // Or each record's column pages in turn, a page each.
    r.qr.ColumnasPorRegistro = true;
    m = r.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 4u);
    EXPECT_EQ(Textos(m.paginas[1]), (std::vector<QString>{"P.: 2", "C2", "R1", "R1C2"}));
    EXPECT_EQ(Textos(m.paginas[2]), (std::vector<QString>{"P.: 3", "C0", "C1", "R2", "R2C0", "R2C1"}));
    EXPECT_EQ(m.textosRecortados, 0);
}

TEST(Informe, TextsKeepTheWholeCharactersThatFitTheirBoxTheBandAndTheSheet)
{
    const Fuente fuente;
    const QString largo = QStringLiteral("MIERCOLES");
    const double nueve = Informe::AnchoTexto(fuente, largo);
    const double siete = Informe::AnchoTexto(fuente, largo.left(7));
    struct Caso {
        const char* que;
        double left, width;
        QString texto;
        bool recortado; // cut at the band's edge, not its own box's
    } casos[] = {
        {"fits its box", 0, nueve, largo, false},
        {"its box is narrower", 0, siete + 0.5, largo.left(7), false},
        {"no letter fits", 0, 3, QString(), false},
        {"past the band's right edge", 718 - siete - 0.5, 200, largo.left(7), true},
        {"wholly past it", 800, 100, QString(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        InformeDePrueba r(1, 40);
        r.qr.Detalle.BeforePrint = [](bool&) {};
        r.nombre->Situar(c.left, 2, c.width, 16);
        r.nombre->Caption = largo;
        const ModeloPaginas m = r.qr.Componer();
        const Elemento* e = nullptr;
        for (const Elemento& x : m.paginas[0].elementos)
            if (m.bandas[x.banda].tipo == TipoBanda::Detalle)
                e = &x;
        EXPECT_EQ(e ? e->texto : QString(), c.texto);
        if (e) {
            EXPECT_LE(Informe::AnchoTexto(fuente, e->texto), e->caja.width());
        }
        EXPECT_EQ(m.textosRecortados, c.recortado ? 1 : 0);
    }

    // A memo: its words in lines as wide as the box, as many as its height holds.
    InformeDePrueba memo(1, 200);
    memo.qr.Detalle.BeforePrint = [](bool&) {};
    memo.nombre->VariasLineas = true;
    const double alto = Informe::AltoTexto(fuente, "O");
    memo.nombre->Situar(0, 0, Informe::AnchoTexto(fuente, "uno dos"), 2 * alto + 1);
    memo.nombre->Caption = QStringLiteral("uno dos tres\ncuatro");
    const ModeloPaginas m = memo.qr.Componer();
    EXPECT_EQ(Textos(m.paginas[0]), (std::vector<QString>{"P.: 1", "uno dos", "tres"}));
}

TEST(Informe, ADetailBandComesAgainAtTheTopOfAPageItsSubDetailsGoOnTo)
{
    // Two records of 30 with ten sub-details of 100: the page holds the
    // header, a detail and at most nine lines under it.
    MaestroDePrueba maestro(2, 30, 10, 100);
    maestro.qr.Detalle.ReimprimirEnPaginaNueva = true;
    const ModeloPaginas m = maestro.qr.Componer();
    ASSERT_GE(m.paginas.size(), 2u);
    EXPECT_EQ(Textos(m.paginas[1])[1], "R1");
    EXPECT_EQ(Textos(m.paginas[1])[2], "1.10");
    for (const Pagina& p : m.paginas)
        EXPECT_NE(m.bandas[p.elementos[1].banda].tipo, TipoBanda::SubDetalle);
}

TEST(Informe, ADetailBandIsNotLeftAtThePageFootWithoutItsFirstSubDetail)
{
    // A4 portrait holds about 1027 pixels under the header: the first record
    // (30 + 3 x 300) leaves room for the second's detail band, not for its
    // first line.
    MaestroDePrueba maestro(2, 30, 3, 300);
    maestro.qr.Detalle.ReimprimirEnPaginaNueva = true;
    const ModeloPaginas m = maestro.qr.Componer();
    ASSERT_EQ(m.paginas.size(), 2u);
    EXPECT_EQ(Textos(m.paginas[0]), (std::vector<QString>{"P.: 1", "R1", "1.1", "1.2", "1.3"}));
    EXPECT_EQ(Textos(m.paginas[1]), (std::vector<QString>{"P.: 2", "R2", "2.1", "2.2", "2.3"}));
    for (const BandaColocada& b : m.bandas)
        EXPECT_EQ(b.pagina, b.detalle - 1) << "record " << b.detalle;

    // Without the reprint the detail band stays where it was placed.
    MaestroDePrueba suelto(2, 30, 3, 300);
    EXPECT_EQ(Textos(suelto.qr.Componer().paginas[0]).back(), "R2");
}

TEST(Informe, ABandWithNothingOnItOpensNoPageOfItsOwn)
{
    // A detail band as high as the page leaves no room under it for the
    // summary: an empty summary is left out, one that shows something goes
    // on to a page of its own.
    for (const bool conTexto : {false, true}) {
        SCOPED_TRACE(conTexto ? "summary with a text" : "empty summary");
        InformeDePrueba r(2, 5000);
        r.qr.Resumen.Height = 3;
        if (conTexto)
            r.qr.Resumen.Crear<Etiqueta>()->Caption = QStringLiteral("Fin");
        const ModeloPaginas m = r.qr.Componer();
        EXPECT_EQ(m.paginas.size(), conTexto ? 3u : 2u);
        EXPECT_EQ(Textos(m.paginas[1]), (std::vector<QString>{"P.: 2", "R2"}));
    }
}

TEST(Informe, ABandTallerThanThePageGoesOnAtItsCutsUnderItsRepeatedHeading)
{
    // Two records, each a heading and 60 lines of 20 pixels (1230 high), cut
    // between lines; the lines go on 40 down under the heading again. The
    // second record's last 30 lines are empty: they open no page.
    InformeDePrueba r(2, 1230);
    r.nombre->RepetirHasta = 1e9;
    std::vector<Etiqueta*> lineas;
    for (int i = 0; i < 60; ++i) {
        lineas.push_back(r.qr.Detalle.Crear<Etiqueta>());
        lineas.back()->Situar(10, 30 + 20 * i, 100, 20);
        if (i > 0)
            r.qr.Detalle.Cortes.push_back({30.0 + 20 * i, 40});
    }
    r.qr.Detalle.BeforePrint = [&](bool&) {
        r.nombre->Caption = QStringLiteral("R%1").arg(r.actual);
        for (int i = 0; i < 60; ++i)
            lineas[i]->Caption = r.actual == 2 && i >= 30 ? QString() : QStringLiteral("%1.%2").arg(r.actual).arg(i);
    };
    const ModeloPaginas m = r.qr.Componer();
    EXPECT_EQ(m.textosRecortados, 0);
    // A4 portrait: 1047 high less the header; 49 lines on the first page of
    // R1, 11 on the next; R2 from a page of its own, its 30 lines whole.
    ASSERT_EQ(m.paginas.size(), 3u);
    for (int i = 0; i < 60; ++i)
        EXPECT_NE(BuscarTexto(m.paginas[i < 49 ? 0 : 1], QStringLiteral("1.%1").arg(i)), nullptr) << i;
    for (int i = 0; i < 30; ++i)
        EXPECT_NE(BuscarTexto(m.paginas[2], QStringLiteral("2.%1").arg(i)), nullptr) << i;
    const Elemento* cabecera = BuscarTexto(m.paginas[1], "R1");
    const Elemento* siguiente = BuscarTexto(m.paginas[1], "1.49");
    ASSERT_TRUE(cabecera && siguiente);
    EXPECT_NEAR(siguiente->caja.top() - cabecera->caja.top(), 38, 1e-6);
    EXPECT_EQ(m.bandas[siguiente->banda].tramo, 1);
    EXPECT_EQ(m.bandas[siguiente->banda].detalle, 1);

    // Without cuts the band is cut off at the page's foot, as before.
    r.qr.Detalle.Cortes.clear();
    const ModeloPaginas cortado = r.qr.Componer();
    EXPECT_EQ(cortado.paginas.size(), 2u);
    EXPECT_EQ(BuscarTexto(cortado.paginas[0], "1.55"), nullptr);
}

TEST(Informe, TextMeasuresAreThoseOfLiberationSansAt96Dpi)
{
    Fuente arial;
    Fuente liberation;
    liberation.familia = QStringLiteral("Liberation Sans");
    EXPECT_DOUBLE_EQ(Informe::AltoTexto(arial, "O"), Informe::AltoTexto(liberation, "O"));
    EXPECT_DOUBLE_EQ(Informe::AnchoTexto(arial, "MMMM"), Informe::AnchoTexto(liberation, "MMMM"));
    // 10 points at 96 dpi: about 15 pixels of line, "O" about 10 wide.
    EXPECT_NEAR(Informe::AltoTexto(arial, "O"), 15.3, 1.0);
    EXPECT_NEAR(Informe::AnchoTexto(arial, "O"), 11.4, 1.0);
}

TEST(Informe, RendersToPdfAndThroughThePreview)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    InformeDePrueba r(5, 400);
    r.qr.papel = Papel::A3;
    r.qr.orientacion = Orientacion::Horizontal;
    const ModeloPaginas m = r.qr.Componer();
    EXPECT_EQ(m.tamano, TamanoHoja(Papel::A3, Orientacion::Horizontal));
    const std::string ruta = dir.filePath("r.pdf").toStdString();
    ASSERT_TRUE(GuardarPdf(m, QString::fromStdString(ruta)));
    const auto paginas = prueba::PaginasTextoPdf(ruta);
    ASSERT_EQ(paginas.size(), m.paginas.size());
    EXPECT_NE(paginas[0].find("P.: 1"), std::string::npos);
    EXPECT_NE(paginas[0].find("R1"), std::string::npos);
    EXPECT_NE(paginas.back().find("R5"), std::string::npos);

    // The preview runs the report before it shows and hands its pages over.
    int vistas = 0;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto* vista = dynamic_cast<DialogoVistaPrevia*>(&d);
        EXPECT_NE(vista, nullptr);
        if (vista) {
            ++vistas;
            EXPECT_EQ(vista->Modelo().paginas.size(), m.paginas.size());
            EXPECT_EQ(&vista->InformeMostrado(), &r.qr);
            EXPECT_EQ(vista->property("contextoAyuda").toInt(), 1234);
            // Within its screen, whatever the screen's size.
            EXPECT_NE(vista->screen(), nullptr);
            if (vista->screen()) {
                const QRect libre = vista->screen()->availableGeometry();
                EXPECT_LE(vista->width(), libre.width());
                EXPECT_LE(vista->height(), libre.height());
            }
        }
        return ui::mrCancel;
    });
    VistaPrevia(r.qr, nullptr, {1234});
    EXPECT_EQ(vistas, 1);
}
