// The list reports on the example school: the page set-up dialog and its
// cancel, the table lists of the data window, the string-grid lists, the
// cross tables, the connection list and the assignment structure, each
// rendered to PDF and read back.
#include "reports/TFormConexPrint.h"
#include "reports/TFormConfImp.h"
#include "reports/TFormListas.h"
#include "reports/TFormListasb.h"
#include "reports/TFormListasc.h"
#include "reports/TFormSelecImprimir.h"

#include "dataentry/CuadroPGA.h"
#include "dataentry/ResumenPreferencias.h"
#include "dataentry/Transferencias.h"
#include "model/Datos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "platform/report/Dibujo.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "reports/EscuelaPrueba.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "solution/InfoProfesores.h"
#include "solution/RejillaTexto.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "support/Pdf.h"

#include <QDateTime>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

using escuela::EnPapel;
using escuela::Q;
using escuela::Textos;

namespace {

// Checks the list reports of the example school, each built by its own form class and composed
// into a page model with QR.Componer. Respuestas answers every modal dialog while it lives: it
// sets paper and orientation in the set-up dialog, accepts or cancels it, and copies out each
// preview's model. It must exist before a form's FormCreate, because that call opens the set-up
// dialog and fails when the dialog is cancelled. The tests read the model's elements and bands
// directly, or write it to PDF and read the text back. Some tests change shared globals
// (NombreCentro, NumProf, FuentePantalla) and put them back afterwards.
template <std::size_t N>
std::string Txt(const char (&c)[N])
{
    // strnlen stops at N, so a fixed field filled to its full width without a terminator still
    // gives N characters; a char[5] holding "ABCDE" gives "ABCDE", and one holding "AB" then a
    // zero gives "AB".
    return std::string(c, strnlen(c, N));
}

// Answers the set-up dialog with paper and orientation (or closes it), and
// keeps the pages of every preview.
class Respuestas {
public:
    // The defaults accept the set-up dialog with its first paper and its first orientation.
    explicit Respuestas(int resultado = ui::mrOk, int papel = 0, int orientacion = 0)
        : ejecutor_([=, this](QDialog& d) {
              if (auto* conf = dynamic_cast<TFormConfImp*>(&d)) {
                  ++dialogos;
                  // Records the choice shown when the dialog opened as paper * 10 + orientation;
                  // paper 1 with orientation 1 would give 11, so 0 means both are on their first
                  // item.
                  inicio.push_back(conf->PapelRG->ItemIndex() * 10 + conf->OrientaRG->ItemIndex());
                  conf->PapelRG->SetItemIndex(papel);
                  conf->OrientaRG->SetItemIndex(orientacion);
                  // A cancel here is what makes the form's FormCreate return false in the cancel
                  // test.
                  return resultado;
              }
              if (auto* vista = dynamic_cast<informe::DialogoVistaPrevia*>(&d)) {
                  modelos.push_back(vista->Modelo());
                  // The preview is cancelled once its model is copied, so nothing reaches a
                  // printer.
                  return ui::mrCancel;
              }
              // Any other dialog fails the test, so a report that opens an unexpected dialog is
              // caught.
              ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
              return ui::mrCancel;
          })
    {
    }
    int dialogos = 0;
    std::vector<int> inicio; // paper * 10 + orientation shown when it opened
    std::vector<informe::ModeloPaginas> modelos;

private:
    // Declared after the counters, so they already exist when its handler starts and outlive it on
    // destruction.
    ui::EjecutorModalTemporal ejecutor_;
};

// The text of the pages as pdftotext reads them from the PDF of `modelo`,
// written in `carpeta`.
std::vector<std::string> PdfEn(const informe::ModeloPaginas& modelo, const std::string& carpeta)
{
    // Every call writes the same file name, so each PDF replaces the previous one in that folder.
    const std::string ruta = carpeta + "/lista.pdf";
    // A failed save is recorded without stopping; the path is then read anyway.
    EXPECT_TRUE(informe::GuardarPdf(modelo, QString::fromStdString(ruta)));
    return prueba::PaginasTextoPdf(ruta);
}

class Listas : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm_ = escuela::Ejemplo(dir_.Ruta(), false);
        ASSERT_NE(dm_, nullptr);
    }
    void TearDown() override
    {
        // The data module is released before the school name buffer is cleared.
        dm_.reset();
        // NombreCentro is a global buffer; clearing it keeps the next test from starting with this
        // school's name.
        NombreCentro[0] = '\0';
    }

    std::vector<std::string> Pdf(const informe::ModeloPaginas& modelo) { return PdfEn(modelo, dir_.Ruta()); }
    // The pages are joined with no separator, so a search finds a text on any page, and also one
    // that spans two pages.
    static std::string Todo(const std::vector<std::string>& paginas)
    {
        std::string t;
        for (const std::string& p : paginas)
            t += p;
        return t;
    }

    prueba_db::CarpetaTemporal dir_;
    std::unique_ptr<TDataMod> dm_;
    MensajesGuion mensajes_;
};

// Rows a page of a list holds under its 75-pixel header, 20 pixels each.
int FilasPorPagina(informe::Papel papel, informe::Orientacion orientacion)
{
    // The sheet's height less a 10 mm margin at the top and at the bottom.
    const double alto = informe::TamanoHoja(papel, orientacion).height() - 2 * informe::MmAPixeles(10);
    // The 1e-6 keeps an exact quotient that rounds just below an integer from losing a row; if
    // alto were 1075, (1075 - 75) / 20 gives 50 rows.
    return static_cast<int>(std::floor((alto - 75) / 20 + 1e-6));
}
// Rounds up and never gives less than one page, as a list with no rows still prints its header;
// 101 rows at 50 per page give 3 pages, and 0 rows give 1.
int Paginas(int filas, int porPagina) { return std::max(1, (filas + porPagina - 1) / porPagina); }

} // namespace

TEST_F(Listas, SetUpStartsOnTheFirstItemsAndItsChoiceReachesThePage)
{
    struct Caso {
        int papel, orientacion;
        informe::Papel esperadoPapel;
        informe::Orientacion esperadaOrientacion;
    } casos[] = {
        {0, 0, informe::Papel::A4, informe::Orientacion::Vertical},
        {1, 1, informe::Papel::A3, informe::Orientacion::Horizontal},
        {0, 1, informe::Papel::A4, informe::Orientacion::Horizontal},
    };
    for (const Caso& c : casos) {
        // A fresh Respuestas in each case, so inicio shows only the dialog of this run.
        Respuestas r(ui::mrOk, c.papel, c.orientacion);
        ImprimirConexiones();
        ASSERT_EQ(r.modelos.size(), 1u);
        // Each run opens on the first items, whatever the previous run chose.
        EXPECT_EQ(r.inicio, std::vector<int>{0});
        // Index 0 and 1 of the paper group give A4 and A3, and of the orientation group Vertical
        // and Horizontal.
        EXPECT_EQ(r.modelos[0].papel, c.esperadoPapel);
        EXPECT_EQ(r.modelos[0].orientacion, c.esperadaOrientacion);
    }

    // The dialog itself: closing it from its frame is no OK.
    TFormConfImp dialogo(nullptr);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Imprimir en "));
    dialogo.show();
    dialogo.close();
    // Closing the dialog through its frame leaves it Rejected, the same result as a cancel.
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
}

