/*
 * Paints and drives an owner-drawn grid: per-column widths in anchos_ and per-row heights in
 * altos_, each followed by a line of linea_ pixels, with leading fixed columns and rows that never
 * scroll. The scroll bars count scrolled cells, not pixels, so izq_ is fijasCol_ plus the bar's
 * value, and arriba_ likewise. The current cell stays in the scrolling part. Shape setters
 * re-clamp it, then call AjustarBarras and Invalidar. Pintar draws the lines first, then hands
 * each shown cell to AlDibujarCelda.
 */
#include "platform/grid/RejillaDibujo.h"

#include "platform/grid/LienzoQt.h"
#include "platform/ui/QtTeclas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace rejilla {

namespace {
constexpr int MargenBorde = 3; // pixels either side of a heading border that grab it
// The interval between automatic steps while a drag holds the pointer outside the grid.
constexpr int PasoAutomaticoMs = 60;
} // namespace

RejillaDibujo::RejillaDibujo(QWidget* padre) : QAbstractScrollArea(padre)
{
    // Pintar fills its whole zone before anything else, so Qt need not clear the background.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held, so the split cursors can follow heading borders.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // One step is one cell, since the bars count cells.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    autoPaso_ = new QTimer(this);
    autoPaso_->setInterval(PasoAutomaticoMs);
    connect(autoPaso_, &QTimer::timeout, this, [this] { PasoAutomatico(); });
    // A new grid has five columns and five rows of the default size.
    anchos_.assign(5, anchoDefecto_);
    altos_.assign(5, altoDefecto_);
    AjustarBarras();
}

RejillaDibujo::~RejillaDibujo() = default;

// ---- Shape ------------------------------------------------------------------

void RejillaDibujo::FijarColumnas(int n)
{
    // At least one column remains; fixed columns beyond the new count are dropped, and MoverCelda
    // pulls the current cell back inside.
    n = std::max(n, 1);
    anchos_.resize(n, anchoDefecto_);
    fijasCol_ = std::min(fijasCol_, n);
    MoverCelda(col_, fila_);
    AjustarBarras();
    Invalidar();
}

void RejillaDibujo::FijarFilas(int n)
{
    n = std::max(n, 1);
    altos_.resize(n, altoDefecto_);
    fijasFil_ = std::min(fijasFil_, n);
    MoverCelda(col_, fila_);
    AjustarBarras();
    Invalidar();
}

void RejillaDibujo::FijarFijas(int columnas, int filas)
{
    fijasCol_ = std::clamp(columnas, 0, Columnas());
    fijasFil_ = std::clamp(filas, 0, Filas());
    MoverCelda(col_, fila_);
    AjustarBarras();
    Invalidar();
}

void RejillaDibujo::FijarAnchoPorDefecto(int ancho)
{
    // Every column takes the new default, including any sized one by one.
    anchoDefecto_ = std::max(ancho, 0);
    std::fill(anchos_.begin(), anchos_.end(), anchoDefecto_);
    AjustarBarras();
    Invalidar();
}

void RejillaDibujo::FijarAltoPorDefecto(int alto)
{
    altoDefecto_ = std::max(alto, 0);
    std::fill(altos_.begin(), altos_.end(), altoDefecto_);
    AjustarBarras();
    Invalidar();
}

int RejillaDibujo::AnchoColumna(int c) const
{
    return c >= 0 && c < Columnas() ? anchos_[c] : 0;
}

int RejillaDibujo::AltoFila(int r) const
{
    return r >= 0 && r < Filas() ? altos_[r] : 0;
}

void RejillaDibujo::FijarAnchoColumna(int c, int ancho)
{
    if (c < 0 || c >= Columnas())
        return;
    anchos_[c] = std::max(ancho, 0);
    AjustarBarras();
    Invalidar();
}

void RejillaDibujo::FijarAltoFila(int r, int alto)
{
    if (r < 0 || r >= Filas())
        return;
    altos_[r] = std::max(alto, 0);
    AjustarBarras();
    Invalidar();
}

void RejillaDibujo::FijarAnchoLinea(int ancho)
{
    // Lines are either 0 or 1 pixel wide.
    linea_ = std::clamp(ancho, 0, 1);
    AjustarBarras();
    Invalidar();
}

