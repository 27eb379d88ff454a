// Every report of the example school, and the timetables of a school whose
// codes are four wide capitals, on A4 and A3, portrait and landscape, read
// from the laid-out pages (what reaches paper): every text lies inside the
// printable area, no two texts of one band overlap, no text is wider than its
// box, nothing was cut at a band's or the area's edge, no page begins inside
// a connection or an entity without its heading, and every column and every
// row of what is printed reaches some page, each value whole.
#include "reports/TFormConexPrint.h"
#include "reports/TFormConfImp.h"
#include "reports/TFormHorario.h"
#include "reports/TFormHorarios.h"
#include "reports/TFormListas.h"
#include "reports/TFormListasb.h"
#include "reports/TFormListasc.h"
#include "reports/TFormSelecImprimir.h"

#include "dataentry/CuadroPGA.h"
#include "dataentry/ResumenPreferencias.h"
#include "dataentry/Transferencias.h"
#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "platform/ui/Dialogos.h"
#include "reports/ComposicionCelda.h"
#include "reports/EscuelaPrueba.h"
#include "reports/EstiloInforme.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoComentarios.h"
#include "shell/ArchivoDatos.h"
#include "shell/ArchivoSolucion.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "solution/InfoProfesores.h"
#include "solution/ListasSesiones.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using escuela::Q;
using informe::BandaColocada;
using informe::Elemento;
using informe::ModeloPaginas;
using informe::TipoBanda;

// What a report must bring to paper: texts shown whole somewhere (titles,
// headings), and for each detail record (from 1) the texts its bands show,
// each whole.
struct Esperado {
    std::vector<QString> enteros;
    std::map<int, std::vector<QString>> registros;
    // Records that come round again (the rows of each column page of a
    // report that makes its own): record n + ciclo is record n again.
    int ciclo = 0;
};

bool Solapan(const QRectF& a, const QRectF& b)
{
    constexpr double eps = 1e-6;
    return a.left() < b.right() - eps && b.left() < a.right() - eps && a.top() < b.bottom() - eps &&
           b.top() < a.bottom() - eps;
}

// `texto` as a text of the page: whole.
bool Muestra(const Elemento& e, const QString& texto) { return e.texto == texto; }

