/*
 * Prints the table behind the data window's active tab as a list. ImprimirListas picks the table
 * and title with ElegirLista, takes the display settings of a data grid showing that table, and
 * calls FormCreate, which asks for the page set-up, lays out one title label and one detail label
 * per printed field, disables the table's controls and keeps a bookmark. During a run
 * QRBeforePrint raises primerRegistro_, QRNeedData steps through the records with
 * RegistroSiguiente, and BandaDetalleBeforePrint copies each record into the detail labels.
 * FormDestroy, run by the destructor, goes back to the bookmark and re-enables the controls.
 */
#include "reports/TFormListas.h"

#include "platform/controles/RejillaDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/db/Error.h"
#include "platform/report/VistaPrevia.h"
#include "reports/ComposicionCelda.h"
#include "reports/DespachadorImpresion.h"
#include "reports/EstiloInforme.h"
#include "reports/RegistroSiguiente.h"
#include "reports/TFormConfImp.h"
#include "shell/Marcos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"

#include <algorithm>

namespace {

// The hidden grids that give the fields of the teacher, group and room
// tables the titles and widths of the list.
const std::vector<CampoPersistente> DBGridFictProfes = {
    {"ABREV", "Abrev.", 4, true, "", ""},          {"NOMBRE", "Nombre", 40, true, "", ""},
    {"MAXHDIA", "MaxHDia", 10, true, "", ""},      {"MINHDIA", "MinHDia", 10, true, "", ""},
    {"PREF", "Preferencias", 80, true, "", ""},
};
// Widths here are counts of letters, which Maquetar multiplies by the letter width o.W.
const std::vector<CampoPersistente> DBGridFictGrupos = {
    {"ABREV", "Abrev", 4, true, "", ""},   {"TURNO", "Turno", 4, true, "", ""},
    {"NIVEL", "Nivel", 5, true, "", ""},   {"CURSO", "Curso", 4, true, "", ""},
    {"GRUPO", "Grupo", 4, true, "", ""},   {"MAXALUM", "MaxAlum", 10, true, "", ""},
    {"PREF", "Preferencias", 80, true, "", ""},
};
const std::vector<CampoPersistente> DBGridFictAula = {
    {"ABREV", "Abrev.", 4, true, "", ""},
    {"NOMBRE", "Nombre", 40, true, "", ""},
    {"MAXALUM", "MaxAlum", 10, true, "", ""},
    {"PREF", "Preferencias", 80, true, "", ""},
};

// Removes every '~' from a display title before it becomes a printed column title.
QString SinTilde(const std::string& titulo) { return QString::fromStdString(titulo).remove(QLatin1Char('~')); }

} // namespace

// Error-grid focus wins over the tab. A tab not named here leaves tabla null, which makes
// FormCreate return false, so nothing is printed.
EleccionLista ElegirLista(TDataMod& dm, const std::string& pestana, bool erroresConFoco)
{
    EleccionLista e;
    auto u = [](const char* t) { return QString::fromUtf8(t); };
    if (erroresConFoco) {
        e.tabla = &dm.TablaErrores;
        e.titulo = u("Errores");
    } else if (pestana == "TabNomAsg") {
        e.tabla = &dm.TablaNomAsg;
        e.titulo = u("Nombres de asignaturas");
        e.omitidos = {"COLORFUENT", "COLORFONDO", "ESTILOFOND"};
    } else if (pestana == "TabAsig") {
        e.tabla = &dm.TablaAsig;
        e.titulo = u("Lista de asignaturas");
        e.omitidos = {"PREF"};
    } else if (pestana == "TabProfes") {
        e.tabla = &dm.TablaProf;
        e.titulo = u("Lista de profesores");
        // Teacher, group and room tables take their titles from their hidden grid and drop the
        // CUAD1 and CUAD2 columns.
        e.oculta = &DBGridFictProfes;
        e.sinCuadros = true;
    } else if (pestana == "TabGrupos") {
        e.tabla = &dm.TablaGrup;
        e.titulo = u("Lista de grupos");
        e.oculta = &DBGridFictGrupos;
        e.sinCuadros = true;
    } else if (pestana == "TabAulas") {
        e.tabla = &dm.TablaAula;
        e.titulo = u("Lista de aulas");
        e.oculta = &DBGridFictAula;
        e.sinCuadros = true;
    } else if (pestana == "TabAsigProf") {
        e.tabla = &dm.TablaAsigProf;
        e.titulo = u("Lista de asignaturas de profesores");
    }
    return e;
}

