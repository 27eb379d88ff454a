/*
 * Models the PGA grid of the data window. Its rows and columns are two of the three entity kinds
 * (teachers P, groups G, subjects A), and each cell points at one assignment row whose row and
 * column abbreviations match; the third kind's abbreviation is the cell's text. LlenarCeldasPGA
 * must run after the axis kinds or the data change: it sizes celdas_ to filas_ by columnas_ and
 * fills it with row indices or -1. Panel edits pass through ValoresPanel and EscribirPanel, which
 * check only changed values against the Asig rules. Cut, copy, paste, move and erase reuse free
 * row slots and set DatosModificados.
 */
#include "dataentry/CuadroPGA.h"

#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"
#include "shell/ArchivoDatos.h"
#include "shell/TablasTrabajo.h"

#include <algorithm>
#include <cstring>

namespace {

bool TipoValido(char tipo) { return tipo == 'P' || tipo == 'G' || tipo == 'A'; }

// Counts are clamped to 0..Max of their list, so a negative NumProf, for example, gives a grid
// with no rows.
int NumEntidades(char tipo)
{
    switch (tipo) {
    case 'P':
        return std::clamp(NumProf, 0, MaxProf);
    case 'G':
        return std::clamp(NumGrup, 0, MaxGrup);
    case 'A':
        return std::clamp(NumNomAsg, 0, MaxNomAsg);
    default:
        return 0;
    }
}

std::string AbrevEntidad(char tipo, int k)
{
    // k is zero-based. Out of range gives empty text, which FilasDeCelda takes as no entity.
    if (k < 0 || k >= NumEntidades(tipo))
        return {};
    const char* abrev = tipo == 'P' ? ListaProf[k].ABREV : tipo == 'G' ? ListaGrup[k].ABREV : ListaNomAsg[k].ABREV;
    return TextoCampo(abrev, sizeof ListaProf[k].ABREV);
}

// The row's field of a kind: PROF, GRUP or ASIG (all char[5]).
char* CampoDeTipo(FilaAsig& f, char tipo) { return tipo == 'P' ? f.PROF : tipo == 'G' ? f.GRUP : f.ASIG; }
const char* CampoDeTipo(const FilaAsig& f, char tipo)
{
    return tipo == 'P' ? f.PROF : tipo == 'G' ? f.GRUP : f.ASIG;
}
std::string TextoDeTipo(const FilaAsig& f, char tipo)
{
    return TextoCampo(CampoDeTipo(f, tipo), sizeof f.ASIG);
}
void FijarCampo(FilaAsig& f, char tipo, const std::string& texto)
{
    core::CopiarTexto(CampoDeTipo(f, tipo), sizeof f.ASIG, texto.c_str());
}

// Position + 1 of the row's entity of a kind on its axis; 0 or less when the
// abbreviation is unknown or a pattern.
int NumeroEnEje(const FilaAsig& f, char tipo)
{
    // PNumLista is pointed at the matching count before each BuscarEntidad call; the subject
    // search takes no such setting. The +1 makes positions 1-based, like grid rows and columns.
    const std::string abrev = TextoDeTipo(f, tipo);
    switch (tipo) {
    case 'A':
        return BuscarNomAsg(abrev.c_str(), -1) + 1;
    case 'P':
        PNumLista = &NumProf;
        return BuscarEntidad(ListaProf, abrev.c_str(), -1) + 1;
    case 'G':
        PNumLista = &NumGrup;
        return BuscarEntidad(ListaGrup, abrev.c_str(), -1) + 1;
    default:
        return 0;
    }
}

// A NUL character becomes empty text rather than a one-character string.
std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }
// The first character of a one-character control; a blank is none.
char PrimerCaracter(const std::string& texto) { return texto.empty() || texto[0] == ' ' ? '\0' : texto[0]; }
// Values at or above PATRON show as empty.
std::string Numero(int16_t v) { return v >= PATRON ? std::string() : std::to_string(v); }

} // namespace

