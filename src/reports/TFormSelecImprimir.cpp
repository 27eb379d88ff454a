/*
 * Builds the dialog that selects which timetables to print and with which options. GrupoOpciones
 * wraps two radio buttons as an indexed choice, and small helpers create widgets under their
 * object names. The constructor creates and lays out every control, wires OK and Cancel, then
 * calls FormCreate, which adapts the dialog to the tab and loads the six print options from the
 * ConfigCelda. BOKClick writes those options back before closing, while Seleccion reads the
 * remaining fields; PedirSeleccionImpresion shows the dialog and reads them in that order.
 */
#include "reports/TFormSelecImprimir.h"

#include "model/RangoHorarios.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/core/Texto.h"
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "shell/Configuracion.h"
#include "platform/ui/Dialogos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Both buttons have the same parent box, so Qt's automatic exclusivity lets only one be checked;
// the first starts checked so ItemIndex begins at 0.
GrupoOpciones::GrupoOpciones(const QString& titulo, const QString& primera, const QString& segunda,
                             QWidget* padre)
    : QWidget(padre)
{
    auto* caja = new QGroupBox(titulo, this);
    primera_ = new QRadioButton(primera, caja);
    segunda_ = new QRadioButton(segunda, caja);
    auto* filas = new QHBoxLayout(caja);
    filas->addWidget(primera_);
    filas->addWidget(segunda_);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(caja);
    primera_->setChecked(true);
}

// Anything but the second button checked reads as 0.
int GrupoOpciones::ItemIndex() const { return segunda_->isChecked() ? 1 : 0; }

// Any value other than 1 selects the first button; SetItemIndex(5) gives index 0.
void GrupoOpciones::SetItemIndex(int i) { (i == 1 ? segunda_ : primera_)->setChecked(true); }

namespace {

// Each helper gives the widget the object name passed, matching the member it is stored in.
QCheckBox* Casilla(const char* nombre, const char* texto, QWidget* padre)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QLineEdit* Edicion(const char* nombre, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
}

QLabel* Rotulo(const char* nombre, const char* texto, QWidget* padre)
{
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

} // namespace

TFormSelecImprimir::TFormSelecImprimir(QWidget* owner, const std::string& pestana, ConfigCelda* config)
    : QDialog(owner), config_(config)
{
    setObjectName(QStringLiteral("FormSelecImprimir"));
    setProperty("contextoAyuda", 2001);
    setWindowTitle(QStringLiteral("Selección"));
    CBHorActual = Casilla("CBHorActual", "Imprimir solo horario actual", this);
    Label1 = Rotulo("Label1", "Desde horario nº", this);
    Label2 = Rotulo("Label2", "hasta horario nº", this);
    LabAbrev = Rotulo("LabAbrev", "Solo los siguientes horarios (abreviaturas separadas por comas)", this);
    EdDesde = Edicion("EdDesde", this);
    EdHasta = Edicion("EdHasta", this);
    // The same range rule governs both ends of the range.
    for (QLineEdit* e : {EdDesde, EdHasta})
        AplicarRegla(*e, ReglaRangoHorarios());
    EdAbrevHorarios = Edicion("EdAbrevHorarios", this);
    LabDepart = Rotulo("LabDepart", "Departamento:", this);
    EdDepart = new QComboBox(this);
    EdDepart->setObjectName(QStringLiteral("EdDepart"));
    EdDepart->setEditable(true);
    controles::FiltrarTexto(EdDepart);
    controles::FiltrarTexto(EdAbrevHorarios);
    CBLineas = Casilla("CBLineas", "Dibujar líneas", this);
    CBComentarios = Casilla("CBComentarios", "Añadir comentarios", this);
    CBListaProf = Casilla("CBListaProf", "Añadir lista de asignaturas", this);
    CBUnoSolo = Casilla("CBUnoSolo", "Un solo horario en cada hoja", this);
    CBBorrador = Casilla("CBBorrador", "Borrador", this);
    CBColor = Casilla("CBColor", "Imprimir en color", this);
    OrientaRG = new GrupoOpciones(QStringLiteral("Orientación"), QStringLiteral("Vertical"),
                                  QStringLiteral("Horizontal"), this);
    OrientaRG->setObjectName(QStringLiteral("OrientaRG"));
    PapelRG = new GrupoOpciones(QStringLiteral("Tamaño de papel"), QStringLiteral("A4"), QStringLiteral("A3"), this);
    PapelRG->setObjectName(QStringLiteral("PapelRG"));
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));

    // Four grid columns: the range row uses all four, and the options sit in two pairs of two.
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(CBHorActual, 0, 0, 1, 4);
    rejilla->addWidget(Label1, 1, 0);
    rejilla->addWidget(EdDesde, 1, 1);
    rejilla->addWidget(Label2, 1, 2);
    rejilla->addWidget(EdHasta, 1, 3);
    rejilla->addWidget(LabAbrev, 2, 0, 1, 4);
    rejilla->addWidget(EdAbrevHorarios, 3, 0, 1, 4);
    rejilla->addWidget(LabDepart, 4, 0);
    rejilla->addWidget(EdDepart, 4, 1, 1, 3);
    rejilla->addWidget(CBLineas, 5, 0, 1, 2);
    rejilla->addWidget(CBBorrador, 5, 2, 1, 2);
    rejilla->addWidget(CBColor, 6, 0, 1, 2);
    rejilla->addWidget(CBComentarios, 6, 2, 1, 2);
    rejilla->addWidget(CBListaProf, 7, 0, 1, 2);
    rejilla->addWidget(CBUnoSolo, 7, 2, 1, 2);
    rejilla->addWidget(OrientaRG, 8, 0, 1, 2);
    rejilla->addWidget(PapelRG, 8, 2, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BOK);
    botones->addWidget(BCancelar);
    rejilla->addLayout(botones, 9, 0, 1, 4);

    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    // Cancel closes with result 2 and OK with 1, and only OK writes the configuration back.
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
    // Runs last because it shows, hides, fills and checks controls that must already exist.
    FormCreate(pestana);
}

