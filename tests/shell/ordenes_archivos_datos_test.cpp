// The data file commands of the main window: new data, open, save and save
// as, the question about unsaved edits, the dialogs, the current file and
// caption, and what a failed write or a refused file leaves.
#include "shell/TMainForm.h"

#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/Respaldo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A data window that counts the commits of its page.
class MarcoContador : public TMarcoDatos {
public:
    using TMarcoDatos::TMarcoDatos;
    // Only counts calls: the page is committed once per call, and the save tests expect exactly
    // one before the file is written. It writes nothing into the data set, so saved bytes depend
    // only on what a test changes.
    void CargarPaginaActiva() override { ++commits; }
    int commits = 0;
};

// The exact text the scripted message boxes must match. The name in parentheses is the current
// data set's name, CURSO after SetUp.
const std::string kPregunta = "Archivo actual (CURSO) han sido modificado. ¿Salvar?";
// Shown after every new data command, even when nothing was asked first. Its name is upper case
// while the file name kept is lower case.
const std::string kNuevo = "Se ha habilitado espacio para un nuevo conjunto de datos.\nSu nombre es 'ANONIMO.DAT'";

// Each test runs in a fresh temporary folder made current, with a shown main window and a factory
// that records every data window it builds. A data set is saved there as CURSO.DAT, and its bytes
// are kept as the reference for files that must stay untouched.
class OrdenesArchivosDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        carpeta_ = dir_.path().toStdString();
        anterior_ = core::CarpetaActual();
        // The current folder is changed before the window exists, so every relative file lands in
        // the temporary folder. TearDown restores the folder.
        ASSERT_TRUE(core::CambiarCarpetaActual(carpeta_));
        form_ = std::make_unique<TMainForm>();
        form_->resize(1000, 700);
        form_->show();
        // Each data window the form builds is pushed onto marcos_. Tests count them and compare
        // MarcoDatos with the latest one.
        InstalarFabricaMarcoDatos([this](QWidget* owner) {
            auto* m = new MarcoContador(owner);
            marcos_.push_back(m);
            return m;
        });
        QApplication::processEvents();

        // A data set saved as CURSO.DAT in the data folder, with 7 days.
        prueba::ReiniciarModelo(7, 4);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirProf("P1");
        // DirDatos and FicheroDatos point into the temporary folder, so SalvarDatos writes
        // CURSO.DAT there and the form treats it as the current file.
        std::strcpy(DirDatos, carpeta_.c_str());
        ruta_ = core::Combinar(carpeta_, "CURSO.DAT");
        std::strcpy(FicheroDatos, ruta_.c_str());
        // SalvarDatos returns 1 on success, as asserted. original_ then holds the exact bytes
        // every "untouched" check compares against.
        ASSERT_EQ(SalvarDatos(), 1);
        ASSERT_TRUE(core::LeerArchivo(ruta_, original_));
        // Refreshed so the caption names CURSO. The modified flag is cleared last, so each test
        // starts from a saved, unmodified set.
        form_->RefrescarTitulo();
        DatosModificados = 0;
    }
    void TearDown() override
    {
        // Injected write faults are removed first. The form goes before the factory it uses, and
        // the globals are reset because they outlive the fixture and would leak into the next
        // test.
        core::QuitarFallos();
        form_.reset();
        InstalarFabricaMarcoDatos(nullptr);
        DatosModificados = 0;
        SolucionModificada = 0;
        HaySolucion = 0;
        FicheroDatos[0] = '\0';
        DirDatos[0] = '\0';
        core::CambiarCarpetaActual(anterior_);
    }

    // Answers the next file dialog by choosing `ruta` (empty: cancel) and
    // records what the dialog offered.
    ui::EjecutorModal Elegir(std::string ruta)
    {
        // Runs in place of the modal dialog. It counts the dialog and stores its filters, starting
        // folder, mode and proposed file before answering. An empty path cancels without selecting
        // anything.
        return [this, ruta](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return ui::mrCancel;
            ++dialogos_;
            filtros_ = f->nameFilters();
            carpetaDialogo_ = f->directory().absolutePath().toStdString();
            guardar_ = f->acceptMode() == QFileDialog::AcceptSave;
            // value(0) yields an empty string when the dialog proposes no file.
            propuesto_ = f->selectedFiles().value(0).toStdString();
            if (ruta.empty())
                return ui::mrCancel;
            f->selectFile(QString::fromStdString(ruta));
            return ui::mrOk;
        };
    }
    std::vector<uint8_t> Bytes(const std::string& ruta)
    {
        std::vector<uint8_t> b;
        core::LeerArchivo(ruta, b);
        return b;
    }
    // The caption expected for a file in the temporary folder: "Morvadin", two blanks, then the
    // whole path lower-cased. For folder /tmp/Ab and "CURSO" it is "Morvadin  /tmp/ab/curso".
    QString Titulo(const std::string& nombre) const
    {
        return QStringLiteral("Morvadin  ") + QString::fromStdString(core::Combinar(carpeta_, nombre)).toLower();
    }

    // Deleted with everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
    std::string carpeta_, anterior_, ruta_;
    std::vector<uint8_t> original_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
    // Entries are compared by address only. Windows closed by a command are not removed from this
    // list.
    std::vector<MarcoContador*> marcos_;
    int dialogos_ = 0;
    QStringList filtros_;
    std::string carpetaDialogo_, propuesto_;
    bool guardar_ = false;
};