TEST_F(Listas, CancelledSetUpPrintsNothingAndTouchesNoTable)
{
    // Cancels every set-up dialog in this test, whatever paper and orientation it sets.
    Respuestas r(ui::mrCancel, 1, 1);
    ImprimirConexiones();
    EXPECT_EQ(r.dialogos, 1);
    // A cancelled set-up opens no preview.
    EXPECT_TRUE(r.modelos.empty());

    db::Cursor& prof = dm_->TablaProf;
    prof.First();
    prof.Next();
    // The cursor is put on its second record and marked so a later move can be detected.
    const db::Marcador antes = prof.GetBookmark();
    {
        TFormListas form(nullptr);
        // With the set-up cancelled, FormCreate fails before binding the table or disabling its
        // controls.
        EXPECT_FALSE(form.FormCreate(ElegirLista(*dm_, "TabProfes", false), {}));
        EXPECT_EQ(form.TablaLista, nullptr);
        EXPECT_FALSE(prof.ControlsDisabled());
        // Moving the cursor while the unprepared form lives shows whether its destruction moves it
        // back.
        prof.Last();
    }
    EXPECT_NE(prof.GetBookmark(), antes); // an unprepared form does not move it back

    TFormListasb b(nullptr);
    QTableWidget rejilla(2, 2);
    RejillaDeTabla texto(&rejilla);
    // A string-grid list also fails on a cancelled set-up, whatever grid and title it is given.
    EXPECT_FALSE(b.FormCreate(&texto, QStringLiteral("x")));
    TFormListasc c(nullptr);
    CuadroPGA cuadro;
    cuadro.LlenarCeldasPGA();
    EXPECT_FALSE(c.FormCreate(cuadro));
    // The row count stays 0 when the cross table is not prepared.
    EXPECT_EQ(c.NumFilas, 0);
    // Four set-up dialogs in all: the connection print and the three forms each ask once.
    EXPECT_EQ(r.dialogos, 4);
}

namespace {

// The texts of every page of a run, in order.
std::vector<QString> TodosLosTextos(const informe::ModeloPaginas& m)
{
    // Page order, then element order within each page.
    std::vector<QString> r;
    for (const informe::Pagina& p : m.paginas)
        for (const QString& t : Textos(p))
            r.push_back(t);
    return r;
}

// The first element of the pages whose text is `texto`; null when none.
const informe::Elemento* Elemento(const informe::ModeloPaginas& m, const QString& texto)
{
    // Searches pages in order and returns the first match, so a text repeated on several pages
    // gives its first occurrence.
    for (const informe::Pagina& p : m.paginas)
        for (const informe::Elemento& e : p.elementos)
            if (e.tipo == informe::Elemento::Tipo::Texto && e.texto == texto)
                return &e;
    return nullptr;
}

int FilasVisibles(db::Cursor& t) { return t.RecordCount(); }

} // namespace

TEST_F(Listas, TableListsOfTheDataWindowTabs)
{
    // The error list with one finding, as the checks write them.
    dm_->TablaErrores.Open();
    // One error record so the error grid has a row to print.
    dm_->TablaErrores.Append();
    dm_->TablaErrores.SetAsString("TEXTO", "Falta el aula de MAT en 1A");
    dm_->TablaErrores.Post();
    // A one-column layout for the error grid, titled "Errores".
    const std::vector<CampoPersistente> rejillaErrores = {{"TEXTO", "Errores", 100, true, "", ""}};

    // Each case names the tab, whether the error grid has the focus, the title expected, the
    // columns that must print and those that must not.
    struct Caso {
        const char* pestana;
        bool errores;
        const char* titulo;
        std::vector<const char*> columnas;
        std::vector<const char*> sinColumnas;
        QString fila; // a value of the first record
        db::Cursor* tabla;
        const std::vector<CampoPersistente>* rejilla;
    } casos[] = {
        {"TabProfes", false, "Lista de profesores", {"Abrev.", "Nombre", "MaxHDia", "MinHDia", "Preferencias", "DEPART"},
         {"CUAD1", "CUAD2"}, Q(Txt(ListaProf[0].NOMBRE)), &dm_->TablaProf, nullptr},
        {"TabGrupos", false, "Lista de grupos", {"Abrev", "Turno", "Nivel", "Curso", "Grupo", "MaxAlum"},
         {"CUAD1", "CUAD2"}, Q(Txt(ListaGrup[0].ABREV)), &dm_->TablaGrup, nullptr},
        {"TabAulas", false, "Lista de aulas", {"Abrev.", "Nombre", "MaxAlum", "EDIFICIO"}, {"CUAD1"},
         Q(Txt(ListaAula[0].NOMBRE)), &dm_->TablaAula, nullptr},
        {"TabNomAsg", false, "Nombres de asignaturas", {"Nº", "Abrev", "Nombre", "Pond"},
         {"COLORFUENT", "COLORFONDO", "estilofondo"}, Q(Txt(ListaNomAsg[0].NOMBRE)), &dm_->TablaNomAsg,
         &dm_->CamposNomAsg},
        {"TabAsig", false, "Lista de asignaturas", {"Asig.", "Grupo", "NºAlum", "Sesiones", "TipoCon", "Edif"},
         {"PREF"}, Q(Txt(ObtenerFilaAsig(0)->SESI)), &dm_->TablaAsig, &dm_->CamposAsig},
        {"TabAsigProf", false, "Lista de asignaturas de profesores", {"ASIG", "NIVEL", "PR1", "NGR10"}, {},
         Q(Txt(ListaAsigProf[0].ASIG)), &dm_->TablaAsigProf, nullptr},
        // The focused error grid wins over the tab.
        {"TabProfes", true, "Errores", {"Errores", "TABLA", "LINEA", "ITEM"}, {},
         QStringLiteral("Falta el aula de MAT en 1A"), &dm_->TablaErrores, &rejillaErrores},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Respuestas r;
        const EleccionLista eleccion = ElegirLista(*dm_, c.pestana, c.errores);
        // The choice must land on the expected cursor; in the last case the error table is chosen
        // although the tab is TabProfes.
        ASSERT_EQ(eleccion.tabla, c.tabla);
        TFormListas form(nullptr);
        // A case without a layout passes an empty one.
        ASSERT_TRUE(form.FormCreate(eleccion, c.rejilla ? *c.rejilla : std::vector<CampoPersistente>{}));
        // Componer builds the pages directly, with no preview dialog.
        const informe::ModeloPaginas modelo = form.QR.Componer();
        const std::vector<QString> textos = TodosLosTextos(modelo);
        for (const char* columna : c.columnas)
            EXPECT_TRUE(EnPapel(modelo, QString::fromUtf8(columna))) << columna;
        for (const char* columna : c.sinColumnas)
            EXPECT_FALSE(escuela::Contiene(textos, QString::fromUtf8(columna))) << columna;

        const std::vector<std::string> paginas = Pdf(modelo);
        ASSERT_FALSE(paginas.empty());
        const std::string todo = Todo(paginas);
        EXPECT_NE(paginas.front().find(c.titulo), std::string::npos);
        // Fixed texts of the example school's header must be on the first page.
        EXPECT_NE(paginas.front().find("IES Morvadín"), std::string::npos);
        EXPECT_NE(paginas.front().find("Morvadin Q7"), std::string::npos);
        // Trimmed, because field values may carry padding that the printed text does not.
        EXPECT_NE(todo.find(c.fila.trimmed().toStdString()), std::string::npos) << c.fila.toStdString();
        // One line per record under a 75-pixel header on every page, the
        // records again for every column page.
        const int filas = FilasVisibles(*c.tabla);
        // Every column page repeats all the rows, so pages = column pages × row pages; 2 column
        // pages of 120 rows at 50 per page give 2 × 3 = 6.
        EXPECT_EQ(static_cast<int>(paginas.size()),
                  static_cast<int>(form.QR.PaginasColumnas().size()) *
                      Paginas(filas, FilasPorPagina(informe::Papel::A4, informe::Orientacion::Vertical)));
        // The title is repeated at the top of every page.
        for (const std::string& p : paginas)
            EXPECT_NE(p.find(c.titulo), std::string::npos);
    }
}