// Any character other than P or G selects the subject field.
std::string& PanelPGA::Entidad(char tipo) { return tipo == 'P' ? prof : tipo == 'G' ? grup : asig; }
const std::string& PanelPGA::Entidad(char tipo) const { return tipo == 'P' ? prof : tipo == 'G' ? grup : asig; }

FilaAsig CuadroPGA::FilaVacia()
{
    FilaAsig f;
    VaciarFilaAsig(f);
    return f;
}

// Rejecting the column kind keeps the two axes different, so a third kind always remains. Example:
// with columns 'G', FijarTipoFilas('G') returns false.
bool CuadroPGA::FijarTipoFilas(char tipo)
{
    if (!TipoValido(tipo) || tipo == TipoColumnasPGA)
        return false;
    TipoFilasPGA = tipo;
    return true;
}

bool CuadroPGA::FijarTipoColumnas(char tipo)
{
    if (!TipoValido(tipo) || tipo == TipoFilasPGA)
        return false;
    TipoColumnasPGA = tipo;
    return true;
}

// The kind on neither axis: rows P and columns G give A. 'A' is the fallback when no kind is left.
char CuadroPGA::TipoTercero() const
{
    for (char t : {'P', 'G', 'A'})
        if (t != TipoFilasPGA && t != TipoColumnasPGA)
            return t;
    return 'A';
}

// Data cells are 1-based; row 0 and column 0 are the headers that TextoCelda fills.
bool CuadroPGA::DentroDeTabla(int r, int c) const { return r >= 1 && c >= 1 && r <= filas_ && c <= columnas_; }

int CuadroPGA::NumFilasDatos() const { return NumEntidades(TipoFilasPGA); }
int CuadroPGA::NumColumnasDatos() const { return NumEntidades(TipoColumnasPGA); }
std::string CuadroPGA::AbrevFila(int r) const { return AbrevEntidad(TipoFilasPGA, r - 1); }
std::string CuadroPGA::AbrevColumna(int c) const { return AbrevEntidad(TipoColumnasPGA, c - 1); }
int CuadroPGA::NumTerceros() const { return NumEntidades(TipoTercero()); }
std::string CuadroPGA::AbrevTercero(int k) const { return AbrevEntidad(TipoTercero(), k); }

// Any typed text is dropped and every cell starts at -1. Rows are then placed in index order, so
// when rows 3 and 7 share cell (2,4), the cell ends holding 7.
void CuadroPGA::LlenarCeldasPGA()
{
    TextoCeldaPGA.clear();
    filas_ = NumFilasDatos();
    columnas_ = NumColumnasDatos();
    // The product is taken in size_t so a large grid cannot overflow int.
    celdas_.assign(static_cast<std::size_t>(filas_) * static_cast<std::size_t>(columnas_), -1);
    const int n = std::clamp(NumFilasAsig, 0, MaxFilasAsig);
    for (int i = 0; i < n; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (!f)
            continue;
        const int r = NumeroEnEje(*f, TipoFilasPGA);
        const int c = NumeroEnEje(*f, TipoColumnasPGA);
        if (r >= 1 && c >= 1)
            PonerCeldaPGA(i, r, c);
    }
}

int CuadroPGA::ObtenerCeldaPGA(int r, int c) const
{
    if (!DentroDeTabla(r, c))
        return -1;
    // Row-major order: with 5 columns, cell (2,3) is element 1*5+2 = 7.
    return celdas_[static_cast<std::size_t>(r - 1) * columnas_ + (c - 1)];
}

void CuadroPGA::PonerCeldaPGA(int valor, int r, int c)
{
    if (!DentroDeTabla(r, c))
        return;
    celdas_[static_cast<std::size_t>(r - 1) * columnas_ + (c - 1)] = valor;
}

std::string CuadroPGA::TextoCelda(int r, int c) const
{
    // Row 0 gives the column abbreviations, column 0 the row abbreviations, and the corner is
    // empty.
    if (r == 0)
        return c == 0 ? std::string() : AbrevColumna(c);
    if (c == 0)
        return AbrevFila(r);
    const int i = ObtenerCeldaPGA(r, c);
    const FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    if (f)
        return TextoDeTipo(*f, TipoTercero());
    // The entity typed shows only in the cell it is typed for.
    return r == FilaActualPGA && c == ColumnaActualPGA ? TextoCeldaPGA : std::string();
}

