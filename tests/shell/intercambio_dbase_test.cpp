// The dBase exchange: the import of the Import folder's tables (checks,
// names, cursors and the data window that reads them) and the export of the
// working tables and the solution, read back by Debian's dBase readers.
#include "shell/IntercambioDBase.h"

#include "model/Datos.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/Marcos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "shell/archivo_bytes.h"
#include "shell/tabla_dbf_bytes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace prueba_db;

namespace {

const char* const kAvisoImportar =
    "Se cargarán los datos existentes en los archivos DBase\n"
    "del directorio IMPORT (hijo del directorio del programa)\n"
    "Se usarán los siguientes archivos:\n"
    "NomAsg - Nombres de asignaturas\n"
    "Prof   - Profesores\n"
    "Grup   - Grupos\n"
    "Aula   - Aulas\n"
    "Asig   - Asignaturas\n"
    "La integridad de los datos es responsabilidad del usuario.";
const char* const kAvisoExportar =
    "En el directorio EXPORT (hijo del directorio del programa)\n"
    "Se grabarán los siguientes archivos DBase:\n"
    "NomAsg - Nombres de asignaturas\n"
    "Prof   - Profesores\n"
    "Grup   - Grupos\n"
    "Aula   - Aulas\n"
    "Asig   - Asignaturas\n"
    "Soluc  - Solución";

// The data window as the main window creates it: it records the mode and
// the subject names it finds in the working table.
struct VistaDatos {
    int tag = -1;
    std::vector<std::string> abreviaturas;
};
VistaDatos vista;

class MarcoDatosLector : public TMarcoDatos {
public:
    explicit MarcoDatosLector(QWidget* owner) : TMarcoDatos(owner)
    {
        vista.tag = MainForm->Tag;
        vista.abreviaturas.clear();
        db::Cursor& t = DataMod->TablaNomAsg;
        if (!t.Active())
            t.Open();
        for (t.First(); !t.Eof(); t.Next())
            vista.abreviaturas.push_back(t.AsString("ABREV"));
    }
};

class Intercambio : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.Ruta()));
        form_ = std::make_unique<TMainForm>();
        DataMod = new TDataMod(form_.get());
        InstalarIntercambioDBase(*form_);
        InstalarFabricaMarcoDatos([](QWidget* owner) { return new MarcoDatosLector(owner); });
        vista = {};
        prueba::ReiniciarModelo(5, 6);
        prueba::AnadirNomAsg("MAT");
        std::strcpy(DirDatos, dir_.Ruta().c_str());
        std::strcpy(FicheroDatos, (dir_ / "CURSO.DAT").c_str());
        std::strcpy(FicheroSolucion, (dir_ / "CURSO.R01").c_str());
        form_->RefrescarTitulo();
        DatosModificados = 0;
    }
    void TearDown() override
    {
        form_->CerrarVentanasHijas();
        delete DataMod;
        DataMod = nullptr;
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        prueba::ReiniciarModelo();
        HayDatos = 0;
        DatosModificados = 0;
        SolucionRegenerada = 0;
        DirDatos[0] = '\0';
        FicheroDatos[0] = FicheroSolucion[0] = '\0';
        core::CambiarCarpetaActual(anterior_);
    }

    // Files of the program, Import and Export folders, whatever the case of their names.
    std::string Trabajo(const std::string& n) const { return core::ResolverNombre(dir_.Ruta(), n); }
    std::string Importar(const std::string& n) const { return core::ResolverNombre(dir_ / "Import", n); }
    std::string Exportar(const std::string& n) const { return core::ResolverNombre(dir_ / "Export", n); }
    // Takes a file out of Import whatever the case of its name.
    void Quitar(const std::string& n) const
    {
        for (const std::string& f : core::Listar(dir_ / "Import", n))
            core::Borrar(dir_ / ("Import/" + f));
    }

    // A table of the working layout in `carpeta`, with one row per list of
    // field values.
    static void Tabla(const std::string& carpeta, const std::string& archivo, const char* layout,
                      const std::vector<std::vector<std::pair<const char*, std::string>>>& filas)
    {
        const TablaTrabajo* t = BuscarTablaTrabajo(layout);
        ASSERT_NE(t, nullptr);
        db::CrearTabla(carpeta, archivo, t->campos, t->indices);
        db::Cursor c(carpeta, archivo);
        c.Open();
        for (const auto& fila : filas) {
            c.Append();
            for (const auto& [campo, valor] : fila)
                c.SetAsString(campo, valor);
            c.Post();
        }
        c.Close();
    }
    static std::vector<std::string> Abreviaturas(const std::string& ruta)
    {
        std::vector<std::string> r;
        db::Cursor c(core::DividirRuta(ruta).carpeta, core::DividirRuta(ruta).nombre);
        c.Open();
        for (c.First(); !c.Eof(); c.Next())
            r.push_back(c.AsString("ABREV"));
        return r;
    }

    CarpetaTemporal dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

using Filas = std::vector<std::vector<std::pair<const char*, std::string>>>;

// ---- Import --------------------------------------------------------------------

