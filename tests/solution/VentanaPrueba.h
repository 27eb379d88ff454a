/*
 * Gives each test a main window, shown inside a fresh temporary folder, with the solution window
 * installed and the model rebuilt by hand. SetUp runs in this order: the folder changes before the
 * form exists, the form is shown and events processed before InstalarSolucion, and the model is
 * filled and session 0 placed before EscribirTablas copies it into the tables. TearDown destroys
 * the form before clearing the installed factories and hooks, and restores the previous folder
 * last. NuevaVentana and Mostrar pump events so each new window or page is in place before the
 * test looks at it.
 */
#pragma once
// A main window in a temporary program folder with the real solution
// window installed, over a small school: teachers P1 and P2, groups 1A and
// 1B, room A1, the working tables of teachers, groups and rooms written from
// the model, and session 0 (MAT, 1A, P1, A1, one period) on Monday period 1.
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "model/Regenerar.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/db/Cursor.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"
#include "solution/InstalarSolucion.h"
#include "solution/MarcoSolucion.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <QApplication>
#include <QMdiArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

class VentanaPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Kept so TearDown can return to the folder the run started in once the temporary one goes
        // away.
        anterior_ = core::CarpetaActual();
        ASSERT_TRUE(core::CambiarCarpetaActual(dir_.path().toStdString()));
        form_ = std::make_unique<TMainForm>();
        form_->resize(1000, 700);
        form_->show();
        QApplication::processEvents();
        InstalarSolucion();
        prueba::ReiniciarModelo(5, 6);
        ReorganizarAuto = 0;
        MediasHoras = 0;
        Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
        mat = prueba::AnadirNomAsg("MAT");
        p1 = prueba::AnadirProf("P1");
        // Names are set so the teachers' table gets a NOMBRE column filled; groups are written
        // without one.
        std::strcpy(ListaProf[p1].NOMBRE, "ANA");
        p2 = prueba::AnadirProf("P2");
        std::strcpy(ListaProf[p2].NOMBRE, "LUIS");
        g1 = prueba::AnadirGrup("1A", "ESO", "1");
        g2 = prueba::AnadirGrup("1B", "ESO", "1");
        a1 = prueba::AnadirAula("A1");
        fila = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "1", .sesi = "1"});
        s0 = prueba::AnadirSesion({.fila = fila, .asig = mat, .grup = g1, .prof = p1, .aula = a1});
        // Slot 0 is day 0, half period 0, that is Monday period 1; PonerAnillo answers 1 when the
        // ring fits there.
        EXPECT_EQ(PonerAnillo(s0, 0), 1);
        // The window then opens on a solution that exists, is regenerated and has no unsaved
        // changes.
        SolucionModificada = 0;
        HaySolucion = 1;
        SolucionRegenerada = 1;
        EscribirTablas();
    }
    void TearDown() override
    {
        form_.reset();
        InstalarFabricaMarcoSoluc(nullptr);
        InstalarFabricaMarcoDatos(nullptr);
        InstalarAlRehacerSesiones(nullptr);
        DatosModificados = 0;
        SolucionModificada = 0;
        HaySolucion = 0;
        MediasHoras = 0;
        ConfiguracionPorDefecto();
        core::CambiarCarpetaActual(anterior_);
    }

    // The teachers', groups' and rooms' working tables from the model.
    static void EscribirTablas()
    {
        // Each call empties its table before appending, so running it again replaces the rows
        // instead of adding to them.
        auto escribir = [](const char* tabla, const EntidadHorario* lista, int n, bool nombre) {
            db::Cursor c("Talvex", tabla);
            c.Open();
            c.EmptyTable();
            for (int i = 0; i < n; ++i) {
                c.Append();
                c.SetAsString("ABREV", lista[i].ABREV);
                if (nombre)
                    c.SetAsString("NOMBRE", lista[i].NOMBRE);
                c.Post();
            }
            c.Close();
        };
        escribir("prof.dbf", ListaProf, NumProf, true);
        escribir("grup.dbf", ListaGrup, NumGrup, false);
        escribir("aula.dbf", ListaAula, NumAula, true);
    }

    TMarcoSolucion* NuevaVentana()
    {
        form_->CrearMarcoSoluc();
        QApplication::processEvents();
        // Yields nullptr when the frame created is not a TMarcoSolucion, so a caller should check
        // it before use.
        return dynamic_cast<TMarcoSolucion*>(MarcoSoluc);
    }
    void Mostrar(TMarcoSolucion* v, QWidget* pagina)
    {
        v->PageControl->setCurrentWidget(pagina);
        QApplication::processEvents();
    }

    QTemporaryDir dir_;
    std::string anterior_;
    MensajesGuion mensajes_;
    std::unique_ptr<TMainForm> form_;
    int mat, p1, p2, g1, g2, a1, fila, s0;
};