// The checks run in order. A connected row sharing the active cell's connection gets black and
// white. Other connected rows get their connection's colours. An unconnected cell other than the
// active one gets its subject's colours, and the active cell itself gets black and white. An empty
// cell keeps the defaults.
ColoresCeldaPGA CuadroPGA::ColoresCelda(int r, int c, int filaActiva, int columnaActiva) const
{
    ColoresCeldaPGA colores;
    const int i = ObtenerCeldaPGA(r, c);
    const FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    if (!f)
        return colores;
    const int a = ObtenerCeldaPGA(filaActiva, columnaActiva);
    const FilaAsig* activa = a >= 0 ? ObtenerFilaAsig(a) : nullptr;
    if (ConexionValida(f->NCON) && activa && activa->NCON == f->NCON) {
        colores = {COLOR_NEGRO, COLOR_BLANCO};
    } else if (ConexionValida(f->NCON)) {
        colores = {ListaConexiones[f->NCON].COLORFONDO, ListaConexiones[f->NCON].COLORFUENT};
    } else if (i != a) {
        const int s = BuscarNomAsg(TextoDeTipo(*f, 'A').c_str(), -1);
        if (s >= 0)
            colores = {ListaNomAsg[s].COLORFONDO, ListaNomAsg[s].COLORFUENT};
    } else {
        colores = {COLOR_NEGRO, COLOR_BLANCO};
    }
    // Gray and yellow override everything for the current cell when two or more rows share its
    // position.
    if (r == FilaActualPGA && c == ColumnaActualPGA && FilasDeCelda(r, c) >= 2)
        colores = {COLOR_GRIS, COLOR_AMARILLO};
    return colores;
}

// Rows are counted by abbreviation text, not through celdas_, so rows hidden behind the shown one
// count too. A header or out-of-range position gives 0.
int CuadroPGA::FilasDeCelda(int r, int c) const
{
    const std::string fila = AbrevFila(r), columna = AbrevColumna(c);
    if (fila.empty() || columna.empty())
        return 0;
    int n = 0;
    const int total = std::clamp(NumFilasAsig, 0, MaxFilasAsig);
    for (int i = 0; i < total; ++i) {
        const FilaAsig* f = ObtenerFilaAsig(i);
        if (f && TextoDeTipo(*f, TipoFilasPGA) == fila && TextoDeTipo(*f, TipoColumnasPGA) == columna)
            ++n;
    }
    return n;
}

bool CuadroPGA::ValoresPanel(int r, int c, PanelPGA& panel) const
{
    if (!DentroDeTabla(r, c))
        return false;
    panel = PanelPGA{};
    const int i = ObtenerCeldaPGA(r, c);
    const FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    // For an empty cell, only the fields of the row and column kinds are filled, with the cell's
    // abbreviations.
    if (!f) {
        panel.Entidad(TipoColumnasPGA) = AbrevColumna(c);
        panel.Entidad(TipoFilasPGA) = AbrevFila(r);
        return true;
    }
    panel.asig = TextoCampo(f->ASIG, sizeof f->ASIG);
    panel.grup = TextoCampo(f->GRUP, sizeof f->GRUP);
    panel.prof = TextoCampo(f->PROF, sizeof f->PROF);
    panel.aula = TextoCampo(f->AULA, sizeof f->AULA);
    panel.nalum = std::to_string(f->NALUM);
    panel.nhoras = TextoCampo(f->NHORAS, sizeof f->NHORAS);
    panel.sesi = TextoCampo(f->SESI, sizeof f->SESI);
    panel.tipo = Caracter(f->TIPO);
    panel.edificio = Caracter(f->EDIFICIO);
    panel.ncon = Numero(f->NCON);
    panel.tipocon = Caracter(f->TIPOCON);
    panel.nivelcon = Numero(f->NIVELCON);
    panel.sesicon = TextoCampo(f->SESICON, sizeof f->SESICON);
    return true;
}