TEST_F(Intercambio, ImportarCopiaLasTablasDeImportYLaVentanaDeDatosLasLee)
{
    // The user's tables: subject names under an upper-case name, no
    // teachers, and a connection table, which is not imported.
    Quitar("nomasg.*");
    Tabla(dir_ / "Import", "NOMASG.DBF", "NomAsg", Filas{{{"N", "1"}, {"ABREV", "LEN"}}, {{"N", "2"}, {"ABREV", "FIS"}}});
    Quitar("prof.dbf");
    Tabla(dir_.Ruta(), "prof.dbf", "Prof", Filas{{{"N", "10"}, {"ABREV", "ANA"}}});
    Tabla(dir_ / "Import", "conex.dbf", "Conex", Filas{{{"ABREV", "001"}}});
    // The data module's subject table is open, as an earlier data window left it.
    DataMod->TablaNomAsg.Open();

    mensajes_.Espera(ui::IDOK, kAvisoImportar);
    form_->Exportar->setEnabled(true);
    form_->ImportardatosdesdearchivosDBase2Click();
    EXPECT_TRUE(mensajes_.Agotado());

    EXPECT_EQ(vista.tag, 1);
    EXPECT_EQ(vista.abreviaturas, (std::vector<std::string>{"LEN", "FIS"}));
    EXPECT_TRUE(DataMod->TablaNomAsg.Active());
    EXPECT_EQ(Abreviaturas(Trabajo("prof.dbf")), std::vector<std::string>{"ANA"}); // left as it was
    EXPECT_TRUE(Abreviaturas(Trabajo("conex.dbf")).empty());
    // The working index follows the imported rows.
    bool ok = false;
    const auto tags = LeerConPerl(db::RutaIndice(Trabajo("nomasg.dbf")), ok);
    if (HayPerlXBase()) {
        ASSERT_TRUE(ok);
        for (const auto& [tag, registros] : tags)
            EXPECT_EQ(registros.size(), 2u) << tag;
    }

    EXPECT_EQ(std::string(FicheroDatos), dir_ / "anonimo.dat");
    EXPECT_EQ(std::string(FicheroSolucion), dir_.Ruta() + "/");
    EXPECT_EQ(HayDatos, 1);
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_EQ(NumNomAsg, 0); // the real data window reads the tables into it
    EXPECT_FALSE(form_->Soluciones->isEnabled());
    EXPECT_FALSE(form_->Exportar->isEnabled());
}

TEST_F(Intercambio, CancelarOUnSalvadoFallidoDejanLosDatosYSusNombres)
{
    struct Caso {
        const char* nombre;
        bool modificados;
        const char* fichero; // of the data before the import
        std::vector<int> respuestas;
    };
    const Caso casos[] = {
        {"cancelar", false, "CURSO.DAT", {ui::IDCANCEL}},
        {"salvado fallido", true, "no/existe/CURSO.DAT", {ui::IDYES, ui::IDOK}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir_ / c.fichero;
        std::strcpy(FicheroDatos, fichero.c_str());
        DatosModificados = c.modificados ? 1 : 0;
        for (int r : c.respuestas)
            mensajes_.Espera(r);
        form_->ImportardatosdesdearchivosDBase2Click();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(std::string(FicheroDatos), fichero);
        EXPECT_EQ(std::string(FicheroSolucion), dir_ / "CURSO.R01");
        EXPECT_EQ(NumNomAsg, 1);
        EXPECT_EQ(DatosModificados, c.modificados ? 1 : 0);
        EXPECT_EQ(vista.tag, -1);
    }
    EXPECT_EQ(mensajes_.Cajas()[0].titulo, "Información");
    EXPECT_EQ(mensajes_.Cajas()[0].botones, ui::Botones::AceptarCancelar);
    EXPECT_EQ(mensajes_.Cajas()[1].texto, "Archivo actual (CURSO) han sido modificado. ¿Salvar?");
    EXPECT_EQ(mensajes_.Cajas()[1].botones, ui::Botones::SiNo);
}

// The two ways an import is given up: Cancelar at its notice, or a table it
// cannot take.
struct ImportacionNoHecha {
    const char* nombre;
    std::vector<int> respuestas;
    bool tablaMala;
};
const ImportacionNoHecha kImportacionesNoHechas[] = {
    {"cancelar", {ui::IDCANCEL}, false},
    {"tabla que no se puede tomar", {ui::IDOK, ui::IDOK}, true},
};

TEST_F(Intercambio, UnaImportacionQueNoSeHaceVuelveAMostrarLaVentanaDeDatos)
{
    // Cancelled at the notice, or refused for a table it cannot take: the
    // data window the command closed is shown again over the same data set.
    for (const ImportacionNoHecha& c : kImportacionesNoHechas) {
        SCOPED_TRACE(c.nombre);
        if (c.tablaMala) {
            Quitar("nomasg.*");
            EscribirBytes(Importar("nomasg.dbf"), {'h', 'o', 'l', 'a'});
        }
        form_->MostrarMarcoDatos(0);
        ASSERT_NE(MarcoDatos, nullptr);
        vista.tag = -1;
        for (int r : c.respuestas)
            mensajes_.Espera(r);
        form_->ImportardatosdesdearchivosDBase2Click();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_NE(MarcoDatos, nullptr);
        EXPECT_EQ(vista.tag, 0);
        EXPECT_EQ(std::string(FicheroDatos), dir_ / "CURSO.DAT");
        EXPECT_EQ(NumNomAsg, 1);
        EXPECT_EQ(HayDatos, 1);
    }
}

// A solution window like the program's: closing the last one drops the
// solution from view and refreshes the caption, which takes the data set's
// name from the current file.
class MarcoSolucTitulo : public TMarcoSoluc {
public:
    using TMarcoSoluc::TMarcoSoluc;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        TMarcoSoluc::closeEvent(evento);
        HaySolucion = 0;
        MainForm->RefrescarTitulo();
    }
};

