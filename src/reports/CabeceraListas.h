#pragma once
// What the list reports share: the page header (the title in bold, the
// centre name below it, "Morvadin Q7" and the date and time of printing, a
// line below), the screen font of the data grids as their font, and the
// letter "O" of that font as their measure.
#include "platform/db/Cursor.h"
#include "platform/report/Informe.h"

#include <QString>

#include <utility>
#include <vector>

struct CabeceraLista {
    informe::Etiqueta* LabelTitulo = nullptr;
    informe::Etiqueta* LabelCentro = nullptr;
    informe::Etiqueta* QRLabel7 = nullptr;
    informe::DatoSistema* QRSysData1 = nullptr;
};

// FuentePantalla as a report font (Arial 10 when it names none).
informe::Fuente FuenteListas();

// Height and width of "O" in the font.
struct MedidaLetra {
    double H = 0, W = 0;
};
MedidaLetra MedirO(const informe::Fuente& fuente);

// Builds the page header on the report's page-header band across the
// report's band width (so after the paper is chosen): `alto` pixels high, or
// as high as its lines need in `fuente`, with room at its foot for a line of
// column titles `altoTitulos` high (none with 0), which stand at the band's
// height less that line and 2 pixels. The centre name is NombreCentro.
CabeceraLista CrearCabeceraLista(informe::Informe& qr, double alto, const informe::Fuente& fuente,
                                 const QString& titulo, double altoTitulos = 0);

// The width of the date and time of printing in `fuente`, whatever their figures.
double AnchoFechaHora(const informe::Fuente& fuente);

// Height of a detail line of a list: 20 pixels, or as much as a line of
// `fuente` needs, 2 pixels above it and 2 below.
double AltoFilaLista(const informe::Fuente& fuente);

// The centre name (NombreCentro) shown again, as it stands when a run begins.
void MostrarCentro(CabeceraLista& cabecera);

class QWidget;

// The frame of the table, string-grid and cross-table lists: the report with
// its 75-pixel page header and its 20-pixel detail band, whose events go to
// the form's handlers.
class TFormListaBase {
public:
    explicit TFormListaBase(QWidget* owner);
    virtual ~TFormListaBase() = default;
    TFormListaBase(const TFormListaBase&) = delete;
    TFormListaBase& operator=(const TFormListaBase&) = delete;

    informe::Informe QR;
    informe::Banda& BandaTitulo = QR.CabeceraPagina;
    informe::Banda& BandaDetalle = QR.Detalle;
    CabeceraLista Cabecera;

    // After the page set-up: the screen font as the report's, the page
    // header with `titulo` and room for the column titles, and detail lines
    // as tall as the font needs. The measure of the font's "O".
    MedidaLetra PrepararLista(const QString& titulo);
    // The top of the column titles in the page header.
    double TopTitulos() const { return BandaTitulo.Height - medida_.H - 2; }

    virtual void QRBeforePrint(bool& seguir) = 0;
    virtual bool QRNeedData() = 0;
    virtual void BandaDetalleBeforePrint(bool& imprimir) = 0;

protected:
    QWidget* owner_ = nullptr;

private:
    MedidaLetra medida_;
};

// True for a field of a working table that holds a code or figures: a
// number, or a text shorter than a name (names, departments, preference
// codes and messages take 20 characters or more). Its list column widens by
// AnchoEntero to the widest text the field holds; a name is cut to its
// column.
bool CampoDeCodigo(const db::DefCampo& campo);
// The widest text, in `fuente`, that field `campo` holds in the rows the
// cursor shows (0 when none).
double AnchoMayorCampo(const db::Cursor& tabla, int campo, const informe::Fuente& fuente);
// A figure's width in `fuente`: the room a code keeps after its text.
double AnchoCifra(const informe::Fuente& fuente);

// A fixed-size label (no auto size, no wrap) of a column: its text keeps the
// whole characters that fit its width.
informe::Etiqueta* EtiquetaFija(informe::Banda& banda, const informe::Fuente& fuente, const QString& texto,
                                double left, double top, double width, double height);

// The columns of a list side by side from `x`: each as wide as the report
// gives it, or as its title needs when that is more, but no wider than the
// band allows. The first `cabecera` columns (fewer when they would take more
// than a third of the band) head the rows, repeated on every column page;
// the others are the report's data columns (informe::Control::Columna), 0
// for the first of them.
struct ColumnaLista {
    double left = 0, width = 0;
    int columna = -1;
};
std::vector<ColumnaLista> ColumnasLista(const informe::Informe& qr, const informe::Fuente& fuente, double x,
                                        const std::vector<std::pair<double, QString>>& anchosYTitulos,
                                        int cabecera = 1);
