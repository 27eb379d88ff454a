#include "platform/ui/Dialogos.h"
#include "platform/ui/QtMensajes.h"
#include "support/DialogoEsperado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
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
        prueba::DialogoEsperado<QMessageBox> dialogo([&](QMessageBox& caja) {
            EXPECT_EQ(caja.windowTitle(), QString("Atención"));
            EXPECT_EQ(caja.text(), QString("Archivo actual (ñandú) han sido modificado. ¿Salvar?"));
            EXPECT_EQ(TextosDeBotones(caja), c.textos);
            QAbstractButton* b = Boton(caja, c.pulsar);
            EXPECT_NE(b, nullptr);
            if (b)
                b->click();
            return caja.result();
        });
        EXPECT_EQ(servicio.Mostrar("Archivo actual (ñandú) han sido modificado. ¿Salvar?", "Atención",
                                   ui::Icono::Pregunta, c.botones),
                  c.codigo);
        EXPECT_TRUE(dialogo.Visto());
    }
}

TEST(QtMensajes, Iconos)
{
    struct Caso {
        ui::Icono icono;
        QMessageBox::Icon qt;
    } casos[] = {
        {ui::Icono::Stop, QMessageBox::Critical},       {ui::Icono::Exclamacion, QMessageBox::Warning},
        {ui::Icono::Pregunta, QMessageBox::Question},   {ui::Icono::Informacion, QMessageBox::Information},
        {ui::Icono::Ninguno, QMessageBox::NoIcon},
    };
    ui::QtMensajes servicio;
    for (const auto& c : casos) {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* caja = qobject_cast<QMessageBox*>(&d);
            EXPECT_TRUE(caja && caja->icon() == c.qt);
            return ui::mrOk;
        });
        servicio.Mostrar("x", "Información", c.icono, ui::Botones::Aceptar);
    }
}

// Escape and the frame's close button, as the user gives them to the shown
// box: Aceptar or Cancelar where the box has it; a Sí/No question stays
// open, unanswered, until one of its two buttons is pressed.
TEST(QtMensajes, EscapeYCierreDelMarco)
{
    enum class Gesto { Escape, Cerrar };
    struct Caso {
        ui::Botones botones;
        Gesto gesto;
        int codigo;       // what the gesture answers; 0: nothing, the box stays
    } casos[] = {
        {ui::Botones::Aceptar, Gesto::Escape, ui::IDOK},
        {ui::Botones::Aceptar, Gesto::Cerrar, ui::IDOK},
        {ui::Botones::AceptarCancelar, Gesto::Escape, ui::IDCANCEL},
        {ui::Botones::AceptarCancelar, Gesto::Cerrar, ui::IDCANCEL},
        {ui::Botones::SiNoCancelar, Gesto::Escape, ui::IDCANCEL},
        {ui::Botones::SiNoCancelar, Gesto::Cerrar, ui::IDCANCEL},
        {ui::Botones::SiNo, Gesto::Escape, 0},
        {ui::Botones::SiNo, Gesto::Cerrar, 0},
    };
    ui::QtMensajes servicio;
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.botones) * 10 + static_cast<int>(c.gesto));
        bool abiertaTrasElGesto = false;
        bool sinBotonDeCierre = false;
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* caja = qobject_cast<QMessageBox*>(&d);
            if (!caja)
                return ui::mrCancel;
            sinBotonDeCierre = !(caja->windowFlags() & Qt::WindowCloseButtonHint);
            if (c.gesto == Gesto::Escape) {
                QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(caja, &pulsada);
                QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(caja, &soltada);
            } else {
                caja->close();
            }
            abiertaTrasElGesto = caja->isVisible();
            // Still asking: the answer comes from a button.
            if (abiertaTrasElGesto)
                Boton(*caja, "Sí")->click();
            return caja->result();
        });
        const int r = servicio.Mostrar("Archivo actual (CURSO) han sido modificado. ¿Salvar?", "Atención",
                                       ui::Icono::Pregunta, c.botones);
        if (c.codigo == 0) {
            EXPECT_TRUE(abiertaTrasElGesto);
            EXPECT_TRUE(sinBotonDeCierre);
            EXPECT_EQ(r, ui::IDYES);
        } else {
            EXPECT_FALSE(abiertaTrasElGesto);
            EXPECT_FALSE(sinBotonDeCierre);
            EXPECT_EQ(r, c.codigo);
        }
    }
}

// Closed from outside without any answer (never by the user), a question is
// not taken as No: the callers' save questions then give the command up.
// The real box runs its own modal loop; a timer closes it as the frame's
// close button would and, when the box refuses that, rejects it as the
// system would.
TEST(QtMensajes, UnaPreguntaCerradaSinRespuestaNoEsNo)
{
    struct Caso {
        ui::Botones botones;
        bool cierraConElBoton; // the frame's close button closes it
    } casos[] = {{ui::Botones::SiNo, false}, {ui::Botones::SiNoCancelar, true}};
    ui::QtMensajes servicio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.botones));
        bool vista = false, cerradaConElBoton = false;
        int intentos = 0;
        QTimer reloj;
        reloj.setInterval(10);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible()) {
                ASSERT_LT(++intentos, 500) << "the box never showed";
                return;
            }
            reloj.stop();
            vista = true;
            caja->close();
            cerradaConElBoton = !caja->isVisible();
            if (caja->isVisible())
                caja->reject();
        });
        reloj.start();
        EXPECT_EQ(servicio.Mostrar("x", "Atención", ui::Icono::Pregunta, c.botones), ui::IDCANCEL);
        EXPECT_TRUE(vista);
        EXPECT_EQ(cerradaConElBoton, c.cierraConElBoton);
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
