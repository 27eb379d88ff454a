// The data window on the example school, typed into as a planner does:
// records typed one after another at the end of a grid, each left by Down,
// come back after saving and reopening as that many records, each holding
// what was typed into it; the wheel and the moving keys over an open list
// cell never change its value; and a list cell opened and left without
// typing marks nothing. Every key a planner's hand uses (Enter from either
// keyboard, Tab, Shift+Tab, Home, End, the page keys) lands in a cell a key
// edits, of the record it aims at, in every grid; values typed with the
// key between them each land in their field; and right after opening the
// file, a change of tab or a dialog the keys go to the control that looks
// current.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormCambioIdioma.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Archivos.h"
#include "platform/ui/Dialogos.h"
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
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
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

// The records read back are the ones expected, in any order: none missing,
// none more.
void MismosRegistros(std::vector<std::string> leido, std::vector<std::string> esperado)
{
    std::sort(esperado.begin(), esperado.end());
    std::sort(leido.begin(), leido.end());
    std::vector<std::string> sobran, faltan;
    std::set_difference(leido.begin(), leido.end(), esperado.begin(), esperado.end(), std::back_inserter(sobran));
    std::set_difference(esperado.begin(), esperado.end(), leido.begin(), leido.end(), std::back_inserter(faltan));
    EXPECT_EQ(sobran, std::vector<std::string>{});
    EXPECT_EQ(faltan, std::vector<std::string>{});
}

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
        MismosRegistros(r.leer(), esperado);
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

// ---- Every key lands in a cell a key edits, of the record it aims at ----------

// The first and last columns of a grid that a key edits.
int PrimeraEditable(RejillaDatos* g)
{
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->Modelo()->ColumnaEditable(c)) return c;
    return -1;
}
int UltimaEditable(RejillaDatos* g)
{
    for (int c = g->model()->columnCount() - 1; c >= 0; --c)
        if (g->Modelo()->ColumnaEditable(c)) return c;
    return -1;
}

// A typed rhythm: values typed one after another with the key between them,
// from the key that begins a new record after the last one (Down in an
// empty grid).
struct Ritmo {
    const char* nombre;
    std::function<RejillaDatos*(TMarcoDatosEntrada*)> mostrar;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    Campos tecleados; // in the order typed: each lands in its field ("" none: the grid fills it)
    std::vector<std::string> campos;
    std::function<std::vector<std::string>()> leer;
    std::function<std::string(const std::string& campo)> rellenado;
    bool tecladoNumerico = false; // the digits and the point typed on the keypad
};

// The assignment rows by subject, group, teacher and the number fields.
std::vector<std::string> FilasAsigConCifras()
{
    std::vector<std::string> r;
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (f && f->ASIG[0]) r.push_back(Unir({f->ASIG, f->GRUP, f->PROF, std::to_string(f->NALUM), f->NHORAS, f->SESI}));
    }
    return r;
}

