// The printed wording dialog: title words only with OK and cut to 20
// characters, day names and row labels stored as soon as their cell is
// edited, Enter going on to the next cell and the length taking digits only,
// one row per period without half periods, a change of any word marking the
// data modified.
#include "dataentry/TFormCambioIdioma.h"

#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>
#include <functional>
#include <string>

namespace {

class CambioIdioma : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfiguracionPorDefecto();
        MediasHoras = 0;
    }
    void TearDown() override
    {
        ConfiguracionPorDefecto();
        MediasHoras = 0;
    }
};

TEST_F(CambioIdioma, LasPalabrasDelTituloSoloConOkYCortadasA20)
{
    core::CopiarTexto(TextoProf, sizeof TextoProf, "Profesor");
    TFormCambioIdioma f(nullptr);
    EXPECT_EQ(f.windowTitle(), "Cambio de idioma");
    EXPECT_EQ(f.EdProf->text(), "Profesor");
    f.EdHorario->setText("Horario de la semana 2026 ab"); // 28 characters
    f.EdProf->setText(QString::fromUtf8("Señor"));
    ui::EjecutorModalTemporal ejecutor([&](QDialog&) {
        f.BOK->click();
        return f.result();
    });
    EXPECT_EQ(ui::EjecutarModal(f), ui::mrOk);
    EXPECT_STREQ(TextoHorario, "Horario de la semana");
    EXPECT_STREQ(TextoProf, "Se\xF1or");
}

TEST_F(CambioIdioma, ElNombreDelCentroSoloConOkYCortadoA80)
{
    for (int resultado : {ui::mrCancel, ui::mrOk}) {
        core::CopiarTexto(NombreCentro, sizeof NombreCentro, "Antiguo");
        TFormCambioIdioma f(nullptr);
        EXPECT_EQ(f.EdCentro->text(), "Antiguo");
        f.EdCentro->setText(QString::fromUtf8("Instituto Río ") + QString(100, 'x'));
        ui::EjecutorModalTemporal ejecutor([&](QDialog&) {
            if (resultado == ui::mrOk)
                f.BOK->click();
            return resultado;
        });
        ui::EjecutarModal(f);
        if (resultado == ui::mrOk)
            EXPECT_EQ(std::string(NombreCentro), "Instituto R\xEDo " + std::string(66, 'x'));
        else
            EXPECT_STREQ(NombreCentro, "Antiguo");
    }
    std::memset(NombreCentro, 0, sizeof NombreCentro);
}

