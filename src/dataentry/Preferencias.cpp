/*
 * Holds the state of the preference window for one group, teacher, room or assignment row. The
 * loaders fill EstadoPref from a table record or a row in memory. RefrescarCuadroPref then builds
 * the shown grid, the caption and the count line. For an entity, the codes parsed from the text
 * are laid over the entity's own marks; for a row, the grid is its computed availability. Cell
 * keys change only CuadroVisible, and FinEdicionCeldaPref commits a cell into CuadroPref. The
 * write-back functions take a snapshot, post to the table only a value that differs, update
 * memory, and leave DatosModificados as it was when nothing differed.
 */
#include "dataentry/Preferencias.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Cargas.h"
#include "model/Marcas.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/db/Cursor.h"
#include "shell/ArchivoDatos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Only these three kinds have their own table record and marks; 's' is an assignment row, and 0
// means nothing is shown.
bool EsEntidad(char tipo) { return tipo == 'g' || tipo == 'p' || tipo == 'a'; }

// The record in memory of the entity shown, null when not (yet) there.
EntidadHorario* EntidadEnMemoria(const EstadoPref& e)
{
    EntidadHorario* lista = e.TipoPref == 'g' ? ListaGrup : e.TipoPref == 'p' ? ListaProf : ListaAula;
    int32_t* numero = e.TipoPref == 'g' ? &NumGrup : e.TipoPref == 'p' ? &NumProf : &NumAula;
    // Null both when the kind's list is not allocated and when no abbreviation is loaded.
    if (!lista || !e.AbrevPref[0])
        return nullptr;
    // PNumLista is pointed at the count of the same kind as lista, just before the search.
    PNumLista = numero;
    const int i = BuscarEntidad(lista, e.AbrevPref, -1);
    return i >= 0 ? &lista[i] : nullptr;
}

// A table that can take the write: open, with a current record, in edit.
bool EnEdicion(db::Cursor* t)
{
    // A table that is closed, or empty and not inserting, has no record to write into.
    if (!t || !t->Active() || (t->IsEmpty() && t->State() != db::Estado::Insercion))
        return false;
    // A browsing table is put into edit here, which is why callers take their snapshot before
    // calling this.
    if (t->State() == db::Estado::Consulta)
        t->Edit();
    // If Edit did not change the state, the answer is false and nothing is written.
    return t->State() == db::Estado::Edicion || t->State() == db::Estado::Insercion;
}

// A table with a current record (an unchanged value is not posted again).
bool EnMismoRegistro(const db::Cursor* t)
{
    return t && t->Active() && (!t->IsEmpty() || t->State() == db::Estado::Insercion);
}

} // namespace

void VaciarPref(EstadoPref& e)
{
    e.TipoPref = 0;
    e.FilaPref = -1;
    std::memset(e.AbrevPref, 0, sizeof e.AbrevPref);
    // '.' is the first of kMarcasPref, the mark of a slot with nothing set.
    std::memset(e.CuadroPref, '.', sizeof e.CuadroPref);
    std::memset(e.TextoPref, 0, sizeof e.TextoPref);
}

void CargarPrefEntidad(EstadoPref& e, char tipo, const db::Cursor& tabla)
{
    VaciarPref(e);
    // With no current record, the window stays empty (TipoPref 0).
    if (!tabla.Active() || tabla.IsEmpty())
        return;
    e.TipoPref = tipo;
    CopiarACampo(e.AbrevPref, sizeof e.AbrevPref, tabla.AsString("ABREV"));
    CopiarACampo(e.TextoPref, sizeof e.TextoPref, tabla.AsString("PREF"));
    // CUAD1 and CUAD2 together hold the HuecosSemana slots of the week.
    CamposACuadro(tabla.AsString("CUAD1"), tabla.AsString("CUAD2"), e.CuadroPref, HuecosSemana());
}

void CargarPrefFilaAsig(EstadoPref& e, int fila, const std::string& pref)
{
    VaciarPref(e);
    const FilaAsig* f = ObtenerFilaAsig(fila);
    // An unknown row leaves the window empty.
    if (!f)
        return;
    e.TipoPref = 's';
    e.FilaPref = fila;
    CopiarACampo(e.TextoPref, sizeof e.TextoPref, pref);
    std::memset(e.CuadroPref, '.', static_cast<std::size_t>(HuecosSemana()));
    // A row is captioned by its subject, ASIG.
    CopiarACampo(e.AbrevPref, sizeof e.AbrevPref, f->ASIG);
}

