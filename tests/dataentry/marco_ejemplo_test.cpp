// The data window on the example school, typed into as a planner does:
// records typed one after another at the end of a grid, each left by Down,
// come back after saving and reopening as that many records, each holding
// what was typed into it; the wheel and the moving keys over an open list
// cell never change its value; and a list cell opened and left without
// typing marks nothing.
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Archivos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/ModeloPrueba.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

class MarcoEjemplo : public prueba::PruebaEjemplo {
protected:
    // Saved (the page committed first) and read back into memory.
    void SalvarYReabrir()
    {
        ASSERT_EQ(form_->SalvarDatos(ruta_), 1);
        form_->CerrarVentanasHijas();
        prueba::ReiniciarModelo();
        ASSERT_EQ(form_->CargarDatos(ruta_), 1);
    }
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> b;
        core::LeerArchivo(ruta_, b);
        return b;
    }

    // The grid with the focus on a record and a column.
    static RejillaDatos* EnCelda(RejillaDatos* g, int fila, const std::string& campo)
    {
        g->setCurrentIndex(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)));
        QApplication::processEvents();
        // As a click there would: the floating preference window, shown by
        // some tabs, is left.
        QApplication::setActiveWindow(g->window());
        g->setFocus();
        return g;
    }
    // Tab or Shift+Tab until the field's column is current.
    static void IrACampo(RejillaDatos* g, const std::string& campo)
    {
        const int destino = g->Modelo()->ColumnaDeCampo(campo);
        ASSERT_GE(destino, 0) << campo;
        for (int i = 0; i < 40 && g->currentIndex().column() != destino; ++i)
            QTest::keyClick(Foco(), g->currentIndex().column() < destino ? Qt::Key_Tab : Qt::Key_Backtab);
        ASSERT_EQ(g->currentIndex().column(), destino) << campo << " " << (Foco() ? Foco()->metaObject()->className() : "-") << " " << (Foco() ? Foco()->objectName().toStdString() : "");
    }
    // The cell's open editor, if any.
    static QWidget* Editor(RejillaDatos* g) { return g->indexWidget(g->currentIndex()); }

};

using Campos = std::vector<std::pair<std::string, std::string>>;

// A grid with an append at the end, three records to type into it, and the
// records of the data set it feeds, one text each (the fields named, in
// order: typed, or else filled by the grid itself).
struct RejillaConAlta {
    const char* nombre;
    std::function<RejillaDatos*(TMarcoDatosEntrada*)> mostrar;
    bool insertarEnVacia; // the grid emptied first, the first record begun with Insert
    std::vector<Campos> registros;
    std::vector<std::string> campos;
    std::function<std::vector<std::string>()> leer;
    std::function<std::string(const std::string& campo)> rellenado = {};
};

std::string Unir(std::initializer_list<std::string> partes)
{
    std::string r;
    for (const std::string& p : partes) r += p + "|";
    return r;
}

std::vector<std::string> NombresAsig()
{
    std::vector<std::string> r;
    for (int i = 0; i < NumNomAsg; ++i) r.push_back(Unir({ListaNomAsg[i].ABREV, ListaNomAsg[i].NOMBRE}));
    return r;
}

std::vector<std::string> FilasAsig()
{
    std::vector<std::string> r;
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (f && f->ASIG[0]) r.push_back(Unir({f->ASIG, f->GRUP, f->PROF, f->NHORAS}));
    }
    return r;
}

std::vector<std::string> Reparto()
{
    std::vector<std::string> r;
    for (int i = 0; i < NumAsigProf; ++i) {
        const FilaAsigProf& f = ListaAsigProf[i];
        r.push_back(Unir({f.ASIG, f.NIVEL, f.PR[0], std::to_string(f.NGR[0])}));
    }
    return r;
}

