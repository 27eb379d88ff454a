/*
 * Prints one timetable per record of a working table of teachers, groups or rooms. ImprimirHorario
 * maps the tab to a kind, runs the selection dialog and stores its answers in this file's globals.
 * It then builds the report, opens its table, lays out the grid once with CrearRejilla and
 * previews. While printing, NeedData steps through the table and DetailBandBeforePrint filters
 * each record, finds its entity in Lista and refills heading, grid and footer for it.
 */
#include "reports/TFormHorario.h"

#include "model/Datos.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"
#include "platform/db/Error.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Estado.h"
#include "reports/ComposicionCelda.h"
#include "reports/DespachadorImpresion.h"
#include "reports/RegistroSiguiente.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/ArchivoComentarios.h"
#include "shell/Configuracion.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

int32_t ContadorHorario = 0;
int32_t SoloActual = 0;
int32_t DesdeHorario = 0;
int32_t HastaHorario = 0;
std::string AbrevHorarios;
std::string DepartHorario;
std::string AbrevActual;
int32_t OrientacionHorario = 0;
int32_t PapelHorario = 0;

namespace {

QString Texto(const std::string& win1252) { return QString::fromStdString(core::Win1252AUtf8(win1252)); }

template <std::size_t N>
std::string Campo(const char (&campo)[N])
{
    // Fixed-size fields need not end in a NUL: strnlen stops at N, so a full char[4] holding ABCD
    // gives "ABCD" and never reads past the array.
    return std::string(campo, strnlen(campo, N));
}

// A reference that names an entity in use, else -1.
int Real(int32_t indice, int cuenta)
{
    // Checks against both PATRON and the live count; for example Real(5, 3) is -1 because only
    // entities 0 to 2 are in use.
    return indice >= 0 && indice < PATRON && indice < cuenta ? indice : -1;
}

std::string SinBlancosFinales(std::string texto)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    return texto;
}

} // namespace

TFormHorario::TFormHorario(QWidget* owner)
{
    (void)owner; // the report lives with its launcher, which frees it after the preview
    QR.Columnas = 1;
    QR.ImprimirSiVacio = false;
    QR.fuente = informe::Fuente{};
    // A week wider than the page: each timetable's days go on, page after page.
    QR.ColumnasPorRegistro = true;

    QRPBand1.Height = 21;
    QRSysData1 = QRPBand1.Crear<informe::DatoSistema>();
    QRSysData1->dato = informe::DatoSistema::Dato::NumeroPagina;
    QRSysData1->Prefijo = QStringLiteral("P.: ");
    QRSysData1->Situar(248, 2, 80, 17);
    QRLabel7 = QRPBand1.Crear<informe::Etiqueta>();
    QRLabel7->fuente.puntos = 8;
    QRLabel7->Situar(2, 4, 120, 14);
    QRLabel7->Caption = QStringLiteral("Morvadin Q7");

    DetailBand.Height = 336;
    // A line of the band's font high: the title and the centre, 16 pixels
    // apart, stay apart.
    auto etiqueta = [&](double left, double top, bool negrita) {
        auto* e = DetailBand.Crear<informe::Etiqueta>();
        e->fuente.negrita = negrita;
        e->AutoSize = true;
        e->Situar(left, top, 0, 16);
        return e;
    };
    LabTitulo = etiqueta(4, 2, false);
    LabCentro = etiqueta(4, 18, false);
    QRSysData2 = DetailBand.Crear<informe::DatoSistema>();
    QRSysData2->dato = informe::DatoSistema::Dato::NumeroDetalle;
    QRSysData2->Prefijo = QStringLiteral("Nº ");
    QRSysData2->fuente.negrita = true;
    QRSysData2->Situar(4, 38, 50, 16);
    ExprABREV = etiqueta(56, 38, true);
    ExprNombre = etiqueta(112, 38, true);
    ExprTNCG = etiqueta(180, 38, true);
    // The timetable's heading heads every page it goes on over.
    for (informe::Control* c : std::initializer_list<informe::Control*>{LabTitulo, LabCentro, QRSysData2, ExprABREV,
                                                                        ExprNombre, ExprTNCG})
        c->RepetirHasta = std::numeric_limits<double>::infinity();
    MemoComent = DetailBand.Crear<informe::Etiqueta>();
    MemoComent->VariasLineas = true;
    MemoComent->Visible = false;

    QRPBand2.Height = 3;

    // Each run resets the record counter and the first-record flag; NeedData then advances Tabla
    // through RegistroSiguiente with that flag.
    QR.BeforePrint = [this](bool& seguir) { QRBeforePrint(seguir); };
    QR.NeedData = [this] { return RegistroSiguiente(Tabla, primerRegistro_); };
    DetailBand.BeforePrint = [this](bool& imprimir) { DetailBandBeforePrint(imprimir); };
    // FormCreate reads OrientacionHorario and PapelHorario, so the launcher sets them before
    // building the report.
    FormCreate();
}