// Slots are scanned from 0 upward, and the first empty one is cleared and reused. If NumFilasAsig
// is 10 and slot 10 is free, it returns 10 and NumFilasAsig becomes 11. The result is -1 when
// every slot is taken.
int CuadroPGA::FilaLibre()
{
    for (int i = 0; i < MaxFilasAsig; ++i) {
        // A row typed without its subject is the planner's, not a free one.
        FilaAsig* f = ObtenerFilaAsig(i);
        if (!f || !FilaAsigVacia(*f))
            continue;
        VaciarFilaAsig(*f);
        if (i >= NumFilasAsig)
            NumFilasAsig = i + 1;
        return i;
    }
    return -1;
}

int CuadroPGA::NuevaFila(int r, int c, const FilaAsig& modelo)
{
    const int i = FilaLibre();
    if (i < 0)
        return -1;
    FilaAsig& f = *ObtenerFilaAsig(i);
    // The model is copied first, then its row and column fields are overwritten, so the new row
    // always lands on (r,c) whatever the model held.
    f = modelo;
    FijarCampo(f, TipoColumnasPGA, AbrevColumna(c));
    FijarCampo(f, TipoFilasPGA, AbrevFila(r));
    return i;
}

namespace {

// The panel's value fields: their caption (without its closing point, as a
// message names it), the row's field and the text.
struct ValorPanel {
    const char* titulo;
    const char* campo;
    std::string PanelPGA::*texto;
};
// The entity fields are absent from this list, so only value fields are checked against the Asig
// rules.
constexpr ValorPanel kValoresPanel[] = {
    {"Aula", "AULA", &PanelPGA::aula},         {"Nº Al", "NALUM", &PanelPGA::nalum},
    {"Nº Horas", "NHORAS", &PanelPGA::nhoras}, {"Sesiones", "SESI", &PanelPGA::sesi},
    {"Tipo", "TIPO", &PanelPGA::tipo},         {"Edif", "EDIFICIO", &PanelPGA::edificio},
    {"N. Con", "NCON", &PanelPGA::ncon},      {"Tip Con", "TIPOCON", &PanelPGA::tipocon},
    {"Nivel Con", "NIVELCON", &PanelPGA::nivelcon}, {"Sesiones conectadas", "SESICON", &PanelPGA::sesicon},
};

} // namespace

// Only fields whose text differs from what the row shows now are checked, so a stored value the
// rules would refuse passes while left untouched. The first refusal message is returned; empty
// text means accepted.
std::string CuadroPGA::RechazoPanel(int r, int c, const PanelPGA& panel) const
{
    PanelPGA visto;
    if (!ValoresPanel(r, c, visto))
        return {};
    for (const ValorPanel& v : kValoresPanel) {
        const std::string& texto = panel.*v.texto;
        if (texto == visto.*v.texto)
            continue;
        const std::string rechazo = ReglaTrabajo("Asig", v.campo).Rechazo(texto, v.titulo);
        if (!rechazo.empty())
            return rechazo;
    }
    return {};
}

