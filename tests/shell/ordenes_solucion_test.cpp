// The solution commands: a new solution named ".R##", save as with the name
// checks and the 'R##' question, open, and a solution saved and opened
// again is the same.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Ocupacion.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"
#include "archivo_bytes.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Each test runs in its own temporary folder, made the current one, with a fresh main form that
// carries the solution commands. The planner model holds two subjects, group 1A, teacher P1, room
// A1 and two subject rows. The data path is HORARIO.DAT in that folder but the file is never
// written, so every solution name expected below is built from HORARIO.
class OrdenesSolucion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here stops SetUp, so the test body never runs in a folder that could not
        // be made.
        ASSERT_TRUE(dir_.isValid());
        carpeta_ = dir_.path().toStdString();
        // The folder that was current before the test is kept so that TearDown can return to it.
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(carpeta_));
        form_ = std::make_unique<TMainForm>();
        InstalarOrdenesSolucion(*form_);
        // The model is global state shared by every test, so it is rebuilt from empty before the
        // rows are added.
        prueba::ReiniciarModelo(5, 6);
        // Set back to 1 in TearDown, so the tests that follow find it as it was.
        HacerComprobaciones = 0;
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirNomAsg("LEN");
        prueba::Grupo("1A", "1", "A");
        prueba::AnadirProf("P1");
        prueba::AnadirAula("A1");
        // The new solution is built from these rows: the first test expects three sessions,
        // numbered 0 to 2, from them.
        prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "2", .sesi = "11"});
        prueba::AnadirFilaAsig({.asig = "LEN", .grup = "1A", .prof = "P1", .nhoras = "1", .sesi = "1"});
        // Solution names derive from this path: a new solution becomes HORARIO.R##, and save as
        // proposes HORARIO with the current extension.
        std::strcpy(FicheroDatos, (carpeta_ + "/HORARIO.DAT").c_str());
        std::strcpy(DirDatos, (carpeta_ + "/").c_str());
        // No extension and no solution, so each test starts with nothing open; the title is
        // refreshed so that the form takes up the names just set.
        ExtSolucion[0] = 0;
        HaySolucion = 0;
        form_->RefrescarTitulo();
    }
    void TearDown() override
    {
        // The form goes first, while the globals it may still read hold the test's values; only
        // then are the flags reset for the next test.
        form_.reset();
        HacerComprobaciones = 1;
        SolucionModificada = 0;
        HaySolucion = 0;
        // Returns to the folder saved in SetUp; the temporary folder itself is removed when dir_
        // is destroyed.
        core::CambiarCarpetaActual(anterior_);
    }
    // A file dialog that chooses `nombre` in the data folder (empty: keeps
    // the proposed one, which it reports in `propuesto`).
    ui::EjecutorModalTemporal Elegir(const std::string& nombre, QString* propuesto = nullptr)
    {
        // Callers keep the returned object in a block around one command, so this answer is given
        // to that command's dialog.
        return ui::EjecutorModalTemporal([this, nombre, propuesto](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return ui::mrCancel;
            // The filter names the data file's base in upper and lower case. The literal is split
            // so that no two question marks stand together in one string, which older compilers
            // read as the start of a trigraph.
            EXPECT_EQ(f->nameFilters().join('|').toStdString(),
                      "Archivos de soluciones (HORARIO.R?" "?) (horario.r?" "? HORARIO.R?" "?)");
            // Read before selectFile, so it holds the name the command itself put into the dialog.
            if (propuesto)
                *propuesto = QFileInfo(f->selectedFiles().value(0)).fileName();
            if (!nombre.empty())
                f->selectFile(QString::fromStdString(carpeta_ + "/" + nombre));
            // Accepting takes whatever is selected, which is the proposed name when nombre is
            // empty.
            return ui::mrOk;
        });
    }
    // A file dialog that chooses the whole path `ruta`, whatever its filter.
    static ui::EjecutorModalTemporal ElegirRuta(const std::string& ruta)
    {
        // No filter is checked here, so it serves names in any case or with accented letters, for
        // opening as well as for save as.
        return ui::EjecutorModalTemporal([ruta](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f)
                return ui::mrCancel;
            f->selectFile(QString::fromStdString(ruta));
            return ui::mrOk;
        });
    }
    // Relative to the test folder, not to the current one, though SetUp makes them the same.
    bool Existe(const std::string& nombre) { return std::filesystem::exists(carpeta_ + "/" + nombre); }
    void Nueva()
    {
        // Queued before the click, because the command shows this box while it runs.
        mensajes_.Espera(ui::IDOK, "Se ha habilitado espacio para una nueva solución. Su nombre es .R##");
        form_->NuevaSolucClick();
    }

    // Members are destroyed in reverse order, so form_ goes before mensajes_, and the temporary
    // folder is removed last.
    QTemporaryDir dir_;
    std::string carpeta_, anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
};

