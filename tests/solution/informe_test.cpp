// The placement analysis: the report's exact lines, its flags, the change
// list entries and the rows left displaced.
#include "Escena.h"

#include "model/Marcas.h"
#include "solution/AnalisisColocacion.h"
#include "solution/AnalisisPoner.h"

#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Defined at global scope next to Cambio so EXPECT_EQ on vectors of Cambio can find it. PrintTo
// makes a failing comparison print each entry as {session,new slot,old slot}.
inline bool operator==(const Cambio& a, const Cambio& b)
{
    return a.Sesion == b.Sesion && a.HuecoNuevo == b.HuecoNuevo && a.HuecoViejo == b.HuecoViejo;
}
inline void PrintTo(const Cambio& c, std::ostream* os) { *os << "{" << c.Sesion << "," << c.HuecoNuevo << "," << c.HuecoViejo << "}"; }

namespace {

using namespace escena;
using Lineas = std::vector<std::string>;

// Gathers everything one analysis run produces: the report's lines, both flags, a copy of the
// global change list and the displaced-session array.
struct Resultado {
    Lineas lineas;
    int32_t bloqueo = 0, aviso = 0;
    std::vector<Cambio> cambios;
    int32_t lista[TAM_LISTA_DESPLAZADAS];
};

Resultado Analizar(int hueco)
{
    Resultado r;
    // Starts every entry at -1, so entries the analysis does not write are recognisable.
    std::fill(std::begin(r.lista), std::end(r.lista), -1);
    LineasInforme informe;
    AnalizarPoner(&informe, hueco, r.bloqueo, r.aviso, r.lista);
    r.lineas = LineasDe(informe);
    // Copies the global change list now, since later calls and tests overwrite it.
    r.cambios.assign(ListaCambios, ListaCambios + NumCambios);
    return r;
}

// The report's fixed-width form of a MAT 1A P1 A1 session. The trailing number is the duration in
// hours: a four-half-slot session shows "2.0".
const char* const MAT_1A = "MAT  1A   P1   A1   1.0        ";

// A text of those owners held, as one taken out of its cell; no session held.
void SostenerTexto(const char* prof, const char* grup, const char* aula)
{
    // The copy is taken before Hueco is cleared, so the held copy keeps the text's fields.
    // Clearing SesionEditada makes the analysis treat the text as the held item.
    Texto(0, 0, prof, grup, aula);
    TextoCeldaEditado = *ObtenerTextoCelda(0);
    ObtenerTextoCelda(0)->Hueco = -1;
    SesionEditada = -1;
}

TEST(Informe, NothingHeldOrAPlacedSessionIsBlockedWithoutEntries)
{
    const Escuela e = Nueva();
    // With nothing held, the analysis writes one line, sets the blocking flag and its global copy
    // InformeBloqueado, and records no change.
    Resultado nada = Analizar(0);
    EXPECT_EQ(nada.lineas, Lineas{"Sesión desconocida."});
    EXPECT_EQ(nada.bloqueo, 1);
    EXPECT_EQ(InformeBloqueado, 1);
    EXPECT_TRUE(nada.cambios.empty());

    const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    Colocar(s, 4);
    SesionEditada = s;
    Resultado colocada = Analizar(0);
    EXPECT_EQ(colocada.lineas, Lineas{"Sesión ya colocada."});
    EXPECT_EQ(colocada.bloqueo, 1);
    EXPECT_TRUE(colocada.cambios.empty());
}

TEST(Informe, ATextOnAFreeAvailableCellGivesOneLineAndNoFlag)
{
    Nueva();
    SostenerTexto("P1", "1A", "A1");
    const Resultado r = Analizar(Slot(1, 1));
    // Slot(1, 1) is day index 1, half 1, so hour 1 + 1/2 = 1.5, shown as "MARTES(1.5)".
    EXPECT_EQ(r.lineas, Lineas{"Para poner texto en MARTES(1.5)"});
    EXPECT_EQ(r.bloqueo + r.aviso, 0);
    // Each Cambio is {session, new slot, old slot}. For a text the session field is CAMBIO_TEXTO.
    EXPECT_EQ(r.cambios, (std::vector<Cambio>{Cambio{CAMBIO_TEXTO, Slot(1, 1), -1}}));

    // Without a slot the day and hour are left off, and the first line ends after "en ".
    const Resultado sinHueco = Analizar(-1);
    EXPECT_EQ(sinHueco.lineas.at(0), "Para poner texto en ");
}

TEST(Informe, ATextOverAnotherTextOfItsEntitiesAndASession)
{
    const Escuela e = Nueva();
    // 'x' in a group's grid is reported as a forbidden cell. For a held text it raises only the
    // warning flag, not the block.
    ListaGrup[e.G1A].Cuadro[Slot(0, 4)] = 'x';
    const int x = Sesion1(e.LEN, e.G1B, e.P1, e.A2);
    Colocar(x, Slot(0, 4));
    // Text 3 belongs to group 1A, which the held text shares, so it is announced for deletion.
    // Text 4 belongs only to P3 and is not mentioned.
    Texto(3, Slot(0, 4), "", "1A", "", "viejo");
    Texto(4, Slot(0, 4), "P3", "", "", "ajeno");
    SostenerTexto("P1", "1A", "");
    const Resultado r = Analizar(Slot(0, 4));
    EXPECT_EQ(r.lineas, (Lineas{
                            "Para poner texto en LUNES(3.0)",
                            "Celda prohibida para el grupo 1A",
                            "Se eliminará un texto del prof:  grupo: 1A y aula: . dia: 1 hora: 3.0",
                            "Es necesario desplazar:  ",
                            " - LEN  1B   P1   A2   1.0        ",
                        }));
    EXPECT_EQ(r.bloqueo, 0);
    EXPECT_EQ(r.aviso, 1);
    // The entries follow the report's order: the held text goes in, text 3 comes out of its slot,
    // and session x is displaced.
    EXPECT_EQ(r.cambios, (std::vector<Cambio>{{CAMBIO_TEXTO, Slot(0, 4), -1},
                                              {CAMBIO_TEXTO, -1, Slot(0, 4)},
                                              {x, -1, Slot(0, 4)}}));
}

TEST(Informe, ASessionWithEveryWarning)
{
    const Escuela e = Nueva();
    // A daily maximum of 0 means any placement exceeds the teacher's hours per day.
    ListaProf[e.P1].MAXHDIA = 0;
    // 'p' gives the softer "no deseada" line, where 'x' earlier gave "prohibida".
    ListaGrup[e.G1A].Cuadro[Slot(0, 3)] = 'p';
    const int mismoDia = Sesion1(e.MAT, e.G1A, e.P2, e.A2);
    // Another MAT session of 1A on the same day triggers the "ya existe en ese día" warning.
    Colocar(mismoDia, Slot(0, 8));
    const int estorbo = Sesion1(e.LEN, e.G1A, e.P2, e.A2);
    Colocar(estorbo, Slot(0, 2));
    // The held session spans halves 2 and 3. Text 5 of P1 at half 3 lies inside that span, so it
    // is deleted, reported as "hora: 2.5".
    Texto(5, Slot(0, 3), "P1", "", "", "tapado");
    // Text 6 belongs to group 1B, which s does not use, so it is neither announced nor changed.
    Texto(6, Slot(0, 2), "", "1B", "", "otro grupo");
    const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    SesionEditada = s;

    const Resultado r = Analizar(Slot(0, 2));
    EXPECT_EQ(r.lineas, (Lineas{
                            std::string("Para poner ") + MAT_1A + " en LUNES(2.0)",
                            "MAT  1A   , ya existe en ese día.",
                            "Más horas de las permitidas por profesor y día para P1",
                            "Celda no deseada por el grupo 1A",
                            "Se eliminará un texto del prof: P1 grupo:  y aula: . dia: 1 hora: 2.5",
                            "Es necesario desplazar:  ",
                            " - LEN  1A   P2   A2   1.0        ",
                        }));
    EXPECT_EQ(r.bloqueo, 0);
    EXPECT_EQ(r.aviso, 1);
    EXPECT_EQ(InformeBloqueado, 0);
    EXPECT_EQ(r.cambios, (std::vector<Cambio>{{s, Slot(0, 2), -1},
                                              {CAMBIO_TEXTO, -1, Slot(0, 3)},
                                              {estorbo, -1, Slot(0, 2)}}));
    // The session to displace is also written to the caller's array, in report order.
    EXPECT_EQ(r.lista[0], estorbo);
}

TEST(Informe, DayCountPreferencesAndBreaksAreWarnings)
{
    const Escuela e = Nueva();
    // Setting a break makes a placement across it a warning. The session of four half-slots at
    // Slot(2, 4) gets that line.
    Corte1 = 3;
    std::strcpy(ListaGrup[e.G1A].PREF, "5p0<");
    const int s = Sesion1(e.MAT, e.G1A, e.P1, e.A1, 4);
    SesionEditada = s;
    char pref[TAM_TEXTO_PREF];
    // The expected wording comes from the same code-to-text conversion, converted from
    // Windows-1252, so the test does not repeat the preference text.
    CodigosPrefATexto("5p0<", pref);
    const Resultado r = Analizar(Slot(2, 4));
    EXPECT_EQ(r.lineas, (Lineas{
                            "Para poner MAT  1A   P1   A1   2.0         en MIERCOLES(3.0)",
                            "MAT  1A   , se colocará sobre un corte.",
                            std::string("No se cumplen pref (") + core::Win1252AUtf8(pref) + ") del grupo 1A",
                        }));
    EXPECT_EQ(r.aviso, 1);
}

TEST(Informe, ARingWhoseSecondSessionIsBlockedStopsThere)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    const int c = Sesion1(e.HIS, e.G1B, e.P3, e.LAB);
    prueba::EnlazarAnillo(a, c); // walked a, c, b
    // A fixed P3 session at slot 0 blocks c. The report names it and stops, so b, the ring's third
    // session, is never analysed.
    ColocarFija(prueba::AnadirSesion({.asig = e.HIS, .prof = e.P3, .duracion = 2}), 0);
    // A fixed session of nobody's in particular standing at the slot is not named.
    ColocarFija(prueba::AnadirSesion({.asig = e.LEN, .aula = e.A2, .duracion = 2}), 0);
    SesionEditada = a;

