#include "platform/ui/QtMensajes.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/QtFoco.h"
#include "platform/ui/QtTeclas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

// A question with only Sí and No must be answered with one of them: Escape
// and the frame's close button do nothing (Qt would take No for both). Each
// button answers to its underlined letter, with or without Alt.
class CajaMensaje final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool sinEscape = false;

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (sinEscape && evento->matches(QKeySequence::Cancel)) {
            evento->accept();
            return;
        }
        if (QAbstractButton* b = BotonDeLetra(*evento)) {
            evento->accept();
            b->click();
            return;
        }
        QMessageBox::keyPressEvent(evento);
    }
    void closeEvent(QCloseEvent* evento) override
    {
        if (sinEscape) {
            evento->ignore();
            return;
        }
        QMessageBox::closeEvent(evento);
    }

private:
    // The one button whose underlined letter is the key's; none when no
    // button or more than one has it.
    QAbstractButton* BotonDeLetra(const QKeyEvent& evento) const
    {
        if (Modificadores(evento) & ~(Qt::AltModifier | Qt::ShiftModifier))
            return nullptr;
        const QString texto = evento.text();
        if (texto.size() != 1 || !texto[0].isLetter())
            return nullptr;
        QAbstractButton* elegido = nullptr;
        for (QAbstractButton* b : buttons()) {
            const QString rotulo = b->text();
            const qsizetype amp = rotulo.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= rotulo.size() || rotulo[amp + 1].toCaseFolded() != texto[0].toCaseFolded())
                continue;
            if (elegido)
                return nullptr;
            elegido = b;
        }
        return elegido;
    }
};

} // namespace

// The focus is followed from the start: a box raised as a field is left
// comes after that field lost it.
QtMensajes::QtMensajes() { InstalarFocoMensajes(); }

int QtMensajes::Mostrar(const std::string& texto, const std::string& titulo, Icono icono,
                        Botones botones)
{
    // A box that waited for the end of an event may find a menu or a list
    // opened meanwhile: it would keep the keys from the box.
    while (QWidget* emergente = QApplication::activePopupWidget()) {
        if (!emergente->close())
            break;
    }
    CajaMensaje caja(QApplication::activeWindow());
    caja.setWindowTitle(QString::fromUtf8(titulo));
    caja.setText(QString::fromUtf8(texto));
    caja.setTextFormat(Qt::PlainText);
    switch (icono) {
    case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    case Icono::Stop: caja.setIcon(QMessageBox::Critical); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    }

    QPushButton* aceptar = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* si = nullptr;
    QPushButton* no = nullptr;
    switch (botones) {
    case Botones::Aceptar:
        aceptar = caja.addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
        caja.setEscapeButton(aceptar);
        break;
    case Botones::AceptarCancelar:
        aceptar = caja.addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
        cancelar = caja.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
        caja.setEscapeButton(cancelar);
        break;
    case Botones::SiNo:
        si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        caja.sinEscape = true;
        caja.setWindowFlags((caja.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                            ~Qt::WindowCloseButtonHint);
        break;
    case Botones::SiNoCancelar:
        si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        cancelar = caja.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
        caja.setEscapeButton(cancelar);
        break;
    }
    caja.setDefaultButton(aceptar ? aceptar : si);

    EjecutarModal(caja);

    QAbstractButton* pulsado = caja.clickedButton();
    if (pulsado && pulsado == aceptar)
        return IDOK;
    if (pulsado && pulsado == si)
        return IDYES;
    if (pulsado && pulsado == no)
        return IDNO;
    if (pulsado && pulsado == cancelar)
        return IDCANCEL;
    // Closed without a button: what Escape answers. A Sí/No question closed
    // from outside (never by the user) is not taken as either answer.
    return botones == Botones::Aceptar ? IDOK : IDCANCEL;
}

} // namespace ui
