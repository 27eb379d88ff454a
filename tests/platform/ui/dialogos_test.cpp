/*
 * Tests the modal-dialog helpers and the file chooser. ui::EjecutarModal either hands the shown
 * dialog to the callback of the innermost live ui::EjecutorModalTemporal, whose return value
 * becomes the result, or, with none installed, runs the real modal loop, which a zero-delay timer
 * ends. A callback may open a nested dialog, which reaches the same callback. The file-chooser
 * fixture makes a temporary folder in SetUp, the tests drive the QFileDialog through a callback
 * and check the returned path and the process's current folder, and TearDown restores the folder
 * and deletes the tree.
 */
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/DialogoArchivo.h"
#include "platform/ui/Dialogos.h"

#include <QDialog>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A dialog that, like the program's, closes with its own modal results.
class DialogoPrueba : public QDialog {
public:
    DialogoPrueba()
    {
        // edicion gives a callback a field to write into and to focus; repetir gives it a button
        // whose click has a known result.
        edicion = new QLineEdit(this);
        repetir = new QPushButton("Repetir", this);
        // The click ends the dialog through done(mrAbort), so result() reads mrAbort afterwards
        // whichever way the dialog is being run.
        connect(repetir, &QPushButton::clicked, this, [this] { done(ui::mrAbort); });
    }
    // Counts showings so a test can check that the runner showed the dialog exactly once before
    // calling back.
    void showEvent(QShowEvent* e) override
    {
        ++mostrado;
        QDialog::showEvent(e);
    }
    QLineEdit* edicion;
    QPushButton* repetir;
    int mostrado = 0;
};

TEST(Dialogos, ElEjecutorDeLaPruebaContestaElDialogo)
{
    DialogoPrueba d;
    {
        // Scoped so this runner is gone before the second one below is installed.
        ui::EjecutorModalTemporal ejecutor([](QDialog& dialogo) {
            auto& p = static_cast<DialogoPrueba&>(dialogo);
            EXPECT_TRUE(p.isVisible()); // shown, so what it does on showing has run
            EXPECT_EQ(p.mostrado, 1);
            p.edicion->setText("5");
            return ui::mrOk;
        });
        // The returned mrOk becomes both EjecutarModal's result and the dialog's result(), and the
        // dialog is hidden again afterwards.
        EXPECT_EQ(ui::EjecutarModal(d), ui::mrOk);
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), ui::mrOk);
    EXPECT_EQ(d.edicion->text(), QString("5"));

    // Clicking a button closes the dialog with that button's result.
    ui::EjecutorModalTemporal ejecutor([](QDialog& dialogo) {
        // The click already calls done(mrAbort), so returning result() passes that code on rather
        // than choosing one.
        static_cast<DialogoPrueba&>(dialogo).repetir->click();
        return dialogo.result();
    });
    EXPECT_EQ(ui::EjecutarModal(d), ui::mrAbort);
    EXPECT_FALSE(d.isVisible());
}

TEST(Dialogos, SinEjecutorCorreElBucleModalDeVerdad)
{
    DialogoPrueba d;
    // No runner is installed, so the real modal loop runs; the zero-delay timer fires once that
    // loop is processing events and closes the dialog. Parenting it to d drops it if d goes first.
    QTimer::singleShot(0, &d, [&d] { d.repetir->click(); });
    EXPECT_EQ(ui::EjecutarModal(d), ui::mrAbort);
    // A plain reject() carries no result of its own and is reported as mrCancel.
    QTimer::singleShot(0, &d, [&d] { d.reject(); });
    EXPECT_EQ(ui::EjecutarModal(d), ui::mrCancel); // closed without a result
    // done() with any code, here mrAll, comes back unchanged.
    QTimer::singleShot(0, &d, [&d] { d.done(ui::mrAll); });
    EXPECT_EQ(ui::EjecutarModal(d), ui::mrAll);
}

TEST(Dialogos, DialogosAnidados)
{
    int llamadas = 0;
    // One runner serves both levels: answering the outer dialog opens the inner one, which
    // re-enters this same callback, so llamadas ends at 2 and each level gets its own answer.
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        ++llamadas;
        if (d.objectName() == "exterior") {
            QDialog interior;
            interior.setObjectName("interior");
            EXPECT_EQ(ui::EjecutarModal(interior), ui::mrNo);
            return ui::mrYes;
        }
        return ui::mrNo;
    });
    QDialog exterior;
    exterior.setObjectName("exterior");
    EXPECT_EQ(ui::EjecutarModal(exterior), ui::mrYes);
    EXPECT_EQ(llamadas, 2);
}