TEST_F(CambioIdioma, LasCeldasSeGuardanAunqueSeCierreSinOk)
{
    core::CopiarTexto(TextoAula, sizeof TextoAula, "Aula");
    TFormCambioIdioma f(nullptr);
    f.EdAula->setText("Sala");
    f.OvcTableDias->item(2, 1)->setText(QString::fromUtf8("Miércoles largo de más de veinte"));
    f.OvcTableHoras->item(4, 1)->setText("Tercera");
    f.OvcTableHoras->item(4, 2)->setText("10:15:00");
    f.OvcTableHoras->item(4, 3)->setText("4500");
    ui::EjecutorModalTemporal ejecutor([&](QDialog&) { return ui::mrCancel; });
    ui::EjecutarModal(f);
    EXPECT_STREQ(TextoAula, "Aula");
    EXPECT_STREQ(NombresDias[2], "Mi\xE9rcoles largo de m");
    EXPECT_STREQ(EtiquetasHoras[4].Texto, "Tercera");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[4].Hora), "10:15");
    EXPECT_EQ(TextoCorto(EtiquetasHoras[4].Duracion), "450");
    // The locked number column is not edited.
    EXPECT_FALSE(f.OvcTableHoras->item(4, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(CambioIdioma, IntroPasaALaCeldaSiguienteYLaDuracionSoloTomaCifras)
{
    TFormCambioIdioma f(nullptr);
    EXPECT_EQ(f.property("contextoAyuda").toInt(), 1075);
    f.show();
    QApplication::setActiveWindow(&f);
    // Typed and Enter: stored, and the cursor goes on as Tab would take it,
    // past the number, which is not edited.
    for (QTableWidget* t : {f.OvcTableDias, f.OvcTableHoras}) {
        SCOPED_TRACE(t->objectName().toStdString());
        t->setFocus();
        t->setCurrentCell(0, 1);
        QTest::keyClick(t, 'L');
        QTest::keyClick(QApplication::focusWidget(), 'u');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(t->item(0, 1)->text(), "Lu");
        EXPECT_EQ(t->currentColumn(), t == f.OvcTableDias ? 1 : 2);
        EXPECT_EQ(t->currentRow(), t == f.OvcTableDias ? 1 : 0);
        // Enter with no cell being edited moves on too.
        t->setCurrentCell(0, 1);
        QApplication::focusWidget()->clearFocus();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_NE(t->currentIndex(), t->model()->index(0, 1));
    }
    EXPECT_STREQ(NombresDias[0], "Lu");
    EXPECT_STREQ(EtiquetasHoras[0].Texto, "Lu");
    // The length in minutes takes digits only.
    f.OvcTableHoras->setCurrentCell(2, 3);
    f.OvcTableHoras->setFocus();
    QTest::keyClick(f.OvcTableHoras, Qt::Key_F2);
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    e->clear();
    QTest::keyClicks(e, "4x5:");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(TextoCorto(EtiquetasHoras[2].Duracion), "45");
}

TEST_F(CambioIdioma, CambiarUnaPalabraMarcaLosDatos)
{
    struct Caso {
        const char* que;
        std::function<void(TFormCambioIdioma&)> cambiar;
        bool marca;
    };
    const Caso casos[] = {
        {"nada", [](TFormCambioIdioma&) {}, false},
        {"el titulo", [](TFormCambioIdioma& f) { f.EdGrup->setText("Curso"); }, true},
        {"un dia", [](TFormCambioIdioma& f) { f.OvcTableDias->item(4, 1)->setText("Vie"); }, true},
        {"una hora", [](TFormCambioIdioma& f) { f.OvcTableHoras->item(6, 2)->setText("11:00"); }, true},
        {"el centro", [](TFormCambioIdioma& f) { f.EdCentro->setText("Otro"); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ConfiguracionPorDefecto();
        DatosModificados = 0;
        TFormCambioIdioma f(nullptr);
        c.cambiar(f);
        f.BOK->click();
        EXPECT_EQ(DatosModificados, c.marca ? 1 : 0);
    }
    DatosModificados = 0;
    std::memset(NombreCentro, 0, sizeof NombreCentro);
}

TEST_F(CambioIdioma, SinMediasHorasUnaFilaPorPeriodo)
{
    for (int medias : {0, 1}) {
        MediasHoras = medias;
        TFormCambioIdioma f(nullptr);
        int vistas = 0;
        for (int r = 0; r < 40; ++r) {
            if (f.OvcTableHoras->isRowHidden(r))
                continue;
            ++vistas;
            EXPECT_TRUE(medias || r % 2 == 0) << r;
            EXPECT_EQ(f.OvcTableHoras->item(r, 1)->text().toStdString(),
                      core::Win1252AUtf8(EtiquetasHoras[r].Texto));
        }
        EXPECT_EQ(vistas, medias ? 40 : 20);
        EXPECT_EQ(f.OvcTableDias->item(0, 1)->text().toStdString(), core::Win1252AUtf8(NombresDias[0]));
    }
}

TEST_F(CambioIdioma, LosTitulosDeLasColumnasSeLeenEnteros)
{
    TFormCambioIdioma f(nullptr);
    f.show();
    QApplication::processEvents();
    for (QTableWidget* t : {f.OvcTableDias, f.OvcTableHoras}) {
        const QHeaderView* h = t->horizontalHeader();
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString titulo = t->horizontalHeaderItem(c)->text();
            SCOPED_TRACE(titulo.toStdString());
            // The title and the style's margins on either side of it.
            EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(titulo) + 8);
        }
        // Every column in view beside the scroll bar.
        EXPECT_LE(h->length(), t->viewport()->width());
    }
}

TEST_F(CambioIdioma, LasTeclasNoLleganAlNumeroNiUnaCifraEnElVaAOtraFila)
{
    // The number column takes no key: Home, Ctrl+Home, Left and the first
    // cell the table makes current stop at the text, and a digit typed on
    // the number (a click puts the cell there) never goes to the row it starts.
    TFormCambioIdioma f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso {
        const char* nombre;
        int fila, columna; // -1: no cell current yet
        int tecla; // a digit types itself
        Qt::KeyboardModifiers mods;
        int filaFinal, columnaFinal;
    };
    const auto KP = Qt::KeypadModifier;
    // Rows of whole periods (the half ones are hidden).
    const Caso casos[] = {
        {"inicio", 4, 2, Qt::Key_Home, {}, 4, 1},
        {"inicio del teclado numerico", 4, 2, Qt::Key_Home, KP, 4, 1},
        {"ctrl+inicio", 4, 2, Qt::Key_Home, Qt::ControlModifier, 0, 1},
        {"izquierda", 4, 1, Qt::Key_Left, {}, 4, 1},
        {"izquierda del teclado numerico", 4, 1, Qt::Key_Left, KP, 4, 1},
        {"abajo sin celda actual", -1, -1, Qt::Key_Down, {}, 0, 1},
        {"una cifra en el numero", 0, 0, Qt::Key_4, {}, 0, 0},
        {"una cifra del teclado numerico en el numero", 0, 0, Qt::Key_2, KP, 0, 0},
    };
    QTableWidget* t = f.OvcTableHoras;
    t->setFocus();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        t->setCurrentIndex(c.fila < 0 ? QModelIndex() : t->model()->index(c.fila, c.columna));
        QTest::keyClick(t, static_cast<Qt::Key>(c.tecla), c.mods);
        EXPECT_EQ(t->currentRow(), c.filaFinal);
        EXPECT_EQ(t->currentColumn(), c.columnaFinal);
    }
}

} // namespace
