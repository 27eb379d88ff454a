/*
 * Builds the filter dialog and keeps one condition per field in condiciones_, seeded from the
 * table's current filter. One field is edited at a time: moving to another in the list stores the
 * controls into the old field's condition through Guardar, or drops it when it filters nothing,
 * and Mostrar loads the new field's. MarcarCampos bolds the fields holding a condition.
 * Condiciones saves the field shown and returns the conditions in list order, and Ejecutar hands
 * them to SetFilter only on OK.
 */
#include "platform/controles/DialogoFiltro.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/ui/Dialogos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using controles::DesdeTabla;
using controles::ParaTabla;

namespace {

QString U(const char* texto) { return QString::fromUtf8(texto); }

// A condition that filters something.
bool Puesta(const db::CondicionFiltro& c)
{
    // A range counts with either bound set; by value, only a non-empty value counts.
    if (c.modo == db::CondicionFiltro::Modo::Rango)
        return !c.minimo.empty() || !c.maximo.empty();
    return !c.valor.empty();
}

} // namespace

DialogoFiltro::DialogoFiltro(db::Cursor& tabla, const QString& titulo, const std::string& campoInicial,
                             std::vector<std::pair<std::string, QString>> campos, QWidget* padre)
    : QDialog(padre), tabla_(tabla), campos_(std::move(campos))
{
    setObjectName(QStringLiteral("DialogoFiltro"));
    setWindowTitle(titulo);
    if (campos_.empty())
        for (int i = 0; i < tabla_.FieldCount(); ++i)
            campos_.emplace_back(tabla_.FieldDef(i).nombre, QString::fromStdString(tabla_.FieldDef(i).nombre));
    for (const db::CondicionFiltro& c : tabla_.Filter())
        condiciones_[c.campo] = c;

    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(U("Campos:"), this));
    ListaCampos = new QListWidget(this);
    ListaCampos->setObjectName(QStringLiteral("ListaCampos"));
    izquierda->addWidget(ListaCampos);
    capa->addLayout(izquierda);

    auto* derecha = new QVBoxLayout;
    auto* valores = new QGroupBox(U("Valor"), this);
    auto* rejilla = new QGridLayout(valores);
    PorValor = new QRadioButton(U("Por valor"), valores);
    PorRango = new QRadioButton(U("Por rango"), valores);
    Valor = new QLineEdit(valores);
    Minimo = new QLineEdit(valores);
    Maximo = new QLineEdit(valores);
    for (QLineEdit* e : {Valor, Minimo, Maximo})
        controles::FiltrarTexto(e);
    rejilla->addWidget(PorValor, 0, 0);
    rejilla->addWidget(Valor, 0, 1, 1, 2);
    rejilla->addWidget(PorRango, 1, 0);
    rejilla->addWidget(new QLabel(U("Desde:"), valores), 2, 0);
    rejilla->addWidget(Minimo, 2, 1, 1, 2);
    rejilla->addWidget(new QLabel(U("Hasta:"), valores), 3, 0);
    rejilla->addWidget(Maximo, 3, 1, 1, 2);
    auto* tipo = new QButtonGroup(this);
    tipo->addButton(PorValor);
    tipo->addButton(PorRango);
    derecha->addWidget(valores);

    auto* coincidencia = new QGroupBox(U("Coincidencia"), this);
    auto* capaCoin = new QVBoxLayout(coincidencia);
    Exacta = new QRadioButton(U("Exacta"), coincidencia);
    AlPrincipio = new QRadioButton(U("Al principio"), coincidencia);
    EnCualquierParte = new QRadioButton(U("En cualquier parte"), coincidencia);
    for (QRadioButton* b : {Exacta, AlPrincipio, EnCualquierParte})
        capaCoin->addWidget(b);
    DistinguirMayusculas = new QCheckBox(U("Distinguir mayúsculas"), coincidencia);
    capaCoin->addWidget(DistinguirMayusculas);
    derecha->addWidget(coincidencia);

    auto* botones = new QHBoxLayout;
    BorrarTodo = new QPushButton(U("&Borrar todo"), this);
    Aceptar = new QPushButton(U("Aceptar"), this);
    Cancelar = new QPushButton(U("Cancelar"), this);
    Aceptar->setDefault(true);
    botones->addWidget(BorrarTodo);
    botones->addStretch(1);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    derecha->addLayout(botones);
    capa->addLayout(derecha);

    for (const auto& c : campos_)
        ListaCampos->addItem(c.second);
    MarcarCampos();
    connect(ListaCampos, &QListWidget::currentRowChanged, this, [this](int fila) {
        // While MarcarCampos runs, cargando_ makes a row change do nothing.
        if (cargando_)
            return;
        // The old field is saved before mostrado_ moves, since Guardar finds the field through
        // mostrado_.
        Guardar();
        mostrado_ = fila;
        Mostrar();
    });
    // The value edit takes input only by value, the two bounds only by range; the first Mostrar,
    // run at the end of the constructor, sets them through these connections.
    auto habilitar = [this] {
        Valor->setEnabled(PorValor->isChecked());
        Minimo->setEnabled(PorRango->isChecked());
        Maximo->setEnabled(PorRango->isChecked());
    };
    connect(PorValor, &QRadioButton::toggled, this, habilitar);
    connect(PorRango, &QRadioButton::toggled, this, habilitar);
    connect(BorrarTodo, &QPushButton::clicked, this, [this] {
        // Drops every condition, that of the field shown too, then clears the controls by showing
        // an empty condition.
        condiciones_.clear();
        Mostrar();
        MarcarCampos();
    });
    connect(Aceptar, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });

    // Selecting the row fires currentRowChanged, whose Guardar saves nothing (mostrado_ is still
    // -1) before the field's condition is shown; an unknown campoInicial selects the first field.
    if (!ElegirCampo(campoInicial) && !campos_.empty())
        ListaCampos->setCurrentRow(0);
}