void TFormHorario::FormCreate()
{
    QR.orientacion = OrientacionHorario == 1 ? informe::Orientacion::Horizontal : informe::Orientacion::Vertical;
    QR.papel = PapelHorario == 1 ? informe::Papel::A3 : informe::Papel::A4;
}

void TFormHorario::QRBeforePrint(bool& seguir)
{
    // Restarting the count keeps the Desde/Hasta range counting records from 1 in every run.
    ContadorHorario = 0;
    primerRegistro_ = true;
    seguir = true;
}

void TFormHorario::DetailBandBeforePrint(bool& imprimir)
{
    const std::string abrev = Tabla.AsString("ABREV");
    // Counted for every record, filtered or not, so the range is a position in the table: with
    // Desde 3 and Hasta 5 only the third, fourth and fifth records print.
    ++ContadorHorario;
    // Only the first filter that applies is tested: the current entity, then the range (both ends
    // above 0), then the abbreviation list, then the teachers' department.
    if (SoloActual == 1) {
        if (abrev != AbrevActual)
            imprimir = false;
    } else if (DesdeHorario > 0 && HastaHorario > 0) {
        if (ContadorHorario < DesdeHorario || ContadorHorario > HastaHorario)
            imprimir = false;
    } else if (!AbrevHorarios.empty()) {
        // The launcher wraps the list in commas, so the search matches whole items: in ",AB,CD,"
        // the ABREV C looks for ",C," and is not found.
        if (AbrevHorarios.find("," + abrev + ",") == std::string::npos)
            imprimir = false;
    } else if (ModoVista == TIPO_PROF && !DepartHorario.empty()) {
        if (!core::IgualesSinMayusculas(Tabla.AsString("DEPART"), DepartHorario))
            imprimir = false;
    }
    if (!imprimir)
        return;

    const int cuenta = CuentaDeTipo(ModoVista);
    int32_t numLista = cuenta;
    // PNumLista points at a local copy of the kind's count only for the BuscarEntidad call and is
    // reset to null straight after.
    PNumLista = &numLista;
    char clave[sizeof(EntidadHorario::ABREV)] = {};
    core::CopiarTexto(clave, sizeof clave, abrev.c_str());
    // An ABREV that fills the whole key leaves no room for its terminator; it gets -2 without a
    // lookup and fails the range check below, like a name not found.
    Entidad = abrev.size() < sizeof clave ? BuscarEntidad(Lista, clave, -1) : -2;
    PNumLista = nullptr;
    if (Entidad < 0 || Entidad >= cuenta) {
        imprimir = false;
        return;
    }

    // A text as wide as it is, but not past the band (timetables side by side).
    auto fijar = [&](informe::Etiqueta* e, const QString& texto) {
        e->FijarTexto(texto);
        // For example, with a band 500 wide, Left 180 and a text 400 wide, the width becomes 320;
        // a label starting past the band gets 0.
        e->Width = std::max(0.0, std::min(e->Width, QR.AnchoBanda() - e->Left));
    };
    fijar(ExprABREV, Texto(abrev));
    if (Tabla.FieldIndex("NOMBRE") >= 0)
        fijar(ExprNombre, Texto(Tabla.AsString("NOMBRE")));
    if (ModoVista == TIPO_GRUP) {
        auto campo = [&](const char* nombre) { return Tabla.FieldIndex(nombre) >= 0 ? Tabla.AsString(nombre) : std::string(); };
        // Missing fields leave empty parts, so a table with no NIVEL field prints like "M -  - 1 -
        // A".
        fijar(ExprTNCG, Texto(campo("TURNO") + " - " + campo("NIVEL") + " - " + campo("CURSO") + " - " + campo("GRUPO")));
    }
    RellenarRejilla(Entidad);
    RellenarPie();
}

