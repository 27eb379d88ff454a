/*
 * Helpers the small solution dialogs are built with: a caption picked by matching the sheet name
 * against six fixed names, a named check box, the OK and Cancelar row, and the centring of a
 * window on its screen. None of them keeps state; each acts only on the widgets and layout it is
 * given.
 */
#include "solution/ControlesDialogo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

const char* TextoPorHoja(const std::string& hoja, const char* const (&textos)[6], const char* otro)
{
    // The order of these names fixes the index into `textos`, so a sheet of "Grupos" gives
    // textos[4]; a name matching none of the six falls through to `otro`.
    static const char* const hojas[6] = {"Prof.", "Grupo", "Aula", "Profes.", "Grupos", "Aulas"};
    for (int i = 0; i < 6; ++i) {
        if (hoja == hojas[i])
            return textos[i];
    }
    return otro;
}

bool HojaDeProfesores(const std::string& hoja) { return hoja == "Prof." || hoja == "Profes."; }

QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto, bool marcada, bool visible)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setChecked(marcada);
    c->setVisible(visible);
    return c;
}

void BotonesAceptarCancelar(QWidget* padre, QBoxLayout* raiz, const char* textoOK, const char* textoCancelar,
                            QPushButton*& ok, QPushButton*& cancelar)
{
    auto* botones = new QHBoxLayout;
    ok = new QPushButton(QString::fromUtf8(textoOK), padre);
    ok->setObjectName(QStringLiteral("BOK"));
    // Enter presses OK. With auto-default turned off, Cancelar does not become the default button
    // when it takes focus.
    ok->setDefault(true);
    cancelar = new QPushButton(QString::fromUtf8(textoCancelar), padre);
    cancelar->setObjectName(QStringLiteral("BCancelar"));
    cancelar->setAutoDefault(false);
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    raiz->addLayout(botones);
}

void CentrarEnPantalla(QWidget* ventana)
{
    // screen() answers the primary screen while the window is not shown.
    const QScreen* pantalla = ventana->screen();
    if (!pantalla)
        return;
    // frameGeometry includes the title bar, so the whole window is centred in the available area
    // of the screen, not just its client part.
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}