// Null sources are skipped, and the first source naming the field wins, so Maquetar's order
// {oculta, &rejilla} lets the hidden grid override the window's grid. For example, teacher field
// "ABREV" gets title "Abrev." and width 4; a field named by no source keeps its own name and size.
CampoPersistente AjusteCampo(const db::DefCampo& campo,
                             std::initializer_list<const std::vector<CampoPersistente>*> fuentes)
{
    for (const auto* fuente : fuentes) {
        if (!fuente)
            continue;
        for (const CampoPersistente& c : *fuente)
            if (c.campo == campo.nombre)
                return c;
    }
    return {campo.nombre, campo.nombre, campo.ancho, true, "", ""};
}

TFormListas::TFormListas(QWidget* owner) : TFormListaBase(owner)
{
    QR.orientacion = informe::Orientacion::Horizontal;
    QR.papel = informe::Papel::A4;
}

// No table means no records. primerRegistro_ is handed to RegistroSiguiente with the table on
// every call.
bool TFormListas::QRNeedData()
{
    return TablaLista && RegistroSiguiente(*TablaLista, primerRegistro_);
}

// Each column's field is read as a string from the current record and passed through TextoInforme
// into that column's detail label.
void TFormListas::BandaDetalleBeforePrint(bool& imprimir)
{
    if (!TablaLista) {
        imprimir = false;
        return;
    }
    for (const Columna& c : Columnas)
        c.dato->Caption = TextoInforme(TablaLista->AsString(c.campo));
}

// Tying the restore to the destructor means the stack form in ImprimirListas puts the table back
// on every way out.
TFormListas::~TFormListas() { FormDestroy(); }

void TFormListas::QRBeforePrint(bool& seguir)
{
    // Raised before every run, so each run tells RegistroSiguiente it is at its first record
    // again.
    primerRegistro_ = true;
    seguir = true;
}

bool TFormListas::FormCreate(const EleccionLista& eleccion, const std::vector<CampoPersistente>& rejilla)
{
    if (!PedirConfImp(QR, owner_))
        return false;
    // An inactive table gives false before anything is built, and TablaLista stays null, so
    // FormDestroy then leaves the table alone.
    if (!eleccion.tabla || !eleccion.tabla->Active())
        return false;
    Maquetar(eleccion, rejilla);
    TablaLista = eleccion.tabla;
    // Controls stay disabled until FormDestroy, and the bookmark marks the record to return to
    // after the run has moved through the table.
    TablaLista->DisableControls();
    MarcaLista = TablaLista->GetBookmark();
    return true;
}

