/*
 * Session editor dialog with two pages: one edits the fields of a session and the teacher, group
 * and room reassignments of an unplaced one, and the other edits the free text of a timetable
 * cell. The first showing runs FormActivate, which opens the tables, fills the boxes and picks a
 * session or a free-text record from the cell globals. MostrarSesion copies the edited-session
 * globals into the boxes and remembers them, and AplicarReasignacion writes the boxes back into
 * those same globals and runs ReasignarSesion. The buttons then search for sessions or save a free
 * text through GuardarTextoCelda. Both free functions ask or check before they write shared
 * session or text state, and they mark the solution as modified.
 */
#include "solution/EditarSesion.h"

#include "generator/AsignarProfesores.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/db/Cursor.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "shell/EnlacesTablas.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

TFormEditarSesion* FormEditarSesion = nullptr;

namespace {

// Maximum length of one free-text line; the record copy passes one more byte for the terminator.
constexpr int LARGO_LINEA_TEXTO = 25;

// Q turns Windows-1252 table text into a QString, and W turns box text back into table text, so
// every box read or write passes through them.
QString Q(const std::string& w) { return QString::fromStdString(core::Win1252AUtf8(w)); }
std::string W(const QString& q) { return controles::ParaTabla(q); }

// Trims only spaces, not tabs. An all-blank or empty string gives an empty result, and in the
// other case b is never below a.
std::string Recortar(std::string t)
{
    const size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    const size_t b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

// The first four characters of a box, without blanks around them.
std::string Leer4(const QComboBox* caja) { return Recortar(W(caja->currentText()).substr(0, 4)); }
// Truncation happens before trimming, so "  AB  " becomes "  AB" and then "AB"; leading blanks use
// up part of the four characters.
std::string Leer4(const QLineEdit* caja) { return Recortar(W(caja->text()).substr(0, 4)); }

void Poner(QComboBox* caja, const std::string& texto) { caja->setEditText(Q(texto)); }

// The type box takes only the two types, and an empty text.
class ValidadorTipo : public QValidator {
public:
    using QValidator::QValidator;
    // Uppercases the text in place, so a typed "g" is accepted as "G". Any other text is rejected
    // outright rather than left intermediate, so it cannot be typed at all.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return texto.isEmpty() || texto == QLatin1String("G") || texto == QLatin1String("B") ? Acceptable : Invalid;
    }
};

// Red labels are used for the values that the session only displays (variable teacher and room,
// day and hour) rather than edits.
QLabel* Rotulo(QWidget* padre, const QString& texto, const char* nombre = nullptr, bool rojo = false)
{
    auto* l = new QLabel(texto, padre);
    if (nombre)
        l->setObjectName(QString::fromLatin1(nombre));
    if (rojo)
        l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Without this, a button with focus would act as the dialog default and Enter typed in a box
    // could click it.
    b->setAutoDefault(false);
    return b;
}

// Name of a session's group, teacher for the clash questions.
std::string NombreGrup(const Sesion& x)
{
    // A group below PATRON counts as a real group; the reassigned group wins over the session's
    // own, and a missing or blank abbreviation prints "----".
    const int g = x.GrupReasig < PATRON ? x.GrupReasig : x.Grup;
    return g < PATRON && *AbrevGrup(g) ? AbrevGrup(g) : "----";
}
std::string NombreProf(const Sesion& x)
{
    // Priority is the reassigned teacher, then the chosen teacher of a PATRON session, then the
    // session's own teacher.
    int p = NINGUNO;
    if (x.ProfReasig < PATRON)
        p = x.ProfReasig;
    else if (x.Prof == PATRON && x.ProfElegido < PATRON)
        p = x.ProfElegido;
    else if (x.Prof < PATRON)
        p = x.Prof;
    return p < PATRON && *AbrevProf(p) ? AbrevProf(p) : "----";
}

bool Preguntar(const std::string& texto)
{
    // Only an explicit No answer stops; any other result of the box counts as going ahead.
    return ui::Mensaje(core::Win1252AUtf8(texto), "Atención", ui::Icono::Pregunta, ui::Botones::SiNo) != ui::IDNO;
}

} // namespace

