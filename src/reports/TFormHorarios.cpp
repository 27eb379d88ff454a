/*
 * Prints every entity of one kind in a single report, one detail band per entity, with one column
 * per day and period. When those columns do not fit beside the names they are split into column
 * pages: QRNeedData walks the entities of Lista, then starts a new page and walks them again for
 * the next column page. The header handler titles the page's columns, and the detail handler
 * clears and refills each slot's rectangles and labels, which CrearRejilla creates once before the
 * preview.
 */
#include "reports/TFormHorarios.h"

#include "generator/ServiciosSolucion.h"
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Estado.h"
#include "reports/ComposicionCelda.h"
#include "reports/DespachadorImpresion.h"
#include "reports/EstiloInforme.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using informe::EstiloPincel;
using informe::EstiloPluma;

// Set by ImprimirHorarios from the selection dialog and read by FormCreate and the detail handler.
int32_t OrientacionHorarios = 0;
int32_t PapelHorarios = 0;
int32_t DesdeHorarios = 0;
int32_t HastaHorarios = 0;
std::string DepartHorarios;

namespace {
template <std::size_t N>
std::string Campo(const char (&campo)[N])
{
    return std::string(campo, strnlen(campo, N));
}
} // namespace

TFormHorarios::TFormHorarios(QWidget* owner)
{
    (void)owner; // the report lives with its launcher, which frees it after the preview
    QR.Columnas = 1;
    QR.ImprimirSiVacio = false;

    // The header band carries the page number, the title, the centre name and a fixed caption; the
    // day and period titles are added by CrearRejilla.
    QRSysData2 = HeaderBand.Crear<informe::DatoSistema>();
    QRSysData2->dato = informe::DatoSistema::Dato::NumeroPagina;
    QRSysData2->Prefijo = QStringLiteral("P.: ");
    QRSysData2->Situar(264, 2, 80, 17);
    LabTitulo = HeaderBand.Crear<informe::Etiqueta>();
    LabTitulo->AutoSize = true;
    LabTitulo->Situar(0, 18, 0, 17);
    LabCentro = HeaderBand.Crear<informe::Etiqueta>();
    LabCentro->AutoSize = true;
    LabCentro->Situar(0, 37, 0, 17);
    QRLabel7 = HeaderBand.Crear<informe::Etiqueta>();
    QRLabel7->fuente.puntos = 8;
    QRLabel7->Situar(1, 1, 120, 14);
    QRLabel7->Caption = QStringLiteral("Morvadin Q7");
    LabNombreST = DetailBand.Crear<informe::Etiqueta>();

    QR.BeforePrint = [this](bool& seguir) { QRBeforePrint(seguir); };
    QR.NeedData = [this] { return QRNeedData(); };
    HeaderBand.BeforePrint = [this](bool& imprimir) { HeaderBandBeforePrint(imprimir); };
    DetailBand.BeforePrint = [this](bool& imprimir) { DetailBandBeforePrint(imprimir); };
    FormCreate();
}

void TFormHorarios::FormCreate()
{
    QR.orientacion = OrientacionHorarios == 1 ? informe::Orientacion::Horizontal : informe::Orientacion::Vertical;
    QR.papel = PapelHorarios == 1 ? informe::Papel::A3 : informe::Papel::A4;
}

informe::Etiqueta* TFormHorarios::CrearEtiqueta(const QString& texto, double left, double top, double width,
                                                double height)
{
    return EtiquetaRejilla(DetailBand, QR.fuente, texto, left, top, width, height);
}

informe::Forma* TFormHorarios::CrearForma(double left, double top, double width, double height, int32_t color,
                                          EstiloPincel estilo)
{
    informe::Forma* f = FormaRejilla(DetailBand, Config, left, top, width, height, color, estilo);
    f->Visible = false;
    return f;
}

