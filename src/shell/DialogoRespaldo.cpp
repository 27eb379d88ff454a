/*
 * Builds and runs the modal backup-settings dialog: a file-name field limited to 255 characters
 * and an interval spin box from 1 to 100, in a grid above right-aligned Aceptar and Cancelar
 * buttons. Aceptar closes the dialog with result 1 only when NombreRespaldoValido accepts the
 * trimmed name. Cancelar closes it with result 2.
 */
#include "shell/DialogoRespaldo.h"

#include "platform/controles/ValidadorCampo.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "shell/Configuracion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormRespaldo* FormRespaldo = nullptr;

namespace {

// Creates a label with blue text. Its parent is `padre`, so the dialog owns and deletes it.
QLabel* EtiquetaAzul(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(pal);
    return l;
}

} // namespace

TFormRespaldo::TFormRespaldo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormRespaldo"));
    setWindowTitle(QStringLiteral("Copia de seguridad"));
    setProperty("contextoAyuda", 1075);
    // The fixed-size hint, together with the title and close-button flags only, leaves the dialog
    // with no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    EdArchivo = new QLineEdit(this);
    EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
    FijarLargo(*EdArchivo, 255);
    SpinIntervalo = new QSpinBox(this);
    SpinIntervalo->setObjectName(QStringLiteral("SpinIntervalo"));
    // With a minimum of 1, the interval can never be zero minutes.
    SpinIntervalo->setRange(1, 100);
    SpinIntervalo->setSingleStep(1);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(EtiquetaAzul(QStringLiteral("Nombre del archivo:"), this), 0, 0);
    rejilla->addWidget(EdArchivo, 0, 1);
    rejilla->addWidget(EtiquetaAzul(QStringLiteral("Intervalo (minutos):"), this), 1, 0);
    rejilla->addWidget(SpinIntervalo, 1, 1, Qt::AlignLeft);

    BAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BAceptar->setObjectName(QStringLiteral("BAceptar"));
    BAceptar->setDefault(true);
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    connect(BAceptar, &QPushButton::clicked, this, &TFormRespaldo::BAceptarClick);
    // The result 2 keeps Cancelar apart from Aceptar's 1 and from the 0 (Rejected) that QDialog
    // gives when the window is closed from its title bar.
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BAceptar);
    botones->addWidget(BCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addSpacing(8);
    todo->addLayout(botones);
    // The width is fixed at 360 and the height follows the layout's size hint.
    resize(360, sizeHint().height());
}

void TFormRespaldo::BAceptarClick()
{
    // The name is trimmed first, so leading and trailing blanks never make a name invalid.
    const std::string nombre = controles::ParaTabla(EdArchivo->text().trimmed());
    if (!NombreRespaldoValido(nombre.c_str())) {
        ui::Mensaje("Nombre de archivo no válido. Escriba un nombre sin directorio.", "Atención",
                    ui::Icono::Exclamacion, ui::Botones::Aceptar);
        // Focus goes back to the field, and done is not called, so the user can correct the name
        // while the dialog stays open.
        EdArchivo->setFocus();
        return;
    }
    done(1);
}
