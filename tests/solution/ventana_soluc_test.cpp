// The solution window: its pages, the layout of its views, the entity each
// view follows, the cursor from mouse and keys, the hours labels of every
// open window, the tool bar by page and closing with its question.
#include "VentanaPrueba.h"

#include "platform/controles/MemoDatos.h"
#include "platform/grid/LienzoGrabador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/QtEstado.h"
#include "solution/NavegadorEntidades.h"
#include "solution/Permutar.h"
#include "solution/Seleccion.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using VentanaSoluc = VentanaPrueba;

bool VisibleEnBarra(QToolBar* barra, QWidget* boton)
{
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == boton)
            return a->isVisible();
    return false;
}

TEST_F(VentanaSoluc, TreceHojasYLaVistaDelPrimerProfesor)
{
    TMarcoSolucion* v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Soluciones 1");
    QStringList hojas;
    for (int i = 0; i < v->PageControl->count(); ++i)
        hojas << v->PageControl->tabText(i);
    EXPECT_EQ(hojas, (QStringList{"Prof.", "Grupo", "Aula", "Profes.", "Grupos", "Aulas", "Sin colocar",
                                  "Reasignadas", "Fijas", "Marcadas", "Prof. disp", "Info. prof", "Coment."}));
    EXPECT_EQ(v->ModoVista(), 1);
    EXPECT_EQ(v->EntidadesVista, ListaProf);
    EXPECT_EQ(v->EntidadActual, p1);
    EXPECT_EQ(v->LabNombreProf->text(), "ANA");
    EXPECT_EQ(v->LabHorasProf->text(), "Puestas:1.0 Sin_poner:0.0 Huecos:0.0 Permanencia:1.0 Reasignadas:0");
    // 5 days and 6 periods.
    EXPECT_EQ(v->DrawGridProf->Columnas(), 6);
    EXPECT_EQ(v->DrawGridProf->Filas(), 7);
}

TEST_F(VentanaSoluc, LosCodigosSeVenEnterosYApartadosEnCadaVista)
{
    // Codes of four wide capitals, the views' default cells: each code
    // whole in its cell, apart from the next, and the group and room codes
    // heading the rows whole.
    std::strcpy(ListaNomAsg[mat].ABREV, "MWMW");
    std::strcpy(ListaProf[p1].ABREV, "WWWW");
    std::strcpy(ListaGrup[g1].ABREV, "MMWW");
    std::strcpy(ListaAula[a1].ABREV, "WWMW");
    EscribirTablas();
    TMarcoSolucion* v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    for (QWidget* pagina : {v->TabProfe, v->TabGrupo, v->TabAula, v->TabProfes, v->TabGrupos, v->TabAulas}) {
        Mostrar(v, pagina);
        SCOPED_TRACE(v->ModoVista());
        rejilla::RejillaDibujo* g = v->RejillaVista;
        const QFontMetrics medida(g->font(), g);
        rejilla::LienzoGrabador lienzo;
        lienzo.FijarFuente(g->font());
        auto enteros = [&](int c, int r) {
            const rejilla::Rect celda = g->RectCelda(c, r);
            lienzo.Borrar();
            v->DrawGridDrawCell(lienzo, c, r, celda);
            int finAnterior = 0;
            for (const QString& texto : lienzo.Textos()) {
                const rejilla::TrazoLienzo& t = *lienzo.TextoIgual(texto);
                const int fin = t.x + medida.horizontalAdvance(texto);
                EXPECT_TRUE(t.rect.left <= t.x && fin <= t.rect.right && t.rect.right <= celda.right)
                    << texto.toStdString() << " cut";
                if (finAnterior > 0) {
                    EXPECT_GE(t.x - finAnterior, medida.horizontalAdvance(QLatin1Char(' '))) << texto.toStdString();
                }
                finAnterior = fin;
            }
            return lienzo.Textos();
        };
        // The session's cell (Monday period 1 of the first entity): the
        // subject's code and at least one more.
        EXPECT_GE(enteros(1, 1).size(), 2u);
        if (v->ModoVista() == 5 || v->ModoVista() == 6) {
            EXPECT_EQ(enteros(0, 1), (std::vector<QString>{v->ModoVista() == 5 ? "MMWW" : "WWMW"}));
        }
    }
}