void Comprobar(const ModeloPaginas& m, const Esperado& esperado)
{
    constexpr double eps = 1e-6;
    ASSERT_FALSE(m.paginas.empty());
    EXPECT_EQ(m.textosRecortados, 0);
    const QRectF area = m.areaImprimible;
    EXPECT_EQ(area, QRectF(informe::MmAPixeles(10), informe::MmAPixeles(10),
                           m.tamano.width() - 2 * informe::MmAPixeles(10),
                           m.tamano.height() - 2 * informe::MmAPixeles(10)));

    std::map<int, std::vector<const Elemento*>> porBanda;
    for (const informe::Pagina& p : m.paginas) {
        for (const Elemento& e : p.elementos) {
            if (e.tipo != Elemento::Tipo::Texto || e.texto.isEmpty())
                continue;
            ASSERT_GE(e.banda, 0);
            porBanda[e.banda].push_back(&e);
            EXPECT_TRUE(e.caja.left() >= area.left() - eps && e.caja.right() <= area.right() + eps &&
                        e.caja.top() >= area.top() - eps && e.caja.bottom() <= area.bottom() + eps)
                << e.texto.toStdString() << " outside the printable area";
            EXPECT_LE(informe::Informe::AnchoTexto(e.fuente, e.texto), e.caja.width() + eps)
                << e.texto.toStdString() << " wider than its box";
        }
    }
    for (const auto& [banda, textos] : porBanda)
        for (size_t i = 0; i < textos.size(); ++i)
            for (size_t j = i + 1; j < textos.size(); ++j)
                EXPECT_FALSE(Solapan(textos[i]->caja, textos[j]->caja))
                    << textos[i]->texto.toStdString() << " over " << textos[j]->texto.toStdString();
    // Detail columns side by side stand apart: no text of one comes within
    // a few pixels of a text of the next on the same line.
    for (const auto& [a, textosA] : porBanda)
        for (const auto& [b, textosB] : porBanda) {
            const BandaColocada& ba = m.bandas[a];
            const BandaColocada& bb = m.bandas[b];
            if (ba.pagina != bb.pagina || bb.caja.left() < ba.caja.right() - eps)
                continue;
            for (const Elemento* x : textosA)
                for (const Elemento* y : textosB)
                    if (x->caja.top() < y->caja.bottom() && y->caja.top() < x->caja.bottom()) {
                        EXPECT_GE(y->caja.left() - x->caja.right(), 10)
                            << x->texto.toStdString() << " beside " << y->texto.toStdString();
                    }
        }

    // A page's first band under its header is never a sub-detail, and its
    // last is never a detail band whose lines begin on the next page.
    std::set<int> empezadas;
    const BandaColocada* anterior = nullptr;
    for (const BandaColocada& b : m.bandas) {
        if (b.tipo == TipoBanda::CabeceraPagina || b.tipo == TipoBanda::Resumen)
            continue;
        if (anterior && anterior->tipo == TipoBanda::Detalle && anterior->pagina != b.pagina &&
            anterior->detalle == b.detalle && anterior->columnas == b.columnas && b.tramo == 0)
            ADD_FAILURE() << "page " << anterior->pagina + 1 << " ends with a heading whose lines begin on the next";
        anterior = &b;
        if (empezadas.insert(b.pagina).second) {
            EXPECT_NE(b.tipo, TipoBanda::SubDetalle) << "page " << b.pagina + 1;
        }
    }
    // A report with records prints something under the header of every page.
    if (!empezadas.empty()) {
        for (size_t p = 0; p < m.paginas.size(); ++p)
            EXPECT_TRUE(std::any_of(m.paginas[p].elementos.begin(), m.paginas[p].elementos.end(),
                                    [&](const Elemento& e) { return m.bandas[e.banda].tipo != TipoBanda::CabeceraPagina; }))
                << "page " << p + 1 << " holds nothing but its header";
    }

    std::set<QString> todos;
    std::map<int, std::vector<const Elemento*>> porRegistro;
    for (const auto& [banda, textos] : porBanda) {
        const BandaColocada& b = m.bandas[banda];
        for (const Elemento* e : textos) {
            todos.insert(e->texto);
            if (b.tipo == TipoBanda::Detalle || b.tipo == TipoBanda::SubDetalle)
                porRegistro[esperado.ciclo > 0 ? (b.detalle - 1) % esperado.ciclo + 1 : b.detalle].push_back(e);
        }
    }
    for (const QString& t : esperado.enteros)
        EXPECT_TRUE(todos.count(t)) << "not on paper: " << t.toStdString();
    for (const auto& [registro, textos] : esperado.registros) {
        const auto& elementos = porRegistro[registro];
        for (const QString& t : textos) {
            if (t.trimmed().isEmpty())
                continue;
            EXPECT_TRUE(std::any_of(elementos.begin(), elementos.end(), [&](const Elemento* e) { return Muestra(*e, t); }))
                << "record " << registro << ": not on paper: " << t.toStdString();
        }
    }
}

// A string grid as the windows show theirs: row 0 the header, and the
// widths the windows measure in the screen font.
class RejillaPrueba : public RejillaTextos {
public:
    std::vector<std::vector<QString>> filas;
    std::vector<int> anchos;
    int ColCount() const override { return static_cast<int>(anchos.size()); }
    int RowCount() const override { return static_cast<int>(filas.size()); }
    int ColWidth(int c) const override { return anchos[c]; }
    QString Cells(int c, int r) const override
    {
        return r < RowCount() && c < static_cast<int>(filas[r].size()) ? filas[r][c] : QString();
    }
};

QFont FuenteDePantalla()
{
    QFont f(QString::fromLatin1(FuentePantalla.Nombre));
    if (FuentePantalla.Tamano > 0)
        f.setPointSize(FuentePantalla.Tamano);
    return f;
}

// A solution window's list page: each column as wide as its sample text, or
// its widest body text, and 8 more.
RejillaPrueba RejillaDeTabla(const TablaTexto& t)
{
    const QFontMetrics medida(FuenteDePantalla());
    RejillaPrueba r;
    std::vector<QString> cabecera;
    for (const std::string& c : t.Cabeceras)
        cabecera.push_back(Q(c));
    r.filas.push_back(cabecera);
    for (const auto& fila : t.Filas) {
        std::vector<QString> f;
        for (const std::string& c : fila)
            f.push_back(Q(c));
        r.filas.push_back(f);
    }
    for (size_t c = 0; c < t.Cabeceras.size(); ++c) {
        const std::string muestra = c < t.Muestras.size() ? t.Muestras[c] : std::string("OOOOOO");
        int ancho = muestra.empty() ? 10 : medida.horizontalAdvance(Q(muestra));
        if (muestra.empty())
            for (size_t f = 1; f < r.filas.size(); ++f)
                if (c < r.filas[f].size())
                    ancho = std::max(ancho, medida.horizontalAdvance(r.filas[f][c]));
        r.anchos.push_back(ancho + 8);
    }
    return r;
}