TEST_F(Intercambio, UnaImportacionQueNoSeHaceDejaElNombreDeLosDatos)
{
    // Cancelled at the notice, or refused for a table it cannot take, with a
    // solution window open: the data set keeps its name, its caption and its
    // solutions.
    InstalarFabricaMarcoSoluc([](QWidget* owner) { return new MarcoSolucTitulo(owner); });
    for (const ImportacionNoHecha& c : kImportacionesNoHechas) {
        SCOPED_TRACE(c.nombre);
        if (c.tablaMala) {
            Quitar("nomasg.*");
            EscribirBytes(Importar("nomasg.dbf"), {'h', 'o', 'l', 'a'});
        }
        HaySolucion = 1;
        std::strcpy(FicheroSolucion, (dir_ / "CURSO.R01").c_str());
        form_->RefrescarTitulo();
        form_->CrearMarcoSoluc();
        const QString titulo = QStringLiteral("Morvadin  ") + QString::fromStdString(dir_ / "curso").toLower();
        ASSERT_EQ(form_->windowTitle(), titulo + ".r01");
        for (int r : c.respuestas)
            mensajes_.Espera(r);

        form_->ImportardatosdesdearchivosDBase2Click();

        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(ListaMarcoSoluc[0], nullptr);
        EXPECT_EQ(std::string(FicheroDatos), dir_ / "CURSO.DAT");
        EXPECT_STREQ(NombreDatos, "CURSO");
        EXPECT_EQ(form_->windowTitle(), titulo);
        EXPECT_EQ(NumNomAsg, 1);
        // "Abrir Solución" offers the data set's own solutions.
        QStringList filtros;
        {
            ui::EjecutorModalTemporal dialogo([&](QDialog& d) {
                if (auto* f = qobject_cast<QFileDialog*>(&d))
                    filtros = f->nameFilters();
                return ui::mrCancel;
            });
            form_->AbrirSolClick();
        }
        EXPECT_EQ(filtros.join('|').toStdString(), "Archivos de soluciones (CURSO.R?" "?) (curso.r?" "? CURSO.R?" "?)");
    }
    InstalarFabricaMarcoSoluc(nullptr);
}

