// The generator window on the program's Qt host: the buttons and the timer
// drive the engine, the event loop is pumped at most every 20 ms and never
// from within itself, the idle handler stays out of a run, and the change
// proposal dialog answers for the search.
#include "AnfitrionGuion.h"
#include "generator/AnfitrionVentana.h"
#include "generator/CondicionesGen.h"
#include "generator/FormCambios.h"
#include "generator/FormGenerar.h"
#include "generator/Generador.h"
#include "generator/PropuestaCambios.h"
#include "generator/ServiciosSolucion.h"
#include "platform/core/Reloj.h"
#include "platform/ui/Dialogos.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "support/Ventanas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const SALVAR = "Salvar solución?";
const char* const COMPROBAR = " ¿ HACER COMPROBACIONES ? ";

int SinColocar()
{
    int n = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
        n += ListaSesiones[i].Hueco < 0;
    return n;
}

std::string Texto(const QLabel* l) { return l->text().toStdString(); }

// The program's host installed, with a clock the test moves (by `paso` ms at
// every reading) and the window handed to a script while it is shown.
class VentanaGen : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::PrepararGenerador();
        InstalarAnfitrionGenerador(&AnfitrionPrograma());
        AnfitrionPrograma().bombeos = AnfitrionPrograma().bombeosRechazados = 0;
        core::FijarReloj([this] { return ahora += paso; });
    }
    void TearDown() override
    {
        core::FijarReloj({});
        InstalarAnfitrionGenerador(nullptr);
        prueba::TerminarGenerador();
    }

    // Generar(modo) with the window given to `guion`; the window closes with
    // the script's answer when the script leaves it open.
    void Generar(const char* modo, std::function<void(TFormGenerar&)> guion)
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* ventana = dynamic_cast<TFormGenerar*>(&d);
            EXPECT_NE(ventana, nullptr);
            if (ventana)
                guion(*ventana);
            return 2;
        });
        ::Generar(modo);
    }

    // Runs `accion` at the next pump of the run; dropped with the window.
    static void AlBombear(TFormGenerar& v, std::function<void()> accion) { QTimer::singleShot(0, &v, std::move(accion)); }

    // Every test's clock starts past the last pump of the one before.
    static inline int64_t siguienteInicio = 0;
    int64_t ahora = siguienteInicio += 1000000000;
    int64_t paso = 1; // every reading moves the clock: a run pumps every 20 readings
};

TEST_F(VentanaGen, GenerarRunsTheWholeGenerationAndTheEngineClosesTheWindow)
{
    prueba::EscuelaDosGrupos();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    bool ocupadoEnLaEjecucion = false;
    std::string totalEnLaEjecucion;
    Generar("PonerTodas", [&](TFormGenerar& v) {
        EXPECT_EQ(FormGenerar, &v);
        EXPECT_TRUE(VentanaGenAbierta());
        // Idle: Generar and Salir; the controls show the conditions.
        EXPECT_FALSE(v.BGenerar->isHidden());
        EXPECT_FALSE(v.BSalir->isHidden());
        EXPECT_TRUE(v.BParar->isHidden());
        EXPECT_TRUE(v.BSigSes->isHidden());
        EXPECT_EQ(v.TrackBarPotencia->value(), 2);
        EXPECT_EQ(v.NodoCondicion(TFormGenerar::Prohib)->child(1)->checkState(0), Qt::Checked);
        EXPECT_TRUE(v.Timer1->isActive());
        AlBombear(v, [&] {
            ocupadoEnLaEjecucion = TMainForm::Ocupado();
            totalEnLaEjecucion = Texto(v.LabTotSes);
            EXPECT_FALSE(v.BParar->isHidden());
            EXPECT_TRUE(v.BGenerar->isHidden());
        });
        v.BGenerar->click();
        EXPECT_FALSE(v.isVisible()) << "the end of the run closes the window";
        EXPECT_EQ(Texto(v.LabTextoGen), " \n* * *   F I N   * * * ");
        EXPECT_EQ(Texto(v.LabSinColSes), "0");
    });
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(SinColocar(), 0);
    EXPECT_TRUE(ocupadoEnLaEjecucion) << "the idle handler is kept out of a run";
    EXPECT_EQ(totalEnLaEjecucion, "24");
    EXPECT_FALSE(TMainForm::Ocupado());
    EXPECT_FALSE(VentanaGenAbierta());
    EXPECT_EQ(FormGenerar, nullptr);
    EXPECT_GE(AnfitrionPrograma().bombeos, 1);
}

