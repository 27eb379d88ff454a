// The commands that close the solution windows after asking about a modified
// solution: answered No, the question is not asked a second time by the last
// window as it closes.
#include "VentanaPrueba.h"

#include "platform/ui/Dialogos.h"
#include "shell/EstadosGuardados.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

struct Caso {
    const char* nombre;
    std::function<void(TMainForm&)> orden;
    bool conCancelar;                   // the question offers Cancelar
    // The command's own boxes that follow, with their answers (an empty text
    // takes any).
    std::vector<std::pair<int, std::string>> despues;
    // The command opens a solution window of its own again (a restored state:
    // what it read counts as modified).
    bool reabre = false;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class PreguntaUnaVez : public VentanaPrueba, public ::testing::WithParamInterface<Caso> {};

TEST_P(PreguntaUnaVez, UnNoNoSeVuelveAPreguntarAlCerrarLaVentana)
{
    const Caso& c = GetParam();
    const std::string carpeta = dir_.path().toStdString();
    std::strcpy(FicheroDatos, core::Combinar(carpeta, "HORARIO.DAT").c_str());
    std::strcpy(FicheroSolucion, core::Combinar(carpeta, "HORARIO.R01").c_str());
    form_->RefrescarTitulo();
    NuevaVentana();
    form_->RefrescarTitulo();
    ASSERT_STREQ(ExtSolucion, ".r01");
    SolucionModificada = 1;

    // Every file dialog is cancelled.
    ui::EjecutorModalTemporal sinArchivo([](QDialog&) { return ui::mrCancel; });
    mensajes_.Espera(ui::IDNO, "Solución HORARIO.r01 ha sido modificada. ¿Salvar?");
    for (const auto& [respuesta, texto] : c.despues)
        mensajes_.Espera(respuesta, texto);

    c.orden(*form_);
    QApplication::processEvents();

    EXPECT_TRUE(mensajes_.Agotado());
    ASSERT_FALSE(mensajes_.Cajas().empty());
    EXPECT_EQ(mensajes_.Cajas()[0].botones, c.conCancelar ? ui::Botones::SiNoCancelar : ui::Botones::SiNo);
    if (c.reabre) {
        EXPECT_EQ(SolucionModificada, 1);
        EXPECT_NE(ListaMarcoSoluc[0], nullptr);
    } else {
        EXPECT_EQ(SolucionModificada, 0);
        EXPECT_EQ(ListaMarcoSoluc[0], nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ordenes, PreguntaUnaVez,
    ::testing::Values(
        Caso{"NuevosDatos", [](TMainForm& f) { f.FileNew(); }, false,
             {{ui::IDOK, "Se ha habilitado espacio para un nuevo conjunto de datos.\nSu nombre es 'ANONIMO.DAT'"}}},
        Caso{"AbrirDatos", [](TMainForm& f) { f.FileOpen(); }, false, {}},
        Caso{"AbrirSolucion", [](TMainForm& f) { f.AbrirSolClick(); }, false, {}},
        Caso{"NuevaSolucion", [](TMainForm& f) { f.NuevaSolucClick(); }, true,
             {{ui::IDNO, " ¿ HACER COMPROBACIONES ? "}, {ui::IDOK, ""}}},
        // A whole state, saved as the command starts (the flags stay as they were).
        Caso{"RecuperarEstado", [](TMainForm&) { RecuperarEstado(SalvarEstadoActual()); }, true, {}, true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
