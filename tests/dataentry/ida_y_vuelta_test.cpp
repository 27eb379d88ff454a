// What the program saves it opens again unchanged and without a word. A data
// set built by each road into the data set (typed into the tabs, imported,
// changed by replace-all, a saved state restored) is saved, opened and saved
// again: the two files are byte for byte the same, and the open says
// nothing. A row the file could not give back (no subject, something else
// typed) keeps the planner's saves from writing, named while it can still
// be completed.
#include "dataentry/BuscarReemplazar.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/core/Rutas.h"
#include "platform/core/Texto.h"
#include "shell/ArchivoDatos.h"
#include "shell/EstadosGuardados.h"
#include "shell/IntercambioDBase.h"
#include "shell/TDataMod.h"
#include "support/PruebaEjemplo.h"

#include <QApplication>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Texto(const char* campo, std::size_t tam) { return std::string(campo, strnlen(campo, tam)); }

// A record typed into a tab's table: appended (posted with its defaults, as
// the grid does), then its fields.
void Teclear(db::Cursor& t, std::initializer_list<std::pair<const char*, std::string>> campos)
{
    t.Append();
    t.Edit();
    for (const auto& [campo, valor] : campos)
        t.SetAsString(campo, valor);
    ASSERT_TRUE(t.Post());
}

class IdaYVuelta : public prueba::PruebaEjemplo {
protected:
    void Preparar() override
    {
        PruebaEjemplo::Preparar();
        InstalarIntercambioDBase(*form_);
    }

    std::string Ruta(const std::string& nombre) const { return dir_.filePath(QString::fromStdString(nombre)).toStdString(); }

    // Saved by the planner's own save, opened (every tab shown and left) and
    // saved again: the same bytes, and not a word from the open.
    void IdaYVueltaIgual()
    {
        const std::string ida = Ruta("ida.DAT"), vuelta = Ruta("vuelta.DAT");
        ASSERT_EQ(form_->SalvarDatos(ida), 1);
        form_->CerrarVentanasHijas();
        prueba::ReiniciarModelo();
        const std::size_t cajas = mensajes_.Cajas().size();
        ASSERT_EQ(form_->CargarDatos(ida), 1);
        EXPECT_EQ(DatosModificados, 0);
        TMarcoDatosEntrada* m = MostrarVentanaDatos();
        ASSERT_NE(m, nullptr);
        for (int k = 0; k < m->PageControl->count(); ++k) {
            m->PageControl->setCurrentIndex(k);
            QApplication::processEvents();
        }
        m->PageControl->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_EQ(mensajes_.Cajas().size(), cajas) << "the open said something";
        EXPECT_EQ(DatosModificados, 0) << "nothing was changed";
        ASSERT_EQ(form_->SalvarDatos(vuelta), 1);
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(core::LeerArchivo(ida, a));
        ASSERT_TRUE(core::LeerArchivo(vuelta, b));
        ASSERT_EQ(a.size(), b.size());
        std::size_t k = 0;
        while (k < a.size() && a[k] == b[k])
            ++k;
        EXPECT_EQ(k, a.size()) << "first difference at byte " << k;
    }
};