void TFormHorarios::CrearRejilla(ConfigCelda* config)
{
    Config = config;
    // With no configuration nothing is built, and DetailBandBeforePrint then leaves every band
    // unprinted.
    if (!config)
        return;
    QR.fuente = FuenteDeConfig(*config);
    AltoLinea = informe::Informe::AltoTexto(QR.fuente, QStringLiteral("O")) + 2;
    const int mitades = 1 + (MediasHoras ? 1 : 0);
    const double altoCabecera = 2 * AltoLinea + 60;

    // Every line configured: a row taller than the page goes on over the next.
    const int lineasCelda = std::clamp(config->NLin, 1, 10);
    // With half hours each row holds two halves of lineasCelda lines: NLin 3 and AltoLinea 14 give
    // 3 × 2 × 14 + 4 = 88.
    AltoFila = lineasCelda * mitades * AltoLinea + 4;
    LineasMitad1 = lineasCelda;
    LineasMitad2 = MediasHoras ? lineasCelda : 0;
    ultimoItem_ = UltimoItemUsado(*config);
    // Wide enough for the widest text of each item.
    anchosItem_ = AnchosDeItems(*config, QR.fuente, tipo(), false);
    AnchoColumna = AnchoDeCelda(anchosItem_, ultimoItem_, 4);

    // The name column fits the widest name (NOMBRE for teachers, ABREV otherwise), at least 10,
    // plus 10.
    double mayor = 10;
    const int cuenta = CuentaDeTipo(tipo());
    for (int i = 0; i < cuenta; ++i) {
        const std::string nombre = tipo() == TIPO_PROF ? Campo(Lista[i].NOMBRE) : Campo(Lista[i].ABREV);
        mayor = std::max(mayor, informe::Informe::AnchoTexto(QR.fuente, TextoInforme(nombre)));
    }
    AnchoNombre = 10 + mayor;

    // These clamps are written back into the shared ConfigCelda: with NumHoras 8, Desde 0 and
    // Hasta 12 they become 1 and 8, and NumFilas is 8.
    const int horas = std::clamp(NumHoras, 0, 20);
    config->Hasta = std::min(config->Hasta, horas);
    config->Desde = std::max(config->Desde, 1);
    primeraHora_ = config->Desde;
    NumFilas = std::max(0, config->Hasta - config->Desde + 1);

    // At least one column beside the names, and no more than the tables hold.
    ColumnasPorPagina = std::clamp(static_cast<int>((QR.AnchoBanda() - AnchoNombre) / AnchoColumna), 1,
                                   MAX_COLUMNAS_INFORME);
    const int columnas = std::clamp(NumDias, 0, 7) * NumFilas;
    // Rounded up: 5 days of 8 periods are 40 columns, which at 7 a page take (40 + 6) / 7 = 6
    // column pages.
    NumPaginasColumnas = (columnas + ColumnasPorPagina - 1) / ColumnasPorPagina;

    LabNombreST->Situar(0, 2, AnchoNombre - 4, std::trunc(AltoLinea));
    LabNombreST->fuente = QR.fuente;
    HeaderBand.Height = altoCabecera;
    DetailBand.Height = std::trunc(AltoFila + 3);
    // A row taller than the page goes on between its lines, its name again.
    LabNombreST->RepetirHasta = std::numeric_limits<double>::infinity();
    // Break points sit at each line boundary inside the row, for example at 1 to 5 line heights
    // plus 4 for three lines with half hours.
    DetailBand.Cortes.clear();
    for (int l = 1; l < lineasCelda * mitades; ++l)
        DetailBand.Cortes.push_back({l * AltoLinea + 4, 4});
    LabCentro->FijarTexto(TextoInforme(std::string(NombreCentro, strnlen(NombreCentro, sizeof NombreCentro))));
    LabTitulo->FijarTexto(TextoInforme(TituloHorarios(tipo(), " x ")));

    const int32_t fondo = config->Borrador ? informe::Blanco : informe::Plata;
    LabNombreST->Transparente = false;
    LabNombreST->ColorFondo = fondo;
    const int lineas = lineasCelda * mitades;
    // Labels exist only for the slots of one page and are reused for every column page; each slot
    // starts one column width further right.
    for (int a = 0; a < ColumnasPorPagina; ++a) {
        const double x = a * AnchoColumna + AnchoNombre + 2;
        for (auto [destino, top] : {std::pair{&EtiqDia[a], altoCabecera - 2 * AltoLinea - 4},
                                    std::pair{&EtiqHora[a], altoCabecera - AltoLinea - 2}}) {
            auto* e = HeaderBand.Crear<informe::Etiqueta>();
            e->fuente = QR.fuente;
            e->Situar(x, top, AnchoColumna - 4, AltoLinea - 4);
            e->Transparente = false;
            e->ColorFondo = fondo;
            *destino = e;
        }
        const double xr = std::trunc(x);
        // One full-height rectangle per slot, or two half-height ones for the two halves of a
        // period.
        if (!MediasHoras) {
            Rect[a][0] = CrearForma(xr, 2, AnchoColumna - 4, AltoFila - 2, informe::Blanco, EstiloPincel::Transparente);
        } else {
            Rect[a][0] = CrearForma(xr, 2, AnchoColumna - 4, (AltoFila - 2) / 2, informe::Blanco,
                                    EstiloPincel::Transparente);
            Rect[a][1] = CrearForma(xr, (AltoFila - 4) / 2 + 2, AnchoColumna - 4, (AltoFila - 2) / 2,
                                    informe::Blanco, EstiloPincel::Transparente);
        }
        // Sent to the back so the text labels print over the cell's fill.
        for (informe::Forma* f : Rect[a])
            if (f)
                DetailBand.EnviarAtras(f);
        for (int l = 0; l < lineas; ++l) {
            double izquierda = x + 5;
            for (int j = 0; j <= ultimoItem_; ++j) {
                // Each line holds the items side by side at their own widths, plus a whole-line
                // label that the cell texts use.
                EtiqItem[a][l][j] = CrearEtiqueta({}, izquierda, l * AltoLinea + 4, anchosItem_[j] - 1, AltoLinea);
                izquierda += anchosItem_[j];
            }
            EtiqLinea[a][l] = CrearEtiqueta({}, x + 3, l * AltoLinea + 4, AnchoColumna - 7, AltoLinea);
        }
    }
}

