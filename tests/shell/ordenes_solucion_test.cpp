// The solution commands: a new solution named ".R##", save as with the name
// checks and the 'R##' question, open, and a solution saved and opened
// again is the same.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Ocupacion.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

class OrdenesSolucion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        carpeta_ = dir_.path().toStdString();
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(carpeta_));
        form_ = std::make_unique<TMainForm>();
        InstalarOrdenesSolucion(*form_);
        prueba::ReiniciarModelo(5, 6);
        HacerComprobaciones = 0;
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        prueba::Grupo("1A", "1", "A");
        prueba::AnadirProf("P1");
        prueba::AnadirAula("A1");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "2", .sesi = "11"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P1", .nhoras = "1", .sesi = "1"});
        std::strcpy(FicheroDatos, (carpeta_ + "/HORARIO.DAT").c_str());
        std::strcpy(DirDatos, (carpeta_ + "/").c_str());
        ExtSolucion[0] = 0;
        HaySolucion = 0;
        form_->RefrescarTitulo();
    }
    void TearDown() override
    {
        form_.reset();
        HacerComprobaciones = 1;
        SolucionModificada = 0;
        HaySolucion = 0;
        core::CambiarCarpetaActual(anterior_);
    }
    // A file dialog that chooses `nombre` in the data folder (empty: keeps
    // the proposed one, which it reports in `propuesto`).
    ui::EjecutorModalTemporal Elegir(const std::string& nombre, QString* propuesto = nullptr)
    {
        return ui::EjecutorModalTemporal([this, nombre, propuesto](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return ui::mrCancel;
            EXPECT_EQ(f->nameFilters().join('|').toStdString(), "Archivos de soluciones (horario.r?" "? HORARIO.R?" "?)");
            if (propuesto)
                *propuesto = QFileInfo(f->selectedFiles().value(0)).fileName();
            if (!nombre.empty())
                f->selectFile(QString::fromStdString(carpeta_ + "/" + nombre));
            return ui::mrOk;
        });
    }
    bool Existe(const std::string& nombre) { return std::filesystem::exists(carpeta_ + "/" + nombre); }
    void Nueva()
    {
        mensajes_.Espera(ui::IDOK, "Se ha habilitado espacio para una nueva solución. Su nombre es .R##");
        form_->NuevaSolucClick();
    }

    QTemporaryDir dir_;
    std::string carpeta_, anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(OrdenesSolucion, NuevaSolucionSinNumeroYSalvarlaComoNueva)
{
    Nueva();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(SolucionModificada, 0);
    EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/HORARIO.R##");
    EXPECT_STREQ(ExtSolucion, ".r##");
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    EXPECT_EQ(UltimaSesion, 2);
    for (int s = 0; s <= UltimaSesion; ++s)
        EXPECT_EQ(ObtenerSesion(s)->Hueco, LIBRE);

    // Salvar solución on an unnumbered one is save-as, proposing HORARIO.R##;
    // keeping that name asks, and No writes nothing.
    QString propuesto;
    {
        auto dialogo = Elegir("", &propuesto);
        mensajes_.Espera(ui::IDNO, "¿Seguro que quiere llamar a esta solución 'R##'.?");
        form_->SalvarSolClick();
    }
    EXPECT_EQ(propuesto.toStdString(), "HORARIO.R##");
    EXPECT_FALSE(Existe("HORARIO.R##"));
    EXPECT_TRUE(mensajes_.Agotado());
}

TEST_F(OrdenesSolucion, ComprobacionDelNombreElegido)
{
    Nueva();
    struct Caso {
        const char* nombre;
        const char* mensaje; // null: accepted and written
    } casos[] = {
        {"CURSO.R03", "El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'."},
        {"HORARIO.T03", "La primera letra de la extensión debe ser 'R'"},
        {"HORARIO.RAB", nullptr},
        {"horario.r02", nullptr},
    };
    for (const Caso& k : casos) {
        const std::string antes = FicheroSolucion;
        auto dialogo = Elegir(k.nombre);
        if (k.mensaje)
            mensajes_.Espera(ui::IDOK, k.mensaje);
        form_->SalvarSolComoClick();
        EXPECT_TRUE(mensajes_.Agotado()) << k.nombre;
        EXPECT_EQ(Existe(k.nombre), k.mensaje == nullptr) << k.nombre;
        if (k.mensaje) {
            EXPECT_EQ(std::string(FicheroSolucion), antes) << k.nombre;
            EXPECT_EQ(mensajes_.Cajas().back().icono, ui::Icono::Stop);
            EXPECT_EQ(mensajes_.Cajas().back().titulo, "Atención");
        } else {
            EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/" + k.nombre);
        }
    }
    EXPECT_STREQ(ExtSolucion, ".r02");
}

TEST_F(OrdenesSolucion, UnaSolucionSalvadaYAbiertaEsLaMisma)
{
    Nueva();
    ASSERT_EQ(PonerAnillo(0, 0), 1);
    ASSERT_EQ(PonerAnillo(1, 14), 1);
    ObtenerSesion(1)->Flags = FLAG_FIJA;
    std::strcpy(ComentarioSolucion, "Primera prueba");
    {
        auto dialogo = Elegir("HORARIO.R01");
        form_->SalvarSolComoClick();
    }
    ASSERT_TRUE(Existe("HORARIO.R01"));
    EXPECT_EQ(SolucionModificada, 0);
    const std::vector<Sesion> sesiones(ListaSesiones, ListaSesiones + UltimaSesion + 1);
    const int huecos = HuecosSemana();
    const std::vector<int32_t> profesor(ListaProf[0].Ocupacion, ListaProf[0].Ocupacion + huecos);

    // Opening another name is refused before anything is read.
    {
        auto dialogo = Elegir("CURSO.R01");
        mensajes_.Espera(ui::IDOK, "El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.");
        form_->AbrirSolClick();
    }
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 0); // the windows were closed first
    {
        auto dialogo = Elegir("HORARIO.R01");
        form_->AbrirSolClick();
    }
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    ASSERT_EQ(UltimaSesion + 1, static_cast<int>(sesiones.size()));
    EXPECT_EQ(std::memcmp(ListaSesiones, sesiones.data(), sesiones.size() * sizeof(Sesion)), 0);
    EXPECT_EQ(std::vector<int32_t>(ListaProf[0].Ocupacion, ListaProf[0].Ocupacion + huecos), profesor);
    EXPECT_STREQ(ComentarioSolucion, "Primera prueba");
}

TEST_F(OrdenesSolucion, DatosConErroresNoDanSolucion)
{
    Nueva();
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "ZZ", .prof = "P1", .nhoras = "1", .sesi = "1"});
    mensajes_.Espera(ui::IDOK); // whatever the check says
    form_->NuevaSolucClick();
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_NE(NumErrores, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form_->MarcoSolucEnUso[i], 0);
    EXPECT_NE(MarcoDatos, nullptr);
}

TEST_F(OrdenesSolucion, CancelarLaPreguntaNoCambiaNada)
{
    Nueva();
    ASSERT_EQ(PonerAnillo(0, 0), 1);
    SolucionModificada = 1;
    mensajes_.Espera(ui::IDCANCEL, "Solución HORARIO.r## ha sido modificada. ¿Salvar?");
    form_->NuevaSolucClick();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 0);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    EXPECT_EQ(HaySolucion, 1);
}

} // namespace
