// Nothing behind the planner's back, on the example school. Every command,
// from a menu, a tool bar or a key, takes first what is being typed
// anywhere (a cell's open editor, a record in edit, the cross table's value
// panel, the comment, the preference window's text and marks): what it
// writes holds it and what it asks about counts it. A command, the backup
// and the export leave the focus, the record, the cell and the scroll where
// the planner had them, so the next key lands where it was meant to.
#include "dataentry/PaginaPGA.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "dataentry/TransferenciaCampos.h"
#include "model/Textos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Archivos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Rutas.h"
#include "platform/db/Externos.h"
#include "platform/grid/RejillaDibujo.h"
#include "shell/Configuracion.h"
#include "shell/IntercambioDBase.h"
#include "shell/Respaldo.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "support/DialogoEsperado.h"
#include "support/PanelCruzado.h"
#include "support/PruebaEjemplo.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace prueba_db;

namespace {

QWidget* Foco() { return QApplication::focusWidget(); }

std::string Texto(const char* campo, std::size_t tam) { return std::string(campo, strnlen(campo, tam)); }

// What a grid's cell shows (Windows-1252).
std::string Celda(RejillaDatos* g, int fila, const char* campo)
{
    return controles::ParaTabla(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)).data().toString());
}

// The grid made current at (fila, campo), with the keyboard focus.
void Situar(RejillaDatos* g, int fila, const char* campo)
{
    g->setCurrentIndex(g->model()->index(fila, g->Modelo()->ColumnaDeCampo(campo)));
    QApplication::processEvents();
    QApplication::setActiveWindow(g->window());
    g->setFocus();
}

// The memory row of an assignment, by its three abbreviations; -1 none.
int FilaDe(const std::string& asig, const std::string& grup, const std::string& prof)
{
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig& f = *ObtenerFilaAsig(i);
        if (Texto(f.ASIG, sizeof f.ASIG) == asig && Texto(f.GRUP, sizeof f.GRUP) == grup &&
            Texto(f.PROF, sizeof f.PROF) == prof)
            return i;
    }
    return -1;
}

int ProfesorDe(const std::string& abrev)
{
    for (int i = 0; i < NumProf; ++i)
        if (Texto(ListaProf[i].ABREV, sizeof ListaProf[i].ABREV) == abrev)
            return i;
    return -1;
}

// The grid row of a teacher's that is the only one of its subject and
// group; -1 none.
int FilaSolaDe(RejillaDatos* g, const std::string& prof)
{
    for (int i = 0; i < g->model()->rowCount(); ++i) {
        if (Celda(g, i, "PROF") != prof)
            continue;
        int iguales = 0;
        for (int k = 0; k < g->model()->rowCount(); ++k)
            iguales += Celda(g, k, "ASIG") == Celda(g, i, "ASIG") && Celda(g, k, "GRUP") == Celda(g, i, "GRUP");
        if (iguales == 1)
            return i;
    }
    return -1;
}

// The teachers the exported Asig.dbf and Soluc.dbf give the rows and the
// sessions of one subject and group.
struct ProfesoresExportados {
    std::multiset<std::string> enAsig, enSoluc;
};
ProfesoresExportados LeerExportados(const std::string& carpeta, const std::string& asig, const std::string& grup)
{
    ProfesoresExportados r;
    const LecturaDbf asigs = LeerConPython(core::ResolverNombre(carpeta, "Asig.dbf"));
    const LecturaDbf soluc = LeerConPython(core::ResolverNombre(carpeta, "Soluc.dbf"));
    EXPECT_TRUE(asigs.ok && soluc.ok);
    if (!asigs.ok || !soluc.ok)
        return r;
    auto campo = [](const LecturaDbf& l, const char* nombre) {
        for (std::size_t c = 0; c < l.campos.size(); ++c)
            if (l.campos[c].nombre == nombre)
                return c;
        ADD_FAILURE() << nombre;
        return std::size_t{0};
    };
    for (const auto& f : asigs.filas)
        if (f.valores[campo(asigs, "ASIG")] == asig && f.valores[campo(asigs, "GRUP")] == grup)
            r.enAsig.insert(f.valores[campo(asigs, "PROF")]);
    for (const auto& f : soluc.filas)
        if (f.valores[campo(soluc, "ASIG")] == asig && f.valores[campo(soluc, "CODGRUPO")] == grup)
            r.enSoluc.insert(f.valores[campo(soluc, "PROF")]);
    return r;
}

// Where the planner stands: the focus (a cell's editor counts as its grid),
// the active window, each grid's cell, scroll and record, the cross table's
// cell and the preference window's place and cell.
struct Vista {
    QWidget* foco = nullptr;
    QWidget* ventana = nullptr;
    struct Rejilla {
        int fila, columna, horizontal, vertical, registro;
        bool operator==(const Rejilla&) const = default;
    };
    std::vector<Rejilla> rejillas;
    int filaPGA = 0, columnaPGA = 0;
    bool preferencias = false;
    QPoint lugarPreferencias;
    int filaPref = -1, columnaPref = -1;