TEST_F(VentanaGen, PumpsAtMostEveryTwentyMillisecondsAndNeverWithinAPump)
{
    AnfitrionVentanaGen& a = AnfitrionPrograma();
    paso = 0;
    a.Bombear();
    const int primero = a.bombeos;
    EXPECT_EQ(primero, 1);
    for (int i = 0; i < 10; ++i)
        a.Bombear();
    EXPECT_EQ(a.bombeos, 1) << "the clock has not moved";
    ahora += 19;
    a.Bombear();
    EXPECT_EQ(a.bombeos, 1);
    ahora += 1;
    a.Bombear();
    EXPECT_EQ(a.bombeos, 2);

    // An event that pumps again from within a pump is refused.
    bool dentro = false;
    QTimer::singleShot(0, [&] {
        dentro = true;
        ahora += 1000;
        a.Bombear();
    });
    ahora += 20;
    a.Bombear();
    EXPECT_TRUE(dentro);
    EXPECT_EQ(a.bombeos, 3);
    EXPECT_EQ(a.bombeosRechazados, 1);

    // During a run, with the clock moving 5 ms at every reading: far fewer
    // pumps than candidate slots.
    prueba::EscuelaDosGrupos();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    paso = 5;
    const int64_t inicio = ahora;
    const int antes = a.bombeos;
    Generar("PonerTodas", [](TFormGenerar& v) { v.BGenerar->click(); });
    const int64_t transcurrido = ahora - inicio;
    EXPECT_GT(a.bombeos, antes);
    EXPECT_LE(a.bombeos - antes, transcurrido / AnfitrionVentanaGen::kCadenciaMs + 1);
}

TEST_F(VentanaGen, PararStopsTheRunAndGenerarResumesIt)
{
    prueba::EscuelaDosGrupos();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    int sinColocarAlParar = -1;
    Generar("PonerTodas", [&](TFormGenerar& v) {
        AlBombear(v, [&] { v.BParar->click(); });
        v.BGenerar->click();
        sinColocarAlParar = SinColocar();
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(ParoPulsado, 1);
        EXPECT_FALSE(v.BGenerar->isHidden()) << "idle again";
        EXPECT_TRUE(v.BParar->isHidden());
        EXPECT_FALSE(TMainForm::Ocupado());
        // The timer does not resume after Parar.
        ahora += 60000;
        v.Timer1Timer();
        EXPECT_EQ(SinColocar(), sinColocarAlParar);
        v.BGenerar->click();
    });
    EXPECT_GT(sinColocarAlParar, 0);
    EXPECT_EQ(SinColocar(), 0);
    EXPECT_TRUE(mensajes.Agotado());
}

TEST_F(VentanaGen, SalirClosesAnIdleWindowAndNeverARunningOne)
{
    prueba::EscuelaDosGrupos();
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDNO, COMPROBAR).Espera(ui::IDNO, SALVAR);
    Generar("PonerTodas", [&](TFormGenerar& v) {
        AlBombear(v, [&] {
            v.BSalirClick();
            v.close();
            v.reject();
            EXPECT_TRUE(v.isVisible()) << "a running window stays";
            // Neither a second run nor a second window.
            const int32_t cursor = SesionActualGen;
            v.BGenerarClick();
            AnfitrionPrograma().MostrarVentana();
            EXPECT_EQ(FormGenerar, &v);
            EXPECT_EQ(SesionActualGen, cursor);
        });
        v.BGenerar->click();
    });
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(SinColocar(), 0);

    // Idle, Salir closes it with 2 and reads the conditions back.
    CondicionesPorDefecto();
    int resultado = -1;
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto& v = dynamic_cast<TFormGenerar&>(d);
            v.TrackBarPotencia->setValue(5);
            v.NodoCondicion(TFormGenerar::Alter)->child(2)->setCheckState(0, Qt::Checked);
            EXPECT_EQ(v.NodoCondicion(TFormGenerar::Alter)->child(0)->checkState(0), Qt::Unchecked)
                << "children check like radio buttons";
            v.EdTiempoMaxSesion->setValue(3);
            v.BSalir->click();
            resultado = v.result();
            return 2;
        });
        ::Generar("PonerNoColocadas");
    }
    EXPECT_EQ(resultado, 2);
    EXPECT_EQ(Potencia, 5);
    EXPECT_EQ(Alternancia, 1);
    EXPECT_EQ(AlternanciaMin, 1);
    EXPECT_EQ(TiempoMaxSesion, 3);
}

