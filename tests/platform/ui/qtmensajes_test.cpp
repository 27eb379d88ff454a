#include "platform/ui/Dialogos.h"
#include "platform/ui/QtFoco.h"
#include "platform/ui/QtMensajes.h"
#include "support/DialogoEsperado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A button's text as the user reads it, without the mark of its letter.
QString Rotulo(const QAbstractButton* b) { return QString(b->text()).remove(QLatin1Char('&')); }

QStringList TextosDeBotones(QMessageBox& caja)
{
    QStringList t;
    for (QAbstractButton* b : caja.buttons())
        t << Rotulo(b);
    t.sort();
    return t;
}

QAbstractButton* Boton(QMessageBox& caja, const QString& texto)
{
    for (QAbstractButton* b : caja.buttons())
        if (Rotulo(b) == texto)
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

// Each button answers to its letter, as typed or with Alt; a letter that no
// button has, or a key with Ctrl, answers nothing: the box still asks.
TEST(QtMensajes, CadaBotonRespondeASuLetra)
{
    struct Caso {
        ui::Botones botones;
        QString tecla;
        Qt::KeyboardModifiers mods;
        int codigo; // 0: the box stays open
    } casos[] = {
        {ui::Botones::SiNoCancelar, "n", Qt::NoModifier, ui::IDNO},
        {ui::Botones::SiNoCancelar, "S", Qt::ShiftModifier, ui::IDYES},
        {ui::Botones::SiNoCancelar, "c", Qt::NoModifier, ui::IDCANCEL},
        {ui::Botones::SiNo, "n", Qt::NoModifier, ui::IDNO},
        {ui::Botones::SiNo, "s", Qt::AltModifier, ui::IDYES},
        {ui::Botones::AceptarCancelar, "c", Qt::NoModifier, ui::IDCANCEL},
        {ui::Botones::AceptarCancelar, "a", Qt::NoModifier, ui::IDOK},
        {ui::Botones::Aceptar, "a", Qt::NoModifier, ui::IDOK},
        {ui::Botones::SiNo, "x", Qt::NoModifier, 0},
        {ui::Botones::SiNo, "n", Qt::ControlModifier, 0},
    };
    ui::QtMensajes servicio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.botones) * 100 + c.tecla.at(0).unicode());
        bool abierta = false;
        QString subrayadas;
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* caja = qobject_cast<QMessageBox*>(&d);
            if (!caja)
                return ui::mrCancel;
            for (QAbstractButton* b : caja->buttons())
                subrayadas += b->text().at(b->text().indexOf(QLatin1Char('&')) + 1);
            const Qt::Key k = static_cast<Qt::Key>(c.tecla.toUpper().at(0).unicode());
            QKeyEvent pulsada(QEvent::KeyPress, k, c.mods, c.tecla);
            QApplication::sendEvent(caja->focusWidget() ? caja->focusWidget() : caja, &pulsada);
            abierta = caja->isVisible();
            if (abierta)
                Boton(*caja, "Sí") ? Boton(*caja, "Sí")->click() : Boton(*caja, "Aceptar")->click();
            return caja->result();
        });
        const int r = servicio.Mostrar("Archivo actual (CURSO) han sido modificado. ¿Salvar?", "Atención",
                                       ui::Icono::Pregunta, c.botones);
        // Every button shows its letter underlined.
        EXPECT_FALSE(subrayadas.contains(QLatin1Char('&')));
        EXPECT_EQ(subrayadas.size(), static_cast<qsizetype>(c.botones == ui::Botones::Aceptar       ? 1
                                                             : c.botones == ui::Botones::SiNoCancelar ? 3
                                                                                                      : 2));
        if (c.codigo == 0) {
            EXPECT_TRUE(abierta);
        } else {
            EXPECT_FALSE(abierta);
            EXPECT_EQ(r, c.codigo);
        }
    }
}

// A field that raises a message as it is left: Tab has already given the
// focus to the next field.
class CampoQueAvisa : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool avisar = false;

protected:
    void focusOutEvent(QFocusEvent* evento) override
    {
        QLineEdit::focusOutEvent(evento);
        if (avisar)
            ui::Mensaje("'MAT' no es un valor numérico válido.", "Atención", ui::Icono::Stop);
    }
};

// A service whose box sees the field that raised it destroyed meanwhile.
class ServicioQueBorra final : public ui::ServicioMensajes {
public:
    explicit ServicioQueBorra(QWidget* campo) : campo_(campo) {}
    int Mostrar(const std::string&, const std::string&, ui::Icono, ui::Botones) override
    {
        delete campo_;
        return ui::IDOK;
    }

private:
    QWidget* campo_;
};

void Tecla(QWidget* w, Qt::Key tecla, const QString& texto = {})
{
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &pulsada);
}

// After a box, whatever answers it, the keys go to the field that raised it:
// the one with the focus, or the one being left when the box came as it was
// left; a field gone meanwhile takes nothing.
TEST(QtMensajes, TrasLaCajaLasTeclasVuelvenAlCampoQueLaLevanto)
{
    ui::QtMensajes servicio;
    ui::InstalarFocoMensajes();
    ui::ServicioMensajes* anterior = ui::ServicioMensajesActual();
    ui::InstalarServicioMensajes(&servicio);
    ui::EjecutorModalTemporal ejecutor([](QDialog& d) {
        // The box takes the keys while it is shown, as a real one does.
        d.activateWindow();
        d.setFocus();
        QApplication::processEvents();
        return ui::mrOk;
    });
    enum class Como { ConElFoco, AlSalirConTab, AlSalirConClic, CampoBorrado };
    for (Como como : {Como::ConElFoco, Como::AlSalirConTab, Como::AlSalirConClic, Como::CampoBorrado}) {
        SCOPED_TRACE(static_cast<int>(como));
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* campo = new CampoQueAvisa(&ventana);
        auto* siguiente = new QLineEdit(&ventana);
        capa->addWidget(campo);
        capa->addWidget(siguiente);
        ventana.show();
        ventana.activateWindow();
        QApplication::setActiveWindow(&ventana);
        campo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), campo);
        switch (como) {
        case Como::ConElFoco:
            ui::Mensaje("Se ha llegado al final de la lista", "Atención", ui::Icono::Ninguno);
            break;
        case Como::AlSalirConTab:
            campo->avisar = true;
            Tecla(campo, Qt::Key_Tab);
            campo->avisar = false;
            break;
        case Como::AlSalirConClic:
            campo->avisar = true;
            siguiente->setFocus(Qt::MouseFocusReason);
            campo->avisar = false;
            break;
        case Como::CampoBorrado: {
            QPointer<QWidget> vigilado(campo);
            ServicioQueBorra borra(campo);
            ui::InstalarServicioMensajes(&borra);
            ui::Mensaje("x");
            ui::InstalarServicioMensajes(&servicio);
            QApplication::processEvents();
            EXPECT_TRUE(vigilado.isNull());
            continue;
        }
        }
        // A box raised as the field is left comes once that event is over;
        // the window it gives the keys back to is active at the next pass.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), campo);
        Tecla(QApplication::focusWidget(), Qt::Key_7, "7");
        EXPECT_EQ(campo->text(), "7");
        EXPECT_EQ(siguiente->text(), "");
    }
    ui::InstalarServicioMensajes(anterior);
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
