// The preference window's logic over the working tables: loading a teacher's
// marks and text, painting cells with the keys, codes that fix a slot, the
// typed text's normal form, the write-back into the table and into memory
// (and nothing written without a current record), an assignment row shown
// read-only, cut and paste, and the count line.
#include "dataentry/Preferencias.h"

#include "dataentry/Transferencias.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Externos.h"
#include "shell/ArchivoDatos.h"
#include "shell/TDataMod.h"
#include "shell/TablasTrabajo.h"
#include "support/MensajesGuion.h"
#include "support/ModeloPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using prueba_db::CarpetaTemporal;

namespace {

class Preferencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::ReiniciarModelo(5, 6);
        ComprobacionActiva = 0;
        NumErrores = 0;
        prueba::Grupo("1A");
        prueba::AnadirProf("P1", "x.p");
        prueba::AnadirProf("P2");
        prueba::AnadirAula("A1");
        prueba::AnadirNomAsg("MAT");
        CrearTablas(dir.Ruta());
        db::DefinirBaseDatos("Talvex", dir.Ruta());
        dm = std::make_unique<TDataMod>();
        VolcarProfATabla(*dm);
        VolcarAsigATabla(*dm);
        dm->TablaProf.First();
        DatosModificados = 0;
    }
    void TearDown() override
    {
        dm.reset();
        DatosModificados = 0;
        MediasHoras = 0;
    }
    std::string Visible(int desde, int n) { return std::string(e.CuadroVisible + desde, n); }

    CarpetaTemporal dir;
    std::unique_ptr<TDataMod> dm;
    EstadoPref e;
    MensajesGuion mensajes;
};

TEST_F(Preferencias, UnProfesorSeCargaSePintaYSeEscribe)
{
    CargarPrefEntidad(e, 'p', dm->TablaProf);
    RefrescarCuadroPref(e);
    EXPECT_EQ(e.Titulo, "Preferencias: P1");
    EXPECT_EQ(e.EditablePref, 1);
    EXPECT_EQ(Visible(0, 4), "x.p.");

    // Without half periods a mark paints both halves; upper case is a mark,
    // any other key frees the cell, Space cycles in place.
    bool avanzar = false;
    EXPECT_EQ(TeclaCeldaPref(e, 2, 'X', avanzar), 'x');
    EXPECT_TRUE(avanzar);
    FinEdicionCeldaPref(e, 2);
    EXPECT_EQ(std::string(e.CuadroPref, 4), "x.xx");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(TeclaCeldaPref(e, 0, 'q', avanzar), '.');
    FinEdicionCeldaPref(e, 0);
    EXPECT_EQ(TeclaCeldaPref(e, 12, ' ', avanzar), 'p');
    EXPECT_FALSE(avanzar);
    EXPECT_EQ(TeclaCeldaPref(e, 12, ' ', avanzar), 'x');
    FinEdicionCeldaPref(e, 12);
    EXPECT_EQ(TeclaCeldaPref(e, 14, '\r', avanzar), '.');
    EXPECT_TRUE(avanzar);

    DatosModificados = 0;
    EscribirCuadroPref(e, &dm->TablaProf);
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_EQ(dm->TablaProf.AsString("CUAD1").substr(0, 14), "..xx........xx");
    EXPECT_EQ(std::string(ListaProf[0].Cuadro, 14), "..xx........xx");
    // Writing the same marks again changes nothing.
    DatosModificados = 0;
    EscribirCuadroPref(e, &dm->TablaProf);
    EXPECT_EQ(DatosModificados, 0);
}

TEST_F(Preferencias, UnCodigoFijaSusHuecosYElTextoTomaSuFormaNormal)
{
    CargarPrefEntidad(e, 'p', dm->TablaProf);
    EXPECT_TRUE(ValidarTextoPref(e, "lz(0,1)"));
    EXPECT_STREQ(e.TextoPref, "Lz(0,1)");
    EXPECT_FALSE(ValidarTextoPref(e, "Lz(0,1) Mx(0,2)")) << "the blank is not in the normal form";
    EXPECT_TRUE(ValidarTextoPref(e, "Lz(0,1)"));
    // A refused text leaves the one in force, not what was left of it.
    EXPECT_FALSE(ValidarTextoPref(e, "Mx(0,2)Lx(0,"));
    EXPECT_STREQ(e.TextoPref, "Lz(0,1)");
    EscribirTextoPref(e, &dm->TablaProf, &dm->TablaAsig);
    EXPECT_EQ(dm->TablaProf.AsString("PREF"), "Lz(0,1)");
    EXPECT_EQ(DatosModificados, 1);
    EXPECT_STRNE(ListaProf[0].PREF, "") << "the codes reach memory";
    // Monday's first period is fixed by the code: a painted mark goes back.
    EXPECT_EQ(Visible(0, 2), "zz");
    bool avanzar;
    TeclaCeldaPref(e, 0, 'p', avanzar);
    FinEdicionCeldaPref(e, 0);
    EXPECT_EQ(Visible(0, 2), "zz");
    EXPECT_EQ(e.CuadroPref[0], 'x') << "the own mark under the code stays";
}