// Sets one reassignment field ('P', 'G' or anything else for the room) of session s from an
// abbreviation. Returns false only when the user refuses a clash, and true when s is not in the
// table.
bool ReasignarSesion(int s, char clase, const std::string& texto, const std::string& propio)
{
    if (!SesionEnTabla(s))
        return true;
    Sesion& x = ListaSesiones[s];
    int32_t& campo = clase == 'P' ? x.ProfReasig : clase == 'G' ? x.GrupReasig : x.AulaReasig;
    // The field is cleared before any check, so an empty text, the session's own entity or a
    // refused clash all leave it at NINGUNO.
    campo = NINGUNO;
    // These two early returns do not set SolucionModificada even though the field may just have
    // been cleared.
    if (texto.empty() || texto == propio)
        return true;
    const EntidadHorario* lista = clase == 'P' ? ListaProf : clase == 'G' ? ListaGrup : ListaAula;
    // PNumLista is pointed at the count of the same class as lista right before the lookup.
    PNumLista = clase == 'P' ? &NumProf : clase == 'G' ? &NumGrup : &NumAula;
    const int nuevo = BuscarEntidad(lista, texto.c_str(), -1);

    bool seguir = true;
    // Walks the sessions tied to s in its ring, skipping s itself. A clash is another session that
    // already has the new entity as its own (or chosen) one and is not itself reassigned to it.
    // The lambda returns seguir, so a No answer is handed back to the walk.
    RecorrerAnillo(s, [&](int m) {
        if (m == s)
            return true;
        const Sesion& o = ListaSesiones[m];
        const std::string asig = AbrevAsig(o.Asig);
        if (clase == 'P' && o.ProfReasig != nuevo && (o.Prof == nuevo || o.ProfElegido == nuevo))
            seguir = Preguntar(core::Formatear(
                "El profesor reasignado tiene %s del grupo %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?.",
                asig.c_str(), NombreGrup(o).c_str()));
        else if (clase == 'G' && o.GrupReasig != nuevo && o.Grup == nuevo)
            seguir = Preguntar(core::Formatear(
                "El grupo reasignado tiene %s del profesor %s en esa misma sesi\xF3n.\n \xBF" "Efectuar el cambio?.",
                asig.c_str(), NombreProf(o).c_str()));
        else if (clase == 'A' && o.AulaReasig != nuevo && (o.Aula == nuevo || o.AulaElegida == nuevo))
            seguir = Preguntar(core::Formatear("El aula reasignada tiene %s del profesor %s grupo %s en esa misma "
                                               "sesi\xF3n.\n \xBF" "Efectuar el cambio?.",
                                               asig.c_str(), NombreProf(o).c_str(), NombreGrup(o).c_str()));
        return seguir;
    });
    if (!seguir)
        return false;
    // A lookup result of -1 is stored as PATRON, other negatives as NINGUNO, and a real index as
    // itself.
    campo = nuevo >= 0 ? nuevo : nuevo == -1 ? PATRON : NINGUNO;
    SolucionModificada = 1;
    return true;
}

