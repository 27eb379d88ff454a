// The week grid of the printed timetable of one entity: laid out once for
// the view's cell configuration, refilled for every entity printed, with the
// cells one session fills over several periods or halves joined into blocks.
#include "reports/TFormHorario.h"

#include "generator/ServiciosSolucion.h"
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Formato.h"
#include "reports/ComposicionCelda.h"
#include "reports/EstiloInforme.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using informe::EstiloPincel;
using informe::EstiloPluma;

namespace {

// Every row top, cut and heading of the grid is measured down from this offset.
constexpr double ArribaRejilla = 70; // top of the grid on the band

} // namespace

// Labels take QR.fuente, so CrearRejilla sets the font before it creates any of them.
informe::Etiqueta* TFormHorario::CrearEtiqueta(const QString& texto, double left, double top, double width,
                                               double height)
{
    return EtiquetaRejilla(DetailBand, QR.fuente, texto, left, top, width, height);
}

// The outline follows Config, which CrearRejilla stores first; with a null Config the shape gets
// no outline.
informe::Forma* TFormHorario::CrearForma(double left, double top, double width, double height, int32_t color,
                                         EstiloPincel estilo)
{
    return FormaRejilla(DetailBand, Config, left, top, width, height, color, estilo);
}

// Style 2 draws a dotted line and any other value a solid one; the grid only passes 1.
informe::Forma* TFormHorario::CrearLinea(double left, double top, double width, int estilo)
{
    auto* f = DetailBand.Crear<informe::Forma>();
    f->tipo = informe::Forma::Tipo::LineaHorizontal;
    f->Situar(left, top, width, 2);
    f->pluma = estilo == 2 ? EstiloPluma::Punteada : EstiloPluma::Solida;
    return f;
}

// Top of row r, two pixels below its boundary: with a header of 21 and a cell height of 32, row 2
// starts at 70 + 21 + 64 + 2 = 157. topeCelda(NumFilas) gives the bottom of the grid.
double TFormHorario::topeCelda(int r) const { return ArribaRejilla + AltoCabecera + r * AltoCelda + 2; }

// Widest text per list column: 0 subject abbreviation, 1 group abbreviation, 2 subject name, 3
// teacher name. Each loop stops at the smaller of the loaded count and the array size.
std::array<double, 4> TFormHorario::AnchosLista() const
{
    std::array<double, 4> mayor{};
    auto medir = [&](int k, const QString& texto) {
        mayor[k] = std::max(mayor[k], informe::Informe::AnchoTexto(QR.fuente, texto));
    };
    for (int a = 0; a < std::min(NumNomAsg, MaxNomAsg); ++a) {
        medir(0, TextoCampo(ListaNomAsg[a].ABREV));
        medir(2, TextoCampo(ListaNomAsg[a].NOMBRE));
    }
    for (int g = 0; g < std::min(NumGrup, MaxGrup); ++g)
        medir(1, TextoCampo(ListaGrup[g].ABREV));
    for (int p = 0; p < std::min(NumProf, MaxProf); ++p)
        medir(3, TextoCampo(ListaProf[p].NOMBRE));
    return mayor;
}