// ---- Current cell and scrolling -----------------------------------------------

void RejillaDibujo::MoverCelda(int c, int r)
{
    // The current cell never lies in the fixed part: with one fixed column and five columns, c is
    // held to 1..4.
    const int nc = std::clamp(c, fijasCol_, std::max(fijasCol_, Columnas() - 1));
    const int nr = std::clamp(r, fijasFil_, std::max(fijasFil_, Filas() - 1));
    if (nc != col_ || nr != fila_) {
        col_ = nc;
        fila_ = nr;
        Invalidar();
    }
}

void RejillaDibujo::FijarCelda(int c, int r)
{
    MoverCelda(c, r);
    MostrarCelda(col_, fila_);
}

void RejillaDibujo::FijarPrimeraColumna(int c)
{
    // The bar clamps the value to its range, and a changed value reaches scrollContentsBy, which
    // updates izq_.
    horizontalScrollBar()->setValue(c - fijasCol_);
}

void RejillaDibujo::FijarPrimeraFila(int r)
{
    verticalScrollBar()->setValue(r - fijasFil_);
}

// If c lies before the first shown column, that column becomes c. Otherwise the first column moves
// right one at a time until c's right edge fits the viewport or c is first. Example: a fixed part
// of 51 pixels, columns of 80 plus a line of 1, and a viewport of 300; from izq_ 1, showing c 5
// gives 456, then 375, then 294, which fits, so izq becomes 3. A fixed or out-of-range index
// leaves that axis as it is.
void RejillaDibujo::MostrarCelda(int c, int r)
{
    const int ancho = viewport()->width();
    const int alto = viewport()->height();
    int izq = izq_;
    int arriba = arriba_;
    if (c >= fijasCol_ && c < Columnas()) {
        if (c < izq)
            izq = c;
        int fijo = 0;
        for (int i = 0; i < fijasCol_; ++i)
            fijo += anchos_[i] + linea_;
        auto derecha = [&] {
            int x = fijo;
            for (int i = izq; i <= c; ++i)
                x += anchos_[i] + linea_;
            return x;
        };
        while (izq < c && derecha() > ancho)
            ++izq;
    }
    if (r >= fijasFil_ && r < Filas()) {
        if (r < arriba)
            arriba = r;
        int fijo = 0;
        for (int i = 0; i < fijasFil_; ++i)
            fijo += altos_[i] + linea_;
        auto abajo = [&] {
            int y = fijo;
            for (int i = arriba; i <= r; ++i)
                y += altos_[i] + linea_;
            return y;
        };
        while (arriba < r && abajo() > alto)
            ++arriba;
    }
    FijarPrimeraColumna(izq);
    FijarPrimeraFila(arriba);
}

// Counts the scrolling rows from arriba_ whose bottom, line included, lies within the viewport; a
// row cut by the bottom edge is not counted. The count sets the page step and the PageUp and
// PageDown jump.
int RejillaDibujo::FilasVisibles() const
{
    int y = 0;
    for (int i = 0; i < fijasFil_; ++i)
        y += altos_[i] + linea_;
    int n = 0;
    for (int i = arriba_; i < Filas(); ++i) {
        y += altos_[i] + linea_;
        if (y > viewport()->height())
            break;
        ++n;
    }
    return n;
}

int RejillaDibujo::ColumnasVisibles() const
{
    int x = 0;
    for (int i = 0; i < fijasCol_; ++i)
        x += anchos_[i] + linea_;
    int n = 0;
    for (int i = izq_; i < Columnas(); ++i) {
        x += anchos_[i] + linea_;
        if (x > viewport()->width())
            break;
        ++n;
    }
    return n;
}

// Finds the greatest first scrolling index from which all the remaining cells fit in the space the
// fixed ones leave, walking back from the end. Example: five rows of 20, a line of 1, one fixed
// row and space 70 leave 49; rows 4 and 3 use 42, and row 2 would need 63, so the result is 3.
int RejillaDibujo::MaxPrimera(const std::vector<int>& tamanos, int fijas, int espacio) const
{
    int disponible = espacio;
    for (int i = 0; i < fijas; ++i)
        disponible -= tamanos[i] + linea_;
    const int n = int(tamanos.size());
    int primera = n;
    int usado = 0;
    while (primera - 1 >= fijas && usado + tamanos[primera - 1] + linea_ <= disponible) {
        usado += tamanos[primera - 1] + linea_;
        --primera;
    }
    // Even the last one alone does not fit: it may still be scrolled to.
    return std::max(fijas, std::min(primera, n - 1));
}

