// The data file commands with the data window's tables: an opened file goes
// into the working tables, an edit made in a table reaches the file through
// the commit that every save makes, and a file saved without edits is the
// file that was opened, byte for byte.
#include "dataentry/Transferencias.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/EnlacesTablas.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

// A data window that builds its tables as the real one does and whose page
// is the teacher tab: its commit reads the teachers and the assignment rows.
class MarcoConTablas : public TMarcoDatos {
public:
    explicit MarcoConTablas(QWidget* owner) : TMarcoDatos(owner)
    {
        VolcarNomAsgATabla(*DataMod);
        VolcarProfATabla(*DataMod);
        VolcarGrupATabla(*DataMod);
        VolcarAulaATabla(*DataMod);
        VolcarAsigATabla(*DataMod);
    }
    void CargarPaginaActiva() override
    {
        ++commits;
        CargarProfDeTabla(*DataMod);
        DataMod->TablaAsig.Close();
        DataMod->TablaAsig.Open();
        CargarAsigDeTabla(*DataMod);
    }
    int commits = 0;
};

// A name with letters of Windows-1252 beyond ASCII.
const char kNombre[] = "Nu\xF1" "ez Ib\xE1\xF1" "ez, Mar\xED" "a";

class OrdenesConTablas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        carpeta_ = dir_.path().toStdString();
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(carpeta_));
        form_ = std::make_unique<TMainForm>();
        DataMod = new TDataMod(MainForm);
        InstalarEnlacesTablas(*DataMod);
        InstalarFabricaMarcoDatos([](QWidget* owner) { return new MarcoConTablas(owner); });
        form_->show();

        ASSERT_TRUE(core::LeerArchivo(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT", original_));
        ruta_ = core::Combinar(carpeta_, "INSTITUTO.DAT");
        ASSERT_TRUE(core::EscribirArchivo(ruta_, original_.data(), original_.size()));
    }
    void TearDown() override
    {
        form_->CerrarVentanasHijas();
        QuitarEnlacesTablas();
        delete DataMod;
        DataMod = nullptr;
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        DatosModificados = 0;
        FicheroDatos[0] = '\0';
        DirDatos[0] = '\0';
        core::CambiarCarpetaActual(anterior_);
    }
    void Abrir()
    {
        ui::EjecutorModalTemporal elegir([this](QDialog& d) {
            qobject_cast<QFileDialog*>(&d)->selectFile(QString::fromStdString(ruta_));
            return ui::mrOk;
        });
        form_->FileOpen();
        ASSERT_NE(MarcoDatos, nullptr);
    }
    std::vector<uint8_t> Bytes()
    {
        std::vector<uint8_t> b;
        core::LeerArchivo(ruta_, b);
        return b;
    }

    QTemporaryDir dir_;
    std::string carpeta_, anterior_, ruta_;
    std::vector<uint8_t> original_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(OrdenesConTablas, AbrirYSalvarSinCambiosDejaElMismoArchivo)
{
    Abrir();
    EXPECT_EQ(DataMod->TablaProf.RecordCount(), NumProf);
    EXPECT_EQ(DataMod->TablaAsig.RecordCount(), NumFilasAsig);

    form_->SalvarDatosClick();

    EXPECT_EQ(static_cast<MarcoConTablas*>(MarcoDatos)->commits, 1);
    EXPECT_EQ(NumErrores, 0);
    EXPECT_EQ(Bytes(), original_);
}

TEST_F(OrdenesConTablas, UnNombreEditadoEnLaTablaLlegaAlArchivoYVuelveAlAbrirlo)
{
    Abrir();
    db::Cursor& t = DataMod->TablaProf;
    t.First();
    t.Next();
    const std::string abrev = t.AsString("ABREV");
    t.Edit();
    t.SetAsString("NOMBRE", kNombre);
    t.Post();
    DatosModificados = 1;

    form_->SalvarDatosClick();
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_NE(Bytes(), original_);

    // Open it again: memory and the rebuilt table hold the edit.
    Abrir();
    EXPECT_STREQ(ListaProf[1].ABREV, abrev.c_str());
    EXPECT_STREQ(ListaProf[1].NOMBRE, kNombre);
    DataMod->TablaProf.First();
    DataMod->TablaProf.Next();
    EXPECT_EQ(DataMod->TablaProf.AsString("NOMBRE"), kNombre);
}

} // namespace
