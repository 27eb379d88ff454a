// The help pages: every help context the program's windows, tabs, tool bars
// and commands carry leads to a page and a place that exist, every link of
// the pages leads somewhere, and F1 and the Help menu open the right page in
// the one help window.
#include "solution/VentanaPrueba.h"

#include "ayuda/InstalarAyuda.h"
#include "ayuda/MapaAyuda.h"
#include "ayuda/TFormAyuda.h"
#include "dataentry/InstalarEntradaDatos.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "platform/controles/RejillaDatos.h"
#include "dataentry/TFormColor.h"
#include "generator/FormCambios.h"
#include "generator/FormGenerar.h"
#include "platform/controles/DialogoFiltro.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "reports/InstalarInformes.h"
#include "reports/TFormConfImp.h"
#include "reports/TFormSelecImprimir.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"
#include "solution/ConfCelda.h"
#include "solution/DialogosIntercambio.h"
#include "solution/EditarSesion.h"
#include "solution/InformeColocacion.h"
#include "solution/NavegadorEntidades.h"
#include "solution/SelecAula.h"
#include "solution/SelecClip.h"
#include "solution/VerCambios.h"
#include "shell/TDataMod.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFontDialog>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>

namespace {

struct Pagina {
    bool existe = false;
    QString texto;
    QSet<QString> anclas;
    QStringList enlaces;
};

// A page as the help window reads it: its text, the places links can aim
// at, and the links it holds.
Pagina Leer(const QString& nombre)
{
    Pagina p;
    QFile f(QStringLiteral(":/ayuda/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    p.existe = true;
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    p.texto = doc.toPlainText().trimmed();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat fmt = it.fragment().charFormat();
            for (const QString& a : fmt.anchorNames())
                p.anclas.insert(a);
            if (!fmt.anchorHref().isEmpty() && !p.enlaces.contains(fmt.anchorHref()))
                p.enlaces << fmt.anchorHref();
        }
    }
    return p;
}

// "page.html#place", "#place" or "page.html" → whether it exists.
::testing::AssertionResult DestinoExiste(const QString& desde, const QString& destino)
{
    const qsizetype almohadilla = destino.indexOf(QLatin1Char('#'));
    QString pagina = destino.left(almohadilla < 0 ? destino.size() : almohadilla);
    const QString ancla = almohadilla < 0 ? QString() : destino.mid(almohadilla + 1);
    if (pagina.isEmpty())
        pagina = desde;
    const Pagina p = Leer(pagina);
    if (!p.existe)
        return ::testing::AssertionFailure() << desde.toStdString() << " → " << destino.toStdString()
                                             << ": no such page";
    if (!ancla.isEmpty() && !p.anclas.contains(ancla))
        return ::testing::AssertionFailure() << desde.toStdString() << " → " << destino.toStdString()
                                             << ": no such place in the page";
    return ::testing::AssertionSuccess();
}

QString Destino(const QUrl& url)
{
    return url.fileName() + (url.hasFragment() ? QLatin1Char('#') + url.fragment() : QString());
}

// The main window with every part installed, the data window and a solution
// window open.
class Ayuda : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        DataMod = new TDataMod(form_.get());
        InstalarEntradaDatos();
        InstalarPaginasAyuda();
        form_->MostrarMarcoDatos(0);
        QApplication::processEvents();
        soluc_ = NuevaVentana();
        ASSERT_NE(soluc_, nullptr);
    }
    void TearDown() override
    {
        delete DataMod;
        DataMod = nullptr;
        VentanaPrueba::TearDown();
    }

    // Presses F1 as a person would, in the window of `w` with `w` focused.
    void PulsarF1(QWidget* w)
    {
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
        QApplication::processEvents();
    }
    // The page the help window shows, empty when it is not shown.
    std::string Mostrada() const
    {
        TFormAyuda* a = VentanaAyuda();
        return a && a->isVisible() ? Destino(a->Visor->source()).toStdString() : std::string();
    }

    TMarcoSolucion* soluc_ = nullptr;
};