bool CuadroPGA::EscribirPanel(int r, int c, const PanelPGA& panel, std::string* rechazo)
{
    if (!DentroDeTabla(r, c))
        return false;
    int i = ObtenerCeldaPGA(r, c);
    FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    // With nothing typed and no row holding a subject, the cell is cleared and nothing is written.
    if (TextoCeldaPGA.empty() && (!f || !f->ASIG[0])) {
        PonerCeldaPGA(-1, r, c);
        return false;
    }
    if (const std::string motivo = RechazoPanel(r, c, panel); !motivo.empty()) {
        if (rechazo)
            *rechazo = motivo;
        return false;
    }
    // What the row shows now: a value the panel left as it was stays as the
    // row holds it (a value the box cannot show as typed never comes back
    // changed).
    PanelPGA visto;
    ValoresPanel(r, c, visto);
    // When there was no row, every field counts as changed.
    auto cambia = [&](std::string PanelPGA::*texto) { return !f || panel.*texto != visto.*texto; };
    // What the row held: only a value that differs is a change.
    unsigned char antes[sizeof(FilaAsig)] = {};
    if (f)
        std::memcpy(antes, f, sizeof antes);
    const bool nueva = !f;
    if (!f) {
        // The third kind comes from the panel here; NuevaFila adds the row and column fields.
        FilaAsig vacia = FilaVacia();
        FijarCampo(vacia, TipoTercero(), panel.Entidad(TipoTercero()));
        i = NuevaFila(r, c, vacia);
        if (i < 0)
            return false;
        f = ObtenerFilaAsig(i);
        TextoCeldaPGA.clear();
        PonerCeldaPGA(i, r, c);
    }
    const bool todo = nueva; // a new row takes every value of the panel
    if (todo || cambia(&PanelPGA::aula))
        core::CopiarTexto(f->AULA, sizeof f->AULA, panel.aula.c_str());
    if (todo || cambia(&PanelPGA::nalum))
        f->NALUM = static_cast<int16_t>(ValorDecimal(panel.nalum));
    if (todo || cambia(&PanelPGA::nhoras))
        core::CopiarTexto(f->NHORAS, sizeof f->NHORAS, panel.nhoras.c_str());
    if (todo || cambia(&PanelPGA::sesi))
        core::CopiarTexto(f->SESI, sizeof f->SESI, panel.sesi.c_str());
    if (todo || cambia(&PanelPGA::tipo))
        f->TIPO = PrimerCaracter(panel.tipo);
    if (todo || cambia(&PanelPGA::edificio))
        f->EDIFICIO = PrimerCaracter(panel.edificio);
    if (todo || cambia(&PanelPGA::ncon)) {
        const int ncon = ValorDecimal(panel.ncon);
        // A number outside the valid connection range is stored as NINGUNO.
        f->NCON = static_cast<int16_t>(ConexionValida(ncon) ? ncon : NINGUNO);
    }
    if (todo || cambia(&PanelPGA::tipocon))
        f->TIPOCON = PrimerCaracter(panel.tipocon);
    if (todo || cambia(&PanelPGA::nivelcon)) {
        const int nivel = ValorDecimal(panel.nivelcon);
        // Only levels 1 to 9 are kept, so typing "12" stores NINGUNO.
        f->NIVELCON = static_cast<int16_t>(nivel >= 1 && nivel <= 9 ? nivel : NINGUNO);
    }
    if (todo || cambia(&PanelPGA::sesicon))
        core::CopiarTexto(f->SESICON, sizeof f->SESICON, panel.sesicon.c_str());
    // True for a new row, or when any byte of the existing row differs from before.
    return nueva || std::memcmp(antes, f, sizeof antes) != 0;
}

// Called on leaving the third entity's box. With a row, its field takes the text; without one, the
// text is kept as the cell's typed text.
bool CuadroPGA::SalirEntidadTercera(const PanelPGA& panel, std::string* rechazo)
{
    const std::string& texto = panel.Entidad(TipoTercero());
    const int i = ObtenerCeldaPGA(FilaActualPGA, ColumnaActualPGA);
    FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    bool cambio = false;
    if (f) {
        unsigned char antes[sizeof(FilaAsig)];
        std::memcpy(antes, f, sizeof antes);
        const bool conAsignatura = f->ASIG[0] != '\0';
        FijarCampo(*f, TipoTercero(), texto);
        // Its subject emptied here, the row is erased whole, as an erased
        // cell's is: nothing of it is left to be saved or to come back.
        if (conAsignatura && f->ASIG[0] == '\0')
            VaciarFilaAsig(*f);
        cambio = std::memcmp(antes, f, sizeof antes) != 0;
    } else {
        // At most 4 characters are kept.
        TextoCeldaPGA = texto.substr(0, 4);
    }
    // EscribirPanel comes first in the expression, so it runs even when the field has already
    // changed.
    return EscribirPanel(FilaActualPGA, ColumnaActualPGA, panel, rechazo) || cambio;
}