// A new solution is unnumbered: its file ends in .R##, its extension is kept in lower case, the
// first solution window is in use and every session starts free.
TEST_F(OrdenesSolucion, NuevaSolucionSinNumeroYSalvarlaComoNueva)
{
    Nueva();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(SolucionModificada, 0);
    EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/HORARIO.R##");
    EXPECT_STREQ(ExtSolucion, ".r##");
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    EXPECT_EQ(UltimaSesion, 2);
    for (int s = 0; s <= UltimaSesion; ++s)
        EXPECT_EQ(ObtenerSesion(s)->Hueco, LIBRE);

    // Salvar solución on an unnumbered one is save-as, proposing HORARIO.R##;
    // keeping that name asks, and No writes nothing.
    QString propuesto;
    {
        // With an empty name the dialog keeps its proposal, which is captured for the check below.
        auto dialogo = Elegir("", &propuesto);
        // Keeping the R## name brings a question, and No abandons the save.
        mensajes_.Espera(ui::IDNO, "¿Seguro que quiere llamar a esta solución 'R##'.?");
        form_->SalvarSolClick();
    }
    EXPECT_EQ(propuesto.toStdString(), "HORARIO.R##");
    // After No, no file is on disk under the unnumbered name.
    EXPECT_FALSE(Existe("HORARIO.R##"));
    EXPECT_TRUE(mensajes_.Agotado());
}

// After a save as R01, the data path changes. Save as then proposes the data's new base name with
// R01, the extension in use.
TEST_F(OrdenesSolucion, SalvarComoProponeElNombreDeLosDatosConLaExtensionActual)
{
    Nueva();
    {
        auto dialogo = Elegir("HORARIO.R01");
        form_->SalvarSolComoClick();
    }
    ASSERT_TRUE(Existe("HORARIO.R01"));
    // The data saved under another name: the solution keeps its file, and
    // save as proposes the data's name, the only one its check lets through.
    std::strcpy(FicheroDatos, (carpeta_ + "/curso ñ.DAT").c_str());
    form_->RefrescarTitulo();
    QString propuesto;
    // Accepting without choosing keeps the proposal, so the write goes to the proposed name.
    ui::EjecutorModalTemporal dialogo([&](QDialog& d) {
        auto* f = qobject_cast<QFileDialog*>(&d);
        if (!f)
            return ui::mrCancel;
        propuesto = QFileInfo(f->selectedFiles().value(0)).fileName();
        return ui::mrOk;
    });
    form_->SalvarSolComoClick();
    EXPECT_TRUE(mensajes_.Agotado());
    // The ñ passes from the char path through the dialog as UTF-8 and comes back unchanged.
    EXPECT_EQ(propuesto, QString::fromUtf8("curso ñ.R01"));
    EXPECT_TRUE(Existe("curso ñ.R01"));
    EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/curso ñ.R01");
}

