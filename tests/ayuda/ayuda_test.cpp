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
#include "shell/AcercaDe.h"
#include "solution/EditarSesion.h"
#include "shell/TDataMod.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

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

} // namespace
