// The example school exported with a solution and read back by Debian's
// dBase readers (python3-dbf for the tables, XBase::Index for their
// indexes), then imported into a new data set through the data window's
// reading of the tables, and saved: the data file is the original one but
// for what the import does not bring.
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/Transferencias.h"

#include "model/Apila.h"
#include "model/Claves.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/IntercambioDBase.h"
#include "shell/Marcos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace prueba_db;

namespace {

std::string Utf8(const char* campo, std::size_t tam)
{
    std::string t(campo, strnlen(campo, tam));
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return core::Win1252AUtf8(t);
}
template <std::size_t N>
std::string Utf8(const char (&campo)[N])
{
    return Utf8(campo, N);
}
std::string Caracter(char c) { return c && c != ' ' ? core::Win1252AUtf8(std::string(1, c)) : std::string(); }
// A number as the reading script prints it.
std::string Numero(double v)
{
    return v == static_cast<long long>(v) ? std::to_string(static_cast<long long>(v)) : core::Formatear("%g", v);
}

std::vector<std::string> Cuadro(const EntidadHorario& e)
{
    std::string c1, c2;
    CuadroACampos(e.Cuadro, HuecosSemana(), c1, c2);
    return {c1, c2};
}

// Each table's rows as the data set holds them, in the working layout.
std::vector<std::vector<std::string>> Esperadas(const std::string& tabla)
{
    std::vector<std::vector<std::string>> r;
    if (tabla == "NomAsg") {
        for (int i = 0; i < NumNomAsg; ++i) {
            const NomAsg& n = ListaNomAsg[i];
            r.push_back({Numero(i + 1), Utf8(n.ABREV), Utf8(n.ABREV8), Utf8(n.NOMBRE), Numero(n.POND),
                         Numero(n.COLORFUENT), Numero(n.COLORFONDO), Numero(n.ESTILOFOND)});
        }
    } else if (tabla == "Prof") {
        for (int i = 0; i < NumProf; ++i) {
            const EntidadHorario& p = ListaProf[i];
            const auto c = Cuadro(p);
            r.push_back({Numero(p.N), Utf8(p.NOMBRE), Utf8(p.ABREV), Numero(p.MAXHDIA), Numero(p.MINHDIA),
                         Utf8(p.DEPART), Utf8(PrefATexto(p.PREF).c_str(), 81), c[0], c[1]});
        }
    } else if (tabla == "Grup") {
        for (int i = 0; i < NumGrup; ++i) {
            const EntidadHorario& g = ListaGrup[i];
            const auto c = Cuadro(g);
            r.push_back({Numero(g.N), Utf8(g.ABREV), Utf8(g.TURNO), Utf8(g.NIVEL), Utf8(g.CURSO), Utf8(g.GRUPO),
                         Numero(g.MAXALUM), Utf8(PrefATexto(g.PREF).c_str(), 81), c[0], c[1]});
        }
    } else if (tabla == "Aula") {
        for (int i = 0; i < NumAula; ++i) {
            const EntidadHorario& a = ListaAula[i];
            const auto c = Cuadro(a);
            r.push_back({Numero(a.N), Utf8(a.ABREV), Utf8(a.NOMBRE), Numero(a.MAXALUM), Caracter(a.EDIFICIO),
                         Utf8(PrefATexto(a.PREF).c_str(), 81), c[0], c[1]});
        }
    } else if (tabla == "Asig") {
        for (int i = 0; i < NumFilasAsig; ++i) {
            const FilaAsig& f = *ObtenerFilaAsig(i);
            if (!f.ASIG[0])
                continue;
            r.push_back({Numero(i + 1), Utf8(f.ASIG), Utf8(f.GRUP), Utf8(f.PROF), Utf8(f.AULA),
                         f.NALUM ? Numero(f.NALUM) : "", Utf8(f.NHORAS), Utf8(f.SESI), Caracter(f.TIPO),
                         TextoConexion(f.NCON), Utf8(f.SESICON), Caracter(f.TIPOCON),
                         f.NIVELCON >= 1 && f.NIVELCON <= 9 ? Numero(f.NIVELCON) : "", Caracter(f.EDIFICIO),
                         Utf8(PrefATexto(f.PREF).c_str(), 81)});
        }
    } else if (tabla == "Soluc") {
        auto abrev = [](const EntidadHorario* lista, int n, int i) {
            return i >= 0 && i < n ? Utf8(lista[i].ABREV) : std::string();
        };
        const int dia = 2 * NumHoras;
        for (int i = 0; i <= UltimaSesion; ++i) {
            const Sesion& s = *ObtenerSesion(i);
            const int g = GrupSesion(&s);
            const bool hayGrupo = g >= 0 && g < NumGrup;
            const EntidadHorario* grupo = hayGrupo ? &ListaGrup[g] : nullptr;
            r.push_back({Utf8(ListaNomAsg[s.Asig].ABREV), abrev(ListaProf, NumProf, ProfSesion(&s)),
                         abrev(ListaGrup, NumGrup, g), grupo ? Utf8(grupo->TURNO) : "",
                         grupo ? Utf8(grupo->NIVEL) : "", grupo ? Utf8(grupo->CURSO) : "",
                         grupo ? Utf8(grupo->GRUPO) : "", abrev(ListaAula, NumAula, AulaSesion(&s)),
                         Numero(s.Hueco < 0 ? 0 : s.Hueco / dia + 1),
                         Numero(s.Hueco < 0 ? 0 : (s.Hueco % dia + 2) * 0.5), Numero(s.Duracion * 0.5)});
        }
    }
    return r;
}

// A solution as a first try gives it: every ring at the first slot of the
// week where its sessions find their group, teacher and room free.
void ColocarVoraz()
{
    auto libre = [](const EntidadHorario* lista, int n, int i, int desde, int largo) {
        if (i < 0 || i >= n || !lista[i].Ocupacion)
            return true;
        for (int k = desde; k < desde + largo; ++k)
            if (lista[i].Ocupacion[k] >= 0)
                return false;
        return true;
    };
    const int huecos = HuecosSemana(), dia = 2 * NumHoras;
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (ObtenerSesion(i)->Hueco >= 0)
            continue;
        for (int h = 0; h < huecos; h += 2) {
            bool cabe = true;
            int m = i;
            do {
                const Sesion& s = *ObtenerSesion(m);
                cabe = cabe && h / dia == (h + s.Duracion - 1) / dia &&
                       libre(ListaGrup, NumGrup, GrupSesion(&s), h, s.Duracion) &&
                       libre(ListaProf, NumProf, ProfSesion(&s), h, s.Duracion) &&
                       libre(ListaAula, NumAula, AulaSesion(&s), h, s.Duracion);
                m = s.Siguiente;
            } while (cabe && m != i);
            if (cabe && PonerAnillo(i, h))
                break;
        }
    }
}

