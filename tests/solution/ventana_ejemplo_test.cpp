// The solution window on the example school, worked as a planner would:
// fixing and marking ask before the work is closed away, comments typed or
// pasted past their limit keep what fits, and a free-text line takes no
// more than it can keep.
#include "VentanaPrueba.h"

#include "model/Textos.h"
#include "platform/controles/MemoDatos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoSolucion.h"
#include "solution/ComentariosSoluc.h"
#include "solution/EditarSesion.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"
#include "support/Teclado.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class VentanaEjemplo : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        // A copy, so that nothing the test saves touches the example.
        const QString origen = QStringLiteral(MORVADIN_SOURCE_DIR "/examples/");
        for (const char* f : {"instituto.DAT", "instituto.R01", "instituto.T01"})
            ASSERT_TRUE(QFile::copy(origen + f, dir_.filePath(QString::fromLatin1(f))));
        ASSERT_EQ(CargarDatos(Ruta("instituto.DAT")), 1);
        core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, Ruta("instituto.DAT").c_str());
        Cargar();
    }
    std::string Ruta(const char* nombre) const { return dir_.filePath(QString::fromLatin1(nombre)).toStdString(); }
    // The example's solution, as it stands on disk, and the window's tables.
    void Cargar(const char* nombre = "instituto.R01")
    {
        ASSERT_EQ(CargarSolucion(Ruta(nombre)), 1);
        core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion, Ruta(nombre).c_str());
        EscribirTablas();
        form_->RefrescarTitulo(); // the data file's name and the solution's extension
        SolucionModificada = 0;
    }
    // Moves the view's cursor to the first cell of its teacher that holds a
    // session (or, with `libre`, one that holds nothing at all).
    static bool IrACelda(TMarcoSolucion* v, bool libre, int& dia, int& hueco, int& entidad)
    {
        auto* g = v->RejillaVista;
        for (int c = 1; c < g->Columnas(); ++c)
            for (int f = 1; f < g->Filas(); ++f) {
                g->FijarCelda(c, f);
                if (!v->CeldaActual(dia, hueco, entidad))
                    continue;
                const int s = SesionEnCelda(v->EntidadesVista, entidad, dia, hueco);
                if (libre ? s < 0 && BuscarTextoCelda(dia, hueco, v->EntidadesVista, entidad) < 0 : s >= 0)
                    return true;
            }
        return false;
    }
    static QAction* Orden(TMarcoSolucion* v, const char* nombre)
    {
        return v->findChild<QAction*>(QString::fromLatin1(nombre));
    }
};

TEST_F(VentanaEjemplo, FijarYMarcarPreguntanAntesDePerderse)
{
    struct Caso {
        const char* orden;
        uint8_t celda, resto; // the flags of the cell's ring and of every other placed session
        bool salir;           // Archivos > Salir rather than closing the window
        bool pregunta;
    };
    const Caso casos[] = {
        {"Fijar1", 0, 0, false, true},
        {"Marcar1", FLAG_FIJA, 0, false, true},
        {"Fijartodo1", FLAG_FIJA, 0, false, true},
        {"Marcartodo1", FLAG_MARCADA, FLAG_FIJA, false, true},
        {"Fijarhorario1", FLAG_FIJA, FLAG_MARCADA, false, true},
        // Nothing changes: nothing to save.
        {"Fijartodo1", FLAG_FIJA, FLAG_FIJA, false, false},
        {"Fijarhorario1", 0, 0, false, false},
        {"Fijarhorario1", FLAG_FIJA, 0, true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.orden) + (k.salir ? " y Salir" : " y cerrar"));
        if (!HaySolucion)
            Cargar();
        TMarcoSolucion* v = NuevaVentana();
        ASSERT_NE(v, nullptr);
        int dia, hueco, entidad;
        ASSERT_TRUE(IrACelda(v, false, dia, hueco, entidad));
        for (int i = 0; i <= UltimaSesion; ++i)
            ListaSesiones[i].Flags = ListaSesiones[i].Hueco >= 0 ? k.resto : 0;
        RecorrerAnillo(SesionEnCelda(v->EntidadesVista, entidad, dia, hueco), [&](int m) {
            ListaSesiones[m].Flags = k.celda;
            return true;
        });
        Orden(v, k.orden)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(SolucionModificada, k.pregunta ? 1 : 0);

        const std::size_t antes = mensajes_.Cajas().size();
        if (k.pregunta)
            mensajes_.Espera(ui::IDNO);
        if (k.salir)
            EXPECT_TRUE(form_->close());
        else
            v->close();
        QApplication::processEvents();
        EXPECT_TRUE(mensajes_.Agotado());
        ASSERT_EQ(mensajes_.Cajas().size(), antes + (k.pregunta ? 1 : 0));
        if (k.pregunta) {
            const std::string& texto = mensajes_.Cajas().back().texto;
            EXPECT_NE(texto.find("instituto.r01"), std::string::npos) << texto;
            EXPECT_NE(texto.find("ha sido modificada. ¿Salvar?"), std::string::npos) << texto;
        }
        if (k.salir)
            form_->show();
    }
}