TEST_F(MarcoEjemplo, RegistrosTecleadosUnoTrasOtroAlFinalVuelvenCadaUnoConLoSuyo)
{
    const std::string rob = "Rob\xF3tica", ast = "Astronom\xED" "a";
    const RejillaConAlta rejillas[] = {
        {"nombres de asignaturas",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabNomAsg);
             return m->DBGridNomAsg;
         },
         false,
         {{{"ABREV", "ROB"}, {"NOMBRE", rob}}, {{"ABREV", "ORA"}, {"NOMBRE", "Oratoria"}}, {{"ABREV", "AST"}, {"NOMBRE", ast}}},
         {"ABREV", "NOMBRE"},
         NombresAsig},
        {"nombres de asignaturas, vacia",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabNomAsg);
             return m->DBGridNomAsg;
         },
         true,
         {{{"ABREV", "ROB"}, {"NOMBRE", rob}}, {{"ABREV", "ORA"}, {"NOMBRE", "Oratoria"}}, {{"ABREV", "AST"}, {"NOMBRE", ast}}},
         {"ABREV", "NOMBRE"},
         NombresAsig},
        {"asignaturas",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             return m->DBGridAsig;
         },
         false,
         // Each left from a look-up cell.
         {{{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", "MRJ"}},
          {{"ASIG", "MAT"}, {"GRUP", "E1B"}, {"PROF", "HRM"}},
          {{"ASIG", "BIO"}, {"GRUP", "B1A"}, {"PROF", "SVS"}}},
         {"ASIG", "GRUP", "PROF", "NHORAS"},
         FilasAsig,
         [](const std::string&) { return std::string(); }},
        {"asignaturas de un profesor",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             return m->DBGridAsigProf;
         },
         false,
         {{{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"NHORAS", "2"}},
          {{"ASIG", "MAT"}, {"GRUP", "E1B"}, {"NHORAS", "3"}},
          {{"ASIG", "BIO"}, {"GRUP", "B1A"}, {"NHORAS", "4"}}},
         {"ASIG", "GRUP", "PROF", "NHORAS"},
         FilasAsig,
         // The teacher shown.
         [](const std::string&) { return DataMod->TablaProf.AsString("ABREV"); }},
        {"reparto",
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsigProf);
             return m->DBGridAsigDeProf;
         },
         false,
         {{{"ASIG", "LEN"}, {"NIVEL", "1ESO"}, {"PR1", "AAA"}, {"NGR1", "2"}},
          {{"ASIG", "MAT"}, {"NIVEL", "2ESO"}, {"PR1", "BBB"}, {"NGR1", "1"}},
          {{"ASIG", "ING"}, {"NIVEL", "3ESO"}, {"PR1", "CCC"}, {"NGR1", "3"}}},
         {"ASIG", "NIVEL", "PR1", "NGR1"},
         Reparto},
    };
    for (const RejillaConAlta& r : rejillas) {
        SCOPED_TRACE(r.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        RejillaDatos* g = r.mostrar(m);
        db::Cursor* t = g->Cursor();
        if (r.insertarEnVacia) {
            t->EmptyTable();
            m->CargarPaginaActiva();
        }
        std::vector<std::string> esperado = r.leer();
        for (const Campos& c : r.registros) {
            std::string texto;
            for (const std::string& campo : r.campos) {
                auto tecleado = std::find_if(c.begin(), c.end(), [&](const auto& p) { return p.first == campo; });
                texto += (tecleado != c.end() ? tecleado->second : r.rellenado(campo)) + "|";
            }
            esperado.push_back(texto);
        }
        // On the last record, or on the empty grid.
        const std::string primero = r.registros.front().front().first;
        if (r.insertarEnVacia) {
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Insert);
        } else {
            EnCelda(g, g->model()->rowCount() - 1, primero);
QTest::keyClick(g, Qt::Key_Down);
        }
        const int filas = g->model()->rowCount();
        for (const Campos& c : r.registros) {
            ASSERT_EQ(t->State(), db::Estado::Insercion);
            for (const auto& [campo, valor] : c) {
                IrACampo(g, campo);
                prueba::Teclear(nullptr, controles::DesdeTabla(valor));
            }
            QTest::keyClick(Foco(), Qt::Key_Down);
            QApplication::processEvents();
        }
        // The last Down began a fourth record, given up by Up.
        EXPECT_EQ(t->State(), db::Estado::Insercion);
        EXPECT_EQ(g->model()->rowCount(), filas + 3);
        QTest::keyClick(Foco(), Qt::Key_Up);
        EXPECT_EQ(t->State(), db::Estado::Consulta);
        EXPECT_EQ(g->model()->rowCount(), filas + 2);
        EXPECT_EQ(DatosModificados, 1);
        SalvarYReabrir();
        std::vector<std::string> leido = r.leer();
        std::sort(esperado.begin(), esperado.end());
        std::sort(leido.begin(), leido.end());
        std::vector<std::string> sobran, faltan;
        std::set_difference(leido.begin(), leido.end(), esperado.begin(), esperado.end(), std::back_inserter(sobran));
        std::set_difference(esperado.begin(), esperado.end(), leido.begin(), leido.end(), std::back_inserter(faltan));
        EXPECT_EQ(sobran, std::vector<std::string>{});
        EXPECT_EQ(faltan, std::vector<std::string>{});
    }
}

