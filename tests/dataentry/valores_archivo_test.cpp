// Every number a data file or an imported table holds, on its way through the
// working tables of the real data window: the largest and smallest value the
// file's field holds kept whole through showing its tab, committing and
// saving; one the working field's rule refuses refused by the import with
// its row and field named, the open school whole. And a data window
// whose creation fails leaves nothing behind that the next command or the
// end of the program would reach.
#include "shell/ArchivoDatos.h"
#include "support/PruebaVentanaDatos.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/ui/Dialogos.h"
#include "shell/Arranque.h"
#include "shell/IntercambioDBase.h"
#include "shell/TablasTrabajo.h"
#include "support/ModeloPrueba.h"

#include <QApplication>
#include <QLabel>
#include <QFileDialog>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One number of the data set, of the first record of its kind: where it
// lives, the tab that shows it and, for the import, its working table.
struct Campo {
    const char* nombre;
    const char* tabla;       // its working table
    QWidget* TMarcoDatosEntrada::*pagina;
    db::Cursor TDataMod::*cursor; // the table showing it as its number; null: in another form
    std::function<void(int64_t)> poner;
    std::function<int64_t()> leer;
};

// A Campo over the model field that `en` gives.
template <class En>
Campo Numero(const char* nombre, const char* tabla, QWidget* TMarcoDatosEntrada::*pagina,
          db::Cursor TDataMod::*cursor, En en)
{
    using T = std::remove_reference_t<decltype(en())>;
    return {nombre, tabla, pagina, cursor, [en](int64_t v) { en() = static_cast<T>(v); },
            [en] { return static_cast<int64_t>(en()); }};
}

using M = TMarcoDatosEntrada;
using D = TDataMod;
const Campo kPond = Numero("POND", "NomAsg", &M::TabNomAsg, &D::TablaNomAsg, []() -> auto& { return ListaNomAsg[0].POND; });
const Campo kColorFondo =
    Numero("COLORFONDO", "NomAsg", &M::TabNomAsg, &D::TablaNomAsg, []() -> auto& { return ListaNomAsg[0].COLORFONDO; });
const Campo kEstiloFondo =
    Numero("ESTILOFOND", "NomAsg", &M::TabNomAsg, &D::TablaNomAsg, []() -> auto& { return ListaNomAsg[0].ESTILOFOND; });
const Campo kColorFuente =
    Numero("COLORFUENT", "NomAsg", &M::TabNomAsg, &D::TablaNomAsg, []() -> auto& { return ListaNomAsg[0].COLORFUENT; });
const Campo kNProf = Numero("N", "Prof", &M::TabProfes, &D::TablaProf, []() -> auto& { return ListaProf[0].N; });
// The two hours per day are in the table as the remainder and quotient of their word.
const Campo kMaxHoras = Numero("MAXHDIA", "Prof", &M::TabProfes, nullptr, []() -> auto& { return ListaProf[0].MAXHDIA; });
const Campo kMinHoras = Numero("MINHDIA", "Prof", &M::TabProfes, nullptr, []() -> auto& { return ListaProf[0].MINHDIA; });
const Campo kNGrup = Numero("N", "Grup", &M::TabGrupos, &D::TablaGrup, []() -> auto& { return ListaGrup[0].N; });
const Campo kAlumnosGrup =
    Numero("MAXALUM", "Grup", &M::TabGrupos, &D::TablaGrup, []() -> auto& { return ListaGrup[0].MAXALUM; });
const Campo kNAula = Numero("N", "Aula", &M::TabAulas, &D::TablaAula, []() -> auto& { return ListaAula[0].N; });
const Campo kAlumnosAula =
    Numero("MAXALUM", "Aula", &M::TabAulas, &D::TablaAula, []() -> auto& { return ListaAula[0].MAXALUM; });
const Campo kAlumnosFila =
    Numero("NALUM", "Asig", &M::TabAsig, &D::TablaAsig, []() -> auto& { return ObtenerFilaAsig(0)->NALUM; });
