// Every text a data file holds, at the longest its field holds, on its way
// through the working tables of the real data window: the file opened, every
// tab shown and left, saved, and the saved bytes compared with those opened.
// Preference codes at their longest text (ten codes whose text passes 80
// characters) among them, and texts ending in blanks, which the tables'
// char fields do not keep. A text that fills its field with no terminator,
// which no writer of the program leaves, is named when the file opens and
// keeps what the data set's field holds; the comment's buffer holds it whole.
// Files are written byte by byte at the offsets of the format.
#include "shell/ArchivoDatos.h"
#include "support/PruebaVentanaDatos.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "shell/archivo_bytes.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using bytes::Imagen;
using bytes::Registro;

namespace {

// The largest week: seven days of twenty periods, 280 marks.
const std::string kCabecera = "TALVEX-VD.15E 7 20 0 0 5 1 1 1 1 1 1 0 0 1 1 ";
constexpr std::size_t kMarcas = 280;
const std::size_t kNomAsg = kCabecera.size();
const std::size_t kGrupo = kNomAsg + 68;
const std::size_t kProfesor = kGrupo + 144 + kMarcas;
const std::size_t kAula = kProfesor + 144 + kMarcas;
const std::size_t kFila = kAula + 144 + kMarcas;
const std::size_t kReparto = kFila + 106;
const std::size_t kComentario = kReparto + 85;
const std::size_t kConexiones = kComentario + 1200;

// One of each record, each text short.
Imagen Escuela()
{
    Imagen f(kCabecera.begin(), kCabecera.end());
    Registro nom(68);
    nom.Texto(0, "Matem\xE1ticas").Texto(41, "MAT").Texto(46, "MATEM").U8(55, 1).I32(56, 0x00FF00).I32(60, 4);
    bytes::Anadir(f, nom);
    Registro grupo(144);
    grupo.I16(0, 10).Texto(2, "M").Texto(4, "1").Texto(10, "1").Texto(14, "A").Texto(43, "1A").I16(48, 30).U8(91, 1);
    bytes::Anadir(f, grupo);
    bytes::Anadir(f, std::string(kMarcas, '.'));
    Registro profesor(144);
    profesor.I16(0, 10).Texto(2, "Ana").Texto(43, "P1").U8(48, 5).U8(49, 1).Texto(50, "Ciencias").U8(91, 1);
    bytes::Anadir(f, profesor);
    bytes::Anadir(f, std::string(kMarcas, '.'));
    Registro aula(144);
    aula.I16(0, 10).Texto(2, "Aula 1").Texto(43, "A1").I16(48, 30).U8(50, 'B').U8(91, 1);
    bytes::Anadir(f, aula);
    bytes::Anadir(f, std::string(kMarcas, '.'));
    Registro fila(106);
    fila.Texto(0, "MAT").Texto(5, "1A").Texto(10, "P1").Texto(15, "A1").Texto(21, "2").Texto(25, "11");
    fila.I16(40, 30).I16(44, 29999).I16(48, 29999);
    bytes::Anadir(f, fila);
    Registro reparto(85);
    reparto.Texto(0, "MAT").Texto(5, "1").Texto(11, "1").Texto(15, "P1").U8(65, 1);
    bytes::Anadir(f, reparto);
    bytes::Ceros(f, 1200);
    bytes::Ceros(f, 1000 * 16);
    return f;
}

// n characters of Windows-1252 letters and signs, none a blank.
std::string Largo(std::size_t n)
{
    const std::string base = "\xD1" "and\xFA-\xBD\x80Z\xE9";
    std::string s;
    while (s.size() < n)
        s += base[s.size() % base.size()];
    return s;
}

// A comment of lines, `n` bytes.
std::string Comentario(std::size_t n)
{
    std::string s;
    for (int linea = 1; s.size() < n; ++linea)
        s += "L\xEDnea " + std::to_string(linea) + ": " + Largo(20) + "\r\n";
    return s.substr(0, n);
}

struct Caso {
    const char* nombre;
    std::size_t desplazamiento; // of the field in the file
    std::size_t ancho;          // of the field
    std::string texto;          // what the field holds (Windows-1252)
    const char* lugar;          // where the message names it; null when it is whole
    const char* campo;
};

class TextosArchivo : public prueba::PruebaVentanaDatos {
protected:
    std::string Ruta(const std::string& nombre) const { return core::Combinar(dir_.path().toStdString(), nombre); }

