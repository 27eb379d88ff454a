/*
 * Builds the tab-separated text of the selected timetables from the model's occupancy grids and
 * the view's cell configuration, then puts it on the clipboard. TextoHorariosClip checks the mode
 * and the current entity and prepares a Copia with what all cells share. It then filters each
 * entity through Seleccionada and writes either a week table per entity (modes 1..3) or one block
 * of rows per entity under shared headers (modes 4..6). EscribirCelda is the one place a cell's
 * text is made, and CerrarFila turns a row's trailing tab into its line feed.
 */
#include "solution/CopiaPortapapeles.h"

#include "generator/ServiciosSolucion.h"
#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "reports/ComposicionCelda.h"
#include "shell/Configuracion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// strnlen stops at N, so a fixed-size field filled to all N characters is taken whole even without
// a terminating null.
template <std::size_t N>
std::string Campo(const char (&campo)[N])
{
    return std::string(campo, strnlen(campo, N));
}

// What every cell of one copy shares.
struct Copia {
    int tipo = 0;
    const EntidadHorario* lista = nullptr;
    const ConfigCelda* config = nullptr;
    int primero = 0;     // first period shown, from 0
    int ultimo = -1;     // last period shown, from 0
    // Rows per cell for the first and second half of a period; without half hours every row
    // belongs to the first half.
    int filasMitad[2] = {1, 0};
};

Copia PrepararCopia(int modoVista)
{
    Copia c;
    c.tipo = TipoDeVista(modoVista);
    c.lista = ListaDeTipo(c.tipo);
    c.config = ConfigDeVista(modoVista);
    // NLin is clamped to 1..10 and split between the halves, with the first half taking the odd
    // row: with half hours, 5 lines give 3 and 2 rows; without them, 5 and 0.
    const int lineas = std::clamp<int>(c.config->NLin, 1, 10);
    c.filasMitad[0] = MediasHoras ? lineas - lineas / 2 : lineas;
    c.filasMitad[1] = MediasHoras ? lineas / 2 : 0;
    // Desde and Hasta count from 1. A Desde below 1 starts at the first period, and a Hasta beyond
    // NumHoras stops at the last. When Hasta is below Desde, ultimo is below primero and no period
    // rows are written.
    c.primero = std::max(c.config->Desde, 1) - 1;
    c.ultimo = std::min(c.config->Hasta, NumHoras) - 1;
    return c;
}

// The cell of day d, period p (from 0), half `mitad`, row k of entity e,
// ending with its tab.
void EscribirCelda(const Copia& c, int e, int d, int p, int mitad, int k, std::string& texto)
{
    const EntidadHorario& entidad = c.lista[e];
    const int huecosDia = 2 * NumHoras;
    const int hueco = 2 * p + mitad;
    // Each day holds two slots per period, one per half. With NumHoras 6, day 2, period 3, second
    // half is slot 2*12 + 7 = 31.
    const int slot = d * huecosDia + hueco;
    // A missing grid or a slot beyond the week counts as free (-1).
    const int s = entidad.Ocupacion && slot < HuecosSemana() ? entidad.Ocupacion[slot] : -1;
    if (s < 0) {
        // A free slot may carry a cell text. Only its first five lines are used, so rows from k =
        // 5 on stay empty.
        const int t = BuscarTextoCelda(d, hueco, c.lista, e);
        const TextoCelda* libre = t >= 0 ? ObtenerTextoCelda(t) : nullptr;
        if (libre && k < 5)
            texto += Campo(libre->Lineas[k]);
        texto += '\t';
        return;
    }
    CeldaImpresa celda;
    celda.config = c.config;
    celda.tipo = c.tipo;
    celda.entidad = e;
    celda.ocupacionDia = entidad.Ocupacion + d * huecosDia;
    std::string fila;
    // Only a row reported as LINEA_USADA is written. Otherwise the cell stays empty but keeps its
    // tab, so the day columns stay aligned.
    if (ComponerFilaClip(celda, s, k, hueco, d, '\t', " ", fila) == LINEA_USADA)
        texto += fila;
    else
        texto += '\t';
}

// The row's last tab becomes its line feed.
void CerrarFila(std::string& texto)
{
    // Every cell ends in a tab, so the last tab is replaced rather than followed by the line feed;
    // a row ending in anything else just gets the line feed.
    if (!texto.empty() && texto.back() == '\t')
        texto.back() = '\n';
    else
        texto += '\n';
}

bool Seleccionada(const SeleccionClip& sel, int desde, int hasta, const std::string& lista,
                  const std::string& abrevActual, int n, const std::string& abrev)
{
    // The position range applies only when both ends are 1 or more; desde 3 and hasta 5 let
    // entities 3, 4 and 5 through.
    if (desde >= 1 && hasta >= 1 && (n < desde || n > hasta))
        return false;
    // Wrapping both sides in commas matches whole abbreviations: the list "1A,2B" is searched as
    // ",1A,2B," for ",1A,", so an abbreviation "1" does not match "1A".
    if (!lista.empty() && ("," + lista + ",").find("," + abrev + ",") == std::string::npos)
        return false;
    return !sel.soloActual || abrev == abrevActual;
}

