/*
 * Builds a small modal dialog with a paper-size group, an orientation group and an OK button, and
 * PedirConfImp runs it for one report. PedirConfImp creates the dialog on its own stack and points
 * the global FormConfImp at it only while it is modal. On OK it copies the two choices into the
 * report.
 */
#include "reports/TFormConfImp.h"

#include "platform/report/Informe.h"
#include "platform/ui/Dialogos.h"
#include "reports/TFormSelecImprimir.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormConfImp* FormConfImp = nullptr;

TFormConfImp::TFormConfImp(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormConfImp"));
    setProperty("contextoAyuda", 2002);
    setWindowTitle(QStringLiteral("Imprimir en "));
    setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
    auto* capa = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* opciones = new QVBoxLayout(panel);
    PapelRG = new GrupoOpciones(QString::fromUtf8("Tamaño de hoja"), QStringLiteral("A4"), QStringLiteral("A3"), panel);
    PapelRG->setObjectName(QStringLiteral("PapelRG"));
    OrientaRG = new GrupoOpciones(QString::fromUtf8("Orientación"), QStringLiteral("Vertical"),
                                  QStringLiteral("Horizontal"), panel);
    OrientaRG->setObjectName(QStringLiteral("OrientaRG"));
    opciones->addWidget(PapelRG);
    opciones->addWidget(OrientaRG);
    capa->addWidget(panel);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    botones->addWidget(BOK);
    botones->addStretch(1);
    capa->addLayout(botones);
    // Only this button ends the dialog with ui::mrOk; PedirConfImp treats every other result as a
    // cancel.
    connect(BOK, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    FormCreate();
}

bool PedirConfImp(informe::Informe& qr, QWidget* owner)
{
    TFormConfImp dialogo(owner);
    FormConfImp = &dialogo;
    dialogo.OrientaRG->SetItemIndex(0);
    dialogo.PapelRG->SetItemIndex(0);
    const int resultado = ui::EjecutarModal(dialogo);
    // Cleared before any return, so the global never outlives the stack dialog.
    FormConfImp = nullptr;
    if (resultado != ui::mrOk)
        return false;
    // Item 1 is the second choice of each group (Horizontal, A3); item 0 or any other index gives
    // Vertical and A4.
    qr.orientacion = dialogo.OrientaRG->ItemIndex() == 1 ? informe::Orientacion::Horizontal
                                                        : informe::Orientacion::Vertical;
    qr.papel = dialogo.PapelRG->ItemIndex() == 1 ? informe::Papel::A3 : informe::Papel::A4;
    return true;
}