void RefrescarCuadroPref(EstadoPref& e)
{
    const int t = HuecosSemana();
    e.Titulo = "Preferencias: ";
    std::memset(e.CuadroVisible, '.', sizeof e.CuadroVisible);
    e.EditablePref = 0;
    if (EsEntidad(e.TipoPref)) {
        std::memset(e.CuadroCodigos, '.', sizeof e.CuadroCodigos);
        char texto[TAM_TEXTO_PREF_VENTANA];
        // The copy is terminated so that the parser never reads past the text, however full
        // TextoPref is.
        std::memcpy(texto, e.TextoPref, sizeof texto);
        texto[sizeof texto - 1] = '\0';
        char codigos[41] = {};
        TextoPrefACodigos(codigos, texto);
        // CuadroCodigos keeps what the text fixes, so that FinEdicionCeldaPref can tell a
        // text-fixed slot from a free one.
        CodigosPrefACuadro(e.CuadroCodigos, codigos, 1);
        std::memcpy(e.CuadroVisible, e.CuadroCodigos, sizeof e.CuadroVisible);
        // A slot the text fixes shows the code; any other slot shows the entity's own mark. For
        // example, code 'x' over own 'p' shows 'x', while code '.' over own 'a' shows 'a'.
        for (int i = 0; i < t; ++i) {
            if (e.CuadroVisible[i] == '.')
                e.CuadroVisible[i] = e.CuadroPref[i];
        }
        e.Titulo += e.AbrevPref;
        e.EditablePref = 1;
    } else if (e.TipoPref == 's') {
        if (e.FilaPref >= 0)
            CalcularDisponibilidadAsig(e.FilaPref, e.CuadroVisible, 0);
        // All three grids are made equal, so any cell edit on a row is put back.
        std::memcpy(e.CuadroPref, e.CuadroVisible, sizeof e.CuadroPref);
        std::memcpy(e.CuadroCodigos, e.CuadroVisible, sizeof e.CuadroCodigos);
        e.Titulo += e.AbrevPref;
    }
    CalcularRecuentoPref(e);
}

void CalcularRecuentoPref(EstadoPref& e)
{
    e.Recuento.clear();
    double tot = 0, real = 0, disp = 0;
    if (EsEntidad(e.TipoPref)) {
        const int n = std::min(NumFilasAsig, MaxFilasAsig);
        for (int i = 0; i < n; ++i) {
            FilaAsig& f = ListaFilasAsig[i];
            const char* abrev = e.TipoPref == 'g' ? f.GRUP : e.TipoPref == 'p' ? f.PROF : f.AULA;
            // The comparison covers the 5-byte abbreviation, not a terminated string.
            if (std::strncmp(abrev, e.AbrevPref, sizeof e.AbrevPref) != 0)
                continue;
            // NHORAS is not terminated, so it is copied into a buffer one byte longer before
            // parsing.
            char horas[sizeof f.NHORAS + 1] = {};
            std::memcpy(horas, f.NHORAS, sizeof f.NHORAS);
            const int m = TextoAMediasHoras(horas);
            // A negative result, which is not parsable, adds nothing.
            if (m > 0)
                tot += m;
        }
        if (EntidadHorario* ent = EntidadEnMemoria(e)) {
            // The index is the record's position in its list, found by pointer difference.
            const int indice = static_cast<int>(ent - (e.TipoPref == 'g' ? ListaGrup : e.TipoPref == 'p' ? ListaProf
                                                                                                          : ListaAula));
            real = e.TipoPref == 'g' ? CalcularCargaGrup(indice)
                 : e.TipoPref == 'p' ? CalcularCargaProf(indice)
                                     : CalcularCargaAula(indice);
            // Free slots are counted only when the entity has an occupancy grid; otherwise 0.
            disp = ent->Cuadro ? ContarHuecosDisponibles(ent->Cuadro, ent->PREF) : 0;
            // A teacher's total also takes each distribution slot that names it: the subject's
            // hours times NGR[k], truncated after every addition.
            if (e.TipoPref == 'p' && ListaAsigProf) {
                for (int r = 0; r < std::min(NumAsigProf, MaxAsigProf); ++r) {
                    const FilaAsigProf& d = ListaAsigProf[r];
                    for (int k = 0; k < 10; ++k) {
                        if (std::strncmp(d.PR[k], e.AbrevPref, sizeof e.AbrevPref) != 0)
                            continue;
                        tot = std::trunc(tot + CalcularHorasAsigNivelCurso(d.ASIG, d.NIVEL, d.CURSO) * d.NGR[k]);
                    }
                }
            }
        }
    } else if (e.TipoPref == 's') {
        if (FilaAsig* f = ObtenerFilaAsig(e.FilaPref)) {
            char horas[sizeof f->NHORAS + 1] = {};
            std::memcpy(horas, f->NHORAS, sizeof f->NHORAS);
            // For a row, total and real are both its own half periods, with a negative value shown
            // as 0.
            tot = real = std::max(0, TextoAMediasHoras(horas));
            disp = ContarHuecosDisponibles(e.CuadroVisible, f->PREF);
        }
    }
    // All values are half periods, printed in hours: for example, tot 9 prints "Tot:4.5".
    e.Recuento = core::Formatear("Tot:%3.1f Real:%3.1f Disp:%3.1f ", tot * 0.5, real * 0.5, disp * 0.5);
}

