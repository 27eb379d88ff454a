/*
 * Prepares the data module's cursors over the working tables of one database, binds their
 * new-record and before-delete handlers, and builds the declared column lists of the subject and
 * assignment grids. Both construction and destruction close every listed table. The destructor
 * first runs AntesDeDestruir, and it clears the error-table registration and the global DataMod
 * only when they still point at this module. The new-record handlers fill in defaults, or move to
 * the first record once a table has reached its maximum. The delete handlers cancel a delete by
 * throwing db::Abortar after a message.
 */
#include "shell/TDataMod.h"

#include <string>

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "shell/TablasTrabajo.h"

TDataMod* DataMod = nullptr;

namespace {

// The one database name used by every cursor here, including the temporary one in
// RechazarSiTieneFilas.
const char* const kBaseDatos = "Talvex";

// Only names the table and index; nothing is opened here.
void Preparar(db::Cursor& t, const char* tabla, const char* indice = "")
{
    t.SetDatabaseName(kBaseDatos);
    t.SetTableName(tabla);
    t.SetIndexName(indice);
}

// The current record's ABREV of an open table; empty otherwise.
std::string Abrev(db::Cursor& t)
{
    // A closed table, or one without an ABREV field, gives "" instead of a read.
    return t.Active() && t.FieldIndex("ABREV") >= 0 ? t.AsString("ABREV") : std::string();
}

// With estructura true, short titles are used and N and PREF are appended hidden; with false, N
// comes first and visible and PREF is last and hidden. Either way the list has 15 fields.
std::vector<CampoPersistente> CamposDeAsig(bool estructura)
{
    // Titles and widths of the assignment grid; the detail grid has its own.
    // What each field takes is the working table's rule (ReglaTrabajo).
    const char* tAsig = estructura ? "Asig" : "Asig.";
    const char* tProf = estructura ? "Profesor" : "Prof.";
    std::vector<CampoPersistente> c = {
        {"ASIG", tAsig, 7, true, "", "wwDBLookupComboDlgNomAsg"},
        {"GRUP", "Grupo", 7, true, "", "wwDBLookupComboDlgGrupos"},
        {"PROF", tProf, 7, true, "", "wwDBLookupComboDlgProfes"},
        {"AULA", "Aula", 7, true, "", "wwDBLookupComboDlgAulas"},
        {"EDIFICIO", "Edif", 1, true, "", ""},
        {"NALUM", "Nº~Alum", ANCHO_ALUMNOS, true, "", ""}, // the largest number whole
        {"NHORAS", "Nº~Hor", estructura ? 4 : 3, true, "", ""},
        {"SESI", "Sesiones", 12, true, "", ""},
        {"TIPO", estructura ? "Tip" : "Tipo~Hora", 4, true, "", "wwDBComboTipoHora"},
        {"NCON", "Nº~Con", estructura ? 3 : 4, true, "", ""},
        {"TIPOCON", estructura ? "Tip~Con" : "Tipo~Con", 4, true, "", "wwDBComboBoxTipoCon"},
        {"NIVELCON", estructura ? "Niv~Con" : "Nivel~Con", 4, true, "", "wwDBComboBoxNivelCon"},
        {"SESICON", "Sesiones~Conexión", 12, true, "", ""},
    };
    if (estructura) {
        c.push_back({"N", "N", 4, false, "", ""});
        c.push_back({"PREF", "Preferencias", ANCHO_PREF, false, "", ""});
    } else {
        c.insert(c.begin(), {"N", "N", 4, true, "", ""});
        c.push_back({"PREF", "PREF", ANCHO_PREF, false, "", ""});
    }
    return c;
}

} // namespace

