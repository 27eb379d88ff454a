// The look-up boxes of the swap dialog and the session editor: each opens
// its search dialog over the data module's table, with its caption and its
// columns of names, on the row of the box's text; OK puts the row found in
// the box. The editor's type box takes only G or B.
#include "Escena.h"
#include "support/DialogoEsperado.h"

#include "dataentry/TransferenciaEntidades.h"
#include "dataentry/TransferenciaNomAsg.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "solution/DialogosIntercambio.h"
#include "solution/EditarSesion.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace escena;

struct CajasBusqueda : ::testing::Test {
    Escuela e;
    prueba_db::CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;

    void SetUp() override
    {
        e = Nueva();
        std::strcpy(ListaProf[e.P2].NOMBRE, "LUISA");
        std::strcpy(ListaAula[e.LAB].NOMBRE, "LABORATORIO");
        std::strcpy(ListaNomAsg[e.LEN].NOMBRE, "LENGUA CASTELLANA Y LITERATURA");
        std::strcpy(ListaGrup[e.G1B].TURNO, "T");
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
        DataMod = dm.get();
        VolcarNomAsgATabla(*dm);
        VolcarProfATabla(*dm);
        VolcarGrupATabla(*dm);
        VolcarAulaATabla(*dm);
    }
    void TearDown() override
    {
        DataMod = nullptr;
        dm.reset();
    }
};

struct Caso {
    CajaBusquedaDlg* caja;
    const char* titulo;
    QStringList columnas;
    const char* buscar; // typed into the dialog's value
    QStringList fila;   // the row it finds
};

// Opens each box's dialog on its text, searches, and takes the row.
void Probar(const std::vector<Caso>& casos)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja->objectName().toStdString());
        c.caja->setEditText(QStringLiteral("??"));
        prueba::DialogoEsperado<DialogoBuscarEntidad> dialogo([&](DialogoBuscarEntidad& d) {
            EXPECT_EQ(d.windowTitle(), c.titulo);
            QStringList columnas;
            for (int k = 0; k < d.Filas->columnCount(); ++k)
                columnas << d.Filas->horizontalHeaderItem(k)->text();
            EXPECT_EQ(columnas, c.columnas);
            EXPECT_EQ(d.FilaElegida(), -1) << "no row holds the box's text";
            d.Valor->setText(QString::fromUtf8(c.buscar));
            QStringList fila;
            for (int k = 0; k < c.fila.size(); ++k)
                fila << d.TextoElegido(k);
            EXPECT_EQ(fila, c.fila);
            return ui::mrOk;
        });
        c.caja->showPopup();
        EXPECT_TRUE(dialogo.Visto());
        EXPECT_EQ(c.caja->currentText(), c.fila.value(0));
    }
}

const QStringList PROF{"Abrev", "Nombre"};
const QStringList GRUP{"Abrev", "Turno", "Nivel", "Curso", "Grupo"};
const QStringList ASIG{"Abrev.", "Nombre"};

TEST_F(CajasBusqueda, TheSwapDialogsBoxesSearchTheirTables)
{
    TFormIntercambiar f;
    f.ListaVista = ListaProf;
    f.EntidadVista = e.P1;
    f.show();
    EXPECT_EQ(f.wwDBLookupComboDlgProfes->currentText(), "P1");
    Probar({
        {f.wwDBLookupComboDlgProfes, "Profesores", PROF, "P2", {"P2", "LUISA"}},
        {f.wwDBLookupComboDlgGrupos, "Grupos", GRUP, "1B", {"1B", "T", "1", "B", "A"}},
        {f.wwDBLookupComboDlgAulas, "Aulas", PROF, "LAB", {"LAB", "LABORATORIO"}},
        {f.wwDBLookupComboDlgNomAsg1, "Nombres de asignaturas", ASIG, "LEN", {"LEN", "LENGUA CASTELLANA Y LITERATURA"}},
        {f.wwDBLookupComboDlgNomAsg2, "Nombres de asignaturas", ASIG, "HIS", {"HIS"}},
        {f.wwDBLookupComboDlgGrupos1, "Grupos", GRUP, "1A", {"1A"}},
        {f.wwDBLookupComboDlgGrupos2, "Grupos", GRUP, "1B", {"1B"}},
        {f.wwDBLookupComboDlgProfes1, "Profesores", PROF, "P3", {"P3"}},
        {f.wwDBLookupComboDlgProfes2, "Profesores", PROF, "P1", {"P1"}},
    });
    // The box opens its dialog on the row of its text.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<DialogoBuscarEntidad&>(d).TextoElegido(1), "LUISA");
        return ui::mrCancel;
    });
    f.wwDBLookupComboDlgProfes1->setEditText("P2");
    f.wwDBLookupComboDlgProfes1->showPopup();
    EXPECT_EQ(f.wwDBLookupComboDlgProfes1->currentText(), "P2") << "cancelled: the text stays";
}