// The data window's preference summary: columns "O0000000" wide, the second
// halves hidden without half periods.
RejillaPrueba RejillaResumen(int clase)
{
    RejillaPrueba r;
    for (const auto& fila : TextosResumenPref(clase, PatronesResumen{})) {
        std::vector<QString> f;
        for (const std::string& c : fila)
            f.push_back(Q(c));
        r.filas.push_back(f);
    }
    const int ancho = QFontMetrics(FuenteDePantalla()).horizontalAdvance(QStringLiteral("O0000000"));
    for (int c = 0; c < 2 * NumDias + 1; ++c)
        r.anchos.push_back(c >= 2 && c % 2 == 0 && !MediasHoras ? 0 : ancho);
    return r;
}

struct Hoja {
    const char* nombre;
    int papel, orientacion; // the dialogs' items
};

// The week timetables printed from a solution window's tab: one entity's,
// or all of a kind.
struct Horario {
    const char* pestana;
    int tipo;
    bool todos;
};
const Horario kHorarios[] = {
    {"TabProfe", TIPO_PROF, false}, {"TabGrupo", TIPO_GRUP, false}, {"TabAula", TIPO_AULA, false},
    {"TabProfes", TIPO_PROF, true}, {"TabGrupos", TIPO_GRUP, true}, {"TabAulas", TIPO_AULA, true},
};

// What such a report must print whole: the days, the periods shown, and for
// each entity its heading and the texts of its cells (and list).
class Geometria : public ::testing::TestWithParam<Hoja> {
protected:
    void SetUp() override
    {
        dm_ = escuela::Ejemplo(dir_.Ruta(), true);
        ASSERT_NE(dm_, nullptr);
        // The comments file goes beside the data file.
        core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, (dir_ / "INSTITUTO.DAT").c_str());
    }
    void TearDown() override
    {
        dm_.reset();
        NombreCentro[0] = '\0';
        FicheroDatos[0] = '\0';
    }

    // Answers the set-up and selection dialogs with the sheet of the case
    // (lines, the subject list and the comment under each timetable), and
    // keeps the pages of every preview.
    std::unique_ptr<escuela::Impresion> Dialogos()
    {
        const Hoja hoja = GetParam();
        return std::make_unique<escuela::Impresion>(
            [hoja](TFormSelecImprimir& sel) {
                sel.PapelRG->SetItemIndex(hoja.papel);
                sel.OrientaRG->SetItemIndex(hoja.orientacion);
                sel.CBLineas->setChecked(true);
                sel.CBListaProf->setChecked(true);
                sel.CBComentarios->setChecked(true);
                sel.BOKClick();
                return ui::mrOk;
            },
            [hoja](TFormConfImp& conf) {
                conf.PapelRG->SetItemIndex(hoja.papel);
                conf.OrientaRG->SetItemIndex(hoja.orientacion);
                return ui::mrOk;
            });
    }

    void ComprobarHoja(const ModeloPaginas& m)
    {
        const Hoja hoja = GetParam();
        EXPECT_EQ(m.papel, hoja.papel == 1 ? informe::Papel::A3 : informe::Papel::A4);
        EXPECT_EQ(m.orientacion, hoja.orientacion == 1 ? informe::Orientacion::Horizontal
                                                       : informe::Orientacion::Vertical);
    }

    // Every view's cell: these items at these widths, and lines per cell.
    static void Celdas(const std::vector<const char*>& codigos, const std::vector<int>& anchos, int lineas)
    {
        for (ConfigCelda& c : ConfigCeldas) {
            ObjetoFuente* fuente = c.Fuente;
            c = escuela::Config(codigos, anchos, lineas);
            c.Fuente = fuente;
        }
    }

    // The pages a solution window's tab prints on the sheet of the case:
    // its first entity's timetable, or all of its kind.
    ModeloPaginas Imprimir(const Horario& c)
    {
        const auto dialogos = Dialogos();
        if (c.todos)
            ImprimirHorarios(c.pestana);
        else
            ImprimirHorario(c.pestana, std::string(ListaDeTipo(c.tipo)[0].ABREV));
        EXPECT_EQ(dialogos->modelos.size(), 1u);
        if (dialogos->modelos.empty())
            return {};
        ComprobarHoja(dialogos->modelos[0]);
        return dialogos->modelos[0];
    }

    prueba_db::CarpetaTemporal dir_;
    std::unique_ptr<TDataMod> dm_;
    MensajesGuion mensajes_;
};

