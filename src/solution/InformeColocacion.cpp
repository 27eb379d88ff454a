/*
 * Builds the placement report dialog: a list and a column of buttons that either close it with a
 * result or call out. On every show the list is refilled from the stored lines and the buttons are
 * enabled from the block flag, the installed change view and the displaced list. The change view
 * comes from a function installed from outside, and MostrarInforme skips the dialog when no flag
 * asks for it.
 */
#include "solution/InformeColocacion.h"

#include "generator/ServiciosSolucion.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/TMainForm.h"
#include "solution/ControlesDialogo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TFormInforme* FormInforme = nullptr;

namespace {
// Empty until InstalarVerCambios runs; while empty the Ver cambios button stays disabled.
MostrarVerCambiosFn mostrarVerCambios;
} // namespace

void InstalarVerCambios(MostrarVerCambiosFn mostrar) { mostrarVerCambios = std::move(mostrar); }

TFormInforme::TFormInforme(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormInforme"));
    setWindowTitle(QStringLiteral("Informe"));
    setProperty("contextoAyuda", 1065);
    resize(640, 360);

    auto* fila = new QHBoxLayout(this);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setStyleSheet(QStringLiteral("QListWidget { background: palette(window); }"));
    fila->addWidget(ListBox, 1);

    auto* botones = new QVBoxLayout;
    fila->addLayout(botones);
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumSize(110, 48);
        // Not auto-default, so giving a button focus does not make it the one Enter presses.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    BPoner = boton("BPoner", QStringLiteral("&Poner"));
    BNoPoner = boton("BNoPoner", QStringLiteral("&No poner"));
    BVerCambios = boton("BVerCambios", QStringLiteral("&Ver \ncambios"));
    BPonerDesplazadas = boton("BPonerDesplazadas", QStringLiteral("Poner\ndesplazadas\n(&Generar)"));
    BSalvarEstado = boton("BSalvarEstado", QStringLiteral("Salvar\n&estado\nactual"));
    botones->addStretch(1);

    // Poner, No poner and Poner desplazadas close with mrOk, mrCancel and mrYes; the other two
    // buttons leave the dialog open.
    connect(BPoner, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(BNoPoner, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    connect(BVerCambios, &QPushButton::clicked, this, [this] { BVerCambiosClick(); });
    connect(BPonerDesplazadas, &QPushButton::clicked, this, [this] { done(ui::mrYes); });
    connect(BSalvarEstado, &QPushButton::clicked, this, [this] { BSalvarEstadoClick(); });
    CentrarEnPantalla(this);
}

void TFormInforme::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    FormActivate();
}

void TFormInforme::FormActivate()
{
    ListBox->clear();
    QListWidgetItem* cabecera = nullptr;
    for (const std::string& linea : Lineas) {
        ListBox->addItem(QString::fromStdString(core::Win1252AUtf8(linea)));
        // Only the first line equal to CABECERA_DESPLAZADAS is remembered for scrolling.
        if (!cabecera && linea == CABECERA_DESPLAZADAS)
            cabecera = ListBox->item(ListBox->count() - 1);
    }
    // A long report opens where it tells the cost, past the lines of the ring.
    if (static_cast<int>(Lineas.size()) > LINEAS_INFORME_LARGO) {
        if (cabecera)
            ListBox->scrollToItem(cabecera, QAbstractItemView::PositionAtTop);
        else if (InformeBloqueado)
            ListBox->scrollToBottom();
    }
    const bool bloqueado = InformeBloqueado != 0;
    BPoner->setEnabled(!bloqueado);
    BVerCambios->setEnabled(!bloqueado && static_cast<bool>(mostrarVerCambios));
    BPonerDesplazadas->setEnabled(!bloqueado);
    ListarDesplazadas();
    // An empty displaced list, first entry -1, keeps Poner desplazadas off even when not blocked.
    if (AsigDesplazadas[0] == -1)
        BPonerDesplazadas->setEnabled(false);
}

void TFormInforme::BVerCambiosClick()
{
    if (!mostrarVerCambios)
        return;
    const int r = mostrarVerCambios(this);
    // Ok and Yes from the change view close the report with the same answer; any other answer
    // closes it as No poner.
    done(r == ui::mrOk || r == ui::mrYes ? r : ui::mrCancel);
}

void TFormInforme::BSalvarEstadoClick()
{
    // Saves through the main window's own action only when that action exists and is enabled; the
    // report stays open.
    if (MainForm && MainForm->Salvarestadoactual && MainForm->Salvarestadoactual->isEnabled())
        MainForm->Salvarestadoactual->trigger();
}

int MostrarInforme(TFormInforme& informe, int32_t bloqueo, int32_t aviso)
{
    if (!bloqueo && !aviso)
        return ui::mrOk;
    return ui::EjecutarModal(informe);
}
