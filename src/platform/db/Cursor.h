#pragma once
// A cursor over a dBase table, in the manner of a table component: opened by
// folder (or database name) and table name, ordered by an index tag, by any
// fields or physically, filtered, optionally the detail of a master cursor,
// with browse, edit and insert states and the events of the data module.
// Field values are Windows-1252 bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Almacen.h"
#include "platform/db/Campos.h"
#include "platform/db/ReglaCampo.h"

namespace db {

enum class Estado { Inactivo, Consulta, Edicion, Insercion };

// What a data-change notice is about.
struct Aviso {
    enum class Tipo {
        Movimiento, // another current record
        Campo,      // a field of the current record changed (campo)
        Refresco,   // the rows as a whole (open, close, post, delete, filter, order)
        Estado,     // browse, edit or insert state
    };
    Tipo tipo = Tipo::Refresco;
    int campo = -1;
};

// A bookmark: a record of the table as long as the rows are not replaced.
struct Marcador {
    uint64_t epoca = 0;
    int64_t registro = -1;
    bool Vacio() const { return registro < 0; }
    bool operator==(const Marcador&) const = default;
};

// One condition of a filter; a row passes when it meets all of them.
struct CondicionFiltro {
    enum class Modo {
        Exacto,   // the whole value equals `valor`
        Inicio,   // the value starts with `valor`
        Contiene, // `valor` occurs in the value
        Rango,    // minimo <= value <= maximo (an empty side is open)
    };
    std::string campo;
    Modo modo = Modo::Exacto;
    std::string valor;
    std::string minimo, maximo;
    bool distinguirMayusculas = false;
    bool operator==(const CondicionFiltro&) const = default;
};

class Cursor {
public:
    Cursor() = default;
    Cursor(std::string baseDatos, std::string tabla);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // --- Where the table lives
    // A database name defined with DefinirBaseDatos, or a folder.
    void SetDatabaseName(std::string nombre);
    const std::string& DatabaseName() const { return baseDatos_; }
    // The table name, with or without ".dbf", matched without regard to case.
    void SetTableName(std::string nombre);
    const std::string& TableName() const { return tabla_; }
    std::string RutaArchivo() const;

    // --- Opening. Open on an open cursor reads the file again when it was
    // replaced on disk. Close takes what its controls hold typed (see
    // TomarLoTecleado), then posts a pending modified record.
    void Open();
    void Close();
    bool Active() const { return estado_ != Estado::Inactivo; }
    Estado State() const { return estado_; }

    // --- Order: an index tag, a list of fields ("A;B"), or physical order ("").
    void SetIndexName(std::string etiqueta);
    const std::string& IndexName() const { return indice_; }
    void SetIndexFieldNames(std::string campos);
    const std::string& IndexFieldNames() const { return camposOrden_; }

    // --- Master and detail: the detail shows the rows whose field of its
    // current order equals the master's field `campoMaestro`, follows the
    // master and fills that field in every record it inserts.
    void SetMaster(Cursor* maestro, std::string campoMaestro);
    Cursor* Master() const { return maestro_; }

    // --- Moving. Every move posts a pending edit first (or cancels it when
    // nothing was changed); a refused post leaves the cursor where it was.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int n);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;       // 1-based position in the current order, 0 when empty
    int RecordCount() const; // visible rows
    bool IsEmpty() const { return RecordCount() == 0; }

    // --- Editing
    void Append();
    void Insert();
    void Edit();
    bool Post();   // false when BeforePost aborted; the state stays
    void Cancel();
    bool Delete(); // false when nothing was deleted (empty, or BeforeDelete aborted)
    bool Modified() const { return modificado_; }
    void EmptyTable(); // also on a closed cursor
    void Refresh();
    void FlushBuffers(); // posts a pending edit and writes the index file

    // --- Fields (the current record, or the record being edited)
    int FieldCount() const;
    const DefCampo& FieldDef(int i) const;
    // What the field takes (its kind and width, and the range or mask the
    // table's register gives it); `mascara` serves a field with no mask there.
    ReglaCampo Regla(int i, const std::string& mascara = {}) const;
    int FieldIndex(std::string_view nombre) const; // -1 when absent
    std::string AsString(std::string_view campo) const;
    std::string AsString(int campo) const;
    double AsFloat(std::string_view campo) const;
    double AsFloat(int campo) const;
    int AsInteger(std::string_view campo) const;
    bool IsNull(std::string_view campo) const;
    bool IsNull(int campo) const;
    // Setting a field needs the edit or insert state.
    void SetAsString(std::string_view campo, std::string_view valor);
    void SetAsString(int campo, std::string_view valor);
    void SetAsFloat(std::string_view campo, double valor);
    void SetAsFloat(int campo, double valor);
    void SetAsInteger(std::string_view campo, int valor) { SetAsFloat(campo, valor); }
    void Clear(std::string_view campo) { SetAsString(campo, ""); }

    // --- Rows as a grid sees them: the visible rows plus the record being
    // inserted, at its place. Reading moves nothing.
    int FilasVisibles() const;
    int FilaActual() const; // -1 when none
    int FilaInsercion() const { return estado_ == Estado::Insercion ? filaInsercion_ : -1; }
    std::string AsStringEnFila(int fila, int campo) const;
    bool IsNullEnFila(int fila, int campo) const;
    // Makes the row's record current (posting a pending edit first).
    void IrAFila(int fila);

