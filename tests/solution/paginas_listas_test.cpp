// The solution window's list, information and comment pages: rebuilt on
// every refresh of any window, the selected row's session for the list
// commands, and comments stored whenever the page is left, the window gives
// way to another, or before a save, never written back stale.
#include "VentanaPrueba.h"

#include "shell/ArchivoComentarios.h"
#include "shell/ArchivoSolucion.h"
#include "solution/ComentariosSoluc.h"
#include "platform/controles/MemoDatos.h"
#include "platform/core/Texto.h"
#include "solution/Seleccion.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class PaginasListas : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        const std::string datos = dir_.filePath("PRUEBA.DAT").toStdString();
        core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, datos.c_str());
    }
    static QString Celda(QTableWidget* t, int fila, int columna)
    {
        const QTableWidgetItem* i = t->item(fila, columna);
        return i ? i->text() : QString();
    }
    // Types into a memo or edit as a person would (the page stores only what was edited).
    static void Escribir(QWidget* w, const QString& texto)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->moveCursor(QTextCursor::End);
        QTest::keyClicks(w, texto);
    }
};

TEST_F(PaginasListas, LasFilasDeLasListasTienenElAltoDeSuFuente)
{
    // Every list and information page in the screen font at 9 and at 24
    // points: a row holds the font's line whole, never less than 18 pixels.
    TMarcoSolucion* v = NuevaVentana();
    const int antes = FuentePantalla.Tamano;
    for (int puntos : {9, 24}) {
        FuentePantalla.Tamano = puntos;
        for (auto [pagina, rejilla] : {std::pair{v->TabSinColocar, v->SGSinColocar}, {v->TabLibres, v->SGLibres},
                                       {v->TabFijas, v->SGFijas}, {v->TabMarcadas, v->SGMarcadas},
                                       {v->TabProfDisp, v->SGProfDisp}, {v->TabInfHorProf, v->SGInfHorProf}}) {
            SCOPED_TRACE(std::to_string(puntos) + " " + rejilla->objectName().toStdString());
            Mostrar(v, v->TabProfe);
            Mostrar(v, pagina);
            ASSERT_GT(rejilla->rowCount(), 0);
            EXPECT_EQ(rejilla->font().pointSize(), puntos);
            EXPECT_GE(rejilla->rowHeight(0), std::max(18, QFontMetrics(rejilla->font()).height()));
        }
    }
    FuentePantalla.Tamano = antes;
}

TEST_F(PaginasListas, LasListasSeRehacenEnCadaRefresco)
{
    const int s1 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p2, .aula = a1});
    ObtenerSesion(s0)->Flags |= FLAG_FIJA;
    TMarcoSolucion* v1 = NuevaVentana();
    TMarcoSolucion* v2 = NuevaVentana();
    Mostrar(v1, v1->TabSinColocar);
    Mostrar(v2, v2->TabFijas);
    EXPECT_EQ(v1->SGSinColocar->columnCount(), 11);
    EXPECT_EQ(v1->SGSinColocar->horizontalHeaderItem(10)->text(), "N Con");
    EXPECT_EQ(v1->SGSinColocar->rowCount(), 1 + 19);
    EXPECT_EQ(Celda(v1->SGSinColocar, 0, 1), "MAT");
    EXPECT_EQ(Celda(v1->SGSinColocar, 0, 4), "1B");
    EXPECT_EQ(Celda(v2->SGFijas, 0, 11), "LUNES (1.0)");

    // Placing the last unplaced session and fixing it: both windows follow
    // from either's refresh, with no row of the longer fill left.
    ASSERT_EQ(PonerAnillo(s1, 2), 1);
    ObtenerSesion(s1)->Flags |= FLAG_FIJA;
    v2->RefrescarSoluc();
    EXPECT_EQ(v1->SGSinColocar->rowCount(), 19);
    EXPECT_EQ(Celda(v1->SGSinColocar, 0, 1), "");
    ASSERT_NE(v1->TablaPagina(v1->TabSinColocar), nullptr);
    EXPECT_TRUE(v1->TablaPagina(v1->TabSinColocar)->Filas.empty());
    EXPECT_EQ(v2->SGFijas->rowCount(), 2 + 19);
    EXPECT_EQ(Celda(v2->SGFijas, 1, 11), "LUNES (2.0)");

    Mostrar(v1, v1->TabInfHorProf);
    EXPECT_EQ(Celda(v1->SGInfHorProf, 1, 2), "LUIS");
    EXPECT_EQ(Celda(v1->SGInfHorProf, 1, 3), "1.0 ");
    EXPECT_EQ(v1->TablaPagina(v1->TabInfHorProf)->Titulo, "Informe de horarios de profesores");
    EXPECT_EQ(v1->TablaPagina(v1->TabComent), nullptr);
}