int HuecoCeldaPref(int columna, int fila)
{
    // Column 0 and row 0 are headings, and any cell beyond the week has no slot.
    if (columna < 1 || columna > 2 * NumDias || fila < 1 || fila > NumHoras)
        return -1;
    const int dia = (columna - 1) / 2;
    const int mitad = (columna - 1) % 2;
    // Each day has two columns (halves) and 2*NumHoras slots. With NumHoras 6, column 4 and row 3
    // give day 1, half 1, and slot 12+4+1 = 17.
    return dia * 2 * NumHoras + (fila - 1) * 2 + mitad;
}

// Without half periods the cell stops at the first half column of the last day;
// FinEdicionCeldaPref fills the second half from it.
int UltimaColumnaPref() { return MediasHoras ? 2 * NumDias : 2 * NumDias - 1; }

char TeclaCeldaPref(EstadoPref& e, int hueco, char tecla, bool& avanzar)
{
    // Any key counts as a change, even one on a cell that has no slot.
    DatosModificados = 1;
    avanzar = true;
    if (hueco < 0 || hueco >= TAM_CUADRO_PREF)
        return '.';
    char marca = tecla;
    if (tecla == ' ') {
        const char* p = std::strchr(kMarcasPref, e.CuadroVisible[hueco]);
        // The p && *p check keeps the terminator (a '\0' cell) from counting as a mark. An unknown
        // mark gives -1, which cycles to '.'; 'o' wraps back to '.'.
        const int i = p && *p ? static_cast<int>(p - kMarcasPref) : -1;
        marca = kMarcasPref[(i + 1) % 7];
        // Space cycles the mark in place and does not move the cell.
        avanzar = false;
    } else if (std::strchr("PXZADO", tecla) && tecla) {
        // Upper-case mark letters become their lower-case marks, and lower-case ones pass
        // unchanged. The tecla test excludes '\0', which strchr would find as the terminator.
        marca = static_cast<char>(tecla - 'A' + 'a');
    } else if (tecla == '\r' || tecla == '\n') {
        return e.CuadroVisible[hueco]; // moves on, the mark unchanged
    }
    if (!marca || !std::strchr(kMarcasPref, marca))
        marca = '.';
    e.CuadroVisible[hueco] = marca;
    return marca;
}

void FinEdicionCeldaPref(EstadoPref& e, int hueco)
{
    if (hueco < 0 || hueco >= TAM_CUADRO_PREF)
        return;
    if (!e.EditablePref) {
        // A row's marks are computed: the cell goes back and its copy stays whole.
        e.CuadroVisible[hueco] = e.CuadroCodigos[hueco];
        return;
    }
    // Only a slot the text does not fix takes the typed mark. Without half periods the second half
    // takes the same mark, since each period is edited from its first half column.
    if (e.CuadroCodigos[hueco] == '.') {
        e.CuadroPref[hueco] = e.CuadroVisible[hueco];
        if (!MediasHoras && hueco + 1 < TAM_CUADRO_PREF)
            e.CuadroPref[hueco + 1] = e.CuadroVisible[hueco];
    } else {
        e.CuadroVisible[hueco] = e.CuadroCodigos[hueco];
    }
}

bool ValidarTextoPref(EstadoPref& e, const std::string& texto)
{
    char copia[TAM_TEXTO_PREF_VENTANA] = {};
    // The typed text is cut to the longest allowed preference text.
    std::memcpy(copia, texto.data(), std::min(texto.size(), sizeof copia - 1));
    char codigos[41] = {};
    TextoPrefACodigos(codigos, copia);
    char normal[TAM_TEXTO_PREF] = {};
    // Text, then codes, then text again gives the normal form; a malformed item is dropped on the
    // way, so the length shrinks.
    CodigosPrefATexto(codigos, normal);
    // A refused text leaves the one in force: a later write-back never
    // stores what was left of it.
    if (std::strlen(normal) != std::min(texto.size(), sizeof copia - 1))
        return false;
    CopiarACampo(e.TextoPref, sizeof e.TextoPref, normal);
    return true;
}