TDataMod::TDataMod(TMainForm* /*propietario*/)
{
    Preparar(TablaAula, "aula.DBF");
    Preparar(TablaGrup, "grup.DBF");
    Preparar(TablaProf, "prof.dbf");
    Preparar(TablaNomAsg, "Nomasg.dbf", "N");
    Preparar(TablaTextosCelda, "textocel", "TEXTO");
    Preparar(TablaErrores, "errores.dbf");
    DataSourceErrores.SetDataSet(&TablaErrores);
    Preparar(TablaNomAsgList, "Nomasg", "N");
    Preparar(TablaAsig, "asig.dbf", "N");
    Preparar(TablaAsigProf, "AsigProf.DBF", "N");
    Preparar(TablaConex, "conex.dbf", "ABREV");
    // A second cursor over asig.DBF, indexed by the PROF index instead of N.
    Preparar(TablaAsigEstruct, "asig.DBF", "PROF");
    Preparar(TablaProfList, "prof.dbf", "ABREV");
    Preparar(TablaGrupList, "grup.DBF", "ABREV");
    Preparar(TablaAulaList, "aula.DBF", "ABREV");
    Preparar(TablaSoluc, "soluc.DBF");
    Preparar(TablaDepart, "Depart", "DEP");

    // The cursors are members, so the captured this lives as long as they do.
    TablaNomAsg.OnNewRecord = [this](db::Cursor& t) { TablaNomAsgNewRecord(t); };
    TablaProf.OnNewRecord = [this](db::Cursor& t) { TablaProfNewRecord(t); };
    TablaGrup.OnNewRecord = [this](db::Cursor& t) { TablaGrupNewRecord(t); };
    TablaAula.OnNewRecord = [this](db::Cursor& t) { TablaAulaNewRecord(t); };
    TablaAsig.OnNewRecord = [this](db::Cursor& t) { TablaAsigNewRecord(t); };
    TablaAsigEstruct.OnNewRecord = [this](db::Cursor& t) { TablaAsigEstructNewRecord(t); };
    TablaProf.BeforeDelete = [this](db::Cursor& t) { TablaProfBeforeDelete(t); };
    TablaGrup.BeforeDelete = [this](db::Cursor& t) { TablaGrupBeforeDelete(t); };
    TablaAula.BeforeDelete = [this](db::Cursor& t) { TablaAulaBeforeDelete(t); };

    CamposNomAsg = {
        {"N", "Nº", 10, true, "", ""},
        {"ABREV", "Abrev", 4, true, "", ""},
        {"ABREV8", "Abrev. larga", 8, true, "", ""},
        {"NOMBRE", "Nombre", 40, true, "", ""},
        {"POND", "Pond", 10, true, "", "wwDBSpinEditPond"},
        {"COLORFUENT", "COLORFUENT", 10, true, "", ""},
        {"COLORFONDO", "COLORFONDO", 10, true, "", ""},
        {"ESTILOFOND", "estilofondo", 10, true, "", ""},
    };
    CamposAsig = CamposDeAsig(false);
    CamposAsigEstruct = CamposDeAsig(true);

    // The checks write their findings into this module's error table.
    EstablecerTablaErrores(&TablaErrores);
    // Closes every table, so the module starts with none open.
    DataModCreate();
    CargandoTablas = 0;
}

TDataMod::~TDataMod()
{
    if (AntesDeDestruir) AntesDeDestruir();
    DataModDestroy();
    // A later module may have registered its own table, and that registration is left alone.
    if (TablaErroresActual() == &TablaErrores) EstablecerTablaErrores(nullptr);
    if (DataMod == this) DataMod = nullptr;
}

CampoPersistente* TDataMod::CampoAsigEstruct(const std::string& nombre)
{
    // The match is exact and case-sensitive; the pointer is into CamposAsigEstruct and is
    // invalidated if that vector is reassigned or grows.
    for (CampoPersistente& c : CamposAsigEstruct)
        if (c.campo == nombre) return &c;
    return nullptr;
}

void TDataMod::CerrarTablas()
{
    db::Cursor* tablas[] = {&TablaNomAsg,     &TablaProf,     &TablaGrup,    &TablaAula,    &TablaNomAsgList,
                            &TablaProfList,   &TablaGrupList, &TablaAulaList, &TablaAsig,   &TablaAsigProf,
                            &TablaAsigEstruct, &TablaErrores, &TablaConex,   &TablaTextosCelda, &TablaDepart};
    for (db::Cursor* t : tablas) {
        try {
            // Each close has its own try, so one failing table does not keep the rest open.
            t->Close();
        } catch (const db::Error&) {
            // A pending record that cannot be written is lost with the table.
        }
    }
}

void TDataMod::DataModCreate() { CerrarTablas(); }
void TDataMod::DataModDestroy() { CerrarTablas(); }

void TDataMod::TablaNomAsgNewRecord(db::Cursor& t)
{
    // At MaxNomAsg no defaults are written.
    if (t.RecordCount() >= MaxNomAsg) {
        t.First(); // nothing was typed: the new record goes
        return;
    }
    t.SetAsInteger("POND", 1);
    const int n = t.RecordCount() + 1;
    t.SetAsInteger("N", n);
    // With 4 records, N is 5 and the background is Paleta[2 + 5 % 23] = Paleta[7]; the index
    // always stays within 2..24.
    t.SetAsString("COLORFONDO", std::to_string(Paleta[2 + n % 23]));
    t.SetAsInteger("ESTILOFOND", 4);
    t.SetAsString("COLORFUENT", "0");
}