// Every item must exist and be enabled, in a menu or on a tool bar.
TEST_F(OrdenesArchivosDatos, LosMenusYLasDosBarrasLasOfrecen)
{
    // Both menus, the first tool bar and the first three buttons of the data
    // and solution bars.
    const char* const elementos[] = {"NuevosDatosMenuItem", "AbrirDatosMenuItem", "NuevosDatos", "AbrirDatos",
                                     "SalvarDatos",         "SalvarDatosComo",    "SpeedButton4", "SpeedButton8",
                                     "SpeedButton1",        "SpeedButton2",       "SpeedButton3", "SpeedButton15",
                                     "SpeedButton16",       "SpeedButton17"};
    for (const char* nombre : elementos) {
        // Menu entries are actions, buttons are widgets, so both kinds are searched. The "enabled"
        // property reads the same way on either.
        QObject* o = form_->findChild<QAction*>(nombre);
        if (!o)
            o = form_->findChild<QWidget*>(nombre);
        ASSERT_NE(o, nullptr) << nombre;
        EXPECT_TRUE(o->property("enabled").toBool()) << nombre;
    }
    // The button runs the command.
    mensajes_.Espera(ui::IDOK, kNuevo);
    form_->SpeedButton4->click();
    EXPECT_TRUE(mensajes_.Agotado());
}

TEST_F(OrdenesArchivosDatos, NuevosDatosSinCambiosNoPregunta)
{
    // A data window, a solution window, a solution flag and one error are set up so the test can
    // see the command clear every one of them.
    form_->MostrarMarcoDatos(0);
    form_->CrearMarcoSoluc();
    form_->Soluciones->setEnabled(true);
    HaySolucion = 1;
    NumErrores = 1;
    mensajes_.Espera(ui::IDOK, kNuevo);

    form_->FileNew();

    ASSERT_EQ(mensajes_.Cajas().size(), 1u);
    EXPECT_EQ(mensajes_.Cajas()[0].titulo, "Información");
    EXPECT_EQ(mensajes_.Cajas()[0].icono, ui::Icono::Exclamacion);
    // The file name is lower case in the data folder, although the message says ANONIMO.DAT.
    EXPECT_EQ(std::string(FicheroDatos), core::Combinar(carpeta_, "anonimo.dat"));
    // The solution path is reduced to the data folder with a trailing slash.
    EXPECT_EQ(std::string(FicheroSolucion), carpeta_ + "/");
    EXPECT_STREQ(NombreDatos, "anonimo");
    EXPECT_EQ(form_->windowTitle(), Titulo("anonimo"));
    EXPECT_EQ(NumNomAsg, 0);
    EXPECT_EQ(NumProf, 0);
    EXPECT_EQ(NumErrores, 0);
    EXPECT_EQ(NumDias, 7) << "the week stays";
    EXPECT_EQ(HayDatos, 1);
    EXPECT_EQ(HaySolucion, 0);
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_EQ(ComprobacionActiva, 1);
    // A new data window on the empty set; the solution windows are gone.
    ASSERT_EQ(marcos_.size(), 2u);
    EXPECT_EQ(MarcoDatos, marcos_[1]);
    EXPECT_EQ(ListaMarcoSoluc[0], nullptr);
    EXPECT_FALSE(form_->Soluciones->isEnabled());
    EXPECT_FALSE(form_->Exportar->isEnabled());
    // The original file is untouched.
    EXPECT_EQ(Bytes(ruta_), original_);
}

