// The command handlers of the main window: edit commands routed to the data
// window, the data-entry dialogs, solution buttons routed to the active
// solution window, generation and reorganisation, the screen font, window
// arrangement, help and the about box.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Regenerar.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoCentro.h"
#include "shell/Configuracion.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The data window when it is the active child window.
TMarcoDatos* DatosActivos()
{
    if (!MainForm || !MarcoDatos)
        return nullptr;
    return MainForm->ClientArea->activeSubWindow() == MarcoDatos ? MarcoDatos : nullptr;
}

} // namespace

// ---- Edit commands --------------------------------------------------------

void TMainForm::EditCut() { if (auto* d = DatosActivos()) d->Cortar(); }
void TMainForm::EditCopy() { if (auto* d = DatosActivos()) d->Copiar(); }
void TMainForm::EditPaste() { if (auto* d = DatosActivos()) d->Pegar(); }
void TMainForm::BorraClick() { if (auto* d = DatosActivos()) d->Borrar(); }
void TMainForm::InsertaClick() { if (auto* d = DatosActivos()) d->InsertarLinea(); }
void TMainForm::SuprimeClick() { if (auto* d = DatosActivos()) d->SuprimirLinea(); }
void TMainForm::RecuperaClick() { if (auto* d = DatosActivos()) d->RecuperarLinea(); }
void TMainForm::FiltroClick() { if (auto* d = DatosActivos()) d->ConmutarFiltro(); }
void TMainForm::BuscaClick() { if (auto* d = DatosActivos()) d->BuscaClick(); }
void TMainForm::SpeedButtonPrefClick() { if (auto* d = DatosActivos()) d->PreferenciasClick(); }

// ---- Data --------------------------------------------------------------------

void TMainForm::DatosClick() { MostrarMarcoDatos(0); }

void TMainForm::InstalarParametrosGenerales(FabricaDialogo fabrica)
{
    fabricaParaGen_ = std::move(fabrica);
    Parmetrosgenerales1->setEnabled(static_cast<bool>(fabricaParaGen_));
}

void TMainForm::Parmetrosgenerales1Click()
{
    if (!fabricaParaGen_)
        return;
    // Turning half periods off looks for rows that use them.
    ComprometerPaginaModificada();
    std::unique_ptr<QDialog> dialogo(fabricaParaGen_(this));
    if (!dialogo)
        return;
    // 3: the dialog refused the values and is shown again; 1: the week was
    // taken and the child windows closed, so the data window opens again.
    int resultado;
    do
        resultado = ui::EjecutarModal(*dialogo);
    while (resultado == 3);
    if (resultado == 1)
        MostrarMarcoDatos(0);
}

// ---- Generation --------------------------------------------------------------

bool TMainForm::TomarLoTecleado() { return !MarcoDatos || MarcoDatos->TomarLoTecleado(true); }

void TMainForm::ComprometerPagina()
{
    if (MarcoDatos)
        MarcoDatos->CargarPaginaActiva();
}

void TMainForm::ComprometerPaginaModificada()
{
    if (MarcoDatos)
        MarcoDatos->CargarPaginaModificada();
}

void TMainForm::GenerarModo(const std::string& modo)
{
    ComprometerPagina();
    if (generar_)
        generar_(modo);
}

void TMainForm::PonerActualClick()
{
    ComprometerPagina();
    if (MarcoSoluc)
        MarcoSoluc->PonerGenerar1Click();
}

void TMainForm::MoverActualClick()
{
    ComprometerPagina();
    if (MarcoSoluc)
        MarcoSoluc->MoverGenerar1Click();
}

void TMainForm::InstalarReorganizar(std::function<void()> reorganizar)
{
    reorganizar_ = std::move(reorganizar);
    ReorganizarSistema->setEnabled(static_cast<bool>(reorganizar_));
}

void TMainForm::ReorganizarSistemaClick()
{
    ComprometerPagina();
    SolucionRegenerada = 0;
    if (reorganizar_)
        reorganizar_();
    MostrarMarcoDatos(0);
    if (NumErrores == 0)
        EstablecerEstadoVentanasHijas(Qt::WindowNoState);
}

