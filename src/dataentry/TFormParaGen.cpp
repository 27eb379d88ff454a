/*
 * Edits the general parameters in spin boxes. FormCreate loads them from
 * ParametrosGeneralesActuales, and Valores reads the controls back into a ValoresParaGen. BOKClick
 * hands those values to AplicarParametrosGenerales, passing a callback that closes the main
 * window's child windows, and closes the dialog with whatever code that call returns. The global
 * FormParaGen points at the last dialog constructed, and the destructor clears it only if it still
 * points at that one.
 */
#include "dataentry/TFormParaGen.h"

#include "dataentry/ParametrosGenerales.h"
#include "platform/ui/Dialogos.h"
#include "shell/TMainForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormParaGen* FormParaGen = nullptr;

namespace {

// The range clamps what is typed, so every value read back is already within its limits.
QSpinBox* Giro(QWidget* padre, const char* nombre, int minimo, int maximo)
{
    auto* s = new QSpinBox(padre);
    s->setObjectName(nombre);
    s->setRange(minimo, maximo);
    s->setSingleStep(1);
    return s;
}

} // namespace

TFormParaGen::TFormParaGen(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormParaGen");
    // The page of the menu item that opens it.
    setProperty("contextoAyuda", 1031);
    setWindowTitle(QString::fromUtf8("Parámetros generales"));
    auto* rejilla = new QGridLayout;
    // The label's buddy is the control, so its & mnemonic moves the focus there.
    auto etiqueta = [&](const char* texto, QWidget* control, int fila) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(control);
        rejilla->addWidget(l, fila, 0);
        return l;
    };
    // Made in the order they are shown, which Tab follows.
    EdDias = Giro(this, "EdDias", 1, 7);
    EdHoras = Giro(this, "EdHoras", 1, 20);
    etiqueta("Número de &dias (1..7):", EdDias, 0);
    rejilla->addWidget(EdDias, 0, 1);
    etiqueta("Número de &horas (1..20):", EdHoras, 1);
    rejilla->addWidget(EdHoras, 1, 1);
    auto* cortes = new QHBoxLayout;
    for (int k = 0; k < 6; ++k) {
        const std::string nombre = "EdCorte" + std::to_string(k + 1);
        // Named EdCorte1..EdCorte6; EdCorte[k] holds cut k+1.
        EdCorte[k] = Giro(this, nombre.c_str(), 0, 20);
        cortes->addWidget(EdCorte[k]);
    }
    // The one label's mnemonic goes to the first of the six cut boxes.
    etiqueta("Co&rtes (0..20):", EdCorte[0], 2);
    rejilla->addLayout(cortes, 2, 1);
    EdMaxHoras = Giro(this, "EdMaxHoras", 0, 20);
    EdMinHoras = Giro(this, "EdMinHoras", 0, 20);
    etiqueta("Número &máximo de horas por profesor y día (0..20):", EdMaxHoras, 3);
    rejilla->addWidget(EdMaxHoras, 3, 1);
    etiqueta("Número mí&nimo de horas por profesor y día (0..20):", EdMinHoras, 4);
    rejilla->addWidget(EdMinHoras, 4, 1);
    CBMediasHoras = new QCheckBox(QString::fromUtf8("&Usar medias horas"), this);
    CBMediasHoras->setObjectName("CBMediasHoras");
    rejilla->addWidget(CBMediasHoras, 5, 0, 1, 2);

    BOK = new QPushButton(QString::fromUtf8("&OK"), this);
    BOK->setObjectName("BOK");
    // Enter in any spin box presses OK.
    BOK->setDefault(true);
    BCancelar = new QPushButton(QString::fromUtf8("&Cancelar"), this);
    BCancelar->setObjectName("BCancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BOK);
    botones->addWidget(BCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(botones);
    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    FormCreate();
    // Published only once the controls are built and filled.
    FormParaGen = this;
}

TFormParaGen::~TFormParaGen()
{
    // A newer dialog may have replaced the pointer; only this one's own is cleared.
    if (FormParaGen == this)
        FormParaGen = nullptr;
}

void TFormParaGen::FormCreate()
{
    const ValoresParaGen v = ParametrosGeneralesActuales();
    EdDias->setValue(v.dias);
    EdHoras->setValue(v.horas);
    for (int k = 0; k < 6; ++k)
        EdCorte[k]->setValue(v.cortes[k]);
    EdMaxHoras->setValue(v.maxHoras);
    EdMinHoras->setValue(v.minHoras);
    CBMediasHoras->setChecked(v.mediasHoras);
}

ValoresParaGen TFormParaGen::Valores() const
{
    ValoresParaGen v;
    v.dias = EdDias->value();
    v.horas = EdHoras->value();
    for (int k = 0; k < 6; ++k)
        v.cortes[k] = EdCorte[k]->value();
    v.maxHoras = EdMaxHoras->value();
    v.minHoras = EdMinHoras->value();
    v.mediasHoras = CBMediasHoras->isChecked();
    return v;
}

void TFormParaGen::BOKClick()
{
    // The callback is only handed over; AplicarParametrosGenerales decides whether it runs.
    // MainForm may be null, and then nothing is closed.
    const int resultado = AplicarParametrosGenerales(Valores(), [] {
        if (MainForm)
            MainForm->CerrarVentanasHijas();
    });
    done(resultado);
}