// Writes the five lines and the owner abbreviations into a free-text record for week slot hueco.
// Returns 1 on success and 0 after showing a message on failure. registro is passed by reference
// because it may be replaced by a newly created record, even when the call later fails.
int GuardarTextoCelda(int& registro, int hueco, const std::string& prof, const std::string& grup,
                      const std::string& aula, const std::string (&lineas)[5])
{
    // An invalid or stale record number is replaced by a new record rather than being rejected.
    if (registro < 0 || !ObtenerTextoCelda(registro))
        registro = NuevoTextoCelda();
    if (registro < 0) {
        ui::Mensaje("Se ha alcanzado el límite de textos libres disponible (" + std::to_string(NumTextosCelda) + ")",
                    "Atención", ui::Icono::Stop);
        return 0;
    }
    // hueco must fall within 0 to HuecosSemana()-1; this check comes after a record may already
    // have been created.
    if (hueco < 0 || hueco >= HuecosSemana())
        return 0;
    const struct {
        const std::string& abrev;
        const EntidadHorario* lista;
        const char* desconocido;
        const char* ocupada;
    } duenos[3] = {
        {prof, ListaProf, "Profesor desconocido", "El profesor tiene la celda ocupada por una sesión normal"},
        {grup, ListaGrup, "Grupo desconocido", "El grupo tiene la celda ocupada por una sesión normal"},
        {aula, ListaAula, "Aula desconocida", "El aula tiene la celda ocupada por una sesión normal"},
    };
    // Each non-empty owner must match an entity exactly, and that entity's occupation at hueco
    // must be negative, meaning no normal session. A null occupation table skips the second check.
    for (const auto& d : duenos) {
        if (d.abrev.empty())
            continue;
        const int e = EntidadExacta(d.lista, d.abrev);
        if (e < 0) {
            ui::Mensaje(d.desconocido, "Atención", ui::Icono::Stop);
            return 0;
        }
        if (d.lista[e].Ocupacion && d.lista[e].Ocupacion[hueco] >= 0) {
            ui::Mensaje(d.ocupada, "Atención", ui::Icono::Stop);
            return 0;
        }
    }
    TextoCelda& t = *ObtenerTextoCelda(registro);
    // The record is zeroed first so that no bytes from the old text survive behind the new,
    // shorter strings.
    std::memset(&t, 0, sizeof t);
    if (prof.empty() && grup.empty() && aula.empty()) {
        t.Hueco = LIBRE; // a text of nobody is deleted
    } else {
        t.Hueco = static_cast<int16_t>(hueco);
        core::CopiarTexto(t.Prof, sizeof t.Prof, prof.c_str());
        core::CopiarTexto(t.Grup, sizeof t.Grup, grup.c_str());
        core::CopiarTexto(t.Aula, sizeof t.Aula, aula.c_str());
        for (int k = 0; k < 5; ++k)
            core::CopiarTexto(t.Lineas[k], LARGO_LINEA_TEXTO + 1, lineas[k].c_str());
    }
    SolucionModificada = 1;
    return 1;
}

