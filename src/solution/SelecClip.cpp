/*
 * Collects the options for copying a solution window's timetables to the clipboard in a modal
 * dialog. PedirSeleccionClip builds the dialog for a sheet caption and hides the marker and
 * identifier boxes on the three all-timetable sheets. It points the global FormSelecClip at the
 * dialog only for the modal run, and on OK copies the widgets' state into a SeleccionClip through
 * Seleccion. The department box is filled from the data module's department table and shown only
 * for teacher sheets. Checking the marker box clears the identifier and heading boxes.
 */
#include "solution/SelecClip.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/db/Cursor.h"
#include "platform/ui/Dialogos.h"
#include "shell/TDataMod.h"
#include "solution/ControlesDialogo.h"
#include "solution/CopiaPortapapeles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Set only while PedirSeleccionClip runs the dialog modally, and null otherwise.
TFormSelecClip* FormSelecClip = nullptr;

namespace {

// The copy reads at most this many characters of the abbreviation list.
constexpr int MaxAbreviaturas = 97;

// Three pairs of teacher, group and room titles. TextoPorHoja picks one by sheet caption and falls
// back to "Selección" when none matches.
const char* TituloDeHoja(const std::string& hoja)
{
    static const char* const titulos[6] = {
        "Selección de horarios de profesores",
        "Selección de horarios de de grupos",
        "Selección de horarios de aulas",
        "Selección de horarios de profesores",
        "Selección de horarios de grupos",
        "Selección de horarios de aulas",
    };
    return TextoPorHoja(hoja, titulos, "Selección");
}


// Only names the edit. Width, rules and length are set by the caller.
QLineEdit* Edit(QWidget* padre, const char* nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
}

// The departments of the data module's table, when it can be read.
QStringList Departamentos()
{
    QStringList lista;
    // Without a data module, the box gets no entries.
    if (!DataMod)
        return lista;
    // Any failure opening or reading the table is swallowed, and the names appended before it are
    // kept.
    try {
        db::Cursor t(DataMod->TablaDepart.DatabaseName(), DataMod->TablaDepart.TableName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            lista << QString::fromStdString(core::Win1252AUtf8(t.AsString("DEP")));
    } catch (...) {
        // No department table: the box stays empty and can be typed into.
    }
    return lista;
}

} // namespace

TFormSelecClip::TFormSelecClip(QWidget* owner, const std::string& hoja) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormSelecClip"));
    setProperty("contextoAyuda", 1082);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(TituloDeHoja(hoja)));

    auto* raiz = new QVBoxLayout(this);
    CBHorActual = Casilla(this, "CBHorActual", "Solo horario actual", false);
    raiz->addWidget(CBHorActual);
    auto* rango = new QHBoxLayout;
    EdDesde = Edit(this, "EdDesde");
    EdHasta = Edit(this, "EdHasta");
    // Both range edits get the same width cap and the ReglaRangoHorarios input rule.
    for (QLineEdit* e : {EdDesde, EdHasta}) {
        e->setMaximumWidth(50);
        AplicarRegla(*e, ReglaRangoHorarios());
    }
    rango->addWidget(new QLabel(QString::fromUtf8("Desde horario nº"), this));
    rango->addWidget(EdDesde);
    rango->addWidget(new QLabel(QString::fromUtf8("hasta horario nº"), this));
    rango->addWidget(EdHasta);
    rango->addStretch(1);
    raiz->addLayout(rango);
    LabAbrev = new QLabel(QStringLiteral("Solo los siguientes horarios (abreviaturas separadas por comas)"), this);
    LabAbrev->setObjectName(QStringLiteral("LabAbrev"));
    EdAbrevHorarios = Edit(this, "EdAbrevHorarios");
    FijarLargo(*EdAbrevHorarios, MaxAbreviaturas);
    raiz->addWidget(LabAbrev);
    raiz->addWidget(EdAbrevHorarios);
    auto* depart = new QHBoxLayout;
    LabDepart = new QLabel(QStringLiteral("Departamento:"), this);
    LabDepart->setObjectName(QStringLiteral("LabDepart"));
    EdDepart = new QComboBox(this);
    EdDepart->setObjectName(QStringLiteral("EdDepart"));
    // Editable with NoInsert: a typed name stays in the edit line and is never added to the list.
    EdDepart->setEditable(true);
    EdDepart->setInsertPolicy(QComboBox::NoInsert);
    controles::FiltrarTexto(EdDepart);
    EdDepart->addItems(Departamentos());
    // The list is filled first and the edit text cleared afterwards, so the box starts blank
    // instead of showing the first department.
    EdDepart->setEditText({});
    depart->addWidget(LabDepart);
    depart->addWidget(EdDepart, 1);
    raiz->addLayout(depart);
    // On other sheets the department widgets are hidden, not removed, and Seleccion does not read
    // them in any case.
    const bool profesores = HojaDeProfesores(hoja);
    LabDepart->setVisible(profesores);
    EdDepart->setVisible(profesores);

    // The marker box starts checked. CBMarcasClick clears the other three whenever it is checked.
    CBMarcas = Casilla(this, "CBMarcas", "Añadir marcas de principio y fin de horario (para macro Pliegor)", true);
    CBIdent = Casilla(this, "CBIdent", "Incluir identificador de cada horario", false);
    CBDias = Casilla(this, "CBDias", "Poner encabezamiento de días", false);
    CBHoras = Casilla(this, "CBHoras", "Poner encabezamiento de horas", false);
    for (QCheckBox* c : {CBMarcas, CBIdent, CBDias, CBHoras})
        raiz->addWidget(c);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* cajaPanel = new QVBoxLayout(panel);
    Label3 = new QLabel(QStringLiteral("Se copiarán los horarios en el portapapeles de Windows. Para convertir en tabla, "
                                       "pegar en un documento.        Las celdas se separan mediante tabuladores."),
                        panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    cajaPanel->addWidget(Label3);
    raiz->addWidget(panel);

    // BotonesAceptarCancelar must fill BOK and BCancelar, because the connects at the end use
    // them.
    BotonesAceptarCancelar(this, raiz, "OK", "Cancelar", BOK, BCancelar);
    // A fixed border: the size its texts need, never narrower than 408.
    setMinimumWidth(408);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // This is tied to clicked, not toggled, so only a user's click clears the other boxes; a
    // setChecked call from code does not.
    connect(CBMarcas, &QCheckBox::clicked, this, &TFormSelecClip::CBMarcasClick);
    connect(BOK, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
}

void TFormSelecClip::CBMarcasClick()
{
    // Unchecking the marker box leaves the other three boxes as they are.
    if (!CBMarcas->isChecked())
        return;
    for (QCheckBox* c : {CBIdent, CBDias, CBHoras})
        c->setChecked(false);
}

// The marker and identifier options count only when their boxes are visible. On an all-timetable
// sheet, CBMarcas is still checked from its start but hidden, so marcas reads false.
SeleccionClip TFormSelecClip::Seleccion() const
{
    SeleccionClip s;
    s.soloActual = CBHorActual->isChecked();
    s.desde = controles::ParaTabla(EdDesde->text());
    s.hasta = controles::ParaTabla(EdHasta->text());
    s.abreviaturas = controles::ParaTabla(EdAbrevHorarios->text());
    s.marcas = !CBMarcas->isHidden() && CBMarcas->isChecked();
    s.ident = !CBIdent->isHidden() && CBIdent->isChecked();
    s.dias = CBDias->isChecked();
    s.horas = CBHoras->isChecked();
    return s;
}

bool PedirSeleccionClip(QWidget* owner, const std::string& hoja, SeleccionClip& seleccion)
{
    // The dialog lives on the stack, and FormSelecClip is cleared right after the modal run so it
    // does not point at it afterwards.
    TFormSelecClip dialogo(owner, hoja);
    // The all-timetables copy writes neither markers nor identifiers.
    if (hoja == "Profes." || hoja == "Grupos" || hoja == "Aulas") {
        dialogo.CBMarcas->hide();
        dialogo.CBIdent->hide();
    }
    FormSelecClip = &dialogo;
    const bool ok = ui::EjecutarModal(dialogo) == ui::mrOk;
    FormSelecClip = nullptr;
    // On cancel, `seleccion` is left as the caller passed it.
    if (ok)
        seleccion = dialogo.Seleccion();
    return ok;
}