TEST_F(IdaYVuelta, PorCadaCaminoLoSalvadoVuelveIgualYSinUnaPalabra)
{
    struct Camino {
        const char* nombre;
        std::function<void()> construir;
    };
    const Camino caminos[] = {
        {"typed into every tab of a new data set", [&] {
             form_->CerrarVentanasHijas();
             prueba::ReiniciarModelo();
             HayDatos = 1;
             std::strcpy(FicheroDatos, ruta_.c_str());
             TMarcoDatosEntrada* m = MostrarVentanaDatos();
             ASSERT_NE(m, nullptr);
             TDataMod& dm = *DataMod;
             m->MostrarPagina(m->TabNomAsg);
             Teclear(dm.TablaNomAsg, {{"ABREV", "MAT"}, {"NOMBRE", "Matem\xE1ticas"}});
             // Groups with their abbreviation alone: level, course and group
             // are taken from it, as the file's reader takes them.
             m->MostrarPagina(m->TabGrupos);
             Teclear(dm.TablaGrup, {{"ABREV", "1A"}});
             Teclear(dm.TablaGrup, {{"ABREV", "ES2B"}, {"TURNO", "M"}});
             m->MostrarPagina(m->TabProfes);
             Teclear(dm.TablaProf, {{"ABREV", "SMR"}, {"NOMBRE", "Sara"}, {"DEPART", "Ciencias"}});
             m->MostrarPagina(m->TabAulas);
             Teclear(dm.TablaAula, {{"ABREV", "A1"}, {"EDIFICIO", "B"}});
             m->MostrarPagina(m->TabAsig);
             Teclear(dm.TablaAsig, {{"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "SMR"}, {"AULA", "A1"},
                                    {"NHORAS", "1\xBD"}, {"SESI", "1\xBD"}});
             Teclear(dm.TablaAsig, {{"ASIG", "MAT"}, {"GRUP", "ES2B"}, {"PROF", "SMR"}, {"NHORAS", "2"},
                                    {"SESI", "11"}, {"PREF", "L(1,2)"}});
             m->MostrarPagina(m->TabNomAsg);
             ASSERT_EQ(NumGrup, 2);
             EXPECT_EQ(Texto(ListaGrup[0].NIVEL, 6) + Texto(ListaGrup[0].CURSO, 4) + Texto(ListaGrup[0].GRUPO, 2),
                       "11A");
             EXPECT_EQ(Texto(ListaGrup[1].NIVEL, 6) + Texto(ListaGrup[1].CURSO, 4) + Texto(ListaGrup[1].GRUPO, 2),
                       "ES2B");
             // The groups' tab shows what the data set holds.
             dm.TablaGrup.First();
             EXPECT_EQ(dm.TablaGrup.AsString("NIVEL"), "1");
             EXPECT_EQ(dm.TablaGrup.AsString("GRUPO"), "A");
         }},
        {"imported from the exported tables", [&] {
             ASSERT_NE(Abrir(), nullptr);
             mensajes_.Espera(ui::IDOK).Espera(ui::IDOK, "Proceso terminado");
             form_->ExportarClick();
             ASSERT_TRUE(mensajes_.Agotado());
             const std::string exportados = Ruta("Export"), importados = Ruta("Import");
             for (const std::string& n : core::Listar(importados, "*"))
                 core::Borrar(core::Combinar(importados, n));
             for (const std::string& n : core::Listar(exportados, "*")) {
                 if (!core::IgualesSinMayusculas(core::DividirRuta(n).nombre, "soluc")) {
                     ASSERT_TRUE(core::Copiar(core::Combinar(exportados, n), core::Combinar(importados, n)));
                 }
             }
             DatosModificados = 0;
             mensajes_.Espera(ui::IDOK);
             form_->ImportardatosdesdearchivosDBase2Click();
             ASSERT_TRUE(mensajes_.Agotado());
             ASSERT_GT(NumFilasAsig, 0);
         }},
        {"changed by replace-all", [&] {
             TMarcoDatosEntrada* m = Abrir();
             ASSERT_NE(m, nullptr);
             TDataMod& dm = *DataMod;
             // A group's level, course and group emptied: they come back
             // from its abbreviation.
             m->MostrarPagina(m->TabGrupos);
             const EntidadHorario& g = ListaGrup[0];
             OpcionesBuscar exacta;
             exacta.palabraCompleta = true;
             for (auto [campo, valor] : {std::pair{"NIVEL", Texto(g.NIVEL, sizeof g.NIVEL)},
                                         {"CURSO", Texto(g.CURSO, sizeof g.CURSO)},
                                         {"GRUPO", Texto(g.GRUPO, sizeof g.GRUPO)}}) {
                 dm.TablaGrup.First();
                 EXPECT_GT(ReemplazarTodo(dm.TablaGrup, campo, valor, "", exacta), 0) << campo;
             }
             // A teacher's rows given to another.
             m->MostrarPagina(m->TabAsig);
             dm.TablaAsig.First();
             EXPECT_GT(ReemplazarTodo(dm.TablaAsig, "PROF", Texto(ListaProf[0].ABREV, 5),
                                      Texto(ListaProf[1].ABREV, 5), exacta),
                       0);
             m->MostrarPagina(m->TabNomAsg);
         }},
        {"a saved state restored", [&] {
             ASSERT_NE(Abrir(), nullptr);
             std::strcpy(FicheroDatos, ruta_.c_str());
             ASSERT_EQ(SalvarEstadoActual(), 1);
             ASSERT_EQ(RecuperarEstado(1), 1);
             EXPECT_EQ(DatosModificados, 1);
         }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        c.construir();
        if (HasFatalFailure())
            return;
        IdaYVueltaIgual();
    }
}

TEST_F(IdaYVuelta, UnaFilaSinAsignaturaSeNombraAntesDeSalvarYSeCompletaDondeEsta)
{
    struct Camino {
        const char* nombre;
        // Leaves a row with no subject in the assignment table; its index.
        std::function<int(TDataMod&)> dejar;
    };
    const Camino caminos[] = {
        {"a row typed with a teacher and no subject", [](TDataMod& dm) {
             Teclear(dm.TablaAsig, {{"PROF", Texto(ListaProf[0].ABREV, 5)}, {"NHORAS", "2"}});
             return dm.TablaAsig.RecordCount() - 1;
         }},
        {"a subject emptied by replace-all", [](TDataMod& dm) {
             // The first row whose subject no other row has.
             int fila = -1;
             for (int i = 0; i < NumFilasAsig && fila < 0; ++i) {
                 int iguales = 0;
                 for (int k = 0; k < NumFilasAsig; ++k)
                     iguales += std::strcmp(ObtenerFilaAsig(i)->ASIG, ObtenerFilaAsig(k)->ASIG) == 0;
                 if (iguales == 1)
                     fila = i;
             }
             EXPECT_GE(fila, 0);
             const FilaAsig& f = *ObtenerFilaAsig(fila);
             OpcionesBuscar exacta;
             exacta.palabraCompleta = true;
             dm.TablaAsig.First();
             EXPECT_EQ(ReemplazarTodo(dm.TablaAsig, "ASIG", Texto(f.ASIG, sizeof f.ASIG), "", exacta), 1);
             return fila;
         }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        TMarcoDatosEntrada* m = Abrir();
        ASSERT_NE(m, nullptr);
        TDataMod& dm = *DataMod;
        m->MostrarPagina(m->TabAsig);
        // Memory in the table's order, as every commit leaves it.
        m->CargarPaginaActiva();
        const int fila = c.dejar(dm);
        ASSERT_GE(fila, 0);

        // Every save of the planner's names it and writes nothing.
        const std::string prefijo = "No se han salvado los datos: al abrir el archivo se perdería lo que tienen "
                                    "estas filas.\n\nEstas filas de Asignaturas no tienen asignatura (una "
                                    "asignatura vacía borra la fila):\nFila " +
                                    std::to_string(fila + 1) + ": ";
        const auto nombrada = [&] {
            ASSERT_FALSE(mensajes_.Cajas().empty());
            const std::string& texto = mensajes_.Cajas().back().texto;
            EXPECT_EQ(texto.rfind(prefijo, 0), 0u) << texto;
            EXPECT_NE(texto.find("\n\nEscriba la asignatura de cada una, o bórrela, y vuelva a salvar."),
                      std::string::npos);
        };
        std::strcpy(FicheroDatos, ruta_.c_str());
        mensajes_.Espera(ui::IDOK);
        EXPECT_EQ(form_->SalvarDatos(), 0);
        nombrada();
        mensajes_.Espera(ui::IDOK);
        EXPECT_EQ(SalvarEstadoActual(), 0);
        nombrada();
        EXPECT_TRUE(mensajes_.Agotado());
        std::vector<uint8_t> enDisco;
        ASSERT_TRUE(core::LeerArchivo(ruta_, enDisco));
        EXPECT_EQ(enDisco, original_);
        EXPECT_TRUE(core::Listar(dir_.path().toStdString(), "instituto.Z*").empty());
        EXPECT_EQ(DatosModificados, 1);

        // The row stays in the grid, also once the window is built again
        // from memory.
        form_->CerrarVentanasHijas();
        m = MostrarVentanaDatos();
        ASSERT_NE(m, nullptr);
        m->MostrarPagina(m->TabAsig);
        dm.TablaAsig.First();
        dm.TablaAsig.MoveBy(fila);
        EXPECT_EQ(dm.TablaAsig.AsString("ASIG"), "");
        EXPECT_NE(dm.TablaAsig.AsString("PROF") + dm.TablaAsig.AsString("GRUP"), "");

        // Completed where it stands, it is saved and comes back.
        dm.TablaAsig.Edit();
        dm.TablaAsig.SetAsString("ASIG", Texto(ListaNomAsg[0].ABREV, sizeof ListaNomAsg[0].ABREV));
        ASSERT_TRUE(dm.TablaAsig.Post());
        IdaYVueltaIgual();
        ASSERT_GT(NumFilasAsig, fila);
        EXPECT_STREQ(ObtenerFilaAsig(fila)->ASIG, ListaNomAsg[0].ABREV);
    }
}

} // namespace
