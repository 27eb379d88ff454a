#pragma once
// The data-aware grid: a table view over a cursor (ModeloTablaQt). The view's
// current row is the cursor's current record, both ways; a marker in the row
// headers shows it and its browse, edit or insert state. Cells are edited
// with the control their column names: a plain edit sized to the field (its
// typed keys pass the grid's key filter), a look-up box over a list table, a
// fixed list or a spin box. Values that do not fit the column's picture mask,
// and any move or post the table refuses, are reported in a message box and
// leave the record as it was.
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controles/CampoPersistente.h"
#include "platform/controles/CeldaActual.h"
#include "platform/db/Cursor.h"

class ModeloTablaQt;
class QKeyEvent;
class QMouseEvent;

class RejillaDatos : public QTableView {
public:
    explicit RejillaDatos(QWidget* padre = nullptr);
    ~RejillaDatos() override;

    // The cursor must outlive the grid (or be unbound first with nullptr).
    void EnlazarCursor(db::Cursor* cursor);
    db::Cursor* Cursor() const;
    ModeloTablaQt* Modelo() const { return modelo_; }

    void EstablecerColumnas(std::vector<CampoPersistente> columnas);
    // The leftmost columns cannot be edited; they stay in view.
    void FijarColumnasFijas(int n);
    int ColumnasFijas() const;
    // The leftmost columns that stay in view while the others scroll
    // sideways, editable or not; at least the fixed ones. The others then
    // scroll by whole columns, the first shown starting where they end.
    void FijarColumnasALaVista(int n);
    int ColumnasALaVista() const;
    // The screen font: cells, titles, row height and column widths follow it.
    void FijarFuente(const QFont& fuente);

    // Keyboard: Enter moves to the next column (else it opens the editor);
    // Insert, Ctrl+Delete and Down on the last row insert and delete records;
    // Up leaves a new record (posted when typed into, else given up); Down
    // from a typed new record posts it and begins the next one after the
    // last, on a blank one it stays, wherever the new one was begun (at the
    // end or by Insert above a record). Up and Down move between records also
    // while a cell's list or number editor is open, unless its list is
    // dropped down. Tab, Shift+Tab and that Enter walk the cells record
    // after record: past a record's last column they leave it as Down does,
    // before its first as Up does, and nothing wraps round (at the grid's
    // very end Tab goes on to the next control, Enter stays). The keys never
    // reach a fixed column: a new record, Home, Ctrl+Home and the walk start
    // at the first column a key edits, and a key typed on a fixed cell (a
    // click puts the cell there) is lost.
    void FijarEnterSiguienteColumna(bool si) { enterSiguienteColumna_ = si; }
    bool EnterSiguienteColumna() const { return enterSiguienteColumna_; }
    void FijarInsertarYBorrar(bool si) { insertarYBorrar_ = si; }
    bool InsertarYBorrar() const { return insertarYBorrar_; }

    // Cell editors, by the control name of the columns that use them.
    // A look-up box offers the values of `campo` in the rows of `lista`, with
    // `campoDescripcion` beside each (empty: none); it also takes a typed text.
    void EditorBusqueda(const std::string& control, db::Cursor* lista, std::string campo,
                        std::string campoDescripcion = {});
    void EditorLista(const std::string& control, std::vector<std::string> valores);
    void EditorGiro(const std::string& control, int minimo, int maximo);

    // Every key typed into a cell goes through this; it returns the
    // character to enter instead (the same one to let it pass).
    std::function<QChar(QChar)> FiltroTeclas;

    // Events of the grid.
    std::function<void(const std::string& campo)> AlPulsarTitulo;
    std::function<void()> AlEntrar;
    std::function<void()> AlSalir;
    std::function<void()> AlCambiarCelda; // another current column or row
    std::function<void(QMouseEvent*)> AlPulsarRaton; // after the grid's own handling
    std::function<void(QKeyEvent*)> AlSoltarTecla;
    // The user changed what a cell's open editor holds (before it is written
    // into the record).
    std::function<void()> AlTeclearEnCelda;

    // A cell's open editor writes what it holds into the record and closes.
    void ConfirmarEditor();
    // What is being typed reaches the table, before a command works on its
    // records: the open cell into its record, then the record posted (a new
    // one that nothing was typed into is given up). False when the table
    // refused the record, which stays being edited.
    bool TerminarEdicion();
    // A cell's editor is open.
    bool EditorAbierto() const { return state() == QAbstractItemView::EditingState; }