void EscribirTextoPref(EstadoPref& e, db::Cursor* tablaMaestra, db::Cursor* tablaAsig)
{
    // The flag is restored at the end unless a differing value was posted, so a write-back that
    // changes nothing leaves it as before.
    const uint8_t guardado = DatosModificados;
    bool diferencia = false;
    // What is written is taken first: putting the table into edit may make
    // the data window load the window again from the record.
    const EstadoPref escrito = e;
    const std::string texto(escrito.TextoPref, strnlen(escrito.TextoPref, TAM_CAMPO_PREF));
    if (escrito.TipoPref == 's') {
        // EnEdicion comes last, so the table goes into edit only when a real difference is to be
        // posted.
        if (EnMismoRegistro(tablaAsig) && tablaAsig->AsString("PREF") != texto && EnEdicion(tablaAsig)) {
            diferencia = true;
            tablaAsig->SetAsString("PREF", texto);
            tablaAsig->Post();
        }
        // The codes in memory are updated even when the table had no record to write.
        if (FilaAsig* f = ObtenerFilaAsig(escrito.FilaPref))
            TextoAPref(texto, f->PREF);
    } else if (EsEntidad(escrito.TipoPref)) {
        if (EnMismoRegistro(tablaMaestra) && tablaMaestra->AsString("PREF") != texto && EnEdicion(tablaMaestra)) {
            diferencia = true;
            tablaMaestra->SetAsString("PREF", texto);
            tablaMaestra->Post();
        }
        if (EntidadHorario* ent = EntidadEnMemoria(escrito))
            TextoAPref(texto, ent->PREF);
    } else {
        return;
    }
    // The refresh uses e, which the data window may have reloaded during the edit.
    RefrescarCuadroPref(e);
    DatosModificados = diferencia ? 1 : guardado;
}

void EscribirCuadroPref(EstadoPref& e, db::Cursor* tablaMaestra)
{
    if (!EsEntidad(e.TipoPref))
        return;
    const uint8_t guardado = DatosModificados;
    bool diferencia = false;
    const int t = HuecosSemana();
    // The marks are taken first: putting the table into edit may make the
    // data window load the window again from the record.
    const EstadoPref escrito = e;
    std::string cuad1, cuad2;
    // The marks are split into the two fields, covering HuecosSemana slots.
    CuadroACampos(escrito.CuadroPref, t, cuad1, cuad2);
    if (EnMismoRegistro(tablaMaestra) &&
        (tablaMaestra->AsString("CUAD1") != cuad1 || tablaMaestra->AsString("CUAD2") != cuad2) &&
        EnEdicion(tablaMaestra)) {
        diferencia = true;
        tablaMaestra->SetAsString("CUAD1", cuad1);
        tablaMaestra->SetAsString("CUAD2", cuad2);
        tablaMaestra->Post();
    }
    if (EntidadHorario* ent = EntidadEnMemoria(escrito)) {
        // Only the slots of the current week are copied into the entity's grid.
        if (ent->Cuadro)
            std::memcpy(ent->Cuadro, escrito.CuadroPref, static_cast<std::size_t>(t));
    }
    DatosModificados = diferencia ? 1 : guardado;
}

void CopiarPref(EstadoPref& e)
{
    std::memcpy(e.CuadroCopiado, e.CuadroPref, sizeof e.CuadroCopiado);
    std::memcpy(e.TextoCopiado, e.TextoPref, sizeof e.TextoCopiado);
    // HayCopia enables Pegar.
    e.HayCopia = true;
}

void CortarPref(EstadoPref& e, db::Cursor* tablaAsig)
{
    CopiarPref(e);
    std::memset(e.CuadroPref, '.', sizeof e.CuadroPref);
    std::memset(e.TextoPref, 0, sizeof e.TextoPref);
    // A row writes at once, and no master table is needed; an entity's change waits for its next
    // write-back.
    if (e.TipoPref == 's')
        EscribirTextoPref(e, nullptr, tablaAsig);
    RefrescarCuadroPref(e);
}

void PegarPref(EstadoPref& e, db::Cursor* tablaAsig)
{
    std::memcpy(e.CuadroPref, e.CuadroCopiado, sizeof e.CuadroPref);
    std::memcpy(e.TextoPref, e.TextoCopiado, sizeof e.TextoPref);
    if (e.TipoPref == 's')
        EscribirTextoPref(e, nullptr, tablaAsig);
    RefrescarCuadroPref(e);
}

ColoresMarca ColoresMarcaPref(char marca)
{
    // The colours are Windows values, with red in the low byte.
    constexpr int32_t plata = 0xC0C0C0, gris = 0x808080, rojo = 0x0000FF, purpura = 0x800080,
                      amarillo = 0x00FFFF, aguamarina = 0xFFFF00, marino = 0x800000, negro = 0, blanco = 0xFFFFFF;
    switch (marca) {
    case 'p': return {gris, blanco};
    case 'x': return {rojo, blanco};
    case 'z': return {purpura, blanco};
    case 'a': return {amarillo, negro};
    case 'd': return {aguamarina, negro};
    case 'o': return {marino, blanco};
    // '.', and any mark not listed, is drawn silver on black.
    default: return {plata, negro};
    }
}
