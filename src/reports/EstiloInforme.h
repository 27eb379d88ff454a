#pragma once
// What the two timetable reports share besides the cell text: the colours a
// session paints its cell with, the cell font of a view, the printed words
// of the settings read within their fields, and model text as report text.
#include "platform/report/Informe.h"
#include "platform/report/ModeloPaginas.h"
#include "reports/ComposicionCelda.h"

#include <QString>

#include <cstring>
#include <string>

struct ConfigCelda;

struct ColoresSesion {
    int32_t fondo = informe::Blanco;
    informe::EstiloPincel estilo = informe::EstiloPincel::Solido;
    int32_t letra = informe::Negro;
};
// The colours of session s: its connection's when it has one, else its
// subject's. False when s is no session or has neither.
bool ColoresDeSesion(int s, ColoresSesion& colores);

// The font of a view's cell configuration (Arial 10 when it has none).
informe::Fuente FuenteDeConfig(const ConfigCelda& config);

// Windows-1252 text of the model as report text.
QString TextoInforme(const std::string& win1252);
// A NUL-padded text field of the model as report text.
template <std::size_t N>
QString TextoCampo(const char (&campo)[N])
{
    return TextoInforme(std::string(campo, strnlen(campo, N)));
}
// Title of the timetable reports: TextoHorario, the separator and the word of the kind.
std::string TituloHorarios(int tipo, const char* separador);

// A transparent, framed-less label of the grid on the band, in the font given.
informe::Etiqueta* EtiquetaRejilla(informe::Banda& banda, const informe::Fuente& fuente, const QString& texto,
                                   double left, double top, double width, double height);
// A cell rectangle on the band: outline dotted in draft, solid otherwise,
// none without the configuration's lines.
informe::Forma* FormaRejilla(informe::Banda& banda, const ConfigCelda* config, double left, double top, double width,
                             double height, int32_t color, informe::EstiloPincel estilo);

// The width of each item column of a printed cell, the rule of
// AnchosItemsCelda in `fuente`: a code item keeps a figure's width after its
// text; its label, a pixel narrower than the column, holds the text whole.
AnchosItems AnchosDeItems(const ConfigCelda& config, const informe::Fuente& fuente, int tipo, bool duraHastaFin);
// Width of a cell: the widths of its items up to the last one used (100
// when they come to nothing), plus 4; with items, as much more as lets their
// labels, which begin 5 pixels into the cell, end a pixel inside its
// rectangle, `recorte` pixels narrower than the cell.
double AnchoDeCelda(const AnchosItems& anchos, int ultimoItem, double recorte);