TEST_F(Intercambio, SalvarONoAntesDeImportarYLaImportacionSigue)
{
    struct Caso {
        const char* nombre;
        int respuesta;
        bool salvado;
    };
    const Caso casos[] = {{"no", ui::IDNO, false}, {"si", ui::IDYES, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        core::Borrar(dir_ / "CURSO.DAT");
        std::strcpy(FicheroDatos, (dir_ / "CURSO.DAT").c_str());
        form_->RefrescarTitulo();
        DatosModificados = 1;
        vista = {};
        mensajes_.Espera(c.respuesta, "Archivo actual (CURSO) han sido modificado. ¿Salvar?")
            .Espera(ui::IDOK, kAvisoImportar);
        form_->ImportardatosdesdearchivosDBase2Click();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(core::Existe(dir_ / "CURSO.DAT"), c.salvado);
        EXPECT_EQ(vista.tag, 1);
        EXPECT_EQ(std::string(FicheroDatos), dir_ / "anonimo.dat");
        EXPECT_EQ(DatosModificados, 1);
    }
}

TEST_F(Intercambio, UnaCopiaQueFallaLoDiceYDevuelveTablasYCursor)
{
    DataMod->TablaNomAsg.Open();
    prueba::EstadoGrabado estado;
    core::InyectarFalloEscritura(core::Paso::Escribir);
    mensajes_.Espera(ui::IDOK, kAvisoImportar).Espera(ui::IDOK);
    form_->ImportardatosdesdearchivosDBase2Click();
    core::QuitarFallos();
    EXPECT_TRUE(mensajes_.Agotado());
    const CajaMostrada& aviso = mensajes_.Cajas().back();
    EXPECT_EQ(aviso.texto.rfind("No se puede escribir el archivo " + dir_.Ruta() + "/", 0), 0u) << aviso.texto;
    EXPECT_EQ(aviso.icono, ui::Icono::Stop);
    // The cursors closed around the copies are open again, the hourglass and
    // the status text gone; the data window reads what the tables hold.
    EXPECT_TRUE(DataMod->TablaNomAsg.Active());
    EXPECT_FALSE(estado.Reloj());
    ASSERT_FALSE(estado.textos.empty());
    EXPECT_EQ(estado.textos.back(), "");
    EXPECT_EQ(vista.tag, 1);
}

TEST_F(Intercambio, UnaTablaQueNoSePuedeTomarNoCambiaNada)
{
    struct Caso {
        const char* nombre;
        std::vector<uint8_t> bytes; // empty: written by the table below
        Filas filas;
        std::string aviso;
    };
    const Caso casos[] = {
        {"no es una tabla", {'h', 'o', 'l', 'a'}, {}, ""},
        {"entero fuera de rango", {}, {{{"N", "40000"}, {"ABREV", "MAT"}}},
         "Valor fuera de rango (40000) en el campo N, fila 1, del archivo nomasg.dbf: el campo admite de -32768 a "
         "32767."},
    };
    Tabla(dir_.Ruta(), "nomasg.dbf", "NomAsg", Filas{{{"N", "1"}, {"ABREV", "VIE"}}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Quitar("nomasg.*");
        if (c.bytes.empty())
            Tabla(dir_ / "Import", "nomasg.dbf", "NomAsg", c.filas);
        else
            EscribirBytes(Importar("nomasg.dbf"), c.bytes);
        mensajes_.Espera(ui::IDOK, kAvisoImportar).Espera(ui::IDOK, c.aviso);
        form_->ImportardatosdesdearchivosDBase2Click();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(mensajes_.Cajas().back().icono, ui::Icono::Stop);
        EXPECT_EQ(std::string(FicheroDatos), dir_ / "CURSO.DAT");
        EXPECT_EQ(NumNomAsg, 1);
        EXPECT_EQ(HayDatos, 1);
        EXPECT_EQ(Abreviaturas(Trabajo("nomasg.dbf")), std::vector<std::string>{"VIE"});
        EXPECT_EQ(vista.tag, -1);
    }
}

TEST_F(Intercambio, UnaTablaEscritaPorOtroProgramaSeImporta)
{
    EXIGIR_PYTHON_DBF();
    // Narrower fields, some missing, two deleted rows, a name with "á".
    int codigo;
    Quitar("nomasg.*");
    Ejecutar("/usr/bin/python3 " + Comillas(Script("escribir_dbf.py")) + " " + Comillas(Importar("nomasg.dbf")),
             codigo);
    ASSERT_EQ(codigo, 0);
    mensajes_.Espera(ui::IDOK, kAvisoImportar);
    form_->ImportardatosdesdearchivosDBase2Click();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(vista.abreviaturas, (std::vector<std::string>{"MAT", "LEN"}));

    // The working table keeps its own layout, with the rows taken by field name.
    const LecturaDbf l = LeerConPython(Trabajo("nomasg.dbf"));
    ASSERT_TRUE(l.ok);
    const TablaTrabajo* t = BuscarTablaTrabajo("NomAsg");
    ASSERT_EQ(l.campos.size(), t->campos.size());
    for (std::size_t i = 0; i < l.campos.size(); ++i)
        EXPECT_EQ(l.campos[i].nombre, t->campos[i].nombre);
    ASSERT_EQ(l.filas.size(), 2u);
    EXPECT_EQ(l.filas[0].valores, (std::vector<std::string>{"1", "MAT", "", "Matemáticas", "3", "", "", ""}));
    EXPECT_EQ(l.filas[1].valores, (std::vector<std::string>{"3", "LEN", "", "Lengua", "2", "", "", ""}));
}

namespace {

using bytes::TablaDbf;

const char* const kAvisoTextos =
    "Los archivos de datos solo guardan los caracteres de Windows-1252: al importar se han cambiado estos textos.";

} // namespace

TEST_F(Intercambio, LosTextosSeLeenEnLaPaginaDeCodigoDeSuTablaYSeGuardanComoSeVen)
{
    const std::vector<db::DefCampo> otra = {db::CampoTexto("ABREV", 4), db::CampoTexto("NOMBRE", 20),
                                            db::CampoTexto("CUAD1", 200)};
    const std::vector<db::DefCampo>& propia = BuscarTablaTrabajo("Prof")->campos;
    struct Caso {
        const char* nombre;
        uint8_t idioma;
        bool disposicionPropia; // the working layout: N, NOMBRE, ABREV, ...
        std::vector<std::string> leidos;    // NOMBRE, as the file holds it
        std::vector<std::string> guardados; // NOMBRE in the working table, Windows-1252
        std::string aviso;                  // after the heading; "" no message
    };
    const Caso casos[] = {
        {"1250", 0xC8, false, {"Gy\xF5r \xA3ukasz", "Dvo\xF8\xE1k", "M\xE1laga"},
         {"Gy\xF6r Lukasz", "Dvor\xE1k", "M\xE1laga"},
         "\nprof.dbf, fila 1, campo NOMBRE: \"Győr Łukasz\" queda \"Györ Lukasz\""
         "\nprof.dbf, fila 2, campo NOMBRE: \"Dvořák\" queda \"Dvorák\""},
        {"1250 en la disposición de trabajo", 0xC8, true, {"Gy\xF5r \xA3ukasz"}, {"Gy\xF6r Lukasz"},
         "\nprof.dbf, fila 1, campo NOMBRE: \"Győr Łukasz\" queda \"Györ Lukasz\""},
        {"UTF-8 sin marca", 0, false, {"Mu\xC3\xB1oz", "Gy\xC5\x91r \xF0\x9F\x98\x80"}, {"Mu\xF1oz", "Gy\xF6r"},
         "\nprof.dbf, fila 2, campo NOMBRE: \"Győr 😀\" queda \"Györ\" (sin \"😀\")"},
        {"1252 sin marca", 0, false, {"Mu\xF1oz"}, {"Mu\xF1oz"}, ""},
        {"850", 0x02, false, {"Mu\xA4oz 1\xAB"}, {"Mu\xF1oz 1\xBD"}, ""},
        // A tab stays, as the data files and the export keep it.
        {"1252 con tabulador", 0x57, true, {"Ana\tBel\x81"}, {"Ana\tBel"},
         "\nprof.dbf, fila 1, campo NOMBRE: \"Ana\tBel\xEF\xBF\xBD\" queda \"Ana\tBel\" (sin \"\xEF\xBF\xBD\")"},
        // Decided text by text in a table with no mark.
        {"UTF-8 con una letra cortada al ancho del campo", 0, false,
         {"Mu\xC3\xB1oz", "Sal\xC3\xB3n de Actos Pri\xC3", "Sal\xC3\xB3n Pri\xC3"},
         {"Mu\xF1oz", "Sal\xF3n de Actos Pri", "Sal\xC3\xB3n Pri\xC3"},
         "Estos textos no son UTF-8, como los demás de su tabla, y se han leído en otra página de códigos:"
         "\nprof.dbf, fila 3, campo NOMBRE: \"SalÃ³n PriÃ\" (leído en Windows-1252)"
         "\n\nEstos textos terminaban en una letra cortada por el ancho de su campo, que se ha quitado:"
         "\nprof.dbf, fila 2, campo NOMBRE: \"Salón de Actos Pri\""},
        {"UTF-8 con una fila en 1252", 0, false, {"Mu\xC3\xB1oz", "Pe\xF1" "a", "Ib\xC3\xA1\xC3\xB1" "ez"},
         {"Mu\xF1oz", "Pe\xF1" "a", "Ib\xE1\xF1" "ez"},
         "Estos textos no son UTF-8, como los demás de su tabla, y se han leído en otra página de códigos:"
         "\nprof.dbf, fila 2, campo NOMBRE: \"Peña\" (leído en Windows-1252)"},
        // A 1252 text that fills its field ending in "á" ends as a cut UTF-8
        // letter would: with no UTF-8 text in the table, it is 1252.
        {"1252 sin marca con una letra al final del campo", 0, false, {"Aulas de informatic\xE1", "Lengua"},
         {"Aulas de informatic\xE1", "Lengua"}, ""},
        {"UTF-8 descompuesto", 0, false, {"Educacio\xCC\x81n"}, {"Educaci\xF3n"}, ""},
        {"marcada 1252 con pares UTF-8", 0x57, false, {"Sal\xC3\xB3n", "Lengua"}, {"Sal\xC3\xB3n", "Lengua"},
         "Dudas sobre la página de códigos:"
         "\nprof.dbf dice estar escrita en Windows-1252, pero todos sus textos parecen UTF-8: "
         "\"SalÃ³n\" sería \"Salón\"."},
        {"sin marca con letras de DOS", 0, false, {"Mu\xA4oz", "Lengua"}, {"Mu\xA4oz", "Lengua"},
         "Dudas sobre la página de códigos:"
         "\nprof.dbf no dice en qué página de códigos está escrita y se ha leído en Windows-1252, pero sus "
         "letras parecen de DOS (CP850): \"Mu¤oz\" sería \"Muñoz\"."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<std::vector<std::string>> filas;
        for (std::size_t i = 0; i < c.leidos.size(); ++i) {
            const std::string abrev = "P" + std::to_string(i + 1);
            // A whole week of marks: the import says nothing of them.
            const std::string marcas(static_cast<std::size_t>(HuecosSemana()), '.');
            filas.push_back(c.disposicionPropia
                                ? std::vector<std::string>{std::to_string(i + 1), c.leidos[i], abrev, "", "", "", "", marcas}
                                : std::vector<std::string>{abrev, c.leidos[i], marcas});
        }
        DatosModificados = 0; // the data the last case imported are not saved
        Quitar("prof.*");
        EscribirBytes(dir_ / "Import/prof.dbf", TablaDbf(c.idioma, c.disposicionPropia ? propia : otra, filas));
        mensajes_.Espera(ui::IDOK, kAvisoImportar);
        // A message that begins with a line goes under the heading of the
        // characters the files do not hold.
        if (!c.aviso.empty())
            mensajes_.Espera(ui::IDOK, c.aviso[0] == '\n' ? kAvisoTextos + c.aviso : c.aviso);
        form_->ImportardatosdesdearchivosDBase2Click();
        EXPECT_TRUE(mensajes_.Agotado());

        std::vector<std::string> guardados;
        db::Cursor t(dir_.Ruta(), "prof.dbf");
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            guardados.push_back(t.AsString("NOMBRE"));
        t.Close();
        EXPECT_EQ(guardados, c.guardados);
        std::vector<uint8_t> b;
        ASSERT_TRUE(core::LeerArchivo(Trabajo("prof.dbf"), b));
        EXPECT_EQ(b.at(29), 0x57) << "the working table is in code page 1252";
    }
}

// A table whose fields are wider than the working ones: a text longer than
// its field is cut and named, unless the cut makes two keys one; a number
// with decimals is never rounded into a whole field.
TEST_F(Intercambio, UnaTablaMasAnchaSeCortaNombrandoloSinRepetirClavesNiRedondear)
{
    const std::vector<db::DefCampo> ancha = {db::CampoTexto("ABREV", 8), db::CampoTexto("NOMBRE", 60),
                                             {"POND", db::TipoCampo::Numerico, 5, 1}};
    const std::string nombre55 = "Matemáticas aplicadas a las ciencias sociales y la vida";
    const std::string cortado40 = "Matemáticas aplicadas a las ciencias soc";
    struct Caso {
        const char* nombre;
        std::vector<std::vector<std::string>> filas; // ABREV, NOMBRE, POND (Windows-1252)
        std::string aviso;                           // refused: the reason; taken: the message ("" none)
        bool tomada;
        std::vector<std::string> abreviaturas; // taken: what the working table holds
    };
    const Caso casos[] = {
        {"dos claves que cortadas son una", {{"MATE1", "Uno", "1"}, {"MATE2", "Dos", "1"}},
         "El valor \"MATE1\" del campo ABREV, fila 1, del archivo nomasg.dbf no cabe en sus 4 caracteres: "
         "cortado, repetiría el de la fila 2 (\"MATE2\").",
         false, {}},
        {"una clave cortada igual a otra entera", {{"LEN", "Lengua", "1"}, {"LENG", "Otra", "1"}, {"LENGU", "X", "1"}},
         "El valor \"LENGU\" del campo ABREV, fila 3, del archivo nomasg.dbf no cabe en sus 4 caracteres: "
         "cortado, repetiría el de la fila 2 (\"LENG\").",
         false, {}},
        {"peso con decimales", {{"MAT", "Matemáticas", "2.5"}},
         "Valor con decimales (2.5) en el campo POND, fila 1, del archivo nomasg.dbf: el campo solo guarda "
         "números enteros.",
         false, {}},
        // Taken last: the working table then holds it.
        {"nombre y clave cortados",
         {{"MATE1", core::Utf8AWin1252(nombre55), "3.0"}, {"LEN", "Lengua", "2"}},
         "Estos textos no caben en su campo y se han cortado:"
         "\nnomasg.dbf, fila 1, campo ABREV: \"MATE1\" queda \"MATE\" (4 caracteres)"
         "\nnomasg.dbf, fila 1, campo NOMBRE: \"" + nombre55 + "\" queda \"" + cortado40 + "\" (40 caracteres)",
         true, {"MATE", "LEN"}},
    };
    Tabla(dir_.Ruta(), "nomasg.dbf", "NomAsg", Filas{{{"N", "1"}, {"ABREV", "VIE"}}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DatosModificados = 0;
        Quitar("nomasg.*");
        EscribirBytes(dir_ / "Import/nomasg.dbf", TablaDbf(0x57, ancha, c.filas));
        mensajes_.Espera(ui::IDOK, kAvisoImportar).Espera(ui::IDOK, c.aviso);
        form_->ImportardatosdesdearchivosDBase2Click();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(mensajes_.Cajas().back().icono, c.tomada ? ui::Icono::Informacion : ui::Icono::Stop);
        if (c.tomada) {
            EXPECT_EQ(Abreviaturas(Trabajo("nomasg.dbf")), c.abreviaturas);
            db::Cursor t(dir_.Ruta(), "nomasg.dbf");
            t.Open();
            t.First();
            EXPECT_EQ(t.AsString("NOMBRE"), core::Utf8AWin1252(cortado40));
            EXPECT_EQ(t.AsInteger("POND"), 3);
            t.Close();
        } else {
            EXPECT_EQ(Abreviaturas(Trabajo("nomasg.dbf")), std::vector<std::string>{"VIE"}) << "nothing changed";
        }
    }
}

// A row of Asignaturas with no subject is an erased row, as when a data file
// opens: it is left out and what it held is named; a row of nothing goes
// unnamed.
TEST_F(Intercambio, UnaFilaSinAsignaturaNoSeTomaYSeDiceLoQueTenia)
{
    Quitar("asig.*");
    Tabla(dir_ / "Import", "asig.dbf", "Asig",
          Filas{{{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}},
                {{"N", "2"}, {"ASIG", "  "}, {"GRUP", "1A"}, {"PROF", "ANA"}, {"NHORAS", "3"}},
                {{"N", "3"}},
                {{"N", "4"}, {"ASIG", "LEN"}, {"AULA", "A1"}}});
    mensajes_.Espera(ui::IDOK, kAvisoImportar)
        .Espera(ui::IDOK, "Estas filas de Asignaturas no tienen asignatura (una asignatura vacía borra la fila) y "
                          "no se han tomado:\nasig.dbf, fila 2: GRUP \"1A\", PROF \"ANA\", NHORAS \"3\"");
    form_->ImportardatosdesdearchivosDBase2Click();
    EXPECT_TRUE(mensajes_.Agotado());

    std::vector<std::string> asignaturas;
    db::Cursor t(dir_.Ruta(), "asig.dbf");
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        asignaturas.push_back(t.AsString("ASIG") + "/" + t.AsString("GRUP"));
    t.Close();
    EXPECT_EQ(asignaturas, (std::vector<std::string>{"MAT/1A", "/", "LEN/"}));
}

// ---- Export ---------------------------------------------------------------------

TEST_F(Intercambio, FilaSolucDeCadaSesion)
{
    prueba::ReiniciarModelo(5, 6);
    prueba::AnadirNomAsg("MAT");
    const int g1 = prueba::AnadirGrup("1A", "ESO", "1");
    const int g2 = prueba::AnadirGrup("2B", "BAC", "2");
    std::strcpy(ListaGrup[g1].TURNO, "M");
    std::strcpy(ListaGrup[g1].GRUPO, "A");
    std::strcpy(ListaGrup[g2].GRUPO, "B");
    prueba::AnadirProf("ANA");
    prueba::AnadirProf("LUIS");
    prueba::AnadirAula("A1");
    prueba::AnadirAula("A2");
    struct Caso {
        int hueco, duracion, grup, grupReasig, prof, profElegido, profReasig, aula, aulaElegida;
        int dia;
        double hora, sesiones;
        const char *codGrupo, *turno, *nivel, *curso, *grupo, *prof_, *aula_;
    };
    const int N = NINGUNO, P = 29998;
    const Caso casos[] = {
        {0, 2, g1, N, 0, N, N, 0, N, 1, 1.0, 1.0, "1A", "M", "ESO", "1", "A", "ANA", "A1"},
        {1, 3, g1, N, 0, N, N, 0, N, 1, 1.5, 1.5, "1A", "M", "ESO", "1", "A", "ANA", "A1"},
        {11, 1, g1, N, 0, N, N, 0, N, 1, 6.5, 0.5, "1A", "M", "ESO", "1", "A", "ANA", "A1"},
        {13, 2, g1, N, 0, N, N, 0, N, 2, 1.5, 1.0, "1A", "M", "ESO", "1", "A", "ANA", "A1"},
        {-1, 4, g1, N, 0, N, N, 0, N, 0, 0.0, 2.0, "1A", "M", "ESO", "1", "A", "ANA", "A1"},
        // Patterns: the chosen teacher and room, else nothing.
        {0, 2, g1, N, P, 1, N, P, 1, 1, 1.0, 1.0, "1A", "M", "ESO", "1", "A", "LUIS", "A2"},
        {0, 2, g1, N, P, N, N, P, N, 1, 1.0, 1.0, "1A", "M", "ESO", "1", "A", "", ""},
        // Reassigned group and teacher.
        {0, 2, g1, g2, 0, N, 1, 0, N, 1, 1.0, 1.0, "2B", "", "BAC", "2", "B", "LUIS", "A1"},
        {0, 2, N, N, N, N, N, N, N, 1, 1.0, 1.0, "", "", "", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        Sesion s{};
        s.Asig = 0;
        s.Hueco = c.hueco;
        s.Duracion = static_cast<int8_t>(c.duracion);
        s.Grup = c.grup;
        s.GrupReasig = c.grupReasig;
        s.Prof = c.prof;
        s.ProfElegido = c.profElegido;
        s.ProfReasig = c.profReasig;
        s.Aula = c.aula;
        s.AulaElegida = c.aulaElegida;
        s.AulaReasig = N;
        const FilaSoluc f = FilaSolucDe(s);
        SCOPED_TRACE(c.hueco);
        EXPECT_EQ(f.asig, "MAT");
        EXPECT_EQ(f.dia, c.dia);
        EXPECT_EQ(f.hora, c.hora);
        EXPECT_EQ(f.sesiones, c.sesiones);
        EXPECT_EQ(f.codGrupo, c.codGrupo);
        EXPECT_EQ(f.turno, c.turno);
        EXPECT_EQ(f.nivel, c.nivel);
        EXPECT_EQ(f.curso, c.curso);
        EXPECT_EQ(f.grupo, c.grupo);
        EXPECT_EQ(f.prof, c.prof_);
        EXPECT_EQ(f.aula, c.aula_);
    }
}

TEST_F(Intercambio, ExportarEscribeLasTablasYUnaFilaPorSesion)
{
    prueba::AnadirGrup("1A", "ESO", "1");
    prueba::AnadirProf("ANA");
    prueba::AnadirAula("A1");
    for (int i = 0; i < 3; ++i) {
        prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0, .duracion = 2 + i});
        ObtenerSesion(i)->Hueco = i == 1 ? LIBRE : 13 * i;
    }
    HaySolucion = 1;
    SolucionRegenerada = 1; // the sessions stand as made: nothing to bring in step
    // The working subject table as the data window leaves it, open on its second row.
    db::Cursor& nomasg = DataMod->TablaNomAsg;
    nomasg.Open();
    for (const char* a : {"MAT", "LEN"}) {
        nomasg.Append();
        nomasg.SetAsString("ABREV", a);
        nomasg.SetAsInteger("N", a[0] == 'M' ? 1 : 2);
        nomasg.Post();
    }
    nomasg.First();
    nomasg.Next();
    // A file of another case in Export is replaced, not doubled.
    ASSERT_EQ(::mkdir((dir_ / "Export").c_str(), 0777), 0);
    EscribirBytes(Exportar("NOMASG.DBF"), {'v', 'i', 'e', 'j', 'o'});

    mensajes_.Espera(ui::IDOK, kAvisoExportar).Espera(ui::IDOK, "Proceso terminado");
    form_->ExportarClick();
    ASSERT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(mensajes_.Cajas().back().titulo, "Información");
    EXPECT_TRUE(nomasg.Active());
    EXPECT_EQ(nomasg.AsString("ABREV"), "LEN");
    EXPECT_EQ(core::Listar(dir_ / "Export", "nomasg.dbf"), std::vector<std::string>{"NOMASG.DBF"});
    EXPECT_EQ(Abreviaturas(Exportar("NOMASG.DBF")), (std::vector<std::string>{"MAT", "LEN"}));
    for (const char* n : {"prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf", "soluc.dbf", "prof.mdx", "soluc.mdx"})
        EXPECT_TRUE(core::Existe(Exportar(n))) << n;
    for (const char* n : {"conex.dbf", "asigprof.dbf", "errores.dbf", "celda.dbf"})
        EXPECT_FALSE(core::Existe(Exportar(n))) << n;

    if (HayPythonDbf()) {
        const LecturaDbf l = LeerConPython(Exportar("soluc.dbf"));
        ASSERT_TRUE(l.ok);
        ASSERT_EQ(l.filas.size(), 3u);
        EXPECT_EQ(l.filas[0].valores, (std::vector<std::string>{"MAT", "ANA", "1A", "", "ESO", "1", "", "A1", "1", "1", "1"}));
        EXPECT_EQ(l.filas[1].valores, (std::vector<std::string>{"MAT", "ANA", "1A", "", "ESO", "1", "", "A1", "0", "0", "1.5"}));
        EXPECT_EQ(l.filas[2].valores, (std::vector<std::string>{"MAT", "ANA", "1A", "", "ESO", "1", "", "A1", "3", "2", "2"}));
    }
    if (HayPerlXBase()) {
        bool ok = false;
        const auto tags = LeerConPerl(db::RutaIndice(Exportar("NOMASG.DBF")), ok);
        ASSERT_TRUE(ok);
        std::map<std::string, std::vector<int>> porNombre(tags.begin(), tags.end());
        EXPECT_EQ(porNombre.size(), 4u); // N, ABREV, ABREV8, NOMBRE
        EXPECT_EQ(porNombre["N"], (std::vector<int>{1, 2}));
        EXPECT_EQ(porNombre["ABREV"], (std::vector<int>{2, 1})); // LEN before MAT
    }

    // A second export replaces the rows.
    UltimaSesion = 0;
    mensajes_.Espera(ui::IDOK).Espera(ui::IDOK);
    form_->ExportarClick();
    db::Cursor soluc(dir_ / "Export", "soluc");
    soluc.Open();
    EXPECT_EQ(soluc.RecordCount(), 1);
}

TEST_F(Intercambio, ExportarCanceladoNoEscribeNadaYDejaLasTablasAbiertas)
{
    DataMod->TablaAsig.Open();
    mensajes_.Espera(ui::IDCANCEL, kAvisoExportar);
    form_->ExportarClick();
    EXPECT_FALSE(core::Existe(dir_ / "Export"));
    EXPECT_TRUE(DataMod->TablaAsig.Active());
    EXPECT_FALSE(DataMod->TablaProf.Active());
}

// With automatic reorganisation off, a solution older than the data's last
// changes would export sessions Asig.dbf no longer tells: the box says so
// before anything is written, and the planner may stop there.
TEST_F(Intercambio, ExportarDiceCuandoLaSolucionEsAnteriorALosDatos)
{
    prueba::AnadirGrup("1A", "ESO", "1");
    prueba::AnadirProf("ANA");
    prueba::AnadirAula("A1");
    prueba::AnadirSesion({.fila = 0, .asig = 0, .grup = 0, .prof = 0, .aula = 0, .duracion = 1});
    HaySolucion = 1;
    SolucionRegenerada = 1; // nothing to bring in step before the box
    const std::string anterior =
        std::string(kAvisoExportar) +
        "\n\nLa solución es anterior a los últimos cambios de los datos: Soluc.dbf no los recoge\n"
        "y puede no coincidir con Asig.dbf (Reorganizar sistema la pone al día).";
    struct Caso {
        uint8_t anteriorADatos;
        std::string texto;
        ui::Icono icono;
    } const casos[] = {{0, kAvisoExportar, ui::Icono::Informacion}, {1, anterior, ui::Icono::Exclamacion}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.anteriorADatos));
        SolucionAnteriorADatos = c.anteriorADatos;
        mensajes_.Espera(ui::IDCANCEL, c.texto);
        form_->ExportarClick();
        ASSERT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(mensajes_.Cajas().back().icono, c.icono);
        EXPECT_FALSE(core::Existe(dir_ / "Export"));
    }
    SolucionAnteriorADatos = 0;
}

TEST_F(Intercambio, LasOrdenesQuedanInstaladas)
{
    EXPECT_TRUE(form_->ImportardatosdesdearchivosDBase1->isEnabled());
    EXPECT_TRUE(form_->ImportardatosdesdearchivosDBase2->isEnabled());
    EXPECT_FALSE(form_->Exportar->isEnabled()); // until a solution window opens
    form_->CrearMarcoSoluc();
    EXPECT_TRUE(form_->Exportar->isEnabled());
}

} // namespace