// A null configuration is stored and nothing is built; RellenarRejilla and EscribirSesionCelda
// then return at once.
void TFormHorario::CrearRejilla(ConfigCelda* config)
{
    Config = config;
    if (!config)
        return;
    const int dias = std::clamp(NumDias, 0, MAX_DIAS_INFORME);
    const int horas = std::clamp(NumHoras, 0, MAX_FILAS_INFORME);
    // The configuration is changed in place: Hasta is capped at the periods there are and Desde
    // raised to at least 1. Desde 2 and Hasta 7 give 6 rows; a Desde past Hasta gives 0.
    config->Hasta = std::min(config->Hasta, horas);
    config->Desde = std::max(config->Desde, 1);
    primeraHora_ = config->Desde;
    NumFilas = std::clamp(config->Hasta - config->Desde + 1, 0, MAX_FILAS_INFORME);

    QR.fuente = FuenteDeConfig(*config);
    // One text line is the height of "O" plus 2; the width of "O" is the character unit the list
    // columns are sized in.
    AltoLinea = informe::Informe::AltoTexto(QR.fuente, QStringLiteral("O")) + 2;
    AnchoCaracter = informe::Informe::AnchoTexto(QR.fuente, QStringLiteral("O"));
    const int mitades = 1 + (MediasHoras ? 1 : 0);
    AltoCabecera = 1.5 * AltoLinea;

    // Every line configured: a week taller than the page goes on over further
    // pages rather than losing sessions.
    lineasCelda_ = std::clamp(config->NLin, 1, MAX_LINEAS_CELDA);
    // With 2 lines, a line height of 14 and half periods, a cell is 2 * 14 * 2 + 4 = 60 high.
    AltoCelda = lineasCelda_ * AltoLinea * mitades + 4;
    LineasMitad1 = lineasCelda_;
    LineasMitad2 = MediasHoras ? lineasCelda_ : 0;
    ultimoItem_ = UltimoItemUsado(*config);
    // Wide enough for the widest text of each item and for every day's heading.
    anchosItem_ = AnchosDeItems(*config, QR.fuente, ModoVista, true);
    // A recorte of 3 matches the rectangles below, which are drawn 3 pixels narrower than
    // AnchoCelda.
    AnchoCelda = AnchoDeCelda(anchosItem_, ultimoItem_, 3);
    for (int d = 0; d < dias; ++d)
        AnchoCelda = std::max(AnchoCelda, std::ceil(informe::Informe::AnchoTexto(QR.fuente, TextoInforme(core::Formatear(" %s", NombreDia(d).c_str())))) + 3);

    // The first column fits the widest period name (at least 10) plus 10.
    double mayor = 10;
    for (int p = 0; p < horas; ++p)
        mayor = std::max(mayor, informe::Informe::AnchoTexto(QR.fuente, TextoInforme(TextoPeriodo(p))));
    AnchoPrimeraCol = 10 + mayor;

    // Timetables side by side when they fit, unless one per sheet.
    const int m = static_cast<int>(QR.AnchoBanda() / (dias * AnchoCelda + AnchoPrimeraCol + 20));
    QR.Columnas = (m > 1 && !config->UnoSolo) ? std::min(m, 140) : 1;
    // Timetables side by side stand apart by the room the count leaves them.
    QR.EspacioColumnas = QR.Columnas > 1 ? 20 : 0;
    // With UnoSolo, each entity starts a new page.
    DetailBand.ForceNewPage = config->UnoSolo != 0;

    // estimado becomes the band height and pie the top of whatever follows the grid; both grow
    // with the comment and the list.
    double estimado = ArribaRejilla + AltoCabecera + NumFilas * AltoCelda + 40;
    double pie = ArribaRejilla + AltoCabecera + NumFilas * AltoCelda + 20;
    const double anchoBanda = QR.AnchoBanda();
    // Where a timetable taller than the page may go on to the next: between
    // rows of the grid (the rows going on under the day headings again),
    // under the grid, under the comment and between rows of the list.
    DetailBand.Cortes.clear();
    for (int r = 1; r < NumFilas; ++r)
        DetailBand.Cortes.push_back({topeCelda(r), topeCelda(0)});
    DetailBand.Cortes.push_back({pie, ArribaRejilla});
    if (config->Comentarios) {
        // The comment box is six lines high, with its top and height truncated to whole pixels.
        MemoComent->Situar(0, std::trunc(pie), anchoBanda, std::trunc(6 * AltoLinea));
        MemoComent->fuente = QR.fuente;
        MemoComent->Visible = true;
        estimado += 6 * AltoLinea;
        pie += 6 * AltoLinea;
        DetailBand.Cortes.push_back({pie, ArribaRejilla});
    } else {
        // Hidden and collapsed to zero size, so it takes no room.
        MemoComent->Situar(0, 0, 0, 0);
        MemoComent->Visible = false;
    }
    if (config->AnadirListaProf) {
        FilasLista = ContarFilasLista();
        estimado += FilasLista * AltoLinea;
        const double c = AnchoCaracter;
        // Subject abbreviation, group, subject name, teacher: where they
        // stand on a band wide enough for them; on a narrower one (timetables
        // side by side) each as wide as the widest text it can show, no wider,
        // so that the names keep clear of the band's edge.
        double left[4] = {0, 6 * c, 12 * c, 32 * c};
        double width[4] = {5 * c, 5 * c, 20 * c, 30 * c};
        if (left[3] + width[3] > anchoBanda) {
            const std::array<double, 4> mayor = AnchosLista();
            double x = 0;
            for (int k = 0; k < 4; ++k) {
                // The group column is dropped in the group view and the teacher column in the
                // teacher view; a dropped column gets width 0 and takes no room.
                const bool impresa = !(k == 1 && ModoVista == TIPO_GRUP) && !(k == 3 && ModoVista == TIPO_PROF);
                left[k] = x;
                width[k] = impresa ? std::min(width[k], std::ceil(mayor[k])) : 0;
                x += impresa ? width[k] + c : 0;
            }
        }
        // No column runs past the band.
        auto ancho = [&](int k) { return std::max(0.0, std::min(width[k], anchoBanda - left[k])); };
        // At most MAX_FILAS_LISTA rows get labels; every row after the first is a point where the
        // page may break.
        for (int i = 0; i < std::min(FilasLista, MAX_FILAS_LISTA); ++i) {
            const double top = pie + i * AltoLinea;
            ListaAsigAbrev[i] = CrearEtiqueta({}, left[0], top, ancho(0), AltoLinea);
            ListaGrupAbrev[i] = CrearEtiqueta({}, left[1], top, ancho(1), AltoLinea);
            ListaAsigNombre[i] = CrearEtiqueta({}, left[2], top, ancho(2), AltoLinea);
            ListaProfNombre[i] = CrearEtiqueta({}, left[3], top, ancho(3), AltoLinea);
            if (i > 0)
                DetailBand.Cortes.push_back({top, ArribaRejilla});
        }
    }
    // Whole: what the page cannot hold goes on at the cuts above.
    DetailBand.Height = std::trunc(estimado);

    // The centre name is read no further than the size of its field.
    LabCentro->FijarTexto(TextoInforme(std::string(NombreCentro, strnlen(NombreCentro, sizeof NombreCentro))));
    LabTitulo->FijarTexto(TextoInforme(TituloHorarios(ModoVista, " - ")));

    // The day and period headings get a white background in draft and silver otherwise.
    const int32_t fondoCabecera = config->Borrador ? informe::Blanco : informe::Plata;
    auto cabecera = [&](informe::Etiqueta* e) {
        e->Transparente = false;
        e->ColorFondo = fondoCabecera;
    };
    // Each day's controls are a column of the report: a week wider than the
    // page continues on a column page of its own, the period headings again.
    for (int d = 0; d < dias; ++d) {
        informe::Etiqueta* e = CrearEtiqueta(TextoInforme(core::Formatear(" %s", NombreDia(d).c_str())), d * AnchoCelda + AnchoPrimeraCol + 2,
                                             ArribaRejilla + 0.2 * AltoLinea, AnchoCelda - 3, AltoLinea);
        cabecera(e);
        // Columna ties the heading to its day's column page, and RepetirHasta runs down to the
        // bottom of the grid.
        e->Columna = d;
        e->RepetirHasta = topeCelda(NumFilas);
    }
    for (int r = 0; r < NumFilas; ++r)
        cabecera(CrearEtiqueta(TextoInforme(core::Formatear(" %s", TextoPeriodo(primeraHora_ - 1 + r).c_str())), 2, topeCelda(r),
                               AnchoPrimeraCol - 4, AltoLinea));

    const int lineas = lineasCelda_ * mitades;
    for (int d = 0; d < dias; ++d) {
        for (int r = 0; r < NumFilas; ++r) {
            const double x = d * AnchoCelda + AnchoPrimeraCol + 2;
            const double y = topeCelda(r);
            // Without half periods there is one rectangle per cell; with them the second starts
            // (AltoCelda - 4) / 2 lower.
            if (!MediasHoras) {
                Rect[d][r][0] = CrearForma(x, y + 1, AnchoCelda - 3, AltoCelda - 2, informe::Blanco,
                                           EstiloPincel::Transparente);
            } else {
                Rect[d][r][0] = CrearForma(x, y + 1, AnchoCelda - 3, (AltoCelda - 2) / 2, informe::Blanco,
                                           EstiloPincel::Transparente);
                Rect[d][r][1] = CrearForma(x, y + 1 + (AltoCelda - 4) / 2, AnchoCelda - 3, (AltoCelda - 2) / 2,
                                           informe::Blanco, EstiloPincel::Transparente);
            }
            for (informe::Forma* f : Rect[d][r]) {
                if (f) {
                    // Sent behind so that the text labels print over the fill. Only non-null
                    // rectangles are handled.
                    DetailBand.EnviarAtras(f);
                    f->Columna = d;
                }
            }
            for (int i = 0; i < lineas; ++i) {
                double izquierda = x + 5;
                for (int j = 0; j <= ultimoItem_; ++j) {
                    // Item labels start 5 pixels into the cell, at topeCelda(r) + 2 plus one line
                    // per i, and each is a pixel narrower than its item column.
                    EtiqItem[d][r][i][j] = CrearEtiqueta({}, izquierda, ArribaRejilla + AltoCabecera + r * AltoCelda +
                                                                            4 + i * AltoLinea,
                                                         anchosItem_[j] - 1, AltoLinea);
                    EtiqItem[d][r][i][j]->Columna = d;
                    izquierda += anchosItem_[j];
                }
                // A label across the whole line, for the free text of an empty slot.
                EtiqLinea[d][r][i] = CrearEtiqueta({}, x + 3, y + i * AltoLinea, AnchoCelda - 7, AltoLinea);
                EtiqLinea[d][r][i]->Columna = d;
            }
        }
    }

    if (config->Lineas) {
        // One line across the week; a piece per day when the week takes
        // more than one column page.
        const bool cabe = dias * AnchoCelda + AnchoPrimeraCol <= anchoBanda;
        // Each Corte names a period after which a line is drawn at the bottom of its row: with
        // Desde 1, Corte 3 falls below the third row. Values of 0 or less, or outside
        // Desde..Hasta, draw nothing.
        for (int c : {Corte1, Corte2, Corte3, Corte4, Corte5, Corte6}) {
            if (c <= 0 || c < config->Desde || c > config->Hasta)
                continue;
            const double top = ArribaRejilla + AltoCabecera + (c - config->Desde + 1) * AltoCelda;
            if (cabe) {
                CrearLinea(AnchoPrimeraCol + 1, top, dias * AnchoCelda - 1, 1);
                continue;
            }
            for (int d = 0; d < dias; ++d)
                CrearLinea(AnchoPrimeraCol + 1 + d * AnchoCelda, top, AnchoCelda - (d + 1 == dias ? 1 : 0), 1)->Columna = d;
        }
    }
}