TEST_F(VentanaEjemplo, UnComentarioPasadoDeSuLimiteGuardaLoQueCabe)
{
    TMarcoSolucion* v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    const std::string profesor = TextoCampo(ListaProf[v->EntidadActual].ABREV);
    auto pegar = [](QWidget* w, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    };
    struct Caso {
        const char* nombre;
        bool solucion; // else the comment of the view's teacher
        bool pegadoAlFinal;
    };
    const Caso casos[] = {
        {"the solution's comment typed past its limit", true, false},
        {"the solution's comment: 30 typed, then a paste that does not fit", true, true},
        {"a teacher's comment typed past its limit", false, false},
        {"a teacher's comment: 30 typed, then a paste that does not fit", false, true},
    };
    std::string solucion, individual;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Mostrar(v, v->TabComent);
        MemoDatos* memo = k.solucion ? v->MemoComent : v->MemoComentIndiv;
        const int limite = k.solucion ? TAM_COMENTARIO - 1 : TAM_COMENTARIO_HORARIO - 1; // and the terminator
        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        std::string esperado;
        if (k.pegadoAlFinal) {
            prueba::Teclear(memo, QString(30, QLatin1Char('t')));
            pegar(memo, QString(limite, QLatin1Char('p')));
            esperado = std::string(30, 't') + std::string(limite - 30, 'p');
        } else {
            // A line break is stored as two characters.
            pegar(memo, QString(limite - 12, QLatin1Char('p')) + QLatin1Char('\n'));
            prueba::Teclear(memo, QStringLiteral("más de treinta caracteres"));
            esperado = std::string(limite - 12, 'p') + "\r\n" + core::Utf8AWin1252("más de tre");
        }
        EXPECT_EQ(memo->Texto(), esperado) << "what fits is shown";
        SolucionModificada = 0;
        Mostrar(v, v->TabProfe); // the page is left
        if (k.solucion) {
            solucion = esperado;
            EXPECT_EQ(TextoComentario(ComentarioSolucion, TAM_COMENTARIO), esperado);
            EXPECT_EQ(SolucionModificada, 1);
        } else {
            individual = esperado;
            EXPECT_EQ(ComentarioDeEntidad(ListaProf, v->EntidadActual), esperado);
        }
    }
    // Saved and opened again, both come back.
    ASSERT_EQ(SalvarSolucion(Ruta("instituto.R02")), 1);
    v->close();
    QApplication::processEvents();
    Cargar("instituto.R02");
    EXPECT_EQ(TextoComentario(ComentarioSolucion, TAM_COMENTARIO), solucion);
    PNumLista = &NumProf;
    EXPECT_EQ(ComentarioDeEntidad(ListaProf, BuscarEntidad(ListaProf, profesor.c_str(), -1)), individual);
    v = NuevaVentana();
    Mostrar(v, v->TabComent);
    EXPECT_EQ(v->MemoComent->Texto(), solucion);
    EXPECT_EQ(v->MemoComentIndiv->Texto(), individual);
}

TEST_F(VentanaEjemplo, UnaLineaDeTextoLibreNoTomaMasDeLoQueGuarda)
{
    TMarcoSolucion* v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    int dia, hueco, entidad;
    ASSERT_TRUE(IrACelda(v, true, dia, hueco, entidad));
    QStringList vistas;
    ui::EjecutorModalTemporal editor([&](QDialog& d) {
        auto& ed = dynamic_cast<TFormEditarSesion&>(d);
        ed.PageControl->setCurrentWidget(ed.TabTextoLibre);
        QLineEdit* uno = ed.wwDBLookupComboDlgTexto[0]->lineEdit();
        QLineEdit* dos = ed.wwDBLookupComboDlgTexto[1]->lineEdit();
        // Typed past 25 characters.
        uno->setFocus();
        prueba::Teclear(uno, QStringLiteral("Línea uno: áéíóúñü más texto largo"));
        // A paste past them after a few typed is refused whole (never cut);
        // one that fits is taken.
        dos->setFocus();
        prueba::Teclear(dos, QStringLiteral("Línea dos: "));
        QApplication::clipboard()->setText(QStringLiteral("áéíóúñü más texto largo"));
        QTest::keyClick(dos, Qt::Key_V, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("más"));
        QTest::keyClick(dos, Qt::Key_V, Qt::ControlModifier);
        vistas << uno->text() << dos->text();
        ed.BOKTextos->click();
        return ed.result();
    });
    Orden(v, "Editar1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Línea uno: áéíóúñü más te"), QStringLiteral("Línea dos: más")}));
    const int t = BuscarTextoCelda(dia, hueco, ListaProf, entidad);
    ASSERT_GE(t, 0);
    // What the planner saw is what is kept.
    EXPECT_EQ(core::Win1252AUtf8(ObtenerTextoCelda(t)->Lineas[0]), vistas.value(0).toStdString());
    EXPECT_EQ(core::Win1252AUtf8(ObtenerTextoCelda(t)->Lineas[1]), vistas.value(1).toStdString());
}

} // namespace