void TFormHorario::RellenarPie()
{
    if (!Config || Entidad < 0)
        return;
    if (Config->Comentarios) {
        CargarComentario(Lista, Entidad);
        std::string comentario = SinBlancosFinales(
            ComentarioHorario ? std::string(ComentarioHorario, strnlen(ComentarioHorario, TAM_COMENTARIO_HORARIO))
                              : std::string());
        // The comment is read at most TAM_COMENTARIO_HORARIO bytes from the buffer
        // CargarComentario fills; an empty one is printed as a single space.
        MemoComent->Caption = Texto(comentario.empty() ? std::string(1, ' ') : comentario);
    }
    if (!Config->AnadirListaProf)
        return;

    // The labels are shared by every entity, so the rows the list may use are cleared before each
    // fill; rows with no label are skipped.
    const int filas = std::min(FilasLista, MAX_FILAS_LISTA);
    for (int i = 0; i < filas; ++i) {
        for (informe::Etiqueta* l : {ListaAsigAbrev[i], ListaGrupAbrev[i], ListaAsigNombre[i], ListaProfNombre[i]})
            if (l)
                l->Caption.clear();
    }
    std::vector<const Sesion*> listadas;
    // Sessions are walked up to UltimaSesion but never past MaxSesiones - 1; a missing session or
    // one whose FilaAsig is out of range is ignored.
    const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
    for (int s = 0; s <= ultima; ++s) {
        const Sesion* ses = ObtenerSesion(s);
        if (!ses || ses->FilaAsig < 0 || ses->FilaAsig >= NumFilasAsig)
            continue;
        bool suya = false;
        // A session belongs to a group through Grup or GrupReasig, to a room through Aula,
        // AulaElegida or AulaReasig, and in any other view to a teacher through Prof, ProfElegido
        // or ProfReasig.
        switch (ModoVista) {
        case TIPO_GRUP: suya = ses->Grup == Entidad || ses->GrupReasig == Entidad; break;
        case TIPO_AULA: suya = ses->Aula == Entidad || ses->AulaElegida == Entidad || ses->AulaReasig == Entidad; break;
        default: suya = ses->Prof == Entidad || ses->ProfElegido == Entidad || ses->ProfReasig == Entidad; break;
        }
        if (!suya)
            continue;
        // One row per assignment: a session is dropped when an earlier listed one has the same
        // FilaAsig, or the same subject, Prof, ProfReasig, ProfElegido, Grup and GrupReasig.
        const bool repetida = std::any_of(listadas.begin(), listadas.end(), [&](const Sesion* l) {
            return l->FilaAsig == ses->FilaAsig ||
                   (l->Asig == ses->Asig && l->ProfReasig == ses->ProfReasig && l->ProfElegido == ses->ProfElegido &&
                    l->Prof == ses->Prof && l->GrupReasig == ses->GrupReasig && l->Grup == ses->Grup);
        });
        if (repetida)
            continue;
        listadas.push_back(ses);
        if (int(listadas.size()) >= MAX_FILAS_LISTA)
            break;
        const int fila = int(listadas.size()) - 1;
        if (fila < filas) {
            const bool asignatura = ses->Asig >= 0 && ses->Asig < std::min(NumNomAsg, MaxNomAsg);
            if (asignatura) {
                ListaAsigAbrev[fila]->Caption = Texto(Campo(ListaNomAsg[ses->Asig].ABREV));
                ListaAsigNombre[fila]->Caption = Texto(Campo(ListaNomAsg[ses->Asig].NOMBRE));
            }
            if (ModoVista != TIPO_GRUP) {
                // Teachers and rooms show a group: the reassigned group when it names one in use,
                // else Grup.
                int g = Real(ses->GrupReasig, std::min(NumGrup, MaxGrup));
                if (g < 0)
                    g = Real(ses->Grup, std::min(NumGrup, MaxGrup));
                if (g >= 0)
                    ListaGrupAbrev[fila]->Caption = Texto(Campo(ListaGrup[g].ABREV));
            }
            if (ModoVista != TIPO_PROF) {
                const int np = std::min(NumProf, MaxProf);
                // Groups and rooms show a teacher: ProfReasig first, then Prof, then ProfElegido,
                // the first that names a teacher in use.
                int p = Real(ses->ProfReasig, np);
                if (p < 0)
                    p = Real(ses->Prof, np);
                if (p < 0)
                    p = Real(ses->ProfElegido, np);
                if (p >= 0)
                    ListaProfNombre[fila]->Caption = Texto(Campo(ListaProf[p].NOMBRE));
            }
        }
        if (int(listadas.size()) >= FilasLista)
            break;
    }
}