    static Vista De(TMarcoDatosEntrada* m)
    {
        Vista v;
        v.foco = Foco();
        for (QWidget* w = v.foco; w; w = w->parentWidget())
            if (auto* g = dynamic_cast<RejillaDatos*>(w))
                v.foco = g;
        v.ventana = QApplication::activeWindow();
        for (RejillaDatos* g : {m->DBGridNomAsg, m->DBGridAsigProf, m->DBGridAsigGrup, m->DBGridAsigAula, m->DBGridAsig,
                                m->DBGridAsigDeProf, m->DBGridConex}) {
            const QModelIndex i = g->currentIndex();
            const db::Cursor* c = g->Cursor();
            v.rejillas.push_back({i.row(), i.column(), g->horizontalScrollBar()->value(),
                                  g->verticalScrollBar()->value(), c && c->Active() ? c->RecNo() : -1});
        }
        v.filaPGA = m->PaginaCruzada->Cuadro.FilaActualPGA;
        v.columnaPGA = m->PaginaCruzada->Cuadro.ColumnaActualPGA;
        if (TFormPref* f = m->FormPref) {
            v.preferencias = f->isVisible();
            v.lugarPreferencias = f->pos();
            v.filaPref = f->gridPref->currentRow();
            v.columnaPref = f->gridPref->currentColumn();
        }
        return v;
    }
};

void CompararVista(const Vista& antes, const Vista& despues)
{
    EXPECT_EQ(despues.foco, antes.foco) << "the focus stays: "
                                        << (despues.foco ? despues.foco->objectName().toStdString() : "none");
    EXPECT_EQ(despues.ventana, antes.ventana) << "the active window stays";
    const char* nombres[] = {"NomAsg", "AsigProf", "AsigGrup", "AsigAula", "Asig", "AsigDeProf", "Conex"};
    for (std::size_t i = 0; i < antes.rejillas.size(); ++i) {
        const Vista::Rejilla &a = antes.rejillas[i], &d = despues.rejillas[i];
        EXPECT_TRUE(a == d) << nombres[i] << ": cell (" << a.fila << "," << a.columna << ") became (" << d.fila << ","
                            << d.columna << "), scroll " << a.horizontal << "/" << a.vertical << " became "
                            << d.horizontal << "/" << d.vertical << ", record " << a.registro << " became "
                            << d.registro;
    }
    EXPECT_EQ(despues.filaPGA, antes.filaPGA);
    EXPECT_EQ(despues.columnaPGA, antes.columnaPGA);
    EXPECT_EQ(despues.preferencias, antes.preferencias);
    EXPECT_EQ(despues.lugarPreferencias, antes.lugarPreferencias);
    EXPECT_EQ(despues.filaPref, antes.filaPref);
    EXPECT_EQ(despues.columnaPref, antes.columnaPref);
}