std::string DialogoFiltro::CampoMostrado() const
{
    // An empty name when no field is shown, which Guardar takes as nothing to save.
    return mostrado_ >= 0 && mostrado_ < int(campos_.size()) ? campos_[mostrado_].first : std::string();
}

bool DialogoFiltro::ElegirCampo(const std::string& campo)
{
    // The first offered entry with that name is chosen.
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].first == campo) {
            ListaCampos->setCurrentRow(int(i));
            return true;
        }
    return false;
}

void DialogoFiltro::Guardar()
{
    const std::string campo = CampoMostrado();
    if (campo.empty())
        return;
    db::CondicionFiltro c;
    c.campo = campo;
    using M = db::CondicionFiltro::Modo;
    if (PorRango->isChecked()) {
        c.modo = M::Rango;
        c.minimo = ParaTabla(Minimo->text());
        c.maximo = ParaTabla(Maximo->text());
    } else {
        // Exact is taken when neither of the other two is checked.
        c.modo = AlPrincipio->isChecked() ? M::Inicio : EnCualquierParte->isChecked() ? M::Contiene : M::Exacto;
        c.valor = ParaTabla(Valor->text());
    }
    c.distinguirMayusculas = DistinguirMayusculas->isChecked();
    // A condition that filters nothing is removed rather than kept, e.g. a range with both bounds
    // cleared.
    if (Puesta(c))
        condiciones_[campo] = c;
    else
        condiciones_.erase(campo);
    MarcarCampos();
}

void DialogoFiltro::Mostrar()
{
    const auto i = condiciones_.find(CampoMostrado());
    // A field with no condition shows a default-constructed one.
    const db::CondicionFiltro c = i != condiciones_.end() ? i->second : db::CondicionFiltro{};
    using M = db::CondicionFiltro::Modo;
    (c.modo == M::Rango ? PorRango : PorValor)->setChecked(true);
    // In range mode the value edit is emptied; the bounds are filled whatever the mode.
    Valor->setText(c.modo == M::Rango ? QString() : DesdeTabla(c.valor));
    Minimo->setText(DesdeTabla(c.minimo));
    Maximo->setText(DesdeTabla(c.maximo));
    (c.modo == M::Inicio ? AlPrincipio : c.modo == M::Contiene ? EnCualquierParte : Exacta)->setChecked(true);
    DistinguirMayusculas->setChecked(c.distinguirMayusculas);
}

void DialogoFiltro::MarcarCampos()
{
    cargando_ = true;
    // Bounded by both sizes, so a list with fewer items than fields is not overrun.
    for (int i = 0; i < int(campos_.size()) && i < ListaCampos->count(); ++i) {
        QFont f = ListaCampos->item(i)->font();
        f.setBold(condiciones_.count(campos_[i].first) > 0);
        ListaCampos->item(i)->setFont(f);
    }
    cargando_ = false;
}

std::vector<db::CondicionFiltro> DialogoFiltro::Condiciones()
{
    // Guardar first, so the edits of the field on screen count even when it was never left.
    Guardar();
    std::vector<db::CondicionFiltro> r;
    // In the order of the list, so that the filter reads as the user sees it.
    for (const auto& c : campos_)
        if (auto i = condiciones_.find(c.first); i != condiciones_.end())
            r.push_back(i->second);
    return r;
}

int DialogoFiltro::Ejecutar()
{
    const int resultado = ui::EjecutarModal(*this);
    // On any result but OK the table's filter stays as it was.
    if (resultado == ui::mrOk)
        tabla_.SetFilter(Condiciones());
    return resultado;
}