    const Resultado r = Analizar(0);
    EXPECT_EQ(r.lineas, (Lineas{
                            std::string("Para poner ") + MAT_1A + " en LUNES(1.0)",
                            "Para poner HIS  1B   P3   LAB  1.0         en LUNES(1.0)",
                            "Es necesario desplazar una sesión fija: (HIS       P3        1.0        )",
                        }));
    EXPECT_EQ(r.bloqueo, 1);
    EXPECT_EQ(InformeBloqueado, 1);
    // Only the sessions analysed before the block have entries.
    EXPECT_EQ(r.cambios, (std::vector<Cambio>{{a, 0, -1}, {c, 0, -1}}));
}

TEST(Informe, FixedSessionsInTheWayAreNamedByTheFieldsAsStored)
{
    const Escuela e = Nueva();
    // Every fixed session here starts at slot 0, where the held session is analysed.
    auto fija = [](const prueba::SesionPrueba& x) { ColocarFija(prueba::AnadirSesion(x), 0); };
    fija({.asig = e.HIS, .grup = e.G1A, .prof = e.P2, .aula = e.LAB}); // in 1A's way
    fija({.asig = e.LEN, .prof = e.P3});                                // no group, no room, as the session
    fija({.asig = e.LEN, .grup = e.G1B, .aula = e.A2});                 // nothing alike
    SesionEditada = prueba::AnadirSesion({.asig = e.MAT, .grup = e.G1A, .prof = e.P1});
    const Resultado r = Analizar(0);
    EXPECT_EQ(r.lineas, (Lineas{
                            "Para poner MAT  1A   P1        1.0         en LUNES(1.0)",
                            "Es necesario desplazar una sesión fija: (HIS  1A   P2   LAB  1.0        )",
                            "Es necesario desplazar una sesión fija: (LEN       P3        1.0        )",
                        }));
    EXPECT_EQ(r.bloqueo, 1);
}