void TMainForm::ReorganizarAutomatClick()
{
    // The item toggles its own check mark.
    ReorganizarAuto = ReorganizarAutomat->isChecked() ? 1 : 0;
}

void TMainForm::SolucionesClick() { CrearMarcoSoluc(); }

// ---- Solution buttons -----------------------------------------------------------

void TMainForm::SpeedButtonEditarClick() { if (MarcoSoluc) MarcoSoluc->Editar1Click(); }
void TMainForm::SpeedButtonQuitarClick() { if (MarcoSoluc) MarcoSoluc->Quitar1Click(); }
void TMainForm::SpeedButtonPonerClick() { if (MarcoSoluc) MarcoSoluc->Poner1Click(); }
void TMainForm::SpeedButtonFijarClick() { if (MarcoSoluc) MarcoSoluc->FijarClick(); }
void TMainForm::SpeedButtonfijartodoClick() { if (MarcoSoluc) MarcoSoluc->FijartodoClick(); }
void TMainForm::SpeedButtonFijarhorarioClick() { if (MarcoSoluc) MarcoSoluc->FijarhorarioClick(); }
void TMainForm::SpeedButtonMarcarClick() { if (MarcoSoluc) MarcoSoluc->MarcarClick(); }
void TMainForm::SpeedButtonMarcartodoClick() { if (MarcoSoluc) MarcoSoluc->MarcartodoClick(); }
void TMainForm::SpeedButtonPermutarClick() { if (MarcoSoluc) MarcoSoluc->PermutarClick(); }
void TMainForm::SpeedButtonIntercambiarClick() { if (MarcoSoluc) MarcoSoluc->IntercambiarClick(); }

void TMainForm::ConfigurarceldaClick()
{
    if (!MarcoSoluc)
        return;
    MarcoSoluc->ConfigurarCelda();
    AplicarFuentePantalla();
    SalvarConfiguracion(2);
}

void TMainForm::SpeedButtonCopiaClipClick()
{
    if (!MarcoSoluc)
        return;
    const int vista = MarcoSoluc->ModoVista();
    if (vista >= 1 && vista <= 3)
        MarcoSoluc->CopiarHorariosClip();
    else if (vista >= 4 && vista <= 6)
        MarcoSoluc->CopiarTablaHorariosClip();
}

// ---- Screen font --------------------------------------------------------------

void TMainForm::Fuente1Click()
{
    // The dialog lists only installed faces: it is preset with the face that
    // draws the font ("Arial" is drawn with Liberation Sans), and that face
    // chosen again keeps the font's own name.
    QFont actual = FuenteQt(FuentePantalla);
    const QString dibujada = QFontInfo(actual).family();
    actual.setFamily(dibujada);
    QFontDialog dialogo(actual, this);
    dialogo.setObjectName(QStringLiteral("FontDialog1"));
    dialogo.setProperty("contextoAyuda", 1075);
    if (ui::EjecutarModal(dialogo) == ui::mrOk) {
        const QFont f = dialogo.selectedFont();
        if (f.family() != dibujada)
            core::CopiarTexto(FuentePantalla.Nombre, sizeof FuentePantalla.Nombre,
                              controles::ParaTabla(f.family()).c_str());
        if (f.pointSize() > 0)
            FuentePantalla.Tamano = f.pointSize();
    }
    MostrarFuenteEnBarra();
    AplicarFuentePantalla();
}

void TMainForm::OvcFontComboBoxChange()
{
    core::CopiarTexto(FuentePantalla.Nombre, sizeof FuentePantalla.Nombre,
                      controles::ParaTabla(OvcFontComboBox->currentFont().family()).c_str());
    AplicarFuentePantalla();
}

void TMainForm::OvcComboSizeFontBoxChange()
{
    // Leading digits as a decimal number; none gives 0, which changes nothing.
    const std::string texto = OvcComboSizeFontBox->currentText().toStdString();
    const long tamano = std::strtol(texto.c_str(), nullptr, 10);
    if (tamano > 0 && tamano <= TamanoFuenteMaximo)
        FuentePantalla.Tamano = static_cast<int32_t>(tamano);
    AplicarFuentePantalla();
}