void RejillaDibujo::AjustarBarras()
{
    // setRange may clamp the bar's value and call scrollContentsBy; the flag makes that call do
    // nothing, and the positions are compared once afterwards.
    ajustando_ = true;
    const int maxFila = MaxPrimera(altos_, fijasFil_, viewport()->height());
    const int maxCol = MaxPrimera(anchos_, fijasCol_, viewport()->width());
    verticalScrollBar()->setRange(0, maxFila - fijasFil_);
    horizontalScrollBar()->setRange(0, maxCol - fijasCol_);
    verticalScrollBar()->setPageStep(std::max(1, FilasVisibles()));
    horizontalScrollBar()->setPageStep(std::max(1, ColumnasVisibles()));
    ajustando_ = false;
    // Read after setRange, which may have lowered the values.
    const int arriba = fijasFil_ + verticalScrollBar()->value();
    const int izq = fijasCol_ + horizontalScrollBar()->value();
    if (arriba != arriba_ || izq != izq_) {
        arriba_ = arriba;
        izq_ = izq;
        Invalidar();
    }
}

void RejillaDibujo::scrollContentsBy(int, int)
{
    // The pixel deltas are ignored; the positions come from the bar values.
    if (ajustando_)
        return;
    arriba_ = fijasFil_ + verticalScrollBar()->value();
    izq_ = fijasCol_ + horizontalScrollBar()->value();
    Invalidar();
}

void RejillaDibujo::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    AjustarBarras();
}

QSize RejillaDibujo::sizeHint() const
{
    return QSize(400, 300);
}

// ---- Geometry ---------------------------------------------------------------------

int RejillaDibujo::XColumna(int c) const
{
    // Fixed columns are measured from 0, and scrolling ones from the end of the fixed part,
    // counting from izq_. INT_MIN marks an index out of range or scrolled off to the left, while a
    // column past the right edge still gets its x.
    if (c < 0 || c >= Columnas())
        return INT_MIN;
    int x = 0;
    if (c < fijasCol_) {
        for (int i = 0; i < c; ++i)
            x += anchos_[i] + linea_;
        return x;
    }
    if (c < izq_)
        return INT_MIN;
    for (int i = 0; i < fijasCol_; ++i)
        x += anchos_[i] + linea_;
    for (int i = izq_; i < c; ++i)
        x += anchos_[i] + linea_;
    return x;
}

int RejillaDibujo::YFila(int r) const
{
    if (r < 0 || r >= Filas())
        return INT_MIN;
    int y = 0;
    if (r < fijasFil_) {
        for (int i = 0; i < r; ++i)
            y += altos_[i] + linea_;
        return y;
    }
    if (r < arriba_)
        return INT_MIN;
    for (int i = 0; i < fijasFil_; ++i)
        y += altos_[i] + linea_;
    for (int i = arriba_; i < r; ++i)
        y += altos_[i] + linea_;
    return y;
}

Rect RejillaDibujo::RectCelda(int c, int r) const
{
    const int x = XColumna(c);
    const int y = YFila(r);
    // A cell that is not shown, or that starts at or past the viewport's edge, gets an empty Rect;
    // one cut by the edge keeps its full size.
    if (x == INT_MIN || y == INT_MIN || x >= viewport()->width() || y >= viewport()->height())
        return {};
    return {x, y, x + anchos_[c], y + altos_[r]};
}

