// Paste after copy or cut, and recover line after delete line, on every grid
// of the data window that holds records: the assignment grid, the rows of
// the teacher, group, room and connection shown, and the subject names. From
// the key and from the main menu, with and without a solution in memory, the
// record comes back (or comes twice) in what is saved, and the data are
// marked as modified.
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/RejillaDatos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/PruebaEjemplo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using T = TMarcoDatosEntrada;

struct Rejilla {
    const char* nombre;
    QWidget* T::*pagina;
    RejillaDatos* T::*rejilla;
    const char* campo;  // the column the planner stands on
    bool nombres;       // the subject names, not the assignment rows
};

const std::vector<Rejilla>& Rejillas()
{
    static const std::vector<Rejilla> r = {
        {"asignaturas", &T::TabAsig, &T::DBGridAsig, "ASIG", false},
        {"profesores", &T::TabProfes, &T::DBGridAsigProf, "ASIG", false},
        {"grupos", &T::TabGrupos, &T::DBGridAsigGrup, "ASIG", false},
        {"aulas", &T::TabAulas, &T::DBGridAsigAula, "ASIG", false},
        {"conexiones", &T::TabConex, &T::DBGridConex, "ASIG", false},
        {"nombres", &T::TabNomAsg, &T::DBGridNomAsg, "NOMBRE", true},
    };
    return r;
}

// What is saved, as a count of each record: the assignment rows by all their
// values, or the subject names.
std::map<std::string, int> Registros(bool nombres)
{
    std::map<std::string, int> v;
    if (nombres) {
        for (int i = 0; i < NumNomAsg; ++i)
            ++v[std::string(ListaNomAsg[i].ABREV) + "|" + ListaNomAsg[i].NOMBRE];
        return v;
    }
    for (int i = 0; i < NumFilasAsig; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (!f->ASIG[0]) continue;
        ++v[std::string(f->ASIG) + "|" + f->GRUP + "|" + f->PROF + "|" + f->AULA + "|" + f->NHORAS + "|" + f->SESI +
            "|" + std::to_string(f->NCON)];
    }
    return v;
}

// A command: its key, its main menu item and its context menu item.
struct Mando {
    Qt::Key tecla;
    QAction* TMainForm::*menu;
    QAction* T::*contextual;
};

struct Camino {
    const char* nombre;
    std::function<void(TMainForm*, T*, const Mando&)> dar;
};

const std::vector<Camino>& Caminos()
{
    static const std::vector<Camino> c = {
        {"tecla", [](TMainForm*, T*, const Mando& o) {
             QTest::keyClick(QApplication::focusWidget(), o.tecla, Qt::ControlModifier);
         }},
        {"menu", [](TMainForm* f, T*, const Mando& o) { (f->*o.menu)->trigger(); }},
        {"contextual", [](TMainForm*, T* m, const Mando& o) { (m->*o.contextual)->trigger(); }},
    };
    return c;
}

struct Orden {
    const char* nombre;
    Mando primera, segunda;
    bool seleccion; // the record Ctrl+clicked before the first command
    int mas;        // how many more times the record is saved than before
};

const std::vector<Orden>& Ordenes()
{
    const Mando copiar{Qt::Key_C, &TMainForm::Copia, &T::Copia};
    const Mando cortar{Qt::Key_X, &TMainForm::Corta, &T::Corta};
    const Mando pegar{Qt::Key_V, &TMainForm::Pega, &T::Pega};
    const Mando suprimir{Qt::Key_S, &TMainForm::Suprime, &T::Suprime};
    const Mando recuperar{Qt::Key_R, &TMainForm::Recupera, &T::Recupera};
    static const std::vector<Orden> o = {
        {"copiar y pegar", copiar, pegar, true, 1},
        {"cortar y pegar", cortar, pegar, true, 0},
        {"suprimir y recuperar", suprimir, recuperar, false, 0},
    };
    return o;
}

struct Caso {
    std::size_t rejilla, orden, camino;
    bool solucion;
    int destino; // the grid's row the second command is given on; -1 the last
    bool guardando; // the data saved between the two commands
};