    // --- Every record of the file as posting now would leave it, read
    // without posting or moving anything (a copy taken while the planner
    // types): in this cursor's order, its filter and master range aside;
    // a record in edit on any cursor of the file with what is typed in it,
    // a new record typed into where its post would put it, and a new record
    // nothing was typed into left out.
    std::vector<std::string> RegistrosAlGrabar() const;
    // A field of such a record, as AsString and AsInteger give it.
    std::string AsStringDe(const std::string& registro, std::string_view campo) const;
    int AsIntegerDe(const std::string& registro, std::string_view campo) const;
    bool IsNullDe(const std::string& registro, std::string_view campo) const;

    // --- Bookmarks
    Marcador GetBookmark() const;
    // The bookmark of a row as a grid sees it; empty for the record being
    // inserted and outside the rows.
    Marcador MarcadorDeFila(int fila) const;
    bool BookmarkValid(const Marcador& m) const; // the record exists and is visible
    bool GotoBookmark(const Marcador& m);        // false (and no move) when not valid
    int CompareBookmarks(const Marcador& a, const Marcador& b) const;

    // --- Searching
    // Key search on the current order: the first record whose first fields
    // equal the values (trailing blanks ignored); false and no move otherwise.
    bool FindKey(const std::vector<std::string>& valores);
    // The first record whose key is not below the values.
    void FindNearest(const std::vector<std::string>& valores);
    // The first visible record whose field equals the value.
    bool Locate(std::string_view campo, std::string_view valor, bool sinMayusculas = false);
    // Whether any record of the whole table (whatever the order, range or
    // filter of this cursor) has that value in that field.
    bool HayRegistroCon(std::string_view campo, std::string_view valor) const;

    // --- Filter
    void SetFilter(std::vector<CondicionFiltro> condiciones);
    const std::vector<CondicionFiltro>& Filter() const { return filtro_; }
    void ClearFilter() { SetFilter({}); }

    // --- Data-aware controls
    void DisableControls();
    void EnableControls(); // the last one sends a Refresco notice
    bool ControlsDisabled() const { return controlesDesactivados_ > 0; }
    int Suscribir(std::function<void(const Aviso&)> oyente);
    void Desuscribir(int id); // either kind of listener
    // A control that can hold a value typed and not yet written into the
    // record (a grid cell's open editor) hears TomarLoTecleado: it writes
    // the value now, disabled or not, because the cursor is about to be
    // closed or read through and no editor may outlive its row.
    int SuscribirTecleado(std::function<void()> oyente);
    void TomarLoTecleado();

    // --- Events; a handler may throw db::Abortar to cancel a post or a deletion.
    std::function<void(Cursor&)> OnNewRecord;
    std::function<void(Cursor&)> BeforePost;
    std::function<void(Cursor&)> AfterPost;
    std::function<void(Cursor&)> BeforeDelete;
    std::function<void(Cursor&)> AfterDelete;

    // For the store: a change of the rows made by any cursor.
    void AlCambiarAlmacen(CambioAlmacen tipo, size_t r, Cursor* origen);

private:
    void ExigirAbierta() const;
    int Campo(std::string_view nombre) const; // throws when absent
    const std::string* BufferActivo() const;
    // A field's value as a number (0 with no record).
    double RealDe(const std::string* registro, int campo) const;
    const std::string* RegistroDeFila(int fila) const;
    bool ComprobarModoConsulta();
    void EmpezarAlta(bool alFinal);
    void ResolverOrden();
    void CambiarOrden(std::string indice, std::string campos);
    void ConstruirVista();
    void ReconstruirConservando();
    bool Pertenece(const std::string& registro) const;
    bool CumpleFiltro(const std::string& registro) const;
    int CampoEnlace() const;
    void LeerMaestro(bool& hay, std::string& valor) const;
    void SeguirMaestro();
    void InsertarEnVista(size_t r);
    int QuitarDeVista(size_t r); // index it had, -1
    int PosicionEnVista(size_t r) const;
    // Where record r goes in the view's order (record number, or key then record number).
    std::vector<size_t>::const_iterator LugarEnVista(size_t r) const;
    void Situar(int pos);
    // Moves to position p of the view (inside it, not at either end) and
    // tells the listeners when the row changed.
    void IrAPosicion(int p);
    void Notificar(Aviso aviso);
    void QuitarDetalle(Cursor* d);
    void Desenganchar();

    std::string baseDatos_, tabla_;
    std::shared_ptr<Almacen> alm_;
    Estado estado_ = Estado::Inactivo;
    std::string indice_, camposOrden_;
    Orden orden_;

    Cursor* maestro_ = nullptr;
    std::string campoMaestro_;
    std::vector<Cursor*> detalles_;
    bool rangoSeguido_ = false; // whether the view was built under an open master
    bool hayValorMaestro_ = false;
    std::string valorMaestro_;

    std::vector<CondicionFiltro> filtro_;
    std::vector<int> camposFiltro_;

    std::vector<size_t> vista_;
    int pos_ = -1;
    bool bof_ = true, eof_ = true;

    std::string buffer_;
    size_t regEdicion_ = 0;
    int filaInsercion_ = -1;
    bool modificado_ = false;
    bool enNuevoRegistro_ = false;

    int controlesDesactivados_ = 0;
    std::vector<std::pair<int, std::function<void(const Aviso&)>>> oyentes_;
    std::vector<std::pair<int, std::function<void()>>> oyentesTecleado_;
    int siguienteOyente_ = 1;
};

} // namespace db