// The item texts of every session placed for an entity in the periods
// shown, each ring member of the entity on a line of its own up to the
// lines of a cell, and the texts of its subject list. A name item shows
// what of its text its label, the configured width less a pixel, holds.
std::vector<QString> TextosDeEntidad(int tipo, int entidad, const ConfigCelda& config, bool lista)
{
    const informe::Fuente fuente = FuenteDeConfig(config);
    std::vector<QString> r;
    const EntidadHorario& e = ListaDeTipo(tipo)[entidad];
    for (int d = 0; d < NumDias; ++d)
        for (int p = config.Desde - 1; p < config.Hasta; ++p) {
            const int s0 = e.Ocupacion ? e.Ocupacion[d * 2 * NumHoras + 2 * p] : -1;
            for (int s = s0, lineas = 0; s >= 0 && lineas < config.NLin;) {
                if (SesionDeEntidad(*ObtenerSesion(s), tipo, entidad) && ++lineas)
                    for (int j = 0; j < 10; ++j) {
                        const ItemCelda item = ItemDeCodigo(config.Columnas[j]);
                        std::string texto;
                        if (TextoItemSesion(item, s, false, texto))
                            r.push_back(ItemEntero(item) ? Q(texto)
                                                         : informe::Informe::TextoQueCabe(fuente, Q(texto),
                                                                                         config.Anchos[j] - 1));
                    }
                s = SiguienteDelAnillo(s);
                if (s == s0)
                    break;
            }
        }
    if (!lista)
        return r;
    for (int s = 0; s <= UltimaSesion; ++s) {
        const Sesion& ses = *ObtenerSesion(s);
        if (!SesionDeEntidad(ses, tipo, entidad) || ses.Asig < 0)
            continue;
        r.push_back(Q(ListaNomAsg[ses.Asig].ABREV));
        r.push_back(Q(ListaNomAsg[ses.Asig].NOMBRE));
        if (tipo != TIPO_GRUP && GrupResuelto(ses) != NINGUNO)
            r.push_back(Q(ListaGrup[GrupResuelto(ses)].ABREV));
        if (tipo != TIPO_PROF && ProfResuelto(ses) != NINGUNO)
            r.push_back(Q(ListaProf[ProfResuelto(ses)].NOMBRE));
    }
    return r;
}

Esperado EsperadoDeHorarios(const Horario& c, const ConfigCelda& config)
{
    Esperado esperado;
    if (c.todos)
        esperado.ciclo = CuentaDeTipo(c.tipo);
    for (int d = 0; d < NumDias; ++d)
        esperado.enteros.push_back(Q(" " + NombreDia(d)));
    for (int p = config.Desde - 1; p < config.Hasta; ++p)
        esperado.enteros.push_back(Q(" " + TextoPeriodo(p)));
    // The working tables and the arrays hold the entities in one order.
    for (int i = 0; i < CuentaDeTipo(c.tipo); ++i) {
        const EntidadHorario& e = ListaDeTipo(c.tipo)[i];
        auto& textos = esperado.registros[i + 1];
        if (c.todos) {
            const QString nombre = " " + (c.tipo == TIPO_PROF ? Q(e.NOMBRE) : Q(e.ABREV));
            esperado.enteros.push_back(nombre);
            textos.push_back(nombre);
        } else {
            textos.push_back(Q(e.ABREV));
        }
        for (const QString& t : TextosDeEntidad(c.tipo, i, config, !c.todos))
            textos.push_back(t);
    }
    return esperado;
}