bool RejillaDibujo::CeldaEn(int x, int y, int& c, int& r) const
{
    c = r = -1;
    if (x < 0 || y < 0)
        return false;
    // Each border includes the line after the cell, so a point on a grid line belongs to the cell
    // left of (above) it; a point past the last cell gives -1.
    auto buscar = [this](int p, const std::vector<int>& tamanos, int fijas, int primera) {
        int borde = 0;
        for (int i = 0; i < fijas; ++i) {
            borde += tamanos[i] + linea_;
            if (p < borde)
                return i;
        }
        for (int i = primera; i < int(tamanos.size()); ++i) {
            borde += tamanos[i] + linea_;
            if (p < borde)
                return i;
        }
        return -1;
    };
    const int cc = buscar(x, anchos_, fijasCol_, izq_);
    const int rr = buscar(y, altos_, fijasFil_, arriba_);
    if (cc < 0 || rr < 0)
        return false;
    c = cc;
    r = rr;
    return true;
}

// ---- Painting ---------------------------------------------------------------------

void RejillaDibujo::Invalidar()
{
    // update only schedules a repaint; several calls before it runs give one paint.
    viewport()->update();
}

void RejillaDibujo::CursorArrastre(bool activo)
{
    if (activo)
        viewport()->setCursor(Qt::DragMoveCursor);
    else
        viewport()->unsetCursor();
}

void RejillaDibujo::Pintar(Lienzo& lienzo)
{
    Pintar(lienzo, Rect{0, 0, viewport()->width(), viewport()->height()});
}

void RejillaDibujo::Pintar(Lienzo& lienzo, const Rect& zona)
{
    const int ancho = viewport()->width();
    const int alto = viewport()->height();
    // The whole zone starts in the cell colour, which is what the space past the last cell shows.
    lienzo.Estilo = EstiloPincel::Solido;
    lienzo.ColorPincel = ColorCeldas;
    lienzo.Rellenar(zona);

    // The shown columns and rows with their left (top) edges.
    struct Tramo {
        int indice, inicio;
    };
    std::vector<Tramo> cols, filas;
    // Stops at the first item that would start at or past limite, and returns the edge after the
    // last listed one and its line, where the lines end.
    auto listar = [](std::vector<Tramo>& lista, const std::vector<int>& tamanos, int fijas,
                     int primera, int linea, int limite) {
        int p = 0;
        for (int i = 0; i < fijas && p < limite; ++i) {
            lista.push_back({i, p});
            p += tamanos[i] + linea;
        }
        for (int i = primera; i < int(tamanos.size()) && p < limite; ++i) {
            lista.push_back({i, p});
            p += tamanos[i] + linea;
        }
        return p;
    };
    const int finX = listar(cols, anchos_, fijasCol_, izq_, linea_, ancho);
    const int finY = listar(filas, altos_, fijasFil_, arriba_, linea_, alto);

    // The lines go first: a painter that draws past its cell covers them.
    if (linea_ > 0) {
        // The edge just past the last shown fixed row (column) and its line; 0 when none is shown.
        int finFijasY = 0;
        for (const Tramo& f : filas)
            if (f.indice < fijasFil_)
                finFijasY = f.inicio + altos_[f.indice] + linea_;
        int finFijasX = 0;
        for (const Tramo& c : cols)
            if (c.indice < fijasCol_)
                finFijasX = c.inicio + anchos_[c.indice] + linea_;
        for (const Tramo& c : cols) {
            // Each line lies on the pixel just after its cell; lines outside the zone, with one
            // pixel of slack before it, are skipped.
            const int x = c.inicio + anchos_[c.indice];
            if (x < zona.left - 1 || x > zona.right)
                continue;
            const bool fija = c.indice < fijasCol_;
            // A fixed column's line runs the full height in the fixed colour. A scrolling column's
            // line is drawn only with LineasVerticales, in the fixed colour across the fixed rows
            // and in ColorLineas below them.
            if (fija || LineasVerticales) {
                lienzo.ColorPluma = ColorLineasFijas;
                lienzo.Linea(x, 0, x, fija ? finY : finFijasY);
                if (!fija) {
                    lienzo.ColorPluma = ColorLineas;
                    lienzo.Linea(x, finFijasY, x, finY);
                }
            }
        }
        for (const Tramo& f : filas) {
            const int y = f.inicio + altos_[f.indice];
            if (y < zona.top - 1 || y > zona.bottom)
                continue;
            const bool fija = f.indice < fijasFil_;
            // The same for rows, under LineasHorizontales.
            if (fija || LineasHorizontales) {
                lienzo.ColorPluma = ColorLineasFijas;
                lienzo.Linea(0, y, fija ? finX : finFijasX, y);
                if (!fija) {
                    lienzo.ColorPluma = ColorLineas;
                    lienzo.Linea(finFijasX, y, finX, y);
                }
            }
        }
    }

    // Read once per paint, then set on the canvas for each cell.
    const QFont fuente = font();
    const bool foco = hasFocus();
    for (const Tramo& f : filas) {
        const int y = f.inicio;
        const int bajo = y + altos_[f.indice];
        // Painters reach a pixel or two past their cell (merged blocks,
        // break lines): cells that touch the zone's margin are painted too.
        if (bajo + 2 < zona.top || y - 2 >= zona.bottom)
            continue;
        for (const Tramo& c : cols) {
            const int x = c.inicio;
            const int derecha = x + anchos_[c.indice];
            if (derecha + 2 < zona.left || x - 2 >= zona.right)
                continue;
            const Rect rect{x, y, derecha, bajo};
            const bool fija = c.indice < fijasCol_ || f.indice < fijasFil_;
            // Fixed cells carry only CeldaFija; the current cell is selected, and focused only
            // while the grid has focus.
            int estado = fija ? CeldaFija : 0;
            if (!fija && c.indice == col_ && f.indice == fila_)
                estado |= CeldaSeleccionada | (foco ? CeldaEnfocada : 0);
            // The canvas state is reset for each cell, since a painter may change it and the next
            // cell must start from the same brush, colours and font.
            lienzo.Estilo = EstiloPincel::Solido;
            lienzo.ColorPincel = fija ? ColorFijas : ColorCeldas;
            lienzo.ColorFuente = ColorFuenteRejilla;
            lienzo.ColorPluma = Qt::black;
            lienzo.FijarFuente(fuente);
            // Without DibujoPorDefecto a scrolling cell gets no fill of its own and is left to its
            // painter, over the zone's fill.
            if (DibujoPorDefecto || fija)
                lienzo.Rellenar(rect);
            if (AlDibujarCelda)
                AlDibujarCelda(lienzo, c.indice, f.indice, rect, estado);
        }
    }
}