void TFormSelecImprimir::FormCreate(const std::string& pestana)
{
    static const struct {
        const char* pestana;
        const char* titulo;
    } titulos[] = {
        {"TabProfe", "Selección de horarios de profesores"},
        {"TabGrupo", "Selección de horarios de de grupos"},
        {"TabAula", "Selección de horarios de aulas"},
        {"TabProfes", "Selección de horarios de profesores por días"},
        {"TabGrupos", "Selección de horarios de grupos por días"},
        {"TabAulas", "Selección de horarios de aulas por días"},
    };
    // A tab not in the table keeps the constructor's generic title.
    for (const auto& t : titulos)
        if (pestana == t.pestana)
            setWindowTitle(QString::fromUtf8(t.titulo));

    // Shown by default and hidden only on the three per-day tabs, along with the per-timetable
    // options.
    LabAbrev->setVisible(true);
    EdAbrevHorarios->setVisible(true);
    if (pestana == "TabProfes" || pestana == "TabGrupos" || pestana == "TabAulas") {
        for (QWidget* w : std::initializer_list<QWidget*>{CBComentarios, CBListaProf, CBHorActual, CBUnoSolo,
                                                          LabAbrev, EdAbrevHorarios})
            w->setVisible(false);
    }
    // Only the two teacher tabs offer a department, and only they read the department table.
    const bool profesores = pestana == "TabProfe" || pestana == "TabProfes";
    LabDepart->setVisible(profesores);
    EdDepart->setVisible(profesores);
    if (profesores)
        CargarDepartamentos();
    // An editable combo box shows its first item once items are added; clearing the text leaves no
    // department chosen.
    EdDepart->setEditText(QString());

    // Without a configuration all six boxes stay unchecked.
    if (config_) {
        CBLineas->setChecked(config_->Lineas != 0);
        CBBorrador->setChecked(config_->Borrador != 0);
        CBColor->setChecked(config_->Color != 0);
        CBComentarios->setChecked(config_->Comentarios != 0);
        CBListaProf->setChecked(config_->AnadirListaProf != 0);
        CBUnoSolo->setChecked(config_->UnoSolo != 0);
    }
}

void TFormSelecImprimir::CargarDepartamentos()
{
    // The departments of the data module's table, in its DEP order.
    try {
        // Any db::Error, from opening or from reading, skips the rest of the list and leaves the
        // box free for typing.
        db::Cursor tabla("Talvex", "Depart");
        tabla.SetIndexName("DEP");
        tabla.Open();
        for (tabla.First(); !tabla.Eof(); tabla.Next()) {
            const std::string dep = tabla.AsString("DEP");
            // Blank department codes are skipped; the rest are converted from Windows-1252 for
            // display.
            if (!dep.empty())
                EdDepart->addItem(QString::fromStdString(core::Win1252AUtf8(dep)));
        }
        tabla.Close();
    } catch (const db::Error&) {
        // No department table: the department is typed.
    }
}

void TFormSelecImprimir::BOKClick()
{
    if (config_) {
        config_->Lineas = CBLineas->isChecked();
        config_->Borrador = CBBorrador->isChecked();
        config_->Color = CBColor->isChecked();
        // Draft overrides colour: with both boxes ticked, Color is stored as 0.
        if (config_->Borrador)
            config_->Color = 0;
        config_->Comentarios = CBComentarios->isChecked();
        config_->AnadirListaProf = CBListaProf->isChecked();
        config_->UnoSolo = CBUnoSolo->isChecked();
    }
    // Closes with result 1 whether or not a configuration was given.
    done(1);
}

namespace {
std::string SinBlancosFinales(const QString& texto)
{
    // Converted to the table's encoding first, then only trailing spaces are removed; leading
    // spaces are kept.
    std::string s = controles::ParaTabla(texto);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

SeleccionImpresion TFormSelecImprimir::Seleccion() const
{
    SeleccionImpresion s;
    // Both indices are 0 or 1 by GrupoOpciones::ItemIndex.
    s.orientacion = OrientaRG->ItemIndex();
    s.papel = PapelRG->ItemIndex();
    s.soloActual = CBHorActual->isChecked();
    s.desde = NumeroDeRango(EdDesde->text().toStdString());
    s.hasta = NumeroDeRango(EdHasta->text().toStdString());
    s.abreviaturas = SinBlancosFinales(EdAbrevHorarios->text());
    s.departamento = SinBlancosFinales(EdDepart->currentText());
    return s;
}

bool PedirSeleccionImpresion(const std::string& pestana, ConfigCelda* config, SeleccionImpresion& seleccion)
{
    TFormSelecImprimir dialogo(MainForm, pestana, config);
    // Both groups are put on their first item every time, whatever was last chosen.
    dialogo.OrientaRG->SetItemIndex(0);
    dialogo.PapelRG->SetItemIndex(0);
    // Cancel, closing the window or any result other than mrOk returns false and leaves seleccion
    // as it was.
    if (ui::EjecutarModal(dialogo) != ui::mrOk)
        return false;
    // Read while the dialog still exists, after the modal loop has returned.
    seleccion = dialogo.Seleccion();
    return true;
}