TEST_F(VentanaSoluc, CadaVistaTomaSuTablaYSusMedidas)
{
    TMarcoSolucion* v = NuevaVentana();
    struct Caso {
        QWidget* pagina;
        int modo;
        EntidadHorario* lista;
        int columnas, filas;
    } casos[] = {
        {v->TabGrupo, 2, ListaGrup, 6, 7},  {v->TabAula, 3, ListaAula, 6, 7},
        {v->TabProfes, 4, ListaProf, 31, 3}, {v->TabGrupos, 5, ListaGrup, 31, 3},
        {v->TabAulas, 6, ListaAula, 31, 2},  {v->TabProfe, 1, ListaProf, 6, 7},
    };
    for (const Caso& k : casos) {
        Mostrar(v, k.pagina);
        EXPECT_EQ(v->ModoVista(), k.modo);
        EXPECT_EQ(v->EntidadesVista, k.lista) << k.modo;
        EXPECT_EQ(v->RejillaVista->Columnas(), k.columnas) << k.modo;
        EXPECT_EQ(v->RejillaVista->Filas(), k.filas) << k.modo;
    }
    // A list page keeps the view it had.
    Mostrar(v, v->TabFijas);
    EXPECT_EQ(v->ModoVista(), 1);

    // Periods 3 to 5: four rows, row 1 is period 3; in half-period mode
    // with 2 lines a data row is four lines high.
    ConfigCeldas[2].Desde = 3;
    ConfigCeldas[2].Hasta = 5;
    ConfigCeldas[2].NLin = 2;
    MediasHoras = 1;
    Mostrar(v, v->TabProfe);
    EXPECT_EQ(v->DrawGridProf->Filas(), 4);
    EXPECT_EQ(v->DrawGridProf->AltoFila(1), 4 * v->AltoLinea);
    EXPECT_EQ(v->DrawGridProf->AltoFila(0), v->AltoLinea);

    // Settings out of the week are brought back into it.
    ConfigCeldas[2].Desde = -4;
    ConfigCeldas[2].Hasta = 40;
    ConfigCeldas[2].NLin = 0;
    v->PageControlChange();
    EXPECT_EQ(ConfigCeldas[2].Desde, 1);
    EXPECT_EQ(ConfigCeldas[2].Hasta, 6);
    EXPECT_EQ(ConfigCeldas[2].NLin, 1);
    // A first period after the last leaves no period rows, and no cell.
    ConfigCeldas[2].Desde = 5;
    ConfigCeldas[2].Hasta = 2;
    v->PageControlChange();
    EXPECT_EQ(v->DrawGridProf->Filas(), 1);
    int d, h, e;
    EXPECT_EQ(v->CeldaActual(d, h, e), 0);
}

TEST_F(VentanaSoluc, ElNavegadorMueveLaEntidadDeLasDosVistas)
{
    TMarcoSolucion* v = NuevaVentana();
    v->wwDBNavigatorProf->Pulsar(NavegadorEntidades::Siguiente);
    EXPECT_EQ(v->EntidadActual, p2);
    EXPECT_EQ(v->LabNombreProf->text(), "LUIS");
    EXPECT_EQ(v->AbrevActual(), "P2");
    EXPECT_EQ(v->PestanaActiva(), "TabProfe");
    Mostrar(v, v->TabProfes);
    EXPECT_EQ(v->EntidadActual, p2); // the all-teachers view shares it
    // A teacher of the table missing from the data makes teacher 0 current.
    std::strcpy(ListaProf[p2].ABREV, "P9");
    Mostrar(v, v->TabProfe);
    EXPECT_EQ(v->EntidadActual, 0);
    EXPECT_EQ(NavegadorEntidades::Pistas(QStringLiteral("profesor"))[1], "Retroceder 10 profesores");
    EXPECT_EQ(NavegadorEntidades::Pistas(QStringLiteral("aula"))[3], "Aula siguiente");
}

TEST_F(VentanaSoluc, ElCursorDesdeElRatonYLasFlechas)
{
    TMarcoSolucion* v = NuevaVentana();
    v->resize(900, 600);
    QApplication::processEvents();
    ConfigCelda& c = ConfigCeldas[2];
    rejilla::RejillaDibujo* g = v->DrawGridProf;
    // A press on the heading row puts the cursor on the first period.
    const rejilla::Rect r0 = g->RectCelda(1, 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(r0.left + 3, r0.top + 2));
    EXPECT_EQ(c.DiaCursor, 0);
    EXPECT_EQ(c.HuecoCursor, 0);
    EXPECT_EQ(c.SesionCursor, s0);
    // Tuesday period 3.
    const rejilla::Rect r = g->RectCelda(2, 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(r.left + 3, r.top + 3));
    EXPECT_EQ(c.DiaCursor, 1);
    EXPECT_EQ(c.HuecoCursor, 4);
    EXPECT_EQ(c.MediaCursor, 0);
    EXPECT_EQ(c.SesionCursor, -1);
    int d, h, e;
    ASSERT_EQ(v->CeldaActual(d, h, e), 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(e, p1);

    // Half-period mode: the lower half selects the second half; up from it
    // stays on the row; up again goes to the second half above.
    MediasHoras = 1;
    c.NLin = 2;
    v->PageControlChange();
    const rejilla::Rect m = g->RectCelda(2, 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(m.left + 3, m.bottom - 3));
    EXPECT_EQ(c.MediaCursor, 1);
    ASSERT_EQ(v->CeldaActual(d, h, e), 1);
    EXPECT_EQ(h, 5);
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->Fila(), 3);
    EXPECT_EQ(c.MediaCursor, 0);
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->Fila(), 2);
    EXPECT_EQ(c.MediaCursor, 1);
    EXPECT_EQ(c.HuecoCursor, 2);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->Fila(), 3);
    EXPECT_EQ(c.MediaCursor, 0);
}