// The connection number and level are in the table in their written form.
const Campo kConexionFila = Numero("NCON", "Asig", &M::TabAsig, nullptr, []() -> auto& { return ObtenerFilaAsig(0)->NCON; });
const Campo kNivelFila =
    Numero("NIVELCON", "Asig", &M::TabAsig, nullptr, []() -> auto& { return ObtenerFilaAsig(0)->NIVELCON; });
const Campo kGruposProfesor =
    Numero("NGR1", "Asigprof", &M::TabAsigProf, &D::TablaAsigProf, []() -> auto& { return ListaAsigProf[0].NGR[0]; });
// Connection 5, the one of the rows.
const Campo kColorFondoConex =
    Numero("COLORFONDO", "Conex", &M::TabConex, &D::TablaConex, []() -> auto& { return ListaConexiones[5].COLORFONDO; });
const Campo kEstiloFondoConex =
    Numero("ESTILOFOND", "Conex", &M::TabConex, &D::TablaConex, []() -> auto& { return ListaConexiones[5].ESTILOFOND; });
const Campo kColorFuenteConex =
    Numero("COLORFUENT", "Conex", &M::TabConex, &D::TablaConex, []() -> auto& { return ListaConexiones[5].COLORFUENT; });

enum class Via { Archivo, Importacion };
enum class Resultado { Entero, Ninguno, Rechazado };

struct Caso {
    const Campo* campo;
    int64_t valor;
    Via via;
    Resultado resultado;
    const char* admite = ""; // refused by a field of a range: what the message says it takes
};

// The desktop's system colours: 0x80000000 + n, eleven characters in decimal.
constexpr int64_t kColorSistema = INT32_MIN + 15;

class ValoresArchivo : public prueba::PruebaVentanaDatos {
protected:
    void Preparar() override
    {
        InstalarIntercambioDBase(*form_);
        Escuela();
        base_ = core::Combinar(dir_.path().toStdString(), "base.DAT");
        Salvar(base_);
    }