TEST_F(MarcoEjemplo, ElRitmoDeTeclasLlenaCadaCampoDelRegistroNuevoYUnoEnBlancoNoVuelveAlDeArriba)
{
    using T = TMarcoDatosEntrada;
    const auto nada = [](const std::string&) { return std::string(); };
    const auto profesorMostrado = [](const std::string&) { return DataMod->TablaProf.AsString("ABREV"); };
    const auto KP = Qt::KeypadModifier;
    const Campos nombre = {{"ABREV", "ROB"}, {"ABREV8", "ROBOTICA"}, {"NOMBRE", "Rob\xF3tica"}, {"POND", "2"}};
    const std::vector<std::string> camposNombre = {"ABREV", "ABREV8", "NOMBRE", "POND"};
    // "LEN" Tab "E1A" Tab "HDM" Tab "A01": subject, group, teacher, room.
    const Campos fila = {{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", "HDM"}, {"AULA", "A01"}};
    const std::vector<std::string> camposFila = {"ASIG", "GRUP", "PROF", "AULA"};
    const Ritmo ritmos[] = {
        {"nombres, tabulador", Pestana(&T::TabNomAsg, &T::DBGridNomAsg), Qt::Key_Tab, {}, nombre, camposNombre,
         NombresAsigEnteros, nada},
        {"nombres, intro", Pestana(&T::TabNomAsg, &T::DBGridNomAsg), Qt::Key_Return, {}, nombre, camposNombre,
         NombresAsigEnteros, nada},
        {"nombres, intro del teclado numerico", Pestana(&T::TabNomAsg, &T::DBGridNomAsg), Qt::Key_Enter, KP, nombre,
         camposNombre, NombresAsigEnteros, nada, true},
        {"asignaturas, cifras y punto del teclado numerico", Pestana(&T::TabAsig, &T::DBGridAsig), Qt::Key_Tab, {},
         {{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", "HDM"}, {"AULA", "A01"}, {"EDIFICIO", ""}, {"NALUM", "27"},
          {"NHORAS", "3"}, {"SESI", "2.1"}},
         {"ASIG", "GRUP", "PROF", "NALUM", "NHORAS", "SESI"}, FilasAsigConCifras, nada, true},
        {"asignaturas, tabulador", Pestana(&T::TabAsig, &T::DBGridAsig), Qt::Key_Tab, {}, fila, camposFila,
         FilasAsigConAula, nada},
        {"asignaturas de un profesor, tabulador", Pestana(&T::TabProfes, &T::DBGridAsigProf), Qt::Key_Tab, {},
         {{"ASIG", "LEN"}, {"GRUP", "E1A"}, {"PROF", ""}, {"AULA", "A01"}}, camposFila, FilasAsigConAula,
         profesorMostrado},
        {"filas de una conexion, tabulador", Pestana(&T::TabConex, &T::DBGridConex), Qt::Key_Tab, {}, fila,
         camposFila, FilasAsigConAula, nada},
        // The example's distribution is empty: Down begins its first row.
        {"reparto, tabulador", Pestana(&T::TabAsigProf, &T::DBGridAsigDeProf), Qt::Key_Tab, {},
         {{"ASIG", "LEN"}, {"NIVEL", "1ESO"}, {"CURSO", "1"}, {"PR1", "AAA"}, {"NGR1", "2"}},
         {"ASIG", "NIVEL", "PR1", "NGR1"}, Reparto, nada, true},
    };
    for (const Ritmo& r : ritmos) {
        SCOPED_TRACE(r.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        RejillaDatos* g = r.mostrar(m);
        db::Cursor* t = g->Cursor();
        std::vector<std::string> esperado = r.leer();
        std::string nuevo;
        for (const std::string& campo : r.campos) {
            auto tecleado = std::find_if(r.tecleados.begin(), r.tecleados.end(),
                                         [&](const auto& p) { return p.first == campo; });
            nuevo += (tecleado != r.tecleados.end() && !tecleado->second.empty() ? tecleado->second : r.rellenado(campo)) +
                     "|";
        }
        esperado.push_back(nuevo);
        const int filas = g->model()->rowCount();
        if (filas > 0) {
            EnCelda(g, filas - 1, g->Modelo()->CampoDeColumna(g->model()->columnCount() - 1));
            QTest::keyClick(Foco(), r.tecla, r.mods);
        } else {
            EnCelda(g, 0, "");
            QTest::keyClick(Foco(), Qt::Key_Down);
        }
        ASSERT_EQ(t->State(), db::Estado::Insercion);
        for (const auto& [campo, valor] : r.tecleados) {
            EXPECT_EQ(g->CampoActivo(), campo);
            prueba::Teclear(nullptr, controles::DesdeTabla(valor), r.tecladoNumerico);
            QTest::keyClick(Foco(), r.tecla, r.mods);
        }
        // Its other columns, then past the last one: the next record begun.
        for (int k = 0; k < 40 && g->model()->rowCount() < filas + 2; ++k) QTest::keyClick(Foco(), r.tecla, r.mods);
        ASSERT_EQ(g->model()->rowCount(), filas + 2);
        ASSERT_EQ(t->State(), db::Estado::Insercion);
        // Left blank, the key past its last column keeps the planner on it,
        // at its first column a key edits: nothing of the record above opens.
        for (int k = PrimeraEditable(g); k <= UltimaEditable(g); ++k) QTest::keyClick(Foco(), r.tecla, r.mods);
        QApplication::processEvents();
        EXPECT_EQ(t->State(), db::Estado::Insercion);
        EXPECT_EQ(g->model()->rowCount(), filas + 2);
        EXPECT_EQ(g->currentIndex().row(), t->FilaInsercion());
        EXPECT_EQ(g->CampoActivo(), r.tecleados.front().first);
        // Up gives it up.
        QTest::keyClick(Foco(), Qt::Key_Up);
        EXPECT_EQ(t->State(), db::Estado::Consulta);
        EXPECT_EQ(g->model()->rowCount(), filas + 1);
        SalvarYReabrir(ruta_);
        MismosRegistros(r.leer(), esperado);
    }
}

// A tab's grid, and whether Enter walks its columns as Tab does (the
// subject names; elsewhere Enter opens and closes the cell).
struct RejillaDePestana {
    const char* nombre;
    std::function<RejillaDatos*(TMarcoDatosEntrada*)> mostrar;
    bool enterAvanza = false;
};

std::vector<RejillaDePestana> RejillasDePestanas()
{
    using T = TMarcoDatosEntrada;
    return {
        {"nombres de asignaturas", Pestana(&T::TabNomAsg, &T::DBGridNomAsg), true},
        {"asignaturas de un profesor", Pestana(&T::TabProfes, &T::DBGridAsigProf)},
        {"asignaturas de un grupo", Pestana(&T::TabGrupos, &T::DBGridAsigGrup)},
        {"asignaturas de un aula", Pestana(&T::TabAulas, &T::DBGridAsigAula)},
        {"asignaturas", Pestana(&T::TabAsig, &T::DBGridAsig)},
        {"filas de una conexion", Pestana(&T::TabConex, &T::DBGridConex)},
        {"reparto",
         [](T* m) {
             // The example's distribution is empty: three rows first.
             m->MostrarPagina(m->TabAsigProf);
             db::Cursor& t = DataMod->TablaAsigProf;
             if (t.IsEmpty()) {
                 for (const char* a : {"MAT", "LEN", "ING"}) {
                     t.Append();
                     t.SetAsString("ASIG", a);
                     t.SetAsString("NIVEL", "1ESO");
                     t.SetAsString("CURSO", "1");
                     t.SetAsString("PR1", "MRJ");
                     t.SetAsString("NGR1", "1");
                     t.Post();
                 }
             }
             return m->DBGridAsigDeProf;
         }},
    };
}

TEST_F(MarcoEjemplo, CadaTeclaDejaLaCeldaEnUnaColumnaQueSeEditaDelRegistroBuscado)
{
    // Where a key starts: the first or last record or a new one left blank
    // after it; the first column a key edits, the second or the last; the
    // cell closed or open.
    enum class Desde { Primero, Ultimo, Nuevo };
    enum class Col { Primera, Segunda, Ultima, Misma, Siguiente };
    // The record the key aims at: the same, the next or previous one, the
    // grid's first or last, the new one, one further down or up (a page),
    // or none (the focus goes on to the previous control).
    enum class Fila { Misma, Siguiente, Anterior, Primera, Ultima, Nueva, Abajo, Arriba, Fuera };
    struct Caso {
        const char* nombre;
        Desde desde;
        Col col;
        bool abierta;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        Fila fila;
        Col colFinal;
        bool intro = false; // where Enter only opens and closes the cell, it stays
    };
    const auto KP = Qt::KeypadModifier, Ctrl = Qt::ControlModifier, Mayus = Qt::ShiftModifier;
    const auto P = Desde::Primero, U = Desde::Ultimo, N = Desde::Nuevo;
    const Caso casos[] = {
        {"tab", P, Col::Segunda, false, Qt::Key_Tab, {}, Fila::Misma, Col::Siguiente},
        {"tab al final", P, Col::Ultima, false, Qt::Key_Tab, {}, Fila::Siguiente, Col::Primera},
        {"tab al final del ultimo", U, Col::Ultima, false, Qt::Key_Tab, {}, Fila::Nueva, Col::Primera},
        {"tab al final de uno nuevo en blanco", N, Col::Ultima, false, Qt::Key_Tab, {}, Fila::Nueva, Col::Primera},
        {"tab al final de una celda abierta", P, Col::Ultima, true, Qt::Key_Tab, {}, Fila::Siguiente, Col::Primera},
        {"tab al final de uno nuevo abierto", N, Col::Ultima, true, Qt::Key_Tab, {}, Fila::Nueva, Col::Primera},
        {"mayus+tab al principio", U, Col::Primera, false, Qt::Key_Backtab, Mayus, Fila::Anterior, Col::Ultima},
        {"mayus+tab al principio abierta", U, Col::Primera, true, Qt::Key_Backtab, Mayus, Fila::Anterior, Col::Ultima},
        {"mayus+tab al principio del primero", P, Col::Primera, false, Qt::Key_Backtab, Mayus, Fila::Fuera, Col::Misma},
        {"mayus+tab al principio de uno nuevo", N, Col::Primera, false, Qt::Key_Backtab, Mayus, Fila::Ultima,
         Col::Ultima},
        {"inicio", U, Col::Ultima, false, Qt::Key_Home, {}, Fila::Misma, Col::Primera},
        {"inicio del teclado numerico", U, Col::Ultima, false, Qt::Key_Home, KP, Fila::Misma, Col::Primera},
        {"inicio en uno nuevo", N, Col::Ultima, false, Qt::Key_Home, {}, Fila::Nueva, Col::Primera},
        {"ctrl+inicio", U, Col::Ultima, false, Qt::Key_Home, Ctrl, Fila::Primera, Col::Primera},
        {"ctrl+inicio desde uno nuevo", N, Col::Ultima, false, Qt::Key_Home, Ctrl, Fila::Primera, Col::Primera},
        {"fin", P, Col::Primera, false, Qt::Key_End, {}, Fila::Misma, Col::Ultima},
        {"fin del teclado numerico", P, Col::Primera, false, Qt::Key_End, KP, Fila::Misma, Col::Ultima},
        {"ctrl+fin", P, Col::Primera, false, Qt::Key_End, Ctrl, Fila::Ultima, Col::Ultima},
        {"avance de pagina", P, Col::Segunda, false, Qt::Key_PageDown, {}, Fila::Abajo, Col::Misma},
        {"avance de pagina del teclado numerico", P, Col::Segunda, false, Qt::Key_PageDown, KP, Fila::Abajo, Col::Misma},
        {"retroceso de pagina", U, Col::Segunda, false, Qt::Key_PageUp, {}, Fila::Arriba, Col::Misma},
        {"intro", P, Col::Segunda, false, Qt::Key_Return, {}, Fila::Misma, Col::Siguiente, true},
        {"intro al final", P, Col::Ultima, false, Qt::Key_Return, {}, Fila::Siguiente, Col::Primera, true},
        {"intro al final del ultimo", U, Col::Ultima, false, Qt::Key_Return, {}, Fila::Nueva, Col::Primera, true},
        {"intro del teclado numerico al final", P, Col::Ultima, false, Qt::Key_Enter, KP, Fila::Siguiente, Col::Primera,
         true},
        {"intro en una celda abierta", P, Col::Segunda, true, Qt::Key_Return, {}, Fila::Misma, Col::Siguiente, true},
        {"intro del teclado numerico en una celda abierta", P, Col::Segunda, true, Qt::Key_Enter, KP, Fila::Misma,
         Col::Siguiente, true},
        {"intro del teclado numerico al final de una abierta", P, Col::Ultima, true, Qt::Key_Enter, KP, Fila::Siguiente,
         Col::Primera, true},
        {"intro del teclado numerico al final de uno nuevo", N, Col::Ultima, true, Qt::Key_Enter, KP, Fila::Nueva,
         Col::Primera, true},
        // The keypad's arrows are the arrows.
        {"abajo del teclado numerico", P, Col::Segunda, false, Qt::Key_Down, KP, Fila::Siguiente, Col::Misma},
        {"abajo del teclado numerico en una celda abierta", P, Col::Segunda, true, Qt::Key_Down, KP, Fila::Siguiente,
         Col::Misma},
        {"arriba del teclado numerico", U, Col::Segunda, false, Qt::Key_Up, KP, Fila::Anterior, Col::Misma},
        {"derecha del teclado numerico", P, Col::Segunda, false, Qt::Key_Right, KP, Fila::Misma, Col::Siguiente},
        {"izquierda del teclado numerico al principio", U, Col::Primera, false, Qt::Key_Left, KP, Fila::Misma,
         Col::Primera},
        // A new record begun: at its first column a key edits, nothing open.
        {"abajo en el ultimo", U, Col::Segunda, false, Qt::Key_Down, {}, Fila::Nueva, Col::Primera},
        {"abajo del teclado numerico en el ultimo", U, Col::Ultima, false, Qt::Key_Down, KP, Fila::Nueva, Col::Primera},
        {"abajo en el ultimo con la celda abierta", U, Col::Ultima, true, Qt::Key_Down, {}, Fila::Nueva, Col::Primera},
        {"insertar en el ultimo", U, Col::Ultima, false, Qt::Key_Insert, {}, Fila::Nueva, Col::Primera},
        {"insertar del teclado numerico en el primero", P, Col::Segunda, false, Qt::Key_Insert, KP, Fila::Nueva,
         Col::Primera},
        {"insertar con la celda abierta", U, Col::Segunda, true, Qt::Key_Insert, {}, Fila::Nueva, Col::Primera},
        // A blank new record given up: on the record above, nothing open.
        {"escape en uno nuevo en blanco", N, Col::Segunda, false, Qt::Key_Escape, {}, Fila::Ultima, Col::Misma},
        {"arriba en uno nuevo en blanco", N, Col::Segunda, false, Qt::Key_Up, {}, Fila::Ultima, Col::Misma},
        {"arriba del teclado numerico en uno nuevo en blanco", N, Col::Ultima, false, Qt::Key_Up, KP, Fila::Ultima,
         Col::Misma},
    };
    for (const RejillaDePestana& r : RejillasDePestanas()) {
        SCOPED_TRACE(r.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        RejillaDatos* g = r.mostrar(m);
        db::Cursor* t = g->Cursor();
        const std::vector<uint8_t> intacto = Guardado("intacto.DAT");
        const int filas = g->model()->rowCount();
        ASSERT_GE(filas, 2);
        const int primera = PrimeraEditable(g), ultima = UltimaEditable(g);
        // The row number the table gives each record takes no key.
        if (const int numero = g->Modelo()->ColumnaDeCampo("N"); numero >= 0) {
            EXPECT_FALSE(g->Modelo()->ColumnaEditable(numero));
            EXPECT_GT(primera, numero);
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            // The cell closed and the record as it was.
            g->ConfirmarEditor();
            if (t->State() != db::Estado::Consulta) t->Cancel();
            QApplication::processEvents();
            const int columna = c.col == Col::Primera ? primera : c.col == Col::Segunda ? primera + 1 : ultima;
            int fila = c.desde == P ? 0 : filas - 1;
            EnCelda(g, fila, g->Modelo()->CampoDeColumna(columna));
            if (c.desde == N) {
                QTest::keyClick(g, Qt::Key_Down);
                ASSERT_EQ(t->State(), db::Estado::Insercion);
                fila = t->FilaInsercion();
                EnCelda(g, fila, g->Modelo()->CampoDeColumna(columna));
            }
            if (c.abierta) {
                QTest::keyClick(g, Qt::Key_F2);
                ASSERT_NE(Editor(g), nullptr);
            }
            QTest::keyClick(Foco(), c.tecla, c.mods);
            QApplication::processEvents();
            const bool quieta = c.intro && !r.enterAvanza;
            const Fila esperada = quieta ? Fila::Misma : c.fila;
            const QWidget* foco = Foco();
            const bool enRejilla = foco && (foco == g || g->isAncestorOf(foco));
            if (esperada == Fila::Fuera) {
                EXPECT_FALSE(enRejilla);
                continue;
            }
            EXPECT_TRUE(enRejilla);
            // Nothing of another record opens: Tab walking an open cell
            // opens the one it lands on, Enter where it only opens and
            // closes the cell opens the closed one, any other key leaves
            // none open.
            const bool tabulador = c.tecla == Qt::Key_Tab || c.tecla == Qt::Key_Backtab;
            if (g->EditorAbierto()) {
                EXPECT_TRUE((tabulador && c.abierta) || (quieta && !c.abierta)) << "an open cell";
                EXPECT_NE(Editor(g), nullptr) << "open where the keys are";
            } else {
                EXPECT_FALSE(quieta && !c.abierta) << "Enter opens the cell";
            }
            const QModelIndex i = g->currentIndex();
            ASSERT_TRUE(i.isValid());
            EXPECT_TRUE(g->Modelo()->ColumnaEditable(i.column())) << "column " << g->Modelo()->CampoDeColumna(i.column());
            EXPECT_EQ(i.row(), t->FilaActual()) << "the grid and the table agree";
            EXPECT_EQ(t->State() == db::Estado::Insercion,
                      esperada == Fila::Nueva || (esperada == Fila::Misma && c.desde == N));
            switch (esperada) {
            case Fila::Misma: EXPECT_EQ(i.row(), fila); break;
            case Fila::Siguiente: EXPECT_EQ(i.row(), fila + 1); break;
            case Fila::Anterior: EXPECT_EQ(i.row(), fila - 1); break;
            case Fila::Primera: EXPECT_EQ(i.row(), 0); break;
            case Fila::Ultima: EXPECT_EQ(i.row(), filas - 1); break;
            case Fila::Nueva: EXPECT_EQ(i.row(), t->FilaInsercion()); break;
            case Fila::Abajo: EXPECT_GT(i.row(), fila); break;
            case Fila::Arriba: EXPECT_LT(i.row(), fila); break;
            case Fila::Fuera: break;
            }
            const Col colFinal = quieta ? Col::Misma : c.colFinal;
            const int esperadaCol = colFinal == Col::Primera     ? primera
                                    : colFinal == Col::Ultima    ? ultima
                                    : colFinal == Col::Siguiente ? columna + 1
                                                                 : columna;
            EXPECT_EQ(g->Modelo()->CampoDeColumna(i.column()), g->Modelo()->CampoDeColumna(esperadaCol));
        }
        g->ConfirmarEditor();
        if (t->State() != db::Estado::Consulta) t->Cancel();
        EXPECT_TRUE(Guardado("teclas.DAT") == intacto) << "every record as it was, none more";
    }
}

// The control of each tab that looks current, and so takes the keys, when
// the tab is shown: its grid, the first field above the grid, the cross
// table's room, the comment.
QWidget* ControlQueSeVeActual(TMarcoDatosEntrada* m, QWidget* pagina)
{
    if (pagina == m->TabNomAsg) return m->DBGridNomAsg;
    if (pagina == m->TabProfes) return m->wwDBEditAbrevProf;
    if (pagina == m->TabGrupos) return m->wwDBEditAbrevGrup;
    if (pagina == m->TabAulas) return m->wwDBEditAbrevAula;
    if (pagina == m->TabPGA) return m->PaginaCruzada->wwDBLookupComboDlgAulas2;
    if (pagina == m->TabAsig) return m->DBGridAsig;
    if (pagina == m->TabAsigProf) return m->DBGridAsigDeProf;
    if (pagina == m->TabConex) return m->DBGridConex;
    if (pagina == m->TabComent) return m->MemoComent;
    return nullptr; // the preference summary: its first control
}

// A grid paints a cell in the colour of the current one.
bool PintaCeldaActual(RejillaDatos* g)
{
    const QImage imagen = g->viewport()->grab().toImage();
    const QRgb resalte = QApplication::palette(g).color(QPalette::Active, QPalette::Highlight).rgb();
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (imagen.pixel(x, y) == resalte) return true;
    return false;
}

TEST_F(MarcoEjemplo, TrasAbrirCambiarDePestanaOCerrarUnDialogoLasTeclasVanAlControlQueSeVeActual)
{
    // Each dialog takes the keys while it is open, as it would on a desktop.
    const auto tomarTeclas = [](QDialog& d) {
        QApplication::setActiveWindow(&d);
        d.setFocus();
    };
    QApplication::setActiveWindow(form_.get());

    // Abrir datos, then typing with no click: into the first subject's
    // abbreviation.
    {
        ui::EjecutorModalTemporal elegir([this, tomarTeclas](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f) return ui::mrCancel;
            tomarTeclas(d);
            f->selectFile(QString::fromStdString(ruta_));
            return ui::mrOk;
        });
        form_->FileOpen();
    }
    QApplication::processEvents();
    auto* m = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
    ASSERT_NE(m, nullptr);
    RejillaDatos* nombres = m->DBGridNomAsg;
    ASSERT_EQ(Foco(), nombres);
    EXPECT_TRUE(PintaCeldaActual(nombres));
    prueba::Teclear(nullptr, "Q");
    EXPECT_EQ(nombres->currentIndex().row(), 0);
    EXPECT_EQ(nombres->CampoActivo(), "ABREV");
    auto* editor = qobject_cast<QLineEdit*>(Editor(nombres));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Q");
    QTest::keyClick(Foco(), Qt::Key_Escape);
    QTest::keyClick(Foco(), Qt::Key_Escape);
    EXPECT_EQ(DataMod->TablaNomAsg.State(), db::Estado::Consulta);

    // Changes of tab: by a click on it and by the keys, from a grid, a
    // field and an open cell. The tab's own control takes the keys; a grid
    // that does not have them paints no cell as current.
    struct Cambio {
        const char* nombre;
        int paso;
        std::function<void(int indice)> cambiar;
    };
    QTabWidget* pestanas = m->PageControl;
    const int n = pestanas->count();
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers mods) {
        return [k, mods](int) { QTest::keyClick(Foco(), k, mods); };
    };
    const Cambio cambios[] = {
        {"clic", 1,
         [pestanas](int i) {
             QTabBar* barra = pestanas->tabBar();
             barra->setCurrentIndex(i); // brought into view, as the bar's arrows would
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
         }},
        {"ctrl+tab", 1, tecla(Qt::Key_Tab, Qt::ControlModifier)},
        {"ctrl+avance de pagina", 1, tecla(Qt::Key_PageDown, Qt::ControlModifier)},
        {"ctrl+mayus+tab", -1, tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)},
        {"ctrl+retroceso de pagina", -1, tecla(Qt::Key_PageUp, Qt::ControlModifier)},
    };
    for (const Cambio& c : cambios) {
        for (int k = 0; k < n; ++k) {
            const int destino = (pestanas->currentIndex() + c.paso + n) % n;
            QWidget* pagina = pestanas->widget(destino);
            SCOPED_TRACE(std::string(c.nombre) + " a " + pagina->objectName().toStdString());
            c.cambiar(destino);
            QApplication::processEvents();
            // The test platform activates every window shown, the floating
            // preference window too, which a desktop leaves inactive.
            QApplication::setActiveWindow(form_.get());
            ASSERT_EQ(pestanas->currentIndex(), destino);
            QWidget* control = ControlQueSeVeActual(m, pagina);
            if (control) {
                EXPECT_EQ(Foco(), control) << (Foco() ? Foco()->objectName().toStdString() : "nothing has the keys");
            } else {
                EXPECT_TRUE(Foco() && pagina->isAncestorOf(Foco()));
            }
            if (auto* g = dynamic_cast<RejillaDatos*>(control); g && g->model()->rowCount() > 0) {
                EXPECT_TRUE(g->Modelo()->ColumnaEditable(g->currentIndex().column()));
            }
            for (RejillaDatos* g : {m->DBGridAsigProf, m->DBGridAsigGrup, m->DBGridAsigAula}) {
                if (pagina->isAncestorOf(g)) {
                    EXPECT_FALSE(PintaCeldaActual(g)) << "its grid, below the field";
                }
            }
        }
    }
    // From a cell being typed into: what it holds goes into its record.
    RejillaDatos* asignaturas = m->DBGridAsig;
    m->MostrarPagina(m->TabAsig);
    EnCelda(asignaturas, 1, "NALUM");
    prueba::Teclear(nullptr, "31");
    ASSERT_NE(Editor(asignaturas), nullptr);
    QTest::keyClick(Foco(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pestanas->currentWidget(), m->TabAsigProf);
    EXPECT_EQ(Foco(), m->DBGridAsigDeProf);
    EXPECT_EQ(ObtenerFilaAsig(1)->NALUM, 31);

    // A dialog closed: the keys go back to the cell they were going to.
    m->MostrarPagina(m->TabAsig);
    EnCelda(asignaturas, 2, "GRUP");
    {
        ui::EjecutorModalTemporal cancelar([tomarTeclas, asignaturas](QDialog& d) {
            tomarTeclas(d);
            QApplication::processEvents();
            EXPECT_FALSE(PintaCeldaActual(asignaturas)) << "the dialog has the keys";
            return ui::mrCancel;
        });
        form_->CambiodeidiomaClick();
    }
    QApplication::processEvents();
    EXPECT_EQ(Foco(), asignaturas);
    EXPECT_TRUE(PintaCeldaActual(asignaturas));
    prueba::Teclear(nullptr, "E");
    EXPECT_EQ(asignaturas->currentIndex().row(), 2);
    EXPECT_EQ(asignaturas->CampoActivo(), "GRUP");
    EXPECT_NE(Editor(asignaturas), nullptr);
    QTest::keyClick(Foco(), Qt::Key_Escape);
    QTest::keyClick(Foco(), Qt::Key_Escape);

    // The floating preference window given the keys (a click in it): the
    // grid that had them paints no cell as current until they come back,
    // to the same cell.
    m->MostrarPagina(m->TabProfes);
    RejillaDatos* deProfesor = m->DBGridAsigProf;
    ASSERT_GT(deProfesor->model()->rowCount(), 0);
    EnCelda(deProfesor, 0, "GRUP");
    ASSERT_NE(m->FormPref, nullptr);
    ASSERT_TRUE(m->FormPref->isVisible());
    EXPECT_TRUE(PintaCeldaActual(deProfesor));
    QApplication::setActiveWindow(m->FormPref);
    QApplication::processEvents();
    EXPECT_FALSE(PintaCeldaActual(deProfesor)) << "the preference window has the keys";
    QApplication::setActiveWindow(form_.get());
    QApplication::processEvents();
    EXPECT_EQ(Foco(), deProfesor);
    EXPECT_TRUE(PintaCeldaActual(deProfesor));
    EXPECT_EQ(deProfesor->currentIndex().row(), 0);
    EXPECT_EQ(deProfesor->CampoActivo(), "GRUP");
}

} // namespace
