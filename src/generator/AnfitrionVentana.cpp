/*
 * Connects the generator engine to the Qt program. MostrarVentana runs the generator window
 * modally and records it in ventana_ and in the global FormGenerar. The other methods forward to
 * that window or to MainForm, and do nothing when the one they need is absent. Bombear limits how
 * often it enters Qt's event loop and refuses to enter it from within itself. After the modal loop
 * returns, the timer is stopped and CerrarVentanaGen runs before the pointers are cleared, so
 * calls made while closing still reach the window.
 */
#include "generator/AnfitrionVentana.h"

#include "generator/FormCambios.h"
#include "generator/FormGenerar.h"
#include "generator/Generador.h"
#include "model/Datos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TMainForm.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

void AnfitrionVentanaGen::MostrarVentana()
{
    // One window at a time: a second entry while one is shown is refused.
    if (ventana_)
        return;
    TFormGenerar ventana(MainForm);
    ventana_ = &ventana;
    FormGenerar = &ventana;
    // Reset so that the first Bombear of a new window passes the 20 ms test at once; INT64_MIN / 2
    // keeps ahora - ultimoBombeo_ from overflowing.
    ultimoBombeo_ = INT64_MIN / 2;
    ui::EjecutarModal(ventana);
    ventana.Timer1->stop();
    CerrarVentanaGen();
    FormGenerar = nullptr;
    ventana_ = nullptr;
}

void AnfitrionVentanaGen::CerrarVentana()
{
    // done(2) ends the modal loop that MostrarVentana is waiting in, with result 2.
    if (ventana_)
        ventana_->done(2);
}

void AnfitrionVentanaGen::Bombear()
{
    // A pump never runs inside another one: whatever an event starts from
    // here must not pump the run's events again.
    if (bombeando_) {
        ++bombeosRechazados;
        return;
    }
    const int64_t ahora = core::AhoraMs();
    // Example: after a pump at 1000 ms, a call at 1015 ms returns without pumping, while a call at
    // 1020 ms pumps.
    if (ahora - ultimoBombeo_ < kCadenciaMs)
        return;
    ultimoBombeo_ = ahora;
    bombeando_ = true;
    ++bombeos;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    bombeando_ = false;
}

int AnfitrionVentanaGen::ProponerCambios()
{
    // The proposal dialog is owned by the generator window while one is shown, and by the main
    // window otherwise.
    QWidget* owner = ventana_ ? static_cast<QWidget*>(ventana_) : static_cast<QWidget*>(MainForm);
    return MostrarFormCambios(owner);
}

void AnfitrionVentanaGen::Texto(EtiquetaGen etiqueta, const std::string& texto)
{
    if (!ventana_)
        return;
    if (QLabel* l = ventana_->Etiqueta(etiqueta)) {
        l->setText(QString::fromStdString(texto));
        // repaint() draws the label at once, because the event loop may not run again until the
        // next pump.
        l->repaint();
    }
}

void AnfitrionVentanaGen::Botones(BotonesGen botones)
{
    if (ventana_)
        ventana_->MostrarBotones(botones);
}

void AnfitrionVentanaGen::Pitido() { QApplication::beep(); }

void AnfitrionVentanaGen::LeerAjustes(AjustesGen& ajustes)
{
    if (ventana_)
        ventana_->LeerAjustes(ajustes);
}

void AnfitrionVentanaGen::EscribirAjustes(const AjustesGen& ajustes)
{
    if (ventana_)
        ventana_->EscribirAjustes(ajustes);
}

void AnfitrionVentanaGen::SalvarSolucion()
{
    if (MainForm)
        MainForm->SalvarSolucionPreguntada();
}

std::string AnfitrionVentanaGen::NombreDatos() { return ::NombreDatos; }

std::string AnfitrionVentanaGen::ExtSolucion() { return ::ExtSolucion; }

void AnfitrionVentanaGen::NombrarSolucionNueva()
{
    const core::PartesRuta datos = core::DividirRuta(FicheroDatos);
    // Drive, folder and name of the data file are kept and its extension is replaced: a data file
    // named CENTRO gives a solution named CENTRO.R##.
    core::CopiarTexto(FicheroSolucion, sizeof FicheroSolucion,
                      (datos.unidad + datos.carpeta + datos.nombre + ".R##").c_str());
}

void AnfitrionVentanaGen::MostrarMarcoDatos()
{
    if (MainForm)
        MainForm->MostrarMarcoDatos(0);
}

void AnfitrionVentanaGen::RefrescarTitulo()
{
    if (MainForm)
        MainForm->RefrescarTitulo();
}

void AnfitrionVentanaGen::RestaurarVentanasHijas()
{
    if (MainForm)
        MainForm->EstablecerEstadoVentanasHijas(Qt::WindowNoState);
}

bool AnfitrionVentanaGen::HayVentanaSolucion()
{
    // Without a main window the answer is true; otherwise it is true only when some entry of
    // MarcoSolucEnUso is non-zero.
    if (!MainForm)
        return true;
    for (int enUso : MainForm->MarcoSolucEnUso) {
        if (enUso)
            return true;
    }
    return false;
}

void AnfitrionVentanaGen::CrearMarcoSoluc()
{
    if (MainForm)
        MainForm->CrearMarcoSoluc();
}

AnfitrionVentanaGen& AnfitrionPrograma()
{
    static AnfitrionVentanaGen anfitrion;
    return anfitrion;
}