TEST_P(Geometria, TimetablesOfOneEntityAndOfAllOfAKind)
{
    // The first teacher's comment, a line or more under the grid.
    const char* comentario = "Jefa de estudios: atiende a las familias los martes y los jueves a primera hora, y "
                             "coordina las guardias de la biblioteca durante todo el curso.";
    core::CopiarTexto(ComentarioHorario, 310, comentario);
    SalvarComentario(ListaProf, 0);
    for (const Horario& c : kHorarios) {
        SCOPED_TRACE(c.pestana);
        const ModeloPaginas m = Imprimir(c);
        const ConfigCelda& config = *ConfigDeVista(c.todos ? c.tipo + 3 : c.tipo);
        Comprobar(m, EsperadoDeHorarios(c, config));

        if (c.tipo == TIPO_PROF && !c.todos) {
            // The comment's lines, across the band, read as the comment.
            std::map<double, QString> lineas;
            for (const informe::Pagina& p : m.paginas)
                for (const Elemento& e : p.elementos) {
                    const BandaColocada& b = m.bandas[e.banda];
                    if (e.tipo == Elemento::Tipo::Texto && b.detalle == 1 && b.tipo == TipoBanda::Detalle &&
                        std::abs(e.caja.width() - b.caja.width()) < 1e-6)
                        lineas[e.caja.top()] = e.texto;
                }
            QStringList leido;
            for (const auto& [top, linea] : lineas)
                leido << linea;
            EXPECT_EQ(leido.join(' '), QString::fromLatin1(comentario));
        }

        if (c.todos) {
            // Every day and period shown heads a column of some page: on
            // each page the period headings, left to right, under the day
            // heading that begins at or before them.
            std::set<QString> columnas;
            for (const informe::Pagina& p : m.paginas) {
                std::map<double, QString> dias, horas;
                double filaHoras = 0;
                for (const Elemento& e : p.elementos)
                    if (e.tipo == Elemento::Tipo::Texto && e.opaco && m.bandas[e.banda].tipo == TipoBanda::CabeceraPagina)
                        filaHoras = std::max(filaHoras, e.caja.top());
                for (const Elemento& e : p.elementos) {
                    if (e.tipo != Elemento::Tipo::Texto || !e.opaco || e.texto.isEmpty() ||
                        m.bandas[e.banda].tipo != TipoBanda::CabeceraPagina)
                        continue;
                    (e.caja.top() == filaHoras ? horas : dias)[e.caja.left()] = e.texto;
                }
                for (const auto& [x, hora] : horas) {
                    auto dia = dias.upper_bound(x + 1e-6);
                    ASSERT_NE(dia, dias.begin()) << hora.toStdString();
                    columnas.insert(std::prev(dia)->second + "/" + hora);
                }
            }
            std::set<QString> semana;
            for (int d = 0; d < NumDias; ++d)
                for (int p = config.Desde - 1; p < config.Hasta; ++p)
                    semana.insert(Q(" " + NombreDia(d)) + "/" + Q(" " + TextoPeriodo(p)));
            EXPECT_EQ(columnas, semana);
        }
    }
}

TEST_P(Geometria, NameItemsKeepTheWidthSetAndEachGroupsWeekItsSheet)
{
    // The subject's name at its usual width of 40 beside the teacher's and
    // the group's codes: the name cut to that width, the codes whole.
    Celdas({"As40", "Pr4", "Gr"}, {40, 40, 40}, 2);
    for (const Horario& c : kHorarios) {
        SCOPED_TRACE(c.pestana);
        const ModeloPaginas m = Imprimir(c);
        const ConfigCelda& config = *ConfigDeVista(c.todos ? c.tipo + 3 : c.tipo);
        Comprobar(m, EsperadoDeHorarios(c, config));
        if (c.todos || c.tipo != TIPO_GRUP)
            continue;
        // Each group's week, its list and comment on one sheet, as before
        // codes were widened: 30 A4 portrait pages for the 30 groups.
        std::map<int, std::set<int>> hojas;
        for (const BandaColocada& b : m.bandas)
            if (b.detalle > 0 && b.tipo != TipoBanda::CabeceraPagina)
                hojas[b.detalle].insert(b.pagina);
        EXPECT_EQ(int(hojas.size()), NumGrup);
        for (const auto& [grupo, paginas] : hojas)
            EXPECT_EQ(paginas.size(), 1u) << Q(ListaGrup[grupo - 1].ABREV).toStdString();
        if (GetParam().papel == 0 && GetParam().orientacion == 0) {
            EXPECT_EQ(int(m.paginas.size()), NumGrup);
        }
    }
}