TEST_F(Listas, TableListColumnWidthsInLettersOfTheScreenFont)
{
    // Column widths are multiples of the width of the letter O in the list font, measured here.
    const MedidaLetra o = MedirO(FuenteListas());
    struct Caso {
        const char* pestana;
        const char* titulo;
        int letras;
    } casos[] = {
        {"TabProfes", "Preferencias", 30}, // 80 on screen, 30 in print
        {"TabProfes", "Nombre", 40},
        {"TabAsig", "Edif", 3},             // display width 1
        {"TabAsig", "Sesiones~Conexión", 12}, // the "~" joins the two words
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Respuestas r;
        TFormListas form(nullptr);
        // The same subject layout is passed in every case, whatever the tab.
        ASSERT_TRUE(form.FormCreate(ElegirLista(*dm_, c.pestana, false), dm_->CamposAsig));
        const informe::ModeloPaginas modelo = form.QR.Componer();
        // The tilde is removed to find the title as printed.
        const informe::Elemento* e = Elemento(modelo, QString::fromUtf8(c.titulo).remove('~'));
        ASSERT_NE(e, nullptr);
        // A width of 30 letters is 30 × o.W pixels.
        EXPECT_DOUBLE_EQ(e->caja.width(), c.letras * o.W);
    }
}

TEST_F(Listas, TableListLeavesTheTableOnItsRecordAndItsGridsFollowingAgain)
{
    db::Cursor& asig = dm_->TablaAsig;
    asig.First();
    // Four records past the first, so a move back to the start is not mistaken for a kept
    // position.
    asig.MoveBy(4);
    const int antes = asig.RecNo();
    {
        Respuestas r;
        TFormListas form(nullptr);
        ASSERT_TRUE(form.FormCreate(ElegirLista(*dm_, "TabAsig", false), dm_->CamposAsig));
        // While the form lives, the table's controls stay disabled so the grids do not follow the
        // report's moves.
        EXPECT_TRUE(asig.ControlsDisabled());
        form.QR.Componer();
        // Composing twice checks that a second run works from the same form.
        form.QR.Componer(); // a print from the preview runs it again
        // Composing leaves the cursor away from its record while the form is open.
        EXPECT_NE(asig.RecNo(), antes);
    }
    // Destroying the form puts the cursor back on its record and enables the controls again.
    EXPECT_EQ(asig.RecNo(), antes);
    EXPECT_FALSE(asig.ControlsDisabled());
}

namespace {

// A string grid as the windows fill theirs, the first row its header: in
// the grid's row 0 (the preference summary), or in the column header the
// grid shows (the lists of a solution window).
void Llenar(QTableWidget& t, std::vector<std::vector<std::string>> filas, int ancho, bool cabeceraPropia = false)
{
    // The widest row fixes the column count, so shorter rows still fit.
    int columnas = 0;
    for (const auto& f : filas)
        columnas = std::max(columnas, static_cast<int>(f.size()));
    t.setColumnCount(columnas);
    // With its own header, the first row becomes the column titles and leaves the body; otherwise
    // the header is hidden and the first row stays as grid row 0.
    if (cabeceraPropia) {
        QStringList titulos;
        for (const std::string& c : filas.front())
            titulos << Q(c);
        t.setHorizontalHeaderLabels(titulos);
        filas.erase(filas.begin());
    } else {
        t.horizontalHeader()->hide();
    }
    t.setRowCount(static_cast<int>(filas.size()));
    for (int c = 0; c < columnas; ++c)
        t.setColumnWidth(c, ancho);
    // Only the cells a row holds get items; the cells of shorter or empty rows keep no item.
    for (int r = 0; r < static_cast<int>(filas.size()); ++r)
        for (int c = 0; c < static_cast<int>(filas[r].size()); ++c)
            t.setItem(r, c, new QTableWidgetItem(Q(filas[r][c])));
}

// The detail lines of a string-grid run: the texts of its first column's labels.
std::vector<QString> PrimeraColumna(const informe::ModeloPaginas& m, double x)
{
    std::vector<QString> r;
    for (const informe::Pagina& p : m.paginas)
        for (const informe::Elemento& e : p.elementos)
            if (e.tipo == informe::Elemento::Tipo::Texto && std::abs(e.caja.left() - x) < 0.01 &&
                e.caja.top() > informe::MmAPixeles(10) + 75 - 1)
                r.push_back(e.texto);
    return r;
}

} // namespace

TEST_F(Listas, StringGridListsPrintRowZeroAsTitlesAndTheRowsUpToTheLastFilledOne)
{
    // The first column's labels start 5 pixels inside the left margin.
    const double x0 = informe::MmAPixeles(10) + 5;

    // The preference summary of the teachers: day names as titles, its two
    // other header rows as the first lines, then one line per period.
    QTableWidget resumen;
    resumen.setObjectName(QStringLiteral("SGResPref"));
    Llenar(resumen, TextosResumenPref(2, PatronesResumen{}), 70);
    // Columns 2, 4, 6 and so on are hidden, leaving the first column and every odd one.
    for (int c = 2; c < resumen.columnCount(); c += 2)
        resumen.setColumnHidden(c, true); // second halves, half periods off

    // A session list of 12 sessions followed by empty rows.
    QTableWidget sesiones;
    sesiones.setObjectName(QStringLiteral("SGSinColocar"));
    std::vector<std::vector<std::string>> filas = {{"Asig", "Grupo", "Prof", "Aula", "Sesi"}};
    for (int i = 1; i <= 12; ++i)
        filas.push_back({"A" + std::to_string(i), "1A", "P1", "A1", "1"});
    // Thirteen rows, header included, padded with three empty rows to 16.
    filas.resize(16);
    Llenar(sesiones, filas, 60, true);

    // A grid without a first cell, not even in its header.
    QTableWidget vacia;
    vacia.setObjectName(QStringLiteral("SGMarcadas"));
    // The first cell is empty, both in row 0 (the titles) and in the only data row, so the list
    // prints no first-column line.
    Llenar(vacia, {{"", "Grupo"}, {"", "1A"}}, 60);

    struct Caso {
        QTableWidget* tabla;
        const char* titulo;
        std::vector<QString> titulos;
        std::vector<QString> lineas; // first column of the lines, in order
    } casos[] = {
        {&resumen, "Recuento de preferencias", {Q(Txt(NombresDias[0])), Q(Txt(NombresDias[NumDias - 1]))}, {}},
        {&sesiones, "Lista de sesiones sin colocar", {"Asig", "Grupo", "Sesi"}, {}},
        {&vacia, "Lista de sesiones marcadas", {"Grupo"}, {}},
    };
    // Row 0 gives the titles, so the lines start at row 1; empty first cells are skipped because
    // they print nothing.
    for (int i = 1; i < resumen.rowCount(); ++i)
        if (!resumen.item(i, 0)->text().isEmpty()) // an empty text prints nothing
            casos[0].lineas.push_back(resumen.item(i, 0)->text());
    for (int i = 1; i <= 12; ++i)
        casos[1].lineas.push_back(QStringLiteral("A%1").arg(i));

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Respuestas r;
        RejillaDeTabla rejilla(c.tabla);
        TFormListasb form(nullptr);
        // The report title is derived from the grid's object name.
        ASSERT_TRUE(form.FormCreate(&rejilla, TituloRejilla(c.tabla->objectName().toStdString())));
        const informe::ModeloPaginas modelo = form.QR.Componer();
        // Each of these grids fits a single page.
        ASSERT_EQ(modelo.paginas.size(), 1u);
        const std::vector<QString> textos = Textos(modelo.paginas[0]);
        for (const QString& t : c.titulos)
            EXPECT_TRUE(escuela::Contiene(textos, t)) << t.toStdString();
        EXPECT_EQ(PrimeraColumna(modelo, x0), c.lineas);
        const std::vector<std::string> paginas = Pdf(modelo);
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_NE(paginas[0].find(c.titulo), std::string::npos);
    }

    // A column hidden on screen prints 3 pixels wide, still with its header.
    Respuestas r;
    RejillaDeTabla rejilla(&resumen);
    TFormListasb form(nullptr);
    ASSERT_TRUE(form.FormCreate(&rejilla, TituloRejilla("SGResPref")));
    // The hidden column 2 is 3 pixels wide, the visible column 1 keeps its 70.
    EXPECT_DOUBLE_EQ(form.EtiquetasFila[2]->Width, 3);
    EXPECT_DOUBLE_EQ(form.EtiquetasFila[1]->Width, 70);
    // Column 3 starts right after the narrow hidden one.
    EXPECT_DOUBLE_EQ(form.EtiquetasFila[3]->Left, form.EtiquetasFila[2]->Left + 3);

    // The grid shrinks while the report is open: what it lost prints empty.
    const QString primera = resumen.item(1, 0)->text();
    resumen.setRowCount(2);
    resumen.setColumnCount(1);
    // Composing again after FormCreate reads the grid as it is now, so only row 1 of column 0 is
    // left to print.
    const informe::ModeloPaginas modelo = form.QR.Componer();
    EXPECT_EQ(PrimeraColumna(modelo, x0), std::vector<QString>{primera});
}