TEST(Informe, AHeldTextNamesEveryFixedSessionStartingThere)
{
    const Escuela e = Nueva();
    ColocarFija(Sesion1(e.MAT, e.G1A, e.P1, e.A1), Slot(0, 2));
    ColocarFija(Sesion1(e.LEN, e.G1B, e.P2, e.A2), Slot(0, 2));
    // Covers the slot but starts before it.
    ColocarFija(prueba::AnadirSesion({.asig = e.HIS, .prof = e.P3, .aula = e.LAB, .duracion = 4}), Slot(0, 0));
    SostenerTexto("P1", "", "");
    // The four-half-slot HIS session started at Slot(0, 0) is not named. For a held text, only
    // fixed sessions that start at the slot are listed.
    const Resultado r = Analizar(Slot(0, 2));
    EXPECT_EQ(r.lineas, (Lineas{
                            "Para poner texto en LUNES(2.0)",
                            "Es necesario desplazar una sesión fija: (MAT  1A   P1   A1   1.0        )",
                            "Es necesario desplazar una sesión fija: (LEN  1B   P2   A2   1.0        )",
                        }));
    EXPECT_EQ(r.bloqueo, 1);
}

TEST(Informe, TextsAnnouncedAreThoseOfTheSessionsOwnFieldsForEachSession)
{
    const Escuela e = Nueva();
    // P1 teaches both sessions of the ring; a text of P1 and one of P3 stand
    // in the span; the second session is given P3 by reassignment.
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P1, e.A2);
    prueba::EnlazarAnillo(a, b);
    ListaSesiones[b].ProfReasig = e.P3;
    // A high daily maximum keeps the hours warning out of the lines being counted.
    ListaProf[e.P1].MAXHDIA = 12;
    Texto(4, Slot(0, 1), "P1", "", "", "de P1");
    Texto(5, Slot(0, 1), "P3", "", "", "de P3");
    SesionEditada = a;
    const Resultado r = Analizar(Slot(0, 0));
    const std::string deP1 = "Se eliminará un texto del prof: P1 grupo:  y aula: . dia: 1 hora: 1.5";
    // Each ring session looks for texts by its own stored teacher, P1. So the P1 text is announced
    // twice and the P3 text, reachable only through b's reassignment, never.
    EXPECT_EQ(std::count(r.lineas.begin(), r.lineas.end(), deP1), 2) << "once for each session";
    EXPECT_EQ(std::count_if(r.lineas.begin(), r.lineas.end(),
                            [](const std::string& l) { return l.find("prof: P3") != std::string::npos; }),
              0);
}