int TFormHorario::ContarAsigEntidad(int i)
{
    // Counts assignment rows whose GRUP, AULA or PROF field, by view, equals entity i's ABREV; a
    // missing list or bad index gives 0, and the walk stops at the first row not returned.
    if (!Lista || i < 0 || i >= CuentaDeTipo(ModoVista))
        return 0;
    const std::string abrev = Campo(Lista[i].ABREV);
    int n = 0;
    for (int f = 0; f < NumFilasAsig; ++f) {
        const FilaAsig* fila = ObtenerFilaAsig(f);
        if (!fila)
            break;
        const std::string campo = ModoVista == TIPO_GRUP ? Campo(fila->GRUP)
                                  : ModoVista == TIPO_AULA ? Campo(fila->AULA) : Campo(fila->PROF);
        if (campo == abrev)
            ++n;
    }
    return n;
}

int TFormHorario::ContarFilasLista()
{
    int mayor = 0;
    const int cuenta = CuentaDeTipo(ModoVista);
    for (int i = 0; i < cuenta; ++i)
        mayor = std::max(mayor, ContarAsigEntidad(i));
    // The largest count over all entities of the kind, plus 2: counts 3, 7 and 5 give 9.
    return mayor + 2;
}

// ---- Launch -------------------------------------------------------------------

namespace {

// Each printable tab: its entity kind, its index in ConfigCeldas and the working table read for
// it.
struct TipoImpreso {
    const char* pestana;
    int tipo;
    int config;
    const char* tabla;
};
constexpr TipoImpreso tiposImpresos[] = {
    {"TabProfe", TIPO_PROF, 2, "PROF.DBF"},
    {"TabGrupo", TIPO_GRUP, 0, "GRUP.DBF"},
    {"TabAula", TIPO_AULA, 4, "AULA.DBF"},
};

} // namespace

void ImprimirHorario(const std::string& pestana, const std::string& abrevActual)
{
    const TipoImpreso* tipo = nullptr;
    for (const TipoImpreso& t : tiposImpresos)
        if (pestana == t.pestana)
            tipo = &t;
    if (!tipo)
        return;

    // Filters are cleared before the dialog, so neither a cancel nor an unused choice leaves a
    // previous print's filter in place.
    ContadorHorario = SoloActual = DesdeHorario = HastaHorario = 0;
    AbrevHorarios.clear();
    DepartHorario.clear();
    ConfigCelda* config = &ConfigCeldas[tipo->config];
    // Color is saved here and written back after the preview, so a colour setting changed for this
    // print does not stay in the shared cell configuration.
    const uint8_t color = config->Color;

    SeleccionImpresion sel;
    if (!PedirSeleccionImpresion(pestana, config, sel))
        return;
    OrientacionHorario = sel.orientacion;
    PapelHorario = sel.papel;
    SoloActual = sel.soloActual ? 1 : 0;
    DesdeHorario = sel.desde;
    HastaHorario = sel.hasta;
    if (!sel.abreviaturas.empty())
        AbrevHorarios = "," + sel.abreviaturas + ",";
    if (pestana == "TabProfe")
        DepartHorario = sel.departamento;
    // The dialog goes away before the long layout.
    QCoreApplication::processEvents();

    QWidget* owner = MainForm;
    auto form = std::make_unique<TFormHorario>(owner);
    // The table is closed before its database and name change, and opened again only after Lista,
    // Config and ModoVista are set.
    form->Tabla.Close();
    form->Lista = ListaDeTipo(tipo->tipo);
    form->Config = config;
    form->ModoVista = static_cast<int16_t>(tipo->tipo);
    (tipo->tipo == TIPO_GRUP ? form->ExprNombre : form->ExprTNCG)->Enabled = false;
    form->Tabla.SetDatabaseName("Talvex");
    form->Tabla.SetTableName(tipo->tabla);
    // Set before the preview because the SoloActual filter compares each record with it.
    AbrevActual = abrevActual;
    try {
        form->Tabla.Open();
    } catch (const db::Error&) {
        // Without its table the report has no records and shows no page.
    }
    {
        ui::RelojDeArena(true);
        // CrearRejilla needs Config, Lista and ModoVista already set; it runs once, before the
        // preview lays out any page.
        form->CrearRejilla(config);
        ui::RelojDeArena(false);
    }
    informe::VistaPrevia(form->QR, owner, ContextoImprimir);
    config->Color = color;
}

void ImprimirHorario()
{
    if (!MarcoSoluc)
        return;
    ImprimirHorario(MarcoSoluc->PestanaActiva(), MarcoSoluc->AbrevActual());
}