TEST_F(VentanaGen, SaltarSesionAndTheTimeLimitAbandonTheRing)
{
    for (bool porTiempo : {false, true}) {
        SCOPED_TRACE(porTiempo ? "time limit" : "Saltar Sesión");
        CondicionesPorDefecto();
        prueba::EscuelaDosGrupos();
        ListaProf[5].MAXHDIA = 0; // P9 may teach no hour: every candidate refused
        prueba::AnadirFilaAsig(
            {.asig = "FIS", .grup = "1A", .prof = "P9", .aula = "A0", .nhoras = "1", .sesi = "1"});
        prueba::OrganizarSinComprobar();
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDNO, SALVAR);
        int saltos = 0;
        std::vector<std::string> estados;
        Generar("PonerNoColocadas", [&](TFormGenerar& v) {
            if (porTiempo)
                v.EdTiempoMaxSesion->setValue(1);
            // At every pump while P9's ring is being placed.
            std::function<void()> vigilar = [&] {
                if (!GeneradorEjecutando())
                    return;
                estados.push_back(Texto(v.LabTextoGen));
                if (ListaSesiones[SesionReanudar].Prof == 5 && saltos == 0) {
                    ++saltos;
                    if (porTiempo) {
                        ahora += 61000;
                        v.Timer1Timer();
                    } else {
                        v.BSigSes->click();
                    }
                }
                ahora += 100;
                QTimer::singleShot(0, &v, vigilar);
            };
            AlBombear(v, vigilar);
            v.BGenerar->click();
        });
        EXPECT_EQ(saltos, 1);
        EXPECT_EQ(SinColocar(), 1);
        for (const std::string& e : estados)
            EXPECT_EQ(e.find("NO PUEDO COLOCAR"), std::string::npos) << "a skip is no failure";
        EXPECT_TRUE(mensajes.Agotado());
    }
}

// Shown at its own size with the longest texts its labels take, every text
// is whole; the time limit takes two digits and no more.
TEST_F(VentanaGen, EveryTextIsWholeAndTheTimeLimitTakesTwoDigits)
{
    prueba::EscuelaDosGrupos();
    std::vector<std::string> defectos;
    int limite = -1;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& v = dynamic_cast<TFormGenerar&>(d);
        for (QLabel* l : {v.LabTotSes, v.LabActSes, v.LabSinColSes})
            l->setText("99999");
        v.LabMemDisp->setText("1048576");
        for (QLabel* l : {v.OvcClockTotal, v.OvcClockSesion})
            l->setText("99:59:59");
        for (QLabel* l : {v.LabPond, v.LabAlter, v.LabContig, v.LabPrefer, v.LabProhib, v.LabPot})
            l->setText("N");
        v.LabTextoGen->setText(QString::fromUtf8("*\n * *   R E P A S A N D O   1  * *\n* ") +
                               QString(33, QLatin1Char('W')) + QStringLiteral("  *\n*"));
        QApplication::processEvents();
        defectos = prueba::Defectos(v);

        QLineEdit* texto = v.EdTiempoMaxSesion->findChild<QLineEdit*>();
        texto->selectAll();
        for (const char c : {'1', '2', '3'}) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QLatin1Char(c)));
            QApplication::sendEvent(texto, &tecla);
        }
        limite = v.EdTiempoMaxSesion->value();
        v.BSalir->click();
        return 2;
    });
    ::Generar("PonerNoColocadas");
    EXPECT_TRUE(defectos.empty()) << ::testing::PrintToString(defectos);
    EXPECT_EQ(limite, 12);
    EXPECT_EQ(TiempoMaxSesion, 12);
}

// Where the slider's handle is centred at a value, in its parent's pixels.
int CentroAsa(const QSlider& s, int valor)
{
    struct Acceso : QSlider {
        static QStyleOptionSlider Opciones(const QSlider& s)
        {
            QStyleOptionSlider o;
            void (QSlider::*iniciar)(QStyleOptionSlider*) const = &Acceso::initStyleOption;
            (s.*iniciar)(&o);
            return o;
        }
    };
    QStyleOptionSlider o = Acceso::Opciones(s);
    o.sliderPosition = o.sliderValue = valor;
    return s.x() + s.style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, &s).center().x();
}