TEST_F(Listas, CrossTablesShowTheThirdKindOfEachPair)
{
    const MedidaLetra o = MedirO(FuenteListas());
    struct Caso {
        char filas, columnas;
        const char* titulo;
        int numFilas, numColumnas;
        // Picks, from an assignment row, the field of the third kind, the one that is neither rows
        // nor columns.
        std::function<QString(const FilaAsig&)> tercero;
    } casos[] = {
        {'P', 'G', "Cuadro de asignaturas por profesor y grupo", NumProf, NumGrup,
         [](const FilaAsig& f) { return Q(Txt(f.ASIG)); }},
        {'G', 'A', "Cuadro de profesores por grupo y asignatura", NumGrup, NumNomAsg,
         [](const FilaAsig& f) { return Q(Txt(f.PROF)); }},
        {'A', 'P', "Cuadro de grupos por asignatura y profesor", NumNomAsg, NumProf,
         [](const FilaAsig& f) { return Q(Txt(f.GRUP)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        CuadroPGA cuadro;
        cuadro.TipoFilasPGA = c.filas;
        cuadro.TipoColumnasPGA = c.columnas;
        cuadro.LlenarCeldasPGA();
        // Landscape, the second orientation item.
        Respuestas r(ui::mrOk, 0, 1);
        TFormListasc form(nullptr);
        ASSERT_TRUE(form.FormCreate(cuadro));
        EXPECT_EQ(form.NumFilas, c.numFilas);
        EXPECT_EQ(form.NumColumnas, c.numColumnas);
        const informe::ModeloPaginas modelo = form.QR.Componer();

        // Every line: the row's entity, then each column's cell in a column
        // four "O" wide, empty where the pair has no row. The columns past
        // the sheet go on to further column pages, each with every row and
        // its entity again; a sheet of lines for each.
        const int porPagina = FilasPorPagina(informe::Papel::A4, informe::Orientacion::Horizontal);
        const int columnasPagina = static_cast<int>(form.QR.PaginasColumnas().size());
        // Pages = column pages × row pages, as for the table lists.
        ASSERT_EQ(static_cast<int>(modelo.paginas.size()), columnasPagina * Paginas(c.numFilas, porPagina));
        // Keyed by detail band number and column; column -1 holds the row's entity.
        std::map<std::pair<int, int>, QString> celdas; // (row from 1, column) -> text
        std::map<int, int> entidades;                  // row from 1 -> times its entity heads it
        for (const informe::Pagina& p : modelo.paginas)
            for (const informe::Elemento& e : p.elementos) {
                // e.banda indexes the placed bands, which tell the band kind and its detail
                // number.
                const informe::BandaColocada& b = modelo.bandas[e.banda];
                if (e.tipo != informe::Elemento::Tipo::Texto || b.tipo != informe::TipoBanda::Detalle)
                    continue;
                EXPECT_TRUE(modelo.areaImprimible.contains(e.caja)) << e.texto.toStdString();
                celdas[{b.detalle, e.columna}] = e.texto;
                // An entity is counted once for each column page it heads; a cell must be floor(4
                // × o.W) wide.
                if (e.columna < 0)
                    ++entidades[b.detalle];
                else
                    EXPECT_NEAR(e.caja.width(), std::floor(4 * o.W), 1e-6);
            }
        int llenas = 0;
        for (int f = 0; f < c.numFilas; ++f) {
            EXPECT_EQ(celdas[std::pair(f + 1, -1)], Q(cuadro.AbrevFila(f + 1)));
            // Each row's entity appears once on every column page.
            EXPECT_EQ(entidades[f + 1], columnasPagina);
            for (int k = 0; k < c.numColumnas; ++k) {
                // The assignment row index for the pair, negative when the pair has none.
                const int fila = cuadro.ObtenerCeldaPGA(f + 1, k + 1);
                const QString esperado = fila >= 0 ? c.tercero(*ObtenerFilaAsig(fila)) : QString();
                llenas += fila >= 0;
                // A mismatch stops the case, so a shifted table reports one cell and not hundreds.
                ASSERT_EQ(celdas[std::pair(f + 1, k)], esperado) << f << "," << k;
            }
        }
        // At least one filled cell, so the check is not passed by an empty table.
        EXPECT_GT(llenas, 0);
        for (int k = 0; k < c.numColumnas; ++k)
            EXPECT_TRUE(EnPapel(modelo, Q(cuadro.AbrevColumna(k + 1)))) << k;
        // Thirty groups do not fit a landscape A4 sheet.
        if (c.columnas == 'G') {
            EXPECT_GT(columnasPagina, 1);
        }
        const std::vector<std::string> paginas = Pdf(modelo);
        ASSERT_EQ(paginas.size(), modelo.paginas.size());
        EXPECT_NE(paginas[0].find(c.titulo), std::string::npos);
        // The first column title is on the first page and the last one on the last page.
        EXPECT_NE(paginas[0].find(Q(cuadro.AbrevColumna(1)).toStdString()), std::string::npos);
        EXPECT_NE(paginas.back().find(Q(cuadro.AbrevColumna(c.numColumnas)).toStdString()), std::string::npos);
        EXPECT_NE(Todo(paginas).find(Q(cuadro.AbrevFila(c.numFilas)).toStdString()), std::string::npos);
    }
}

TEST_F(Listas, CrossTableReadsOnlyWhatItsTableHolds)
{
    // Filled for subjects by groups, then switched to teachers by groups
    // without a refill: rows past the subjects print empty cells.
    CuadroPGA cuadro;
    cuadro.TipoFilasPGA = 'A';
    cuadro.LlenarCeldasPGA();
    // The row kind changes without refilling, so the cells still hold the subject layout.
    ASSERT_TRUE(cuadro.FijarTipoFilas('P'));
    // More teachers than subjects, so some rows lie past what the cells were filled for.
    ASSERT_GT(NumProf, NumNomAsg);
    Respuestas r;
    TFormListasc form(nullptr);
    ASSERT_TRUE(form.FormCreate(cuadro));
    // The row count follows the new kind, not the cells.
    EXPECT_EQ(form.NumFilas, NumProf);
    const informe::ModeloPaginas modelo = form.QR.Componer();
    EXPECT_FALSE(modelo.paginas.empty());

    // No row entities: the page header with the column titles only.
    const int profesores = NumProf;
    // NumProf is a global; setting it to 0 gives a table with no rows.
    NumProf = 0;
    CuadroPGA vacio;
    vacio.LlenarCeldasPGA();
    TFormListasc sinFilas(nullptr);
    ASSERT_TRUE(sinFilas.FormCreate(vacio));
    const informe::ModeloPaginas soloCabecera = sinFilas.QR.Componer();
    // Put back once the empty table is composed, before the checks on it.
    NumProf = profesores;
    // With no rows, each column page is one page with only the header.
    ASSERT_EQ(soloCabecera.paginas.size(), sinFilas.QR.PaginasColumnas().size());
    EXPECT_TRUE(escuela::Contiene(Textos(soloCabecera.paginas.front()), Q(Txt(ListaGrup[0].ABREV))));
    EXPECT_TRUE(escuela::Contiene(Textos(soloCabecera.paginas.back()), Q(Txt(ListaGrup[NumGrup - 1].ABREV))));
    // No teacher code appears anywhere, since there are no rows.
    EXPECT_FALSE(escuela::Contiene(TodosLosTextos(soloCabecera), Q(Txt(ListaProf[0].ABREV))));
}

TEST_F(Listas, ConnectionListPrintsEachConnectionWithItsRows)
{
    // The connection with most rows in the example.
    std::map<int, int> filas;
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        // Rows without a subject or without a connection are not counted.
        if (f && f->ASIG[0] && f->NCON != NINGUNO)
            ++filas[f->NCON];
    }
    ASSERT_FALSE(filas.empty());
    // Ties keep the first connection found, the lowest number.
    auto mayor = std::max_element(filas.begin(), filas.end(),
                                  [](const auto& a, const auto& b) { return a.second < b.second; });
    // Zero-padded to three digits, as the list prints it; 7 becomes "007".
    const QString numero = QStringLiteral("%1").arg(mayor->first, 3, 10, QLatin1Char('0'));

    Respuestas r;
    ImprimirConexiones();
    ASSERT_EQ(r.modelos.size(), 1u);
    const informe::ModeloPaginas& modelo = r.modelos[0];
    // The NCon title's column identifies the column where each row's connection number stands.
    const informe::Elemento* tituloNCon = Elemento(modelo, QStringLiteral("NCon"));
    ASSERT_NE(tituloNCon, nullptr);
    std::set<int> conexiones;
    int lineas = 0;
    for (const informe::Pagina& p : modelo.paginas)
        for (const informe::Elemento& e : p.elementos) {
            const informe::BandaColocada& b = modelo.bandas[e.banda];
            // Each label marks one connection, identified by its detail band.
            if (e.texto == QString::fromUtf8("Conexión nº: "))
                conexiones.insert(b.detalle);
            // Counts the sub-detail rows in the NCon column that hold the chosen number.
            if (e.texto == numero && e.columna == tituloNCon->columna && b.tipo == informe::TipoBanda::SubDetalle)
                ++lineas;
        }
    // One labelled connection for each record of the connection table.
    EXPECT_EQ(static_cast<int>(conexiones.size()), dm_->TablaConex.RecordCount());
    EXPECT_EQ(lineas, mayor->second);

    // A page that begins inside a connection begins with its number and its
    // titles again, never with a row of it.
    int seguidas = 0;
    // For each band right after a page header, that band must be a detail band, not a sub-detail
    // row.
    for (size_t i = 1; i < modelo.bandas.size(); ++i) {
        const informe::BandaColocada& b = modelo.bandas[i];
        if (b.tipo == informe::TipoBanda::CabeceraPagina || modelo.bandas[i - 1].tipo != informe::TipoBanda::CabeceraPagina)
            continue;
        EXPECT_EQ(b.tipo, informe::TipoBanda::Detalle) << "page " << b.pagina + 1;
        // A detail equal to the one before the header means a connection continued onto the new
        // page; i >= 2 keeps i - 2 in range.
        seguidas += i >= 2 && modelo.bandas[i - 2].detalle == b.detalle;
    }
    // At least one connection crosses a page, so the rule above was put to use.
    EXPECT_GT(seguidas, 0);

    const std::vector<std::string> paginas = Pdf(modelo);
    ASSERT_FALSE(paginas.empty());
    const std::string todo = Todo(paginas);
    for (const char* t : {"Lista de conexiones", "Conexión nº:", "NALUM", "TipCon", "NivCon", "Sesiones", "IES Morvadín"})
        EXPECT_NE(paginas[0].find(t), std::string::npos) << t;
    EXPECT_NE(todo.find(numero.toStdString()), std::string::npos);
}

TEST_F(Listas, StructureListsEachEntityWithExactlyItsRows)
{
    struct Caso {
        const char* pestana;
        const char* titulo;
        // A pointer to the five-character field of an assignment row.
        char (FilaAsig::*campo)[5]; // the rows' field that names the entity
        const char* columna;        // the title of that field's column
        db::Cursor* entidades;
        QString nombre; // the first entity's name as printed
    } casos[] = {
        {"TabProfes", "Lista de profesores", &FilaAsig::PROF, "Prof", &dm_->TablaProf,
         Q(Txt(ListaProf[0].NOMBRE))},
        {"TabGrupos", "Lista de grupos", &FilaAsig::GRUP, "Grupo", &dm_->TablaGrup,
         Q(Txt(ListaGrup[0].TURNO) + "  " + Txt(ListaGrup[0].NIVEL) + "  " + Txt(ListaGrup[0].CURSO) + "  " +
           Txt(ListaGrup[0].GRUPO))},
        {"TabAulas", "Lista de aulas", &FilaAsig::AULA, "Aula", &dm_->TablaAula, Q(Txt(ListaAula[0].NOMBRE))},
    };
    // The left margin; entity names print one pixel inside it.
    const double margen = informe::MmAPixeles(10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Respuestas r;
        TFormEstructPr form(nullptr);
        ASSERT_TRUE(form.FormCreate(c.pestana));
        const informe::ModeloPaginas modelo = form.QR.Componer();
        EXPECT_TRUE(escuela::Contiene(TodosLosTextos(modelo), c.nombre)) << c.nombre.toStdString();
        // The field's values stand under its title, wherever the widths of
        // the columns before it put it.
        const informe::Elemento* titulo = Elemento(modelo, QString::fromUtf8(c.columna));
        ASSERT_NE(titulo, nullptr);
        const double izquierda = titulo->caja.left();

        // Every row under an entity names that entity (printed again at the
        // top of a page its rows go on to).
        QString entidad;
        std::set<int> entidades;
        int filas = 0;
        for (const informe::Pagina& p : modelo.paginas)
            for (const informe::Elemento& e : p.elementos) {
                const informe::BandaColocada& b = modelo.bandas[e.banda];
                // Page headers are skipped, so their titles are not read as rows.
                if (e.tipo != informe::Elemento::Tipo::Texto || b.tipo == informe::TipoBanda::CabeceraPagina)
                    continue;
                // A bold text at the margin starts a new entity; the rows after it belong to that
                // entity.
                if (e.fuente.negrita && std::abs(e.caja.left() - (margen + 1)) < 0.01) {
                    entidad = e.texto;
                    entidades.insert(b.detalle);
                } else if (std::abs(e.caja.left() - izquierda) < 0.01 && b.tipo == informe::TipoBanda::SubDetalle) {
                    EXPECT_EQ(e.texto, entidad);
                    ++filas;
                }
            }
        // Each row whose entity exists printed once.
        int esperadas = 0;
        // Rows count only with a subject and a value that exists as an ABREV of the entity table.
        for (int i = 0; i < NumFilasAsig; ++i) {
            const FilaAsig* f = ObtenerFilaAsig(i);
            const std::string v = f ? Txt(f->*c.campo) : std::string();
            esperadas += f && f->ASIG[0] && !v.empty() && c.entidades->HayRegistroCon("ABREV", v);
        }
        // Each record of the entity table heads exactly one detail band.
        EXPECT_EQ(static_cast<int>(entidades.size()), c.entidades->RecordCount());
        EXPECT_EQ(filas, esperadas);
        const std::vector<std::string> paginas = Pdf(modelo);
        ASSERT_FALSE(paginas.empty());
        EXPECT_NE(paginas[0].find(c.titulo), std::string::npos);
        EXPECT_NE(paginas[0].find("Sesiones"), std::string::npos);
    }
}

namespace {

// The school whose every code fills its field with wide capitals.
class ListasMayusculas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A school whose codes fill their fields with wide capitals, so a truncated code shows.
        dm_ = escuela::Mayusculas(dir_.Ruta());
        ASSERT_NE(dm_, nullptr);
    }
    void TearDown() override
    {
        dm_.reset();
        // Cleared after each test, as in Listas.
        NombreCentro[0] = '\0';
    }

    prueba_db::CarpetaTemporal dir_;
    std::unique_ptr<TDataMod> dm_;
    MensajesGuion mensajes_;
};

// The words of a value as the list prints it: none when it is empty or
// holds a blank (names; what matters here are codes and figures).
void Contar(std::map<std::string, int>& palabras, const std::string& valor)
{
    const QString t = Q(valor).trimmed();
    // Values with a blank are left out, since the PDF text is split into words and a name would
    // not be read back whole.
    if (!t.isEmpty() && !t.contains(QLatin1Char(' ')))
        ++palabras[t.toStdString()];
}

// The values of these fields of every row the cursor shows.
void ContarFilas(std::map<std::string, int>& palabras, const db::Cursor& tabla, const std::vector<int>& campos)
{
    // Reads every visible row by index, without moving the cursor.
    for (int f = 0; f < tabla.FilasVisibles(); ++f)
        for (int c : campos)
            Contar(palabras, tabla.AsStringEnFila(f, c));
}

// The columns of the assignment rows under a connection or an entity.
const char* const kColumnasAsig[] = {"N",    "ASIG", "GRUP",     "PROF",     "AULA",    "NALUM", "NHORAS",
                                     "SESI", "TIPO", "NCON",     "TIPOCON",  "NIVELCON", "SESICON"};

// The assignment rows whose `campo` is `valor`, column by column.
void ContarAsig(std::map<std::string, int>& palabras, const char* campo, const std::string& valor)
{
    // Opens its own cursor on the assignment table, separate from the fixture's.
    db::Cursor asig("Talvex", "asig.DBF");
    asig.Open();
    std::vector<int> campos;
    for (const char* c : kColumnasAsig)
        campos.push_back(asig.FieldIndex(c));
    for (int f = 0; f < asig.FilasVisibles(); ++f)
        if (Q(asig.AsStringEnFila(f, asig.FieldIndex(campo))).trimmed() == Q(valor).trimmed())
            for (int c : campos)
                Contar(palabras, asig.AsStringEnFila(f, c));
}

} // namespace