TEST_F(Ayuda, CadaContextoDelProgramaLlevaAUnaPaginaConTexto)
{
    std::set<int> contextos;
    // The ones the open windows, their tabs, the tool bars and the menus carry...
    for (QObject* o : form_->findChildren<QObject*>()) {
        const QVariant c = o->property("contextoAyuda");
        if (c.isValid() && c.toInt() != 0)
            contextos.insert(c.toInt());
    }
    EXPECT_TRUE(contextos.count(1033) && contextos.count(1059) && contextos.count(1045))
        << "the data window, the solution window and the menus were walked";
    // ...and those of the dialogs, made only when they open.
    const QRegularExpression propiedad(QStringLiteral(R"("contextoAyuda",\s*(\d+))"));
    QDirIterator it(QStringLiteral(MORVADIN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        auto m = propiedad.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext())
            contextos.insert(m.next().captured(1).toInt());
    }
    contextos.insert({ContextoContenidos, ContextoUsoAyuda, 1064});

    for (int c : contextos) {
        SCOPED_TRACE(c);
        DestinoAyuda d;
        ASSERT_TRUE(DestinoDeContexto(c, d)) << "context without a page";
        const Pagina p = Leer(d.pagina);
        ASSERT_TRUE(p.existe) << d.pagina.toStdString();
        EXPECT_FALSE(p.texto.isEmpty());
        EXPECT_TRUE(d.ancla.isEmpty() || p.anclas.contains(d.ancla)) << d.ancla.toStdString();
    }
    // A number nobody uses shows the contents.
    EXPECT_EQ(Destino(UrlAyuda(987654)), "indice.html");
}

TEST_F(Ayuda, CadaEnlaceLlevaAUnaPaginaYUnLugarQueExisten)
{
    const QStringList paginas = QDir(QStringLiteral(":/ayuda")).entryList({QStringLiteral("*.html")});
    ASSERT_TRUE(paginas.contains("indice.html") && paginas.contains("uso.html"));
    QSet<QString> alcanzadas{QStringLiteral("indice.html")};
    for (const QString& nombre : paginas) {
        const Pagina p = Leer(nombre);
        EXPECT_FALSE(p.texto.isEmpty()) << nombre.toStdString();
        for (const QString& enlace : p.enlaces) {
            EXPECT_FALSE(enlace.contains(QLatin1Char(':'))) << "a link out of the help: " << enlace.toStdString();
            EXPECT_TRUE(DestinoExiste(nombre, enlace));
            alcanzadas.insert(enlace.section(QLatin1Char('#'), 0, 0));
        }
    }
    // Every page can be reached by browsing.
    for (const QString& nombre : paginas)
        EXPECT_TRUE(alcanzadas.contains(nombre)) << nombre.toStdString() << " is linked from no page";
}