// The columns edited with a list (or a number) in the assignment grid, the
// distribution and the subject names.
enum class Pagina { Asignaturas, Reparto, Nombres };
struct ColumnaDeLista {
    const char* campo;
    Pagina pagina;
};
const ColumnaDeLista kColumnasDeLista[] = {
    {"ASIG", Pagina::Asignaturas},    {"GRUP", Pagina::Asignaturas}, {"PROF", Pagina::Asignaturas},
    {"AULA", Pagina::Asignaturas},    {"TIPO", Pagina::Asignaturas}, {"TIPOCON", Pagina::Asignaturas},
    {"NIVELCON", Pagina::Asignaturas}, {"ASIG", Pagina::Reparto},    {"POND", Pagina::Nombres}};

RejillaDatos* MostrarRejilla(TMarcoDatosEntrada* m, Pagina p)
{
    switch (p) {
    case Pagina::Reparto:
        m->MostrarPagina(m->TabAsigProf);
        return m->DBGridAsigDeProf;
    case Pagina::Nombres:
        m->MostrarPagina(m->TabNomAsg);
        return m->DBGridNomAsg;
    default:
        m->MostrarPagina(m->TabAsig);
        return m->DBGridAsig;
    }
}
std::string Nombre(const ColumnaDeLista& c)
{
    return std::string(c.campo) + (c.pagina == Pagina::Reparto ? " del reparto, " : ", ");
}

// The values of a field in every record of a table, in its order.
std::vector<std::string> Valores(db::Cursor& t, const std::string& campo)
{
    std::vector<std::string> r;
    const db::Marcador m = t.GetBookmark();
    for (t.First(); !t.Eof(); t.Next()) r.push_back(t.AsString(campo));
    t.GotoBookmark(m);
    return r;
}

// One notch of the wheel over a widget, as the mouse sends it.
void Rueda(QWidget* w, int pasos)
{
    const QPointF centro(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent rueda(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, -120 * pasos), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &rueda);
}

void Clic(RejillaDatos* g, int fila, int columna, bool doble = false)
{
    const QPoint p = g->visualRect(g->model()->index(fila, columna)).center();
    if (doble)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    else
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
}