    // The field of the current column ("" none), and making a field current.
    std::string CampoActivo() const;
    bool FijarCampoActivo(const std::string& campo);

    // The selected records: bookmarks kept by the grid for the edit commands.
    std::vector<db::Marcador>& Seleccion() { return seleccion_; }
    void VaciarSeleccion();

    // Asks the user, then deletes the current record (Ctrl+Delete).
    void BorrarRegistroActual();
    // A new record at the current row, its first editable column current.
    void InsertarRegistro();
    // A new record at the current row or after the last one, its first
    // editable column current.
    void EmpezarRegistro(bool alFinal);
    // Reports the table layer's refusal of the last edit or move, if any.
    void MostrarError(const QString& error);

    void keyboardSearch(const QString& texto) override;

    // Kept in view or not, where a cell is and which cell is at a point.
    QRect visualRect(const QModelIndex& indice) const override;
    QModelIndex indexAt(const QPoint& punto) const override;
    void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) override;
    void selectionChanged(const QItemSelection& elegidas, const QItemSelection& dejadas) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void rowsAboutToBeRemoved(const QModelIndex& padre, int inicio, int fin) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;

private:
    friend class DelegadoRejilla;
    friend class CabeceraRejilla;
    struct Editor {
        enum class Tipo { Busqueda, Lista, Giro } tipo = Tipo::Lista;
        db::Cursor* lista = nullptr;
        std::string campo, descripcion;
        std::vector<std::string> valores;
        int minimo = 0, maximo = 0;
    };
    const Editor* EditorDeColumna(int columna) const;
    int AnchoCampo(int columna) const; // characters the field holds, 0 unknown
    void AjustarAnchos();
    void SeguirCursor(int fila);
    // The next cell (adelante) or the previous one, as Tab and Shift+Tab
    // go; false when there is none and nothing was done.
    bool AvanzarCelda(bool adelante);
    // The width the columns kept in view take, 0 while nothing is scrolled
    // beneath them.
    int AnchoALaVista() const;
    // Where the columns kept in view end, scrolled or not.
    int BordeALaVista() const;
    // With columns kept in view the grid scrolls sideways by whole columns:
    // the scroll values that start a column where the kept ones end, from 0
    // up to the first that shows the last column whole.
    bool PorColumnas() const;
    std::vector<int> Paradas() const;
    // The stop for a scroll value: the next one up (sentido > 0), down
    // (sentido < 0) or the nearest (0).
    int Parada(int valor, int sentido) const;
    void AjustarModoDesplazamiento();
    // The column kept in view at a point of the viewport's width, -1 none
    // (nor while nothing is scrolled beneath them).
    int ColumnaALaVistaEn(int x) const;
    // The first and last columns a key may edit (every column when none can).
    int PrimeraColumnaEditable() const;
    int UltimaColumnaEditable() const;
    // Going on down from the record being inserted (Down, or Tab and Enter
    // past its last column), wherever it was begun, as from one begun at the
    // grid's end: a blank one stays, being the new record below the last; a
    // typed one is posted, to whatever place its order gives it, and the next
    // one begun after the last record (where keys begin records; else the
    // one posted stays current). Never into the record that stood beside
    // it. False when the table refused the record (told), which stays.
    bool SeguirRegistroNuevo();
    // Leaving the record being inserted above its row: posted when
    // something was typed into it, given up otherwise; then the record
    // above its row when there is one.
    enum class Salida { Rechazado, AlVecino, AlExtremo };
    Salida DejarRegistroNuevo();

    ModeloTablaQt* modelo_ = nullptr;
    class DelegadoRejilla* delegado_ = nullptr;
    std::map<std::string, Editor> editores_;
    std::vector<db::Marcador> seleccion_;
    bool enterSiguienteColumna_ = false;
    bool insertarYBorrar_ = true;
    int aLaVista_ = 0;
    bool siguiendo_ = false;
    bool parando_ = false;
    bool dentro_ = false;
    // Declared last, destroyed first.
    std::unique_ptr<CeldaActualConTeclas> celdaActual_ = std::make_unique<CeldaActualConTeclas>(this);
};