int TFormHorario::EscribirSesionCelda(int s, int d, int k, int h)
{
    // h counts half periods from 0: with h = 6 and primeraHora_ 2, the row is 3 - 2 + 1 = 2. Any
    // position outside the grid or line k past both halves returns CELDA_ACABADA.
    const int r = h / 2 - primeraHora_ + 1;
    if (!Config || d < 0 || d >= MAX_DIAS_INFORME || r < 0 || r >= NumFilas || k < 0 ||
        k >= LineasMitad1 + LineasMitad2)
        return CELDA_ACABADA;
    // The cell description is rebuilt on each call from the current state, so OcupacionDia must
    // already hold the day being filled.
    CeldaImpresa celda;
    celda.config = Config;
    celda.tipo = ModoVista;
    celda.entidad = Entidad;
    celda.ocupacionDia = OcupacionDia;
    celda.lineasMitad1 = LineasMitad1;
    celda.duraHastaFin = true;
    LineaCelda linea;
    const int resultado = ComponerLineaImpresa(celda, s, d, k, h, linea);
    for (int j = 0; j <= ultimoItem_; ++j) {
        informe::Etiqueta* e = EtiqItem[d][r][k][j];
        // Only the items the composed line marks as written get text and are made visible; the
        // rest keep the cleared caption.
        if (e && linea.escrito[j]) {
            e->Caption = TextoInforme(linea.texto[j]);
            e->Visible = true;
        }
    }
    return resultado;
}