void RejillaDibujo::paintEvent(QPaintEvent* evento)
{
    // A new canvas for each paint event, since the painter exists only inside it.
    QPainter pintor(viewport());
    LienzoQt lienzo(pintor);
    Pintar(lienzo, Rect::De(evento->rect()));
}

// ---- Mouse --------------------------------------------------------------------

int RejillaDibujo::BordeColumna(int x, int y) const
{
    // A border grabs only in the fixed rows, the headings. The first column whose right edge lies
    // within MargenBorde of x wins, and columns scrolled off are skipped.
    int c, r;
    if (!CeldaEn(x, y, c, r) || r >= fijasFil_)
        return -1;
    for (int i = 0; i < Columnas(); ++i) {
        const int izq = XColumna(i);
        if (izq == INT_MIN)
            continue;
        const int borde = izq + anchos_[i];
        if (std::abs(x - borde) <= MargenBorde)
            return i;
    }
    return -1;
}

int RejillaDibujo::BordeFila(int x, int y) const
{
    int c, r;
    // The same for rows, within the fixed columns.
    if (!CeldaEn(x, y, c, r) || c >= fijasCol_)
        return -1;
    for (int i = 0; i < Filas(); ++i) {
        const int arriba = YFila(i);
        if (arriba == INT_MIN)
            continue;
        const int borde = arriba + altos_[i];
        if (std::abs(y - borde) <= MargenBorde)
            return i;
    }
    return -1;
}

