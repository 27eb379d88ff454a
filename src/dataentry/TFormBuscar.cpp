/*
 * Builds a non-modal find-and-replace tool window that stays on top of its owner. Each button
 * first asks DestinoDeOrden for the table and field to act on. That runs TomarLoTecleado if one is
 * set, then destino_. The chosen action then runs with the check boxes and direction. Replacing
 * also needs an editable destination and a text its rule does not reject.
 */
#include "dataentry/TFormBuscar.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The literals in this file are UTF-8.
QString U(const char* texto) { return QString::fromUtf8(texto); }
} // namespace

TFormBuscar::TFormBuscar(std::function<Destino()> destino, QWidget* propietario)
    : QDialog(propietario, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      destino_(std::move(destino))
{
    setObjectName(QStringLiteral("FormBuscar"));
    setWindowTitle(U("Buscar"));
    setModal(false);
    setProperty("contextoAyuda", 1027);
    auto* capa = new QGridLayout(this);
    TextoBuscar = new QLineEdit(this);
    TextoBuscar->setObjectName(QStringLiteral("TextoBuscar"));
    TextoReemplazar = new QLineEdit(this);
    TextoReemplazar->setObjectName(QStringLiteral("TextoReemplazar"));
    controles::FiltrarTexto(TextoBuscar);
    controles::FiltrarTexto(TextoReemplazar);
    capa->addWidget(new QLabel(U("Buscar:"), this), 0, 0);
    capa->addWidget(TextoBuscar, 0, 1);
    capa->addWidget(new QLabel(U("Reemplazar:"), this), 1, 0);
    capa->addWidget(TextoReemplazar, 1, 1);
    PalabraCompleta = new QCheckBox(U("Palabra completa"), this);
    PalabraCompleta->setObjectName(QStringLiteral("PalabraCompleta"));
    MayoMin = new QCheckBox(U("Mayúsculas o minúsculas"), this);
    MayoMin->setObjectName(QStringLiteral("MayoMin"));
    // "Mayúsculas o minúsculas" starts checked.
    MayoMin->setChecked(true);
    capa->addWidget(PalabraCompleta, 2, 0, 1, 2);
    capa->addWidget(MayoMin, 3, 0, 1, 2);
    auto* direccion = new QGroupBox(U("Dirección"), this);
    direccion->setObjectName(QStringLiteral("Direccion"));
    auto* capaDir = new QHBoxLayout(direccion);
    Abajo = new QRadioButton(U("Abajo"), direccion);
    Arriba = new QRadioButton(U("Arriba"), direccion);
    Abajo->setChecked(true);
    capaDir->addWidget(Abajo);
    capaDir->addWidget(Arriba);
    capa->addWidget(direccion, 4, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    Busca = new QPushButton(U("&Buscar"), this);
    Busca->setObjectName(QStringLiteral("Busca"));
    Reemplaza = new QPushButton(U("&Reemplazar"), this);
    Reemplaza->setObjectName(QStringLiteral("Reemplaza"));
    ReemplazaTodo = new QPushButton(U("Reemplazar &todo"), this);
    ReemplazaTodo->setObjectName(QStringLiteral("ReemplazaTodo"));
    for (QPushButton* b : {Busca, Reemplaza, ReemplazaTodo}) {
        // With auto-default off on every button, only Busca answers Enter.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    // Enter finds, as in any find box.
    Busca->setDefault(true);
    capa->addLayout(botones, 5, 0, 1, 2);
    connect(Busca, &QPushButton::clicked, this, [this] { BuscaClick(); });
    connect(Reemplaza, &QPushButton::clicked, this, [this] { ReemplazaClick(); });
    connect(ReemplazaTodo, &QPushButton::clicked, this, [this] { ReemplazaTodo0Click(); });
}

OpcionesBuscar TFormBuscar::Opciones() const
{
    return {.palabraCompleta = PalabraCompleta->isChecked(), .mayoMin = MayoMin->isChecked(),
            .abajo = Abajo->isChecked()};
}

TFormBuscar::Destino TFormBuscar::DestinoDeOrden() const
{
    // When the typed value cannot be taken, the empty destination makes every button do nothing.
    if (TomarLoTecleado && !TomarLoTecleado())
        return {};
    return destino_();
}

void TFormBuscar::BuscaClick()
{
    const Destino d = DestinoDeOrden();
    // Without a table or field, nothing is searched.
    if (!d.tabla || d.campo.empty())
        return;
    // A false result from BuscarSiguiente shows the end-of-list message.
    if (!BuscarSiguiente(*d.tabla, d.campo, controles::ParaTabla(TextoBuscar->text()), Opciones()))
        ui::Mensaje("Se ha llegado al final de la lista", "Atención", ui::Icono::Ninguno, ui::Botones::Aceptar);
}

bool TFormBuscar::ReemplazoAdmitido(const Destino& d, std::string& reemplazo) const
{
    // A destination that is not editable is refused without a message.
    if (!d.editable)
        return false;
    reemplazo = controles::ParaTabla(TextoReemplazar->text());
    // An empty refusal from the field's rule means the replacement is accepted.
    const std::string rechazo = d.regla.Rechazo(reemplazo, d.campo);
    if (rechazo.empty())
        return true;
    ui::Mensaje(rechazo + "\nNo se ha reemplazado nada.", "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
    return false;
}

void TFormBuscar::ReemplazaClick()
{
    const Destino d = DestinoDeOrden();
    std::string reemplazo;
    // A single replace acts at the table's current position; the search text is not used.
    if (d.tabla && !d.campo.empty() && ReemplazoAdmitido(d, reemplazo))
        Reemplazar(*d.tabla, d.campo, reemplazo);
}

void TFormBuscar::ReemplazaTodo0Click()
{
    const Destino d = DestinoDeOrden();
    std::string reemplazo;
    if (d.tabla && !d.campo.empty() && ReemplazoAdmitido(d, reemplazo))
        ReemplazarTodo(*d.tabla, d.campo, controles::ParaTabla(TextoBuscar->text()), reemplazo, Opciones());
}