TEST_P(Geometria, WideCodesFullCellsAndLongSubjectListsPrintWhole)
{
    // Every code four wide capitals; the group MWMW has 13 subjects and a
    // cell of four sessions at once; 9 periods a day.
    dm_.reset();
    prueba_db::CarpetaTemporal carpeta;
    dm_ = escuela::Ancha(carpeta.Ruta());
    ASSERT_NE(dm_, nullptr);
    core::CopiarTexto(FicheroDatos, sizeof FicheroDatos, (carpeta / "ANCHA.DAT").c_str());
    ASSERT_EQ(NumHoras, 9);
    int grande = 0;
    while (grande < NumGrup && Q(ListaGrup[grande].ABREV) != "MWMW")
        ++grande;
    ASSERT_LT(grande, NumGrup);
    // The views' default cells (two lines, subject, teacher and group), and
    // four lines of subject, teacher, group and room.
    struct Celda {
        const char* nombre;
        std::vector<const char*> codigos;
        int lineas;
    } celdas[] = {{"2 lineas", {"As4", "Pr4", "Gr"}, 2}, {"4 lineas", {"As4", "Pr4", "Gr", "Au4"}, 4}};
    for (const Celda& celda : celdas) {
        SCOPED_TRACE(celda.nombre);
        Celdas(celda.codigos, std::vector<int>(celda.codigos.size(), 40), celda.lineas);
        for (const Horario& c : kHorarios) {
            SCOPED_TRACE(c.pestana);
            const ModeloPaginas m = Imprimir(c);
            const ConfigCelda& config = *ConfigDeVista(c.todos ? c.tipo + 3 : c.tipo);
            Comprobar(m, EsperadoDeHorarios(c, config));

            // Each code stands at least a millimetre clear of the text after
            // it on its line.
            for (const informe::Pagina& p : m.paginas)
                for (const Elemento& e : p.elementos) {
                    if (e.tipo != Elemento::Tipo::Texto || e.texto.size() != 4 ||
                        e.texto.contains(QRegularExpression(QStringLiteral("[^MW]"))))
                        continue;
                    const double fin = e.caja.left() + informe::Informe::AnchoTexto(e.fuente, e.texto) - 1;
                    const Elemento* siguiente = nullptr;
                    for (const Elemento& o : p.elementos)
                        if (o.tipo == Elemento::Tipo::Texto && !o.texto.isEmpty() && o.banda == e.banda &&
                            o.caja.top() == e.caja.top() && o.caja.left() > e.caja.left() &&
                            (!siguiente || o.caja.left() < siguiente->caja.left()))
                            siguiente = &o;
                    if (siguiente) {
                        EXPECT_GE(siguiente->caja.left() - fin, informe::MmAPixeles(1))
                            << e.texto.toStdString() << " before " << siguiente->texto.toStdString();
                    }
                }

            // A timetable that goes on to another page heads it again.
            for (const BandaColocada& b : m.bandas) {
                if (b.tipo != TipoBanda::Detalle || b.tramo == 0 || c.todos)
                    continue;
                const QString abrev = Q(ListaDeTipo(c.tipo)[b.detalle - 1].ABREV);
                const auto& elementos = m.paginas[b.pagina].elementos;
                EXPECT_TRUE(std::any_of(elementos.begin(), elementos.end(), [&](const Elemento& e) {
                    return &m.bandas[e.banda] == &b && e.texto == abrev;
                })) << "page " << b.pagina + 1 << " goes on with " << abrev.toStdString() << " without its heading";
            }
        }
    }
    // The big group's list: 13 rows.
    int filas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
        filas += SesionDeEntidad(*ObtenerSesion(s), TIPO_GRUP, grande);
    EXPECT_EQ(filas, 13);
}

TEST_P(Geometria, TableListsOfEveryDataTabAndOfTheErrors)
{
    dm_->TablaErrores.Open();
    for (const char* texto : {"Falta el aula de MAT en 1A",
                              "La fila 12 de asignaturas pide 30 alumnos y el aula AU12 admite 25; el grupo E1A no "
                              "cabe en ella"}) {
        dm_->TablaErrores.Append();
        dm_->TablaErrores.SetAsString("TEXTO", texto);
        dm_->TablaErrores.SetAsString("TABLA", "Asignaturas");
        dm_->TablaErrores.Post();
    }
    // The example distributes no subject among teachers: one row that does.
    db::Cursor& reparto = dm_->TablaAsigProf;
    reparto.Append();
    for (auto [campo, valor] : {std::pair{"N", "10"}, {"ASIG", "MAT"}, {"NIVEL", "ESO"}, {"CURSO", "1"},
                                {"PR1", "MRL1"}, {"NGR1", "2"}, {"PR10", "MSM1"}, {"NGR10", "3"}})
        reparto.SetAsString(campo, valor);
    reparto.Post();
    const std::vector<CampoPersistente> rejillaErrores = {{"TEXTO", "Errores", 100, true, "", ""}};
    struct Caso {
        const char* pestana;
        bool errores;
        const std::vector<CampoPersistente>* rejilla;
    } casos[] = {
        {"TabNomAsg", false, &dm_->CamposNomAsg}, {"TabAsig", false, &dm_->CamposAsig},
        {"TabProfes", false, nullptr},             {"TabGrupos", false, nullptr},
        {"TabAulas", false, nullptr},              {"TabAsigProf", false, nullptr},
        {"TabProfes", true, &rejillaErrores},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.errores ? "Errores" : c.pestana);
        const auto dialogos = Dialogos();
        TFormListas form(nullptr);
        ASSERT_TRUE(form.FormCreate(ElegirLista(*dm_, c.pestana, c.errores), c.rejilla ? *c.rejilla : std::vector<CampoPersistente>{}));
        const ModeloPaginas m = form.QR.Componer();
        ComprobarHoja(m);
        Esperado esperado;
        for (const TFormListas::Columna& col : form.Columnas)
            esperado.enteros.push_back(col.titulo->Caption);
        // Every field of the table but those the list leaves out: the colours
        // of the subject names, the preferences of the assignment rows, and
        // the two halves of the mark strings.
        db::Cursor& tabla = *form.TablaLista;
        const std::set<std::string> omitidos =
            c.errores                                  ? std::set<std::string>{}
            : std::string(c.pestana) == "TabNomAsg"    ? std::set<std::string>{"COLORFUENT", "COLORFONDO", "ESTILOFOND"}
            : std::string(c.pestana) == "TabAsig"      ? std::set<std::string>{"PREF"}
            : std::string(c.pestana) == "TabAsigProf" ? std::set<std::string>{}
                                                       : std::set<std::string>{"CUAD1", "CUAD2"};
        std::vector<int> campos;
        for (int i = 0; i < tabla.FieldCount(); ++i)
            if (!omitidos.count(tabla.FieldDef(i).nombre))
                campos.push_back(i);
        EXPECT_EQ(form.Columnas.size(), campos.size());
        int registro = 0;
        for (tabla.First(); !tabla.Eof(); tabla.Next()) {
            auto& textos = esperado.registros[++registro];
            for (int campo : campos)
                textos.push_back(Q(tabla.AsString(campo)));
        }
        ASSERT_GT(registro, 0);
        Comprobar(m, esperado);
    }
}