void TDataMod::NuevaEntidad(db::Cursor& t, int maximo, bool profesor)
{
    if (t.RecordCount() >= maximo) {
        t.First();
        return;
    }
    // Numbers go in steps of 10: with 3 records, N is 40 and ABREV is "40".
    const int n = (t.RecordCount() + 1) * 10;
    t.SetAsInteger("N", n);
    t.SetAsString("ABREV", std::to_string(n));
    if (profesor) {
        t.SetAsInteger("MAXHDIA", MaxHorasProfDia);
        t.SetAsInteger("MINHDIA", MinHorasProfDia);
    } else {
        t.SetAsInteger("MAXALUM", 0);
    }
    t.SetAsString("CUAD1", std::string(200, '.'));
    t.SetAsString("CUAD2", std::string(200, '.'));
    // The record is posted at once, unless the data window is writing the tables or the cursor is
    // not inserting; the preferences are refreshed in both cases.
    if (!CargandoTablas && t.State() == db::Estado::Insercion) t.Post();
    if (RefrescarPreferencias) RefrescarPreferencias();
}

void TDataMod::TablaProfNewRecord(db::Cursor& t) { NuevaEntidad(t, MaxProf, true); }
void TDataMod::TablaGrupNewRecord(db::Cursor& t) { NuevaEntidad(t, MaxGrup, false); }
void TDataMod::TablaAulaNewRecord(db::Cursor& t) { NuevaEntidad(t, MaxAula, false); }

void TDataMod::TablaAsigNewRecord(db::Cursor& t)
{
    t.SetAsInteger("N", TablaAsig.RecordCount() + 1);
}

void TDataMod::TablaAsigEstructNewRecord(db::Cursor& t)
{
    struct Clave {
        const char* campo;
        db::Cursor* maestro;
    } claves[] = {{"PROF", &TablaProf}, {"GRUP", &TablaGrup}, {"AULA", &TablaAula}, {"NCON", &TablaConex}};
    // Each of PROF, GRUP, AULA and NCON that the structure grid hides takes the current ABREV of
    // its master table; a field with no declaration counts as visible and is left empty.
    for (const Clave& k : claves) {
        const CampoPersistente* c = CampoAsigEstruct(k.campo);
        const bool visible = c ? c->visible : true;
        if (!visible) t.SetAsString(k.campo, Abrev(*k.maestro));
    }
    // The number counts TablaAsig's records, or 0 when it is closed.
    t.SetAsInteger("N", (TablaAsig.Active() ? TablaAsig.RecordCount() : 0) + 1);
}

void TDataMod::RechazarSiTieneFilas(db::Cursor& t, const char* campoClave, const char* texto)
{
    // With a solution open, every delete is refused, whether or not rows refer to the record.
    if (HaySolucion) {
        ui::Mensaje("No se puede borrar mientras haya una solución abierta", "Atención", ui::Icono::Exclamacion,
                    ui::Botones::Aceptar);
        throw db::Abortar{};
    }
    const std::string abrev = t.AsString("ABREV");
    // A record with no ABREV is deleted without the check.
    if (abrev.empty()) return;
    // Every assignment row counts, whatever order or range the detail
    // table has at this moment.
    bool tiene;
    if (TablaAsigEstruct.Active()) {
        tiene = TablaAsigEstruct.HayRegistroCon(campoClave, abrev);
    } else {
        // With the structure cursor closed, a temporary cursor over the assignment table is opened
        // for the search.
        db::Cursor filas(kBaseDatos, "asig.dbf");
        filas.Open();
        tiene = filas.HayRegistroCon(campoClave, abrev);
    }
    if (tiene) {
        ui::Mensaje(std::string(texto) + "\nDeben ser borradas antes de efectuar esta operación.", "Atención",
                    ui::Icono::Exclamacion, ui::Botones::Aceptar);
        throw db::Abortar{};
    }
}

void TDataMod::TablaProfBeforeDelete(db::Cursor& t)
{
    RechazarSiTieneFilas(t, "PROF", "Este profesor tiene asignaturas.");
}

void TDataMod::TablaGrupBeforeDelete(db::Cursor& t)
{
    RechazarSiTieneFilas(t, "GRUP", "Este grupo tiene asignaturas.");
}

void TDataMod::TablaAulaBeforeDelete(db::Cursor& t)
{
    RechazarSiTieneFilas(t, "AULA", "Este aula tiene asignaturas.");
}