// The names go through save as one after another. A refused one leaves the previous solution file
// in place, and an accepted one becomes the solution file for the next case.
TEST_F(OrdenesSolucion, ComprobacionDelNombreElegido)
{
    Nueva();
    // The base name must equal the data's and the extension must start with R. What follows the R
    // need not be digits (RAB passes), and case does not matter (horario.r02).
    struct Caso {
        const char* nombre;
        const char* mensaje; // null: accepted and written
    } casos[] = {
        {"CURSO.R03", "El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'."},
        {"HORARIO.T03", "La primera letra de la extensión debe ser 'R'"},
        {"HORARIO.RAB", nullptr},
        {"horario.r02", nullptr},
    };
    for (const Caso& k : casos) {
        // Kept to show that a refused name leaves the solution file unchanged.
        const std::string antes = FicheroSolucion;
        auto dialogo = Elegir(k.nombre);
        // Accepted names queue no box, so Agotado then means that no box was shown at all.
        if (k.mensaje)
            mensajes_.Espera(ui::IDOK, k.mensaje);
        form_->SalvarSolComoClick();
        EXPECT_TRUE(mensajes_.Agotado()) << k.nombre;
        EXPECT_EQ(Existe(k.nombre), k.mensaje == nullptr) << k.nombre;
        if (k.mensaje) {
            EXPECT_EQ(std::string(FicheroSolucion), antes) << k.nombre;
            // A refusal is a stop box titled "Atención", which is the last one recorded.
            EXPECT_EQ(mensajes_.Cajas().back().icono, ui::Icono::Stop);
            EXPECT_EQ(mensajes_.Cajas().back().titulo, "Atención");
        } else {
            EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/" + k.nombre);
        }
    }
    // The last accepted name sets the extension, stored in lower case as .r## was.
    EXPECT_STREQ(ExtSolucion, ".r02");
}

// Base names are compared without case for accented letters too (ñ/Ñ, é/É, ü/Ü), but accents are
// never dropped: anoe does not match añoé, and Uber does not match Über.
TEST_F(OrdenesSolucion, ElNombreSeComparaSinMayusculasEnTodasLasLetras)
{
    struct Caso {
        const char* datos;
        const char* solucion;
        bool aceptada;
    } casos[] = {
        {"añoé", "AÑOÉ.R01", true},
        {"AÑOÉ", "añoé.r02", true},
        {"Über Ñu", "üBER ñU.R03", true},
        {"ÉCOLE", "école.RAB", true},
        {"añoé", "anoe.R01", false},
        {"Über", "Uber.R01", false},
    };
    const std::string kNombre = "El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.";
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.solucion);
        std::strcpy(FicheroDatos, (carpeta_ + "/" + k.datos + ".DAT").c_str());
        form_->RefrescarTitulo();
        // A new solution in each case, so that its file name derives from this case's data name.
        Nueva();
        // Session 0 at hueco 0 marks the solution, so a solution read from the file can be told
        // from a fresh one.
        ASSERT_EQ(PonerAnillo(0, 0), 1);
        const std::string ruta = carpeta_ + "/" + k.solucion;
        // Written directly, with no name check, so the refused names also exist on disk for the
        // open to refuse.
        ASSERT_EQ(form_->SalvarSolucion(ruta), 1);
        // The solution is cleared and marked absent, so HaySolucion after the open shows only what
        // the open did.
        LimpiarSolucion(1);
        HaySolucion = 0;

        // Open: the chosen file is read, or refused with the name message.
        {
            auto dialogo = ElegirRuta(ruta);
            // A refused open queues the name message; an accepted one shows no box.
            if (!k.aceptada)
                mensajes_.Espera(ui::IDOK, kNombre);
            form_->AbrirSolClick();
        }
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(HaySolucion, k.aceptada ? 1 : 0);
        if (k.aceptada) {
            EXPECT_EQ(ObtenerSesion(0)->Hueco, 0);
            EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
        }

        // Save as, under the same name: written, or refused.
        std::filesystem::remove(ruta);
        // The earlier file has been removed, so Existe below reports only what this save as
        // writes.
        Nueva();
        {
            auto dialogo = ElegirRuta(ruta);
            if (!k.aceptada)
                mensajes_.Espera(ui::IDOK, kNombre);
            form_->SalvarSolComoClick();
        }
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(Existe(k.solucion), k.aceptada);
        // Cleared so the close asks nothing and the next case starts with no solution windows.
        SolucionModificada = 0;
        form_->CerrarSolucionesSinComprobar();
    }
}