TEST(Informe, TenRingsInTheWayAreTooMany)
{
    const Escuela e = Nueva();
    ListaProf[e.P1].MAXHDIA = 12;
    // Ten one-half-slot sessions of 1A fill halves 0 to 9. The held session of ten half-slots from
    // slot 0 would have to displace all ten.
    for (int h = 0; h < 10; ++h)
        Colocar(prueba::AnadirSesion({.asig = e.HIS, .grup = e.G1A, .duracion = 1}), h);
    SesionEditada = Sesion1(e.MAT, e.G1A, e.P1, e.A1, 10);
    const Resultado r = Analizar(0);
    ASSERT_GE(r.lineas.size(), 2u);
    EXPECT_EQ(r.lineas[1], "Exceso de sesiones para desplazar.");
    EXPECT_EQ(r.bloqueo, 1);
    EXPECT_EQ(r.lineas.size(), 2u) << "the analysis stops at the blocked session";
}

TEST(Informe, LinesAreCutAndNoneIsDropped)
{
    LineasInforme informe;
    const std::string larga(150, 'a');
    AgregarLinea(&informe, larga.c_str());
    // Each line is cut to 99 characters, here 150 down to 99.
    EXPECT_EQ(informe.Lineas[0], std::string(99, 'a'));
    for (int i = 1; i < 305; ++i)
        AgregarLinea(&informe, std::to_string(i).c_str());
    // No line is dropped however many are added: all 305 remain.
    ASSERT_EQ(informe.Lineas.size(), 305u);
    EXPECT_EQ(informe.Lineas[304], "304");
}