TEST_F(OrdenesArchivosDatos, LaPreguntaDeSalvarAntesDeNuevosDatos)
{
    struct Caso {
        int respuesta;
        int escrituras; // files written by the answer
    };
    // No runs before Yes. After Yes the file holds P9, so a later No round would no longer find
    // the original bytes.
    for (const Caso c : {Caso{ui::IDNO, 0}, Caso{ui::IDYES, 1}}) {
        SCOPED_TRACE(c.respuesta);
        // A teacher P9 makes the set in memory differ from CURSO.DAT, so only a Yes that writes it
        // changes the file.
        prueba::ReiniciarModelo(7, 4);
        prueba::AnadirProf("P9");
        std::strcpy(FicheroDatos, ruta_.c_str());
        form_->RefrescarTitulo();
        DatosModificados = 1;
        // Two boxes in order: the question, then the new-data information.
        mensajes_.Espera(c.respuesta, kPregunta).Espera(ui::IDOK, kNuevo);
        // The box list grows across rounds, so this round's question is found at this index.
        const std::size_t cajas = mensajes_.Cajas().size();

        form_->FileNew();

        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(mensajes_.Cajas()[cajas].icono, ui::Icono::Pregunta);
        EXPECT_EQ(mensajes_.Cajas()[cajas].botones, ui::Botones::SiNo);
        EXPECT_EQ(NumProf, 0);
        EXPECT_EQ(Bytes(ruta_) != original_, c.escrituras == 1);
    }
}

TEST_F(OrdenesArchivosDatos, UnSiSeguidoDeUnaEscrituraFallidaDetieneLaOrden)
{
    using Orden = void (TMainForm::*)();
    for (Orden orden : {&TMainForm::FileNew, &TMainForm::FileOpen}) {
        form_->MostrarMarcoDatos(0);
        const QPointer<TMarcoDatos> marco = MarcoDatos;
        DatosModificados = 1;
        // The write fails at its renaming step. The error box is expected right after the Yes.
        core::InyectarFalloEscritura(core::Paso::Renombrar);
        mensajes_.Espera(ui::IDYES, kPregunta).Espera(ui::IDOK, "Error al escribir el archivo.");
        // The executor cancels and counts. dialogos_ staying 0 shows that the command stopped
        // before asking for a file.
        ui::EjecutorModalTemporal sinDialogo(Elegir({}));

        (form_.get()->*orden)();

        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(dialogos_, 0) << "no file is asked for";
        // A QPointer becomes null when its window is deleted, so this holds even if a new window
        // got the old address.
        EXPECT_TRUE(marco && MarcoDatos == marco) << "the data window stays";
        EXPECT_EQ(std::string(FicheroDatos), ruta_);
        EXPECT_STREQ(ListaProf[0].ABREV, "P1");
        EXPECT_EQ(NumProf, 1);
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_EQ(Bytes(ruta_), original_);
        // Cleared each round so the second command meets a fault only through its own injection.
        core::QuitarFallos();
    }
}

TEST_F(OrdenesArchivosDatos, UnaSolucionModificadaTambienSePregunta)
{
    SolucionModificada = 1;
    HaySolucion = 1;
    // The question shows the stored extension ".r01", not the path's "R01".
    std::strcpy(ExtSolucion, ".r01");
    std::strcpy(FicheroSolucion, core::Combinar(carpeta_, "CURSO.R01").c_str());
    mensajes_.Espera(ui::IDNO, "Solución CURSO.r01 ha sido modificada. ¿Salvar?").Espera(ui::IDOK, kNuevo);
    form_->FileNew();
    EXPECT_TRUE(mensajes_.Agotado());
    // Answering No still clears the solution's modified flag.
    EXPECT_EQ(SolucionModificada, 0);
}