TEST_F(Ayuda, F1YElMenuAbrenLaPaginaDeLoQueSeTieneDelante)
{
    auto* datos = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
    ASSERT_NE(datos, nullptr);
    form_->ClientArea->setActiveSubWindow(soluc_);
    Mostrar(soluc_, soluc_->TabFijas);

    // F1 in the main window: the page of the focused widget's tab.
    PulsarF1(soluc_->SGFijas);
    EXPECT_EQ(Mostrada(), "soluciones.html#listas");
    TFormAyuda* ventana = VentanaAyuda();
    EXPECT_EQ(ventana->windowTitle(), "Ayuda de Morvadin");
    EXPECT_EQ(ventana->windowModality(), Qt::NonModal);
    form_->ClientArea->setActiveSubWindow(datos);
    datos->PageControl->setCurrentWidget(datos->TabProfes);
    PulsarF1(datos->DBGridAsigProf);
    EXPECT_EQ(Mostrada(), "datos.html#profesores");
    EXPECT_EQ(VentanaAyuda(), ventana);
    // The floating preference window has its own page.
    datos->MostrarPreferencias();
    ASSERT_NE(datos->FormPref, nullptr);
    PulsarF1(datos->FormPref);
    EXPECT_EQ(Mostrada(), "datos.html#preferencias");

    // F1 in a modal dialog: its page, in the help window brought over it.
    {
        TFormAcercade acerca(form_.get());
        acerca.setWindowModality(Qt::ApplicationModal);
        acerca.show();
        PulsarF1(&acerca);
        EXPECT_EQ(Mostrada(), "principal.html#acerca");
        EXPECT_EQ(ventana->windowModality(), Qt::ApplicationModal);
        // F1 in the help itself: how to use it.
        PulsarF1(ventana->Visor);
        EXPECT_EQ(Mostrada(), "uso.html");
        QTest::keyClick(ventana->Visor, Qt::Key_Escape);
        EXPECT_FALSE(ventana->isVisible());
    }

    // The help button of the session editor: its own page.
    {
        TFormEditarSesion editor(form_.get());
        editor.BAyuda->click();
        EXPECT_EQ(Mostrada(), "soluciones.html#editar-sesion");
    }

    // The Help menu; one window all along, with its history.
    struct Caso {
        QAction* orden;
        const char* pagina;
    } casos[] = {
        {form_->MenuItemContenidos, "indice.html"},
        {form_->MenuItemComoUsar, "uso.html"},
        {form_->HelpContentsItem, "indice.html"},
    };
    for (const Caso& k : casos) {
        k.orden->trigger();
        QApplication::processEvents();
        EXPECT_EQ(Mostrada(), k.pagina) << k.orden->objectName().toStdString();
        EXPECT_EQ(VentanaAyuda(), ventana);
        EXPECT_EQ(ventana->windowModality(), Qt::NonModal);
    }
    ventana->BAtras->click();
    EXPECT_EQ(Mostrada(), "uso.html");
    QTest::keyClick(ventana->Visor, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Mostrada(), "indice.html");
    QTest::keyClick(ventana->Visor, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Mostrada(), "uso.html");
    ventana->BAdelante->click();
    EXPECT_EQ(Mostrada(), "indice.html");
    ventana->Visor->setSource(UrlAyuda(1040));
    ventana->BContenidos->click();
    EXPECT_EQ(Mostrada(), "indice.html");
}