void TMainForm::InstalarCambioIdioma(FabricaDialogo fabrica)
{
    fabricaCambioIdioma_ = std::move(fabrica);
    Cambiodeidioma->setEnabled(static_cast<bool>(fabricaCambioIdioma_));
    Cambiodeidioma1->setEnabled(static_cast<bool>(fabricaCambioIdioma_));
}

void TMainForm::CambiodeidiomaClick()
{
    if (!fabricaCambioIdioma_)
        return;
    // The dialog edits the title words, day names, row labels and the
    // centre's name itself; the name is kept apart from any data file.
    const std::string centro(NombreCentro, strnlen(NombreCentro, sizeof NombreCentro));
    std::unique_ptr<QDialog> dialogo(fabricaCambioIdioma_(this));
    if (dialogo)
        ui::EjecutarModal(*dialogo);
    dialogo.reset();
    if (centro != std::string(NombreCentro, strnlen(NombreCentro, sizeof NombreCentro)) &&
        !EscribirNombreCentro(DirPrograma))
        ui::Mensaje("No se ha podido guardar el nombre del centro.");
    AplicarFuentePantalla();
}

// ---- Window arrangement ------------------------------------------------------------

void TMainForm::WindowTileHor()
{
    // Side by side in rows, one window above the other.
    const auto ventanas = ClientArea->subWindowList();
    if (ventanas.isEmpty())
        return;
    const int alto = ClientArea->viewport()->height() / ventanas.size();
    int y = 0;
    for (QMdiSubWindow* v : ventanas) {
        v->showNormal();
        v->setGeometry(0, y, ClientArea->viewport()->width(), alto);
        y += alto;
    }
}

void TMainForm::WindowTileVert()
{
    const auto ventanas = ClientArea->subWindowList();
    if (ventanas.isEmpty())
        return;
    const int ancho = ClientArea->viewport()->width() / ventanas.size();
    int x = 0;
    for (QMdiSubWindow* v : ventanas) {
        v->showNormal();
        v->setGeometry(x, 0, ancho, ClientArea->viewport()->height());
        x += ancho;
    }
}

void TMainForm::WindowCascade() { ClientArea->cascadeSubWindows(); }

void TMainForm::WindowArrange()
{
    // Minimised windows in a row along the bottom.
    int x = 0;
    for (QMdiSubWindow* v : ClientArea->subWindowList()) {
        if (!v->isMinimized())
            continue;
        const QSize t = v->size();
        v->move(x, ClientArea->viewport()->height() - t.height());
        x += t.width();
    }
}

// ---- Help and about box ------------------------------------------------------

void TMainForm::InstalarAyuda(std::function<void(int)> ayuda) { ayuda_ = std::move(ayuda); }

// The old help file is not part of this system: until the program's own help
// pages are installed, the help commands say so.
void TMainForm::AbrirAyuda(int contexto)
{
    if (ayuda_) {
        ayuda_(contexto);
        return;
    }
    ui::Mensaje("La ayuda del programa no está instalada.", "Información", ui::Icono::Informacion,
                ui::Botones::Aceptar);
}

void TMainForm::HelpContents() { AbrirAyuda(0); }

void TMainForm::HelpHowToUse() { AbrirAyuda(-1); }

const QWidget* PortadorAyuda(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant c = w->property("contextoAyuda");
        if (c.isValid() && c.toInt() != 0)
            return w;
    }
    return nullptr;
}

int ContextoAyudaDe(const QWidget* w)
{
    const QWidget* portador = PortadorAyuda(w);
    return portador ? portador->property("contextoAyuda").toInt() : 1000;
}

void TMainForm::AyudaContextual() { AbrirAyuda(ContextoAyudaDe(QApplication::focusWidget())); }

void TMainForm::HelpAbout()
{
    FormAcercade = new TFormAcercade(this);
    ui::EjecutarModal(*FormAcercade);
    delete FormAcercade;
    FormAcercade = nullptr;
}