// Steps to another row with the same row and column abbreviations, moving past the row the cell
// holds now and wrapping round. If the cell is empty, its keys are the axis abbreviations.
void CuadroPGA::OtraAsigCelda(int r, int c)
{
    if (!DentroDeTabla(r, c))
        return;
    const int i = ObtenerCeldaPGA(r, c);
    const FilaAsig* actual = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    std::string claveFila = AbrevFila(r), claveColumna = AbrevColumna(c);
    if (actual) {
        claveFila = TextoDeTipo(*actual, TipoFilasPGA);
        claveColumna = TextoDeTipo(*actual, TipoColumnasPGA);
    }
    const int n = std::clamp(NumFilasAsig, 0, MaxFilasAsig);
    int encontrada = -1;
    for (int k = 0; k < n && encontrada < 0; ++k) {
        // With n = 10 and the cell holding row 7, the indices tried are 8, 9, then 0 to 6; 7 is
        // skipped.
        const int j = ((actual ? i + 1 : 0) + k) % n;
        if (j == i)
            continue;
        const FilaAsig* f = ObtenerFilaAsig(j);
        if (f && TextoDeTipo(*f, TipoFilasPGA) == claveFila && TextoDeTipo(*f, TipoColumnasPGA) == claveColumna)
            encontrada = j;
    }
    PonerCeldaPGA(encontrada, r, c);
}

// The row stays in the data; only the cell empties, ready for a new entry.
void CuadroPGA::NuevaAsig()
{
    if (ObtenerCeldaPGA(FilaActualPGA, ColumnaActualPGA) >= 0)
        PonerCeldaPGA(-1, FilaActualPGA, ColumnaActualPGA);
}

bool CuadroPGA::MoverFila(int r0, int c0, int r1, int c1)
{
    if ((r0 == r1 && c0 == c1) || !DentroDeTabla(r1, c1))
        return false;
    const int i = ObtenerCeldaPGA(r0, c0);
    FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    if (!f)
        return false;
    // The row is copied before its slot is erased, because NuevaFila may hand that same slot back.
    const FilaAsig arrastrada = *f;
    VaciarFilaAsig(*f);
    PonerCeldaPGA(-1, r0, c0);
    OtraAsigCelda(r0, c0);
    // The slot just freed is found at the latest.
    const int j = NuevaFila(r1, c1, arrastrada);
    TextoCeldaPGA.clear();
    PonerCeldaPGA(j, r1, c1);
    DatosModificados = 1;
    return true;
}

bool CuadroPGA::Cortar(int r, int c)
{
    if (!DentroDeTabla(r, c))
        return false;
    // FilaCopiada is cleared first, so cutting an empty cell leaves nothing for Pegar, which needs
    // a subject.
    FilaCopiada = FilaVacia();
    const int i = ObtenerCeldaPGA(r, c);
    FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr;
    if (f) {
        FilaCopiada = *f;
        VaciarFilaAsig(*f);
        PonerCeldaPGA(-1, r, c);
        OtraAsigCelda(r, c);
        // The row left the data set: a change to be saved like any other.
        DatosModificados = 1;
    }
    return true;
}

bool CuadroPGA::Copiar(int r, int c)
{
    if (!DentroDeTabla(r, c))
        return false;
    FilaCopiada = FilaVacia();
    const int i = ObtenerCeldaPGA(r, c);
    if (const FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr)
        FilaCopiada = *f;
    return true;
}

bool CuadroPGA::Pegar(int r, int c)
{
    // The cell's previous row stays in the data, hidden; OtraAsigCelda can bring it back.
    if (!FilaCopiada.ASIG[0] || !DentroDeTabla(r, c))
        return false;
    const int i = NuevaFila(r, c, FilaCopiada);
    if (i < 0)
        return false;
    PonerCeldaPGA(i, r, c);
    DatosModificados = 1;
    return true;
}

bool CuadroPGA::Borrar(int r, int c)
{
    if (!DentroDeTabla(r, c))
        return false;
    // Erasing also clears FilaCopiada, so a later paste does nothing until something is copied
    // again.
    FilaCopiada = FilaVacia();
    const int i = ObtenerCeldaPGA(r, c);
    if (FilaAsig* f = i >= 0 ? ObtenerFilaAsig(i) : nullptr) {
        VaciarFilaAsig(*f);
        PonerCeldaPGA(-1, r, c);
        DatosModificados = 1;
    }
    return true;
}