TEST(Informe, AMoveTheChangeListCannotHoldIsBlocked)
{
    const Escuela e = Nueva();
    const int estorbo = Sesion1(e.LEN, e.G1A, e.P2, e.A2);
    Colocar(estorbo, 0);
    // One place is left in the change list. The held session's own entry takes it, so the entry
    // for estorbo has no room.
    for (int i = 0; i < CAPACIDAD_CAMBIOS - 1; ++i)
        AnadirCambio(1, 1, 1);
    // Copies the element just past the capacity, to check below that the full list never writes
    // beyond its end.
    const Cambio centinela = ListaCambios[CAPACIDAD_CAMBIOS];
    SesionEditada = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const Resultado r = Analizar(0);
    EXPECT_EQ(NumCambios, CAPACIDAD_CAMBIOS);
    EXPECT_EQ(ListaCambios[CAPACIDAD_CAMBIOS - 1].Sesion, SesionEditada);
    EXPECT_TRUE(ListaCambios[CAPACIDAD_CAMBIOS] == centinela);
    // The displaced session has no room in the list: the view and the rows
    // left displaced would not show it, so the move is refused.
    EXPECT_EQ(r.lineas, (Lineas{
                            std::string("Para poner ") + MAT_1A + " en LUNES(1.0)",
                            "Es necesario desplazar:  ",
                            " - LEN  1A   P2   A2   1.0        ",
                            "Exceso de sesiones para desplazar.",
                        }));
    EXPECT_EQ(r.bloqueo, 1);
    EXPECT_EQ(InformeBloqueado, 1);
}

TEST(Informe, DisplacedRowsLeaveOutSessionsPutBackByALaterMove)
{
    const Escuela e = Nueva();
    const int a = Sesion1(e.MAT, e.G1A, e.P1, e.A1);
    const int b = Sesion1(e.LEN, e.G1B, e.P2, e.A2);
    // Clears the change list before writing entries by hand.
    NumCambios = 0;
    AnadirCambio(a, -1, 4);
    AnadirCambio(CAMBIO_TEXTO, -1, 6);
    AnadirCambio(b, -1, 8);
    // a is put back at slot 8 by a later entry and the text entry names no session, so only b's
    // row is listed. A -1 ends the list.
    AnadirCambio(a, 8, -1);
    ListarDesplazadas();
    EXPECT_EQ(AsigDesplazadas[0], ListaSesiones[b].FilaAsig);
    EXPECT_EQ(AsigDesplazadas[1], -1);
}

TEST(Informe, EveryDisplacedSessionGivesItsRowEvenPastTwoHundred)
{
    const Escuela e = Nueva();
    NumCambios = 0;
    std::vector<int> sesiones;
    // Three hundred displaced entries give 300 rows in order, with the -1 terminator at index 300.
    for (int i = 0; i < 300; ++i) {
        sesiones.push_back(Sesion1(e.MAT, e.G1A, e.P1, e.A1));
        AnadirCambio(sesiones.back(), -1, 4);
    }
    ListarDesplazadas();
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(AsigDesplazadas[i], ListaSesiones[sesiones[i]].FilaAsig) << i;
    EXPECT_EQ(AsigDesplazadas[300], -1);
}

} // namespace

namespace {

TEST(Informe, TheReportAndTheRoomChoiceShowAtTheCentreOfTheScreen)
{
    QWidget dueno;
    // The owner is small and sits at the screen's corner. The dialogs must centre on the screen,
    // not on their owner.
    dueno.setGeometry(0, 0, 200, 150);
    dueno.show();
    TFormInforme informe(&dueno);
    TFormSelecAulaDialogo aula(&dueno);
    for (QDialog* d : std::initializer_list<QDialog*>{&informe, &aula}) {
        SCOPED_TRACE(d->objectName().toStdString());
        QPoint centro;
        // Records the dialog's centre while it is shown, then cancels it.
        ui::EjecutorModalTemporal ejecutor([&](QDialog& mostrado) {
            centro = mostrado.geometry().center();
            return ui::mrCancel;
        });
        ui::EjecutarModal(*d);
        const QPoint pantalla = d->screen()->availableGeometry().center();
        // A small tolerance allows for frame and rounding differences in placement.
        EXPECT_LE((centro - pantalla).manhattanLength(), 8) << centro.x() << "," << centro.y();
    }
}

} // namespace