namespace {

// The HTML of the page of a place ("page.html#place") and the place's name
// (empty for the top of the page); no HTML when there is no such page.
QString HtmlDe(const std::string& destino, QString& ancla)
{
    const QString d = QString::fromStdString(destino);
    ancla = d.section(QLatin1Char('#'), 1);
    QFile f(QStringLiteral(":/ayuda/") + d.section(QLatin1Char('#'), 0, 0));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString TextoPlano(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// The text of a page of the help, read from its HTML: with a place, the
// section it heads (to the next heading); without one, the page's title and
// opening text and the titles of its sections. What F1 lands on.
QString Lugar(const std::string& destino)
{
    QString ancla;
    const QString html = HtmlDe(destino, ancla);
    if (html.isEmpty())
        return {};
    const QRegularExpression titulo(QStringLiteral("<h[123][^>]*>"));
    QString trozo;
    if (!ancla.isEmpty()) {
        const qsizetype desde = html.indexOf(QStringLiteral("name=\"%1\"").arg(ancla));
        if (desde < 0)
            return {};
        const qsizetype hasta = html.indexOf(titulo, desde);
        trozo = html.mid(desde, hasta < 0 ? -1 : hasta - desde);
    } else {
        const qsizetype primera = html.indexOf(QStringLiteral("<h2"));
        trozo = html.left(primera < 0 ? html.size() : primera);
        auto m = QRegularExpression(QStringLiteral("<h2[^>]*>(.*?)</h2>")).globalMatch(html);
        while (m.hasNext())
            trozo += QStringLiteral("<p>") + m.next().captured(1) + QStringLiteral("</p>");
    }
    return TextoPlano(trozo);
}

// The heading of the place of a page of the help F1 lands on: that of its
// section, or the page's title at its top. Empty when the place heads none.
QString Encabezado(const std::string& destino)
{
    QString ancla;
    const QString html = HtmlDe(destino, ancla);
    const QRegularExpression encabezado(
        ancla.isEmpty() ? QStringLiteral("<h1[^>]*>(.*?)</h1>")
                        : QStringLiteral(R"(<h([123])[^>]*>\s*<a name="%1">(.*?)</h\1>)")
                              .arg(QRegularExpression::escape(ancla)),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = encabezado.match(html);
    return m.hasMatch() ? TextoPlano(m.captured(m.lastCapturedIndex())) : QString();
}

// The windows and dialogs the program's code declares: every class that
// derives, at any depth, from a Qt dialog, main window or child window;
// with the class each derives from.
std::map<QString, QString> VentanasDelCodigo()
{
    std::map<QString, QString> base;
    const QRegularExpression clase(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))"));
    QDirIterator it(QStringLiteral(MORVADIN_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto m = clase.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const auto c = m.next();
            base[c.captured(1)] = c.captured(2).section(QStringLiteral("::"), -1);
        }
    }
    const QSet<QString> raices{QStringLiteral("QDialog"), QStringLiteral("QMainWindow"), QStringLiteral("QMdiSubWindow"),
                               QStringLiteral("QPrintPreviewDialog")};
    std::map<QString, QString> ventanas;
    for (const auto& [nombre, padre] : base) {
        QString b = padre;
        for (int paso = 0; paso < 10 && !raices.contains(b) && base.count(b); ++paso)
            b = base[b];
        if (raices.contains(b))
            ventanas[nombre] = padre;
    }
    return ventanas;
}

} // namespace

TEST_F(Ayuda, F1EnCadaVentanaYDialogoAbreUnaPaginaQueLaNombra)
{
    InstalarInformes();
    auto* datos = dynamic_cast<TMarcoDatosEntrada*>(MarcoDatos);
    ASSERT_NE(datos, nullptr);
    using Pulsar = std::function<void(QWidget&)>;
    // Opens a modal dialog through `orden`, presses F1 in the first one `es`
    // takes and closes it; the dialogs before it (the page set-up before a
    // preview) are accepted.
    auto modal = [](std::function<void()> orden, std::function<bool(QDialog&)> es) {
        return [orden, es](const Pulsar& f1) {
            bool hecho = false;
            ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
                if (!hecho && es(d)) {
                    hecho = true;
                    f1(d);
                    return ui::mrCancel;
                }
                return hecho ? ui::mrCancel : ui::mrOk;
            });
            orden();
            EXPECT_TRUE(hecho) << "the dialog did not open";
        };
    };
    // Shows a window made here and presses F1 in it.
    auto propia = [](std::function<std::unique_ptr<QWidget>()> crear) {
        return [crear](const Pulsar& f1) {
            const std::unique_ptr<QWidget> w = crear();
            f1(*w);
        };
    };
    auto de = [](auto* tipo) {
        return [](QDialog& d) { return dynamic_cast<std::remove_pointer_t<decltype(tipo)>*>(&d) != nullptr; };
    };
    // A command of the data window on one of its tabs, or of the solution
    // window on one of its tabs.
    auto enDatos = [&](QWidget* pestana, std::function<void()> orden) {
        return [&, pestana, orden] {
            form_->ClientArea->setActiveSubWindow(datos);
            datos->MostrarPagina(pestana);
            orden();
        };
    };
    auto enSolucion = [&](std::function<void()> orden) {
        return [&, orden] {
            form_->ClientArea->setActiveSubWindow(soluc_);
            Mostrar(soluc_, soluc_->TabProfe);
            orden();
        };
    };
    auto imprimir = [&] { form_->FilePrintItem->trigger(); };
    // A dialog the preview opens through the action of its tool bar named
    // one of `textos` (Qt's words, or their translation): F1 is pressed in
    // it while it runs, then it is closed.
    auto desdeVistaPrevia = [&](QStringList textos) {
        return [&, textos](const Pulsar& f1) {
            modal(enDatos(datos->TabNomAsg, imprimir), de((informe::DialogoVistaPrevia*)nullptr))([&](QWidget& vista) {
                vista.show();
                QAction* accion = nullptr;
                for (QAction* a : vista.findChildren<QAction*>())
                    if (textos.contains(a->text().remove(QLatin1Char('&'))))
                        accion = a;
                ASSERT_NE(accion, nullptr) << "no action " << textos.join('/').toStdString();
                bool pulsado = false;
                QTimer::singleShot(0, &vista, [&] {
                    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!dialogo || dialogo == &vista)
                        return;
                    pulsado = true;
                    f1(*dialogo);
                    dialogo->reject();
                });
                accion->trigger();
                EXPECT_TRUE(pulsado) << "the dialog did not open";
            });
        };
    };
    ObjetoFuente fuente;
    ConfigCelda config = ConfigCeldas[0];
    config.Fuente = &fuente;

    struct Caso {
        const char* clase;  // as the code declares it
        const char* nombre; // what the page says where F1 lands
        std::function<void(const Pulsar&)> abrir;
        // What the heading of that place says: the window has a section or
        // page of its own (null: it is explained in its owner's).
        const char* titulo = nullptr;
    } casos[] = {
        {"TMainForm", "La ventana principal", [&](const Pulsar& f1) { f1(*form_->ClientArea); }, "La ventana principal"},
        {"TMarcoDatosEntrada", "La ventana de datos", [&](const Pulsar& f1) { f1(*datos); }, "La ventana de datos"},
        {"TMarcoSolucion", "La ventana de soluciones", [&](const Pulsar& f1) { f1(*soluc_); }, "La ventana de soluciones"},
        {"TFormPref", "Preferencias",
         [&](const Pulsar& f1) {
             form_->ClientArea->setActiveSubWindow(datos);
             datos->PageControl->setCurrentWidget(datos->TabProfes);
             datos->MostrarPreferencias();
             ASSERT_NE(datos->FormPref, nullptr);
             f1(*datos->FormPref);
         },
         "Preferencias"},
        {"TFormAyuda", "usar la ayuda",
         [&](const Pulsar& f1) {
             MostrarAyuda(ContextoContenidos);
             f1(*VentanaAyuda());
         },
         "usar la ayuda"},
        {"TFormBuscar", "Buscar",
         [&](const Pulsar& f1) {
             datos->BuscaClick();
             ASSERT_NE(datos->FormBuscar, nullptr);
             f1(*datos->FormBuscar);
             datos->FormBuscar->hide();
         },
         "Buscar"},
        {"TFormParaGen", "Parámetros generales",
         modal([&] { form_->Parmetrosgenerales1Click(); }, [](QDialog& d) { return d.objectName() == "FormParaGen"; }),
         "Parámetros generales"},
        {"TFormCambioIdioma", "Cambio de idioma", modal([&] { form_->CambiodeidiomaClick(); }, [](QDialog&) { return true; }),
         "Cambio de idioma"},
        {"TFormRespaldo", "Copia de seguridad", modal([&] { form_->CopiadeseguridadClick(); }, [](QDialog&) { return true; }),
         "Copia de seguridad"},
        {"TFormEstados", "estados anteriores",
         modal([&] { form_->RecuperarestadosanterioresClick(); }, [](QDialog&) { return true; }),
         "estados anteriores"},
        {"TFormAcercade", "Acerca de", modal([&] { form_->HelpAbout(); }, de((TFormAcercade*)nullptr)), "Acerca de"},
        {"TFormGenerar", "generador", propia([&] { return std::make_unique<TFormGenerar>(form_.get()); }), "generador"},
        {"TFormCambios", "Cambios", propia([&] { return std::make_unique<TFormCambios>(form_.get()); }), "Cambios"},
        {"TFormVerCambios", "Ver cambios", propia([&] { return std::make_unique<TFormVerCambios>(form_.get()); }),
         "Ver cambios"},
        {"TFormInforme", "Informe", propia([&] { return std::make_unique<TFormInforme>(form_.get()); }), "Informe"},
        {"TFormIntercambiar", "Intercambiar", propia([&] { return std::make_unique<TFormIntercambiar>(form_.get()); }),
         "Intercambiar"},
        {"TFormPermutar", "Permutar", propia([&] { return std::make_unique<TFormPermutar>(form_.get()); }), "Permutar"},
        {"TFormSelecClip", "portapapeles", propia([&] { return std::make_unique<TFormSelecClip>(form_.get(), "Prof."); }),
         "portapapeles"},
        {"TFormEditarSesion", "Editar sesión", propia([&] { return std::make_unique<TFormEditarSesion>(form_.get()); }),
         "Editar sesión"},
        {"TFormConfCelda", "Configurar celda",
         propia([&] { return std::make_unique<TFormConfCelda>(form_.get(), config, "Prof.", NumHoras); }),
         "Configurar celda"},
        {"TFormSelecAulaDialogo", "Seleccionar aula",
         propia([&] { return std::make_unique<TFormSelecAulaDialogo>(form_.get()); }), "Seleccionar aula"},
        {"DialogoBuscarEntidad", "Buscar",
         modal(enSolucion([&] { soluc_->wwDBNavigatorProf->Pulsar(NavegadorEntidades::Buscar); }),
               de((DialogoBuscarEntidad*)nullptr))},
        {"TFormSelecImprimir", "Selección de horarios",
         modal(enSolucion(imprimir), de((TFormSelecImprimir*)nullptr)), "Selección de horarios"},
        {"TFormConfImp", "Imprimir en",
         modal(enDatos(datos->TabNomAsg, imprimir), de((TFormConfImp*)nullptr)), "Imprimir en"},
        {"DialogoVistaPrevia", "vista previa",
         modal(enDatos(datos->TabNomAsg, imprimir), de((informe::DialogoVistaPrevia*)nullptr)), "vista previa"},
        // The preview's page set-up and print dialogs, which Qt makes.
        {"QPageSetupDialog", "Configuración de página", desdeVistaPrevia({"Page setup", "Configuración de página"}),
         "Configuración de página"},
        {"QPrintDialog", "Imprimir a archivo", desdeVistaPrevia({"Print", "Imprimir"}), "ventana Imprimir"},
        {"DialogoFiltro", "Filtrar asignaturas",
         modal(enDatos(datos->TabAsig,
                       [&] {
                           mensajes_.Espera(ui::IDOK);
                           datos->ConmutarFiltro();
                       }),
               de((DialogoFiltro*)nullptr)),
         "Filtro"},
        {"TFormColor", "Color de la asignatura en el horario",
         modal(enDatos(datos->TabNomAsg, [&] { datos->BColorAsigClick(); }), de((TFormColor*)nullptr)), "Colores"},
        // Qt's own dialogs, opened by the program's commands.
        {"QFileDialog", "Salvar solución como",
         modal([&] { form_->SalvarSolComoClick(); }, de((QFileDialog*)nullptr)), "Salvar solución como"},
        {"QFontDialog", "Fuente", modal([&] { form_->Fuente1Click(); }, de((QFontDialog*)nullptr)), "Fuente"},
    };

    // Every window and dialog the code declares is here, or one that derives from it.
    std::set<QString> probadas;
    for (const Caso& c : casos)
        probadas.insert(QString::fromLatin1(c.clase));
    const std::map<QString, QString> ventanas = VentanasDelCodigo();
    EXPECT_TRUE(ventanas.count("TFormParaGen") && ventanas.count("TMarcoDatos")) << "the headers were read";
    for (const auto& [nombre, base] : ventanas) {
        bool cubierta = probadas.count(nombre) > 0;
        for (const auto& [otra, suBase] : ventanas)
            cubierta = cubierta || (suBase == nombre && probadas.count(otra));
        EXPECT_TRUE(cubierta) << nombre.toStdString() << " is not opened here: F1 in it is not checked";
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        std::string pagina;
        c.abrir([&](QWidget& w) {
            if (TFormAyuda* a = VentanaAyuda())
                a->hide();
            w.show();
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w.window()));
            if (!w.isWindow())
                w.setFocus();
            QWidget* foco = w.isWindow() && w.focusWidget() ? w.focusWidget() : &w;
            QTest::keyClick(foco, Qt::Key_F1);
            QApplication::processEvents();
            pagina = Mostrada();
        });
        ASSERT_FALSE(pagina.empty()) << "F1 showed no page";
        EXPECT_TRUE(Lugar(pagina).contains(QString::fromUtf8(c.nombre), Qt::CaseInsensitive))
            << pagina << " does not speak of " << c.nombre;
        if (c.titulo) {
            EXPECT_TRUE(Encabezado(pagina).contains(QString::fromUtf8(c.titulo), Qt::CaseInsensitive))
                << pagina << " is headed \"" << Encabezado(pagina).toStdString() << "\", not " << c.titulo;
        }
    }
}

} // namespace