TEST_F(VentanaSoluc, SinProfesoresLaVistaDeTodosSoloTieneEncabezado)
{
    NumProf = 0;
    EscribirTablas();
    TMarcoSolucion* v = NuevaVentana();
    Mostrar(v, v->TabProfes);
    EXPECT_EQ(v->DrawGridProfes->Filas(), 1);
    int d, h, e;
    EXPECT_EQ(v->CeldaActual(d, h, e), 0);
    EXPECT_EQ(v->LabHorasProf->text(), "--");
}

TEST_F(VentanaSoluc, CadaVentanaMuestraLasHorasDeSuEntidad)
{
    // P1: one session reassigned to it; P2: two.
    const int s1 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p1});
    ObtenerSesion(s1)->ProfReasig = p2;
    const int s2 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p2});
    ObtenerSesion(s2)->ProfReasig = p1;
    const int s3 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g2, .prof = p2});
    ObtenerSesion(s3)->ProfReasig = p1;
    TMarcoSolucion* v1 = NuevaVentana();
    TMarcoSolucion* v2 = NuevaVentana();
    v2->wwDBNavigatorProf->Pulsar(NavegadorEntidades::Siguiente);
    v1->RefrescarSoluc();
    EXPECT_TRUE(v1->LabHorasProf->text().endsWith("Reasignadas:1")) << v1->LabHorasProf->text().toStdString();
    EXPECT_TRUE(v2->LabHorasProf->text().endsWith("Reasignadas:2")) << v2->LabHorasProf->text().toStdString();
    Mostrar(v1, v1->TabGrupo);
    EXPECT_EQ(v1->LabHorasGrup->text(), "Puestas:1.0 Sin_poner:0.0 Reasignadas:0");
}

TEST_F(VentanaSoluc, LosBotonesDeEdicionSoloConUnHorario)
{
    TMarcoSolucion* v = NuevaVentana();
    form_->ClientArea->setActiveSubWindow(v);
    QApplication::processEvents();
    QToolBar* barra = form_->SpeedBarSoluc;
    struct Caso {
        QWidget* pagina;
        bool edicion, editar;
    } casos[] = {{v->TabProfes, true, true},   {v->TabSinColocar, false, true},
                 {v->TabComent, false, false}, {v->TabProfDisp, false, false},
                 {v->TabAula, true, true}};
    for (const Caso& k : casos) {
        Mostrar(v, k.pagina);
        EXPECT_EQ(VisibleEnBarra(barra, form_->SpeedButtonFijar), k.edicion);
        EXPECT_EQ(VisibleEnBarra(barra, form_->SpeedButtonConfCelda), k.edicion);
        EXPECT_EQ(VisibleEnBarra(barra, form_->SpeedButtonEditar), k.editar);
    }
}

TEST_F(VentanaSoluc, CerrarLaUltimaVentanaPreguntaUnaVez)
{
    TMarcoSolucion* v1 = NuevaVentana();
    TMarcoSolucion* v2 = NuevaVentana();
    SolucionModificada = 1;
    v1->close();
    QApplication::processEvents();
    EXPECT_TRUE(mensajes_.Cajas().empty());
    EXPECT_EQ(HaySolucion, 1);
    // The last one asks; No keeps the file as it was and clears the flag.
    std::strcpy(NombreDatos, "HORARIO");
    std::strcpy(ExtSolucion, ".r01");
    mensajes_.Espera(ui::IDNO, "La solución HORARIO.r01 se va a cerrar y ha sido modificada. ¿Salvar?");
    v2->close();
    QApplication::processEvents();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_EQ(SolucionModificada, 0);
    EXPECT_FALSE(form_->Soluciones->isEnabled());
}

TEST_F(VentanaSoluc, CerrarLaUltimaVentanaOlvidaLaSesionRetenida)
{
    TMarcoSolucion* v1 = NuevaVentana();
    TMarcoSolucion* v2 = NuevaVentana();
    SeleccionarSesion(s0);
    const QLabel* panel = form_->StatusLine->Panel(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->text().startsWith(" Asig: MAT"));
    v1->close();
    QApplication::processEvents();
    EXPECT_EQ(SesionEditada, s0) << "another window still shows the solution";
    v2->close();
    QApplication::processEvents();
    EXPECT_EQ(SesionEditada, -1);
    EXPECT_EQ(SesionEditadaGen, -1);
    EXPECT_EQ(panel->text(), "");
}

