#pragma once
// The page model a report run produces: pages of positioned texts,
// rectangles and lines, in report pixels (1/96 inch) from the top-left corner
// of the sheet. The painter backend draws it; tests read it.
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

namespace informe {

constexpr double PixelesPorPulgada = 96.0;
inline double MmAPixeles(double mm) { return mm * PixelesPorPulgada / 25.4; }

enum class Papel : uint8_t { A4, A3 };
enum class Orientacion : uint8_t { Vertical, Horizontal };

// Windows brush styles in the order the model stores them (ESTILOFOND).
enum class EstiloPincel : uint8_t {
    Solido = 0,
    Transparente = 1,
    Horizontal = 2,
    Vertical = 3,
    DiagonalAdelante = 4,
    DiagonalAtras = 5,
    Cruz = 6,
    DiagonalCruz = 7,
};
// A stored style byte as a brush style; anything past the eight is solid.
inline EstiloPincel EstiloPincelDe(int32_t valor)
{
    const int v = valor & 0xFF;
    return v <= 7 ? static_cast<EstiloPincel>(v) : EstiloPincel::Solido;
}

enum class EstiloPluma : uint8_t { Solida, Punteada, Transparente };
enum class Alineacion : uint8_t { Izquierda, Centro, Derecha };

// A font as reports name it. Colours are Windows values (red in the low byte).
struct Fuente {
    QString familia = QStringLiteral("Arial");
    double puntos = 10;
    bool negrita = false;
    int32_t color = 0;
    bool operator==(const Fuente&) const = default;
};

constexpr int32_t Blanco = 0xFFFFFF;
constexpr int32_t Plata = 0xC0C0C0;
constexpr int32_t Negro = 0;

enum class TipoBanda : uint8_t { CabeceraPagina, Detalle, SubDetalle, Resumen };

struct Elemento {
    enum class Tipo : uint8_t { Texto, Rectangulo, Linea };
    Tipo tipo = Tipo::Texto;
    QRectF caja; // a line runs along the middle of its box
    int banda = -1;   // the placed band it belongs to (ModeloPaginas::bandas)
    int columna = -1; // the data column of its control (Control::Columna)

    // Texts: one line, whose width in the report's measure is at most the
    // box's (the layout keeps the whole characters that fit).
    QString texto;
    Fuente fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool opaco = false; // the box is filled with colorFondo first
    int32_t colorFondo = Blanco;

    // Rectangles and lines.
    int32_t colorPincel = Blanco;
    EstiloPincel estiloPincel = EstiloPincel::Solido;
    EstiloPluma pluma = EstiloPluma::Solida;
};

struct Pagina {
    std::vector<Elemento> elementos; // in painting order
};

// A band as it was placed on a page.
struct BandaColocada {
    TipoBanda tipo = TipoBanda::Detalle;
    int pagina = 0;  // index in ModeloPaginas::paginas
    int detalle = 0; // the detail record it belongs to (from 1; 0 before the first)
    int columnas = 0; // the column page of a report wider than its band (from 0)
    int tramo = 0;    // the piece of a band cut over several pages (from 0)
    QRectF caja;
};

struct ModeloPaginas {
    Papel papel = Papel::A4;
    Orientacion orientacion = Orientacion::Vertical;
    QSizeF tamano; // of the sheet, report pixels
    QRectF areaImprimible; // the sheet less its margins: nothing lies outside it
    std::vector<Pagina> paginas;
    std::vector<BandaColocada> bandas;
    // Texts that lost characters, or were left out, at the edge of their band
    // or of the printable area (not at their own box's).
    int textosRecortados = 0;
};

// Size of a sheet in report pixels.
QSizeF TamanoHoja(Papel papel, Orientacion orientacion);

} // namespace informe