TEST(Dialogos, AlCerrarseLasTeclasVuelvenALaVentanaYAlCampoQueLasTenian)
{
    // The dialog takes the keys while it is open (as on a desktop); closed
    // by any road, the window that had them is active again and its field
    // has them, with nothing else to give them back (no window manager).
    QWidget ventana;
    auto* primero = new QLineEdit(&ventana);
    auto* campo = new QLineEdit(&ventana);
    campo->move(0, 40);
    ventana.show();
    // Activation and focus are set by hand and events flushed, since no window manager does it;
    // the ASSERT stops the test if the starting state is wrong.
    QApplication::setActiveWindow(&ventana);
    campo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    // Both an accepted and a cancelled close must give the keys back.
    for (int resultado : {ui::mrOk, ui::mrCancel}) {
        DialogoPrueba d;
        ui::EjecutorModalTemporal ejecutor([resultado](QDialog& dialogo) {
            // The callback takes activation and focus as a real dialog would, so the restore has
            // something to undo.
            QApplication::setActiveWindow(&dialogo);
            static_cast<DialogoPrueba&>(dialogo).edicion->setFocus();
            return resultado;
        });
        ui::EjecutarModal(d);
        // Flushes pending activation and focus events before checking where the keys went.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &ventana);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
    // The field that had the keys gets them back, not the window's first field.
    EXPECT_NE(QApplication::focusWidget(), primero);
}

TEST(DialogoArchivo, FiltroConAmbosCasos)
{
    using V = std::vector<std::string>;
    // Each pattern is given in both cases so matching ignores case: "*.dat" becomes "*.dat *.DAT".
    EXPECT_EQ(ui::FiltrosQt({{"Archivos de Talvex", "*.dat"}}), V{"Archivos de Talvex (*.dat *.DAT)"});
    // "?" "?" keeps the two marks apart from what follows (no trigraphs).
    EXPECT_EQ(ui::FiltrosQt({{"Soluciones", "*.R?" "?;*.s?" "?"}, {"Todos", "*"}}),
              (V{"Soluciones (*.r?? *.R?? *.s?? *.S?" "?)", "Todos (*)"}));
    // An empty list gives an empty list.
    EXPECT_EQ(ui::FiltrosQt({}), V{});
}

class DialogoArchivoEnCarpeta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the Xs in place, so the buffer must be writable; a null return means no
        // folder was made and the test stops.
        char plantilla[] = "/tmp/morvadin-dialogo-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
        // Saved before any test changes the folder, so TearDown can restore it.
        antes_ = core::CarpetaActual();
        std::filesystem::create_directory(dir_ + "/datos");
        // One file exists for the open dialog to select.
        std::ofstream(dir_ + "/datos/CURSO.DAT") << "x";
    }
    void TearDown() override
    {
        // The folder is restored before the tree is deleted, so the process does not sit in a
        // removed directory.
        core::CambiarCarpetaActual(antes_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_, antes_;
};

TEST_F(DialogoArchivoEnCarpeta, AbrirMueveLaCarpetaActual)
{
    ui::OpcionesDialogoArchivo o;
    o.filtros = {{"Archivos de Talvex", "*.dat"}};
    o.extensionPorDefecto = "dat";
    o.carpetaInicial = dir_ + "/datos";
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto* f = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return ui::mrCancel;
        EXPECT_EQ(f->nameFilters(), QStringList{"Archivos de Talvex (*.dat *.DAT)"});
        EXPECT_EQ(f->acceptMode(), QFileDialog::AcceptOpen);
        f->selectFile(QString::fromStdString(dir_ + "/datos/CURSO.DAT"));
        return ui::mrOk;
    });
    EXPECT_EQ(ui::ElegirArchivo(nullptr, o), dir_ + "/datos/CURSO.DAT");
    // canonical resolves symlinks on both sides, which a plain string comparison of the two paths
    // would not.
    EXPECT_EQ(std::filesystem::canonical(core::CarpetaActual()),
              std::filesystem::canonical(dir_ + "/datos"));
}

TEST_F(DialogoArchivoEnCarpeta, GuardarYCancelar)
{
    ui::OpcionesDialogoArchivo o;
    o.guardar = true;
    o.preguntarSobrescribir = true;
    o.carpetaInicial = dir_;
    o.nombrePropuesto = "anonimo.dat";
    o.filtros = {{"Archivos de datos de Talvex (anonimo.dat)", "*.dat"}};
    {
        ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            EXPECT_EQ(f->acceptMode(), QFileDialog::AcceptSave);
            // With preguntarSobrescribir set, the overwrite confirmation stays on.
            EXPECT_FALSE(f->testOption(QFileDialog::DontConfirmOverwrite));
            f->selectFile(QString::fromStdString(dir_ + "/datos/nuevo.dat"));
            return ui::mrOk;
        });
        EXPECT_EQ(ui::ElegirArchivo(nullptr, o), dir_ + "/datos/nuevo.dat");
    }
    // Resets the folder so the cancel check starts from a known place.
    core::CambiarCarpetaActual(antes_);
    ui::EjecutorModalTemporal cancelar([](QDialog&) { return ui::mrCancel; });
    // Cancel yields an empty path and leaves the current folder as it was.
    EXPECT_EQ(ui::ElegirArchivo(nullptr, o), "");
    EXPECT_EQ(core::CarpetaActual(), antes_);
}

} // namespace