TEST_F(PaginasListas, LaFilaElegidaDaSuSesion)
{
    // Reassigned: s0 (placed) and s2 (unplaced); s1 is not.
    ObtenerSesion(s0)->GrupReasig = g2;
    const int s1 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p2});
    const int s2 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g1, .prof = p1});
    ObtenerSesion(s2)->ProfReasig = p2;
    std::vector<std::string> modos;
    form_->InstalarGenerar([&](const std::string& m) { modos.push_back(m); });
    TMarcoSolucion* v = NuevaVentana();

    Mostrar(v, v->TabLibres);
    v->SGLibres->setCurrentCell(1, 3);
    EXPECT_EQ(v->SesionFilaSeleccionada(), s2);
    v->SGLibres->setCurrentCell(5, 0);
    EXPECT_EQ(v->SesionFilaSeleccionada(), -1);
    // "Poner (Generar)" acts on the unplaced list only.
    v->PonerGenerar1Click();
    EXPECT_TRUE(modos.empty());

    Mostrar(v, v->TabSinColocar);
    v->SGSinColocar->setCurrentCell(0, 0);
    EXPECT_EQ(v->SesionFilaSeleccionada(), s1);
    v->PonerGenerar1Click();
    EXPECT_EQ(modos, std::vector<std::string>{"PonerEditada"});
    EXPECT_EQ(SesionEditada, s1);
}

TEST_F(PaginasListas, ElComentarioSeGuardaAlDejarLaPaginaYAntesDeSalvar)
{
    std::strcpy(ComentarioSolucion, "uno\r\ndos\r\n");
    TMarcoSolucion* v = NuevaVentana();
    Mostrar(v, v->TabComent);
    // No empty last line; the abbreviation of the view's teacher.
    EXPECT_EQ(v->MemoComent->NumLineas(), 2);
    EXPECT_EQ(v->EdAplicar->text(), "P1");

    // Leaving the page: the solution's comment, and the teacher's own.
    Escribir(v->MemoComent, "tres");
    Escribir(v->MemoComentIndiv, "Tutora");
    Mostrar(v, v->TabProfes);
    EXPECT_STREQ(ComentarioSolucion, "uno\r\ndostres");
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_EQ(ComentarioDeEntidad(ListaProf, p1), "Tutora");
    EXPECT_EQ(ComentarioDeEntidad(ListaProf, p2), "");

    // "*" writes it for every teacher.
    Mostrar(v, v->TabComent);
    EXPECT_EQ(v->MemoComentIndiv->Texto(), "Tutora");
    Escribir(v->EdAplicar, "*");
    Mostrar(v, v->TabProfe);
    EXPECT_EQ(ComentarioDeEntidad(ListaProf, p2), "Tutora");

    // Before a save, while the page is still shown.
    Mostrar(v, v->TabComent);
    Escribir(v->MemoComent, " y cuatro");
    const std::string ruta = dir_.filePath("PRUEBA.R01").toStdString();
    ASSERT_EQ(SalvarSolucion(ruta), 1);
    EXPECT_STREQ(ComentarioSolucion, "uno\r\ndostres y cuatro");
    QFile f(QString::fromStdString(ruta));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("uno\r\ndostres y cuatro"));
}

TEST_F(PaginasListas, OtraVentanaActivaGuardaYUnaPaginaViejaNoPisa)
{
    TMarcoSolucion* v1 = NuevaVentana();
    TMarcoSolucion* v2 = NuevaVentana();
    form_->ClientArea->setActiveSubWindow(v1);
    QApplication::processEvents();
    Mostrar(v1, v1->TabComent);
    Mostrar(v2, v2->TabComent);
    Escribir(v1->MemoComent, "de la ventana 1");
    // Another window taking over stores what the first one holds.
    form_->ClientArea->setActiveSubWindow(v2);
    QApplication::processEvents();
    EXPECT_STREQ(ComentarioSolucion, "de la ventana 1");
    // The second window's page, filled before, was not edited: leaving it
    // writes nothing back.
    Mostrar(v2, v2->TabAula);
    EXPECT_STREQ(ComentarioSolucion, "de la ventana 1");
    // An empty "Aplicar a:" writes no entity comment, and no comments file
    // is made for nothing.
    Escribir(v1->MemoComentIndiv, "sin destino");
    Escribir(v1->EdAplicar, "");
    v1->close();
    QApplication::processEvents();
    EXPECT_FALSE(core::Existe(RutaComentarios()));
}

} // namespace
