/*
 * Builds the room-choice dialog by hand, at fixed pixel positions inside a fixed 394 by 225
 * window: two wrapped labels at the top, a prompt, the room edit, and OK and Cancelar buttons that
 * end the modal run with ui::mrOk or ui::mrCancel. The constructor only creates and places the
 * widgets. It leaves the texts of LabAulaActual and LabAulasDisp empty and fills nothing in
 * EditAula.
 */
#include "solution/SelecAula.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/ui/Dialogos.h"
#include "solution/ControlesDialogo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormSelecAulaDialogo::TFormSelecAulaDialogo(QWidget* owner) : TFormSelecAula(owner)
{
    setWindowTitle(QStringLiteral("Seleccionar aula"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Every child below is placed by absolute coordinates within this size, so changing it means
    // moving each widget by hand.
    setFixedSize(394, 225);

    LabAulaActual = new QLabel(this);
    LabAulaActual->setObjectName(QStringLiteral("LabAulaActual"));
    LabAulaActual->setGeometry(15, 8, 364, 36);
    LabAulaActual->setWordWrap(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    LabAulaActual->setFont(arial);
    LabAulaActual->setStyleSheet(QStringLiteral("color: navy"));

    LabAulasDisp = new QLabel(this);
    LabAulasDisp->setObjectName(QStringLiteral("LabAulasDisp"));
    LabAulasDisp->setGeometry(15, 46, 364, 83);
    LabAulasDisp->setWordWrap(true);
    LabAulasDisp->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = new QLabel(QStringLiteral("Escriba un aula de la lista anterior"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(15, 134, 364, 18);

    Label1 = new QLabel(QStringLiteral("Aula:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(15, 160, 40, 22);

    EditAula = new QLineEdit(this);
    EditAula->setObjectName(QStringLiteral("EditAula"));
    controles::FiltrarTexto(EditAula);
    EditAula->setGeometry(60, 158, 90, 24);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(200, 190, 85, 27);
    // As the default button, OK is pressed when Enter is hit in the room edit.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ui::mrOk); });

    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(295, 190, 85, 27);
    connect(Button2, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    // Centring comes last, once the fixed size is set.
    CentrarEnPantalla(this);
}