class IntercambioEjemplo : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.Ruta()));
        form_ = std::make_unique<TMainForm>();
        DataMod = new TDataMod(form_.get());
        InstalarIntercambioDBase(*form_);
        InstalarEntradaDatos();
        ASSERT_TRUE(core::Copiar(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT", Original()));
        std::strcpy(FicheroDatos, Original().c_str());
        ASSERT_EQ(form_->CargarDatos(), 1);
    }
    void TearDown() override
    {
        form_->CerrarVentanasHijas();
        delete DataMod;
        DataMod = nullptr;
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        HayDatos = HaySolucion = 0;
        DatosModificados = SolucionModificada = 0;
        FicheroDatos[0] = FicheroSolucion[0] = DirDatos[0] = '\0';
        core::CambiarCarpetaActual(anterior_);
    }
    std::string Original() const { return dir_ / "instituto.DAT"; }
    // The tables in Export go into Import (the solution's left out) and make,
    // without a word, a new data set, saved as importado.DAT. It is the data
    // set of `original` but for what the import does not bring.
    void ImportarLoExportadoYComparar(const std::string& original)
    {
        // The exported tables go into Import, and a new data set is made of them.
        for (const std::string& n : core::Listar(dir_ / "Import", "*"))
            core::Borrar(dir_ / ("Import/" + n));
        for (const std::string& n : core::Listar(dir_ / "Export", "*")) {
            if (!core::IgualesSinMayusculas(core::DividirRuta(n).nombre, "soluc")) {
                ASSERT_TRUE(core::Copiar(dir_ / ("Export/" + n), dir_ / ("Import/" + n)));
            }
        }
        DatosModificados = 0;
        SolucionModificada = 0;
        mensajes_.Espera(ui::IDOK, "");
        form_->ImportardatosdesdearchivosDBase2Click();
        ASSERT_TRUE(mensajes_.Agotado()) << mensajes_.Textos().back();
        EXPECT_EQ(std::string(FicheroDatos), dir_ / "anonimo.dat");
        EXPECT_EQ(HaySolucion, 0);
        EXPECT_EQ(NumErrores, 0);
        // The data window shown by the import is the active child: its tool bar
        // replaces the one of the solution window the import closed.
        QApplication::processEvents();
        EXPECT_EQ(form_->ClientArea->activeSubWindow(), MarcoDatos);
        EXPECT_TRUE(form_->SpeedBarSoluc->isHidden());
        EXPECT_FALSE(form_->SpeedBarDatos->isHidden());
        ASSERT_EQ(form_->SalvarDatos(dir_ / "importado.DAT"), 1);

        // The import brings no distribution rows (the rows of "*" teachers get
        // empty ones), no connection colours and no data comment, and switches
        // half periods off; and the loaded mark of groups, teachers and rooms,
        // which only the project-file reader sets and nothing reads, stays 0.
        // The original with those is the imported file.
        const int numAsigProf = NumAsigProf;
        std::vector<FilaAsigProf> asigProf(ListaAsigProf, ListaAsigProf + NumAsigProf);
        std::vector<Conexion> conexiones(ListaConexiones, ListaConexiones + 1000);
        const std::string comentario(ComentarioDatos, TAM_COMENTARIO);
        for (const FilaAsigProf& a : asigProf)
            for (uint8_t n : a.NGR)
                EXPECT_EQ(n, 0);
        EXPECT_EQ(comentario, std::string(TAM_COMENTARIO, '\0'));
        // Half periods are on where a row uses them, as the reader would take them.
        const uint8_t medias = MediasHoras;

        ASSERT_EQ(form_->CargarDatos(original), 1);
        NumAsigProf = numAsigProf;
        std::copy(asigProf.begin(), asigProf.end(), ListaAsigProf);
        for (int n = 0; n < 1000; ++n) {
            ListaConexiones[n].COLORFONDO = conexiones[n].COLORFONDO;
            ListaConexiones[n].ESTILOFOND = conexiones[n].ESTILOFOND;
            ListaConexiones[n].COLORFUENT = conexiones[n].COLORFUENT;
        }
        std::memset(ComentarioDatos, 0, TAM_COMENTARIO);
        MediasHoras = medias;
        // A dBase text gives back no final blanks: a name that ended in one
        // comes back without it.
        for (auto [lista, n] : {std::pair{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}})
            for (int i = 0; i < n; ++i) {
                lista[i].Cargado = 0;
                for (int k = static_cast<int>(std::strlen(lista[i].NOMBRE)) - 1; k >= 0 && lista[i].NOMBRE[k] == ' '; --k)
                    lista[i].NOMBRE[k] = '\0';
            }
        ASSERT_EQ(form_->SalvarDatos(dir_ / "esperado.DAT"), 1);
        std::vector<uint8_t> importado, esperado;
        ASSERT_TRUE(core::LeerArchivo(dir_ / "importado.DAT", importado));
        ASSERT_TRUE(core::LeerArchivo(dir_ / "esperado.DAT", esperado));
        ASSERT_EQ(importado.size(), esperado.size());
        EXPECT_TRUE(importado == esperado);
}

    // A school exported from its data window and imported back: it opens
    // without a word, and the import takes every value the export wrote.
    void ExportarEImportar(const std::string& ruta)
    {
        form_->CerrarVentanasHijas();
        DatosModificados = 0;
        ASSERT_EQ(form_->CargarDatos(ruta), 1);
        ASSERT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(DatosModificados, 0) << "opened as it was saved";
        form_->MostrarMarcoDatos(0);
        mensajes_.Espera(ui::IDOK).Espera(ui::IDOK, "Proceso terminado");
        form_->ExportarClick();
        ASSERT_TRUE(mensajes_.Agotado()) << mensajes_.Textos().back();
        ImportarLoExportadoYComparar(ruta);
    }

    std::string Exportado(const std::string& n) const { return core::ResolverNombre(dir_ / "Export", n); }

    CarpetaTemporal dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

// Every tag of the index names its key and lists every row, in key order.
void ComprobarIndice(const std::string& mdx, const TablaTrabajo& t, const LecturaDbf& l)
{
    bool ok = false;
    const auto tags = LeerConPerl(mdx, ok);
    ASSERT_TRUE(ok) << mdx;
    std::set<std::string> nombres, esperados;
    for (const db::DefIndice& d : t.indices)
        esperados.insert(d.nombre);
    for (const auto& [tag, registros] : tags) {
        SCOPED_TRACE(t.nombre + std::string(" ") + tag);
        nombres.insert(tag);
        const db::DefIndice* d = nullptr;
        for (const db::DefIndice& i : t.indices)
            if (i.nombre == tag)
                d = &i;
        ASSERT_NE(d, nullptr);
        std::vector<int> todos = registros;
        std::sort(todos.begin(), todos.end());
        ASSERT_EQ(todos.size(), l.filas.size());
        for (std::size_t k = 0; k < todos.size(); ++k)
            ASSERT_EQ(todos[k], static_cast<int>(k) + 1);
        // The key of a row: the blank-padded Windows-1252 bytes of its
        // fields, or the number of its one numeric field.
        auto clave = [&](int registro, double& numero) {
            std::string k;
            std::size_t desde = 0;
            while (desde <= d->expresion.size()) {
                const std::size_t hasta = std::min(d->expresion.find('+', desde), d->expresion.size());
                const std::string campo = d->expresion.substr(desde, hasta - desde);
                for (std::size_t c = 0; c < t.campos.size(); ++c) {
                    if (t.campos[c].nombre != campo)
                        continue;
                    const std::string& v = l.filas[registro - 1].valores[c];
                    if (db::EsNumerico(t.campos[c].tipo)) {
                        numero = v.empty() ? 0 : std::stod(v);
                    } else {
                        std::string b = core::Utf8AWin1252(v);
                        b.resize(t.campos[c].ancho, ' ');
                        k += b;
                    }
                }
                desde = hasta + 1;
            }
            return k;
        };
        for (std::size_t k = 1; k < registros.size(); ++k) {
            double a = 0, b = 0;
            const std::string ka = clave(registros[k - 1], a), kb = clave(registros[k], b);
            ASSERT_TRUE(ka < kb || (ka == kb && a <= b)) << "records " << registros[k - 1] << ", " << registros[k];
        }
    }
    EXPECT_EQ(nombres, esperados) << t.nombre;
}

TEST_F(IntercambioEjemplo, ExportadoSeLeeFueraYVuelveAEntrarIgual)
{
    EXIGIR_PYTHON_DBF();
    EXIGIR_PERL_XBASE();
    // The data window fills the tables.
    form_->MostrarMarcoDatos(0);

    // Every table, field and row as the data set holds them, and the indexes.
    auto exportarYLeer = [&](std::initializer_list<const char*> tablas) {
        mensajes_.Espera(ui::IDOK).Espera(ui::IDOK, "Proceso terminado");
        form_->ExportarClick();
        ASSERT_TRUE(mensajes_.Agotado());
        for (const char* tabla : tablas) {
            SCOPED_TRACE(tabla);
            const TablaTrabajo& t = *BuscarTablaTrabajo(tabla);
            const std::string dbf = Exportado(std::string(tabla) + ".dbf");
            const LecturaDbf l = LeerConPython(dbf);
            ASSERT_TRUE(l.ok);
            EXPECT_EQ(l.version, 3);
            EXPECT_EQ(l.idioma, 0x57);
            ASSERT_EQ(l.campos.size(), t.campos.size());
            for (std::size_t c = 0; c < t.campos.size(); ++c) {
                EXPECT_EQ(l.campos[c].nombre, t.campos[c].nombre);
                EXPECT_EQ(l.campos[c].tipo, static_cast<char>(t.campos[c].tipo));
                EXPECT_EQ(l.campos[c].ancho, t.campos[c].ancho);
            }
            const auto esperadas = Esperadas(tabla);
            ASSERT_EQ(l.filas.size(), esperadas.size());
            for (std::size_t f = 0; f < esperadas.size(); ++f) {
                EXPECT_FALSE(l.filas[f].borrada);
                ASSERT_EQ(l.filas[f].valores, esperadas[f]) << "row " << f + 1;
            }
            ComprobarIndice(db::RutaIndice(dbf), t, l);
        }
    };
    int colocadas = 0;
    auto contarColocadas = [&] {
        colocadas = 0;
        for (int i = 0; i <= UltimaSesion; ++i)
            colocadas += ObtenerSesion(i)->Hueco >= 0 ? 1 : 0;
    };

    {
        SCOPED_TRACE("the school's own solution");
        ASSERT_EQ(form_->CargarSolucion(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.R01"), 1);
        form_->CrearMarcoSoluc();
        contarColocadas();
        ASSERT_GT(colocadas, 0);
        exportarYLeer({"NomAsg", "Prof", "Grup", "Aula", "Asig", "Soluc"});
    }
    {
        SCOPED_TRACE("a solution with rings left out");
        form_->CerrarSolucionesSinComprobar();
        HacerComprobaciones = 0;
        ASSERT_EQ(Numerar(), 1);
        ASSERT_EQ(Apila(), 1);
        ColocarVoraz();
        HaySolucion = 1;
        form_->CrearMarcoSoluc();
        contarColocadas();
        ASSERT_GT(colocadas, (UltimaSesion + 1) / 2);
        ASSERT_LT(colocadas, UltimaSesion + 1); // unplaced ones are exported too
        exportarYLeer({"Soluc"}); // the data tables are the same as above
    }

    ImportarLoExportadoYComparar(Original());
}

// The largest and smallest value of every number the data file holds that
// its working field takes, and the longest texts of the hours: exported
// and imported back, the same data set, and no message.
TEST_F(IntercambioEjemplo, LosValoresExtremosVuelvenDeLaExportacion)
{
    form_->CerrarVentanasHijas();
    prueba::ReiniciarModelo();
    const int mat = prueba::AnadirNomAsg("MAT", 5, "Matem\xE1ticas");
    ListaNomAsg[mat].COLORFUENT = INT32_MIN;
    ListaNomAsg[mat].COLORFONDO = INT32_MAX;
    ListaNomAsg[mat].ESTILOFOND = 7;
    const int len = prueba::AnadirNomAsg("LEN", 1, "Lengua");
    ListaNomAsg[len].COLORFUENT = INT32_MIN + 15; // a desktop colour
    ListaNomAsg[len].COLORFONDO = -1;
    ListaNomAsg[len].ESTILOFOND = 0;
    for (auto [abrev, n, maxima, minima] : {std::tuple{"P1", INT16_MIN, 255, 255}, {"P2", INT16_MAX, 0, 0},
                                            {"P3", 0, 5, 200}}) {
        EntidadHorario& p = ListaProf[prueba::AnadirProf(abrev)];
        p.N = static_cast<int16_t>(n);
        p.MAXHDIA = static_cast<uint8_t>(maxima);
        p.MINHDIA = static_cast<uint8_t>(minima);
    }
    for (auto [abrev, n, alumnos] : {std::tuple{"1A", INT16_MIN, INT16_MAX}, {"1B", INT16_MAX, 0}}) {
        EntidadHorario& g = ListaGrup[prueba::Grupo(abrev, "ESO", "1")];
        g.N = static_cast<int16_t>(n);
        g.MAXALUM = static_cast<int16_t>(alumnos);
        EntidadHorario& a = ListaAula[prueba::AnadirAula(abrev[1] == 'A' ? "A1" : "A2")];
        a.N = static_cast<int16_t>(n);
        a.MAXALUM = static_cast<int16_t>(alumnos);
    }
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "99\xBD",
                            .sesi = "1\xBD" "1\xBD" "1\xBD" "1\xBD" "1\xBD" "1\xBD" "1\xBD", .nalum = INT16_MAX,
                            .tipo = 'G', .ncon = 999, .tipocon = 'F', .nivelcon = 9,
                            .sesicon = "(1\xBD).(1\xBD).(1)"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .nhoras = "2", .sesi = "11",
                            .nalum = 1000, .tipo = 'B', .ncon = 999, .tipocon = 'F', .nivelcon = 1, .sesicon = "11"});
    prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1B", .prof = "P3", .aula = "A2", .nhoras = "1", .sesi = "1",
                            .nalum = 0, .ncon = 1, .nivelcon = 1, .sesicon = "1", .edificio = 'B'});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1B", .prof = "P3", .aula = "A2", .nhoras = "1", .sesi = "1",
                            .nalum = 1, .ncon = 1, .nivelcon = 1, .sesicon = "1"});
    const std::string ruta = dir_ / "extremos.DAT";
    ASSERT_EQ(SalvarDatos(ruta), 1);
    ExportarEImportar(ruta);
}