void RejillaDibujo::mousePressEvent(QMouseEvent* evento)
{
    const QPoint p = evento->position().toPoint();
    const Qt::MouseButton boton = evento->button();
    // Focus is taken first, before any callback runs.
    setFocus(Qt::MouseFocusReason);
    if (boton == Qt::LeftButton) {
        int borde;
        // The press point minus the current width is kept, so the width follows the pointer: width
        // 80 pressed at x 200 keeps 120, and x 230 then gives 110. A border press returns before
        // the cell moves or AlPulsarRaton runs.
        if (RedimensionarColumnas && (borde = BordeColumna(p.x(), p.y())) >= 0) {
            estado_ = Estado::AnchoColumna;
            redimensionada_ = borde;
            origenRedim_ = p.x() - anchos_[borde];
            return;
        }
        if (RedimensionarFilas && (borde = BordeFila(p.x(), p.y())) >= 0) {
            estado_ = Estado::AltoFila;
            redimensionada_ = borde;
            origenRedim_ = p.y() - altos_[borde];
            return;
        }
    }
    int c, r;
    // A left or right press in a scrolling cell moves the current cell; a press in a fixed cell
    // does not.
    if ((boton == Qt::LeftButton || boton == Qt::RightButton) && CeldaEn(p.x(), p.y(), c, r)
        && c >= fijasCol_ && r >= fijasFil_)
        MoverCelda(c, r);
    if (boton == Qt::LeftButton) {
        estado_ = Estado::Seleccionando;
        puntero_ = p;
    }
    // Runs for every button, after the cell has moved.
    if (AlPulsarRaton)
        AlPulsarRaton(boton, evento->modifiers(), p.x(), p.y());
}

void RejillaDibujo::SeguirPuntero(const QPoint& p)
{
    puntero_ = p;
    const bool fuera = p.x() < 0 || p.y() < 0 || p.x() >= viewport()->width()
                       || p.y() >= viewport()->height();
    int c, r;
    // Negative coordinates are held at 0, so a pointer above or left still picks the first shown
    // cell, and taking the max with izq_ and arriba_ turns a fixed cell into the first scrolled
    // one shown. Past the right or bottom edge, CeldaEn may find nothing and the cell stays.
    if (CeldaEn(std::max(p.x(), 0), std::max(p.y(), 0), c, r))
        MoverCelda(std::max(c, izq_), std::max(r, arriba_));
    // The timer runs only while the pointer is outside the viewport.
    if (fuera && !autoPaso_->isActive())
        autoPaso_->start();
    else if (!fuera)
        autoPaso_->stop();
}

void RejillaDibujo::PasoAutomatico()
{
    // The timer stops itself once the drag has ended.
    if (estado_ != Estado::Seleccionando) {
        autoPaso_->stop();
        return;
    }
    // Each tick steps one cell toward the side the pointer left by, and FijarCelda scrolls that
    // cell into view.
    int c = col_, r = fila_;
    if (puntero_.y() >= viewport()->height())
        r = std::min(r + 1, Filas() - 1);
    else if (puntero_.y() < 0)
        r = std::max(r - 1, fijasFil_);
    if (puntero_.x() >= viewport()->width())
        c = std::min(c + 1, Columnas() - 1);
    else if (puntero_.x() < 0)
        c = std::max(c - 1, fijasCol_);
    FijarCelda(c, r);
}

