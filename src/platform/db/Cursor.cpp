/*
 * Each cursor is a view onto an Almacen that every cursor on the same file shares. vista_ holds
 * the row numbers of the store's live rows that pass the master range and the filter, sorted by
 * the active order's key, and pos_ indexes into it. Edits go into a private buffer_ until Post
 * hands them to the store. The store writes them through and calls AlCambiarAlmacen on each
 * registered cursor, so every view updates row by row instead of being rebuilt. ResolverOrden must
 * turn the order, filter and master into field indices before ConstruirVista runs. Moves and most
 * calls first leave edit or insert mode through ComprobarModoConsulta. Notificar sends notices to
 * listeners and makes each detail cursor follow its master.
 */
#include "platform/db/Cursor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Error.h"
#include "platform/db/FormatoDbf.h"

namespace db {

namespace {

// Calls each listener still subscribed when its turn comes: a listener may
// unsubscribe itself or another while it runs.
template <typename Oyentes, typename... Datos>
void LlamarOyentes(const Oyentes& oyentes, const Datos&... datos)
{
    // The ids are copied first and each is looked up again before its call. A listener that
    // removes entries from the list therefore neither breaks the loop nor gets called after it was
    // removed.
    std::vector<int> ids;
    for (const auto& o : oyentes) ids.push_back(o.first);
    for (int id : ids) {
        auto it = std::find_if(oyentes.begin(), oyentes.end(), [id](const auto& o) { return o.first == id; });
        if (it == oyentes.end()) continue;
        // A copy, so the callable stays alive while it runs even if it unsubscribes itself.
        auto f = it->second;
        f(datos...);
    }
}

template <typename Oyentes>
void QuitarOyente(Oyentes& oyentes, int id)
{
    // An unknown id removes nothing.
    oyentes.erase(std::remove_if(oyentes.begin(), oyentes.end(), [id](const auto& o) { return o.first == id; }),
                  oyentes.end());
}

using core::MayusculasAnsi;

// Only trailing blanks are dropped; Recortado below also drops leading ones.
std::string SinBlancosFinales(std::string_view s)
{
    size_t b = s.size();
    while (b > 0 && s[b - 1] == ' ') --b;
    return std::string(s.substr(0, b));
}

std::string Recortado(std::string_view s)
{
    size_t a = 0;
    while (a < s.size() && s[a] == ' ') ++a;
    return SinBlancosFinales(s.substr(a));
}

// Field and index names are the table's Windows-1252 bytes; table and file names
// are the file system's own (UTF-8) and are shown as they are.
std::string Utf8(const std::string& s) { return core::Win1252AUtf8(s); }

} // namespace

Cursor::Cursor(std::string baseDatos, std::string tabla)
    : baseDatos_(std::move(baseDatos)), tabla_(std::move(tabla))
{
}

// Details are detached first so they no longer point at this cursor. The cursor then leaves its
// master's list and the store's list, so neither calls it once it is gone.
Cursor::~Cursor()
{
    for (Cursor* d : detalles_) d->maestro_ = nullptr;
    detalles_.clear();
    if (maestro_) maestro_->QuitarDetalle(this);
    if (alm_) alm_->Quitar(this);
}

// ---------------------------------------------------------------- place

void Cursor::SetDatabaseName(std::string nombre)
{
    // While open, alm_ is bound to the old file, so renaming now would leave the cursor pointing
    // at a table it no longer names.
    if (Active()) throw Error(core::Formatear("La tabla %s está abierta.", tabla_.c_str()));
    baseDatos_ = std::move(nombre);
}

void Cursor::SetTableName(std::string nombre)
{
    if (Active()) throw Error(core::Formatear("La tabla %s está abierta.", tabla_.c_str()));
    tabla_ = std::move(nombre);
}

std::string Cursor::RutaArchivo() const
{
    return RutaTabla(baseDatos_, tabla_);
}

void Cursor::ExigirAbierta() const
{
    if (!Active()) throw Error(core::Formatear("La tabla %s no está abierta.", tabla_.c_str()));
}

// ---------------------------------------------------------------- open, close

void Cursor::Open()
{
    // Opening an open cursor only picks up changes made to the file on disk.
    if (Active()) {
        alm_->ComprobarCambiosExternos();
        return;
    }
    if (tabla_.empty()) throw Error("No se ha indicado el nombre de la tabla.");
    std::shared_ptr<Almacen> a = Almacen::Obtener(RutaArchivo());
    // Checked before the cursor registers, so a reload caused by this check is announced only to
    // the cursors already built.
    a->ComprobarCambiosExternos();
    alm_ = a;
    alm_->Registrar(this);
    estado_ = Estado::Consulta;
    // A bad tag, field list or filter field leaves the cursor unregistered and inactive, and the
    // error propagates.
    try {
        ResolverOrden();
    } catch (...) {
        Desenganchar();
        throw;
    }
    ConstruirVista();
    // After opening, bof is always set, and eof is set only when no row qualifies.
    Situar(vista_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = vista_.empty();
    Notificar({Aviso::Tipo::Refresco});
}

// Returns every field of the cursor to the inactive state. A failed Open and Close both use it.
void Cursor::Desenganchar()
{
    if (alm_) alm_->Quitar(this);
    alm_.reset();
    estado_ = Estado::Inactivo;
    vista_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
    buffer_.clear();
    modificado_ = false;
    filaInsercion_ = -1;
}

void Cursor::Close()
{
    if (!Active()) return;
    // Lets input controls push text still being typed into the buffer. A listener may close the
    // cursor, hence the second check.
    TomarLoTecleado();
    if (!Active()) return;
    if (estado_ == Estado::Edicion || estado_ == Estado::Insercion) {
        // When the post is refused (BeforePost throws Abortar), the pending changes are dropped
        // rather than keeping the cursor open.
        if (!ComprobarModoConsulta()) Cancel();
    }
    Desenganchar();
    Notificar({Aviso::Tipo::Refresco});
}

// ---------------------------------------------------------------- order, range, view

void Cursor::ResolverOrden()
{
    // A tag takes precedence over a field list; CambiarOrden clears the other one in any case.
    if (!indice_.empty()) {
        auto o = alm_->OrdenDeEtiqueta(indice_);
        if (!o)
            throw Error(core::Formatear("La tabla %s no tiene el índice %s.", alm_->Nombre().c_str(),
                                        Utf8(indice_).c_str()));
        orden_ = *o;
    } else if (!camposOrden_.empty()) {
        auto o = alm_->OrdenDeCampos(camposOrden_);
        if (!o)
            throw Error(core::Formatear("La tabla %s no tiene el campo %s.", alm_->Nombre().c_str(),
                                        Utf8(camposOrden_).c_str()));
        orden_ = *o;
    } else {
        orden_ = Orden{};
    }
    // camposFiltro_ runs parallel to filtro_: entry i is the field index of condition i.
    camposFiltro_.clear();
    for (const CondicionFiltro& f : filtro_) {
        int c = alm_->IndiceCampo(f.campo);
        if (c < 0)
            throw Error(core::Formatear("La tabla %s no tiene el campo %s.", alm_->Nombre().c_str(),
                                        Utf8(f.campo).c_str()));
        camposFiltro_.push_back(c);
    }
    // The master's link value is read again too, because a new order can change which field links
    // to the master.
    LeerMaestro(hayValorMaestro_, valorMaestro_);
    rangoSeguido_ = maestro_ && maestro_->Active();
}

void Cursor::SetIndexName(std::string etiqueta) { CambiarOrden(std::move(etiqueta), {}); }

void Cursor::SetIndexFieldNames(std::string campos) { CambiarOrden({}, std::move(campos)); }

// An order is a tag or a list of fields, never both; a bad one leaves the
// old order in force.
void Cursor::CambiarOrden(std::string indice, std::string campos)
{
    if (!Active()) {
        indice_ = std::move(indice);
        camposOrden_ = std::move(campos);
        return;
    }
    // When the pending edit cannot be posted, the order stays as it was.
    if (!ComprobarModoConsulta()) return;
    std::string viejoIndice = indice_, viejosCampos = camposOrden_;
    indice_ = std::move(indice);
    camposOrden_ = std::move(campos);
    // On failure the old names are restored and resolved again, so orden_ and camposFiltro_ match
    // them, before the error is rethrown.
    try {
        ResolverOrden();
    } catch (...) {
        indice_ = viejoIndice;
        camposOrden_ = viejosCampos;
        ResolverOrden();
        throw;
    }
    // Keeps the cursor on the record it was on, now at its place in the new order.
    ReconstruirConservando();
    Notificar({Aviso::Tipo::Refresco});
}

void Cursor::SetMaster(Cursor* maestro, std::string campoMaestro)
{
    // A cursor cannot be its own master; that request is taken as removing the master.
    if (maestro == this) maestro = nullptr;
    if (maestro_ == maestro && campoMaestro_ == campoMaestro) return;
    // A pending edit is posted, or dropped when the post is refused, before the range it was made
    // under changes.
    if (Active() && !ComprobarModoConsulta()) Cancel();
    if (maestro_) maestro_->QuitarDetalle(this);
    maestro_ = maestro;
    campoMaestro_ = std::move(campoMaestro);
    // Being in the new master's detail list is what makes the master's Notificar call
    // SeguirMaestro here.
    if (maestro_) maestro_->detalles_.push_back(this);
    if (!Active()) return;
    LeerMaestro(hayValorMaestro_, valorMaestro_);
    rangoSeguido_ = maestro_ && maestro_->Active();
    ConstruirVista();
    Situar(vista_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = vista_.empty();
    Notificar({Aviso::Tipo::Refresco});
}

void Cursor::QuitarDetalle(Cursor* d)
{
    detalles_.erase(std::remove(detalles_.begin(), detalles_.end(), d), detalles_.end());
}

int Cursor::CampoEnlace() const
{
    if (!alm_) return -1;
    // The link field is the first field of the active order. In physical order it is the field of
    // this table named like the master's field.
    if (!orden_.Vacia()) return orden_.campos[0];
    return alm_->IndiceCampo(campoMaestro_);
}

// The master's value of the link field; `hay` false when the master has no
// current record. Without an open master there is no range at all.
void Cursor::LeerMaestro(bool& hay, std::string& valor) const
{
    hay = false;
    valor.clear();
    if (!maestro_ || !maestro_->Active()) return;
    // A master with no current record gives hay=false, and Pertenece then rejects every row, so
    // the detail shows nothing.
    if (maestro_->BufferActivo() == nullptr) return;
    int c = maestro_->FieldIndex(campoMaestro_);
    if (c < 0) return;
    hay = true;
    valor = maestro_->AsString(c);
}

// Numeric link fields compare by value: a master value of " 12" matches a row holding 12.00, and
// an empty master value matches only an empty field. Character fields compare the field's text
// with the master value after its trailing blanks are dropped.
bool Cursor::Pertenece(const std::string& reg) const
{
    if (maestro_ && maestro_->Active()) {
        if (!hayValorMaestro_) return false;
        int c = CampoEnlace();
        if (c < 0) return false;
        const EstructuraDbf& e = alm_->Estructura();
        if (EsNumerico(e.campos[c].tipo)) {
            std::string v = Recortado(valorMaestro_);
            if (v.empty()) {
                if (!CampoVacio(e, reg, c)) return false;
            } else if (CampoVacio(e, reg, c) || LeerNumero(e, reg, c) != core::LeerReal(v.c_str())) {
                return false;
            }
        } else if (LeerCampo(e, reg, c) != SinBlancosFinales(valorMaestro_)) {
            return false;
        }
    }
    return CumpleFiltro(reg);
}

bool Cursor::CumpleFiltro(const std::string& reg) const
{
    const EstructuraDbf& e = alm_->Estructura();
    // Conditions are matched with their resolved field indices pairwise, up to the shorter of the
    // two lists.
    for (size_t i = 0; i < filtro_.size() && i < camposFiltro_.size(); ++i) {
        const CondicionFiltro& f = filtro_[i];
        const int c = camposFiltro_[i];
        using M = CondicionFiltro::Modo;
        // Only Exacto and Rango compare numeric fields by value. Inicio and Contiene on a numeric
        // field fall through to its text.
        if (EsNumerico(e.campos[c].tipo) && (f.modo == M::Exacto || f.modo == M::Rango)) {
            const double v = LeerNumero(e, reg, c);
            if (f.modo == M::Exacto) {
                std::string t = Recortado(f.valor);
                // An empty value asks for an empty field. Otherwise the field must be filled and
                // equal in value, so "5" matches 5.00 but not a blank field.
                if (t.empty() ? !CampoVacio(e, reg, c) : (CampoVacio(e, reg, c) || v != core::LeerReal(t.c_str())))
                    return false;
            } else {
                std::string mn = Recortado(f.minimo), mx = Recortado(f.maximo);
                // Bounds are inclusive, and an empty bound leaves that side open.
                if (!mn.empty() && v < core::LeerReal(mn.c_str())) return false;
                if (!mx.empty() && v > core::LeerReal(mx.c_str())) return false;
            }
            continue;
        }
        std::string a = LeerCampo(e, reg, c);
        std::string b = f.valor, mn = f.minimo, mx = f.maximo;
        // When case is ignored, the field and all three values are upper-cased with the ANSI
        // mapping before any comparison.
        if (!f.distinguirMayusculas) {
            a = MayusculasAnsi(a);
            b = MayusculasAnsi(b);
            mn = MayusculasAnsi(mn);
            mx = MayusculasAnsi(mx);
        }
        switch (f.modo) {
        case M::Exacto:
            if (a != SinBlancosFinales(b)) return false;
            break;
        case M::Inicio:
            // The prefix keeps its trailing blanks, so they must match too. A field shorter than
            // the prefix never matches.
            if (a.compare(0, b.size(), b) != 0) return false;
            break;
        case M::Contiene:
            // An empty Contiene value rejects every row.
            if (b.empty() || a.find(b) == std::string::npos) return false;
            break;
        case M::Rango:
            // A text range compares bytes; "B" falls inside ["A", "C"], and so does "BZZ".
            if (!mn.empty() && a < SinBlancosFinales(mn)) return false;
            if (!mx.empty() && a > SinBlancosFinales(mx)) return false;
            break;
        }
    }
    return true;
}

// Scans every row of the store, keeping the live rows that pass the range and the filter. The
// stable sort keeps rows with equal keys in physical order, which is the tie-break that
// LugarEnVista's binary search relies on.
void Cursor::ConstruirVista()
{
    vista_.clear();
    if (!alm_) return;
    const size_t n = alm_->NumRegistros();
    for (size_t r = 0; r < n; ++r)
        if (!alm_->Borrado(r) && Pertenece(alm_->Registro(r))) vista_.push_back(r);
    if (!orden_.Vacia()) {
        std::vector<std::pair<std::string, size_t>> k;
        k.reserve(vista_.size());
        for (size_t r : vista_) k.emplace_back(alm_->Clave(orden_, alm_->Registro(r)), r);
        std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < k.size(); ++i) vista_[i] = k[i].second;
    }
}

void Cursor::ReconstruirConservando()
{
    // The current record's row number is remembered across the rebuild. If that record dropped
    // out, the old index is kept and clamped: at index 5 with a new view of 3 rows, the cursor
    // lands on index 2.
    const int64_t actual = pos_ >= 0 && pos_ < static_cast<int>(vista_.size()) ? int64_t(vista_[pos_]) : -1;
    const int antes = pos_;
    ConstruirVista();
    int p = actual >= 0 ? PosicionEnVista(static_cast<size_t>(actual)) : -1;
    if (p < 0) p = std::min(std::max(antes, 0), static_cast<int>(vista_.size()) - 1);
    Situar(p);
    bof_ = eof_ = vista_.empty();
}

std::vector<size_t>::const_iterator Cursor::LugarEnVista(size_t r) const
{
    // In physical order the view is sorted by row number, so row numbers are searched directly.
    if (orden_.Vacia()) return std::lower_bound(vista_.begin(), vista_.end(), r);
    const std::string k = alm_->Clave(orden_, alm_->Registro(r));
    // Orders by key and then by row number, the same order that ConstruirVista's stable sort
    // produces.
    auto antes = [&](size_t x) {
        const std::string kx = alm_->Clave(orden_, alm_->Registro(x));
        return kx < k || (kx == k && x < r);
    };
    // Rows appended in key order, as a table is filled, go at the end.
    if (!vista_.empty() && antes(vista_.back())) return vista_.end();
    return std::lower_bound(vista_.begin(), vista_.end(), r, [&](size_t x, size_t) { return antes(x); });
}

int Cursor::PosicionEnVista(size_t r) const
{
    // The view keeps its order, so r is found where it would go; a record
    // whose key has just changed is not there yet and is looked for one by one.
    if (!vista_.empty() && vista_.back() == r) return static_cast<int>(vista_.size()) - 1;
    if (alm_ && r < alm_->NumRegistros()) {
        const auto it = LugarEnVista(r);
        if (it != vista_.end() && *it == r) return static_cast<int>(it - vista_.begin());
    }
    // Linear fallback. When a record's key has just changed in the store, the binary search uses
    // the new key and misses the record's old place.
    auto it = std::find(vista_.begin(), vista_.end(), r);
    return it == vista_.end() ? -1 : static_cast<int>(it - vista_.begin());
}

void Cursor::Situar(int pos)
{
    // Clamps into the view; an empty view gives -1.
    if (vista_.empty()) pos_ = -1;
    else pos_ = std::clamp(pos, 0, static_cast<int>(vista_.size()) - 1);
}

void Cursor::IrAPosicion(int p)
{
    const int antes = pos_;
    pos_ = p;
    // Both flags are cleared, and a notice is sent only when the index actually changed.
    bof_ = eof_ = false;
    if (pos_ != antes) Notificar({Aviso::Tipo::Movimiento});
}

void Cursor::InsertarEnVista(size_t r)
{
    // Rows that are deleted or rejected by the range or filter never enter the view.
    if (alm_->Borrado(r) || !Pertenece(alm_->Registro(r))) return;
    const auto it = LugarEnVista(r);
    const int idx = static_cast<int>(it - vista_.begin());
    vista_.insert(it, r);
    // An insertion at or before the current index pushes the current record down one, so pos_
    // still points at it. The first row into an empty view becomes current.
    if (pos_ < 0) pos_ = 0;
    else if (idx <= pos_) ++pos_;
}

int Cursor::QuitarDeVista(size_t r)
{
    const int idx = PosicionEnVista(r);
    if (idx < 0) return -1;
    vista_.erase(vista_.begin() + idx);
    // Removing a row before the current one shifts pos_ back. Removing the current row leaves pos_
    // on the row that followed it, or on the last row when it was at the end.
    if (idx < pos_) --pos_;
    Situar(pos_);
    return idx;
}

void Cursor::AlCambiarAlmacen(CambioAlmacen tipo, size_t r, Cursor* origen)
{
    if (!Active()) return;
    switch (tipo) {
    case CambioAlmacen::Alta:
        InsertarEnVista(r);
        break;
    case CambioAlmacen::Modificacion: {
        // Recorded before the row moves, so the cursor can follow the edited record to its new
        // place in the order.
        const bool eraActual = pos_ >= 0 && vista_[pos_] == r;
        QuitarDeVista(r);
        InsertarEnVista(r);
        if (eraActual) {
            int p = PosicionEnVista(r);
            if (p >= 0) pos_ = p;
        }
        break;
    }
    case CambioAlmacen::Baja:
        QuitarDeVista(r);
        break;
    case CambioAlmacen::Recarga:
        // The rows were replaced as a whole, so another cursor's pending edit or insert no longer
        // refers to valid rows and is dropped. The cursor that caused the reload keeps its state.
        if (origen != this && estado_ != Estado::Consulta) {
            estado_ = Estado::Consulta;
            buffer_.clear();
            modificado_ = false;
            filaInsercion_ = -1;
        }
        ConstruirVista();
        Situar(0);
        bof_ = true;
        eof_ = vista_.empty();
        break;
    }
    if (vista_.empty()) bof_ = eof_ = true;
    // The cursor that made the change gets no notice from here; the operation that made it (Post,
    // Delete, EmptyTable) sends one once it has finished.
    if (origen != this) Notificar({Aviso::Tipo::Refresco});
}

void Cursor::SeguirMaestro()
{
    if (!Active()) return;
    bool hay = false;
    std::string valor;
    LeerMaestro(hay, valor);
    const bool rango = maestro_ && maestro_->Active();
    // Nothing is rebuilt unless the range or the master value changed. While the master is being
    // edited its value comes from its buffer, so the detail follows unposted typing.
    if (rango == rangoSeguido_ && hay == hayValorMaestro_ && valor == valorMaestro_) return;
    if (!ComprobarModoConsulta()) Cancel();
    rangoSeguido_ = rango;
    hayValorMaestro_ = hay;
    valorMaestro_ = valor;
    ConstruirVista();
    Situar(vista_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = vista_.empty();
    Notificar({Aviso::Tipo::Refresco});
}

// ---------------------------------------------------------------- moving

bool Cursor::ComprobarModoConsulta()
{
    // Returns false only when a post of typed changes is refused. An edit with nothing typed is
    // simply cancelled.
    if (estado_ == Estado::Edicion || estado_ == Estado::Insercion) {
        if (modificado_) return Post();
        Cancel();
    }
    return true;
}

void Cursor::First()
{
    ExigirAbierta();
    if (!ComprobarModoConsulta()) return;
    Situar(0);
    bof_ = true;
    eof_ = vista_.empty();
    Notificar({Aviso::Tipo::Movimiento});
}

void Cursor::Last()
{
    ExigirAbierta();
    if (!ComprobarModoConsulta()) return;
    Situar(static_cast<int>(vista_.size()) - 1);
    // Last sets eof even when there are rows; bof is set only for an empty view.
    eof_ = true;
    bof_ = vista_.empty();
    Notificar({Aviso::Tipo::Movimiento});
}

void Cursor::Next() { MoveBy(1); }
void Cursor::Prior() { MoveBy(-1); }

int Cursor::MoveBy(int n)
{
    ExigirAbierta();
    if (!ComprobarModoConsulta()) return 0;
    if (vista_.empty()) {
        bof_ = eof_ = true;
        return 0;
    }
    const int antes = pos_;
    // The move is clamped to the view, and the count of rows actually moved is returned. With 3
    // rows at index 1, MoveBy(5) stops at index 2, sets eof and returns 1.
    int destino = pos_ + n;
    bof_ = eof_ = false;
    const int ultimo = static_cast<int>(vista_.size()) - 1;
    if (destino > ultimo) {
        destino = ultimo;
        eof_ = true;
    }
    if (destino < 0) {
        destino = 0;
        bof_ = true;
    }
    pos_ = destino;
    if (pos_ != antes) Notificar({Aviso::Tipo::Movimiento});
    return pos_ - antes;
}

int Cursor::RecNo() const
{
    // A one-based index into the view; while inserting, it is the insertion row's index.
    if (estado_ == Estado::Insercion) return filaInsercion_ + 1;
    return pos_ + 1;
}

int Cursor::RecordCount() const
{
    return static_cast<int>(vista_.size());
}

// ---------------------------------------------------------------- editing

void Cursor::Append() { EmpezarAlta(true); }
void Cursor::Insert() { EmpezarAlta(false); }

void Cursor::EmpezarAlta(bool alFinal)
{
    ExigirAbierta();
    if (!ComprobarModoConsulta()) return;
    const EstructuraDbf& e = alm_->Estructura();
    buffer_ = RegistroVacio(e);
    // These only place the row in the grid: Append places it after the last row, and Insert at the
    // current row (row 0 in an empty view). Post adds the record to the store either way.
    filaInsercion_ = alFinal ? static_cast<int>(vista_.size()) : std::max(pos_, 0);
    estado_ = Estado::Insercion;
    modificado_ = false;
    // In a detail, the link field starts out holding the master's value, so the new record belongs
    // to the current master record.
    if (maestro_ && maestro_->Active() && hayValorMaestro_) {
        int c = CampoEnlace();
        if (c >= 0) {
            try {
                EscribirCampo(e, buffer_, c, valorMaestro_);
            } catch (const Error&) {
                // A master value the field cannot hold leaves it blank.
            }
        }
    }
    Notificar({Aviso::Tipo::Estado});
    if (OnNewRecord) {
        // While this flag is set, SetAsString does not mark the record as typed. Defaults set by
        // the handler therefore do not stop an untouched new record from being cancelled.
        enNuevoRegistro_ = true;
        try {
            OnNewRecord(*this);
        } catch (const Abortar&) {
            enNuevoRegistro_ = false;
            if (estado_ == Estado::Insercion) Cancel();
            return;
        } catch (...) {
            enNuevoRegistro_ = false;
            if (estado_ == Estado::Insercion) Cancel();
            throw;
        }
        enNuevoRegistro_ = false;
    }
    // The handler may have posted the record or moved away.
    if (estado_ != Estado::Insercion) return;
    // Whatever the handler filled in still counts as untyped.
    modificado_ = false;
    Notificar({Aviso::Tipo::Refresco});
}

void Cursor::Edit()
{
    ExigirAbierta();
    if (estado_ == Estado::Edicion || estado_ == Estado::Insercion) return;
    // Editing an empty view starts an insert instead.
    if (vista_.empty() || pos_ < 0) {
        Insert();
        return;
    }
    regEdicion_ = vista_[pos_];
    buffer_ = alm_->Registro(regEdicion_);
    estado_ = Estado::Edicion;
    modificado_ = false;
    Notificar({Aviso::Tipo::Estado});
}

bool Cursor::Post()
{
    // Posting while not editing succeeds and does nothing.
    if (estado_ != Estado::Edicion && estado_ != Estado::Insercion) return true;
    if (BeforePost) {
        try {
            BeforePost(*this);
        } catch (const Abortar&) {
            return false;
        }
        // BeforePost may post or cancel the record itself; then there is nothing left to write.
        if (estado_ != Estado::Edicion && estado_ != Estado::Insercion) return true;
    }
    size_t r;
    if (estado_ == Estado::Insercion) {
        // The store's notice has already placed the new row in this cursor's view through
        // AlCambiarAlmacen, so PosicionEnVista below can find it.
        r = alm_->Anadir(buffer_, this);
    } else {
        r = regEdicion_;
        alm_->Actualizar(r, buffer_, this);
    }
    estado_ = Estado::Consulta;
    modificado_ = false;
    filaInsercion_ = -1;
    buffer_.clear();
    // A posted record that fails this cursor's range or filter is not in the view, so the cursor
    // stays at its old index.
    const int p = PosicionEnVista(r);
    Situar(p >= 0 ? p : pos_);
    bof_ = eof_ = vista_.empty();
    if (AfterPost) AfterPost(*this);
    Notificar({Aviso::Tipo::Refresco});
    return true;
}

void Cursor::Cancel()
{
    if (estado_ != Estado::Edicion && estado_ != Estado::Insercion) return;
    estado_ = Estado::Consulta;
    buffer_.clear();
    modificado_ = false;
    filaInsercion_ = -1;
    Situar(pos_);
    Notificar({Aviso::Tipo::Refresco});
}

bool Cursor::Delete()
{
    ExigirAbierta();
    // Deleting while inserting only drops the unsaved record, and that counts as done.
    if (estado_ == Estado::Insercion) {
        Cancel();
        return true;
    }
    if (estado_ == Estado::Edicion) Cancel();
    if (vista_.empty() || pos_ < 0) return false;
    if (BeforeDelete) {
        try {
            BeforeDelete(*this);
        } catch (const Abortar&) {
            return false;
        }
        if (vista_.empty() || pos_ < 0) return false;
    }
    const size_t r = vista_[pos_];
    const bool ultimo = pos_ == static_cast<int>(vista_.size()) - 1;
    // The store notifies every cursor, this one included. Here the row leaves vista_, and pos_
    // moves to the record that followed it.
    alm_->Borrar(r, this);
    bof_ = vista_.empty();
    // eof is set when the deleted record was the last one in the view.
    eof_ = ultimo || vista_.empty();
    if (AfterDelete) AfterDelete(*this);
    Notificar({Aviso::Tipo::Refresco});
    return true;
}

void Cursor::EmptyTable()
{
    if (Active()) {
        if (estado_ != Estado::Consulta) Cancel();
        alm_->Vaciar(this);
        Notificar({Aviso::Tipo::Refresco});
        return;
    }
    // With no open cursor, the store is obtained just for this call. The null origin means every
    // cursor on the file gets a refresh notice.
    Almacen::Obtener(RutaArchivo())->Vaciar(nullptr);
}

void Cursor::Refresh()
{
    ExigirAbierta();
    if (!ComprobarModoConsulta()) return;
    // A reload has already rebuilt and notified every cursor, this one included.
    if (alm_->ComprobarCambiosExternos()) return; // the reload already told everyone
    ReconstruirConservando();
    Notificar({Aviso::Tipo::Refresco});
}

void Cursor::FlushBuffers()
{
    ExigirAbierta();
    // The result is ignored: the index is written even when a pending post is refused.
    ComprobarModoConsulta();
    alm_->EscribirIndice();
}

// ---------------------------------------------------------------- fields

int Cursor::FieldCount() const
{
    return alm_ ? static_cast<int>(alm_->Estructura().campos.size()) : 0;
}

const DefCampo& Cursor::FieldDef(int i) const
{
    ExigirAbierta();
    if (i < 0 || i >= FieldCount())
        throw Error(core::Formatear("La tabla %s no tiene el campo número %d.", tabla_.c_str(), i));
    return alm_->Estructura().campos[i];
}

ReglaCampo Cursor::Regla(int i, const std::string& mascara) const
{
    // Folder and extension are stripped from the table name: "datos/NomAsg.dbf" gives "NomAsg".
    // The cut is at the first dot.
    const std::size_t barra = tabla_.find_last_of('/');
    std::string nombre = barra == std::string::npos ? tabla_ : tabla_.substr(barra + 1);
    nombre = nombre.substr(0, nombre.find('.'));
    return ReglaDeTabla(nombre, FieldDef(i), mascara);
}

int Cursor::FieldIndex(std::string_view nombre) const
{
    return alm_ ? alm_->IndiceCampo(nombre) : -1;
}

int Cursor::Campo(std::string_view nombre) const
{
    ExigirAbierta();
    int c = FieldIndex(nombre);
    if (c < 0)
        throw Error(core::Formatear("La tabla %s no tiene el campo %s.", tabla_.c_str(),
                                    Utf8(std::string(nombre)).c_str()));
    return c;
}

const std::string* Cursor::BufferActivo() const
{
    // The record the field accessors read: the buffer while editing or inserting, the current
    // store row while browsing, and null when there is no current record.
    if (estado_ == Estado::Edicion || estado_ == Estado::Insercion) return &buffer_;
    if (estado_ == Estado::Consulta && pos_ >= 0 && pos_ < static_cast<int>(vista_.size()))
        return &alm_->Registro(vista_[pos_]);
    return nullptr;
}

std::string Cursor::AsString(std::string_view campo) const { return AsString(Campo(campo)); }

std::string Cursor::AsString(int campo) const
{
    // Called only for its range check, which throws on a bad field index.
    FieldDef(campo);
    const std::string* b = BufferActivo();
    return b ? LeerCampo(alm_->Estructura(), *b, campo) : std::string();
}

double Cursor::AsFloat(std::string_view campo) const { return AsFloat(Campo(campo)); }

double Cursor::AsFloat(int campo) const { return RealDe(BufferActivo(), campo); }

double Cursor::RealDe(const std::string* b, int campo) const
{
    const DefCampo& d = FieldDef(campo);
    if (!b) return 0.0;
    if (EsNumerico(d.tipo)) return LeerNumero(alm_->Estructura(), *b, campo);
    // Non-numeric fields are read by parsing their trimmed text.
    return core::LeerReal(Recortado(LeerCampo(alm_->Estructura(), *b, campo)).c_str());
}

namespace {

// Saturates to the int range and rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int Entero(double v)
{
    if (v > 2147483647.0) return 2147483647;
    // Written this way because the literal 2147483648 does not fit an int.
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::lround(v));
}

} // namespace

int Cursor::AsInteger(std::string_view campo) const { return Entero(AsFloat(campo)); }

bool Cursor::IsNull(std::string_view campo) const { return IsNull(Campo(campo)); }

bool Cursor::IsNull(int campo) const
{
    FieldDef(campo);
    const std::string* b = BufferActivo();
    return !b || CampoVacio(alm_->Estructura(), *b, campo);
}

void Cursor::SetAsString(std::string_view campo, std::string_view valor) { SetAsString(Campo(campo), valor); }

void Cursor::SetAsString(int campo, std::string_view valor)
{
    FieldDef(campo);
    if (estado_ != Estado::Edicion && estado_ != Estado::Insercion)
        throw Error(core::Formatear("La tabla %s no está en modo de edición.", tabla_.c_str()));
    EscribirCampo(alm_->Estructura(), buffer_, campo, std::string(valor));
    // Only typing outside OnNewRecord marks the record as changed, which decides whether
    // ComprobarModoConsulta posts it or cancels it.
    if (!enNuevoRegistro_) modificado_ = true;
    Notificar({Aviso::Tipo::Campo, campo});
}

void Cursor::SetAsFloat(std::string_view campo, double valor) { SetAsFloat(Campo(campo), valor); }

void Cursor::SetAsFloat(int campo, double valor)
{
    FieldDef(campo);
    if (estado_ != Estado::Edicion && estado_ != Estado::Insercion)
        throw Error(core::Formatear("La tabla %s no está en modo de edición.", tabla_.c_str()));
    EscribirNumero(alm_->Estructura(), buffer_, campo, valor);
    if (!enNuevoRegistro_) modificado_ = true;
    Notificar({Aviso::Tipo::Campo, campo});
}

// ---------------------------------------------------------------- grid rows

int Cursor::FilasVisibles() const
{
    // The grid shows one extra row while a record is being inserted.
    return static_cast<int>(vista_.size()) + (estado_ == Estado::Insercion ? 1 : 0);
}

int Cursor::FilaActual() const
{
    if (estado_ == Estado::Insercion) return filaInsercion_;
    return pos_;
}

const std::string* Cursor::RegistroDeFila(int fila) const
{
    if (!Active() || fila < 0 || fila >= FilasVisibles()) return nullptr;
    if (estado_ == Estado::Insercion) {
        if (fila == filaInsercion_) return &buffer_;
        // Grid rows after the insertion row map one lower in the view: with filaInsercion_ 2, row
        // 3 shows vista_[2].
        if (fila > filaInsercion_) --fila;
    }
    const size_t r = vista_[fila];
    // The row being edited shows its unposted buffer.
    if (estado_ == Estado::Edicion && r == regEdicion_) return &buffer_;
    return &alm_->Registro(r);
}

std::string Cursor::AsStringEnFila(int fila, int campo) const
{
    if (campo < 0 || campo >= FieldCount()) return {};
    const std::string* b = RegistroDeFila(fila);
    return b ? LeerCampo(alm_->Estructura(), *b, campo) : std::string();
}

bool Cursor::IsNullEnFila(int fila, int campo) const
{
    if (campo < 0 || campo >= FieldCount()) return true;
    const std::string* b = RegistroDeFila(fila);
    return !b || CampoVacio(alm_->Estructura(), *b, campo);
}

// Returns a snapshot of every live row of the store, with each cursor's typed but unposted edits
// applied and its typed new records added. It is sorted by this cursor's order and ignores this
// cursor's filter and range.
std::vector<std::string> Cursor::RegistrosAlGrabar() const
{
    ExigirAbierta();
    const size_t n = alm_->NumRegistros();
    std::vector<const std::string*> registros(n, nullptr);
    for (size_t r = 0; r < n; ++r)
        if (!alm_->Borrado(r)) registros[r] = &alm_->Registro(r);
    // A post writes a record in edit over its own and adds a new one after
    // every other; one with nothing typed is given up.
    for (const Cursor* c : alm_->Cursores()) {
        if (!c->modificado_) continue;
        if (c->estado_ == Estado::Edicion && c->regEdicion_ < n && registros[c->regEdicion_])
            registros[c->regEdicion_] = &c->buffer_;
        else if (c->estado_ == Estado::Insercion)
            registros.push_back(&c->buffer_);
    }
    std::vector<std::pair<std::string, const std::string*>> orden;
    for (const std::string* r : registros)
        if (r) orden.emplace_back(orden_.Vacia() ? std::string() : alm_->Clave(orden_, *r), r);
    std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> filas;
    filas.reserve(orden.size());
    for (const auto& [clave, r] : orden) filas.push_back(*r);
    return filas;
}

std::string Cursor::AsStringDe(const std::string& registro, std::string_view campo) const
{
    return LeerCampo(alm_->Estructura(), registro, Campo(campo));
}

int Cursor::AsIntegerDe(const std::string& registro, std::string_view campo) const
{
    return Entero(RealDe(&registro, Campo(campo)));
}

bool Cursor::IsNullDe(const std::string& registro, std::string_view campo) const
{
    return CampoVacio(alm_->Estructura(), registro, Campo(campo));
}

void Cursor::IrAFila(int fila)
{
    ExigirAbierta();
    if (fila < 0 || fila >= FilasVisibles()) return;
    if (estado_ == Estado::Insercion) {
        // Choosing the insertion row, or the row already being edited, leaves the edit open.
        if (fila == filaInsercion_) return;
        if (fila > filaInsercion_) --fila;
    }
    const size_t r = vista_[fila];
    if (estado_ == Estado::Edicion && r == regEdicion_) return;
    // Leaving the row may post a pending edit, which can reorder the view, so the target record is
    // looked up again by row number.
    if (!ComprobarModoConsulta()) return;
    const int p = PosicionEnVista(r);
    if (p < 0) return;
    IrAPosicion(p);
}

// ---------------------------------------------------------------- bookmarks

Marcador Cursor::GetBookmark() const
{
    if (!Active() || estado_ == Estado::Insercion || pos_ < 0) return {};
    // A bookmark is the store's epoch and a row number, so it goes stale once the rows are
    // reloaded or emptied.
    return {alm_->Epoca(), static_cast<int64_t>(vista_[pos_])};
}

Marcador Cursor::MarcadorDeFila(int fila) const
{
    if (!Active() || fila < 0 || fila >= FilasVisibles()) return {};
    if (estado_ == Estado::Insercion) {
        if (fila == filaInsercion_) return {};
        if (fila > filaInsercion_) --fila;
    }
    return {alm_->Epoca(), static_cast<int64_t>(vista_[fila])};
}

bool Cursor::BookmarkValid(const Marcador& m) const
{
    // The bookmark's row must also be in the current view, so a filter or range can make it
    // invalid.
    return Active() && !m.Vacio() && m.epoca == alm_->Epoca() &&
           PosicionEnVista(static_cast<size_t>(m.registro)) >= 0;
}

bool Cursor::GotoBookmark(const Marcador& m)
{
    if (!BookmarkValid(m)) return false;
    if (!ComprobarModoConsulta()) return false;
    const int p = PosicionEnVista(static_cast<size_t>(m.registro));
    if (p < 0) return false;
    IrAPosicion(p);
    return true;
}

int Cursor::CompareBookmarks(const Marcador& a, const Marcador& b) const
{
    const int pa = BookmarkValid(a) ? PosicionEnVista(size_t(a.registro)) : -1;
    const int pb = BookmarkValid(b) ? PosicionEnVista(size_t(b.registro)) : -1;
    if (pa >= 0 && pb >= 0) return pa < pb ? -1 : (pa > pb ? 1 : 0);
    // When either bookmark is not in the view, the raw row numbers are compared instead.
    return a.registro < b.registro ? -1 : (a.registro > b.registro ? 1 : 0);
}

// ---------------------------------------------------------------- searching

namespace {

// The same value rules as Pertenece: numbers by value, with empty matching empty, and text with
// trailing blanks dropped.
bool Coincide(const EstructuraDbf& e, const std::string& reg, int c, std::string_view valor)
{
    if (EsNumerico(e.campos[c].tipo)) {
        std::string v = Recortado(valor);
        if (v.empty()) return CampoVacio(e, reg, c);
        return !CampoVacio(e, reg, c) && LeerNumero(e, reg, c) == core::LeerReal(v.c_str());
    }
    return LeerCampo(e, reg, c) == SinBlancosFinales(valor);
}

} // namespace

bool Cursor::FindKey(const std::vector<std::string>& valores)
{
    ExigirAbierta();
    if (orden_.Vacia())
        throw Error(core::Formatear("La tabla %s no tiene un índice activo.", tabla_.c_str()));
    if (valores.empty() || !ComprobarModoConsulta()) return false;
    const EstructuraDbf& e = alm_->Estructura();
    for (size_t i = 0; i < vista_.size(); ++i) {
        const std::string& reg = alm_->Registro(vista_[i]);
        bool ok = true;
        // A composite order compares the joined bytes of its fields with the first value, with
        // trailing blanks dropped from both. The scan is linear, and the first match in view order
        // wins.
        if (orden_.compuesta) {
            std::string k;
            for (int c : orden_.campos) k += reg.substr(e.desplazamientos[c], e.campos[c].ancho);
            ok = SinBlancosFinales(k) == SinBlancosFinales(valores[0]);
        } else {
            // Fields and values pair up to the shorter list, so fewer values match on the leading
            // fields of the order.
            for (size_t j = 0; j < valores.size() && j < orden_.campos.size() && ok; ++j)
                ok = Coincide(e, reg, orden_.campos[j], valores[j]);
        }
        if (ok) {
            IrAPosicion(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void Cursor::FindNearest(const std::vector<std::string>& valores)
{
    ExigirAbierta();
    if (orden_.Vacia())
        throw Error(core::Formatear("La tabla %s no tiene un índice activo.", tabla_.c_str()));
    if (!ComprobarModoConsulta()) return;
    const EstructuraDbf& e = alm_->Estructura();
    // Probe and row keys over the same leading fields.
    size_t k = orden_.compuesta ? orden_.campos.size() : std::min(valores.size(), orden_.campos.size());
    std::string sonda;
    if (orden_.compuesta) {
        sonda = valores.empty() ? std::string() : valores[0];
    } else {
        for (size_t j = 0; j < k; ++j) {
            const int c = orden_.campos[j];
            if (EsNumerico(e.campos[c].tipo)) {
                sonda += ClaveNumerica(core::LeerReal(Recortado(valores[j]).c_str()));
            } else {
                std::string v = valores[j].substr(0, e.campos[c].ancho);
                v.resize(e.campos[c].ancho, ' ');
                sonda += v;
            }
        }
    }
    // When no key reaches the probe, the cursor goes to the last row; an empty view gives -1.
    int destino = static_cast<int>(vista_.size()) - 1;
    for (size_t i = 0; i < vista_.size(); ++i) {
        const std::string& reg = alm_->Registro(vista_[i]);
        std::string clave;
        for (size_t j = 0; j < k; ++j) {
            const int c = orden_.campos[j];
            clave += EsNumerico(e.campos[c].tipo) ? ClaveNumerica(LeerNumero(e, reg, c))
                                                  : reg.substr(e.desplazamientos[c], e.campos[c].ancho);
        }
        // Only the row key's first sonda.size() bytes are compared, so the first row whose key
        // prefix is at or above the probe wins.
        if (clave.compare(0, sonda.size(), sonda) >= 0) {
            destino = static_cast<int>(i);
            break;
        }
    }
    const int antes = pos_;
    Situar(destino);
    bof_ = eof_ = vista_.empty();
    if (pos_ != antes) Notificar({Aviso::Tipo::Movimiento});
}

bool Cursor::Locate(std::string_view campo, std::string_view valor, bool sinMayusculas)
{
    const int c = Campo(campo);
    if (!ComprobarModoConsulta()) return false;
    const EstructuraDbf& e = alm_->Estructura();
    // When case is ignored, the value and the text of a character field are both upper-cased.
    // Numeric fields still compare by value through Coincide.
    const std::string buscado = sinMayusculas ? MayusculasAnsi(std::string(valor)) : std::string(valor);
    for (size_t i = 0; i < vista_.size(); ++i) {
        const std::string& reg = alm_->Registro(vista_[i]);
        bool ok;
        if (sinMayusculas && !EsNumerico(e.campos[c].tipo))
            ok = MayusculasAnsi(LeerCampo(e, reg, c)) == SinBlancosFinales(buscado);
        else
            ok = Coincide(e, reg, c, buscado);
        if (ok) {
            IrAPosicion(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// Looks through every live row of the store, not just this view, and never moves the cursor. It
// throws when the cursor is closed or the field is unknown.
bool Cursor::HayRegistroCon(std::string_view campo, std::string_view valor) const
{
    const int c = Campo(campo);
    const EstructuraDbf& e = alm_->Estructura();
    for (size_t r = 0; r < alm_->NumRegistros(); ++r)
        if (!alm_->Borrado(r) && Coincide(e, alm_->Registro(r), c, valor)) return true;
    return false;
}

// ---------------------------------------------------------------- filter

void Cursor::SetFilter(std::vector<CondicionFiltro> condiciones)
{
    if (!Active()) {
        filtro_ = std::move(condiciones);
        return;
    }
    // Same steps as CambiarOrden: a pending edit that cannot be posted keeps the old filter, and a
    // filter naming an unknown field is rolled back before the error is rethrown.
    if (!ComprobarModoConsulta()) return;
    std::vector<CondicionFiltro> viejo = std::move(filtro_);
    filtro_ = std::move(condiciones);
    try {
        ResolverOrden();
    } catch (...) {
        filtro_ = std::move(viejo);
        ResolverOrden();
        throw;
    }
    ReconstruirConservando();
    Notificar({Aviso::Tipo::Refresco});
}

// ---------------------------------------------------------------- notices

void Cursor::DisableControls() { ++controlesDesactivados_; }

// Extra calls are ignored. When the count returns to zero, one refresh notice stands for
// everything that was suppressed.
void Cursor::EnableControls()
{
    if (controlesDesactivados_ == 0) return;
    if (--controlesDesactivados_ == 0) Notificar({Aviso::Tipo::Refresco});
}

int Cursor::Suscribir(std::function<void(const Aviso&)> oyente)
{
    // Both kinds of listener draw their ids from one counter, so Desuscribir can remove an id from
    // both lists.
    const int id = siguienteOyente_++;
    oyentes_.emplace_back(id, std::move(oyente));
    return id;
}

void Cursor::Desuscribir(int id)
{
    QuitarOyente(oyentes_, id);
    QuitarOyente(oyentesTecleado_, id);
}

int Cursor::SuscribirTecleado(std::function<void()> oyente)
{
    const int id = siguienteOyente_++;
    oyentesTecleado_.emplace_back(id, std::move(oyente));
    return id;
}

void Cursor::TomarLoTecleado() { LlamarOyentes(oyentesTecleado_); }

void Cursor::Notificar(Aviso aviso)
{
    // While controls are disabled, notices are dropped rather than queued. Details do not follow
    // their master until the refresh sent by EnableControls.
    if (controlesDesactivados_ > 0) return;
    LlamarOyentes(oyentes_, aviso);
    // A copy, since a detail's SeguirMaestro can change the detail list; each detail is checked to
    // be still listed before its call.
    std::vector<Cursor*> ds = detalles_;
    for (Cursor* d : ds)
        if (std::find(detalles_.begin(), detalles_.end(), d) != detalles_.end()) d->SeguirMaestro();
}

} // namespace db
