// The comments file beside the data file: how it grows, how records are
// found and overwritten, and a file that cannot be read.
#include "shell/ArchivoComentarios.h"

#include "model/Datos.h"
#include "shell/ArchivoDatos.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

using bytes::Imagen;
using bytes::Registro;

namespace {

// Every comments file starts with these 14 bytes, and records follow from byte 14, 316 bytes each,
// so record k starts at 14 + 316·k.
const std::string kCabecera = "TALVEX-VD.15E ";

// Lays out one record as the tests read it: the list's type letter in byte 0, the abbreviation
// from byte 1 (read as 5 bytes) and the text from byte 6 (310 bytes). In the file, record 0's
// abbreviation is at 14 + 1 = 15 and its text at 14 + 6 = 20.
Registro RegistroComentario(char tipo, const char* abrev, const char* texto)
{
    Registro r(316);
    r.U8(0, static_cast<uint8_t>(tipo)).Texto(1, abrev).Texto(6, texto);
    return r;
}

// Each test starts from a fresh model with teachers PB01 (index 0) and PB02 (index 1), plus a
// group and a room both abbreviated 1A, so only the type byte tells the last two apart.
class ArchivoComentariosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo();
        prueba::AnadirProf("PB01"); // 0
        prueba::AnadirProf("PB02"); // 1
        prueba::AnadirGrup("1A");   // 0
        prueba::AnadirAula("1A");   // 0
        // The comments file is named after FicheroDatos, so this makes CENTRO.ZOM in the temporary
        // folder the file every test reads and writes; it must be set before the first load or
        // store.
        std::strcpy(FicheroDatos, (carpeta_ / "CENTRO.DAT").c_str());
    }

    // SalvarComentario receives its text only through the shared buffer ComentarioHorario, so a
    // store goes through it.
    void Guardar(const EntidadHorario* lista, int i, const char* texto)
    {
        // Zeroing the whole buffer first leaves nothing of an earlier, longer text after the
        // terminator, and the byte checks on the file rely on that.
        std::memset(ComentarioHorario, 0, TAM_COMENTARIO_HORARIO);
        std::strcpy(ComentarioHorario, texto);
        SalvarComentario(lista, i);
        // The buffer is left as it was.
        EXPECT_STREQ(ComentarioHorario, texto);
    }

    Imagen Zom() const { return bytes::LeerFichero(carpeta_ / "CENTRO.ZOM"); }

    bytes::CarpetaTemporal carpeta_;
    // Boxes the code shows are matched against those scripted with Espera and answered with the
    // button named there.
    MensajesGuion mensajes_;
};

TEST_F(ArchivoComentariosTest, ElPrimerComentarioCreaElFichero)
{
    // Junk in the buffer shows that a miss clears it rather than leaving it.
    std::strcpy(ComentarioHorario, "basura");
    EXPECT_EQ(CargarComentario(ListaProf, 0), COMENTARIO_SIN_FICHERO);
    EXPECT_STREQ(ComentarioHorario, "");

    Guardar(ListaProf, 0, "Tutor de 1A");
    Imagen f = Zom();
    // One store on a missing file writes the header and one record: 14 + 316 = 330 bytes.
    ASSERT_EQ(f.size(), 14u + 316u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 14), kCabecera);
    EXPECT_EQ(f[14], 'P');
    EXPECT_EQ(bytes::LeerTexto(f, 15, 5), "PB01");
    EXPECT_EQ(bytes::LeerTexto(f, 20, 310), "Tutor de 1A");
    // "Tutor de 1A" is 11 bytes, so every byte from 20 + 11 = 31 to the end of the record must be
    // zero.
    for (std::size_t k = 20 + 11; k < f.size(); ++k)
        ASSERT_EQ(f[k], 0) << k;

    // A hit returns the record's position in the file, here 0. An entry with no record gives
    // COMENTARIO_NINGUNO and an empty buffer.
    EXPECT_EQ(CargarComentario(ListaProf, 0), 0);
    EXPECT_STREQ(ComentarioHorario, "Tutor de 1A");
    EXPECT_EQ(CargarComentario(ListaProf, 1), COMENTARIO_NINGUNO);
    EXPECT_STREQ(ComentarioHorario, "");
}