TEST_F(ListasMayusculas, EveryCodeAndFigureOfTheTableListsAndStructuresPrintsWhole)
{
    struct Caso {
        std::string nombre;
        std::function<informe::ModeloPaginas(Respuestas&)> imprimir;
        // Keyed by word, each with the least number of times it must be read back.
        std::map<std::string, int> palabras; // what the list prints, and how often at least
    };
    std::vector<Caso> casos;
    const struct {
        const char* pestana;
        const std::vector<CampoPersistente>* rejilla;
        std::set<std::string> omitidos;
    } tablas[] = {
        {"TabNomAsg", &dm_->CamposNomAsg, {"COLORFUENT", "COLORFONDO", "ESTILOFOND"}},
        {"TabAsig", &dm_->CamposAsig, {"PREF"}},
        {"TabProfes", nullptr, {"CUAD1", "CUAD2"}},
        {"TabGrupos", nullptr, {"CUAD1", "CUAD2"}},
        {"TabAulas", nullptr, {"CUAD1", "CUAD2"}},
        {"TabAsigProf", nullptr, {}},
    };
    for (const auto& t : tablas) {
        const EleccionLista eleccion = ElegirLista(*dm_, t.pestana, false);
        std::vector<int> campos;
        // Every field of the table except the ones the list leaves out.
        for (int i = 0; i < eleccion.tabla->FieldCount(); ++i)
            if (!t.omitidos.count(eleccion.tabla->FieldDef(i).nombre))
                campos.push_back(i);
        Caso c{std::string("list ") + t.pestana,
               [eleccion, rejilla = t.rejilla ? *t.rejilla : std::vector<CampoPersistente>{}](Respuestas&) {
                   TFormListas form(nullptr);
                   EXPECT_TRUE(form.FormCreate(eleccion, rejilla));
                   return form.QR.Componer();
               },
               {}};
        // The words come from the table's rows, counted once per row.
        ContarFilas(c.palabras, *eleccion.tabla, campos);
        casos.push_back(c);
    }
    const struct {
        const char* pestana;
        const char* campo; // of the rows that name the entity
        db::Cursor* tabla;
        std::vector<const char*> cabecera; // the entity's fields on its first line
    } estructuras[] = {
        {"TabProfes", "PROF", &dm_->TablaProf, {"ABREV"}},
        {"TabGrupos", "GRUP", &dm_->TablaGrup, {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}},
        {"TabAulas", "AULA", &dm_->TablaAula, {"ABREV"}},
    };
    for (const auto& e : estructuras) {
        Caso c{std::string("structure ") + e.pestana,
               [pestana = e.pestana](Respuestas&) {
                   TFormEstructPr form(nullptr);
                   EXPECT_TRUE(form.FormCreate(pestana));
                   return form.QR.Componer();
               },
               {}};
        // Each entity prints its header fields, then every assignment row whose field names it.
        for (int f = 0; f < e.tabla->FilasVisibles(); ++f) {
            for (const char* campo : e.cabecera)
                Contar(c.palabras, e.tabla->AsStringEnFila(f, e.tabla->FieldIndex(campo)));
            ContarAsig(c.palabras, e.campo, e.tabla->AsStringEnFila(f, e.tabla->FieldIndex("ABREV")));
        }
        casos.push_back(c);
    }
    {
        Caso c{"connection list",
               [](Respuestas& r) {
                   // Goes through Respuestas, since ImprimirConexiones opens the set-up dialog and
                   // the preview itself.
                   ImprimirConexiones();
                   EXPECT_EQ(r.modelos.size(), 1u);
                   // An empty model when no preview opened, so the case fails on its page check
                   // instead of reading out of range.
                   return r.modelos.empty() ? informe::ModeloPaginas{} : r.modelos[0];
               },
               {}};
        const db::Cursor& conex = dm_->TablaConex;
        ASSERT_GT(conex.FilasVisibles(), 0);
        for (int f = 0; f < conex.FilasVisibles(); ++f) {
            Contar(c.palabras, conex.AsStringEnFila(f, conex.FieldIndex("ABREV")));
            // The rows of a connection are the assignment rows whose NCON is that connection's
            // code.
            ContarAsig(c.palabras, "NCON", conex.AsStringEnFila(f, conex.FieldIndex("ABREV")));
        }
        casos.push_back(c);
    }

    const QRegularExpression blancos(QStringLiteral("\\s+"));
    // A word made only of W and M can only come from a code of this school.
    const QRegularExpression ancha(QStringLiteral("^[WM]+$"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both must be values of the school, or the case would check no wide code.
        ASSERT_TRUE(c.palabras.count("WWWW") && c.palabras.count("WWWM"));
        Respuestas r;
        const informe::ModeloPaginas modelo = c.imprimir(r);
        const std::vector<std::string> paginas = PdfEn(modelo, dir_.Ruta());
        ASSERT_FALSE(paginas.empty());
        std::map<std::string, int> leidas;
        for (const std::string& p : paginas)
            for (const QString& w : QString::fromStdString(p).split(blancos, Qt::SkipEmptyParts))
                ++leidas[w.toStdString()];
        // Each value whole as often as the list prints it (more when a
        // column page repeats the rows' headings)...
        for (const auto& [palabra, veces] : c.palabras)
            EXPECT_GE(leidas[palabra], veces) << palabra;
        // ...and no code shortened to another word.
        for (const auto& [palabra, veces] : leidas)
            if (ancha.match(QString::fromStdString(palabra)).hasMatch()) {
                EXPECT_TRUE(c.palabras.count(palabra)) << palabra << " is no value of the school";
            }
    }
}

namespace {

// The screen font for the while of a test, put back after it.
class FuenteDePantalla {
public:
    // Saves the current font; the copy leaves the buffer's last byte untouched.
    FuenteDePantalla(const char* familia, int puntos) : antes_(FuentePantalla)
    {
        std::strncpy(FuentePantalla.Nombre, familia, sizeof FuentePantalla.Nombre - 1);
        FuentePantalla.Tamano = puntos;
    }
    // Restores the whole saved font object, family and size.
    ~FuenteDePantalla() { FuentePantalla = antes_; }
    // Not copyable, so the font is restored only once.
    FuenteDePantalla(const FuenteDePantalla&) = delete;
    FuenteDePantalla& operator=(const FuenteDePantalla&) = delete;

private:
    ObjetoFuente antes_;
};

// A report as a planner prints it: its pages, the codes every one of its
// rows holds, and how many rows it has.
struct Impreso {
    informe::ModeloPaginas modelo;
    // Each code with the least number of times it must print whole.
    std::map<QString, int> codigos; // each code, and how often at least
    // How many distinct rows the report must print.
    int filas = 0;
    // The rows: the detail bands (SubDetalle: the sub-detail bands) of the
    // first column page, each counted once.
    informe::TipoBanda banda = informe::TipoBanda::Detalle;
};

void Anotar(std::map<QString, int>& codigos, const QString& valor)
{
    // Trimmed, and empty values are left out, as printed text is compared trimmed.
    const QString t = valor.trimmed();
    if (!t.isEmpty())
        ++codigos[t];
}

// The moment every run of these tests prints in its header.
const QDateTime kMomento(QDate(2026, 12, 16), QTime(1, 53, 8));

} // namespace

TEST_F(Listas, EveryListPrintsEveryRowWholeAtEveryScreenFont)
{
    // The solution's teacher lists as the window shows them, in the font.
    dm_.reset();
    dm_ = escuela::Ejemplo(dir_.Ruta(), true);
    ASSERT_NE(dm_, nullptr);
    // The header's date as text, to be found exactly once on each page.
    const QString fecha = kMomento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));

    using Imprimir = std::function<Impreso()>;
    // Each factory returns a closure that builds its form, composes it at kMomento and lists what
    // it must print.
    auto lista = [&](const char* pestana, const std::vector<CampoPersistente>* rejilla) -> Imprimir {
        return [this, pestana, rejilla] {
            Impreso r;
            const EleccionLista eleccion = ElegirLista(*dm_, pestana, false);
            TFormListas form(nullptr);
            EXPECT_TRUE(form.FormCreate(eleccion, rejilla ? *rejilla : std::vector<CampoPersistente>{}));
            form.QR.MomentoFijo = kMomento;
            r.modelo = form.QR.Componer();
            const db::Cursor& t = *eleccion.tabla;
            r.filas = t.FilasVisibles();
            // Only columns of code fields give codes, read from every visible row.
            for (const TFormListas::Columna& c : form.Columnas)
                if (CampoDeCodigo(t.FieldDef(c.campo)))
                    for (int f = 0; f < t.FilasVisibles(); ++f)
                        Anotar(r.codigos, Q(t.AsStringEnFila(f, c.campo)));
            return r;
        };
    };
    auto rejilla = [&](const char* nombre, std::function<TablaTexto()> tabla) -> Imprimir {
        return [nombre, tabla] {
            Impreso r;
            QTableWidget t;
            t.setObjectName(QString::fromLatin1(nombre));
            const TablaTexto texto = tabla();
            LlenarRejillaTexto(t, texto);
            RejillaDeTabla grid(&t);
            TFormListasb form(nullptr);
            EXPECT_TRUE(form.FormCreate(&grid, TituloRejilla(nombre)));
            form.QR.MomentoFijo = kMomento;
            r.modelo = form.QR.Componer();
            // The grid's rows are what UltimaFila reports.
            r.filas = form.UltimaFila;
            for (const auto& fila : texto.Filas)
                for (const std::string& celda : fila)
                    if (!Q(celda).trimmed().contains(QLatin1Char(' ')))
                        Anotar(r.codigos, Q(celda));
            return r;
        };
    };
    auto cuadro = [&](char filas, char columnas) -> Imprimir {
        return [filas, columnas] {
            Impreso r;
            CuadroPGA c;
            c.TipoFilasPGA = filas;
            c.TipoColumnasPGA = columnas;
            c.LlenarCeldasPGA();
            TFormListasc form(nullptr);
            EXPECT_TRUE(form.FormCreate(c));
            form.QR.MomentoFijo = kMomento;
            r.modelo = form.QR.Componer();
            // One row per row entity of the table.
            r.filas = form.NumFilas;
            for (int f = 1; f <= c.NumFilasDatos(); ++f) {
                Anotar(r.codigos, Q(c.AbrevFila(f)));
                for (int k = 1; k <= c.NumColumnasDatos(); ++k) {
                    const int a = c.ObtenerCeldaPGA(f, k);
                    if (const FilaAsig* fila = a >= 0 ? ObtenerFilaAsig(a) : nullptr)
                        Anotar(r.codigos, Q(c.TipoTercero() == 'A' ? Txt(fila->ASIG)
                                            : c.TipoTercero() == 'G' ? Txt(fila->GRUP)
                                                                     : Txt(fila->PROF)));
                }
            }
            return r;
        };
    };
    auto estructura = [&](const char* pestana, db::Cursor* entidades, char (FilaAsig::*campo)[5]) -> Imprimir {
        return [pestana, entidades, campo] {
            Impreso r;
            TFormEstructPr form(nullptr);
            EXPECT_TRUE(form.FormCreate(pestana));
            form.QR.MomentoFijo = kMomento;
            r.modelo = form.QR.Componer();
            r.filas = entidades->FilasVisibles();
            for (int f = 0; f < entidades->FilasVisibles(); ++f)
                Anotar(r.codigos, Q(entidades->AsStringEnFila(f, entidades->FieldIndex("ABREV"))));
            for (int i = 0; i < NumFilasAsig; ++i)
                if (const FilaAsig* fila = ObtenerFilaAsig(i);
                    fila && fila->ASIG[0] && entidades->HayRegistroCon("ABREV", Txt(fila->*campo)))
                    Anotar(r.codigos, Q(Txt(fila->ASIG)));
            return r;
        };
    };
    auto conexiones = [&]() -> Imprimir {
        return [this] {
            Impreso r;
            TFormConexPrint form(nullptr);
            EXPECT_TRUE(form.FormCreate());
            // Both tables are opened after FormCreate and before composing.
            form.Table1.Open();
            form.Table2.Open();
            form.QR.MomentoFijo = kMomento;
            r.modelo = form.QR.Componer();
            const db::Cursor& conex = dm_->TablaConex;
            r.filas = conex.FilasVisibles();
            for (int f = 0; f < conex.FilasVisibles(); ++f)
                Anotar(r.codigos, Q(conex.AsStringEnFila(f, conex.FieldIndex("ABREV"))));
            return r;
        };
    };

    const struct {
        const char* nombre;
        Imprimir imprimir;
    } informes[] = {
        {"Profes.", lista("TabProfes", nullptr)},
        {"Grupos", lista("TabGrupos", nullptr)},
        {"Aulas", lista("TabAulas", nullptr)},
        {"Nombres de asig", lista("TabNomAsg", &dm_->CamposNomAsg)},
        {"Asignaturas", lista("TabAsig", &dm_->CamposAsig)},
        {"Prof. disp", rejilla("SGProfDisp", ProfesoresDisponibles)},
        {"Info. prof", rejilla("SGInfHorProf", InformeHorariosProfesores)},
        {"Pr/Gr/As", cuadro('P', 'G')},
        {"Gr/As/Pr", cuadro('G', 'A')},
        {"Profes. with subjects", estructura("TabProfes", &dm_->TablaProf, &FilaAsig::PROF)},
        {"Grupos with subjects", estructura("TabGrupos", &dm_->TablaGrup, &FilaAsig::GRUP)},
        {"Aulas with subjects", estructura("TabAulas", &dm_->TablaAula, &FilaAsig::AULA)},
        {"Conex.", conexiones()},
    };
    // Two families at six sizes: twelve fonts, each with all thirteen reports.
    for (const char* familia : {"Arial", "DejaVu Sans"})
        for (int puntos : {8, 10, 12, 16, 24, 48}) {
            // Restored at the end of each size, before the next one is set.
            const FuenteDePantalla fuente(familia, puntos);
            for (const auto& informe : informes) {
                SCOPED_TRACE(std::string(informe.nombre) + " at " + familia + " " + std::to_string(puntos));
                // One Respuestas per report, in place before its FormCreate opens the set-up
                // dialog.
                Respuestas respuestas;
                const Impreso r = informe.imprimir();
                const informe::ModeloPaginas& m = r.modelo;
                ASSERT_FALSE(m.paginas.empty());
                ASSERT_GT(r.filas, 0);
                ASSERT_FALSE(r.codigos.empty());

                // Every row, once per column page; on every page, rows;
                // every code of them whole; the header's figures whole and
                // none of its texts over another.
                std::set<int> filas;
                std::map<QString, int> impresos;
                std::vector<size_t> sinFilas, sinFecha;
                for (size_t p = 0; p < m.paginas.size(); ++p) {
                    std::vector<std::pair<QRectF, QString>> cabecera;
                    int fechas = 0;
                    bool conFilas = false;
                    for (const informe::Elemento& e : m.paginas[p].elementos) {
                        // Only non-empty texts are checked; empty cells print nothing to overlap
                        // or miss.
                        if (e.tipo != informe::Elemento::Tipo::Texto || e.texto.isEmpty())
                            continue;
                        // Every text, header or row, lies whole inside the printable area.
                        EXPECT_TRUE(m.areaImprimible.contains(e.caja)) << e.texto.toStdString();
                        const informe::BandaColocada& b = m.bandas[e.banda];
                        if (b.tipo == informe::TipoBanda::CabeceraPagina) {
                            // Each header text is checked against the earlier ones; an overlap
                            // counts only when both sides exceed 0.01 pixel.
                            for (const auto& [otra, texto] : cabecera) {
                                const QRectF comun = otra.intersected(e.caja);
                                EXPECT_FALSE(comun.width() > 0.01 && comun.height() > 0.01)
                                    << e.texto.toStdString() << " over " << texto.toStdString() << " on page " << p + 1;
                            }
                            cabecera.emplace_back(e.caja, e.texto);
                            // The date must appear exactly once as a whole text, neither missing
                            // nor split.
                            fechas += e.texto == fecha;
                            continue;
                        }
                        conFilas = true;
                        Anotar(impresos, e.texto);
                        // Only first-column-page detail bands count as rows, so rows repeated on
                        // later column pages are not counted twice.
                        if (b.tipo == informe::TipoBanda::Detalle && b.columnas == 0)
                            filas.insert(b.detalle);
                    }
                    if (fechas != 1)
                        sinFecha.push_back(p + 1);
                    if (!conFilas)
                        sinFilas.push_back(p + 1);
                }
                // The streamed message, with front(), is only built when the check fails, that is
                // when the list is not empty.
                EXPECT_TRUE(sinFecha.empty()) << sinFecha.size() << " pages without \"" << fecha.toStdString()
                                              << "\" whole, the first " << sinFecha.front();
                EXPECT_TRUE(sinFilas.empty()) << sinFilas.size() << " of " << m.paginas.size()
                                              << " pages hold no row, the first " << sinFilas.front();
                // Every row printed once on the first column page, and no more.
                EXPECT_EQ(static_cast<int>(filas.size()), r.filas);
                QStringList faltan;
                // A code printed fewer times than its rows hold is missing or cut.
                for (const auto& [codigo, veces] : r.codigos)
                    if (impresos[codigo] < veces)
                        faltan << codigo;
                EXPECT_TRUE(faltan.isEmpty()) << faltan.size() << " codes not printed whole: "
                                              << faltan.mid(0, 10).join(' ').toStdString();
            }
        }
}