// Fills the grid for entity e one day at a time: copies the day's occupation, resets each row's
// labels and rectangles, then writes sessions or free text and joins continuing units into blocks.
void TFormHorario::RellenarRejilla(int e)
{
    if (!Config || !Lista)
        return;
    const int dias = std::clamp(NumDias, 0, MAX_DIAS_INFORME);
    const int huecosDia = 2 * std::clamp(NumHoras, 0, MAX_FILAS_INFORME);
    const int lineas = LineasMitad1 + LineasMitad2;
    const bool medias = MediasHoras != 0;

    // A unit is a cell, or a half of it with half periods; a block is a run
    // of units each continuing the one before, shown as its first one.
    struct Unidad {
        informe::Forma* rect = nullptr;
        double top = 0, alto = 0;
    };
    for (int d = 0; d < dias; ++d) {
        // All 40 entries are reset first; then day d's slots are copied from offset d * huecosDia,
        // so with 14 slots a day, day 2 reads entries 28 to 41.
        for (int i = 0; i < 40; ++i)
            OcupacionDia[i] = LIBRE;
        const int32_t* ocupacion = Lista[e].Ocupacion;
        for (int i = 0; i < huecosDia && ocupacion; ++i)
            OcupacionDia[i] = ocupacion[d * huecosDia + i];

        Unidad inicio, ultima;
        bool abierto = false;
        // Stretches the block's first rectangle down to the end of its last unit: a top of 101
        // with a last unit at 133, 30 high, gives a height of 62.
        auto cerrar = [&] {
            if (abierto && ultima.rect != inicio.rect)
                inicio.rect->Height = ultima.top + ultima.alto - inicio.top;
            abierto = false;
        };
        // A continuing unit is hidden and extends the open block; any other closes that block and
        // opens a new one.
        auto seguir = [&](const Unidad& u, bool continua) {
            if (continua && abierto) {
                u.rect->Visible = false;
                ultima = u;
                return;
            }
            cerrar();
            inicio = ultima = u;
            abierto = true;
        };

        for (int r = 0; r < NumFilas; ++r) {
            const int p = primeraHora_ - 1 + r;
            const int h = 2 * p;
            // Rows past the day's slots are left as they were.
            if (h >= huecosDia)
                break;
            // A negative text index means no free text, as the tests below read it; without half
            // periods the second is always -1.
            const int t1 = BuscarTextoCelda(d, h, Lista, e);
            const int t2 = medias ? BuscarTextoCelda(d, h + 1, Lista, e) : -1;
            const int s1 = OcupacionDia[h];
            const int s2 = h + 1 < huecosDia ? OcupacionDia[h + 1] : LIBRE;

            // The labels are reused for each entity, so every caption is cleared and reset to
            // black before anything is written.
            for (int i = 0; i < lineas; ++i) {
                for (int j = 0; j <= ultimoItem_; ++j) {
                    if (informe::Etiqueta* l = EtiqItem[d][r][i][j]) {
                        l->Caption.clear();
                        l->fuente.color = informe::Negro;
                    }
                }
                if (informe::Etiqueta* l = EtiqLinea[d][r][i]) {
                    l->Caption.clear();
                    l->fuente.color = informe::Negro;
                }
            }
            const double base = std::trunc(topeCelda(r));
            Unidad u1{Rect[d][r][0], base + 1, medias ? std::trunc((AltoCelda - 2) / 2) : AltoCelda - 2};
            // A previous entity may have hidden or stretched this rectangle, so its position,
            // size, fill and visibility are all reset.
            u1.rect->Top = u1.top;
            u1.rect->Height = u1.alto;
            u1.rect->ColorPincel = informe::Blanco;
            u1.rect->estiloPincel = EstiloPincel::Solido;
            u1.rect->Visible = true;

            auto colorear = [&](informe::Forma* rect, int s, int desde, int hasta) {
                ColoresSesion c;
                // Colours apply only to a session (s >= 0) with colours set and Config->Color on;
                // the font colour goes to the item labels of lines desde to hasta.
                if (s < 0 || !Config->Color || !ColoresDeSesion(s, c))
                    return;
                rect->ColorPincel = c.fondo;
                rect->estiloPincel = c.estilo;
                for (int i = desde; i < hasta; ++i)
                    for (int j = 0; j <= ultimoItem_; ++j)
                        if (informe::Etiqueta* l = EtiqItem[d][r][i][j])
                            l->fuente.color = c.letra;
            };
            auto textoLibre = [&](int t, int desde, int hasta) {
                const TextoCelda* texto = ObtenerTextoCelda(t);
                if (!texto)
                    return;
                // At most five text lines, each read no further than 26 bytes, and never past the
                // half's last line.
                for (int i = 0; i < 5 && desde + i < hasta; ++i)
                    if (informe::Etiqueta* l = EtiqLinea[d][r][desde + i])
                        l->Caption = TextoInforme(std::string(texto->Lineas[i], strnlen(texto->Lineas[i], 26)));
            };
            auto componer = [&](int s0, int desde, int hasta) {
                // ComponerMitad calls back once per line, each writing through EscribirSesionCelda
                // for this day and half period.
                ComponerMitad(s0, desde, hasta, h, [&](int s, int k) { return EscribirSesionCelda(s, d, k, h); });
            };

            // First half. The first row shown always starts a block.
            colorear(u1.rect, s1, 0, LineasMitad1);
            // The slot before is the previous half with half periods, or the previous period's
            // first half without them.
            const int anterior = medias ? h - 1 : h - 2;
            const bool continua1 = r > 0 && t1 < 0 && anterior >= 0 && MismoAnillo(OcupacionDia[anterior], s1);
            if (!continua1) {
                // Free text is shown only in an empty slot that has some; every other case is
                // composed.
                if (s1 < 0 && t1 >= 0)
                    textoLibre(t1, 0, LineasMitad1);
                else
                    componer(s1, 0, LineasMitad1);
            }
            seguir(u1, continua1);

            // Without half periods the row is complete.
            if (!medias)
                continue;
            // Second half.
            Unidad u2{Rect[d][r][1], std::trunc(base + 1 + (AltoCelda - 4) / 2), std::trunc((AltoCelda - 2) / 2)};
            u2.rect->Top = u2.top;
            u2.rect->Height = u2.alto;
            u2.rect->ColorPincel = informe::Blanco;
            u2.rect->estiloPincel = EstiloPincel::Solido;
            u2.rect->Visible = true;
            // The second half continues the first of the same row when both slots share a ring and
            // it has no free text.
            const bool continua2 = t2 < 0 && MismoAnillo(s1, s2);
            if (!continua2) {
                colorear(u2.rect, s2, LineasMitad1, lineas);
                if (s2 < 0 && t2 >= 0)
                    textoLibre(t2, LineasMitad1, lineas);
                else
                    componer(s2, LineasMitad1, lineas);
            }
            seguir(u2, continua2);
        }
        // Closes the day's last open block before the next day starts a fresh one.
        cerrar();
    }
}