TEST_F(ArchivoComentariosTest, LaMismaAbreviaturaDeOtroTipoNoChoca)
{
    Guardar(ListaGrup, 0, "grupo");
    Guardar(ListaAula, 0, "aula");
    Imagen f = Zom();
    // Same abbreviation in another list: a second record is appended rather than the first being
    // overwritten.
    ASSERT_EQ(f.size(), 14u + 2 * 316u);
    EXPECT_EQ(f[14], 'G');
    EXPECT_EQ(f[14 + 316], 'A');
    EXPECT_EQ(bytes::LeerTexto(f, 14 + 316 + 1, 5), "1A");
    // The returned index is the record's position, so the room answers 1 and the group 0.
    EXPECT_EQ(CargarComentario(ListaAula, 0), 1);
    EXPECT_STREQ(ComentarioHorario, "aula");
    EXPECT_EQ(CargarComentario(ListaGrup, 0), 0);
    EXPECT_STREQ(ComentarioHorario, "grupo");
}

// A new text for an entry that already has a record rewrites that record in place, and the file
// does not grow.
TEST_F(ArchivoComentariosTest, UnSegundoTextoSobrescribeSuRegistro)
{
    Guardar(ListaProf, 0, "primero, algo largo");
    Guardar(ListaProf, 1, "otro");
    Guardar(ListaProf, 0, "segundo");
    Imagen f = Zom();
    ASSERT_EQ(f.size(), 14u + 2 * 316u);
    // "segundo" is 7 bytes, so bytes 27 to 329 must be zero even though the first text was 19
    // bytes.
    EXPECT_EQ(bytes::LeerTexto(f, 20, 310), "segundo");
    // The rest of the old text is gone.
    for (std::size_t k = 20 + 7; k < 14 + 316; ++k)
        ASSERT_EQ(f[k], 0) << k;
    // PB02's record, second in the file, is untouched, with its text at 14 + 316 + 6 = 336.
    EXPECT_EQ(bytes::LeerTexto(f, 14 + 316 + 6, 310), "otro");
}

TEST_F(ArchivoComentariosTest, UnFicheroHechoAManoSeLeeRegistroARegistro)
{
    // Records in order: 0 is lower-case pb01, 1 is PB01 under the groups' letter, 2 is the true
    // match, 3 is a second PB01 record, and 4 is PB02 with a text filling all 310 bytes.
    Imagen f;
    bytes::Anadir(f, kCabecera);
    bytes::Anadir(f, RegistroComentario('P', "pb01", "minusculas")); // letter case counts
    bytes::Anadir(f, RegistroComentario('G', "PB01", "otro tipo"));
    bytes::Anadir(f, RegistroComentario('P', "PB01", "el suyo"));
    bytes::Anadir(f, RegistroComentario('P', "PB01", "repetido"));
    Registro largo(316);
    largo.U8(0, 'P').Texto(1, "PB02").Llenar(6, 310, 'x');
    bytes::Anadir(f, largo);
    bytes::Semilla("comentarios", "mano.ZOM", f);
    bytes::EscribirFichero(carpeta_ / "CENTRO.ZOM", f);

    // Record 0 fails because the abbreviation compares with case, and record 1 because the type
    // must match; the first true match, record 2, wins over record 3.
    EXPECT_EQ(CargarComentario(ListaProf, 0), 2);
    EXPECT_STREQ(ComentarioHorario, "el suyo");
    // A comment that fills its field with no terminator is read whole, and
    // stored back whole.
    EXPECT_EQ(CargarComentario(ListaProf, 1), 4);
    EXPECT_EQ(std::string(ComentarioHorario, TAM_COMENTARIO_HORARIO), std::string(310, 'x'));
    // Storing that full text back must leave the file byte for byte as it was, so no terminator is
    // forced into the field.
    SalvarComentario(ListaProf, 1);
    EXPECT_EQ(Zom(), f);
    EXPECT_EQ(CargarComentario(ListaAula, 0), COMENTARIO_NINGUNO);

    // A store goes over the first match.
    Guardar(ListaProf, 0, "nuevo");
    Imagen g = Zom();
    // The store lands on record 2, and the size is unchanged. Record 3's duplicate text and record
    // 4's full field remain.
    EXPECT_EQ(g.size(), f.size());
    EXPECT_EQ(bytes::LeerTexto(g, 14 + 2 * 316 + 6, 310), "nuevo");
    EXPECT_EQ(bytes::LeerTexto(g, 14 + 3 * 316 + 6, 310), "repetido");
    EXPECT_EQ(std::string(g.begin() + 14 + 4 * 316 + 6, g.begin() + 14 + 5 * 316), std::string(310, 'x'));
}

