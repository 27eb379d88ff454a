// Writes that fail at each step of the safe writer leave the old files as
// they were, say so, and keep the modified flags.
#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "shell/ArchivoComentarios.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using bytes::Imagen;

namespace {

// The expected failure messages: Espacio and Escribir failures show kEspacio, while Cerrar and
// Renombrar failures show kError.
const char* const kEspacio = "ESPACIO INSUFICIENTE EN DISCO";
const char* const kError = "Error al escribir el archivo.";

// One test case: the step of the core writer made to fail, which call of that step fails, the
// message the user must see, and the name that identifies the instance.
struct Fallo {
    core::Paso paso;
    int llamada; // which writing of that step fails (1 = the first)
    // When this is nullptr, the test falls back to the cannot-open text of the file kind under
    // test. Data, comments and solution each use a slightly different text.
    const char* mensaje;
    const char* nombre;
};

// gtest builds each instance's name from this, so nombre must be unique within a table and must be
// a valid identifier.
std::string Nombre(const ::testing::TestParamInfo<Fallo>& info) { return info.param.nombre; }

class ArchivoEscrituraTest : public ::testing::TestWithParam<Fallo> {
protected:
    // Builds a model of one subject, group, teacher and session, and marks a solution present so
    // the solution writer has something to save. It also points FicheroDatos into the temporary
    // folder and clears any failure injected by an earlier test.
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirGrup("1A");
        prueba::AnadirProf("PB01");
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "PB01"});
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0});
        ObtenerTextoCelda(0)->Hueco = 3;
        HaySolucion = 1;
        // The hooks are saved here so TearDown can restore them. The settings hook is cleared so
        // that saving data does nothing beyond the data file.
        enlaces_ = Enlaces;
        Enlaces.SalvarConfiguracionDatos = nullptr;
        std::strcpy(FicheroDatos, (carpeta_ / "DATOS.DAT").c_str());
        core::QuitarFallos();
    }
    void TearDown() override
    {
        // Clearing injected failures and restoring the hooks keeps this test's state out of later
        // tests.
        core::QuitarFallos();
        Enlaces = enlaces_;
    }

    // An old file of each name, with recognisable contents.
    void Viejos(std::initializer_list<const char*> nombres)
    {
        // Each file gets the contents "viejo <name>", so a file that was replaced can be told
        // apart from the original.
        for (const char* n : nombres)
            bytes::EscribirFichero(carpeta_ / n, Viejo(n));
    }
    static Imagen Viejo(const char* nombre)
    {
        std::string s = std::string("viejo ") + nombre;
        return Imagen(s.begin(), s.end());
    }
    // The file name is streamed into the failure output so a mismatch says which file it was.
    void ExpectViejo(const char* nombre) { EXPECT_EQ(bytes::LeerFichero(carpeta_ / nombre), Viejo(nombre)) << nombre; }

    // Ficheros() lists the folder's names. The tests compare that list to catch a temporary file
    // left behind.
    bytes::CarpetaTemporal carpeta_;
    MensajesGuion mensajes_;
    EnlacesArchivos enlaces_;
};

// Each suite is an empty subclass so it can be instantiated with its own table.
class FalloDatos : public ArchivoEscrituraTest {};
class FalloComentarios : public ArchivoEscrituraTest {};
class FalloSolucion : public ArchivoEscrituraTest {};

// A single file is written once, so every step fails on its first call.
const Fallo kFallosUnFichero[] = {
    {core::Paso::Espacio, 1, kEspacio, "Espacio"},
    {core::Paso::Abrir, 1, nullptr, "Abrir"},
    {core::Paso::Escribir, 1, kEspacio, "Escribir"},
    {core::Paso::Cerrar, 1, kError, "Cerrar"},
    {core::Paso::Renombrar, 1, kError, "Renombrar"},
};

