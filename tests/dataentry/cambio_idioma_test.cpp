// The printed wording dialog: title words only with OK and cut to 20
// characters, day names and row labels stored as soon as their cell is
// edited, one row per period without half periods.
#include "dataentry/TFormCambioIdioma.h"

#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>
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

} // namespace