TEST_F(MarcoEjemplo, UnaCeldaDeListaAbiertaYDejadaSinTeclearNoMarcaLosDatos)
{
    struct Forma {
        const char* nombre;
        std::function<void(RejillaDatos*, int fila, int columna)> abrirYDejar;
    };
    const Forma formas[] = {
        {"F2 y abajo", [](RejillaDatos* g, int, int) {
             QTest::keyClick(g, Qt::Key_F2);
             QTest::keyClick(Foco(), Qt::Key_Down);
         }},
        {"F2 y arriba", [](RejillaDatos* g, int, int) {
             QTest::keyClick(g, Qt::Key_F2);
             QTest::keyClick(Foco(), Qt::Key_Up);
         }},
        {"F2, tabulador y Esc en la siguiente", [](RejillaDatos* g, int, int) {
             QTest::keyClick(g, Qt::Key_F2);
             QTest::keyClick(Foco(), Qt::Key_Tab);
             QTest::keyClick(Foco(), Qt::Key_Escape);
         }},
        {"F2 e Intro", [](RejillaDatos* g, int, int) {
             QTest::keyClick(g, Qt::Key_F2);
             QTest::keyClick(Foco(), Qt::Key_Return);
         }},
        {"doble clic y clic en otra fila", [](RejillaDatos* g, int fila, int columna) {
             Clic(g, fila, columna, true);
             Clic(g, fila + 1, columna);
         }},
    };
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    // The distribution of the example is empty: one row, saved as typed.
    m->MostrarPagina(m->TabAsigProf);
    for (const char* a : {"MAT", "LEN", "ING", "BIO"}) {
        DataMod->TablaAsigProf.Append();
        DataMod->TablaAsigProf.SetAsString("ASIG", a);
        DataMod->TablaAsigProf.SetAsString("PR1", "MRJ");
        DataMod->TablaAsigProf.Post();
    }
    ASSERT_EQ(form_->SalvarDatos(ruta_), 1);
    const std::vector<uint8_t> salvado = Bytes();
    for (const ColumnaDeLista& c : kColumnasDeLista) {
        for (const Forma& f : formas) {
            SCOPED_TRACE(Nombre(c) + f.nombre);
            RejillaDatos* g = MostrarRejilla(m, c.pagina);
            DatosModificados = 0;
            EnCelda(g, 2, c.campo);
            f.abrirYDejar(g, 2, g->currentIndex().column());
            QApplication::processEvents();
            EXPECT_EQ(Editor(g), nullptr);
            EXPECT_EQ(DatosModificados, 0);
            m->CargarPaginaActiva();
            EXPECT_EQ(DatosModificados, 0);
        }
    }
    ASSERT_EQ(form_->SalvarDatos(ruta_), 1);
    EXPECT_TRUE(Bytes() == salvado) << "the file saved is the one before";
}

TEST_F(MarcoEjemplo, LaRuedaYLasTeclasSobreUnaCeldaDeListaAbiertaNoCambianSuValor)
{
    struct Gesto {
        const char* nombre;
        std::function<void(QWidget* editor)> hacer;
    };
    const Gesto gestos[] = {
        {"rueda abajo", [](QWidget* e) { Rueda(e, 2); }},
        {"rueda arriba", [](QWidget* e) { Rueda(e, -2); }},
        {"abajo", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Down); }},
        {"arriba", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Up); }},
        {"avance de pagina", [](QWidget* e) { QTest::keyClick(e, Qt::Key_PageDown); }},
        {"retroceso de pagina", [](QWidget* e) { QTest::keyClick(e, Qt::Key_PageUp); }},
    };
    TMarcoDatosEntrada* m = Abrir();
    ASSERT_NE(m, nullptr);
    m->MostrarPagina(m->TabAsigProf);
    for (const char* a : {"MAT", "LEN", "ING", "BIO", "FIS", "QUI"}) {
        DataMod->TablaAsigProf.Append();
        DataMod->TablaAsigProf.SetAsString("ASIG", a);
        DataMod->TablaAsigProf.Post();
    }
    for (const ColumnaDeLista& c : kColumnasDeLista) {
        for (const Gesto& gesto : gestos) {
            SCOPED_TRACE(Nombre(c) + gesto.nombre);
            RejillaDatos* g = MostrarRejilla(m, c.pagina);
            db::Cursor& t = *g->Cursor();
            const std::vector<std::string> antes = Valores(t, c.campo);
            EnCelda(g, 2, c.campo);
            const int columna = g->currentIndex().column();
            QTest::keyClick(g, Qt::Key_F2);
            QWidget* editor = Editor(g);
            ASSERT_NE(editor, nullptr);
            gesto.hacer(editor);
            QApplication::processEvents();
            // A click on another row leaves the cell, if still open.
            Clic(g, 4, columna);
            EXPECT_EQ(Editor(g), nullptr);
            EXPECT_EQ(t.State(), db::Estado::Consulta);
            EXPECT_EQ(Valores(t, c.campo), antes);
        }
    }
}

} // namespace