void TFormHorarios::QRBeforePrint(bool& seguir)
{
    // Entidad starts at -1 because QRNeedData increments it before each record.
    Entidad = -1;
    PaginaColumnas = 0;
    seguir = true;
}

bool TFormHorarios::QRNeedData()
{
    // With 3 entities and 2 column pages the walk is 0, 1, 2, a new page, then 0, 1, 2 again, then
    // false; an empty list ends at once.
    ++Entidad;
    const int cuenta = CuentaDeTipo(tipo());
    if (Entidad < cuenta)
        return true;
    if (PaginaColumnas + 1 < NumPaginasColumnas && cuenta > 0) {
        ++PaginaColumnas;
        Entidad = 0;
        QR.NuevaPagina();
        return true;
    }
    return false;
}

void TFormHorarios::HeaderBandBeforePrint(bool& imprimir)
{
    imprimir = true;
    RellenarCabecera();
}

void TFormHorarios::RellenarCabecera()
{
    if (NumFilas <= 0)
        return;
    for (int a = 0; a < ColumnasPorPagina; ++a) {
        informe::Etiqueta* dia = EtiqDia[a];
        informe::Etiqueta* hora = EtiqHora[a];
        if (!dia || !hora)
            continue;
        dia->Visible = hora->Visible = false;
        dia->Caption.clear();
        hora->Caption.clear();
        // Slot a shows global column g = page × per-page + a, day g / NumFilas, period g %
        // NumFilas: with 8 periods and 7 per page, slot 2 of page 1 is g 9, day 1, period 1.
        const int g = PaginaColumnas * ColumnasPorPagina + a;
        const int d = g / NumFilas;
        const int k = g % NumFilas;
        if (d >= NumDias)
            continue;
        // The day name goes on the page's first slot and on each day's first period.
        if (a == 0 || k == 0) {
            dia->Caption = TextoInforme(core::Formatear(" %s", NombreDia(d).c_str()));
            dia->Visible = true;
            // The day's other columns on the page show no day: its name may
            // run over them.
            const int libres = std::min(NumFilas - k, ColumnasPorPagina - a);
            // For period 1 at slot 2 that is min(8 - 1, 7 - 2) = 5 columns.
            dia->Width = libres * AnchoColumna - 4;
        }
        hora->Caption = TextoInforme(core::Formatear(" %s", TextoPeriodo(primeraHora_ - 1 + k).c_str()));
        hora->Visible = true;
    }
}

int TFormHorarios::EscribirSesionCelda(int s, int d, int e, int k, int h)
{
    if (!Config || ColumnasPorPagina <= 0 || k < 0 || k >= LineasMitad1 + LineasMitad2)
        return CELDA_ACABADA;
    // h counts half-periods, so h / 2 is the period from 0; with 8 periods, first period 1, day 1
    // and h 4 the column is (8 + 2) % 7 = 3.
    const int columna = (d * NumFilas + h / 2 - primeraHora_ + 1) % ColumnasPorPagina;
    if (columna < 0)
        return CELDA_ACABADA;
    // The entity's occupancy for day d, two entries per period, is copied into a local array;
    // entries past the day, and all of them for an entity without occupancy, stay LIBRE.
    const int huecosDia = 2 * std::clamp(NumHoras, 0, 20);
    int32_t ocupacionDia[40];
    std::fill(std::begin(ocupacionDia), std::end(ocupacionDia), LIBRE);
    if (Lista && e >= 0 && e < CuentaDeTipo(tipo()) && Lista[e].Ocupacion)
        for (int i = 0; i < huecosDia; ++i)
            ocupacionDia[i] = Lista[e].Ocupacion[d * huecosDia + i];
    CeldaImpresa celda;
    celda.config = Config;
    celda.tipo = tipo();
    celda.entidad = e;
    celda.ocupacionDia = ocupacionDia;
    celda.lineasMitad1 = LineasMitad1;
    celda.duraHastaFin = false;
    LineaCelda linea;
    const int resultado = ComponerLineaImpresa(celda, s, d, k, h, linea);
    // Only the items the composed line marks as written get text and become visible; the others
    // keep what the band handler cleared.
    for (int j = 0; j <= ultimoItem_; ++j) {
        informe::Etiqueta* l = EtiqItem[columna][k][j];
        if (l && linea.escrito[j]) {
            l->Caption = TextoInforme(linea.texto[j]);
            l->Visible = true;
        }
    }
    return resultado;
}