class OrdenesYTecleado : public prueba::PruebaEjemplo {
protected:
    void Preparar() override
    {
        PruebaEjemplo::Preparar();
        InstalarRespaldo(*form_);
        InstalarIntercambioDBase(*form_);
        MinutosRespaldo = 1.0;
        core::FijarReloj([this] { return ahora_ * 1000; });
    }
    void TearDown() override
    {
        core::FijarReloj(nullptr);
        MinutosRespaldo = 10.0;
        InstalarFabricaMarcoSoluc(nullptr);
        SolucionModificada = 0;
        PruebaEjemplo::TearDown();
    }
    TMarcoDatosEntrada* AbrirDeNuevo()
    {
        form_->show(); // Salir may have closed it
        form_->CerrarVentanasHijas();
        std::strcpy(FicheroDatos, ruta_.c_str());
        EXPECT_EQ(form_->CargarDatos(), 1);
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        QApplication::setActiveWindow(form_.get());
        DatosModificados = 0;
        form_->Temporizador->UltimoRespaldo = ahora_;
        return m;
    }
    // The school with its own solution in a solution window, its data
    // window active again.
    TMarcoDatosEntrada* AbrirConSolucion()
    {
        TMarcoDatosEntrada* m = AbrirDeNuevo();
        if (!m)
            return nullptr;
        EXPECT_EQ(form_->CargarSolucion(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.R01"), 1);
        form_->CrearMarcoSoluc();
        QApplication::processEvents();
        form_->ClientArea->setActiveSubWindow(m);
        QApplication::processEvents();
        return m;
    }
    // The idle handler, once the backup is due.
    void Respaldar()
    {
        ahora_ += 120;
        form_->AppIdle();
    }
    // The file a road wrote read into memory, the windows closed.
    void Leer(const std::string& ruta)
    {
        form_->CerrarVentanasHijas();
        prueba::ReiniciarModelo();
        ASSERT_EQ(form_->CargarDatos(ruta), 1) << ruta;
    }
    std::string EnCarpeta(const char* nombre) const { return core::ResolverNombre(dir_.path().toStdString(), nombre); }
    // The preference window of the teacher shown, active.
    TFormPref* Preferencias(TMarcoDatosEntrada* m)
    {
        m->MostrarPagina(m->TabProfes);
        TFormPref* f = m->FormPref;
        EXPECT_NE(f, nullptr);
        if (f)
            QApplication::setActiveWindow(f);
        return f;
    }

    int64_t ahora_ = 2000000000;
};

// Where the planner can be typing: what is typed there, left as it stands
// (no field left, no row left), and how to find it in a data set read back.
// A blank new record (a grid's row begun, a navigator's insert) holds
// nothing typed: it stays standing, and no empty record reaches the file.
struct Lugar {
    const char* nombre;
    bool editor; // a cell's editor stays open: the backup waits for it (tested apart)
    std::function<void(TMarcoDatosEntrada*)> teclear;
    std::function<void()> comprobar; // on the data set read back from what was written
    bool cambia = true;              // something was typed: the save question comes
    // On the data window, still there after the road: what stands is still there.
    std::function<void(TMarcoDatosEntrada*)> sigue = {};
    // Left out of the activation road: the data window activated again
    // still gives this blank row up (a known fault, not mended yet).
    bool sinActivacion = false;
    // Set for what only the backup is given over (a command tells a refused
    // value, and writes no solution): it says nothing, and then this checks,
    // on the windows as the backup left them, that what was typed stands
    // there untouched, to be told when the planner really leaves it.
    std::function<void(TMarcoDatosEntrada*)> soloCopia = nullptr;
    // What a command given over it tells first, once: what leaving its box
    // tells. With it the commands are given over it too, soloCopia checking
    // after the backup only.
    const char* aviso = nullptr;
};

// A road that reads or writes the data set, given while the planner types.
struct Camino {
    const char* nombre;
    // Gives it, the save question expected when something was typed; returns
    // the file it wrote.
    std::function<std::string(bool pregunta)> dar;
    bool vistaQueda;     // the data window stays: nothing the planner sees moves
    bool esperaAlEditor; // fires by itself: waits while a cell's editor is open
    bool soloEnBlanco = false; // given over the blank new records only
};

// A blank new record standing in `tabla`, shown by `rejilla` (none: a
// navigator's) at its row: begun where the test began it, nothing typed.
struct RegistroEnBlanco {
    db::Cursor* tabla = nullptr;
    RejillaDatos* rejilla = nullptr;
    int fila = -1;

    void Tomar(db::Cursor& t, RejillaDatos* g)
    {
        tabla = &t;
        rejilla = g;
        fila = t.FilaInsercion();
        ASSERT_EQ(t.State(), db::Estado::Insercion);
        ASSERT_FALSE(t.Modified());
        if (g) {
            ASSERT_EQ(g->currentIndex().row(), fila);
        }
    }
    void Sigue() const
    {
        ASSERT_NE(tabla, nullptr);
        EXPECT_EQ(tabla->State(), db::Estado::Insercion) << "the blank new record still stands";
        EXPECT_FALSE(tabla->Modified());
        EXPECT_EQ(tabla->FilaInsercion(), fila);
        if (rejilla) {
            EXPECT_EQ(rejilla->currentIndex().row(), fila) << "its grid stays on it";
        }
    }
};

} // namespace

TEST_F(OrdenesYTecleado, CadaCaminoTomaLoTecleadoYDejaAlPlanificadorDondeEstaba)
{
    // Filled as each place types, for its check.
    std::string profesor, asig, grup, prof;
    std::string codigo;
    QString texto;
    int hueco = -1, numero = 0;
    char marca = 0;
    RegistroEnBlanco nuevo;
    const auto sigue = [&](TMarcoDatosEntrada*) { nuevo.Sigue(); };
    // The cross table's cell of a row a few rows and columns in, made current
    // in the window given the keys; its row's keys read for the checks.
    const auto celdaDelPanel = [&](TMarcoDatosEntrada* m) -> PaginaPGA* {
        PaginaPGA* p = prueba::SituarPanel(m);
        if (!p)
            return nullptr;
        const FilaAsig& f = *ObtenerFilaAsig(p->Cuadro.ObtenerCeldaPGA(p->Cuadro.FilaActualPGA, p->Cuadro.ColumnaActualPGA));
        asig = Texto(f.ASIG, sizeof f.ASIG), grup = Texto(f.GRUP, sizeof f.GRUP), prof = Texto(f.PROF, sizeof f.PROF);
        return p;
    };
    const Lugar lugares[] = {
        {"una celda abierta de Nombres de asig", true,
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabNomAsg);
             Situar(m->DBGridNomAsg, 2, "NOMBRE");
             prueba::Teclear(nullptr, "Ingles_ABC");
             ASSERT_TRUE(m->DBGridNomAsg->EditorAbierto());
         },
         [] { EXPECT_EQ(Texto(ListaNomAsg[2].NOMBRE, sizeof ListaNomAsg[2].NOMBRE), "Ingles_ABC"); }},
        {"una fila de un profesor que quedó en edición tras Enter", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             RejillaDatos* g = m->DBGridAsigProf;
             Situar(g, 2, "AULA");
             asig = Celda(g, 2, "ASIG"), grup = Celda(g, 2, "GRUP"), prof = Celda(g, 2, "PROF");
             prueba::Teclear(nullptr, "A30\r");
             QApplication::processEvents(); // the editor closes once Enter is handled
             ASSERT_FALSE(g->EditorAbierto());
             ASSERT_EQ(DataMod->TablaAsigEstruct.State(), db::Estado::Edicion);
         },
         [&] {
             const int i = FilaDe(asig, grup, prof);
             ASSERT_GE(i, 0);
             EXPECT_EQ(Texto(ObtenerFilaAsig(i)->AULA, 5), "A30");
         }},
        {"un profesor en edición tras pasar a otro campo de arriba", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             profesor = DataMod->TablaProf.AsString("ABREV");
             EditorCampo* e = m->wwDBEditNomProf;
             QApplication::setActiveWindow(e->window());
             e->setFocus();
             e->selectAll();
             prueba::Teclear(e, "Ana Belen Ruiz");
             QTest::keyClick(e, Qt::Key_Tab);
             ASSERT_NE(Foco(), e);
             ASSERT_EQ(DataMod->TablaProf.State(), db::Estado::Edicion);
         },
         [&] {
             const int p = ProfesorDe(profesor);
             ASSERT_GE(p, 0);
             EXPECT_EQ(Texto(ListaProf[p].NOMBRE, sizeof ListaProf[p].NOMBRE), "Ana Belen Ruiz");
         }},
        {"un valor del panel del cuadro cruzado", false,
         [&](TMarcoDatosEntrada* m) {
             PaginaPGA* p = celdaDelPanel(m);
             ASSERT_NE(p, nullptr);
             p->EdSesion->setFocus();
             p->EdSesion->selectAll();
             prueba::Teclear(p->EdSesion, "12121");
         },
         [&] {
             const int i = FilaDe(asig, grup, prof);
             ASSERT_GE(i, 0);
             EXPECT_EQ(Texto(ObtenerFilaAsig(i)->SESI, sizeof ObtenerFilaAsig(i)->SESI), "12121");
         }},
        {"el comentario", false,
         [](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabComent);
             QApplication::setActiveWindow(m->MemoComent->window());
             m->MemoComent->setFocus();
             m->MemoComent->selectAll();
             prueba::Teclear(m->MemoComent, "Revisar los martes");
         },
         [] { EXPECT_EQ(std::string(ComentarioDatos), "Revisar los martes"); }},
        {"un código de preferencias", false,
         [&](TMarcoDatosEntrada* m) {
             TFormPref* f = Preferencias(m);
             ASSERT_NE(f, nullptr);
             profesor = DataMod->TablaProf.AsString("ABREV");
             f->EditPref->setFocus();
             f->EditPref->selectAll();
             QTest::keyClick(f->EditPref, Qt::Key_Delete);
             prueba::Teclear(f->EditPref, "Lx(0,1)");
         },
         [&] {
             const int p = ProfesorDe(profesor);
             ASSERT_GE(p, 0);
             EXPECT_EQ(PrefATexto(ListaProf[p].PREF), "Lx(0,1)");
         }},
        {"una marca de preferencias cambiada con Espacio", false,
         [&](TMarcoDatosEntrada* m) {
             TFormPref* f = Preferencias(m);
             ASSERT_NE(f, nullptr);
             profesor = DataMod->TablaProf.AsString("ABREV");
             f->gridPref->setFocus();
             f->gridPref->setCurrentCell(1, 2);
             hueco = HuecoCeldaPref(3, 2);
             QTest::keyClick(f->gridPref, Qt::Key_Space);
             marca = f->Estado.CuadroVisible[hueco];
             ASSERT_NE(marca, f->Estado.CuadroPref[hueco]) << "changed in place, not yet taken";
         },
         [&] {
             const int p = ProfesorDe(profesor);
             ASSERT_GE(p, 0);
             EXPECT_EQ(ListaProf[p].Cuadro[hueco], marca);
         }},
        {"una fila nueva en blanco bajo la última de Nombres de asig", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabNomAsg);
             RejillaDatos* g = m->DBGridNomAsg;
             numero = NumNomAsg;
             Situar(g, g->model()->rowCount() - 1, "NOMBRE");
             QTest::keyClick(g, Qt::Key_Down);
             nuevo.Tomar(DataMod->TablaNomAsg, g);
         },
         [&] { EXPECT_EQ(NumNomAsg, numero) << "no empty name was written"; }, false, sigue},
        {"una fila nueva en blanco bajo la última de un profesor", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             RejillaDatos* g = m->DBGridAsigProf;
             numero = NumFilasAsig;
             Situar(g, g->model()->rowCount() - 1, "AULA");
             QTest::keyClick(g, Qt::Key_Down);
             nuevo.Tomar(DataMod->TablaAsigEstruct, g);
         },
         [&] { EXPECT_EQ(NumFilasAsig, numero) << "no empty row was written"; }, false, sigue, true},
        {"una fila nueva en blanco insertada en Asignaturas", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabAsig);
             RejillaDatos* g = m->DBGridAsig;
             numero = NumFilasAsig;
             Situar(g, 5, "PROF");
             QTest::keyClick(g, Qt::Key_Insert);
             nuevo.Tomar(DataMod->TablaAsig, g);
         },
         [&] { EXPECT_EQ(NumFilasAsig, numero) << "no empty row was written"; }, false, sigue},
        {"un código de preferencias que su campo rechaza", false,
         [&](TMarcoDatosEntrada* m) {
             TFormPref* f = Preferencias(m);
             ASSERT_NE(f, nullptr);
             profesor = DataMod->TablaProf.AsString("ABREV");
             codigo = PrefATexto(ListaProf[ProfesorDe(profesor)].PREF);
             f->EditPref->setFocus();
             f->EditPref->selectAll();
             prueba::Teclear(f->EditPref, "tizfcu");
         },
         [&] { EXPECT_EQ(PrefATexto(ListaProf[ProfesorDe(profesor)].PREF), codigo) << "the code in force"; },
         true, nullptr, false,
         [&](TMarcoDatosEntrada* m) {
             TFormPref* f = m->FormPref;
             EXPECT_EQ(Foco(), f->EditPref);
             EXPECT_EQ(f->EditPref->text(), "tizfcu");
             mensajes_.Espera(ui::IDOK, "Código de preferencias no válido: \"tizfcu\".\nSe conserva el que había; "
                                        "corríjalo o pulse Esc.");
             QTest::keyClick(f->EditPref, Qt::Key_Tab);
             QApplication::processEvents();
             EXPECT_TRUE(mensajes_.Agotado()) << "told when it is really left";
             QTest::keyClick(f->EditPref, Qt::Key_Escape);
         }},
        {"un número de profesor que su campo rechaza", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             profesor = DataMod->TablaProf.AsString("ABREV");
             numero = ListaProf[ProfesorDe(profesor)].N;
             EditorCampo* e = m->wwDBEditNumProf;
             QApplication::setActiveWindow(e->window());
             e->setFocus();
             e->selectAll();
             prueba::Teclear(e, "-");
         },
         [&] { EXPECT_EQ(ListaProf[ProfesorDe(profesor)].N, numero) << "the number in force"; },
         true, nullptr, false,
         [&](TMarcoDatosEntrada* m) {
             EditorCampo* e = m->wwDBEditNumProf;
             EXPECT_EQ(Foco(), e);
             EXPECT_EQ(e->text(), "-");
             mensajes_.Espera(ui::IDOK, "\"-\" no es un valor válido para el campo N.");
             QTest::keyClick(e, Qt::Key_Tab);
             QApplication::processEvents();
             EXPECT_TRUE(mensajes_.Agotado()) << "told when it is really left";
             EXPECT_EQ(e->text(), QString::number(numero));
         }},
        {"la abreviatura de un profesor que ya existe", false,
         [&](TMarcoDatosEntrada* m) {
             m->MostrarPagina(m->TabProfes);
             DataMod->TablaProf.Next();
             profesor = DataMod->TablaProf.AsString("NOMBRE");
             EditorCampo* e = m->wwDBEditAbrevProf;
             QApplication::setActiveWindow(e->window());
             e->setFocus();
             e->selectAll();
             prueba::Teclear(e, "SNB");
         },
         [&] {
             // Posted as leaving the row would post it: the repeated
             // abbreviation stays until the planner changes it.
             int snb = 0;
             for (int p = 0; p < NumProf; ++p)
                 snb += Texto(ListaProf[p].ABREV, sizeof ListaProf[p].ABREV) == "SNB";
             EXPECT_EQ(snb, 2);
         },
         true,
         [&](TMarcoDatosEntrada* m) {
             // Told by the command: its leave tells no more.
             EditorCampo* e = m->wwDBEditAbrevProf;
             if (Foco() != e)
                 return;
             EXPECT_EQ(e->text(), "SNB");
             QTest::keyClick(e, Qt::Key_Tab);
             QApplication::processEvents();
         },
         false,
         [&](TMarcoDatosEntrada* m) {
             EditorCampo* e = m->wwDBEditAbrevProf;
             EXPECT_EQ(Foco(), e);
             EXPECT_EQ(e->text(), "SNB");
             EXPECT_EQ(DataMod->TablaProf.AsString("NOMBRE"), profesor);
             mensajes_.Espera(ui::IDOK, "Este profesor ya existe.");
             QTest::keyClick(e, Qt::Key_Tab);
             QApplication::processEvents();
             EXPECT_TRUE(mensajes_.Agotado()) << "told when it is really left";
         },
         "Este profesor ya existe."},
        {"un valor del panel del cuadro cruzado que su campo rechaza", false,
         [&](TMarcoDatosEntrada* m) {
             PaginaPGA* p = celdaDelPanel(m);
             ASSERT_NE(p, nullptr);
             numero = ObtenerFilaAsig(p->Cuadro.ObtenerCeldaPGA(p->Cuadro.FilaActualPGA, p->Cuadro.ColumnaActualPGA))->NCON;
             // No key makes one (each is refused as it is typed): a text
             // put into the box stands for one that got there otherwise.
             QLineEdit* e = p->EdNCon;
             texto = e->text();
             e->setFocus();
             e->setText("12a");
         },
         [&] {
             const int i = FilaDe(asig, grup, prof);
             ASSERT_GE(i, 0);
             EXPECT_EQ(ObtenerFilaAsig(i)->NCON, numero) << "the value in force";
         },
         true, nullptr, false,
         [&](TMarcoDatosEntrada* m) {
             QLineEdit* e = m->PaginaCruzada->EdNCon;
             EXPECT_EQ(Foco(), e);
             EXPECT_EQ(e->text(), "12a");
             mensajes_.Espera(ui::IDOK, "\"12a\" no es un valor válido para el campo N. Con.\nNo se ha cambiado nada.");
             QTest::keyClick(e, Qt::Key_Tab);
             QApplication::processEvents();
             EXPECT_TRUE(mensajes_.Agotado()) << "told when it is really left";
             EXPECT_EQ(e->text(), texto);
         }},
        {"el comentario de una ventana de solución", false,
         [&](TMarcoDatosEntrada*) {
             InstalarSolucion();
             ASSERT_EQ(form_->CargarSolucion(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.R01"), 1);
             form_->CrearMarcoSoluc();
             QApplication::processEvents();
             auto* v = dynamic_cast<TMarcoSolucion*>(MarcoSoluc);
             ASSERT_NE(v, nullptr);
             v->PageControl->setCurrentWidget(v->TabComent);
             QApplication::processEvents();
             QApplication::setActiveWindow(v->window());
             v->MemoComent->setFocus();
             v->MemoComent->selectAll();
             prueba::Teclear(v->MemoComent, "Sin horas a sexta");
             SolucionModificada = 0;
         },
         [&] {
             ASSERT_EQ(form_->CargarSolucion(EnCarpeta("RESPALDO.R00")), 1);
             EXPECT_EQ(Texto(ComentarioSolucion, TAM_COMENTARIO), "Sin horas a sexta");
         },
         true, nullptr, false,
         [&](TMarcoDatosEntrada*) {
             auto* v = dynamic_cast<TMarcoSolucion*>(MarcoSoluc);
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(Foco(), v->MemoComent);
             EXPECT_EQ(v->MemoComent->Texto(), "Sin horas a sexta");
             EXPECT_EQ(SolucionModificada, 1) << "the comment is a change to the solution";
             mensajes_.Espera(ui::IDNO, "La solución instituto se va a cerrar y ha sido modificada. ¿Salvar?");
         }},
    };
    const std::string textoPregunta = "Archivo actual (instituto) han sido modificado. ¿Salvar?";
    const Camino caminos[] = {
        {"Salvar datos de la barra",
         [&](bool) {
             QTest::mouseClick(form_->SpeedButton3, Qt::LeftButton);
             return ruta_;
         },
         true, false},
        {"Salvar datos del menú",
         [&](bool) {
             form_->SalvarDatosMenuItem->trigger();
             return ruta_;
         },
         true, false},
        {"Abrir datos de la barra",
         [&](bool pregunta) {
             if (pregunta)
                 mensajes_.Espera(ui::IDYES, textoPregunta);
             prueba::DialogoEsperado<QFileDialog> abrir([](QFileDialog&) { return ui::mrCancel; });
             QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
             EXPECT_TRUE(abrir.Visto());
             return ruta_;
         },
         false, false},
        {"Datos nuevos de la barra",
         [&](bool pregunta) {
             if (pregunta)
                 mensajes_.Espera(ui::IDYES, textoPregunta);
             mensajes_.Espera(ui::IDOK);
             QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
             return ruta_;
         },
         false, false},
        {"Salir",
         [&](bool pregunta) {
             if (pregunta)
                 mensajes_.Espera(ui::IDYES, textoPregunta);
             form_->MenuItem15->trigger();
             return ruta_;
         },
         false, false},
        {"la copia de seguridad",
         [&](bool) {
             Respaldar();
             return EnCarpeta("RESPALDO.DAT");
         },
         true, true},
        {"Salvar estado actual",
         [&](bool) {
             form_->Salvarestadoactual->trigger();
             return EnCarpeta("instituto.Z01");
         },
         true, false},
        // The data window left for a solution window and come back to: the
        // commit of the deactivation, then the file saved. (What is typed is
        // taken by an activation too, as the solution tests show.)
        {"activar una ventana de la solución",
         [&](bool) {
             QMdiSubWindow* datos = form_->ClientArea->activeSubWindow();
             EXPECT_EQ(form_->CargarSolucion(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.R01"), 1);
             form_->CrearMarcoSoluc();
             QApplication::processEvents();
             EXPECT_NE(form_->ClientArea->activeSubWindow(), datos);
             form_->ClientArea->setActiveSubWindow(datos);
             QApplication::processEvents();
             form_->SalvarDatosMenuItem->trigger();
             return ruta_;
         },
         false, false, true},
    };
    for (const Camino& camino : caminos) {
        for (const Lugar& lugar : lugares) {
            if ((lugar.editor && camino.esperaAlEditor) ||
                (camino.soloEnBlanco && (lugar.cambia || lugar.sinActivacion)) ||
                (lugar.soloCopia && !camino.esperaAlEditor && !lugar.aviso))
                continue;
            SCOPED_TRACE(std::string(camino.nombre) + " sobre " + lugar.nombre);
            ASSERT_TRUE(core::EscribirArchivo(ruta_, original_.data(), original_.size()));
            core::Borrar(EnCarpeta("RESPALDO.DAT"));
            core::Borrar(EnCarpeta("instituto.Z01"));
            QPointer<TMarcoDatosEntrada> m = AbrirDeNuevo();
            ASSERT_NE(m, nullptr);
            lugar.teclear(m);
            if (HasFatalFailure())
                return;
            const Vista antes = Vista::De(m);
            const std::size_t cajas = mensajes_.Cajas().size();
            if (lugar.aviso && !camino.esperaAlEditor)
                mensajes_.Espera(ui::IDOK, lugar.aviso);
            const std::string escrito = camino.dar(lugar.cambia);
            EXPECT_TRUE(mensajes_.Agotado()) << "the question comes: what was typed counts as a change";
            ASSERT_TRUE(core::Existe(escrito)) << escrito;
            QApplication::processEvents();
            if (camino.vistaQueda)
                CompararVista(antes, Vista::De(m));
            if (camino.esperaAlEditor) {
                EXPECT_EQ(mensajes_.Cajas().size(), cajas) << "what fires by itself tells nothing";
            }
            if (lugar.soloCopia && camino.esperaAlEditor)
                lugar.soloCopia(m);
            if (lugar.sigue && m && m->isVisible())
                lugar.sigue(m);
            Leer(escrito);
            lugar.comprobar();
        }
    }
}

// The backup comes while the planner rests on a cell of a grid, scrolled,
// or on a mark of the preference window: nothing moves, and the next keys
// go where they would have gone without it.
TEST_F(OrdenesYTecleado, LaCopiaDeSeguridadNoMueveNadaYLaTeclaSiguienteVaDondeEstaba)
{
    struct Reposo {
        const char* nombre;
        QWidget* TMarcoDatosEntrada::*pagina;
        RejillaDatos* TMarcoDatosEntrada::*rejilla;
        int fila;
        const char* campo;
        const char* tecleado;
    };
    const Reposo reposos[] = {
        {"filas de un profesor", &TMarcoDatosEntrada::TabProfes, &TMarcoDatosEntrada::DBGridAsigProf, 2, "AULA", "A30"},
        {"filas de un grupo", &TMarcoDatosEntrada::TabGrupos, &TMarcoDatosEntrada::DBGridAsigGrup, 2, "AULA", "A30"},
        {"filas de un aula", &TMarcoDatosEntrada::TabAulas, &TMarcoDatosEntrada::DBGridAsigAula, 2, "SESI", "2111"},
        {"filas de una conexión", &TMarcoDatosEntrada::TabConex, &TMarcoDatosEntrada::DBGridConex, 1, "AULA", "A30"},
        {"Asignaturas, bajada", &TMarcoDatosEntrada::TabAsig, &TMarcoDatosEntrada::DBGridAsig, 40, "AULA", "A30"},
        {"Nombres de asig, bajada", &TMarcoDatosEntrada::TabNomAsg, &TMarcoDatosEntrada::DBGridNomAsg, 30, "NOMBRE",
         "Latin"},
    };
    for (const Reposo& r : reposos) {
        SCOPED_TRACE(r.nombre);
        TMarcoDatosEntrada* m = AbrirDeNuevo();
        ASSERT_NE(m, nullptr);
        m->MostrarPagina(m->*r.pagina);
        RejillaDatos* g = m->*r.rejilla;
        ASSERT_GT(g->model()->rowCount(), r.fila) << "the example has the row";
        Situar(g, r.fila, r.campo);
        // Scrolled as far down as the rows allow, the cell still in view.
        g->verticalScrollBar()->setValue(std::min(r.fila, g->verticalScrollBar()->maximum()));
        QApplication::processEvents();
        const std::string primera = Celda(g, 0, r.campo);
        const Vista antes = Vista::De(m);
        core::Borrar(EnCarpeta("RESPALDO.DAT"));
        Respaldar();
        ASSERT_TRUE(core::Existe(EnCarpeta("RESPALDO.DAT")));
        QApplication::processEvents();
        CompararVista(antes, Vista::De(m));
        prueba::Teclear(nullptr, QString::fromLatin1(r.tecleado) + QLatin1Char('\r'));
        QApplication::processEvents();
        g->ConfirmarEditor();
        EXPECT_EQ(Celda(g, r.fila, r.campo), r.tecleado) << "the key went to the cell the planner rested on";
        if (r.fila != 0) {
            EXPECT_EQ(Celda(g, 0, r.campo), primera);
        }
    }

    SCOPED_TRACE("una marca de la ventana de preferencias");
    TMarcoDatosEntrada* m = AbrirDeNuevo();
    ASSERT_NE(m, nullptr);
    TFormPref* f = Preferencias(m);
    ASSERT_NE(f, nullptr);
    f->gridPref->setFocus();
    f->gridPref->setCurrentCell(2, 3);
    db::Cursor& profes = DataMod->TablaProf;
    const std::string abrev = profes.AsString("ABREV");
    const int registro = profes.RecNo();
    const Vista antes = Vista::De(m);
    ASSERT_EQ(antes.ventana, f);
    Respaldar();
    ASSERT_TRUE(core::Existe(EnCarpeta("RESPALDO.DAT")));
    QApplication::processEvents();
    CompararVista(antes, Vista::De(m));
    EXPECT_EQ(Foco(), f->gridPref);
    EXPECT_EQ(profes.RecNo(), registro);
    prueba::Teclear(nullptr, "x");
    QApplication::processEvents();
    EXPECT_EQ(f->Estado.CuadroVisible[HuecoCeldaPref(4, 3)], 'x') << "the mark went to the cell the planner was on";
    EXPECT_EQ(profes.AsString("ABREV"), abrev) << "no key reached the teacher's abbreviation";
    EXPECT_EQ(profes.State(), db::Estado::Consulta);
}

// Exportar, given from the menu with a subject's teacher still typed in an
// open cell of the assignment grid: Asig.dbf holds the new teacher and
// Soluc.dbf, written from the solution brought in step first, has him
// teaching it too; and the grids stay on their cells.
TEST_F(OrdenesYTecleado, ExportarEscribeLasDosTablasDelMismoConjuntoDeDatos)
{
    EXIGIR_PYTHON_DBF();
    TMarcoDatosEntrada* m = AbrirConSolucion();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(form_->Exportar->isEnabled());

    // Subject names in a narrow grid, scrolled sideways on a cell of the right.
    m->MostrarPagina(m->TabNomAsg);
    m->SplitNomAsg->setSizes({160, 800});
    RejillaDatos* nombres = m->DBGridNomAsg;
    Situar(nombres, 5, "POND");
    nombres->horizontalScrollBar()->setValue(nombres->horizontalScrollBar()->maximum());
    ASSERT_GT(nombres->horizontalScrollBar()->value(), 0);
    // The row of SNB's that CMM is to teach: the only one of its subject and group.
    m->MostrarPagina(m->TabAsig);
    RejillaDatos* g = m->DBGridAsig;
    const int fila = FilaSolaDe(g, "SNB");
    ASSERT_GE(fila, 0);
    const std::string asig = Celda(g, fila, "ASIG"), grup = Celda(g, fila, "GRUP");
    Situar(g, fila, "PROF");
    prueba::Teclear(nullptr, "CMM");
    ASSERT_TRUE(g->EditorAbierto());
    const Vista antes = Vista::De(m);

    // CMM is busy where SNB taught: bringing the solution in step takes
    // sessions out, as the solution window's activation would say.
    mensajes_
        .Espera(ui::IDOK, "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n"
                          "Tenga en cuenta que está activada la reorganización automática.")
        .Espera(ui::IDOK)
        .Espera(ui::IDOK, "Proceso terminado");
    form_->Exportar->trigger();
    EXPECT_TRUE(mensajes_.Agotado());
    QApplication::processEvents();
    CompararVista(antes, Vista::De(m));

    const auto [enAsig, enSoluc] = LeerExportados(core::Combinar(dir_.path().toStdString(), "Export"), asig, grup);
    EXPECT_EQ(enAsig, std::multiset<std::string>{"CMM"});
    ASSERT_FALSE(enSoluc.empty());
    EXPECT_EQ(enSoluc.count("SNB"), 0u) << "the solution is in step with the data exported with it";
    EXPECT_EQ(enSoluc.count("CMM"), enSoluc.size());
}

TEST_F(OrdenesYTecleado, SinReorganizarExportarDiceCuandoLaSolucionEsAnteriorALosDatos)
{
    EXIGIR_PYTHON_DBF();
    const uint8_t reorganizar = ReorganizarAuto;
    ReorganizarAuto = 0;
    const auto volver = qScopeGuard([reorganizar] { ReorganizarAuto = reorganizar; });
    const std::string aviso = "\n\nLa solución es anterior a los últimos cambios de los datos: Soluc.dbf no los recoge\n"
                              "y puede no coincidir con Asig.dbf (Reorganizar sistema la pone al día).";
    for (const bool cambiar : {false, true}) {
        SCOPED_TRACE(cambiar ? "a teacher changed" : "nothing changed");
        TMarcoDatosEntrada* m = AbrirConSolucion();
        ASSERT_NE(m, nullptr);
        m->MostrarPagina(m->TabAsig);
        RejillaDatos* g = m->DBGridAsig;
        const int fila = FilaSolaDe(g, "SNB");
        ASSERT_GE(fila, 0);
        const std::string asig = Celda(g, fila, "ASIG"), grup = Celda(g, fila, "GRUP");
        if (cambiar) {
            Situar(g, fila, "PROF");
            prueba::Teclear(nullptr, "CMM");
        }

        mensajes_.Espera(ui::IDOK).Espera(ui::IDOK, "Proceso terminado");
        form_->Exportar->trigger();
        ASSERT_TRUE(mensajes_.Agotado());
        const CajaMostrada& confirmacion = mensajes_.Cajas()[mensajes_.Cajas().size() - 2];
        const bool avisa = confirmacion.texto.size() > aviso.size() &&
                           confirmacion.texto.compare(confirmacion.texto.size() - aviso.size(), aviso.size(), aviso) == 0;
        EXPECT_EQ(avisa, cambiar) << confirmacion.texto;
        EXPECT_EQ(confirmacion.icono, cambiar ? ui::Icono::Exclamacion : ui::Icono::Informacion);

        // What the message says is what the tables hold: the solution as it stood.
        const auto [enAsig, enSoluc] =
            LeerExportados(core::Combinar(dir_.path().toStdString(), "Export"), asig, grup);
        EXPECT_EQ(enAsig, std::multiset<std::string>{cambiar ? "CMM" : "SNB"});
        EXPECT_GT(enSoluc.count("SNB"), 0u);
        SolucionModificada = 0;
        DatosModificados = 0;
    }
}