// A solution saved and read back gives the same session records, the same occupancy for the first
// teacher and the same comment.
TEST_F(OrdenesSolucion, UnaSolucionSalvadaYAbiertaEsLaMisma)
{
    Nueva();
    ASSERT_EQ(PonerAnillo(0, 0), 1);
    // Session 1 at hueco 14, marked fixed, together with a comment: values a fresh solution would
    // not have.
    ASSERT_EQ(PonerAnillo(1, 14), 1);
    ObtenerSesion(1)->Flags = FLAG_FIJA;
    std::strcpy(ComentarioSolucion, "Primera prueba");
    {
        auto dialogo = Elegir("HORARIO.R01");
        form_->SalvarSolComoClick();
    }
    ASSERT_TRUE(Existe("HORARIO.R01"));
    // A successful save as clears the modified flag.
    EXPECT_EQ(SolucionModificada, 0);
    // UltimaSesion is the last index, so the range up to UltimaSesion + 1 copies every session.
    const std::vector<Sesion> sesiones(ListaSesiones, ListaSesiones + UltimaSesion + 1);
    const int huecos = HuecosSemana();
    // P1 teaches both rows, so its occupancy over the HuecosSemana slots reflects both placements.
    const std::vector<int32_t> profesor(ListaProf[0].Ocupacion, ListaProf[0].Ocupacion + huecos);

    // Opening another name is refused before anything is read.
    {
        auto dialogo = Elegir("CURSO.R01");
        mensajes_.Espera(ui::IDOK, "El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.");
        form_->AbrirSolClick();
    }
    // The solution windows are closed even though the open is then refused.
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 0); // the windows were closed first
    {
        auto dialogo = Elegir("HORARIO.R01");
        form_->AbrirSolClick();
    }
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(HaySolucion, 1);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    ASSERT_EQ(UltimaSesion + 1, static_cast<int>(sesiones.size()));
    // memcmp compares whole Sesion records, so every field read back, Flags included, must match.
    EXPECT_EQ(std::memcmp(ListaSesiones, sesiones.data(), sesiones.size() * sizeof(Sesion)), 0);
    // The occupancy is not stored in the sessions; it is rebuilt on open and must come out the
    // same.
    EXPECT_EQ(std::vector<int32_t>(ListaProf[0].Ocupacion, ListaProf[0].Ocupacion + huecos), profesor);
    EXPECT_STREQ(ComentarioSolucion, "Primera prueba");
}

// The files the dialog lists in its folder, once it has read the folder and
// `esperado` is among them (so a filter that lists nothing is seen too).
QStringList Listados(QFileDialog& f, const QString& esperado)
{
    // The widget QFileDialog holds a QFileSystemModel child; if none is found, the list is empty.
    auto* modelo = f.findChild<QFileSystemModel*>();
    if (!modelo)
        return {};
    // Only the rows under the dialog's current folder are read.
    const QModelIndex raiz = modelo->index(f.directory().absolutePath());
    // Subfolders are skipped and the names sorted, so the result can be compared with one expected
    // list.
    auto listados = [&] {
        QStringList r;
        for (int i = 0; i < modelo->rowCount(raiz); ++i)
            if (!modelo->isDir(modelo->index(i, 0, raiz)))
                r << modelo->index(i, 0, raiz).data().toString();
        r.sort();
        return r;
    };
    // QFileSystemModel fills in its rows asynchronously, so this waits up to 5000 ms for esperado.
    // The result of the wait is dropped, so a filter that hides esperado is still reported with
    // whatever it lists.
    static_cast<void>(QTest::qWaitFor([&] { return listados().contains(esperado); }, 5000));
    return listados();
}