void TFormHorarios::DetailBandBeforePrint(bool& imprimir)
{
    const int cuenta = CuentaDeTipo(tipo());
    // Entities outside the list, or a report without configuration or list, print no band.
    if (!Config || !Lista || Entidad < 0 || Entidad >= cuenta) {
        imprimir = false;
        return;
    }
    const int e = Entidad;
    // The range counts entities from 1: Desde 2 and Hasta 4 print indexes 1 to 3. The department
    // filter applies only to teachers and only when no range is set.
    if (DesdeHorarios > 0 && HastaHorarios > 0) {
        if (e + 1 < DesdeHorarios || e + 1 > HastaHorarios) {
            imprimir = false;
            return;
        }
    } else if (tipo() == TIPO_PROF && !DepartHorarios.empty()) {
        if (!core::IgualesSinMayusculas(Campo(Lista[e].DEPART), DepartHorarios)) {
            imprimir = false;
            return;
        }
    }

    const int lineas = LineasMitad1 + LineasMitad2;
    const int huecosDia = 2 * std::clamp(NumHoras, 0, 20);
    const bool medias = MediasHoras != 0;
    // Each half gets the integer half of the row: AltoFila 88 gives 43.
    const double mitad = std::trunc((AltoFila - 2) / 2);
    for (int a = 0; a < ColumnasPorPagina; ++a) {
        informe::Forma* r1 = Rect[a][0];
        informe::Forma* r2 = Rect[a][1];
        if (!r1)
            continue;
        // Geometry, fill and visibility are reset for every band, since the previous entity may
        // have merged the halves or coloured them.
        r1->Top = 2;
        r1->Height = medias ? mitad : std::trunc(AltoFila - 2);
        if (r2) {
            r2->Top = mitad + 2;
            r2->Height = mitad;
        }
        for (informe::Forma* f : {r1, r2}) {
            if (f) {
                f->ColorPincel = informe::Blanco;
                f->estiloPincel = EstiloPincel::Solido;
                f->Visible = false;
            }
        }
        // Every label of the slot is emptied and hidden before this entity's cells are written.
        for (int l = 0; l < lineas; ++l) {
            for (int j = 0; j <= ultimoItem_; ++j) {
                if (informe::Etiqueta* et = EtiqItem[a][l][j]) {
                    et->Caption.clear();
                    et->Visible = false;
                }
            }
            if (informe::Etiqueta* et = EtiqLinea[a][l]) {
                et->Caption.clear();
                et->Visible = false;
            }
        }

        const int g = PaginaColumnas * ColumnasPorPagina + a;
        if (NumFilas <= 0)
            continue;
        const int d = g / NumFilas;
        const int k = g % NumFilas;
        // Slots past the last day or past the day's periods stay blank.
        if (d >= std::clamp(NumDias, 0, 7))
            continue;
        // h is the first half-period of the slot's period and h + 1 the second.
        const int h = 2 * (primeraHora_ - 1 + k);
        if (h >= huecosDia)
            continue;
        // A half may hold a cell text (t) or a session (s) from the occupancy; without occupancy
        // both halves count as LIBRE.
        const int t1 = BuscarTextoCelda(d, h, Lista, e);
        const int t2 = BuscarTextoCelda(d, h + 1, Lista, e);
        const int32_t* ocupacion = Lista[e].Ocupacion;
        const int s1 = ocupacion ? ocupacion[d * huecosDia + h] : LIBRE;
        const int s2 = ocupacion && h + 1 < huecosDia ? ocupacion[d * huecosDia + h + 1] : LIBRE;

        auto mostrar = [&](informe::Forma* rect, int s, int desde, int hasta) {
            rect->Visible = true;
            ColoresSesion c;
            // A session's colours apply only when Config->Color is on and ColoresDeSesion finds
            // them; item labels then take its letter colour, else black, while line labels stay
            // black.
            const bool color = s >= 0 && Config->Color && ColoresDeSesion(s, c);
            if (color) {
                rect->ColorPincel = c.fondo;
                rect->estiloPincel = c.estilo;
            }
            for (int l = desde; l < hasta; ++l) {
                for (int j = 0; j <= ultimoItem_; ++j) {
                    if (informe::Etiqueta* et = EtiqItem[a][l][j]) {
                        et->Visible = true;
                        et->fuente.color = color ? c.letra : informe::Negro;
                    }
                }
                if (informe::Etiqueta* et = EtiqLinea[a][l]) {
                    et->Visible = true;
                    et->fuente.color = informe::Negro;
                }
            }
        };
        auto rellenar = [&](int s, int t, int desde, int hasta) {
            // A half with no session but a cell text prints up to five of its lines, at most 26
            // bytes each, within the half's lines; otherwise ComponerMitad writes the session line
            // by line through EscribirSesionCelda.
            if (s < 0 && t >= 0) {
                if (const TextoCelda* texto = ObtenerTextoCelda(t)) {
                    for (int i = 0; i < 5 && desde + i < hasta; ++i)
                        if (informe::Etiqueta* et = EtiqLinea[a][desde + i])
                            et->Caption = TextoInforme(std::string(texto->Lineas[i], strnlen(texto->Lineas[i], 26)));
                }
                return;
            }
            ComponerMitad(s, desde, hasta, h, [&](int ses, int linea) { return EscribirSesionCelda(ses, d, e, linea, h); });
        };

        mostrar(r1, s1, 0, LineasMitad1);
        rellenar(s1, t1, 0, LineasMitad1);
        if (!medias || !r2)
            continue;
        // The halves merge only when MismoAnillo holds and the second half has no cell text; the
        // second half's lines then stay hidden.
        if (MismoAnillo(s1, s2) && t2 < 0) {
            // One session over both halves: one rectangle of the whole height.
            r2->Visible = false;
            r1->Height = std::trunc(AltoFila - 2);
            continue;
        }
        mostrar(r2, s2, LineasMitad1, lineas);
        rellenar(s2, t2, LineasMitad1, lineas);
    }
    const std::string nombre = tipo() == TIPO_PROF ? Campo(Lista[e].NOMBRE) : Campo(Lista[e].ABREV);
    LabNombreST->Caption = TextoInforme(" " + nombre);
}