TEST_F(OrdenesArchivosDatos, AbrirDatosLeeElArchivoElegidoYAbreLaVentana)
{
    // Another data set in memory; the file on disk holds P1.
    prueba::ReiniciarModelo(5, 6);
    prueba::AnadirProf("OTRO");
    std::strcpy(FicheroDatos, core::Combinar(carpeta_, "OTRO.DAT").c_str());
    // The dialog starts in DirDatos ("/"). After opening, DirDatos becomes the chosen file's
    // folder.
    std::strcpy(DirDatos, "/");
    // A solution window exists before opening, so its removal can be checked.
    form_->CrearMarcoSoluc();

    // A lower-case extension passes; the name keeps its case.
    const std::string minusculas = core::Combinar(carpeta_, "Curso2.dat");
    // The saved bytes copied under a name with a lower-case extension.
    ASSERT_TRUE(core::EscribirArchivo(minusculas, original_.data(), original_.size()));
    ui::EjecutorModalTemporal elegir(Elegir(minusculas));
    form_->FileOpen();

    EXPECT_EQ(dialogos_, 1);
    EXPECT_FALSE(guardar_);
    EXPECT_EQ(filtros_, QStringList{"Archivos de datos de Talvex (*.dat *.DAT)"});
    EXPECT_EQ(carpetaDialogo_, "/");
    EXPECT_EQ(std::string(FicheroDatos), minusculas);
    EXPECT_EQ(NumProf, 1);
    EXPECT_STREQ(ListaProf[0].ABREV, "P1");
    EXPECT_EQ(NumDias, 7);
    EXPECT_EQ(form_->windowTitle(), Titulo("Curso2"));
    EXPECT_EQ(std::string(DirDatos), carpeta_);
    ASSERT_FALSE(marcos_.empty());
    EXPECT_EQ(MarcoDatos, marcos_.back());
    EXPECT_EQ(form_->Tag, 0) << "tables rebuilt from memory";
    EXPECT_EQ(ListaMarcoSoluc[0], nullptr);
    EXPECT_FALSE(form_->Soluciones->isEnabled());
}