    // One of each record, every number of them set.
    static void Escuela()
    {
        prueba::ReiniciarModelo();
        prueba::AnadirNomAsg("MAT", 3, "Matem\xE1ticas");
        ListaNomAsg[0].COLORFONDO = 0x00FF00;
        ListaNomAsg[0].ESTILOFOND = 4;
        ListaNomAsg[0].COLORFUENT = 0x0000FF;
        prueba::AnadirProf("P1");
        ListaProf[0].N = 10;
        ListaProf[0].MAXHDIA = 5;
        ListaProf[0].MINHDIA = 1;
        prueba::Grupo("1A", "1", "A");
        ListaGrup[0].N = 10;
        ListaGrup[0].MAXALUM = 30;
        prueba::AnadirAula("A1");
        ListaAula[0].N = 10;
        ListaAula[0].MAXALUM = 25;
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "2",
                                .sesi = "11", .nalum = 30, .ncon = 5, .tipocon = 'S', .nivelcon = 1});
        // Connection 5 stays in use whatever the first row's number becomes.
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "1",
                                .sesi = "1", .ncon = 5, .tipocon = 'S', .nivelcon = 1});
        prueba::AnadirAsigProf("MAT", "1", "A", {{"P1", 1}});
        ListaConexiones[5].COLORFONDO = 0xFF0000;
        ListaConexiones[5].ESTILOFOND = 5;
        ListaConexiones[5].COLORFUENT = 0;
    }
    static void Salvar(const std::string& ruta)
    {
        std::strcpy(FicheroDatos, ruta.c_str());
        ASSERT_EQ(SalvarDatos(), 1);
    }
    void Abrir(const std::string& ruta)
    {
        form_->CerrarVentanasHijas();
        std::strcpy(FicheroDatos, ruta.c_str());
        ASSERT_EQ(form_->CargarDatos(), 1);
    }
    std::string Ruta(const std::string& nombre) const { return core::Combinar(dir_.path().toStdString(), nombre); }

    static std::string Nombre(const Caso& c)
    {
        return std::string(c.campo->tabla) + " " + c.campo->nombre + " " + std::to_string(c.valor) +
               (c.via == Via::Archivo ? " del archivo" : " importado");
    }

    // The values in one data file (one of each field), each tab shown and
    // left, then saved.
    void PorElArchivo(const std::vector<const Caso*>& casos)
    {
        form_->CerrarVentanasHijas(); // its page would be committed into the new data set
        Escuela();
        for (const Caso* c : casos)
            c->campo->poner(c->valor);
        Salvar(Ruta("caso.DAT"));
        Abrir(Ruta("caso.DAT"));
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        ASSERT_NE(m, nullptr);
        for (const Caso* c : casos) {
            SCOPED_TRACE(Nombre(*c));
            m->MostrarPagina(m->*(c->campo->pagina));
            if (c->campo->cursor) {
                db::Cursor& t = DataMod->*(c->campo->cursor);
                t.First();
                // Connection 5 among those of the rows.
                while (c->campo->cursor == &TDataMod::TablaConex && !t.Eof() && t.AsString("ABREV") != "005")
                    t.Next();
                EXPECT_EQ(std::strtoll(t.AsString(c->campo->nombre).c_str(), nullptr, 10), c->valor) << "in its table";
            }
            // The colour samples show the record's colours.
            auto muestra = [](QLabel* forma, int32_t fondo, int32_t estilo) {
                EXPECT_EQ(forma->property("fondo").toInt(), fondo) << "its sample";
                EXPECT_EQ(forma->property("estilo").toInt(), estilo) << "its sample";
            };
            if (c->campo->pagina == &TMarcoDatosEntrada::TabConex)
                muestra(m->ShapeMuestraConex, ListaConexiones[5].COLORFONDO, ListaConexiones[5].ESTILOFOND);
            if (c->campo->pagina == &TMarcoDatosEntrada::TabNomAsg)
                muestra(m->ShapeMuestra, ListaNomAsg[0].COLORFONDO, ListaNomAsg[0].ESTILOFOND);
        }
        m->MostrarPagina(m->TabProfes);
        m->MostrarPagina(m->TabNomAsg);
        EXPECT_EQ(DatosModificados, 0) << "nothing was changed";
        ASSERT_EQ(SalvarDatos(Ruta("salida.DAT")), 1);
        Abrir(Ruta("salida.DAT"));
        for (const Caso* c : casos) {
            SCOPED_TRACE(Nombre(*c));
            EXPECT_EQ(c->campo->leer(), c->resultado == Resultado::Ninguno ? NINGUNO : c->valor);
        }
    }

    // The value in an importable table of the Import folder, as another
    // program writes it: a field wide enough for its text. The import takes
    // what the field's rule takes, which the file's field may exceed.
    // Cases of one table in one row: all kept, or one refused.
    void PorLaImportacion(const std::vector<const Caso*>& casos)
    {
        Abrir(base_);
        MostrarVentanaDatos();
        std::vector<int64_t> antes;
        for (const Caso* c : casos)
            antes.push_back(c->campo->leer());
        const int registros = NumNomAsg + NumProf + NumGrup + NumAula + NumFilasAsig;
        const TablaTrabajo* t = BuscarTablaTrabajo(casos.front()->campo->tabla);
        ASSERT_NE(t, nullptr);
        std::vector<db::DefCampo> campos = t->campos;
        for (db::DefCampo& d : campos)
            for (const Caso* c : casos)
                if (d.nombre == c->campo->nombre)
                    d.ancho = std::max<int>(d.ancho, static_cast<int>(std::to_string(c->valor).size()));
        std::string archivo = t->nombre;
        for (char& ch : archivo) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        archivo += ".dbf";
        const std::string importar = Ruta("Import");
        for (const char* ext : {".dbf", ".mdx"}) {
            const std::string seminado = core::ResolverNombre(importar, std::string(t->nombre) + ext);
            if (core::Existe(seminado)) core::Borrar(seminado);
        }
        db::CrearTabla(importar, archivo, campos, {});
        {
            db::Cursor tabla(importar, archivo);
            tabla.Open();
            tabla.Append();
            for (const char* clave : {"ABREV", "ASIG"})
                if (tabla.FieldIndex(clave) >= 0) tabla.SetAsString(clave, "MAT");
            // A whole week of marks: the import says nothing of them.
            if (tabla.FieldIndex("CUAD1") >= 0)
                tabla.SetAsString("CUAD1", std::string(static_cast<std::size_t>(HuecosSemana()), '.'));
            for (const Caso* c : casos)
                tabla.SetAsString(c->campo->nombre, std::to_string(c->valor));
            ASSERT_TRUE(tabla.Post());
        }
        const Caso& primero = *casos.front();
        const bool rechazado = primero.resultado == Resultado::Rechazado;
        mensajes_.Espera(ui::IDOK);
        if (rechazado)
            mensajes_.Espera(ui::IDOK, core::Formatear("Valor fuera de rango (%s) en el campo %s, fila 1, del archivo %s%s.",
                                                       std::to_string(primero.valor).c_str(), primero.campo->nombre,
                                                       archivo.c_str(), primero.admite));
        form_->ImportardatosdesdearchivosDBase2Click();
        QApplication::processEvents();
        EXPECT_TRUE(mensajes_.Agotado());
        if (rechazado) {
            EXPECT_EQ(std::string(FicheroDatos), base_);
            EXPECT_EQ(NumNomAsg + NumProf + NumGrup + NumAula + NumFilasAsig, registros);
            EXPECT_EQ(primero.campo->leer(), antes.front());
            EXPECT_NE(MarcoDatos, nullptr) << "the school is shown again";
        } else {
            ASSERT_EQ(SalvarDatos(Ruta("importado.DAT")), 1);
            Abrir(Ruta("importado.DAT"));
            for (const Caso* c : casos) {
                SCOPED_TRACE(Nombre(*c));
                EXPECT_EQ(c->campo->leer(), c->valor);
            }
        }
        core::Borrar(core::Combinar(importar, archivo));
        DatosModificados = 0;
    }

    std::string base_;
};