// ---- Launch -------------------------------------------------------------------

void ImprimirHorarios(const std::string& pestana)
{
    // Each tab gives the view mode and the ConfigCeldas index; Lista comes from ListaDeTipo(modo -
    // 3), so 1, 2 and 3.
    static const struct {
        const char* pestana;
        int16_t modo;
        int config;
    } tipos[] = {{"TabProfes", 4, 3}, {"TabGrupos", 5, 1}, {"TabAulas", 6, 5}};
    const auto* tipo = std::find_if(std::begin(tipos), std::end(tipos), [&](const auto& t) { return pestana == t.pestana; });
    if (tipo == std::end(tipos))
        return;

    // Filters are cleared before the dialog so a cancelled print leaves none behind.
    DesdeHorarios = HastaHorarios = 0;
    DepartHorarios.clear();
    ConfigCelda* config = &ConfigCeldas[tipo->config];
    // Color is written back after the preview, so a colour choice made for this print lasts only
    // for it.
    const uint8_t color = config->Color;
    SeleccionImpresion sel;
    if (!PedirSeleccionImpresion(pestana, config, sel))
        return;
    OrientacionHorarios = sel.orientacion;
    PapelHorarios = sel.papel;
    DesdeHorarios = sel.desde;
    HastaHorarios = sel.hasta;
    if (pestana == "TabProfes")
        DepartHorarios = sel.departamento;
    // The dialog goes away before the long layout.
    QCoreApplication::processEvents();

    QWidget* owner = MainForm;
    auto form = std::make_unique<TFormHorarios>(owner);
    form->ModoVista = tipo->modo;
    form->Lista = ListaDeTipo(tipo->modo - 3);
    form->Config = config;
    ui::RelojDeArena(true);
    form->CrearRejilla(config);
    ui::RelojDeArena(false);
    informe::VistaPrevia(form->QR, owner, ContextoImprimir);
    config->Color = color;
}

void ImprimirHorarios()
{
    if (MarcoSoluc)
        ImprimirHorarios(MarcoSoluc->PestanaActiva());
}