// The centres of the figures painted under the slider, read from the pixels
// of its box: runs of columns with dark pixels between the slider's ends.
std::vector<int> CentrosCifras(const QSlider& s)
{
    const QImage imagen = s.parentWidget()->grab().toImage();
    const int alto = s.fontMetrics().height() + 12;
    std::vector<int> centros;
    int inicio = -1;
    for (int x = s.x(); x <= s.x() + s.width(); ++x) {
        bool oscura = false;
        for (int y = s.geometry().bottom() + 1; y < std::min(imagen.height(), s.geometry().bottom() + alto) && !oscura; ++y)
            oscura = x < s.x() + s.width() && qGray(imagen.pixel(x, y)) < 140;
        if (oscura && inicio < 0)
            inicio = x;
        if (!oscura && inicio >= 0) {
            centros.push_back((inicio + x - 1) / 2);
            inicio = -1;
        }
    }
    return centros;
}

TEST_F(VentanaGen, CadaCifraDeLaPotenciaBajoSuMarca)
{
    prueba::EscuelaDosGrupos();
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& v = dynamic_cast<TFormGenerar&>(d);
        // The window at its own size, and wider or narrower.
        for (int ancho : {v.width(), 520, 800, 1200}) {
            SCOPED_TRACE(ancho);
            v.setFixedSize(ancho, v.height());
            QApplication::processEvents();
            const QSlider& s = *v.TrackBarPotencia;
            const std::vector<int> cifras = CentrosCifras(s);
            EXPECT_EQ(cifras.size(), 6u) << ::testing::PrintToString(cifras);
            for (int valor = 1; valor <= 6 && cifras.size() == 6u; ++valor)
                EXPECT_NEAR(cifras[valor - 1], CentroAsa(s, valor), 2) << "figure " << valor;
        }
        v.BSalir->click();
        return 2;
    });
    ::Generar("PonerNoColocadas");
}

// The change list of a ring of one session moved from Monday's first period
// to Tuesday's third, and one placed for the first time.
class DialogoCambios : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::PrepararGenerador();
        prueba::EscuelaDosGrupos();
        prueba::OrganizarSinComprobar();
        std::strcpy(NombresDias[0], "Lunes");
        std::strcpy(NombresDias[1], "Martes");
        BorrarListaCambios();
        ListaCambios[0] = Cambio{0, 2 * NumHoras + 4, 0};
        ListaCambios[1] = Cambio{1, 1, -1};
    }
    void TearDown() override { prueba::TerminarGenerador(); }
};

TEST_F(DialogoCambios, RowsShowTheSessionsOfTheChangeList)
{
    std::vector<std::string> fila0, fila1;
    int filas = 0;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& f = dynamic_cast<TFormCambios&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cambios"));
        EXPECT_EQ(f.StringGridCambios->horizontalHeaderItem(8)->text(), QStringLiteral("Origen"));
        filas = f.StringGridCambios->rowCount();
        for (int c = 0; c < 10; ++c) {
            auto texto = [&](int r) {
                const QTableWidgetItem* i = f.StringGridCambios->item(r, c);
                return i ? i->text().toStdString() : std::string();
            };
            fila0.push_back(texto(0));
            fila1.push_back(texto(1));
        }
        EXPECT_EQ(f.FilaCambio, 3);
        return 1;
    });
    EXPECT_EQ(MostrarFormCambios(nullptr), 1);
    EXPECT_EQ(filas, 19);
    const Sesion& s = ListaSesiones[0];
    ASSERT_EQ(fila0.size(), 10u);
    EXPECT_EQ(fila0[0], "  1");
    EXPECT_EQ(fila0[1], std::string(ListaNomAsg[s.Asig].ABREV));
    EXPECT_EQ(fila0[2], std::string(ListaGrup[s.Grup].ABREV));
    EXPECT_EQ(fila0[3], std::string(ListaProf[s.Prof].ABREV));
    EXPECT_EQ(fila0[4], std::string(ListaAula[s.Aula].ABREV));
    EXPECT_EQ(fila0[5], s.Duracion == 2 ? "1.0" : "2.0");
    EXPECT_EQ(fila0[7], "") << "no connection";
    EXPECT_EQ(fila0[8], "Lunes(1.0)");
    EXPECT_EQ(fila0[9], "Martes(3.0)");
    EXPECT_EQ(fila1[0], "  2");
    EXPECT_EQ(fila1[8], "") << "placed for the first time";
    EXPECT_EQ(fila1[9], "Lunes(1.5)");
}