// Builds both pages. The teacher, group and room list cursors are shared by the session boxes and
// the reassignment boxes. The free-text owner boxes use the full entity tables instead.
TFormEditarSesion::TFormEditarSesion(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormEditarSesion"));
    setWindowTitle(QStringLiteral("Editar"));
    // Help context 1064, the same topic that the Ayuda button opens.
    setProperty("contextoAyuda", 1064);
    auto* raiz = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(PageControl);

    // ---- "Sesión" ----
    TabSesion = new QWidget;
    TabSesion->setObjectName(QStringLiteral("TabSesion"));
    PageControl->addTab(TabSesion, QStringLiteral("Sesión"));
    auto* rejilla = new QGridLayout(TabSesion);
    db::Cursor* profes = TablaDatos(&TDataMod::TablaProfList);
    db::Cursor* grupos = TablaDatos(&TDataMod::TablaGrupList);
    db::Cursor* aulas = TablaDatos(&TDataMod::TablaAulaList);
    wwDBLookupComboDlgNomAsg =
        CajaAsignaturas(TabSesion, "wwDBLookupComboDlgNomAsg", TablaDatos(&TDataMod::TablaNomAsgList));
    wwDBLookupComboDlgProfes = CajaProfesores(TabSesion, "wwDBLookupComboDlgProfes", profes);
    wwDBLookupComboDlgGrupos = CajaGrupos(TabSesion, "wwDBLookupComboDlgGrupos", grupos);
    wwDBLookupComboDlgAulas = CajaAulas(TabSesion, "wwDBLookupComboDlgAulas", aulas);
    EdSesion = new QLineEdit(TabSesion);
    EdSesion->setObjectName(QStringLiteral("EdSesion"));
    controles::FiltrarTexto(EdSesion);
    wwDBComboBoxTipo = new QComboBox(TabSesion);
    wwDBComboBoxTipo->setObjectName(QStringLiteral("wwDBComboBoxTipo"));
    wwDBComboBoxTipo->setEditable(true);
    wwDBComboBoxTipo->setInsertPolicy(QComboBox::NoInsert);
    wwDBComboBoxTipo->addItems({QStringLiteral("G"), QStringLiteral("B")});
    wwDBComboBoxTipo->setValidator(new ValidadorTipo(wwDBComboBoxTipo));
    wwDBComboBoxTipo->setEditText({});
    LabProfVar = Rotulo(TabSesion, {}, "LabProfVar", true);
    LabAulaVar = Rotulo(TabSesion, {}, "LabAulaVar", true);
    Labdh = Rotulo(TabSesion, {}, "Labdh", true);
    int f = 0;
    // Adds a label, a control and an optional third widget in row f, then moves f down, so the
    // order of the calls sets the row order.
    auto fila = [&](const QString& rotulo, QWidget* control, QWidget* extra = nullptr) {
        rejilla->addWidget(Rotulo(TabSesion, rotulo), f, 0);
        rejilla->addWidget(control, f, 1);
        if (extra)
            rejilla->addWidget(extra, f, 2);
        ++f;
    };
    fila(QStringLiteral("Asignatura:"), wwDBLookupComboDlgNomAsg);
    fila(QStringLiteral("Profesor:"), wwDBLookupComboDlgProfes, LabProfVar);
    fila(QStringLiteral("Grupo:"), wwDBLookupComboDlgGrupos);
    fila(QStringLiteral("Aula:"), wwDBLookupComboDlgAulas, LabAulaVar);
    fila(QStringLiteral("Sesión:"), EdSesion);
    fila(QStringLiteral("Tipo:"), wwDBComboBoxTipo);
    rejilla->addWidget(Labdh, f++, 0, 1, 3);

    LabSes = Rotulo(TabSesion, {}, "LabSes");
    LabSesCon = Rotulo(TabSesion, {}, "LabSesCon");
    LabCon = Rotulo(TabSesion, {}, "LabCon");
    LabAsigCon = Rotulo(TabSesion, {}, "LabAsigCon");
    fila(QStringLiteral("Todas las sesiones:"), LabSes);
    fila(QStringLiteral("Sesiones conectadas:"), LabSesCon);
    fila(QStringLiteral("Conexión:"), LabCon);
    fila(QStringLiteral("Asignaturas conectadas:"), LabAsigCon);

    auto* panel = new QGroupBox(QStringLiteral("Reasignar a:"), TabSesion);
    Panel1 = panel;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setStyleSheet(QStringLiteral("QGroupBox { background: #8fd18f; }"));
    auto* rejillaPanel = new QGridLayout(Panel1);
    wwDBLookupComboDlgProfesLib = CajaProfesores(Panel1, "wwDBLookupComboDlgProfesLib", profes);
    wwDBLookupComboDlgGruposLib = CajaGrupos(Panel1, "wwDBLookupComboDlgGruposLib", grupos);
    wwDBLookupComboDlgAulasLib = CajaAulas(Panel1, "wwDBLookupComboDlgAulasLib", aulas);
    rejillaPanel->addWidget(Rotulo(Panel1, QStringLiteral("Profesor:")), 0, 0);
    rejillaPanel->addWidget(wwDBLookupComboDlgProfesLib, 0, 1);
    rejillaPanel->addWidget(Rotulo(Panel1, QStringLiteral("Grupo:")), 1, 0);
    rejillaPanel->addWidget(wwDBLookupComboDlgGruposLib, 1, 1);
    rejillaPanel->addWidget(Rotulo(Panel1, QStringLiteral("Aula:")), 2, 0);
    rejillaPanel->addWidget(wwDBLookupComboDlgAulasLib, 2, 1);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "ATENCIÓN:\nPara ver las \ncondiciones \nde uso de \nestas sesiones\npulsar AYUDA"));
    Memo1->setMaximumWidth(140);
    rejillaPanel->addWidget(Memo1, 0, 2, 3, 1);
    // The reassignment panel sits in column 3 and spans the first seven rows beside the fields.
    rejilla->addWidget(Panel1, 0, 3, 7, 1);

    auto* botones = new QHBoxLayout;
    BOtraSesion = Boton(TabSesion, "BOtraSesion", QStringLiteral("Otra &sesión"));
    BOtraAsig = Boton(TabSesion, "BOtraAsig", QStringLiteral("Otra &asignatura"));
    BLimpiar = Boton(TabSesion, "BLimpiar", QStringLiteral("&Limpiar"));
    BCerrar = Boton(TabSesion, "BCerrar", QStringLiteral("&Cerrar"));
    BAyuda = Boton(TabSesion, "BAyuda", QStringLiteral("&Ayuda"));
    for (QPushButton* b : {BOtraSesion, BOtraAsig, BLimpiar, BCerrar, BAyuda})
        botones->addWidget(b);
    rejilla->addLayout(botones, f, 0, 1, 4);

    // ---- "Texto libre" ----
    TabTextoLibre = new QWidget;
    TabTextoLibre->setObjectName(QStringLiteral("TabTextoLibre"));
    PageControl->addTab(TabTextoLibre, QStringLiteral("Texto libre"));
    auto* rejillaTexto = new QGridLayout(TabTextoLibre);
    for (int k = 0; k < 5; ++k) {
        const std::string nombre = "wwDBLookupComboDlgTexto" + std::to_string(k + 1);
        wwDBLookupComboDlgTexto[k] =
            CajaTextos(TabTextoLibre, nombre.c_str(), TablaDatos(&TDataMod::TablaTextosCelda));
        wwDBLookupComboDlgTexto[k]->setMinimumWidth(220);
        rejillaTexto->addWidget(wwDBLookupComboDlgTexto[k], k, 0);
        QComboBox* caja = wwDBLookupComboDlgTexto[k];
        // Leaving a line box adds its text to the text library, so it is offered in all five
        // boxes.
        connect(caja->lineEdit(), &QLineEdit::editingFinished, this, [this, caja] { wwDBLookupComboDlgTextoExit(caja); });
    }
    auto* duenosCaja = new QGroupBox(QStringLiteral("Poner estos textos en:"), TabTextoLibre);
    auto* rejillaDuenos = new QGridLayout(duenosCaja);
    wwDBLookupComboDlgProfesTexto =
        CajaProfesores(duenosCaja, "wwDBLookupComboDlgProfesTexto", TablaDatos(&TDataMod::TablaProf));
    wwDBLookupComboDlgGruposTexto =
        CajaGrupos(duenosCaja, "wwDBLookupComboDlgGruposTexto", TablaDatos(&TDataMod::TablaGrup));
    wwDBLookupComboDlgAulasTexto =
        CajaAulas(duenosCaja, "wwDBLookupComboDlgAulasTexto", TablaDatos(&TDataMod::TablaAula));
    rejillaDuenos->addWidget(Rotulo(duenosCaja, QStringLiteral("Profesor:")), 0, 0);
    rejillaDuenos->addWidget(wwDBLookupComboDlgProfesTexto, 0, 1);
    rejillaDuenos->addWidget(Rotulo(duenosCaja, QStringLiteral("Grupo:")), 1, 0);
    rejillaDuenos->addWidget(wwDBLookupComboDlgGruposTexto, 1, 1);
    rejillaDuenos->addWidget(Rotulo(duenosCaja, QStringLiteral("Aula:")), 2, 0);
    rejillaDuenos->addWidget(wwDBLookupComboDlgAulasTexto, 2, 1);
    rejillaTexto->addWidget(duenosCaja, 0, 1, 5, 1);
    auto* botonesTexto = new QHBoxLayout;
    BOKTextos = Boton(TabTextoLibre, "BOKTextos", QStringLiteral("&OK"));
    BitBtn2 = Boton(TabTextoLibre, "BitBtn2", QStringLiteral("&Cancelar"));
    botonesTexto->addStretch(1);
    botonesTexto->addWidget(BOKTextos);
    botonesTexto->addWidget(BitBtn2);
    rejillaTexto->addLayout(botonesTexto, 5, 0, 1, 2);

    connect(BOtraSesion, &QPushButton::clicked, this, [this] { BOtraSesionClick(); });
    connect(BOtraAsig, &QPushButton::clicked, this, [this] { BOtraAsigClick(); });
    connect(BLimpiar, &QPushButton::clicked, this, [this] { BLimpiarClick(); });
    // Cerrar applies the edits and closes with the cancel result. OK on the text page saves and
    // closes with the OK result whether or not the save succeeded.
    connect(BCerrar, &QPushButton::clicked, this, [this] {
        BCerrarClick();
        done(ui::mrCancel);
    });
    connect(BAyuda, &QPushButton::clicked, this, [] {
        if (MainForm)
            MainForm->AbrirAyuda(1064);
    });
    connect(BOKTextos, &QPushButton::clicked, this, [this] {
        BOKTextosClick();
        done(ui::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    // The activado_ guard keeps tab changes during construction and before the first showing from
    // loading a text record.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (activado_ && PageControl->widget(pagina) == TabTextoLibre)
            TabTextoLibreEnter();
    });
}