// After the failed save, the old bytes, the modified flag and a folder holding only the target
// must all remain. The second, uninjected save returning 1 shows the injected failure does not
// recur.
TEST_P(FalloDatos, ElFicheroViejoQuedaYLosDatosSiguenModificados)
{
    const Fallo& f = GetParam();
    Viejos({"DATOS.DAT"});
    DatosModificados = 1;
    core::InyectarFalloEscritura(f.paso, f.llamada);
    mensajes_.Espera(ui::IDOK, f.mensaje ? f.mensaje : "Imposible abrir archivo.");
    EXPECT_EQ(SalvarDatos(), 0);
    ExpectViejo("DATOS.DAT");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(carpeta_.Ficheros(), (std::vector<std::string>{"DATOS.DAT"}));
    // The next write goes through.
    EXPECT_EQ(SalvarDatos(), 1);
    EXPECT_EQ(DatosModificados, 0);
}
INSTANTIATE_TEST_SUITE_P(Pasos, FalloDatos, ::testing::ValuesIn(kFallosUnFichero), Nombre);

// The first save creates DATOS.ZOM beside the data file holding "uno". The failed save of "dos"
// must leave it byte for byte as before.
TEST_P(FalloComentarios, ElFicheroViejoQueda)
{
    const Fallo& f = GetParam();
    std::strcpy(ComentarioHorario, "uno");
    SalvarComentario(ListaProf, 0);
    const Imagen antes = bytes::LeerFichero(carpeta_ / "DATOS.ZOM");
    std::strcpy(ComentarioHorario, "dos");
    core::InyectarFalloEscritura(f.paso, f.llamada);
    mensajes_.Espera(ui::IDOK, f.mensaje ? f.mensaje : "Imposible abrir archivo de comentarios.");
    SalvarComentario(ListaProf, 0);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "DATOS.ZOM"), antes);
    EXPECT_EQ(carpeta_.Ficheros(), (std::vector<std::string>{"DATOS.ZOM"}));
}
INSTANTIATE_TEST_SUITE_P(Pasos, FalloComentarios, ::testing::ValuesIn(kFallosUnFichero), Nombre);

// The solution file and its companion are both written out before either
// replaces its target; the solution file is put in place first.
const Fallo kFallosSolucion[] = {
    {core::Paso::Espacio, 1, kEspacio, "Espacio"},
    {core::Paso::Abrir, 1, nullptr, "AbrirSolucion"},
    {core::Paso::Abrir, 2, nullptr, "AbrirCompanero"},
    {core::Paso::Escribir, 1, kEspacio, "EscribirSolucion"},
    {core::Paso::Escribir, 2, kEspacio, "EscribirCompanero"},
    {core::Paso::Cerrar, 1, kError, "CerrarSolucion"},
    {core::Paso::Cerrar, 2, kError, "CerrarCompanero"},
    {core::Paso::Renombrar, 1, kError, "RenombrarSolucion"},
    {core::Paso::Renombrar, 2, kError, "RenombrarCompanero"},
};

// In this table call 1 is the solution file and call 2 its companion.
TEST_P(FalloSolucion, LosFicherosViejosQuedanYLaSolucionSigueModificada)
{
    const Fallo& f = GetParam();
    Viejos({"DATOS.R01", "DATOS.T01"});
    SolucionModificada = 1;
    core::InyectarFalloEscritura(f.paso, f.llamada);
    mensajes_.Espera(ui::IDOK, f.mensaje ? f.mensaje : "Imposible abrir archivo");
    EXPECT_EQ(SalvarSolucion(carpeta_ / "DATOS.R01"), 0);
    ExpectViejo("DATOS.T01");
    // For CerrarCompanero and RenombrarCompanero the solution file may already be in place, so
    // only the companion is checked against its old contents.
    const bool solucionYaPuesta =
        f.llamada == 2 && (f.paso == core::Paso::Cerrar || f.paso == core::Paso::Renombrar);
    if (!solucionYaPuesta)
        ExpectViejo("DATOS.R01");
    EXPECT_EQ(SolucionModificada, 1);
    // Exactly the two targets remain, so no temporary file is left. The next save, without
    // injection, succeeds and clears the flag.
    EXPECT_EQ(carpeta_.Ficheros(), (std::vector<std::string>{"DATOS.R01", "DATOS.T01"}));
    EXPECT_EQ(SalvarSolucion(carpeta_ / "DATOS.R01"), 1);
    EXPECT_EQ(SolucionModificada, 0);
}
INSTANTIATE_TEST_SUITE_P(Pasos, FalloSolucion, ::testing::ValuesIn(kFallosSolucion), Nombre);