void TFormListas::Maquetar(const EleccionLista& eleccion, const std::vector<CampoPersistente>& rejilla)
{
    const MedidaLetra o = PrepararLista(eleccion.titulo);
    const informe::Fuente& fuente = QR.fuente;

    db::Cursor& tabla = *eleccion.tabla;
    const double hueco = AnchoCifra(fuente);
    std::vector<int> campos;
    std::vector<std::pair<double, QString>> anchos;
    for (int i = 0; i < tabla.FieldCount(); ++i) {
        const db::DefCampo& def = tabla.FieldDef(i);
        if (std::find(eleccion.omitidos.begin(), eleccion.omitidos.end(), def.nombre) != eleccion.omitidos.end())
            continue;
        const CampoPersistente ajuste = AjusteCampo(def, {eleccion.oculta, &rejilla});
        if (eleccion.sinCuadros && (ajuste.titulo == "CUAD1" || ajuste.titulo == "CUAD2"))
            continue;
        // A hidden grid's "Preferencias" column is printed 30 letters wide instead of its 80.
        // Every other field keeps its width, but never less than 3 letters.
        int letras = eleccion.oculta && ajuste.titulo == "Preferencias" ? 30 : ajuste.ancho;
        letras = std::max(letras, 3);
        // Codes and figures are never cut: cut, one reads as another.
        double ancho = letras * o.W;
        if (CampoDeCodigo(def))
            ancho = AnchoEntero(ancho, AnchoMayorCampo(tabla, i, fuente), hueco);
        // campos and anchos grow together, so index k in them and in columnas is the same field.
        campos.push_back(i);
        anchos.emplace_back(ancho, SinTilde(ajuste.titulo));
    }
    // Columns past the page go on to further column pages, the rows headed
    // by the first column, and by the next too when the first is the
    // record's number.
    const int cabecera = !campos.empty() && tabla.FieldDef(campos.front()).nombre == "N" ? 2 : 1;
    const std::vector<ColumnaLista> columnas = ColumnasLista(QR, fuente, 5, anchos, cabecera);
    for (size_t k = 0; k < columnas.size(); ++k) {
        const ColumnaLista& l = columnas[k];
        Columna c;
        c.campo = campos[k];
        // The title goes in the title band and an empty data label goes in the detail band. Both
        // are tagged with the column page l.columna that ColumnasLista chose.
        c.titulo = EtiquetaFija(BandaTitulo, fuente, anchos[k].second, l.left, TopTitulos(), l.width, o.H);
        c.dato = EtiquetaFija(BandaDetalle, fuente, QString(), l.left, 2, l.width, o.H);
        c.titulo->Columna = c.dato->Columna = l.columna;
        Columnas.push_back(c);
    }
}

void TFormListas::FormDestroy()
{
    if (!TablaLista)
        return;
    // TablaLista is cleared first so a second call (explicit, then from the destructor) does
    // nothing.
    db::Cursor* tabla = TablaLista;
    TablaLista = nullptr;
    // A database error while going back is swallowed so that EnableControls is still reached.
    try {
        if (tabla->Active() && tabla->BookmarkValid(MarcaLista))
            tabla->GotoBookmark(MarcaLista);
    } catch (const db::Error&) {
    }
    tabla->EnableControls();
}

namespace {
// The display settings a grid of the data window gives the table's fields.
std::vector<CampoPersistente> ColumnasDeRejilla(const db::Cursor* tabla)
{
    // Takes the columns of the first data grid bound to this table that has a model. Otherwise it
    // uses the stored field sets of the subject-name and subject tables, or empty, in which case
    // AjusteCampo falls back to field names.
    if (MarcoDatos && tabla)
        // The data grids are table views without a meta-object of their own.
        for (QTableView* vista : MarcoDatos->findChildren<QTableView*>())
            if (auto* r = dynamic_cast<RejillaDatos*>(vista); r && r->Cursor() == tabla && r->Modelo())
                return r->Modelo()->Columnas();
    if (DataMod && tabla == &DataMod->TablaNomAsg)
        return DataMod->CamposNomAsg;
    if (DataMod && tabla == &DataMod->TablaAsig)
        return DataMod->CamposAsig;
    return {};
}
} // namespace

void ImprimirListas()
{
    // Without the data window or data module there is nothing to choose from.
    if (!MarcoDatos || !DataMod)
        return;
    const EleccionLista eleccion = ElegirLista(*DataMod, MarcoDatos->PestanaActiva(), MarcoDatos->ErroresConFoco());
    TFormListas form(MainForm);
    if (!form.FormCreate(eleccion, ColumnasDeRejilla(eleccion.tabla)))
        return;
    // The form stays alive until the preview returns, and its destructor then restores the table.
    informe::VistaPrevia(form.QR, MainForm, ContextoImprimir);
}