// Closes only the tables that FormActivate opened itself, recorded in abiertas_.
TFormEditarSesion::~TFormEditarSesion() { CerrarTablas(abiertas_); }

void TFormEditarSesion::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the first showing runs FormActivate, because nothing here sets activado_ back to false.
    if (!activado_)
        FormActivate();
}

void TFormEditarSesion::keyPressEvent(QKeyEvent* evento)
{
    // Esc empties the session page, as its Limpiar button does.
    if (evento->key() == Qt::Key_Escape && PageControl->currentWidget() == TabSesion) {
        BLimpiarClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFormEditarSesion::FormActivate()
{
    // Set first so that switching to the text tab below also reaches TabTextoLibreEnter.
    activado_ = true;
    // The list tables stay open for the solution window; the free-text
    // library and the owners' tables are closed again with the editor.
    AbrirListas();
    abiertas_ = AbrirCerradas({TablaDatos(&TDataMod::TablaTextosCelda), TablaDatos(&TDataMod::TablaProf),
                               TablaDatos(&TDataMod::TablaGrup), TablaDatos(&TDataMod::TablaAula)});
    RellenarCajas(*this);

    // Choice order: the cell's session, then the session being edited, then the cell's free-text
    // record. With none of them, the session page opens with actual_ at -1 and empty fields.
    actual_ = SesionCelda;
    if (actual_ < 0 && SesionEditada >= 0)
        actual_ = SesionEditada;
    if (actual_ < 0 && RegistroCelda >= 0) {
        PageControl->setCurrentWidget(TabTextoLibre);
        MostrarTextoLibre();
        return;
    }
    PageControl->setCurrentWidget(TabSesion);
    MostrarSesion();
}

void TFormEditarSesion::MostrarSesion()
{
    // An index outside the table becomes -1, so the page shows empty fields and disabled
    // reassignment boxes.
    if (!SesionEnTabla(actual_))
        actual_ = -1;
    SeleccionarSesion(actual_);
    // The values as shown are kept so that AplicarReasignacion can tell whether the user changed
    // any of the six fields.
    mostrados_[0] = AsigEditada;
    mostrados_[1] = ProfEditado;
    mostrados_[2] = GrupEditado;
    mostrados_[3] = AulaEditada;
    mostrados_[4] = SesiEditada;
    mostrados_[5] = TipoEditado;
    Poner(wwDBLookupComboDlgNomAsg, AsigEditada);
    Poner(wwDBLookupComboDlgProfes, ProfEditado);
    Poner(wwDBLookupComboDlgGrupos, GrupEditado);
    Poner(wwDBLookupComboDlgAulas, AulaEditada);
    EdSesion->setText(Q(SesiEditada));
    Poner(wwDBComboBoxTipo, TipoEditado);
    Labdh->setText(Q(PosicionEditada));
    LabProfVar->setText(Q(ProfVarEditado));
    LabAulaVar->setText(Q(AulaVarEditada));

    const Sesion* x = actual_ >= 0 ? &ListaSesiones[actual_] : nullptr;
    Poner(wwDBLookupComboDlgProfesLib, x && x->ProfReasig < PATRON ? AbrevProf(x->ProfReasig) : "");
    Poner(wwDBLookupComboDlgGruposLib, x && x->GrupReasig < PATRON ? AbrevGrup(x->GrupReasig) : "");
    Poner(wwDBLookupComboDlgAulasLib, x && x->AulaReasig < PATRON ? AbrevAula(x->AulaReasig) : "");
    // Reassignment is offered only for a session that has no slot (Hueco == LIBRE).
    const bool reasignable = x && x->Hueco == LIBRE;
    for (QComboBox* c : {wwDBLookupComboDlgProfesLib, wwDBLookupComboDlgGruposLib, wwDBLookupComboDlgAulasLib})
        c->setEnabled(reasignable);

    const FilaAsig* fila = x ? ObtenerFilaAsig(x->FilaAsig) : nullptr;
    LabSes->setText(fila ? Q(TextoCampo(fila->SESI)) : QString());
    LabSesCon->setText(fila ? Q(TextoCampo(fila->SESICON)) : QString());
    std::string con;
    // With a level the text is "count type level" (for example 2, 'C', 1 gives "2 C 1"); without a
    // level but with a count it is "2 C"; otherwise it stays empty.
    if (fila && fila->NIVELCON != NINGUNO)
        con = core::Formatear("%d %c %d", fila->NCON, fila->TIPOCON, fila->NIVELCON);
    else if (fila && fila->NCON != NINGUNO)
        con = core::Formatear("%d %c", fila->NCON, fila->TIPOCON);
    LabCon->setText(Q(con.c_str()));
    std::string conectadas;
    if (x) {
        // Lists every session in the ring, including this one, as subject(n) with n = Duracion/2
        // as a digit: a duration of 4 gives "(2)".
        RecorrerAnillo(actual_, [&](int m) {
            const Sesion& y = ListaSesiones[m];
            conectadas += core::Formatear("%s(%c) ", AbrevAsig(y.Asig), static_cast<char>('0' + y.Duracion / 2));
            return true;
        });
    }
    LabAsigCon->setText(Q(conectadas));
}

void TFormEditarSesion::MostrarTextoLibre()
{
    // A missing record is created on the spot; when the limit is reached, the boxes keep whatever
    // they showed before.
    if (RegistroCelda < 0 || !ObtenerTextoCelda(RegistroCelda)) {
        RegistroCelda = NuevoTextoCelda();
        if (RegistroCelda < 0) {
            ui::Mensaje("Se ha alcanzado el límite de textos libres disponible (" +
                            std::to_string(NumTextosCelda) + ")",
                        "Atención", ui::Icono::Stop);
            return;
        }
    }
    const TextoCelda& t = *ObtenerTextoCelda(RegistroCelda);
    for (int k = 0; k < 5; ++k)
        Poner(wwDBLookupComboDlgTexto[k], TextoCampo(t.Lineas[k]));
    Poner(wwDBLookupComboDlgProfesTexto, TextoCampo(t.Prof));
    Poner(wwDBLookupComboDlgGruposTexto, TextoCampo(t.Grup));
    Poner(wwDBLookupComboDlgAulasTexto, TextoCampo(t.Aula));
    // The calling view's entity overrides the stored owner of its own class, after a bounds check
    // against that class's count.
    if (ListaVista && EntidadVista >= 0) {
        if (ListaVista == ListaProf && EntidadVista < NumProf)
            Poner(wwDBLookupComboDlgProfesTexto, TextoCampo(ListaProf[EntidadVista].ABREV));
        else if (ListaVista == ListaGrup && EntidadVista < NumGrup)
            Poner(wwDBLookupComboDlgGruposTexto, TextoCampo(ListaGrup[EntidadVista].ABREV));
        else if (ListaVista == ListaAula && EntidadVista < NumAula)
            Poner(wwDBLookupComboDlgAulasTexto, TextoCampo(ListaAula[EntidadVista].ABREV));
    }
}

void TFormEditarSesion::TabTextoLibreEnter() { MostrarTextoLibre(); }

void TFormEditarSesion::wwDBLookupComboDlgTextoExit(QComboBox* caja)
{
    if (!DataMod)
        return;
    // The line is cut to 25 characters before it is looked up, so the library never holds a longer
    // text than a record can keep.
    const std::string texto = W(caja->currentText()).substr(0, LARGO_LINEA_TEXTO);
    AnadirSiFalta(DataMod->TablaTextosCelda, "TEXTO", "TEXTO", texto.c_str());
    for (CajaBusquedaDlg* linea : wwDBLookupComboDlgTexto)
        linea->Rellenar(); // the new text offered at once
}

void TFormEditarSesion::AplicarReasignacion()
{
    auto escribir = [](char* campo, const std::string& texto) {
        core::CopiarTexto(campo, TAM_CAMPO_EDITADO, texto.c_str());
    };
    // The main fields are written before the reassignment, so propio compares against the fields
    // as just typed; typing the same teacher in both boxes clears the reassignment.
    escribir(AsigEditada, Leer4(wwDBLookupComboDlgNomAsg));
    escribir(ProfEditado, Leer4(wwDBLookupComboDlgProfes));
    escribir(GrupEditado, Leer4(wwDBLookupComboDlgGrupos));
    escribir(AulaEditada, Leer4(wwDBLookupComboDlgAulas));
    escribir(SesiEditada, Leer4(EdSesion));

    if (SesionEnTabla(actual_) && ListaSesiones[actual_].Hueco == LIBRE) {
        const struct {
            char clase;
            QComboBox* lib;
            const char* propio;
        } clases[3] = {{'P', wwDBLookupComboDlgProfesLib, ProfEditado},
                       {'G', wwDBLookupComboDlgGruposLib, GrupEditado},
                       {'A', wwDBLookupComboDlgAulasLib, AulaEditada}};
        // Stops at the first refused clash, so the classes after it are left unchanged.
        for (const auto& c : clases) {
            if (!ReasignarSesion(actual_, c.clase, Leer4(c.lib), c.propio))
                break;
        }
    }
    // A session field of "." is taken as empty.
    if (SesiEditada[0] == '.')
        SesiEditada[0] = '\0';
    escribir(TipoEditado, Leer4(wwDBComboBoxTipo));
    const char* ahora[6] = {AsigEditada, ProfEditado, GrupEditado, AulaEditada, SesiEditada, TipoEditado};
    cambiado_ = false;
    for (int k = 0; k < 6; ++k)
        cambiado_ = cambiado_ || mostrados_[k] != ahora[k];
}

void TFormEditarSesion::BCerrarClick()
{
    AplicarReasignacion();
    if (cambiado_) {
        // After a change, the session matching the new fields is looked up starting from the
        // current one; when no match is found, actual_ stays as it was.
        const int r = BuscarSesionCampos(actual_);
        if (r >= 0)
            actual_ = r;
    }
    if (!SesionEnTabla(actual_))
        return;
    // Across the ring, a negative chosen teacher is reset to NINGUNO, and a PATRON session still
    // without a real chosen teacher gets one assigned.
    RecorrerAnillo(actual_, [](int m) {
        Sesion& x = ListaSesiones[m];
        if (x.ProfElegido < 0)
            x.ProfElegido = NINGUNO;
        if (x.Prof == PATRON && x.ProfElegido >= PATRON)
            AsignarProfesores(m, 0);
        return true;
    });
}

void TFormEditarSesion::BOtraSesionClick()
{
    AplicarReasignacion();
    // With subject, group, teacher and room all empty there is nothing to search for, and the page
    // is left as it is.
    if (!AsigEditada[0] && !GrupEditado[0] && !ProfEditado[0] && !AulaEditada[0])
        return;
    if (actual_ < 0)
        actual_ = 0;
    // First it finds the session matching the fields, then the next one after it; either failed
    // search keeps the previous index.
    int r = BuscarSesionCampos(actual_);
    if (r >= 0)
        actual_ = r;
    r = BuscarOtraSesion(actual_);
    if (r >= 0)
        actual_ = r;
    MostrarSesion();
}

void TFormEditarSesion::BOtraAsigClick()
{
    AplicarReasignacion();
    if (!AsigEditada[0] && !GrupEditado[0] && !ProfEditado[0] && !AulaEditada[0])
        return;
    if (actual_ < 0)
        actual_ = 0;
    const int r = BuscarSesionCampos(actual_);
    if (r >= 0)
        actual_ = r;
    // No session, no ring to walk.
    if (SesionEnTabla(actual_))
        actual_ = ListaSesiones[actual_].Siguiente;
    MostrarSesion();
}

void TFormEditarSesion::BLimpiarClick()
{
    SesionEditada = -1;
    actual_ = -1;
    // The session number and type globals are not in this list.
    for (char* campo : {AsigEditada, ProfEditado, GrupEditado, AulaEditada, ProfVarEditado, AulaVarEditada})
        campo[0] = '\0';
    MostrarSesion();
}

void TFormEditarSesion::BOKTextosClick()
{
    std::string lineas[5];
    for (int k = 0; k < 5; ++k)
        lineas[k] = W(wwDBLookupComboDlgTexto[k]->currentText()).substr(0, LARGO_LINEA_TEXTO);
    int registro = RegistroCelda;
    // Each day takes 2*NumHoras slots: with NumHoras 6, day 2 and slot 3 give 2*12+3 = 27.
    const int hueco = DiaCelda * 2 * NumHoras + HuecoCelda;
    if (GuardarTextoCelda(registro, hueco, Leer4(wwDBLookupComboDlgProfesTexto), Leer4(wwDBLookupComboDlgGruposTexto),
                          Leer4(wwDBLookupComboDlgAulasTexto), lineas)) {
        RegistroCelda = registro;
        MostrarTextoLibre();
    } else if (registro >= 0) {
        RegistroCelda = registro;
    }
}