// Each data name must give a filter that matches only its own solution, and a name typed by hand
// must select that file with its full path.
TEST_F(OrdenesSolucion, AbrirListaLasSolucionesDeCualquierNombreYSeEscribenAMano)
{
    // Data-file names with blanks, letters outside ASCII, brackets, wildcard
    // characters and the separators of filter lists: each lists its own
    // solution and no other.
    for (const char* nombre : {"mi horario 2024", "añoé", "horario [1]", "a*b(2)?", "a|b;;c", "HORARIO"}) {
        SCOPED_TRACE(nombre);
        const std::string datos = carpeta_ + "/" + nombre + ".DAT";
        std::strcpy(FicheroDatos, datos.c_str());
        // The data file is on disk, and the listing must not show it.
        bytes::EscribirFichero(datos, {'x'});
        form_->RefrescarTitulo();
        Nueva();
        ASSERT_EQ(PonerAnillo(0, 0), 1);
        const std::string solucion = std::string(nombre) + ".R01";
        // Written directly, so the name needs no dialog.
        ASSERT_EQ(form_->SalvarSolucion(carpeta_ + "/" + solucion), 1);
        // A solution under another base name, which the filter must not list.
        bytes::EscribirFichero(carpeta_ + "/OTRO.R01", {'x'});
        // Cleared so that HaySolucion and session 0 below show what the open read.
        LimpiarSolucion(1);

        ui::EjecutorModalTemporal dialogo([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f)
                return ui::mrCancel;
            const QString elegido = QString::fromUtf8(solucion);
            // The combo shows the base name as it stands: blanks, brackets, * ? | and ; appear in
            // the text unchanged.
            EXPECT_EQ(f->findChild<QComboBox*>("fileTypeCombo")->currentText(),
                      "Archivos de soluciones (" + QString::fromUtf8(nombre) + ".R?" "?)");
            EXPECT_EQ(Listados(*f, elegido), QStringList{elegido});
            // The name typed by hand.
            f->findChild<QLineEdit*>("fileNameEdit")->setText(elegido);
            const QStringList elegidos = f->selectedFiles();
            EXPECT_EQ(elegidos, QStringList{QString::fromUtf8(carpeta_) + "/" + elegido});
            // Ok only when the typed name gives one existing file; otherwise Cancel stops the open
            // from running on a wrong path.
            return elegidos.size() == 1 && QFileInfo::exists(elegidos[0]) ? ui::mrOk : ui::mrCancel;
        });
        form_->AbrirSolClick();
        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(HaySolucion, 1);
        EXPECT_EQ(ObtenerSesion(0)->Hueco, 0);
        EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/" + solucion);
        // The data name and the solution name take one form in the questions.
        SolucionModificada = 1;
        mensajes_.Espera(ui::IDCANCEL, "Solución " + std::string(nombre) + ".r01 ha sido modificada. ¿Salvar?");
        form_->NuevaSolucClick();
        EXPECT_TRUE(mensajes_.Agotado());
        SolucionModificada = 0;
        form_->CerrarSolucionesSinComprobar();
    }
}

// A row naming group ZZ, which the model does not have, makes the data check fail.
TEST_F(OrdenesSolucion, DatosConErroresNoDanSolucion)
{
    Nueva();
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "ZZ", .prof = "P1", .nhoras = "1", .sesi = "1"});
    // With no text given, whatever the check shows is accepted and answered OK.
    mensajes_.Espera(ui::IDOK); // whatever the check says
    form_->NuevaSolucClick();
    // No solution is made and the errors are counted; below, no solution window is in use and the
    // data window is open.
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_NE(NumErrores, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form_->MarcoSolucEnUso[i], 0);
    EXPECT_NE(MarcoDatos, nullptr);
}

// Cancel on the modified question leaves the solution, its placement and its window as they were.
TEST_F(OrdenesSolucion, CancelarLaPreguntaNoCambiaNada)
{
    Nueva();
    ASSERT_EQ(PonerAnillo(0, 0), 1);
    SolucionModificada = 1;
    mensajes_.Espera(ui::IDCANCEL, "Solución HORARIO.r## ha sido modificada. ¿Salvar?");
    form_->NuevaSolucClick();
    EXPECT_TRUE(mensajes_.Agotado());
    EXPECT_EQ(ObtenerSesion(0)->Hueco, 0);
    EXPECT_EQ(form_->MarcoSolucEnUso[0], 1);
    EXPECT_EQ(HaySolucion, 1);
}

} // namespace