TEST_P(Geometria, StringGridListsOfEverySolutionListAndThePreferenceSummaries)
{
    // Three sessions fixed and three marked, so that those lists have rows too.
    for (int s = 0, fijas = 0, marcadas = 0; s <= UltimaSesion && (fijas < 3 || marcadas < 3); ++s) {
        Sesion* ses = ObtenerSesion(s);
        if (!ses || ses->Hueco < 0)
            continue;
        if (fijas++ < 3)
            ses->Flags |= FLAG_FIJA;
        else if (marcadas++ < 3)
            ses->Flags |= FLAG_MARCADA;
    }
    struct Caso {
        const char* rejilla;
        std::function<RejillaPrueba()> crear;
    } casos[] = {
        {"SGSinColocar", [] { return RejillaDeTabla(TablaListaSesiones(ClaseLista::SinColocar)); }},
        {"SGLibres", [] { return RejillaDeTabla(TablaListaSesiones(ClaseLista::Reasignadas)); }},
        {"SGFijas", [] { return RejillaDeTabla(TablaListaSesiones(ClaseLista::Fijas)); }},
        {"SGMarcadas", [] { return RejillaDeTabla(TablaListaSesiones(ClaseLista::Marcadas)); }},
        {"SGProfDisp", [] { return RejillaDeTabla(ProfesoresDisponibles()); }},
        {"SGInfHorProf", [] { return RejillaDeTabla(InformeHorariosProfesores()); }},
        {"SGResPref", [] { return RejillaResumen(0); }},
        {"SGResPref", [] { return RejillaResumen(2); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rejilla);
        const RejillaPrueba rejilla = c.crear();
        const auto dialogos = Dialogos();
        TFormListasb form(nullptr);
        ASSERT_TRUE(form.FormCreate(&rejilla, TituloRejilla(c.rejilla)));
        const ModeloPaginas m = form.QR.Componer();
        ComprobarHoja(m);
        // Columns hidden on screen are not the list's.
        Esperado esperado;
        for (int r = 0; r <= form.UltimaFila; ++r)
            for (int col = 0; col < rejilla.ColCount(); ++col)
                if (rejilla.ColWidth(col) > 0)
                    (r == 0 ? esperado.enteros : esperado.registros[r]).push_back(rejilla.Cells(col, r));
        esperado.enteros.erase(std::remove_if(esperado.enteros.begin(), esperado.enteros.end(),
                                              [](const QString& t) { return t.isEmpty(); }),
                               esperado.enteros.end());
        Comprobar(m, esperado);
    }
}

TEST_P(Geometria, CrossTablesConnectionListAndStructures)
{
    const char ejes[][2] = {{'P', 'G'}, {'P', 'A'}, {'G', 'P'}, {'G', 'A'}, {'A', 'P'}, {'A', 'G'}};
    for (const auto& eje : ejes) {
        SCOPED_TRACE(std::string(eje, 2));
        CuadroPGA cuadro;
        cuadro.TipoFilasPGA = eje[0];
        cuadro.TipoColumnasPGA = eje[1];
        cuadro.LlenarCeldasPGA();
        const auto dialogos = Dialogos();
        TFormListasc form(nullptr);
        ASSERT_TRUE(form.FormCreate(cuadro));
        const ModeloPaginas m = form.QR.Componer();
        ComprobarHoja(m);
        Esperado esperado;
        for (int k = 0; k < cuadro.NumColumnasDatos(); ++k)
            esperado.enteros.push_back(Q(cuadro.AbrevColumna(k + 1)));
        const char tercero = cuadro.TipoTercero();
        for (int f = 0; f < cuadro.NumFilasDatos(); ++f) {
            auto& textos = esperado.registros[f + 1];
            textos.push_back(Q(cuadro.AbrevFila(f + 1)));
            for (int k = 0; k < cuadro.NumColumnasDatos(); ++k) {
                const int fila = cuadro.ObtenerCeldaPGA(f + 1, k + 1);
                if (const FilaAsig* a = fila >= 0 && fila < NumFilasAsig ? ObtenerFilaAsig(fila) : nullptr)
                    textos.push_back(Q(tercero == 'A' ? a->ASIG : tercero == 'G' ? a->GRUP : a->PROF));
            }
        }
        Comprobar(m, esperado);
    }

    // The assignment rows under each connection or entity, by the field
    // that links them: every column of each.
    auto filas = [](const char* campo, const std::string& valor) {
        db::Cursor asig;
        asig.SetDatabaseName("Talvex");
        asig.SetTableName("asig.DBF");
        asig.Open();
        std::vector<QString> textos;
        for (asig.First(); !asig.Eof(); asig.Next()) {
            if (Q(asig.AsString(campo)).trimmed() != Q(valor).trimmed())
                continue;
            for (const char* c : {"N", "ASIG", "GRUP", "PROF", "AULA", "NALUM", "NHORAS", "SESI", "TIPO", "NCON",
                                  "TIPOCON", "NIVELCON", "SESICON"})
                textos.push_back(Q(asig.AsString(c)));
        }
        return textos;
    };
    const std::vector<QString> titulos = {"Nº", "Asig", "Grupo", "Prof", "Aula", "NALUM", "NºH", "Sesiones", "TIPO",
                                          "NCon", "TipCon", "NivCon"};
    {
        SCOPED_TRACE("Lista de conexiones");
        const auto dialogos = Dialogos();
        ImprimirConexiones();
        const std::vector<ModeloPaginas>& modelos = dialogos->modelos;
        ASSERT_EQ(modelos.size(), 1u);
        ComprobarHoja(modelos[0]);
        Esperado esperado{titulos, {}};
        db::Cursor& conex = dm_->TablaConex;
        int registro = 0;
        for (conex.First(); !conex.Eof(); conex.Next()) {
            auto& textos = esperado.registros[++registro];
            textos = filas("NCON", conex.AsString("ABREV"));
            textos.push_back(Q(conex.AsString("ABREV")));
        }
        ASSERT_GT(registro, 0);
        Comprobar(modelos[0], esperado);
    }
    struct Estructura {
        const char* pestana;
        const char* campo;
        db::Cursor* tabla;
    } estructuras[] = {{"TabProfes", "PROF", &dm_->TablaProf}, {"TabGrupos", "GRUP", &dm_->TablaGrup},
                       {"TabAulas", "AULA", &dm_->TablaAula}};
    for (const Estructura& e : estructuras) {
        SCOPED_TRACE(e.pestana);
        const auto dialogos = Dialogos();
        TFormEstructPr form(nullptr);
        ASSERT_TRUE(form.FormCreate(e.pestana));
        const ModeloPaginas m = form.QR.Componer();
        ComprobarHoja(m);
        Esperado esperado{titulos, {}};
        int registro = 0;
        db::Cursor& tabla = form.Table1;
        for (tabla.First(); !tabla.Eof(); tabla.Next()) {
            auto& textos = esperado.registros[++registro];
            textos = filas(e.campo, tabla.AsString("ABREV"));
            textos.push_back(Q(tabla.AsString("ABREV")));
        }
        ASSERT_GT(registro, 0);
        Comprobar(m, esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(Hojas, Geometria,
                         ::testing::Values(Hoja{"A4Vertical", 0, 0}, Hoja{"A4Horizontal", 0, 1},
                                           Hoja{"A3Vertical", 1, 0}, Hoja{"A3Horizontal", 1, 1}),
                         [](const ::testing::TestParamInfo<Hoja>& info) { return std::string(info.param.nombre); });

} // namespace