TEST_F(OrdenesArchivosDatos, AbrirDatosQueNoLlegaALeerDejaElArchivoActual)
{
    // One file with the wrong extension and one with the right extension but content that is not a
    // data set.
    const std::string texto = core::Combinar(carpeta_, "notas.txt");
    const std::string malo = core::Combinar(carpeta_, "MALO.DAT");
    ASSERT_TRUE(core::EscribirArchivo(texto, "x", 1));
    ASSERT_TRUE(core::EscribirArchivo(malo, "basura", 6));
    struct Caso {
        std::string eleccion;
        std::vector<std::string> mensajes;
    };
    // Cancel shows no message; each refusal shows exactly one, in the order checked by the
    // command: extension, opening, content.
    const Caso casos[] = {
        {"", {}},
        {texto, {"La extensión debe ser 'DAT'"}},
        {core::Combinar(carpeta_, "FALTA.DAT"), {"Imposible abrir archivo."}},
        {malo, {"Fichero de datos incompatible."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.eleccion);
        // Each case first restores the CURSO set in memory with its window open and unmodified.
        prueba::ReiniciarModelo(7, 4);
        prueba::AnadirNomAsg("MAT");
        prueba::AnadirProf("P1");
        std::strcpy(FicheroDatos, ruta_.c_str());
        form_->RefrescarTitulo();
        form_->MostrarMarcoDatos(0);
        // Guarded: the new window may take the freed one's address.
        const QPointer<TMarcoDatos> antes = MarcoDatos;
        DatosModificados = 0;
        for (const std::string& m : c.mensajes)
            mensajes_.Espera(ui::IDOK, m);
        ui::EjecutorModalTemporal elegir(Elegir(c.eleccion));

        form_->FileOpen();

        EXPECT_TRUE(mensajes_.Agotado());
        // The windows were closed before the dialog; the data set still in
        // memory is shown again, as before the command, and is not marked
        // modified by it.
        EXPECT_TRUE(antes.isNull());
        ASSERT_NE(MarcoDatos, nullptr);
        EXPECT_EQ(form_->ClientArea->activeSubWindow(), MarcoDatos);
        EXPECT_EQ(DatosModificados, 0);
        EXPECT_EQ(std::string(FicheroDatos), ruta_);
        EXPECT_STREQ(NombreDatos, "CURSO");
        EXPECT_EQ(form_->windowTitle(), Titulo("CURSO"));
        EXPECT_EQ(NumProf, 1);
        EXPECT_EQ(HayDatos, 1);

        // A save then writes the file's own data: never another data set
        // over the current file.
        form_->SalvarDatosClick();
        EXPECT_EQ(Bytes(ruta_), original_);
        EXPECT_EQ(Bytes(malo), (std::vector<uint8_t>{'b', 'a', 's', 'u', 'r', 'a'}));
    }
}

// A school's file is never replaced by what a refused file left: whatever
// the reason of the refusal, the school stays open as it was, and every road
// that writes a data set writes the school's own bytes.
TEST_F(OrdenesArchivosDatos, UnArchivoRechazadoDejaAbiertaLaEscuelaYNadaEscribeSobreSuArchivo)
{
    // The example school from the source tree. The size check confirms the full file was read.
    const std::vector<uint8_t> escuela = Bytes(std::string(MORVADIN_SOURCE_DIR) + "/examples/instituto.DAT");
    ASSERT_GT(escuela.size(), 30000u);
    // The header's end: the signature word and fifteen integers.
    std::size_t finCabecera = 0;
    {
        // The header is parsed from the first 200 bytes. p starts at the blank after the signature
        // (index 13), and each pass skips blanks, then digits. The first pass lands on 14, the
        // "5", then stops at 15. After fifteen passes p sits on the blank after the last integer.
        const std::string texto(escuela.begin(), escuela.begin() + 200);
        std::size_t p = texto.find(' ');
        for (int k = 0; k < 15; ++k)
            p = texto.find_first_not_of("0123456789", texto.find_first_not_of(' ', p));
        finCabecera = p;
        ASSERT_EQ(texto[finCabecera], ' ');
    }
    const std::string cabecera(escuela.begin(), escuela.begin() + finCabecera);
    // rfind at position 0 matches only a prefix. The ninth integer, 60, is the teacher count
    // asserted after opening.
    ASSERT_EQ(cabecera.rfind("TALVEX-VD.15E 5 6 3 0 5 1 35 30 60 47 422 ", 0), 0u) << cabecera;
    // The school's blocks under another header.
    auto conCabecera = [&](const std::string& otra) {
        std::vector<uint8_t> f(otra.begin(), otra.end());
        f.insert(f.end(), escuela.begin() + finCabecera, escuela.end());
        return f;
    };
    const std::string incompatible = "Fichero de datos incompatible.";
    const std::string noCabe = "Este archivo no cabe en la memoria.";
    struct Rechazo {
        const char* nombre;
        std::vector<uint8_t> bytes;
        std::string mensaje;
    };
    // Each refusal names the reason it must be refused for. The header variants keep the school's
    // blocks. "ocho días" turns the first integer, 5, into 8. "401 profesores" turns 60 into 401
    // and zeroes the last four integers. "otro tamaño" drops the final byte.
    const Rechazo rechazos[] = {
        {"vacío", {}, incompatible},
        {"ceros", std::vector<uint8_t>(escuela.size(), 0), incompatible},
        {"cabecera sin su blanco final", std::vector<uint8_t>(cabecera.begin(), cabecera.end()), incompatible},
        {"ocho días", conCabecera("TALVEX-VD.15E 8" + cabecera.substr(15)), incompatible},
        {"401 profesores", conCabecera("TALVEX-VD.15E 5 6 3 0 5 1 35 30 401 47 422 0 0 0 0"), noCabe},
        {"otro tamaño", std::vector<uint8_t>(escuela.begin(), escuela.end() - 1), incompatible},
    };

    // The school, the file to be refused, and the backup that the automatic copy writes.
    const std::string archivo = core::Combinar(carpeta_, "INSTITUTO.DAT");
    const std::string rechazado = core::Combinar(carpeta_, "RECHAZO.DAT");
    const std::string respaldo = core::Combinar(carpeta_, "RESPALDO.DAT");
    const std::string pregunta = "Archivo actual (INSTITUTO) han sido modificado. ¿Salvar?";
    struct Camino {
        const char* nombre;
        std::function<void()> escribir;
    };
    // Every command that can write the data set. Each must write the school's bytes and nothing
    // over its file.
    const Camino caminos[] = {
        {"Salvar datos", [&] { form_->SalvarDatosClick(); }},
        {"Salvar datos como",
         [&] {
             ui::EjecutorModalTemporal elegir(Elegir(archivo));
             form_->SalvarDatosComoClick();
             EXPECT_EQ(propuesto_, archivo) << "the school's own file is proposed";
         }},
        {"la pregunta de Abrir datos",
         [&] {
             mensajes_.Espera(ui::IDYES, pregunta);
             ui::EjecutorModalTemporal cancelar(Elegir({}));
             form_->FileOpen();
         }},
        {"la pregunta de Nuevos datos",
         [&] {
             mensajes_.Espera(ui::IDYES, pregunta).Espera(ui::IDOK, kNuevo);
             form_->FileNew();
         }},
        {"la pregunta de Salir",
         [&] {
             mensajes_.Espera(ui::IDYES, pregunta);
             // After Yes and a successful save the window accepts closing.
             EXPECT_TRUE(form_->close());
         }},
        {"la copia automática",
         [&] {
             // Zeroed timestamps make both the check and the backup due at once.
             form_->Temporizador->UltimaComprobacion = 0;
             form_->Temporizador->UltimoRespaldo = 0;
             ComprobarRespaldo(form_->Temporizador);
             EXPECT_EQ(Bytes(respaldo), escuela) << "the backup is the school";
         }},
    };

    for (const Rechazo& r : rechazos) {
        for (const Camino& c : caminos) {
            SCOPED_TRACE(std::string(r.nombre) + ", luego " + c.nombre);
            // A fresh form for each pair, since closing or new data would carry state into the
            // next path.
            form_.reset();
            form_ = std::make_unique<TMainForm>();
            form_->resize(1000, 700);
            form_->show();
            ASSERT_TRUE(core::EscribirArchivo(archivo, escuela.data(), escuela.size()));
            ASSERT_TRUE(core::EscribirArchivo(rechazado, r.bytes.data(), r.bytes.size()));
            // Deleted so the backup path can only pass by writing a new backup.
            core::Borrar(respaldo);
            DatosModificados = 0;
            {
                ui::EjecutorModalTemporal elegir(Elegir(archivo));
                form_->FileOpen();
            }
            ASSERT_TRUE(mensajes_.Agotado());
            ASSERT_EQ(HayDatos, 1);
            ASSERT_EQ(NumProf, 60);
            // Counts of the opened school, compared again after the refusal.
            const std::vector<int32_t> cuentas = {NumNomAsg, NumGrup, NumProf, NumAula, NumFilasAsig,
                                                  NumAsigProf, NumDias, NumHoras};

            // Exactly one box, with the reason this file is refused.
            mensajes_.Espera(ui::IDOK, r.mensaje);
            {
                ui::EjecutorModalTemporal elegir(Elegir(rechazado));
                form_->FileOpen();
            }
            ASSERT_TRUE(mensajes_.Agotado());
            // The school is still the data set open, unmodified, under its name.
            EXPECT_EQ(HayDatos, 1);
            EXPECT_EQ(DatosModificados, 0);
            EXPECT_EQ((std::vector<int32_t>{NumNomAsg, NumGrup, NumProf, NumAula, NumFilasAsig, NumAsigProf,
                                            NumDias, NumHoras}),
                      cuentas);
            EXPECT_EQ(std::string(FicheroDatos), archivo);
            EXPECT_STREQ(NombreDatos, "INSTITUTO");
            EXPECT_EQ(form_->windowTitle(), Titulo("INSTITUTO"));
            EXPECT_NE(MarcoDatos, nullptr) << "the data window shows the school again";

            // An edit made and undone in the data window still counts as one.
            DatosModificados = 1;
            // With the flag set, every question is asked and every write happens. The file must
            // still equal the school because the data never changed.
            c.escribir();
            EXPECT_TRUE(mensajes_.Agotado());
            EXPECT_EQ(Bytes(archivo), escuela);
            EXPECT_EQ(Bytes(rechazado), r.bytes);
        }
    }
}

TEST_F(OrdenesArchivosDatos, SalvarDatosEscribeElArchivoActualTrasComprometerLaPagina)
{
    form_->MostrarMarcoDatos(0);
    auto* marco = static_cast<MarcoContador*>(MarcoDatos);
    // A changed abbreviation makes the written file differ from original_.
    std::strcpy(ListaProf[0].ABREV, "P2");
    DatosModificados = 1;
    ui::EjecutorModalTemporal sinDialogo(Elegir({}));

    form_->SalvarDatosClick();

    EXPECT_EQ(dialogos_, 0);
    EXPECT_EQ(marco->commits, 1);
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_NE(Bytes(ruta_), original_);
    EXPECT_EQ(form_->windowTitle(), Titulo("CURSO"));
}

TEST_F(OrdenesArchivosDatos, SalvarDatosDeUnConjuntoAnonimoPideNombre)
{
    // Each spelling of the anonymous name opens a save dialog whatever its case. Cancelling must
    // write nothing under that name.
    for (const char* nombre : {"anonimo.dat", "ANONIMO.DAT", "AnOnImO.dat"}) {
        SCOPED_TRACE(nombre);
        std::strcpy(FicheroDatos, core::Combinar(carpeta_, nombre).c_str());
        form_->RefrescarTitulo();
        dialogos_ = 0;
        ui::EjecutorModalTemporal cancelar(Elegir({}));
        form_->SalvarDatosClick();
        EXPECT_EQ(dialogos_, 1);
        EXPECT_TRUE(guardar_);
        EXPECT_FALSE(core::Existe(core::Combinar(carpeta_, nombre)));
    }
}

TEST_F(OrdenesArchivosDatos, SalvarDatosComoCambiaLaExtensionYElArchivoActual)
{
    form_->MostrarMarcoDatos(0);
    auto* marco = static_cast<MarcoContador*>(MarcoDatos);
    DatosModificados = 1;
    // An unrelated data folder shows that Save As leaves DirDatos alone.
    const std::string otra = core::Combinar(carpeta_, "otra");
    std::strcpy(DirDatos, otra.c_str());
    // A .txt choice is written with the extension DAT. The .txt file is never made, and a CFG file
    // appears beside the new name.
    const std::string elegido = core::Combinar(carpeta_, "nuevo.txt");
    ui::EjecutorModalTemporal elegir(Elegir(elegido));

    form_->SalvarDatosComoClick();

    EXPECT_TRUE(guardar_);
    // The filter shows the current file's name with a lower-case extension.
    EXPECT_EQ(filtros_, QStringList{"Archivos de datos de Talvex (CURSO.dat) (*.dat *.DAT)"});
    EXPECT_EQ(propuesto_, ruta_);
    const std::string escrito = core::Combinar(carpeta_, "nuevo.DAT");
    EXPECT_EQ(std::string(FicheroDatos), escrito);
    // The committed page changes nothing, so the new file equals the one saved in SetUp.
    EXPECT_EQ(Bytes(escrito), original_);
    EXPECT_FALSE(core::Existe(elegido));
    EXPECT_TRUE(core::Existe(core::Combinar(carpeta_, "nuevo.CFG"))) << "the settings follow the new name";
    EXPECT_EQ(marco->commits, 1);
    EXPECT_EQ(DatosModificados, 0);
    EXPECT_STREQ(NombreDatos, "nuevo");
    EXPECT_EQ(form_->windowTitle(), Titulo("nuevo"));
    EXPECT_EQ(std::string(DirDatos), otra) << "the data folder stays";
}

TEST_F(OrdenesArchivosDatos, SalvarDatosComoCanceladoOFallidoNoCambiaNada)
{
    const std::string otro = core::Combinar(carpeta_, "OTRO.DAT");
    // One cancelled round and one failed write. Both must leave the file names, caption and
    // modified flag as they were, with no OTRO files on disk.
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        DatosModificados = 1;
        if (falla) {
            // The write fails at its renaming step, so neither OTRO.DAT nor OTRO.CFG may remain. A
            // single error box is expected.
            core::InyectarFalloEscritura(core::Paso::Renombrar);
            mensajes_.Espera(ui::IDOK, "Error al escribir el archivo.");
        }
        ui::EjecutorModalTemporal elegir(Elegir(falla ? otro : std::string()));

        form_->SalvarDatosComoClick();

        EXPECT_TRUE(mensajes_.Agotado());
        EXPECT_EQ(std::string(FicheroDatos), ruta_);
        EXPECT_STREQ(NombreDatos, "CURSO");
        EXPECT_EQ(form_->windowTitle(), Titulo("CURSO"));
        EXPECT_EQ(DatosModificados, 1);
        EXPECT_FALSE(core::Existe(otro));
        EXPECT_FALSE(core::Existe(core::Combinar(carpeta_, "OTRO.CFG")));
    }
}

} // namespace