TEST_F(CajasBusqueda, TheSessionEditorsBoxesSearchTheirTables)
{
    TFormEditarSesion f;
    f.show();
    Probar({
        {f.wwDBLookupComboDlgNomAsg, "Nombres de asignaturas", ASIG, "le", {"LEN", "LENGUA CASTELLANA Y LITERATURA"}},
        {f.wwDBLookupComboDlgProfes, "Profesores", PROF, "P2", {"P2", "LUISA"}},
        {f.wwDBLookupComboDlgGrupos, "Grupos", GRUP, "1B", {"1B", "T"}},
        {f.wwDBLookupComboDlgAulas, "Aulas", PROF, "LAB", {"LAB", "LABORATORIO"}},
        {f.wwDBLookupComboDlgProfesLib, "Profesores", PROF, "P3", {"P3"}},
        {f.wwDBLookupComboDlgGruposLib, "Grupos", GRUP, "1A", {"1A"}},
        {f.wwDBLookupComboDlgAulasLib, "Aulas", PROF, "A2", {"A2"}},
        {f.wwDBLookupComboDlgProfesTexto, "Profesores", PROF, "P1", {"P1"}},
        {f.wwDBLookupComboDlgGruposTexto, "Grupos", GRUP, "1B", {"1B"}},
        {f.wwDBLookupComboDlgAulasTexto, "Aulas", PROF, "A1", {"A1"}},
    });

    // A line typed into a text box joins the library that all five offer.
    f.PageControl->setCurrentWidget(f.TabTextoLibre);
    f.wwDBLookupComboDlgTexto[0]->setEditText("Recreo");
    f.wwDBLookupComboDlgTextoExit(f.wwDBLookupComboDlgTexto[0]);
    Probar({{f.wwDBLookupComboDlgTexto[4], "Textos libres", {"Texto"}, "Rec", {"Recreo"}}});
}

// Every look-up box of both dialogs takes what its field holds and no more:
// a code typed past its four letters, or pasted, would be read cut and could
// name another teacher, group, room or subject (a change of data on the
// wrong one). The free-text lines hold 25 characters.
TEST_F(CajasBusqueda, CadaCajaTomaLoQueCabeEnSuCampoYNoMas)
{
    TFormIntercambiar intercambiar;
    intercambiar.ListaVista = ListaProf;
    intercambiar.EntidadVista = e.P1;
    TFormEditarSesion editar;
    int cajas = 0;
    for (QDialog* d : std::initializer_list<QDialog*>{&intercambiar, &editar}) {
        d->show();
        for (QComboBox* lista : d->findChildren<QComboBox*>()) {
            auto* caja = dynamic_cast<CajaBusquedaDlg*>(lista);
            if (!caja)
                continue;
            SCOPED_TRACE(caja->objectName().toStdString());
            ++cajas;
            caja->setEnabled(true); // the editor's reassignment boxes wait for a free session
            const bool linea = caja->objectName().contains(QRegularExpression(QStringLiteral("Texto\\d$")));
            const int largo = linea ? 25 : 4;
            QLineEdit* texto = caja->lineEdit();
            ASSERT_NE(texto, nullptr);
            const QString cabe = QString(largo - 1, QLatin1Char('P')) + QLatin1Char('2');
            const QString largoDeMas = cabe + QLatin1Char('X');
            // Pasted: refused whole, the box keeps what it had.
            caja->setEditText(QStringLiteral("P1"));
            QGuiApplication::clipboard()->setText(largoDeMas);
            texto->selectAll();
            texto->paste();
            EXPECT_EQ(caja->currentText(), "P1");
            // Typed: the key past the field is refused.
            texto->clear();
            QTest::keyClicks(texto, largoDeMas);
            EXPECT_EQ(caja->currentText(), cabe);
            // What fits, and the pattern of every one, are taken.
            for (const QString& bueno : {cabe, QStringLiteral("*")}) {
                caja->setEditText(QStringLiteral("P1"));
                QGuiApplication::clipboard()->setText(bueno);
                texto->selectAll();
                texto->paste();
                EXPECT_EQ(caja->currentText(), bueno);
            }
        }
    }
    EXPECT_EQ(cajas, 9 + 15);
}

TEST_F(CajasBusqueda, TheTypeBoxTakesOnlyGOrB)
{
    TFormEditarSesion f;
    f.show();
    QLineEdit* texto = f.wwDBComboBoxTipo->lineEdit();
    const struct {
        const char* tecleado;
        const char* queda;
    } casos[] = {{"G", "G"}, {"b", "B"}, {"X", ""}, {"GB", "G"}, {"1", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        texto->clear();
        for (const char* p = c.tecleado; *p; ++p) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QLatin1Char(*p)));
            QApplication::sendEvent(texto, &tecla);
        }
        EXPECT_EQ(f.wwDBComboBoxTipo->currentText(), c.queda);
    }
}

} // namespace
