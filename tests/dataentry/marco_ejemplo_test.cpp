// The data window on the example school, typed into as a planner does:
// records typed one after another at the end of a grid, each left by Down,
// come back after saving and reopening as that many records, each holding
// what was typed into it; the wheel and the moving keys over an open list
// cell never change its value; and a list cell opened and left without
// typing marks nothing.
#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TFormPref.h"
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
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

class MarcoEjemplo : public prueba::PruebaEjemplo {
protected:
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

// A grid with an append at the end, three records to type into it, the key
// that leaves each of them (Down, or Tab or Enter past its last column), and
// the records of the data set it feeds, one text each (the fields named, in
// order: typed, or else filled by the grid itself).
struct RejillaConAlta {
    const char* nombre;
    std::function<RejillaDatos*(TMarcoDatosEntrada*)> mostrar;
    bool insertarEnVacia; // the grid emptied first, the first record begun with Insert
    Qt::Key salida;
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

std::vector<std::string> NombresAsigEnteros()
{
    std::vector<std::string> r;
    for (int i = 0; i < NumNomAsg; ++i) {
        const NomAsg& n = ListaNomAsg[i];
        r.push_back(Unir({n.ABREV, n.ABREV8, n.NOMBRE, std::to_string(n.POND)}));
    }
    return r;
}

// The assignment rows by subject, group, teacher and one more field.
std::vector<std::string> FilasAsigCon(const char* (*cuarto)(const FilaAsig&))
{
    std::vector<std::string> r;
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (f && f->ASIG[0]) r.push_back(Unir({f->ASIG, f->GRUP, f->PROF, cuarto(*f)}));
    }
    return r;
}
std::vector<std::string> FilasAsig()
{
    return FilasAsigCon([](const FilaAsig& f) -> const char* { return f.NHORAS; });
}
std::vector<std::string> FilasAsigConAula()
{
    return FilasAsigCon([](const FilaAsig& f) -> const char* { return f.AULA; });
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

// A tab of the data window shown, and its grid.
std::function<RejillaDatos*(TMarcoDatosEntrada*)> Pestana(QWidget* TMarcoDatosEntrada::*pagina,
                                                          RejillaDatos* TMarcoDatosEntrada::*rejilla)
{
    return [pagina, rejilla](TMarcoDatosEntrada* m) {
        m->MostrarPagina(m->*pagina);
        return m->*rejilla;
    };
}

const char* NombreTecla(Qt::Key k) { return k == Qt::Key_Down ? "abajo" : k == Qt::Key_Tab ? "tabulador" : "intro"; }

TEST_F(MarcoEjemplo, RegistrosTecleadosUnoTrasOtroAlFinalVuelvenCadaUnoConLoSuyo)
{
    const std::string rob = "Rob\xF3tica", ast = "Astronom\xED" "a";
    using T = TMarcoDatosEntrada;
    const auto nombres = Pestana(&T::TabNomAsg, &T::DBGridNomAsg);
    const auto asignaturas = Pestana(&T::TabAsig, &T::DBGridAsig);
    const auto deProfesor = Pestana(&T::TabProfes, &T::DBGridAsigProf);
    const auto reparto = Pestana(&T::TabAsigProf, &T::DBGridAsigDeProf);
    const std::vector<Campos> tresNombres = {
        {{"ABREV", "ROB"}, {"NOMBRE", rob}}, {{"ABREV", "ORA"}, {"NOMBRE", "Oratoria"}}, {{"ABREV", "AST"}, {"NOMBRE", ast}}};
    // Each left from a look-up cell when Down leaves it.
    const std::vector<Campos> tresFilas = {{{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", "MRJ"}},
                                           {{"ASIG", "MAT"}, {"GRUP", "E1B"}, {"PROF", "HRM"}},
                                           {{"ASIG", "BIO"}, {"GRUP", "B1A"}, {"PROF", "SVS"}}};
    const std::vector<Campos> tresDeProfesor = {{{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"NHORAS", "2"}},
                                                {{"ASIG", "MAT"}, {"GRUP", "E1B"}, {"NHORAS", "3"}},
                                                {{"ASIG", "BIO"}, {"GRUP", "B1A"}, {"NHORAS", "4"}}};
    const std::vector<Campos> tresRepartos = {{{"ASIG", "LEN"}, {"NIVEL", "1ESO"}, {"PR1", "AAA"}, {"NGR1", "2"}},
                                              {{"ASIG", "MAT"}, {"NIVEL", "2ESO"}, {"PR1", "BBB"}, {"NGR1", "1"}},
                                              {{"ASIG", "ING"}, {"NIVEL", "3ESO"}, {"PR1", "CCC"}, {"NGR1", "3"}}};
    const auto nada = [](const std::string&) { return std::string(); };
    const auto profesorMostrado = [](const std::string&) { return DataMod->TablaProf.AsString("ABREV"); };
    const RejillaConAlta rejillas[] = {
        {"nombres de asignaturas", nombres, false, Qt::Key_Down, tresNombres, {"ABREV", "NOMBRE"}, NombresAsig},
        {"nombres de asignaturas, vacia", nombres, true, Qt::Key_Down, tresNombres, {"ABREV", "NOMBRE"}, NombresAsig},
        {"nombres de asignaturas", nombres, false, Qt::Key_Tab, tresNombres, {"ABREV", "NOMBRE"}, NombresAsig},
        // "ENT" Enter "ENTLARGA" Enter "Entrada" Enter "2" Enter, one after another.
        {"nombres de asignaturas",
         nombres,
         false,
         Qt::Key_Return,
         {{{"ABREV", "ENT"}, {"ABREV8", "ENTLARGA"}, {"NOMBRE", "Entrada"}, {"POND", "2"}},
          {{"ABREV", "SAL"}, {"ABREV8", "SALIDAS"}, {"NOMBRE", "Salida"}, {"POND", "3"}},
          {{"ABREV", "PAS"}, {"ABREV8", "PASILLO"}, {"NOMBRE", "Pasillo"}, {"POND", "4"}}},
         {"ABREV", "ABREV8", "NOMBRE", "POND"},
         NombresAsigEnteros},
        {"asignaturas", asignaturas, false, Qt::Key_Down, tresFilas, {"ASIG", "GRUP", "PROF", "NHORAS"}, FilasAsig, nada},
        {"asignaturas", asignaturas, false, Qt::Key_Tab, tresFilas, {"ASIG", "GRUP", "PROF", "NHORAS"}, FilasAsig, nada},
        {"asignaturas de un profesor", deProfesor, false, Qt::Key_Down, tresDeProfesor, {"ASIG", "GRUP", "PROF", "NHORAS"},
         FilasAsig, profesorMostrado},
        {"asignaturas de un profesor", deProfesor, false, Qt::Key_Tab, tresDeProfesor, {"ASIG", "GRUP", "PROF", "NHORAS"},
         FilasAsig, profesorMostrado},
        {"asignaturas de un grupo",
         Pestana(&T::TabGrupos, &T::DBGridAsigGrup),
         false,
         Qt::Key_Tab,
         {{{"ASIG", "LEN"}, {"PROF", "MRJ"}, {"NHORAS", "2"}},
          {{"ASIG", "MAT"}, {"PROF", "HRM"}, {"NHORAS", "3"}},
          {{"ASIG", "BIO"}, {"PROF", "SVS"}, {"NHORAS", "4"}}},
         {"ASIG", "GRUP", "PROF", "NHORAS"},
         FilasAsig,
         [](const std::string&) { return DataMod->TablaGrup.AsString("ABREV"); }},
        {"asignaturas de un aula",
         Pestana(&T::TabAulas, &T::DBGridAsigAula),
         false,
         Qt::Key_Tab,
         tresFilas,
         {"ASIG", "GRUP", "PROF", "AULA"},
         FilasAsigConAula,
         [](const std::string&) { return DataMod->TablaAula.AsString("ABREV"); }},
        {"filas de una conexion",
         Pestana(&T::TabConex, &T::DBGridConex),
         false,
         Qt::Key_Tab,
         tresFilas,
         {"ASIG", "GRUP", "PROF", "NHORAS"},
         FilasAsig,
         nada},
        {"reparto", reparto, false, Qt::Key_Down, tresRepartos, {"ASIG", "NIVEL", "PR1", "NGR1"}, Reparto},
        {"reparto", reparto, false, Qt::Key_Tab, tresRepartos, {"ASIG", "NIVEL", "PR1", "NGR1"}, Reparto},
    };
    for (const RejillaConAlta& r : rejillas) {
        SCOPED_TRACE(std::string(r.nombre) + ", " + NombreTecla(r.salida));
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
        const std::string primero = r.registros.front().front().first;
        const int primeraColumna = g->ColumnasFijas();
        if (g->model()->rowCount() > 0) {
            // Shift+Tab on the first cell of the first record goes nowhere
            // in the grid: the last record is not made current.
            EnCelda(g, 0, g->Modelo()->CampoDeColumna(primeraColumna));
            QTest::keyClick(Foco(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(g->currentIndex().row(), 0);
            EXPECT_EQ(t->State(), db::Estado::Consulta);
        }
        // On the last record, or on the empty grid: Down, or Tab and Enter
        // from its last column, begins the first one.
        if (r.insertarEnVacia) {
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Insert);
        } else {
            EnCelda(g, g->model()->rowCount() - 1,
                    r.salida == Qt::Key_Down ? primero : g->Modelo()->CampoDeColumna(g->model()->columnCount() - 1));
            QTest::keyClick(g, r.salida);
        }
        const int filas = g->model()->rowCount();
        for (std::size_t i = 0; i < r.registros.size(); ++i) {
            ASSERT_EQ(t->State(), db::Estado::Insercion);
            if (r.salida != Qt::Key_Down) {
                EXPECT_EQ(g->currentIndex().column(), primeraColumna) << "the new record's first column";
            }
            for (const auto& [campo, valor] : r.registros[i]) {
                if (r.salida == Qt::Key_Return) {
                    for (int k = 0; k < 10 && g->CampoActivo() != campo; ++k) QTest::keyClick(Foco(), Qt::Key_Return);
                    ASSERT_EQ(g->CampoActivo(), campo);
                } else {
                    IrACampo(g, campo);
                }
                prueba::Teclear(nullptr, controles::DesdeTabla(valor));
            }
            // Left: by one Down, or by Tab or Enter along its last columns.
            const int siguiente = filas + static_cast<int>(i) + 1;
            for (int k = 0; k < 40 && g->model()->rowCount() < siguiente; ++k) {
                QTest::keyClick(Foco(), r.salida);
                QApplication::processEvents();
                if (r.salida == Qt::Key_Down) break;
            }
            ASSERT_EQ(g->model()->rowCount(), siguiente);
        }
        // The last key began a fourth record, given up by Up.
        EXPECT_EQ(t->State(), db::Estado::Insercion);
        EXPECT_EQ(g->currentIndex().row(), t->FilaInsercion());
        QTest::keyClick(Foco(), Qt::Key_Up);
        EXPECT_EQ(t->State(), db::Estado::Consulta);
        EXPECT_EQ(g->model()->rowCount(), filas + 2);
        EXPECT_EQ(DatosModificados, 1);
        SalvarYReabrir(ruta_);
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

// The day names, the period labels and the first teacher's marks, as the
// file keeps them.
std::vector<std::string> Dias()
{
    return {std::begin(NombresDias), std::end(NombresDias)};
}
std::vector<std::string> Horas()
{
    std::vector<std::string> r;
    for (const EtiquetaHora& e : EtiquetasHoras) r.push_back(e.Texto);
    return r;
}
std::vector<std::string> MarcasPrimerProfesor()
{
    const int huecos = NumDias * NumHoras * 2;
    std::vector<std::string> r;
    for (int i = 0; i < huecos; ++i) r.emplace_back(1, ListaProf[0].Cuadro[i]);
    return r;
}

TEST_F(MarcoEjemplo, LasTablasDeCeldasNoDanLaVueltaAlFinal)
{
    // A table of cells of fixed size: at its end Tab goes on to the next
    // control, Shift+Tab at its start to the previous one, Enter and a typed
    // mark stay on the last cell; what is typed next never lands in its
    // first cell.
    enum class Tabla { Dias, Horas, Marcas };
    struct Caso {
        const char* nombre;
        Tabla tabla;
        bool alPrincipio; // on the first cell, else on the last one
        bool editor;      // the cell open, text typed into it first
        Qt::Key tecla;    // then this key
        const char* despues; // then typed ("" nothing)
        bool sale;           // the focus goes out of the table
        int celdaCambiada;   // the one stored value that changes (-1 none)
        const char* valor;
    };
    const Caso casos[] = {
        {"dias, tabulador al final", Tabla::Dias, false, true, Qt::Key_Tab, "Xyz", true, 6, "Dom"},
        {"dias, intro al final", Tabla::Dias, false, true, Qt::Key_Return, "", false, 6, "Dom"},
        {"dias, intro al final y otra vez", Tabla::Dias, false, false, Qt::Key_Return, "Festivo", false, 6, "Festivo"},
        {"dias, mayus+tab al principio", Tabla::Dias, true, false, Qt::Key_Backtab, "", true, -1, ""},
        {"horas, tabulador al final", Tabla::Horas, false, false, Qt::Key_Tab, "", true, -1, ""},
        {"horas, intro al final", Tabla::Horas, false, false, Qt::Key_Return, "", false, -1, ""},
        {"marcas, dos marcas al final", Tabla::Marcas, false, false, Qt::Key_X, "z", false, -2, "z"},
        {"marcas, tabulador al final", Tabla::Marcas, false, false, Qt::Key_Tab, "", true, -1, ""},
        {"marcas, mayus+tab al principio", Tabla::Marcas, true, false, Qt::Key_Backtab, "", true, -1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        std::unique_ptr<TFormCambioIdioma> idioma;
        QTableWidget* t = nullptr;
        std::function<std::vector<std::string>()> leer;
        if (c.tabla == Tabla::Marcas) {
            m->MostrarPagina(m->TabProfes);
            DataMod->TablaProf.First();
            ASSERT_NE(m->FormPref, nullptr);
            t = m->FormPref->gridPref;
            QApplication::setActiveWindow(m->FormPref);
            leer = MarcasPrimerProfesor;
        } else {
            idioma = std::make_unique<TFormCambioIdioma>(form_.get());
            idioma->show();
            QApplication::setActiveWindow(idioma.get());
            t = c.tabla == Tabla::Dias ? idioma->OvcTableDias : idioma->OvcTableHoras;
            leer = c.tabla == Tabla::Dias ? Dias : Horas;
        }
        const std::vector<std::string> antes = leer();
        // The first and the last cell shown.
        int fila = c.alPrincipio ? 0 : t->rowCount() - 1, columna = c.alPrincipio ? 0 : t->columnCount() - 1;
        while (t->isRowHidden(fila)) fila += c.alPrincipio ? 1 : -1;
        while (t->isColumnHidden(columna)) columna += c.alPrincipio ? 1 : -1;
        if (c.tabla != Tabla::Marcas && c.alPrincipio) columna = 1; // the number is not edited
        t->setFocus();
        t->setCurrentCell(fila, columna);
        QApplication::processEvents();
        if (c.editor) {
            QTest::keyClick(t, Qt::Key_F2);
            auto* e = qobject_cast<QLineEdit*>(Foco());
            ASSERT_NE(e, nullptr);
            e->clear();
            QTest::keyClicks(e, "Dom");
        }
        QTest::keyClick(Foco(), c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        const QWidget* foco = Foco();
        EXPECT_EQ(!foco || !(foco == t || t->isAncestorOf(foco)), c.sale);
        if (!c.sale) {
            EXPECT_EQ(t->currentRow(), fila) << "no wrap round";
            EXPECT_EQ(t->currentColumn(), columna);
        }
        if (*c.despues) {
            prueba::Teclear(nullptr, QString::fromUtf8(c.despues));
            QTest::keyClick(Foco(), Qt::Key_Return);
        }
        if (idioma) idioma->BOKClick();
        if (c.tabla == Tabla::Marcas) m->CargarPaginaActiva();
        SalvarYReabrir(ruta_);
        std::vector<std::string> esperado = antes;
        const int cambiada = c.celdaCambiada == -2 ? static_cast<int>(antes.size()) - 1 : c.celdaCambiada;
        if (cambiada >= 0) esperado[cambiada] = c.valor;
        if (c.tabla == Tabla::Marcas && cambiada >= 0) esperado[cambiada - 1] = c.valor; // both halves of the period
        EXPECT_EQ(leer(), esperado);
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