void TextoUnaEntidad(const Copia& c, const SeleccionClip& sel, int e, std::string& texto)
{
    const int D = NumDias;
    // The marker and identity rows are padded with D-1 tabs, so they span the D day columns.
    const std::string tabs(std::max(D - 1, 0), '\t');
    if (sel.marcas)
        texto += "ZINICIO" + tabs + "\n";
    if (sel.ident)
        texto += Campo(c.lista[e].ABREV) + tabs + "\n";
    if (sel.dias) {
        texto += '\t';
        for (int d = 0; d < D; ++d)
            texto += NombreDia(d) + '\t';
        CerrarFila(texto);
    }
    for (int p = c.primero; p <= c.ultimo; ++p) {
        for (int mitad = 0; mitad < 2; ++mitad) {
            for (int k = 0; k < c.filasMitad[mitad]; ++k) {
                // The period label goes only on the first row of each half; the other rows keep
                // the column with an empty label.
                if (sel.horas)
                    texto += (k == 0 ? TextoPeriodo(p) : std::string()) + '\t';
                for (int d = 0; d < D; ++d)
                    EscribirCelda(c, e, d, p, mitad, k, texto);
                CerrarFila(texto);
            }
        }
    }
    if (sel.marcas)
        texto += "ZFIN" + tabs + "\n";
}

void CabecerasTabla(const Copia& c, const SeleccionClip& sel, std::string& texto)
{
    // Each day spans one column per period shown, so its name is followed by that many tabs. The
    // leading tab skips the column of entity names.
    const int periodos = std::max(c.ultimo - c.primero + 1, 0);
    if (sel.dias) {
        texto += '\t';
        for (int d = 0; d < NumDias; ++d)
            texto += NombreDia(d) + std::string(periodos, '\t');
        CerrarFila(texto);
    }
    if (sel.horas) {
        texto += '\t';
        for (int d = 0; d < NumDias; ++d)
            for (int p = c.primero; p <= c.ultimo; ++p)
                texto += TextoPeriodo(p) + '\t';
        CerrarFila(texto);
    }
}

void TextoFilaTabla(const Copia& c, int e, std::string& texto)
{
    bool primera = true;
    for (int mitad = 0; mitad < 2; ++mitad) {
        for (int k = 0; k < c.filasMitad[mitad]; ++k) {
            // Teachers are named in full and other kinds by abbreviation, on the first row of the
            // block only.
            if (primera)
                texto += c.tipo == TIPO_PROF ? Campo(c.lista[e].NOMBRE) : Campo(c.lista[e].ABREV);
            primera = false;
            texto += '\t';
            for (int d = 0; d < NumDias; ++d)
                for (int p = c.primero; p <= c.ultimo; ++p)
                    EscribirCelda(c, e, d, p, mitad, k, texto);
            // These rows end with the last cell's tab followed by the line feed; they do not go
            // through CerrarFila.
            texto += '\n';
        }
    }
}

} // namespace

bool TextoHorariosClip(int modoVista, int entidadActual, const SeleccionClip& sel, std::string& texto,
                       std::string& error)
{
    texto.clear();
    error.clear();
    // Modes 1..3 show one entity and 4..6 all entities of a kind; any other page has nothing to
    // copy.
    if (modoVista < 1 || modoVista > 6) {
        error = "La página activa no muestra horarios que copiar.";
        return false;
    }
    const Copia c = PrepararCopia(modoVista);
    const int cuenta = CuentaDeTipo(c.tipo);
    // The current entity is required even for the all-entity views, because its abbreviation feeds
    // the "only current" filter.
    if (!c.lista || entidadActual < 0 || entidadActual >= cuenta) {
        error = "No hay ningún horario actual que copiar.";
        return false;
    }
    const int desde = NumeroDeRango(sel.desde);
    const int hasta = NumeroDeRango(sel.hasta);
    std::string lista = sel.abreviaturas;
    // Trailing spaces are removed so that the last abbreviation in the list can still match.
    while (!lista.empty() && lista.back() == ' ')
        lista.pop_back();
    const std::string abrevActual = Campo(c.lista[entidadActual].ABREV);
    const bool una = modoVista <= 3;

    if (!una)
        CabecerasTabla(c, sel, texto);
    for (int e = 0; e < cuenta; ++e) {
        if (!Seleccionada(sel, desde, hasta, lista, abrevActual, e + 1, Campo(c.lista[e].ABREV)))
            continue;
        if (una)
            TextoUnaEntidad(c, sel, e, texto);
        else
            TextoFilaTabla(c, e, texto);
    }
    // The one-entity output ends with an empty row padded across the day columns.
    if (una)
        texto += std::string(std::max(NumDias - 1, 0), '\t') + "\n";
    return true;
}

bool CopiarHorariosAlPortapapeles(int modoVista, int entidadActual, const SeleccionClip& seleccion)
{
    std::string texto, error;
    if (!TextoHorariosClip(modoVista, entidadActual, seleccion, texto, error)) {
        ui::Mensaje(error);
        return false;
    }
    // The text is built in Windows-1252 and is converted to UTF-8 only here, as it goes to the
    // clipboard.
    QGuiApplication::clipboard()->setText(QString::fromStdString(core::Win1252AUtf8(texto)));
    return true;
}