TEST_F(ValoresArchivo, CadaNumeroLlegaEnteroALasTablasYAlArchivoOSeRechazaAlImportar)
{
    using enum Via;
    using enum Resultado;
    const Caso casos[] = {
        {&kPond, 0, Archivo, Entero},
        {&kPond, 255, Archivo, Entero},
        {&kPond, 5, Importacion, Entero},
        {&kPond, 0, Importacion, Rechazado, ": el campo admite de 1 a 5"},
        {&kPond, 256, Importacion, Rechazado, ": el campo admite de 1 a 5"},
        {&kColorFondo, INT32_MIN, Archivo, Entero},
        {&kColorFondo, INT32_MAX, Archivo, Entero},
        {&kColorFondo, kColorSistema, Archivo, Entero},
        {&kColorFondo, kColorSistema, Importacion, Entero},
        {&kColorFondo, int64_t{INT32_MAX} + 1, Importacion, Rechazado, ": el campo admite de -2147483648 a 2147483647"},
        {&kEstiloFondo, INT32_MIN, Archivo, Entero},
        {&kEstiloFondo, INT32_MAX, Archivo, Entero},
        {&kEstiloFondo, 408891555, Archivo, Entero},
        {&kEstiloFondo, 7, Importacion, Entero},
        {&kEstiloFondo, 8, Importacion, Rechazado, ": el campo admite de 0 a 7"},
        {&kEstiloFondo, INT32_MIN, Importacion, Rechazado, ": el campo admite de 0 a 7"},
        {&kColorFuente, INT32_MIN, Archivo, Entero},
        {&kColorFuente, INT32_MAX, Archivo, Entero},
        {&kColorFuente, int64_t{INT32_MIN} - 1, Importacion, Rechazado, ": el campo admite de -2147483648 a 2147483647"},
        {&kNProf, INT16_MIN, Archivo, Entero},
        {&kNProf, INT16_MAX, Archivo, Entero},
        {&kMaxHoras, 0, Archivo, Entero},
        {&kMaxHoras, 255, Archivo, Entero},
        {&kMaxHoras, 255, Importacion, Entero},
        {&kMaxHoras, 261, Importacion, Rechazado, ": el campo admite de 0 a 255"},
        {&kMinHoras, 0, Archivo, Entero},
        {&kMinHoras, 255, Archivo, Entero},
        {&kMinHoras, 127, Importacion, Entero},
        {&kMinHoras, 128, Importacion, Rechazado, ": el campo admite de 0 a 127"},
        {&kNGrup, INT16_MIN, Archivo, Entero},
        {&kNGrup, INT16_MAX, Archivo, Entero},
        {&kAlumnosGrup, INT16_MIN, Archivo, Entero},
        {&kAlumnosGrup, INT16_MAX, Archivo, Entero},
        {&kAlumnosGrup, INT16_MAX, Importacion, Entero},
        {&kAlumnosGrup, INT16_MAX + 1, Importacion, Rechazado, ": el campo admite de 0 a 32767"},
        {&kNAula, INT16_MIN, Archivo, Entero},
        {&kNAula, INT16_MAX, Archivo, Entero},
        {&kAlumnosAula, INT16_MIN, Archivo, Entero},
        {&kAlumnosAula, INT16_MAX, Archivo, Entero},
        {&kAlumnosAula, -1, Importacion, Rechazado, ": el campo admite de 0 a 32767"},
        {&kAlumnosAula, INT16_MIN - 1, Importacion, Rechazado, ": el campo admite de 0 a 32767"},
        {&kAlumnosFila, INT16_MIN, Archivo, Entero},
        {&kAlumnosFila, 12345, Archivo, Entero},
        {&kAlumnosFila, INT16_MAX, Archivo, Entero},
        {&kAlumnosFila, 999, Importacion, Entero},
        {&kAlumnosFila, INT16_MIN, Importacion, Rechazado},
        {&kAlumnosFila, INT16_MAX + 1, Importacion, Rechazado},
        // A connection number or level outside its range names none.
        {&kConexionFila, 1, Archivo, Entero},
        {&kConexionFila, 999, Archivo, Entero},
        {&kConexionFila, 1000, Archivo, Ninguno},
        {&kConexionFila, INT16_MIN, Archivo, Ninguno},
        {&kConexionFila, 1000, Importacion, Rechazado}, // its three characters would make it 100
        {&kNivelFila, 1, Archivo, Entero},
        {&kNivelFila, 9, Archivo, Entero},
        {&kNivelFila, 10, Archivo, Ninguno},
        {&kGruposProfesor, 0, Archivo, Entero},
        {&kGruposProfesor, 255, Archivo, Entero},
        {&kColorFondoConex, INT32_MIN, Archivo, Entero},
        {&kColorFondoConex, INT32_MAX, Archivo, Entero},
        {&kEstiloFondoConex, INT32_MIN, Archivo, Entero},
        {&kEstiloFondoConex, 408891555, Archivo, Entero},
        {&kEstiloFondoConex, INT32_MAX, Archivo, Entero},
        {&kColorFuenteConex, INT32_MIN, Archivo, Entero},
        {&kColorFuenteConex, INT32_MAX, Archivo, Entero},
        {&kColorFuenteConex, kColorSistema, Archivo, Entero},
    };
    // The values kept go in as few files or imported rows as hold one of
    // each field (of one table for a row); a refused one goes alone.
    std::vector<std::vector<const Caso*>> archivos, filas;
    for (const Caso& c : casos) {
        auto& grupos = c.via == Archivo ? archivos : filas;
        auto libre = std::find_if(grupos.begin(), grupos.end(), [&](const auto& g) {
            return c.resultado != Rechazado && g.front()->resultado != Rechazado &&
                   (c.via == Archivo || g.front()->campo->tabla == c.campo->tabla) &&
                   std::none_of(g.begin(), g.end(), [&](const Caso* o) { return o->campo == c.campo; });
        });
        if (libre != grupos.end())
            libre->push_back(&c);
        else
            grupos.push_back({&c});
    }
    for (const auto& a : archivos) {
        PorElArchivo(a);
        if (HasFatalFailure())
            return;
    }
    for (const auto& f : filas) {
        SCOPED_TRACE(Nombre(*f.front()));
        PorLaImportacion(f);
        if (HasFatalFailure())
            return;
    }
}