TEST_F(VentanaSoluc, UnSiQueNoPuedeSalvarDejaLaVentanaAbierta)
{
    TMarcoSolucion* v = NuevaVentana();
    SolucionModificada = 1;
    // A folder that does not exist cannot take the file.
    const std::string ruta = dir_.path().toStdString() + "/no/existe/HORARIO.R01";
    std::strcpy(FicheroSolucion, ruta.c_str());
    mensajes_.Espera(ui::IDYES);
    mensajes_.Espera(ui::IDOK); // the writer's own message
    v->close();
    QApplication::processEvents();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(SolucionModificada, 1);
    EXPECT_EQ(MarcoSoluc, v);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(VentanaSoluc, LaUltimaVentanaSalvaUnaSolucionSinNumeroComoLasOrdenes)
{
    InstalarOrdenesSolucion(*form_);
    const std::string carpeta = dir_.path().toStdString();
    std::strcpy(FicheroDatos, (carpeta + "/añoé.DAT").c_str());
    std::strcpy(FicheroSolucion, (carpeta + "/añoé.R##").c_str());
    std::strcpy(DirDatos, carpeta.c_str());
    form_->RefrescarTitulo();
    const std::string pregunta = "La solución añoé.r## se va a cerrar y ha sido modificada. ¿Salvar?";
    // Yes opens "Salvar solución como": cancelled, the window stays open;
    // given a number, the solution is written under it and the window goes.
    for (const char* elegido : {"", "añoé.R02"}) {
        SCOPED_TRACE(elegido);
        TMarcoSolucion* v = MarcoSoluc ? dynamic_cast<TMarcoSolucion*>(MarcoSoluc) : NuevaVentana();
        SolucionModificada = 1;
        ui::EjecutorModalTemporal dialogo([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f || !*elegido)
                return ui::mrCancel;
            EXPECT_EQ(QFileInfo(f->selectedFiles().value(0)).fileName(), "añoé.R##");
            f->selectFile(QString::fromStdString(carpeta + "/" + elegido));
            return ui::mrOk;
        });
        mensajes_.Espera(ui::IDYES, pregunta);
        v->close();
        QApplication::processEvents();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(SolucionModificada, *elegido ? 0 : 1);
        EXPECT_EQ(HaySolucion, *elegido ? 0 : 1);
        EXPECT_EQ(form_->MarcoSolucEnUso[0], *elegido ? 0 : 1);
    }
    EXPECT_TRUE(core::Existe(carpeta + "/añoé.R02"));
    EXPECT_FALSE(core::Existe(carpeta + "/añoé.R##"));
    EXPECT_FALSE(core::Existe(carpeta + "/añoé.T##"));
}

TEST_F(VentanaSoluc, UnaTablaDeSesionesNuevaOlvidaElCursorYLaPermutacion)
{
    NuevaVentana();
    ConfigCeldas[2].SesionCursor = s0;
    AnilloPermutar[1] = {s0, 0};
    LimpiarSolucion(0);
    EXPECT_EQ(ConfigCeldas[2].SesionCursor, -1);
    EXPECT_EQ(AnilloPermutar[1].Sesion, -1);
}

} // namespace

// Maximised, the settings written, the program started again: the solution
// window opens maximised from the settings and fits the area, down to the
// "Aplicar a:" row at the foot of the comment page.
TEST_F(VentanaSoluc, AbiertaMaximizadaDesdeLaConfiguracionCabeEnElArea)
{
    const std::string programa = DirPrograma;
    std::strcpy(DirPrograma, dir_.path().toStdString().c_str());
    TMarcoSolucion* v = NuevaVentana();
    v->showMaximized();
    QApplication::processEvents();
    form_->SalvarConfiguracion(1);
    v->close();
    QApplication::processEvents();
    HaySolucion = 1;
    VentanaSolucMax = 0;
    form_->CargarConfiguracion(1);
    std::strcpy(DirPrograma, programa.c_str());
    ASSERT_EQ(VentanaSolucMax, 1);

    v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->isMaximized());
    QWidget* area = form_->ClientArea->viewport();
    EXPECT_EQ(v->geometry(), area->rect());
    Mostrar(v, v->TabComent);
    auto visible = [area](const QWidget* w) {
        return w->isVisible() && area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
    };
    const QLabel* aplicar = nullptr;
    for (const QLabel* l : v->TabComent->findChildren<QLabel*>())
        if (l->text() == "Aplicar a:")
            aplicar = l;
    ASSERT_NE(aplicar, nullptr);
    EXPECT_TRUE(visible(aplicar));
    EXPECT_TRUE(visible(v->EdAplicar));
    EXPECT_TRUE(visible(v->MemoComentIndiv));
}