// The real schools beside the project (MORVADIN_ESCUELAS names another
// folder), each exported and imported back.
TEST_F(IntercambioEjemplo, LasEscuelasRealesVuelvenDeLaExportacion)
{
    const char* variable = std::getenv("MORVADIN_ESCUELAS");
    const std::string carpeta = variable && *variable ? variable : std::string(MORVADIN_SOURCE_DIR) + "/../shared/schools";
    const std::vector<std::string> escuelas = core::Listar(carpeta, "*.dat");
    if (escuelas.empty())
        GTEST_SKIP() << "no real schools in " << carpeta << " (MORVADIN_ESCUELAS names their folder)";
    for (const std::string& n : escuelas) {
        SCOPED_TRACE(n);
        const std::string copia = dir_ / n;
        ASSERT_TRUE(core::Copiar(carpeta + "/" + n, copia));
        ExportarEImportar(copia);
        if (HasFatalFailure())
            return;
    }
}

// Another program's subject table, through the real data window: texts
// bounded into the model's fields, DOS texts converted, and a number no
// 16-bit field holds refused with its message.
TEST_F(IntercambioEjemplo, TablasDeOtroProgramaEntranAcotadas)
{
    EXIGIR_PYTHON_DBF();
    const int nombresAntes = NumNomAsg;
    struct Caso {
        const char* tipo;
        std::string aviso; // empty: imported
        std::vector<std::string> abrev, nombre; // Windows-1252
        std::vector<int> pond;
        std::string nota = ""; // imported: what the message after it names
    };
    const std::string cortado = "Matemáticas " + std::string(40 - 12, 'y');
    const Caso casos[] = {
        {"ancha", "", {"MATE", "LEN"}, {"Matem\xE1ticas " + std::string(40 - 12, 'y'), "Lengua"}, {4, 2},
         "Estos textos no caben en su campo y se han cortado:"
         "\nnomasg.dbf, fila 1, campo ABREV: \"MATEMATICAS\" queda \"MATE\" (4 caracteres)"
         "\nnomasg.dbf, fila 1, campo NOMBRE: \"Matemáticas " + std::string(70, 'y') + "\" queda \"" + cortado +
             "\" (40 caracteres)"},
        {"dos", "", {"MAT"}, {"Matem\xE1ticas \xF1"}, {3}},
        {"grande",
         "Valor fuera de rango (99999) en el campo N, fila 1, del archivo nomasg.dbf: el campo admite de -32768 a "
         "32767.",
         {},
         {},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        for (const std::string& n : core::Listar(dir_ / "Import", "nomasg.*"))
            core::Borrar(dir_ / ("Import/" + n));
        int codigo;
        Ejecutar("/usr/bin/python3 " + Comillas(Script("escribir_dbf.py")) + " " +
                     Comillas(dir_ / "Import/nomasg.dbf") + " " + c.tipo,
                 codigo);
        ASSERT_EQ(codigo, 0);
        DatosModificados = 0;
        mensajes_.Espera(ui::IDOK, "");
        if (!c.aviso.empty())
            mensajes_.Espera(ui::IDOK, c.aviso);
        // Nothing is cut without a word.
        if (!c.nota.empty())
            mensajes_.Espera(ui::IDOK, c.nota);
        form_->ImportardatosdesdearchivosDBase2Click();
        ASSERT_TRUE(mensajes_.Agotado()) << mensajes_.Textos().back();
        if (!c.aviso.empty()) {
            EXPECT_EQ(NumNomAsg, nombresAntes); // nothing taken
            continue;
        }
        ASSERT_EQ(NumNomAsg, static_cast<int>(c.abrev.size()));
        for (int i = 0; i < NumNomAsg; ++i) {
            EXPECT_STREQ(ListaNomAsg[i].ABREV, c.abrev[i].c_str());
            EXPECT_STREQ(ListaNomAsg[i].NOMBRE, c.nombre[i].c_str());
            EXPECT_EQ(ListaNomAsg[i].POND, c.pond[i]);
        }
        // The example's data again, as opening its file does.
        form_->CerrarVentanasHijas();
        ASSERT_EQ(form_->CargarDatos(Original()), 1);
    }
}

} // namespace
