// The data window's edit commands from the main window's Edit menu and tool
// bar, followed through the grids' tables into the data set by the commit;
// the deposit round trip across tabs; the cross table's cells, a row made in
// its value panel and a row moved by drag; cut and paste of its cells; the
// find-and-replace window on the assignment grid; the assignment filter.
#include "dataentry/Deposito.h"
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormBuscar.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/controles/DialogoFiltro.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/core/Rutas.h"
#include "platform/grid/LienzoGrabador.h"
#include "platform/grid/RejillaDibujo.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/PruebaVentanaDatos.h"
#include "support/ModeloPrueba.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QString U(const char* texto) { return QString::fromUtf8(texto); }

// A mouse press and release on a point of a widget.
void Clic(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, QPoint suelta = {-1, -1})
{
    // A negative x marks that no release point was given, so the release lands on the press point
    // and makes a plain click. A separate release point turns the pair into the drag that
    // Arrastrar uses, with no move events in between.
    if (suelta.x() < 0) suelta = p;
    // sendEvent delivers synchronously, so the widget has handled the press and the release before
    // Clic returns and the test can check state at once. The press holds LeftButton down; the
    // release reports no buttons held.
    QMouseEvent pulsa(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(w, &pulsa);
    QMouseEvent suelto(QEvent::MouseButtonRelease, suelta, w->mapToGlobal(suelta), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(w, &suelto);
}

// Each test starts from the same three-row data set with the data window open. The helpers click
// grid rows and cross-table cells, read what the cross table paints, and read rows back from
// memory or from a cursor.
class MarcoEdicion : public prueba::PruebaVentanaDatos {
protected:
    // Subjects MAT LEN FIS with colours, teachers P1 P2, groups 1A 1B, rooms
    // A1 A2 A12. Rows in order: FIS 1B P1 A2 in connection 5, MAT 1A P1 A1,
    // LEN 1A P2 A12.
    MarcoEdicion() : PruebaVentanaDatos(1200, 800) {}
    // The data set is built before the window opens; DeNuevoEnAsignaturas repeats the same order
    // to start a case afresh.
    void Preparar() override
    {
        Modelo();
        Abrir();
    }
    static void Modelo()
    {
        // The global lists are reset first, so nothing from an earlier case or test survives into
        // the new data set.
        prueba::ReiniciarModelo();
        for (const char* a : {"MAT", "LEN", "FIS"})
            prueba::AnadirNomAsg(a);
        // Only LEN's background and connection 5's background are checked later, in the
        // cross-table test. MAT's colours are set but not compared there.
        ListaNomAsg[0].COLORFONDO = 0x0000FF;
        ListaNomAsg[0].COLORFUENT = 0x00FF00;
        ListaNomAsg[1].COLORFONDO = 0x112233;
        ListaNomAsg[1].COLORFUENT = 0x445566;
        ListaConexiones[5].COLORFONDO = 0x777777;
        ListaConexiones[5].COLORFUENT = 0x070707;
        prueba::AnadirProf("P1");
        prueba::AnadirProf("P2");
        prueba::Grupo("1A", "1ESO", "A");
        prueba::Grupo("1B", "1ESO", "B");
        for (const char* a : {"A1", "A2", "A12"})
            prueba::AnadirAula(a);
        // FIS is added first and carries connection 5, so it is row 0 in memory. Its cross-table
        // cell is expected to take the connection's colours rather than its subject's.
        prueba::AnadirFilaAsig({.asig = "FIS", .grup = "1B", .prof = "P1", .aula = "A2", .nhoras = "2", .sesi = "11",
                                .ncon = 5});
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3", .sesi = "111"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A12", .nhoras = "2", .sesi = "11"});
        // Both counters are cleared after the rows are added, so a test that sees them non-zero
        // knows its own commands changed the data.
        DatosModificados = 0;
        NumErrores = 0;
    }
    void Abrir()
    {
        m_ = MostrarVentanaDatos();
        ASSERT_NE(m_, nullptr);
    }
    // The data set made again, its window open on the assignment rows.
    void DeNuevoEnAsignaturas()
    {
        // The previous data window is closed before the data is rebuilt, so the next
        // MostrarVentanaDatos opens a fresh window over the new rows and m_ is replaced.
        form_->CerrarVentanasHijas();
        Modelo();
        Abrir();
        // Cases start on the assignment tab, because DBGridAsig is the grid the Edit commands act
        // on there.
        m_->MostrarPagina(m_->TabAsig);
    }
    // A click on a record of a grid, as the user makes it.
    void ClicFila(RejillaDatos* g, int fila, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The click aims at the subject column. When the grid has no ASIG field, ColumnaDeCampo
        // gives a negative number and column 1 is used instead.
        const int asig = g->Modelo()->ColumnaDeCampo("ASIG");
        const QRect r = g->visualRect(g->model()->index(fila, asig >= 0 ? asig : 1));
        // An invalid rectangle means the row is not laid out on screen, so a click there would hit
        // nothing.
        ASSERT_TRUE(r.isValid());
        // Item views take mouse input on their viewport. The modifiers let Ctrl add a row to the
        // selection and Shift extend it.
        Clic(g->viewport(), r.center(), mods);
    }
    // The subject and group of every row in memory, in order.
    static std::vector<std::string> Filas()
    {
        std::vector<std::string> r;
        // Rows whose ASIG is empty are skipped. Each remaining row becomes "subject/group", for
        // example "FIS/1B" for row 0 of the fixture.
        for (int i = 0; i < NumFilasAsig; ++i) {
            const FilaAsig* f = ObtenerFilaAsig(i);
            if (f->ASIG[0]) r.push_back(std::string(f->ASIG) + "/" + f->GRUP);
        }
        return r;
    }
    static const FilaAsig* FilaDe(const char* asig)
    {
        // Gives the first row whose subject matches, or nullptr. With duplicate subjects, only the
        // earliest in memory order is returned.
        for (int i = 0; i < NumFilasAsig; ++i)
            if (std::string(ObtenerFilaAsig(i)->ASIG) == asig) return ObtenerFilaAsig(i);
        return nullptr;
    }
    static std::vector<std::string> Columna(db::Cursor& t, const char* campo)
    {
        std::vector<std::string> r;
        // The loop leaves the cursor at Eof, so a caller that needs a current record must position
        // it again afterwards.
        for (t.First(); !t.Eof(); t.Next())
            r.push_back(t.AsString(campo));
        return r;
    }

    // The cross table's cell (r, c), clicked.
    void ClicCelda(int r, int c, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // RectCelda takes the column first and the row second, the reverse of this helper's (r,
        // c). A zero width means the cell is not on screen.
        const rejilla::Rect x = m_->OvcTablePGA->RectCelda(c, r);
        ASSERT_GT(x.Ancho(), 0) << r << "," << c;
        Clic(m_->OvcTablePGA->viewport(), QPoint((x.left + x.right) / 2, (x.top + x.bottom) / 2), mods);
    }
    void Arrastrar(int r0, int c0, int r1, int c1)
    {
        // The press lands 3 pixels inside the source cell's top-left corner and the release at the
        // target's centre, as one press and release.
        const rejilla::Rect a = m_->OvcTablePGA->RectCelda(c0, r0), b = m_->OvcTablePGA->RectCelda(c1, r1);
        Clic(m_->OvcTablePGA->viewport(), QPoint(a.left + 3, a.top + 3), Qt::NoModifier,
             QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    }
    // The text and the background painted in cell (r, c) of the cross table.
    std::pair<QString, QColor> Pintado(int r, int c)
    {
        // The whole table is painted onto a recording canvas instead of the screen, and the
        // recorded strokes are then searched by position.
        rejilla::LienzoGrabador l;
        m_->OvcTablePGA->Pintar(l);
        const rejilla::Rect x = m_->OvcTablePGA->RectCelda(c, r);
        QString texto;
        // Each text stroke anchored inside the cell overwrites the last, so a cell drawn more than
        // once reports the text drawn last. A cell with no text gives an empty string.
        for (const rejilla::TrazoLienzo& t : l.Trazos())
            if (t.tipo == rejilla::TrazoLienzo::Texto && t.x >= x.left && t.x < x.right && t.y >= x.top &&
                t.y < x.bottom)
                texto = t.texto;
        // The background is the fill under the cell's centre. Without one, an invalid QColor comes
        // back.
        const rejilla::TrazoLienzo* f = l.RellenoEn((x.left + x.right) / 2, (x.top + x.bottom) / 2);
        return {texto, f ? f->pincel : QColor()};
    }
    // Enters and leaves a control of the value panel, as the focus moving does.
    static void Entrar(QWidget* w)
    {
        // The focus events are sent directly instead of moving real focus, so a panel control sees
        // entering and leaving without the window having to be active.
        QFocusEvent dentro(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &dentro);
    }
    static void Salir(QWidget* w)
    {
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &fuera);
    }

    // Set by Abrir and replaced on each rebuild. A pointer kept from before a rebuild refers to a
    // window that was closed.
    TMarcoDatosEntrada* m_ = nullptr;
};