TEST_F(DialogoCambios, TitlesAndSlotsAreWholeInColumnsNoNarrowerThanGiven)
{
    std::strcpy(NombresDias[2], "MIERCOLES");
    const int miercolesUltima = 2 * 2 * NumHoras + 2 * NumHoras - 1;
    ListaCambios[0] = Cambio{0, miercolesUltima, miercolesUltima - 1};
    const int dados[10] = {30, 38, 39, 40, 39, 29, 26, 31, 92, 87};
    std::vector<std::string> defectos;
    std::vector<int> anchos;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto& f = dynamic_cast<TFormCambios&>(d);
        prueba::MostrarSinGestor(f);
        defectos = prueba::Defectos(f);
        QTableWidget* g = f.StringGridCambios;
        const QFontMetrics fm(g->font());
        const int margenes = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        for (int c = 0; c < 10; ++c) {
            EXPECT_GE(g->columnWidth(c), dados[c]) << "column " << c;
            for (int r = 0; r < 2; ++r)
                if (const QTableWidgetItem* i = g->item(r, c); i && fm.horizontalAdvance(i->text()) + margenes > g->columnWidth(c))
                    defectos.push_back(i->text().toStdString() + " cut in column " + std::to_string(c));
        }
        if (anchos.empty()) {
            EXPECT_EQ(g->item(0, 9)->text(), QString::asprintf("MIERCOLES(%d.5)", NumHoras));
        }
        anchos.push_back(f.width());
        return 2;
    });
    EXPECT_EQ(MostrarFormCambios(nullptr), 2);
    EXPECT_TRUE(defectos.empty()) << ::testing::PrintToString(defectos);

    // A proposal on Monday only keeps the size the week's widest slot needs.
    ListaCambios[0] = Cambio{0, 2, 0};
    MostrarFormCambios(nullptr);
    ASSERT_EQ(anchos.size(), 2u);
    EXPECT_EQ(anchos[1], anchos[0]);
}

TEST_F(DialogoCambios, EveryAnswerSteersTheSearch)
{
    struct Caso {
        const char* boton;
        int dialogo;    // the dialog's modal result
        int respuesta;  // MostrarCambios: 1 apply, 0 reject
        int estado;     // EstadoGenerar after
    };
    const Caso casos[] = {{"BPoner", 1, 1, 0},          {"BSeguirBuscando", 2, 0, 0},
                          {"BAlto", 7, 0, 1},           {"BSalvarEstado", 8, 1, 0},
                          {nullptr, 2, 0, 0}}; // closed from its frame
    InstalarAnfitrionGenerador(&AnfitrionPrograma());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton ? c.boton : "frame");
        EstadoGenerar = 0;
        int visto = -1;
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            if (!c.boton) {
                d.close();
                visto = ui::mrCancel; // what the modal loop answers for a close
                return visto;
            }
            d.findChild<QPushButton*>(QString::fromLatin1(c.boton))->click();
            visto = d.result();
            return visto;
        });
        EXPECT_EQ(MostrarCambios(nullptr), c.respuesta);
        EXPECT_EQ(visto, c.dialogo);
        EXPECT_EQ(EstadoGenerar, c.estado);
    }
    InstalarAnfitrionGenerador(nullptr);
}

TEST_F(DialogoCambios, VerCambiosTakesTheViewsAnswer)
{
    // Without a change view the button stays off.
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            EXPECT_FALSE(dynamic_cast<TFormCambios&>(d).BVerCambios->isEnabled());
            return 2;
        });
        MostrarFormCambios(nullptr);
    }
    for (int vista : {1, 2, 7, 6}) {
        InstalarVerCambiosGen([vista](QWidget* owner) {
            EXPECT_NE(owner, nullptr);
            return vista;
        });
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            dynamic_cast<TFormCambios&>(d).BVerCambios->click();
            return d.result();
        });
        EXPECT_EQ(MostrarFormCambios(nullptr), vista == 6 ? 2 : vista);
    }
    InstalarVerCambiosGen({});
}

} // namespace