// The file ends in 100 bytes that do not make a whole record, and that tail is not taken as a
// record.
TEST_F(ArchivoComentariosTest, UnRegistroRotoAlFinalNoDesplazaLosNuevos)
{
    Imagen f;
    bytes::Anadir(f, kCabecera);
    bytes::Anadir(f, RegistroComentario('P', "PB01", "uno"));
    bytes::Anadir(f, std::string(100, 'r'));
    bytes::Semilla("comentarios", "roto.ZOM", f);
    bytes::EscribirFichero(carpeta_ / "CENTRO.ZOM", f);
    EXPECT_EQ(CargarComentario(ListaProf, 1), COMENTARIO_NINGUNO);
    Guardar(ListaProf, 1, "dos");
    Imagen g = Zom();
    // The new record starts at 330, where the broken bytes began. The file ends at 14 + 2·316 =
    // 646, so positions stay on the 316-byte grid.
    ASSERT_EQ(g.size(), 14u + 2 * 316u);
    EXPECT_EQ(g[14 + 316], 'P');
    EXPECT_EQ(CargarComentario(ListaProf, 1), 1);
    EXPECT_STREQ(ComentarioHorario, "dos");
}

TEST_F(ArchivoComentariosTest, UnFicheroQueNoSeLeeNoSeSobrescribe)
{
    // Something that exists but is no readable file.
    std::filesystem::create_directory(carpeta_ / "CENTRO.ZOM");
    // Loading from something that cannot be opened shows one box, reports COMENTARIO_ILEGIBLE and
    // clears the buffer.
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo de comentarios");
    EXPECT_EQ(CargarComentario(ListaProf, 0), COMENTARIO_ILEGIBLE);
    EXPECT_STREQ(ComentarioHorario, "");

    // Storing shows two boxes, the second ending in a period, and writes nothing; the directory is
    // still there afterwards.
    mensajes_.Espera(ui::IDOK, "Imposible abrir archivo de comentarios")
        .Espera(ui::IDOK, "Imposible abrir archivo de comentarios.");
    Guardar(ListaProf, 0, "no se guarda");
    EXPECT_TRUE(std::filesystem::is_directory(carpeta_ / "CENTRO.ZOM"));
}

TEST_F(ArchivoComentariosTest, ElFicheroSigueAlNombreDeLosDatos)
{
    Guardar(ListaProf, 0, "antes");
    // Changing the data file changes the comments file, and OTRO.ZOM does not exist yet.
    std::strcpy(FicheroDatos, (carpeta_ / "OTRO.DAT").c_str());
    EXPECT_EQ(CargarComentario(ListaProf, 0), COMENTARIO_SIN_FICHERO);
    Guardar(ListaProf, 0, "despues");
    EXPECT_EQ(bytes::LeerTexto(bytes::LeerFichero(carpeta_ / "OTRO.ZOM"), 20, 310), "despues");
    // CENTRO.ZOM keeps the text stored before the change.
    EXPECT_EQ(bytes::LeerTexto(Zom(), 20, 310), "antes");
    // An existing file is found whatever the case of its extension.
    std::filesystem::rename(carpeta_ / "OTRO.ZOM", carpeta_ / "OTRO.zom");
    EXPECT_EQ(CargarComentario(ListaProf, 0), 0);
    EXPECT_STREQ(ComentarioHorario, "despues");
}

TEST_F(ArchivoComentariosTest, OtrasListasOIndicesFueraDeRangoNoHacenNada)
{
    // Index 5 is past the two teachers, -1 is before them, and a null list names no list; each
    // gets COMENTARIO_NINGUNO.
    EXPECT_EQ(CargarComentario(ListaProf, 5), COMENTARIO_NINGUNO);
    EXPECT_EQ(CargarComentario(ListaProf, -1), COMENTARIO_NINGUNO);
    EXPECT_EQ(CargarComentario(nullptr, 0), COMENTARIO_NINGUNO);
    Guardar(ListaProf, 7, "nada");
    // A store for an index out of range creates no file at all.
    EXPECT_FALSE(std::filesystem::exists(carpeta_ / "CENTRO.ZOM"));
}

} // namespace