TEST_F(Preferencias, SinRegistroActualNoSeEscribeNada)
{
    dm->TablaProf.EmptyTable();
    dm->TablaProf.First();
    CargarPrefEntidad(e, 'p', dm->TablaProf);
    EXPECT_EQ(e.TipoPref, 0);
    RefrescarCuadroPref(e);
    EXPECT_EQ(e.Titulo, "Preferencias: ");
    EXPECT_EQ(e.Recuento, "Tot:0.0 Real:0.0 Disp:0.0 ");
    EscribirCuadroPref(e, &dm->TablaProf);
    EscribirTextoPref(e, &dm->TablaProf, &dm->TablaAsig);
    EXPECT_EQ(dm->TablaProf.RecordCount(), 0);
    EXPECT_EQ(DatosModificados, 0);

    // A teacher loaded, then its table emptied under the window: the write
    // finds no record and adds none; memory still follows.
    VolcarProfATabla(*dm);
    CargarPrefEntidad(e, 'p', dm->TablaProf);
    RefrescarCuadroPref(e);
    dm->TablaProf.EmptyTable();
    e.CuadroPref[5] = 'z';
    EscribirCuadroPref(e, &dm->TablaProf);
    EXPECT_EQ(dm->TablaProf.RecordCount(), 0);
    EXPECT_EQ(ListaProf[0].Cuadro[5], 'z');
}

TEST_F(Preferencias, UnaFilaDeAsignaturasSeVeSinPoderCambiarse)
{
    const int f = prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .nhoras = "3",
                                          .sesi = "111"});
    VolcarAsigATabla(*dm);
    dm->TablaAsig.First();
    CargarPrefFilaAsig(e, f, dm->TablaAsig.AsString("PREF"));
    RefrescarCuadroPref(e);
    EXPECT_EQ(e.TipoPref, 's');
    EXPECT_EQ(e.Titulo, "Preferencias: MAT");
    EXPECT_EQ(e.EditablePref, 0);
    EXPECT_EQ(Visible(0, 3), "x.p") << "the teacher's marks";
    bool avanzar;
    TeclaCeldaPref(e, 1, 'x', avanzar);
    FinEdicionCeldaPref(e, 1);
    EXPECT_EQ(Visible(0, 3), "x.p");
    EXPECT_EQ(e.Recuento.substr(0, 18), "Tot:3.0 Real:3.0 D");

    // Copiar on the row, then Pegar on a teacher: its own marks become the
    // row's availability.
    CopiarPref(e);
    dm->TablaProf.Next();
    CargarPrefEntidad(e, 'p', dm->TablaProf);
    RefrescarCuadroPref(e);
    EXPECT_EQ(e.Titulo, "Preferencias: P2");
    PegarPref(e, &dm->TablaAsig);
    EscribirCuadroPref(e, &dm->TablaProf);
    EXPECT_EQ(std::string(ListaProf[1].Cuadro, 3), "x.p");

    // Cortar on the row writes its emptied text at once.
    CargarPrefFilaAsig(e, f, "Lx(0,1)");
    RefrescarCuadroPref(e);
    dm->TablaAsig.Edit();
    dm->TablaAsig.SetAsString("PREF", "Lx(0,1)");
    dm->TablaAsig.Post();
    CortarPref(e, &dm->TablaAsig);
    EXPECT_EQ(dm->TablaAsig.AsString("PREF"), "");
}

TEST_F(Preferencias, LaLineaDeRecuentoDeUnProfesor)
{
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "3", .sesi = "111"});
    prueba::AnadirFilaAsig({.asig = "MAT", .grup = "1A", .prof = "P2", .nhoras = "2", .sesi = "11"});
    CargarPrefEntidad(e, 'p', dm->TablaProf);
    RefrescarCuadroPref(e);
    // 60 slots, one 'x': 59 usable half periods.
    EXPECT_EQ(e.Recuento, "Tot:3.0 Real:3.0 Disp:29.5 ");
}

TEST_F(Preferencias, CeldasYColores)
{
    EXPECT_EQ(HuecoCeldaPref(1, 1), 0);
    EXPECT_EQ(HuecoCeldaPref(2, 1), 1);
    EXPECT_EQ(HuecoCeldaPref(3, 2), 14);
    EXPECT_EQ(HuecoCeldaPref(10, 6), 4 * 12 + 10 + 1);
    EXPECT_EQ(HuecoCeldaPref(11, 1), -1);
    EXPECT_EQ(HuecoCeldaPref(1, 7), -1);
    EXPECT_EQ(UltimaColumnaPref(), 9);
    EXPECT_EQ(ColoresMarcaPref('x').fondo, 0x0000FF);
    EXPECT_EQ(ColoresMarcaPref('a').fondo, 0x00FFFF);
    EXPECT_EQ(ColoresMarcaPref('d').fondo, 0xFFFF00);
    EXPECT_EQ(ColoresMarcaPref('?').fondo, 0xC0C0C0);
}

} // namespace
