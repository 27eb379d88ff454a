#pragma once
// The owner-drawn grid of the timetable views and the change view: fixed
// heading rows and columns, a width per column and a height per row, and a
// paint callback for every visible cell, called in row order (headings
// first), that may paint past its own cell. It scrolls by whole cells,
// keeps a current cell that the mouse (press and drag) and the keys move,
// and tells its owner of presses, releases and keys: a key goes to the owner
// before the grid moves (the owner may consume it) and again, on release,
// after the move. Dragging a cell's content is the owner's press on the
// source and release on the target: while the button is held the current
// cell follows the pointer, scrolling at the edges.
#include "platform/grid/Lienzo.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class QTimer;

namespace rejilla {

// Bits of the state a cell is drawn in.
constexpr int CeldaFija = 1;        // a heading cell
constexpr int CeldaSeleccionada = 2; // the current cell
constexpr int CeldaEnfocada = 4;     // the current cell of a grid with the focus

class RejillaDibujo : public QAbstractScrollArea {
public:
    explicit RejillaDibujo(QWidget* padre = nullptr);
    ~RejillaDibujo() override;

    // ---- Shape ----
    int Columnas() const { return int(anchos_.size()); }
    int Filas() const { return int(altos_.size()); }
    // New columns and rows take the default size; existing ones keep theirs.
    void FijarColumnas(int n);
    void FijarFilas(int n);
    int ColumnasFijas() const { return fijasCol_; }
    int FilasFijas() const { return fijasFil_; }
    void FijarFijas(int columnas, int filas);
    // The default size; setting it gives it to every column (row).
    void FijarAnchoPorDefecto(int ancho);
    void FijarAltoPorDefecto(int alto);
    int AnchoColumna(int c) const;
    int AltoFila(int r) const;
    void FijarAnchoColumna(int c, int ancho);
    void FijarAltoFila(int r, int alto);
    // Width of the lines between cells (0 or 1).
    void FijarAnchoLinea(int ancho);
    int AnchoLinea() const { return linea_; }

    // ---- Options ----
    bool LineasVerticales = true;
    bool LineasHorizontales = true;
    bool RedimensionarColumnas = false; // the user drags heading borders
    bool RedimensionarFilas = false;
    bool Tabuladores = false;           // Tab and Shift+Tab move between cells
    bool DibujoPorDefecto = true;       // cells are filled before the callback
    QColor ColorCeldas = Qt::white;
    QColor ColorFijas = QColor(212, 208, 200); // button face
    QColor ColorLineas = QColor(192, 192, 192);
    QColor ColorLineasFijas = QColor(128, 128, 128);
    // Colour of the grid's font, as the canvas gets it for every cell.
    QColor ColorFuenteRejilla = Qt::black;

    // ---- Current cell and scrolling ----
    int Col() const { return col_; }
    int Fila() const { return fila_; }
    // Moves the current cell (kept within the data cells) and shows it.
    void FijarCelda(int c, int r);
    int PrimeraColumna() const { return izq_; } // first scrolled column shown
    int PrimeraFila() const { return arriba_; } // first scrolled row shown
    void FijarPrimeraColumna(int c);
    void FijarPrimeraFila(int r);
    // Scrolls just enough for the cell to be wholly shown, when it can be.
    void MostrarCelda(int c, int r);
    // Rows and columns wholly shown past the headings.
    int FilasVisibles() const;
    int ColumnasVisibles() const;

    // ---- Geometry, in the viewport's pixels ----
    // The cell's rectangle (without its lines) when it is shown, even in
    // part; an empty Rect when it is scrolled away.
    Rect RectCelda(int c, int r) const;
    // The cell under the point; false with -1 for both when the point lies
    // past the cells. A line belongs to the cell before it.
    bool CeldaEn(int x, int y, int& c, int& r) const;

    // ---- Painting ----
    // Paints the cells that meet `zona` (or every shown cell) on any canvas:
    // the headings and the cells in row order, each filled and then handed
    // to the callback.
    void Pintar(Lienzo& lienzo, const Rect& zona);
    void Pintar(Lienzo& lienzo);
    void Invalidar();
    // The pointer shape while the owner drags a cell's content.
    void CursorArrastre(bool activo);

    // ---- Callbacks ----
    std::function<void(Lienzo& lienzo, int c, int r, const Rect& rect, int estado)> AlDibujarCelda;
    // Press and release, after the grid has moved its current cell; x and y
    // are the viewport's.
    std::function<void(Qt::MouseButton boton, Qt::KeyboardModifiers mods, int x, int y)> AlPulsarRaton;
    std::function<void(Qt::MouseButton boton, Qt::KeyboardModifiers mods, int x, int y)> AlSoltarRaton;
    std::function<void(int x, int y)> AlDobleClic;
    // Before the grid handles the key: true consumes it.
    std::function<bool(int tecla, Qt::KeyboardModifiers mods)> AlPulsarTecla;
    // After the grid moved, when the key is released.
    std::function<void(int tecla, Qt::KeyboardModifiers mods)> AlSoltarTecla;
    std::function<void(const QPoint& global)> AlMenuContextual;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;
    // Tab (siguiente) on the last cell, Shift+Tab on the first.
    bool TabuladorEnFin(bool siguiente) const;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // Left edge of column c / top edge of row r as shown; INT_MIN when scrolled away.
    int XColumna(int c) const;
    int YFila(int r) const;
    void AjustarBarras();
    int MaxPrimera(const std::vector<int>& tamanos, int fijas, int espacio) const;
    void SeguirPuntero(const QPoint& p);
    void PasoAutomatico();
    // A heading border under the point: the column or row it ends, else -1.
    int BordeColumna(int x, int y) const;
    int BordeFila(int x, int y) const;
    void MoverCelda(int c, int r);

    std::vector<int> anchos_;
    std::vector<int> altos_;
    int anchoDefecto_ = 64;
    int altoDefecto_ = 24;
    int fijasCol_ = 1;
    int fijasFil_ = 1;
    int linea_ = 1;
    int col_ = 1;
    int fila_ = 1;
    int izq_ = 1;
    int arriba_ = 1;

    enum class Estado { Normal, Seleccionando, AnchoColumna, AltoFila } estado_ = Estado::Normal;
    int redimensionada_ = -1;
    int origenRedim_ = 0;
    QPoint puntero_;
    QTimer* autoPaso_ = nullptr;
    bool ajustando_ = false;
};

} // namespace rejilla
