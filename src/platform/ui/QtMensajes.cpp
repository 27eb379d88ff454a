#include "platform/ui/QtMensajes.h"

#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

int QtMensajes::Mostrar(const std::string& texto, const std::string& titulo, Icono icono,
                        Botones botones)
{
    QMessageBox caja(QApplication::activeWindow());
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
        aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        caja.setEscapeButton(aceptar);
        break;
    case Botones::AceptarCancelar:
        aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        caja.setEscapeButton(cancelar);
        break;
    case Botones::SiNo:
        si = caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        caja.setEscapeButton(no);
        break;
    case Botones::SiNoCancelar:
        si = caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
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
    // Closed without a button: what Escape would have answered.
    switch (botones) {
    case Botones::Aceptar: return IDOK;
    case Botones::SiNo: return IDNO;
    default: return IDCANCEL;
    }
}

} // namespace ui