    // The file opened, every tab shown and left, saved elsewhere: its bytes.
    Imagen PorLasPestanas(const Imagen& f, const std::string& nombre)
    {
        form_->CerrarVentanasHijas();
        const std::string ruta = Ruta(nombre);
        bytes::EscribirFichero(ruta, f);
        std::strcpy(FicheroDatos, ruta.c_str());
        EXPECT_EQ(form_->CargarDatos(), 1);
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        if (!m)
            return {};
        for (int k = 0; k < m->PageControl->count(); ++k) {
            m->PageControl->setCurrentIndex(k);
            QApplication::processEvents();
        }
        m->PageControl->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_EQ(DatosModificados, 0) << "nothing was changed";
        const std::string salida = Ruta("salida.DAT");
        EXPECT_EQ(form_->SalvarDatos(salida), 1);
        return bytes::LeerFichero(salida);
    }

    // The first offset at which two images differ, for the failure's text.
    static std::string Diferencia(const Imagen& a, const Imagen& b)
    {
        std::size_t k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k])
            ++k;
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
               std::to_string(k);
    }
};

TEST_F(TextosArchivo, CadaTextoASuLargoMayorPasaEnteroPorLasPestanasONombradoAlAbrir)
{
    // Ten preference codes whose text passes the 80 characters the tables
    // once held: ten "Lx(10,12)" (nine characters each), ten
    // "Mz(10½,11½)", the longest an item can be (eleven), day counts, and
    // the last half hour of a twenty-period day.
    const std::string lunes = prueba::Repetido("AxDH", 10), martes = prueba::Repetido("BzEG", 10),
                      dias = prueba::Repetido("5pEG", 10), domingo = prueba::Repetido("GdUW", 10);
    const Caso casos[] = {
        {"a subject's name", kNomAsg + 0, 41, Largo(40), nullptr, nullptr},
        {"a subject's abbreviation", kNomAsg + 41, 5, "M\xC1T1", nullptr, nullptr},
        {"a subject's eight-letter abbreviation", kNomAsg + 46, 9, Largo(8), nullptr, nullptr},
        {"a group's abbreviation", kGrupo + 43, 5, "1\xBA" "AB", nullptr, nullptr},
        {"a group's shift", kGrupo + 2, 2, "T", nullptr, nullptr},
        {"a group's level", kGrupo + 4, 6, Largo(5), nullptr, nullptr},
        {"a group's course", kGrupo + 10, 4, "2\xBA" "B", nullptr, nullptr},
        {"a group's letter", kGrupo + 14, 2, "\xD1", nullptr, nullptr},
        {"a group's ten codes Mz(10½,11½)", kGrupo + 92, 41, martes, nullptr, nullptr},
        {"a teacher's name", kProfesor + 2, 41, Largo(40), nullptr, nullptr},
        {"a teacher's abbreviation", kProfesor + 43, 5, "P\xC9" "R1", nullptr, nullptr},
        {"a teacher's department", kProfesor + 50, 41, Largo(40), nullptr, nullptr},
        {"a teacher's ten codes Lx(10,12)", kProfesor + 92, 41, lunes, nullptr, nullptr},
        {"a room's name", kAula + 2, 41, Largo(40), nullptr, nullptr},
        {"a room's abbreviation", kAula + 43, 5, "A\xD1" "12", nullptr, nullptr},
        {"a room's ten day-count codes", kAula + 92, 41, dias, nullptr, nullptr},
        {"a row's subject", kFila + 0, 5, "MATE", nullptr, nullptr},
        {"a row's group", kFila + 5, 5, "1AB\xD1", nullptr, nullptr},
        {"a row's teacher", kFila + 10, 5, "P\xC9" "R1", nullptr, nullptr},
        {"a row's room", kFila + 15, 5, "A\xD1" "12", nullptr, nullptr},
        {"a row's hours", kFila + 21, 4, "19\xBD", nullptr, nullptr},
        {"a row's sessions", kFila + 25, 15, prueba::Repetido("1\xBD", 7), nullptr, nullptr},
        {"a row's connection sessions", kFila + 50, 15, "(1\xBD.1\xBD)(2.2)..", nullptr, nullptr},
        {"a row's ten codes Dd(18½,19½)", kFila + 65, 41, domingo, nullptr, nullptr},
        {"a distribution row's subject", kReparto + 0, 5, "MATE", nullptr, nullptr},
        {"a distribution row's level", kReparto + 5, 6, Largo(5), nullptr, nullptr},
        {"a distribution row's course", kReparto + 11, 4, "2\xBA" "B", nullptr, nullptr},
        {"a distribution row's first teacher", kReparto + 15, 5, "P\xC9" "R1", nullptr, nullptr},
        {"a distribution row's tenth teacher", kReparto + 60, 5, "P\xC9" "R9", nullptr, nullptr},
        // Ending in blanks, which a char field of the tables does not keep.
        // (The checks cut them from the keys, from subject names and from the
        // texts of a row and of a distribution row, so those are not here.)
        {"a subject's eight-letter abbreviation ending in blanks", kNomAsg + 46, 9, "MATEM   ", nullptr, nullptr},
        {"a group's shift that is a blank", kGrupo + 2, 2, " ", nullptr, nullptr},
        {"a group's level ending in a blank", kGrupo + 4, 6, "ESO ", nullptr, nullptr},
        {"a group's course ending in blanks", kGrupo + 10, 4, "1  ", nullptr, nullptr},
        {"a group's letter that is a blank", kGrupo + 14, 2, " ", nullptr, nullptr},
        {"a teacher's name ending in a blank", kProfesor + 2, 41, "Ana Ru\xEDz ", nullptr, nullptr},
        {"a teacher's department ending in blanks", kProfesor + 50, 41, "Ciencias   ", nullptr, nullptr},
        {"a room's name ending in a blank", kAula + 2, 41, "Aula: 2\xBA BACH A ", nullptr, nullptr},
        {"the comment", kComentario, 1200, Comentario(1199), nullptr, nullptr},
        // Filled to the last byte: the comment's buffer holds it whole.
        {"the comment with no terminator", kComentario, 1200, Comentario(1200), nullptr, nullptr},
        // Filled to the last byte with no terminator: named, cut to the field.
        {"a subject's name filled", kNomAsg + 0, 41, Largo(41), "Nombres de asig, fila 1", "NOMBRE"},
        {"a subject's abbreviation filled", kNomAsg + 41, 5, "MATEM", "Nombres de asig, fila 1", "ABREV"},
        {"a subject's eight-letter abbreviation filled", kNomAsg + 46, 9, Largo(9), "Nombres de asig, fila 1",
         "ABREV8"},
        {"a group's abbreviation filled", kGrupo + 43, 5, "1AB\xD1Z", "Grupos, fila 1", "ABREV"},
        {"a group's shift filled", kGrupo + 2, 2, "TM", "Grupos, fila 1", "TURNO"},
        {"a group's level filled", kGrupo + 4, 6, Largo(6), "Grupos, fila 1", "NIVEL"},
        {"a group's course filled", kGrupo + 10, 4, "2\xBA" "BC", "Grupos, fila 1", "CURSO"},
        {"a group's letter filled", kGrupo + 14, 2, "AB", "Grupos, fila 1", "GRUPO"},
        {"a teacher's name filled", kProfesor + 2, 41, Largo(41), "Profes., fila 1", "NOMBRE"},
        {"a teacher's abbreviation filled", kProfesor + 43, 5, "P1234", "Profes., fila 1", "ABREV"},
        {"a teacher's department filled", kProfesor + 50, 41, Largo(41), "Profes., fila 1", "DEPART"},
        {"a room's name filled", kAula + 2, 41, Largo(41), "Aulas, fila 1", "NOMBRE"},
        {"a room's abbreviation filled", kAula + 43, 5, "A1234", "Aulas, fila 1", "ABREV"},
        {"a row's subject filled", kFila + 0, 5, "MATEM", "Asignaturas, fila 1", "ASIG"},
        {"a row's group filled", kFila + 5, 5, "1AB\xD1Z", "Asignaturas, fila 1", "GRUP"},
        {"a row's teacher filled", kFila + 10, 5, "P1234", "Asignaturas, fila 1", "PROF"},
        {"a row's room filled", kFila + 15, 5, "A1234", "Asignaturas, fila 1", "AULA"},
        {"a row's sessions filled", kFila + 25, 15, std::string(15, '1'), "Asignaturas, fila 1", "SESI"},
        {"a row's connection sessions filled", kFila + 50, 15, std::string(15, '1'), "Asignaturas, fila 1",
         "SESICON"},
        {"a distribution row's subject filled", kReparto + 0, 5, "MATEM", "Asig. de prof., fila 1", "ASIG"},
        {"a distribution row's level filled", kReparto + 5, 6, Largo(6), "Asig. de prof., fila 1", "NIVEL"},
        {"a distribution row's course filled", kReparto + 11, 4, "2\xBA" "BC", "Asig. de prof., fila 1", "CURSO"},
        {"a distribution row's tenth teacher filled", kReparto + 60, 5, "P1234", "Asig. de prof., fila 1", "PR10"},
    };
    // As few files as hold the cases: no two of one file share a field, and
    // a file names no more texts than its message lists one by one.
    std::vector<std::vector<const Caso*>> archivos;
    for (const Caso& c : casos) {
        auto libre = std::find_if(archivos.begin(), archivos.end(), [&](const auto& a) {
            const auto nombrados = std::count_if(a.begin(), a.end(), [](const Caso* o) { return o->lugar; });
            return (!c.lugar || nombrados < 15) && std::none_of(a.begin(), a.end(), [&](const Caso* o) {
                       return o->desplazamiento < c.desplazamiento + c.ancho &&
                              c.desplazamiento < o->desplazamiento + o->ancho;
                   });
        });
        if (libre != archivos.end())
            libre->push_back(&c);
        else
            archivos.push_back({&c});
    }
    for (const auto& a : archivos) {
        Imagen f = Escuela();
        ASSERT_EQ(f.size(), kConexiones + 16000);
        Imagen esperado;
        bool nombra = false;
        for (const Caso* c : a) {
            ASSERT_LE(c->texto.size(), c->ancho) << c->nombre;
            std::memcpy(f.data() + c->desplazamiento, c->texto.data(), c->texto.size());
            nombra = nombra || c->lugar;
        }
        esperado = f;
        for (const Caso* c : a) {
            if (c->lugar)
                esperado[c->desplazamiento + c->ancho - 1] = 0;
        }
        if (nombra)
            mensajes_.Espera(ui::IDOK);
        const std::size_t cajas = mensajes_.Cajas().size();
        const Imagen salida = PorLasPestanas(f, "caso.DAT");
        EXPECT_TRUE(mensajes_.Agotado());
        ASSERT_EQ(mensajes_.Cajas().size(), cajas + (nombra ? 1 : 0));
        for (const Caso* c : a) {
            SCOPED_TRACE(c->nombre);
            if (c->lugar) {
                const std::string& aviso = mensajes_.Cajas().back().texto;
                const std::string linea = std::string(", campo ") + c->campo + ": \"" + core::Win1252AUtf8(c->texto) +
                                          "\" queda \"" + core::Win1252AUtf8(c->texto.substr(0, c->ancho - 1)) + "\"";
                EXPECT_NE(aviso.find(c->lugar), std::string::npos) << aviso;
                EXPECT_NE(aviso.find(linea), std::string::npos) << linea << "\n" << aviso;
            }
            const auto desde = static_cast<std::ptrdiff_t>(c->desplazamiento);
            const auto hasta = static_cast<std::ptrdiff_t>(c->desplazamiento + c->ancho);
            EXPECT_TRUE(salida.size() == esperado.size() &&
                        std::equal(salida.begin() + desde, salida.begin() + hasta, esperado.begin() + desde))
                << "the field as saved";
        }
        EXPECT_TRUE(salida == esperado) << Diferencia(salida, esperado);
    }
}

// The example school with ten long codes on its first teacher, ten
// "Lx(4½,5½)" (ninety characters in a day of six periods), through every tab.
TEST_F(TextosArchivo, DiezCodigosLargosDeUnProfesorDelEjemplo)
{
    Imagen f = bytes::LeerFichero(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT");
    const std::string cabecera = "TALVEX-VD.15E 5 6 3 0 5 1 35 30 60 47 422 0 0 0 0 ";
    ASSERT_EQ(std::string(f.begin(), f.begin() + cabecera.size()), cabecera);
    const std::size_t pref = cabecera.size() + 35 * 68 + 30 * (144 + 60) + 92;
    const std::string codigos = prueba::Repetido("Ax9;", 10);
    std::memset(f.data() + pref, 0, 41);
    std::memcpy(f.data() + pref, codigos.data(), codigos.size());
    const Imagen salida = PorLasPestanas(f, "instituto.DAT");
    EXPECT_TRUE(salida == f) << Diferencia(salida, f);
    EXPECT_STREQ(ListaProf[0].PREF, codigos.c_str());
    EXPECT_TRUE(mensajes_.Cajas().empty());
}

} // namespace