// Each case rebuilds the data and runs its commands on the assignment grid. It then checks the
// table's ASIG column and whether DatosModificados moved. Last it checks memory after a tab
// switch, which is where the commit shows.
TEST_F(MarcoEdicion, CadaOrdenDeEdicionCambiaLaTablaYLlegaALosDatosAlConfirmar)
{
    struct Caso {
        const char* nombre;
        std::function<void()> ordenes;
        std::vector<std::string> tabla;   // ASIG of the table's records after the commands
        std::vector<std::string> memoria; // rows in memory after the commit
        bool modificados;
    };
    // Pasted and recovered records take the N of the current record and stand
    // right after it.
    const Caso casos[] = {
        {"cortar y pegar",
         [&] {
             // Row 2 is LEN. After the cut, clicking FIS at row 0 and pasting puts LEN right after
             // it, giving FIS, LEN, MAT.
             ClicFila(m_->DBGridAsig, 2, Qt::ControlModifier);
             EXPECT_TRUE(form_->Corta->isEnabled());
             EXPECT_TRUE(form_->SpeedButtonCorta->isEnabled());
             form_->SpeedButtonCorta->click();
             EXPECT_FALSE(form_->Corta->isEnabled());
             EXPECT_TRUE(form_->Pega->isEnabled());
             ClicFila(m_->DBGridAsig, 0);
             form_->Pega->trigger();
         },
         {"FIS", "LEN", "MAT"},
         {"FIS/1B", "LEN/1A", "MAT/1A"},
         true},
        {"copiar y pegar dos veces",
         [&] {
             // Row 1 is MAT. Each paste with LEN current adds a MAT after LEN, so two pastes give
             // FIS, MAT, LEN, MAT, MAT.
             ClicFila(m_->DBGridAsig, 1, Qt::ControlModifier);
             form_->Copia->trigger();
             EXPECT_EQ(DatosModificados, 0) << "copy changes nothing";
             EXPECT_TRUE(form_->Corta->isEnabled()) << "the selection stays";
             ClicFila(m_->DBGridAsig, 2);
             form_->Pega->trigger();
             form_->Pega->trigger();
         },
         {"FIS", "MAT", "LEN", "MAT", "MAT"},
         {"FIS/1B", "MAT/1A", "LEN/1A", "MAT/1A", "MAT/1A"},
         true},
        {"borrar la seleccion",
         [&] {
             // Both Ctrl-clicks add to one selection, so Borra removes FIS and LEN together and
             // leaves MAT. With the selection gone, cut and paste turn off.
             ClicFila(m_->DBGridAsig, 0, Qt::ControlModifier);
             ClicFila(m_->DBGridAsig, 2, Qt::ControlModifier);
             form_->Borra->trigger();
             EXPECT_FALSE(form_->Corta->isEnabled());
             EXPECT_FALSE(form_->Pega->isEnabled());
         },
         {"MAT"},
         {"MAT/1A"},
         true},
        {"un clic sin tecla vacia la seleccion",
         [&] {
             // The keyless click on MAT leaves no selection. BorraClick, called directly even
             // though the command is disabled, then removes nothing.
             ClicFila(m_->DBGridAsig, 0, Qt::ControlModifier);
             ClicFila(m_->DBGridAsig, 1);
             EXPECT_FALSE(form_->Borra->isEnabled());
             form_->BorraClick();
         },
         {"FIS", "MAT", "LEN"},
         {"FIS/1B", "MAT/1A", "LEN/1A"},
         false},
        {"insertar una linea",
         [&] {
             // The record begun by Inserta is filled through the cursor and posted. It ends up
             // last in the table and in memory, as MAT/1B.
             ClicFila(m_->DBGridAsig, 2);
             form_->Inserta->trigger();
             db::Cursor& t = DataMod->TablaAsig;
             ASSERT_EQ(t.State(), db::Estado::Insercion);
             t.SetAsString("ASIG", "MAT");
             t.SetAsString("GRUP", "1B");
             t.SetAsString("PROF", "P2");
             ASSERT_TRUE(t.Post());
         },
         {"FIS", "MAT", "LEN", "MAT"},
         {"FIS/1B", "MAT/1A", "LEN/1A", "MAT/1B"},
         true},
        {"suprimir la linea y recuperarla dos veces",
         [&] {
             // Deleting FIS leaves MAT, LEN. With LEN current, two recoveries each insert FIS
             // after it: MAT, LEN, FIS, FIS.
             ClicFila(m_->DBGridAsig, 0);
             form_->Suprime->trigger();
             EXPECT_TRUE(form_->Recupera->isEnabled());
             ClicFila(m_->DBGridAsig, 1);
             form_->Recupera->trigger();
             form_->Recupera->trigger();
         },
         {"MAT", "LEN", "FIS", "FIS"},
         {"MAT/1A", "LEN/1A", "FIS/1B", "FIS/1B"},
         true},
        {"lo copiado de los nombres de asignatura no se pega en las filas",
         [&] {
             // The copy is taken on the subject-names grid. The paste on the assignment rows then
             // adds nothing: the table is unchanged and the counter stays at zero.
             m_->MostrarPagina(m_->TabNomAsg);
             ClicFila(m_->DBGridNomAsg, 0, Qt::ControlModifier);
             form_->Copia->trigger();
             m_->MostrarPagina(m_->TabAsig);
             // The counter is cleared after the tab switches, so only the paste itself is
             // measured.
             DatosModificados = 0;
             m_->Pegar();
         },
         {"FIS", "MAT", "LEN"},
         {"FIS/1B", "MAT/1A", "LEN/1A"},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DeNuevoEnAsignaturas();
        DatosModificados = 0;
        c.ordenes();
        // The table is read before the tab change and memory after it, so the two lists show the
        // data before and after the commit.
        EXPECT_EQ(Columna(DataMod->TablaAsig, "ASIG"), c.tabla);
        EXPECT_EQ(DatosModificados != 0, c.modificados);
        m_->MostrarPagina(m_->TabNomAsg);
        EXPECT_EQ(Filas(), c.memoria);
    }
}

// In every case the typed QUI/1B reaches memory, in a position that depends on the command. That
// means each command posts the pending record before it acts.
TEST_F(MarcoEdicion, LasOrdenesDeLineasGuardanAntesElRegistroNuevoQueSeTeclea)
{
    // A record typed at the end of the assignment grid, its group still in
    // the open cell, when a command that works on lines comes from the menu.
    struct Caso {
        const char* nombre;
        std::function<void()> antes; // before the record is begun
        std::function<void()> orden;
        std::vector<std::string> memoria; // rows in memory after the commit
    };
    const Caso casos[] = {
        {"pegar",
         [&] {
             // MAT at row 1 is copied. When Pega runs with QUI being typed, the paste lands after
             // the posted QUI/1B.
             ClicFila(m_->DBGridAsig, 1, Qt::ControlModifier);
             form_->Copia->trigger();
         },
         [&] { form_->Pega->trigger(); },
         {"FIS/1B", "MAT/1A", "LEN/1A", "QUI/1B", "MAT/1A"}},
        {"recuperar linea",
         [&] {
             // MAT is deleted before typing begins. Recovering it while QUI is current puts MAT
             // after QUI/1B.
             ClicFila(m_->DBGridAsig, 1);
             form_->Suprime->trigger();
         },
         [&] { form_->Recupera->trigger(); },
         {"FIS/1B", "LEN/1A", "QUI/1B", "MAT/1A"}},
        {"insertar linea", [] {}, [&] { form_->Inserta->trigger(); }, {"FIS/1B", "MAT/1A", "LEN/1A", "QUI/1B"}},
        // The line deleted is the one typed, whole: it comes back so.
        {"suprimir linea y recuperarla",
         [] {},
         [&] {
             // Suprime takes the pending record itself. With FIS clicked, recovery brings back QUI
             // with its group 1B, right after FIS.
             form_->Suprime->trigger();
             ClicFila(m_->DBGridAsig, 0);
             form_->Recupera->trigger();
         },
         {"FIS/1B", "QUI/1B", "MAT/1A", "LEN/1A"}},
        {"ordenar por un titulo",
         [] {},
         [&] {
             // A click on the ASIG title sorts the rows by subject, and the expected memory comes
             // back in that order: FIS, LEN, MAT, QUI.
             QHeaderView* titulos = m_->DBGridAsig->horizontalHeader();
             const int asig = m_->DBGridAsig->Modelo()->ColumnaDeCampo("ASIG");
             // The click lands 4 pixels into the title section, both across and down, so it hits
             // the section rather than its edge.
             Clic(titulos->viewport(), QPoint(titulos->sectionViewportPosition(asig) + 4, 4));
         },
         {"FIS/1B", "LEN/1A", "MAT/1A", "QUI/1B"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DeNuevoEnAsignaturas();
        RejillaDatos* g = m_->DBGridAsig;
        c.antes();
        db::Cursor& t = DataMod->TablaAsig;
        // Down from the last record, then QUI Tab 1B.
        ClicFila(g, g->model()->rowCount() - 1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        ASSERT_EQ(t.State(), db::Estado::Insercion);
        g->FijarCampoActivo("ASIG");
        prueba::Teclear(nullptr, "QUI");
        // The Tab goes to whatever has focus, the open cell editor, and moves on to GRUP. It
        // leaves "1B" typed in an editor that has not been posted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(g->CampoActivo(), "GRUP");
        prueba::Teclear(nullptr, "1B");
        ASSERT_NE(g->indexWidget(g->currentIndex()), nullptr) << "the group's cell still open";
        c.orden();
        // Queued events run here, before the tab switch commits the rows.
        QApplication::processEvents();
        m_->MostrarPagina(m_->TabNomAsg);
        EXPECT_EQ(Filas(), c.memoria);
    }
}

TEST_F(MarcoEdicion, LasFilasDeUnProfesorCortadasVuelvenPorElDepositoConTodosSusCampos)
{
    // On the teachers tab, locating P1 makes DBGridAsigProf show P1's rows, which are FIS and MAT.
    m_->MostrarPagina(m_->TabProfes);
    db::Cursor& prof = DataMod->TablaProf;
    ASSERT_TRUE(prof.Locate("ABREV", "P1"));
    RejillaDatos* g = m_->DBGridAsigProf;
    ASSERT_EQ(g->model()->rowCount(), 2);
    ClicFila(g, 0, Qt::ControlModifier);
    // Ctrl-click on row 0 and then Shift-click on row 1 select the range of both rows.
    ClicFila(g, 1, Qt::ShiftModifier);
    EXPECT_EQ(g->Seleccion().size(), 2u);
    // The cut empties P1's grid, and the deposit's table holds the two records.
    form_->EditCut();
    EXPECT_EQ(g->model()->rowCount(), 0);
    ASSERT_NE(m_->TablaDeposito().Tabla(), nullptr);
    EXPECT_EQ(m_->TablaDeposito().Tabla()->RecordCount(), 2);
    // The teacher without rows reaches memory so.
    m_->MostrarPagina(m_->TabGrupos);
    EXPECT_EQ(Filas(), (std::vector<std::string>{"LEN/1A"}));

    // Back on the teacher, the rows return with their teacher and values.
    m_->MostrarPagina(m_->TabProfes);
    ASSERT_TRUE(prof.Locate("ABREV", "P1"));
    EXPECT_TRUE(form_->Pega->isEnabled()) << "the deposit kept its rows across tabs";
    // The paste brings both rows back under P1. FIS keeps its room, sessions and connection 5.
    form_->EditPaste();
    EXPECT_EQ(g->model()->rowCount(), 2);
    m_->MostrarPagina(m_->TabAsig);
    ASSERT_EQ(Filas().size(), 3u);
    const FilaAsig* fis = FilaDe("FIS");
    ASSERT_NE(fis, nullptr);
    EXPECT_STREQ(fis->PROF, "P1");
    EXPECT_STREQ(fis->AULA, "A2");
    EXPECT_STREQ(fis->SESI, "11");
    EXPECT_EQ(fis->NCON, 5);
    EXPECT_STREQ(FilaDe("MAT")->PROF, "P1");
}

TEST_F(MarcoEdicion, ElCuadroDeGruposPorAsignaturasMuestraLasFilasConSusColores)
{
    m_->MostrarPagina(m_->TabPGA);
    PaginaPGA& p = *m_->PaginaCruzada;
    // The cross-table page has no active grid, so line insertion is not available with a table
    // there.
    EXPECT_EQ(m_->RejillaActiva, nullptr);
    EXPECT_FALSE(form_->Inserta->isEnabled() && m_->TablaActiva);
    // Teachers by groups when shown: P1 1A is MAT, the current cell.
    EXPECT_EQ(m_->OvcTablePGA->Filas(), 3);
    EXPECT_EQ(m_->OvcTablePGA->Columnas(), 3);
    // Row 0 holds the group titles and column 0 the teacher titles. Cell (1, 1) is P1 with 1A,
    // whose row is MAT.
    EXPECT_EQ(Pintado(0, 1).first, "1A");
    EXPECT_EQ(Pintado(1, 0).first, "P1");
    EXPECT_EQ(Pintado(1, 1), std::make_pair(QString("MAT"), QColor(Qt::black)));

    // Rows of groups cannot go with columns of groups; groups by subjects can.
    p.BGrupFilas->click();
    EXPECT_TRUE(p.BProfFilas->isChecked());
    p.BAsigColum->click();
    p.BGrupFilas->click();
    EXPECT_TRUE(p.BGrupFilas->isChecked() && p.BAsigColum->isChecked());
    EXPECT_FALSE(p.wwDBLookupComboDlgGrup2->isEnabled());
    EXPECT_TRUE(p.wwDBLookupComboDlgProf2->isEnabled());
    struct Caso {
        int r, c;
        const char* texto;
        QColor fondo;
    };
    // Groups run down the rows and subjects across the columns: MAT, LEN, FIS. A cell shows its
    // row's teacher. A default QColor means the background is not checked.
    const Caso casos[] = {
        {0, 1, "MAT", {}},
        {0, 3, "FIS", {}},
        {1, 0, "1A", {}},
        {1, 2, "P2", rejilla::ColorWindows(0x112233)}, // LEN: its subject's colours
        {2, 3, "P1", rejilla::ColorWindows(0x777777)}, // FIS: its connection's
        {2, 1, "", m_->OvcTablePGA->palette().color(QPalette::Base)},
    };
    for (const Caso& c : casos) {
        const auto [texto, fondo] = Pintado(c.r, c.c);
        EXPECT_EQ(texto, c.texto) << c.r << "," << c.c;
        if (c.fondo.isValid()) {
            EXPECT_EQ(fondo, c.fondo) << c.r << "," << c.c;
        }
    }
}

TEST_F(MarcoEdicion, ElCuadroTomaLaFuenteDePantalla)
{
    // The global screen font is saved and restored at the end, so tests that follow see the
    // original font.
    const ObjetoFuente antes = FuentePantalla;
    m_->MostrarPagina(m_->TabPGA);
    for (int tamano : {8, 14}) {
        // The main window's font boxes change the screen font.
        FuentePantalla.Tamano = tamano;
        form_->AplicarFuentePantalla();
        // Each size is applied in turn, and the cross table must take the same QFont the main
        // window builds from the screen font.
        EXPECT_EQ(m_->OvcTablePGA->font(), TMainForm::FuenteQt(FuentePantalla));
        EXPECT_EQ(m_->DBGridAsig->font(), m_->OvcTablePGA->font()) << "as the other grids";
        // And when the tab is shown again.
        m_->MostrarPagina(m_->TabNomAsg);
        m_->MostrarPagina(m_->TabPGA);
        EXPECT_EQ(m_->OvcTablePGA->font(), TMainForm::FuenteQt(FuentePantalla));
    }
    FuentePantalla = antes;
    form_->AplicarFuentePantalla();
}

TEST_F(MarcoEdicion, EnElCuadroSeCreaUnaFilaDesdeElPanelYOtraSeMueveArrastrando)
{
    m_->MostrarPagina(m_->TabPGA);
    PaginaPGA& p = *m_->PaginaCruzada;
    // This sets subjects as columns and groups as rows, as in the colour test: cell (2, 1) is 1B
    // with MAT, and (1, 2) is 1A with LEN.
    p.BAsigColum->click();
    p.BGrupFilas->click();
    // Cleared so that only this test's changes are counted.
    DatosModificados = 0;

    // The first click after the panel had the focus only takes it back.
    ClicCelda(2, 1);
    // The first click only takes focus back, so the current row stays 1. The second click moves to
    // 1B/MAT, which has no row.
    EXPECT_EQ(p.Cuadro.FilaActualPGA, 1);
    ClicCelda(2, 1);
    ASSERT_EQ(p.Cuadro.FilaActualPGA, 2);
    ASSERT_EQ(p.Cuadro.ColumnaActualPGA, 1);
    EXPECT_EQ(p.wwDBLookupComboDlgGrup2->currentText(), "1B");
    EXPECT_EQ(p.wwDBLookupComboDlgAsig2->currentText(), "MAT");
    EXPECT_EQ(p.wwDBLookupComboDlgProf2->currentText(), "");
    EXPECT_FALSE(form_->Corta->isEnabled()) << "an empty cell";

    // Room and hours first, then the teacher: leaving it makes the row.
    Entrar(p.wwDBLookupComboDlgAulas2);
    p.wwDBLookupComboDlgAulas2->setEditText("A2");
    p.EdNHoras->setText("4");
    // A connection of "0" becomes NINGUNO in memory after the commit.
    p.EdNCon->setText("0");
    p.wwDBLookupComboDlgProf2->setEditText("P2");
    Salir(p.wwDBLookupComboDlgProf2);
    EXPECT_EQ(Pintado(2, 1).first, "P2");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_TRUE(form_->Corta->isEnabled());

    // The LEN row of 1A dragged to 1B.
    ClicCelda(1, 2); // the panel had the focus
    Arrastrar(1, 2, 2, 2);
    EXPECT_EQ(Pintado(1, 2).first, "");
    EXPECT_EQ(Pintado(2, 2).first, "P2");
    EXPECT_EQ(p.Cuadro.FilaActualPGA, 2);
    EXPECT_EQ(p.wwDBLookupComboDlgGrup2->currentText(), "1B");
    // The drag sets PaginaModificada to 1.
    EXPECT_EQ(PaginaModificada, 1);

    // The commit writes memory to the table and reads it back.
    m_->MostrarPagina(m_->TabAsig);
    const FilaAsig* nueva = nullptr;
    for (int i = 0; i < NumFilasAsig; ++i)
        if (std::string(ObtenerFilaAsig(i)->ASIG) == "MAT" && std::string(ObtenerFilaAsig(i)->GRUP) == "1B")
            nueva = ObtenerFilaAsig(i);
    ASSERT_NE(nueva, nullptr);
    EXPECT_STREQ(nueva->PROF, "P2");
    EXPECT_STREQ(nueva->AULA, "A2");
    EXPECT_STREQ(nueva->NHORAS, "4");
    EXPECT_EQ(nueva->NCON, NINGUNO);
    const FilaAsig* len = FilaDe("LEN");
    ASSERT_NE(len, nullptr);
    EXPECT_STREQ(len->GRUP, "1B");
    EXPECT_STREQ(len->AULA, "A12") << "a moved row keeps its values";
    // The table lists FIS 1B, MAT 1A, LEN now 1B, and the new MAT 1B last.
    EXPECT_EQ(Columna(DataMod->TablaAsig, "GRUP"), (std::vector<std::string>{"1B", "1A", "1B", "1B"}));
}

TEST_F(MarcoEdicion, LaRuedaSobreLasCajasDelPanelDelCuadroNoCambiaLaFila)
{
    m_->MostrarPagina(m_->TabPGA);
    PaginaPGA& p = *m_->PaginaCruzada;
    ClicCelda(1, 1);
    // Two clicks are needed: the first only takes focus back, and the second selects P1/1A.
    ClicCelda(1, 1); // P1 1A: MAT
    ASSERT_EQ(p.Cuadro.ObtenerCeldaPGA(1, 1), 1);
    DatosModificados = 0;
    // Each enabled box takes two wheel steps down and one up, over its text and over the box. Any
    // change that stuck would alter its text, the counter or the row.
    for (QComboBox* c : {p.wwDBLookupComboDlgAsig2, p.wwDBLookupComboDlgGrup2, p.wwDBLookupComboDlgProf2,
                         p.wwDBLookupComboDlgAulas2, p.wwDBComboTipoHora2, p.wwDBComboBoxTipoCon2,
                         p.wwDBComboBoxNivelCon2}) {
        SCOPED_TRACE(c->objectName().toStdString());
        if (!c->isEnabled()) continue;
        const QString antes = c->currentText();
        Entrar(c);
        // Over the text of the box and over the box itself.
        for (QWidget* w : {static_cast<QWidget*>(c->lineEdit()), static_cast<QWidget*>(c)}) {
            // A box with no line edit gives a null pointer, which is skipped.
            if (!w) continue;
            for (int paso : {-120, -120, 120}) {
                const QPointF centro(w->width() / 2.0, w->height() / 2.0);
                QWheelEvent rueda(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, paso), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &rueda);
            }
        }
        EXPECT_EQ(c->currentText(), antes);
        Salir(c);
    }
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_EQ(Pintado(1, 1).first, "MAT");
    EXPECT_STREQ(ObtenerFilaAsig(1)->PROF, "P1");
    EXPECT_STREQ(ObtenerFilaAsig(1)->AULA, "A1");
}

TEST_F(MarcoEdicion, CortarYPegarUnaCeldaDelCuadroConLasOrdenesDelMenu)
{
    m_->MostrarPagina(m_->TabPGA);
    PaginaPGA& p = *m_->PaginaCruzada;
    ClicCelda(1, 1);
    ClicCelda(1, 1); // P1 1A: MAT
    ASSERT_EQ(p.Cuadro.ObtenerCeldaPGA(1, 1), 1);
    // The cut clears the MAT cell. The paste on P2/1B brings MAT back with its 3 hours, shown in
    // the hours box.
    form_->Corta->trigger();
    EXPECT_EQ(Pintado(1, 1).first, "");
    EXPECT_TRUE(form_->Pega->isEnabled());
    ClicCelda(2, 2); // P2 1B
    form_->SpeedButtonPega->click();
    EXPECT_EQ(Pintado(2, 2).first, "MAT");
    EXPECT_EQ(p.EdNHoras->text(), "3");
    // Erase after a copy leaves nothing to paste.
    form_->Borra->trigger();
    EXPECT_EQ(Pintado(2, 2).first, "");
    ClicCelda(1, 1);
    form_->EditPaste();
    EXPECT_EQ(Pintado(1, 1).first, "");

    // After cut, paste and erase, MAT is gone from memory and the counter reads 1.
    m_->MostrarPagina(m_->TabAsig);
    EXPECT_EQ(Filas(), (std::vector<std::string>{"FIS/1B", "LEN/1A"}));
    EXPECT_EQ(DatosModificados, 1);
}

TEST_F(MarcoEdicion, BuscarYReemplazarEnLaColumnaDeAulas)
{
    struct Caso {
        bool palabraCompleta;
        const char* buscar;
        std::vector<std::string> aulas;
    };
    // Rooms in row order are A2, A1, A12. A whole-word "a1" matches only A1, ignoring case. A
    // partial match also takes A12, which becomes A3 whole rather than A32. "9" matches nothing.
    const Caso casos[] = {
        {true, "a1", {"A2", "A3", "A12"}},
        {false, "a1", {"A2", "A3", "A3"}},
        {false, "9", {"A2", "A1", "A12"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.buscar + std::string(c.palabraCompleta ? " completa" : " parcial"));
        form_->CerrarVentanasHijas();
        Modelo();
        Abrir();
        m_->MostrarPagina(m_->TabAsig);
        DataMod->TablaAsig.First();
        ASSERT_TRUE(m_->DBGridAsig->FijarCampoActivo("AULA"));
        form_->Busca->trigger();
        auto* f = dynamic_cast<TFormBuscar*>(m_->FormBuscar);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        // The title is "Buscar " followed by the AULA column's header.
        EXPECT_EQ(f->windowTitle(), U("Buscar ") + m_->DBGridAsig->model()->headerData(
                                                       m_->DBGridAsig->Modelo()->ColumnaDeCampo("AULA"),
                                                       Qt::Horizontal).toString());
        f->TextoBuscar->setText(c.buscar);
        f->TextoReemplazar->setText("A3");
        f->PalabraCompleta->setChecked(c.palabraCompleta);
        f->ReemplazaTodo->click();
        EXPECT_EQ(Columna(DataMod->TablaAsig, "AULA"), c.aulas);
        m_->MostrarPagina(m_->TabNomAsg);
        // The tab switch hides the window and commits, so memory must hold the same rooms as the
        // table.
        EXPECT_FALSE(f->isVisible()) << "hidden on a change of tab";
        std::vector<std::string> memoria;
        for (int i = 0; i < NumFilasAsig; ++i)
            memoria.push_back(ObtenerFilaAsig(i)->AULA);
        EXPECT_EQ(memoria, c.aulas);
    }

    // Find moves to the next match and says when there is none.
    m_->MostrarPagina(m_->TabAsig);
    DataMod->TablaAsig.First();
    ASSERT_TRUE(m_->DBGridAsig->FijarCampoActivo("ASIG"));
    form_->BuscaClick();
    auto* f = dynamic_cast<TFormBuscar*>(m_->FormBuscar);
    ASSERT_TRUE(f && f->isVisible());
    f->TextoBuscar->setText("len");
    f->PalabraCompleta->setChecked(true);
    // From the first record, "len" finds LEN. The second search finds no further match and shows
    // the expected message, which Agotado confirms was consumed.
    f->Busca->click();
    EXPECT_EQ(DataMod->TablaAsig.AsString("ASIG"), "LEN");
    mensajes_.Espera(ui::IDOK, "Se ha llegado al final de la lista");
    f->Busca->click();
    EXPECT_TRUE(mensajes_.Agotado());
    // Replace overwrites the current record without testing it.
    DataMod->TablaAsig.First();
    f->TextoReemplazar->setText("QUI");
    f->Reemplaza->click();
    m_->MostrarPagina(m_->TabNomAsg);
    EXPECT_STREQ(ObtenerFilaAsig(0)->ASIG, "QUI");
}

TEST_F(MarcoEdicion, ElFiltroOcultaFilasSinPerderlasYAlQuitarloRenumera)
{
    m_->MostrarPagina(m_->TabAsig);
    EXPECT_TRUE(form_->Filtro->isEnabled());
    EXPECT_FALSE(m_->DBGridAsigIButton->isEnabled());
    // The rows of teacher P1, by a value matched at the start of PROF.
    int vistos = 0;
    // The runner answers every modal filter dialog. The first time it filters on PROF starting
    // with "p1". The second time it clears the criteria with BorrarTodo.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& f = dynamic_cast<DialogoFiltro&>(d);
        EXPECT_EQ(f.windowTitle(), "Filtrar asignaturas");
        EXPECT_EQ(f.ListaCampos->currentItem()->text(),
                  m_->DBGridAsig->model()->headerData(m_->DBGridAsig->Modelo()->ColumnaDeCampo("ASIG"),
                                                      Qt::Horizontal).toString());
        if (vistos++ == 0) {
            EXPECT_TRUE(f.ElegirCampo("PROF"));
            f.Valor->setText("p1");
            f.AlPrincipio->setChecked(true);
        } else {
            f.BorrarTodo->click();
        }
        f.Aceptar->click();
        return ui::mrOk;
    });
    // The message expected when the filter is applied. It is registered before the command runs,
    // so it is answered when shown.
    mensajes_.Espera(ui::IDOK, "Se ha aplicado un filtro a la lista de asignaturas.\nSi el filtro es correcto, se "
                               "ocultar\xC3\xA1n algunas.");
    form_->Filtro->trigger();
    // Only P1's rows, FIS and MAT, remain in the cursor.
    EXPECT_EQ(Columna(DataMod->TablaAsig, "ASIG"), (std::vector<std::string>{"FIS", "MAT"}));
    EXPECT_TRUE(m_->DBGridAsigIButton->isEnabled());
    EXPECT_EQ(m_->DBGridAsigIButton->toolTip(), "Filtro activado");

    // Reordered while filtered; the commit still reads the hidden row.
    m_->DBGridTitleButtonClick("ASIG");
    m_->MostrarPagina(m_->TabNomAsg);
    EXPECT_EQ(Filas().size(), 3u);
    m_->MostrarPagina(m_->TabAsig);

    // The corner button switches it off: every row again, numbered 1..n.
    mensajes_.Espera(ui::IDOK, "Se ha desactivado el filtro aplicado a la lista de asignaturas.\nSe mostrar\xC3\xA1n todas.");
    // The corner button opens the dialog a second time, which is why vistos ends at 2. The filter
    // is cleared, and the rows are numbered again 1 to 3.
    m_->DBGridAsigIButton->click();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(vistos, 2);
    EXPECT_FALSE(m_->DBGridAsigIButton->isEnabled());
    EXPECT_EQ(Columna(DataMod->TablaAsig, "N"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Columna(DataMod->TablaAsig, "ASIG").size(), 3u);

    // Only the assignment grid has a filter.
    m_->MostrarPagina(m_->TabNomAsg);
    // On the names tab no dialog opens, so vistos stays at 2.
    m_->ConmutarFiltro();
    EXPECT_EQ(vistos, 2);
}

} // namespace