void RejillaDibujo::mouseMoveEvent(QMouseEvent* evento)
{
    const QPoint p = evento->position().toPoint();
    switch (estado_) {
    case Estado::Seleccionando:
        SeguirPuntero(p);
        return;
    case Estado::AnchoColumna:
        // A dragged width or height never goes below 1.
        FijarAnchoColumna(redimensionada_, std::max(1, p.x() - origenRedim_));
        return;
    case Estado::AltoFila:
        FijarAltoFila(redimensionada_, std::max(1, p.y() - origenRedim_));
        return;
    case Estado::Normal:
        break;
    }
    // Outside a drag, only a split cursor is cleared, so a cursor from CursorArrastre stays.
    if (RedimensionarColumnas && BordeColumna(p.x(), p.y()) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (RedimensionarFilas && BordeFila(p.x(), p.y()) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else if (viewport()->cursor().shape() == Qt::SplitHCursor
             || viewport()->cursor().shape() == Qt::SplitVCursor)
        viewport()->unsetCursor();
}

void RejillaDibujo::mouseReleaseEvent(QMouseEvent* evento)
{
    const QPoint p = evento->position().toPoint();
    // Kept from before the release, so the end of a resize does not reach AlSoltarRaton.
    const Estado antes = estado_;
    // Only the left button ends a drag.
    if (evento->button() == Qt::LeftButton) {
        estado_ = Estado::Normal;
        autoPaso_->stop();
    }
    if (antes == Estado::AnchoColumna || antes == Estado::AltoFila)
        return;
    if (AlSoltarRaton)
        AlSoltarRaton(evento->button(), evento->modifiers(), p.x(), p.y());
}

void RejillaDibujo::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // The second press of a double click is first handled as a press (focus, cell, AlPulsarRaton);
    // then AlDobleClic runs for the left button.
    mousePressEvent(evento);
    const QPoint p = evento->position().toPoint();
    if (evento->button() == Qt::LeftButton && AlDobleClic)
        AlDobleClic(p.x(), p.y());
}

void RejillaDibujo::contextMenuEvent(QContextMenuEvent* evento)
{
    // With a handler set, the event is taken; without one, the base class handles it.
    if (AlMenuContextual) {
        AlMenuContextual(evento->globalPos());
        evento->accept();
        return;
    }
    QAbstractScrollArea::contextMenuEvent(evento);
}

// ---- Keys ---------------------------------------------------------------------

bool RejillaDibujo::TabuladorEnFin(bool siguiente) const
{
    // Forward, the end is the last cell; backward, it is the first scrolling cell.
    return siguiente ? col_ >= Columnas() - 1 && fila_ >= Filas() - 1 : col_ <= fijasCol_ && fila_ <= fijasFil_;
}

bool RejillaDibujo::focusNextPrevChild(bool siguiente)
{
    // Tab walks the cells; past the last one (before the first) it goes on
    // to the next (previous) control: nothing wraps round.
    if (Tabuladores && !TabuladorEnFin(siguiente))
        return false; // Tab reaches keyPressEvent
    return QAbstractScrollArea::focusNextPrevChild(siguiente);
}

// The repaint updates the CeldaEnfocada flag of the current cell.
void RejillaDibujo::focusInEvent(QFocusEvent* evento)
{
    QAbstractScrollArea::focusInEvent(evento);
    Invalidar();
}

void RejillaDibujo::focusOutEvent(QFocusEvent* evento)
{
    QAbstractScrollArea::focusOutEvent(evento);
    Invalidar();
}

void RejillaDibujo::keyPressEvent(QKeyEvent* evento)
{
    const int tecla = evento->key();
    const Qt::KeyboardModifiers mods = ui::Modificadores(*evento);
    // The callback sees the key first; returning true means it took the key.
    if (AlPulsarTecla && AlPulsarTecla(tecla, mods)) {
        evento->accept();
        return;
    }
    const bool control = mods & Qt::ControlModifier;
    int c = col_, r = fila_;
    switch (tecla) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    // A page is the number of rows fully shown, at least one; FijarCelda clamps the result.
    case Qt::Key_PageUp: r -= std::max(1, FilasVisibles()); break;
    case Qt::Key_PageDown: r += std::max(1, FilasVisibles()); break;
    case Qt::Key_Home:
        c = fijasCol_;
        if (control)
            r = fijasFil_;
        break;
    case Qt::Key_End:
        c = Columnas() - 1;
        if (control)
            r = Filas() - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // At either end, or with Tabuladores off, the base class gets the key and focus moves on.
        if (!Tabuladores || TabuladorEnFin(tecla == Qt::Key_Tab && !(mods & Qt::ShiftModifier))) {
            QAbstractScrollArea::keyPressEvent(evento);
            return;
        }
        // Tab wraps from the last column to the first scrolling column of the next row, and
        // Shift+Tab goes the other way: with one fixed column and five columns, Tab at (4, 2) goes
        // to (1, 3).
        if (tecla == Qt::Key_Tab && !(mods & Qt::ShiftModifier)) {
            if (++c >= Columnas()) {
                c = fijasCol_;
                ++r;
            }
        } else if (--c < fijasCol_) {
            c = Columnas() - 1;
            --r;
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(evento);
        return;
    }
    // Clamps the target and scrolls it into view.
    FijarCelda(c, r);
    evento->accept();
}

void RejillaDibujo::keyReleaseEvent(QKeyEvent* evento)
{
    // Auto-repeated releases are not passed on.
    if (!evento->isAutoRepeat() && AlSoltarTecla)
        AlSoltarTecla(evento->key(), ui::Modificadores(*evento));
    QAbstractScrollArea::keyReleaseEvent(evento);
}

} // namespace rejilla