// A read-only file is opened neither to be read nor to be replaced.
class ArchivoSoloLecturaTest : public ArchivoEscrituraTest {
protected:
    // Read permission stays for everyone and all write bits are removed.
    void SoloLectura(const char* nombre)
    {
        std::filesystem::permissions(carpeta_ / nombre, std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
    }
};

// A read-only data file makes both saving and loading fail. Loading must still leave the model in
// memory unchanged, with NumGrup and HayDatos as they were.
TEST_F(ArchivoSoloLecturaTest, NiSeLeeNiSeSustituye)
{
    Viejos({"DATOS.DAT", "DATOS.R01", "DATOS.T01"});
    SoloLectura("DATOS.DAT");
    SoloLectura("DATOS.T01");
    DatosModificados = 1;
    SolucionModificada = 1;

    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo.");
    EXPECT_EQ(SalvarDatos(), 0);
    EXPECT_EQ(DatosModificados, 1);
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo.");
    EXPECT_EQ(CargarDatos(), 0);
    EXPECT_EQ(NumGrup, 1);
    EXPECT_EQ(HayDatos, 1);

    // The companion alone is read-only: neither file is replaced.
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo");
    EXPECT_EQ(SalvarSolucion(carpeta_ / "DATOS.R01"), 0);
    EXPECT_EQ(SolucionModificada, 1);
    ExpectViejo("DATOS.DAT");
    ExpectViejo("DATOS.R01");
    ExpectViejo("DATOS.T01");

    // Readable solution, read-only companion; then a read-only solution file.
    std::filesystem::remove(carpeta_ / "DATOS.T01");
    // With the companion removed the save succeeds and writes a fresh companion. That companion is
    // then made read-only, and later the solution file as well, so each load fails on a different
    // file.
    EXPECT_EQ(SalvarSolucion(carpeta_ / "DATOS.R01"), 1);
    SoloLectura("DATOS.T01");
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo");
    EXPECT_EQ(CargarSolucion(carpeta_ / "DATOS.R01"), 0);
    SoloLectura("DATOS.R01");
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo");
    EXPECT_EQ(CargarSolucion(carpeta_ / "DATOS.R01"), 0);
}

TEST_F(ArchivoSoloLecturaTest, ComentariosDeSoloLectura)
{
    std::strcpy(ComentarioHorario, "uno");
    SalvarComentario(ListaProf, 0);
    SoloLectura("DATOS.ZOM");
    const Imagen antes = bytes::LeerFichero(carpeta_ / "DATOS.ZOM");

    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo de comentarios");
    // The failed load reports COMENTARIO_ILEGIBLE and empties ComentarioHorario.
    EXPECT_EQ(CargarComentario(ListaProf, 0), COMENTARIO_ILEGIBLE);
    EXPECT_STREQ(ComentarioHorario, "");

    std::strcpy(ComentarioHorario, "dos");
    // Saving shows two messages in this order: first the text without a period, as the load does,
    // then the save's text with a period. The file bytes stay unchanged.
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo de comentarios");
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo de comentarios.");
    SalvarComentario(ListaProf, 0);
    EXPECT_EQ(bytes::LeerFichero(carpeta_ / "DATOS.ZOM"), antes);
}

} // namespace
