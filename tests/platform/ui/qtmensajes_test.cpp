#include "platform/ui/Dialogos.h"
#include "platform/ui/QtMensajes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

QStringList TextosDeBotones(QMessageBox& caja)
{
    QStringList t;
    for (QAbstractButton* b : caja.buttons())
        t << b->text();
    t.sort();
    return t;
}

QAbstractButton* Boton(QMessageBox& caja, const QString& texto)
{
    for (QAbstractButton* b : caja.buttons())
        if (b->text() == texto)
            return b;
    return nullptr;
}

TEST(QtMensajes, MuestraLaCajaYDevuelveElCodigoDelBotonPulsado)
{
    struct Caso {
        ui::Botones botones;
        QStringList textos;
        QString pulsar;
        int codigo;
    } casos[] = {
        {ui::Botones::Aceptar, {"Aceptar"}, "Aceptar", ui::IDOK},
        {ui::Botones::AceptarCancelar, {"Aceptar", "Cancelar"}, "Cancelar", ui::IDCANCEL},
        {ui::Botones::AceptarCancelar, {"Aceptar", "Cancelar"}, "Aceptar", ui::IDOK},
        {ui::Botones::SiNo, {"No", "Sí"}, "Sí", ui::IDYES},
        {ui::Botones::SiNo, {"No", "Sí"}, "No", ui::IDNO},
        {ui::Botones::SiNoCancelar, {"Cancelar", "No", "Sí"}, "No", ui::IDNO},
        {ui::Botones::SiNoCancelar, {"Cancelar", "No", "Sí"}, "Cancelar", ui::IDCANCEL},
    };
    ui::QtMensajes servicio;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pulsar.toStdString());
        bool vista = false;
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* caja = qobject_cast<QMessageBox*>(&d);
            EXPECT_NE(caja, nullptr);
            if (!caja)
                return ui::mrCancel;
            vista = true;
            EXPECT_EQ(caja->windowTitle(), QString("Atención"));
            EXPECT_EQ(caja->text(), QString("Archivo actual (ñandú) han sido modificado. ¿Salvar?"));
            EXPECT_EQ(TextosDeBotones(*caja), c.textos);
            QAbstractButton* b = Boton(*caja, c.pulsar);
            EXPECT_NE(b, nullptr);
            if (b)
                b->click();
            return caja->result();
        });
        EXPECT_EQ(servicio.Mostrar("Archivo actual (ñandú) han sido modificado. ¿Salvar?", "Atención",
                                   ui::Icono::Pregunta, c.botones),
                  c.codigo);
        EXPECT_TRUE(vista);
    }
}

TEST(QtMensajes, IconosYCierreSinBoton)
{
    struct Caso {
        ui::Icono icono;
        QMessageBox::Icon qt;
        ui::Botones botones;
        int codigoAlCerrar;
    } casos[] = {
        {ui::Icono::Stop, QMessageBox::Critical, ui::Botones::Aceptar, ui::IDOK},
        {ui::Icono::Exclamacion, QMessageBox::Warning, ui::Botones::SiNo, ui::IDNO},
        {ui::Icono::Pregunta, QMessageBox::Question, ui::Botones::SiNoCancelar, ui::IDCANCEL},
        {ui::Icono::Informacion, QMessageBox::Information, ui::Botones::AceptarCancelar,
         ui::IDCANCEL},
        {ui::Icono::Ninguno, QMessageBox::NoIcon, ui::Botones::Aceptar, ui::IDOK},
    };
    ui::QtMensajes servicio;
    for (const auto& c : casos) {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* caja = qobject_cast<QMessageBox*>(&d);
            EXPECT_TRUE(caja && caja->icon() == c.qt);
            return ui::mrCancel; // closed from the frame
        });
        EXPECT_EQ(servicio.Mostrar("x", "Información", c.icono, c.botones), c.codigoAlCerrar);
    }
}

TEST(QtMensajes, ElServicioInstaladoRecibeLasCajasDelPrograma)
{
    ui::QtMensajes servicio;
    ui::ServicioMensajes* anterior = ui::ServicioMensajesActual();
    ui::InstalarServicioMensajes(&servicio);
    QString texto;
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            texto = qobject_cast<QMessageBox*>(&d)->text();
            return ui::mrOk;
        });
        ui::Mensaje("MEMORIA INSUFICIENTE EN NUMERAR 1");
    }
    ui::InstalarServicioMensajes(anterior);
    EXPECT_EQ(texto, QString("MEMORIA INSUFICIENTE EN NUMERAR 1"));
}

} // namespace