std::vector<Caso> Casos()
{
    std::vector<Caso> v;
    for (std::size_t r = 0; r < Rejillas().size(); ++r)
        for (std::size_t o = 0; o < Ordenes().size(); ++o)
            for (std::size_t c = 0; c < Caminos().size(); ++c)
                for (const bool s : {false, true}) {
                    // With a solution the subject names take no record in or out.
                    if (s && Rejillas()[r].nombres) continue;
                    for (const int d : {0, 1, -1})
                        v.push_back({r, o, c, s, d, false});
                    v.push_back({r, o, c, s, 0, true});
                }
    return v;
}

class MarcoPegarFilas : public prueba::PruebaEjemplo, public ::testing::WithParamInterface<Caso> {};

TEST_P(MarcoPegarFilas, ElRegistroVuelveAlArchivoGuardado)
{
    const Rejilla& r = Rejillas()[GetParam().rejilla];
    const Orden& o = Ordenes()[GetParam().orden];
    const Camino& c = Caminos()[GetParam().camino];
    T* m = Abrir();
    ASSERT_NE(m, nullptr);
    m->MostrarPagina(m->*r.pagina);
    RejillaDatos* g = m->*r.rejilla;
    ASSERT_GT(g->model()->rowCount(), 1) << "the record shown has rows";
    if (GetParam().solucion) ConSolucion(m);
    ASSERT_EQ(m->RejillaActiva, g);

    Guardado("antes.DAT");
    const std::map<std::string, int> antes = Registros(r.nombres);
    EnCelda(g, 1, r.campo);
    db::Cursor* tabla = g->Cursor();
    ASSERT_NE(tabla, nullptr);
    // The record the commands work on, as it is saved.
    const std::string clave = r.nombres
                                  ? tabla->AsString("ABREV") + "|" + tabla->AsString("NOMBRE")
                                  : tabla->AsString("ASIG") + "|" + tabla->AsString("GRUP") + "|" +
                                        tabla->AsString("PROF") + "|" + tabla->AsString("AULA") + "|" +
                                        tabla->AsString("NHORAS") + "|" + tabla->AsString("SESI") + "|" +
                                        std::to_string(tabla->AsString("NCON").empty() ? 29999
                                                                                       : tabla->AsInteger("NCON"));
    ASSERT_GT(antes.count(clave), 0u) << clave;
    EnCelda(g, 1, r.campo);
    if (o.seleccion)
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(g->currentIndex()).center());
    const int filas = g->model()->rowCount();
    DatosModificados = 0;
    c.dar(form_.get(), m, o.primera);
    QApplication::processEvents();
    if (GetParam().guardando) {
        Guardado("entre.DAT");
        DatosModificados = 0;
    }
    // Pasted or put back above the first record, on the same place, or on the last.
    const int destino = GetParam().destino < 0 ? g->model()->rowCount() - 1 : GetParam().destino;
    EnCelda(g, destino, r.campo);
    ASSERT_TRUE((form_.get()->*o.segunda.menu)->isEnabled());
    ASSERT_TRUE((m->*o.segunda.contextual)->isEnabled());
    DatosModificados = 0;
    c.dar(form_.get(), m, o.segunda);
    QApplication::processEvents();
    EXPECT_EQ(DatosModificados, 1) << "the command changed the data";
    EXPECT_EQ(g->model()->rowCount(), filas + o.mas) << "the grid shows the record";

    Guardado("despues.DAT");
    std::map<std::string, int> esperado = antes;
    esperado[clave] += o.mas;
    EXPECT_EQ(Registros(r.nombres), esperado) << clave;
    EXPECT_TRUE(mensajes_.Agotado()) << "nothing said";
    HaySolucion = 0;
}

INSTANTIATE_TEST_SUITE_P(Rejillas, MarcoPegarFilas, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             std::string n = std::string(Rejillas()[i.param.rejilla].nombre) + "_" +
                                             Ordenes()[i.param.orden].nombre + "_" +
                                             Caminos()[i.param.camino].nombre +
                                             (i.param.solucion ? "_con_solucion" : "") + "_en_" +
                                             (i.param.destino < 0 ? std::string("ultima")
                                                                  : std::to_string(i.param.destino)) +
                                             (i.param.guardando ? "_tras_guardar" : "");
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

} // namespace