// The example school, then the example with its first subject's style (four
// bytes at offset 110) at a value no 16-bit field holds, then the example
// again, through Abrir datos: the value is kept. Then a data window whose
// creation fails (a working table broken under the program) leaves nothing
// behind: the next Abrir datos, an edit in the tables and the end of the
// program reach no freed window.
TEST_F(ValoresArchivo, ElEjemploElEstiloGrandeYElEjemploHastaElFinDelPrograma)
{
    const std::string ejemplo = Ruta("instituto.DAT");
    ASSERT_TRUE(core::Copiar(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT", ejemplo));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(core::LeerArchivo(ejemplo, bytes));
    const int32_t estilo = 408891555;
    for (int k = 0; k < 4; ++k)
        bytes[110 + k] = static_cast<uint8_t>(static_cast<uint32_t>(estilo) >> (8 * k));
    const std::string grande = Ruta("estilo.DAT");
    ASSERT_TRUE(core::EscribirArchivo(grande, bytes.data(), bytes.size()));

    // Abrir datos as the event loop delivers it: what fails is shown.
    auto abrir = [&](const std::string& ruta) {
        ui::EjecutorModalTemporal elegir([ruta](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f) return ui::mrCancel;
            f->selectFile(QString::fromStdString(ruta));
            return ui::mrOk;
        });
        EntregarProtegido([&] {
            form_->FileOpen();
            return true;
        });
        QApplication::processEvents();
    };
    abrir(ejemplo);
    ASSERT_NE(MarcoDatos, nullptr);
    abrir(grande);
    ASSERT_NE(MarcoDatos, nullptr);
    EXPECT_EQ(ListaNomAsg[0].ESTILOFOND, estilo);
    DataMod->TablaNomAsg.First();
    EXPECT_EQ(DataMod->TablaNomAsg.AsInteger("ESTILOFOND"), estilo);
    abrir(ejemplo);
    ASSERT_NE(MarcoDatos, nullptr);
    EXPECT_EQ(ListaNomAsg[0].ESTILOFOND, 0);
    EXPECT_TRUE(mensajes_.Cajas().empty());

    const std::string profesores = core::ResolverNombre(dir_.path().toStdString(), "prof.dbf");
    std::vector<uint8_t> tabla;
    ASSERT_TRUE(core::LeerArchivo(profesores, tabla));
    form_->CerrarVentanasHijas();
    const char roto[] = "hola";
    ASSERT_TRUE(core::EscribirArchivo(profesores, roto, sizeof roto));
    mensajes_.Espera(ui::IDOK);
    abrir(ejemplo);
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(MarcoDatos, nullptr);

    ASSERT_TRUE(core::EscribirArchivo(profesores, tabla.data(), tabla.size()));
    abrir(ejemplo);
    ASSERT_NE(MarcoDatos, nullptr);
    db::Cursor& t = DataMod->TablaProf;
    t.First();
    t.Edit();
    t.SetAsString("NOMBRE", "Otro nombre");
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(DatosModificados, 1);
    DatosModificados = 0;
}

} // namespace
