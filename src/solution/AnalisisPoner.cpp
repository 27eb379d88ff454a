/*
 * Works out what placing the edited session's ring, or the held cell text, at a slot would do. The
 * result has four parts: report lines for the planner, a block flag, a warning flag, and the
 * change-list entries the move needs. AnalizarPoner resets the module state (InformeBloqueado and
 * cambiosPerdidos) and sends the work to AnalizarTexto or AnalizarSesion. BloquearSiPerdidos then
 * turns any refused change entry into a block. The analyses fill the caller's displaced list
 * through AnalisisColocacion, and BloqueDesplazadas turns each listed ring into lines and removal
 * entries. ListarDesplazadas later reads the change list to gather the rows of the sessions taken
 * out and not put back.
 */
#include "solution/AnalisisPoner.h"

#include "generator/DescribirSesion.h"
#include "generator/ServiciosSolucion.h"
#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "shell/Configuracion.h"
#include "solution/AnalisisColocacion.h"
#include "solution/Seleccion.h"

#include <algorithm>
#include <cstring>
#include <string>

// Mirrors the block flag of the last analysis; AnalizarPoner resets it to 0 each time.
int32_t InformeBloqueado = 0;

namespace {

// Set when the change list refused an entry of the analysis running.
bool cambiosPerdidos = false;

// Appends a change entry of the analysis; one refused blocks the move, as
// the view and the displaced rows would not show all it does.
void Cambiar(int sesion, int huecoNuevo, int huecoViejo)
{
    // AnadirCambio refuses when the list is null, full (NumCambios at CAPACIDAD_CAMBIOS) or
    // negative in count.
    if (!AnadirCambio(sesion, huecoNuevo, huecoViejo))
        cambiosPerdidos = true;
}

// Fixed texts of the report, in the model's code page.
std::string W(const char* utf8) { return core::Utf8AWin1252(utf8); }

void Linea(LineasInforme* informe, const std::string& texto) { AgregarLinea(informe, texto.c_str()); }

std::string Descripcion(int s)
{
    char buffer[TAM_DESCRIPCION + 8];
    DescribirSesion(&ListaSesiones[s], buffer);
    return buffer;
}

// Day name and "(hour)": "Lunes(1.5)".
std::string PosicionCorta(int hueco)
{
    const int h2 = 2 * NumHoras;
    // Slots are half hours: h2 is the day's slot count, and the day index is clamped to 0..6 to
    // keep NombresDias in range. With NumHoras 6 (h2 12), slot 14 gives day 1 and (2 + 2) * 0.5 =
    // "(2.0)"; slot 0 of a day shows as 1.0 and slot 1 as 1.5.
    const int dia = std::clamp(hueco / h2, 0, 6);
    // strnlen is used because a day name may fill its array with no terminating zero.
    return std::string(NombresDias[dia], strnlen(NombresDias[dia], sizeof NombresDias[dia])) +
           core::Formatear("(%1.1f)", (hueco % h2 + 2) * 0.5);
}

void LineaTextoEliminado(LineasInforme* informe, const TextoCelda& t)
{
    const int h2 = 2 * NumHoras;
    // The day is shown counted from 1, and the hour in the same half-hour form as PosicionCorta.
    Linea(informe, W("Se eliminará un texto del prof: ") +
                       core::Formatear("%s grupo: %s y aula: %s. dia: %d hora: %1.1f", TextoCampo(t.Prof).c_str(),
                                       TextoCampo(t.Grup).c_str(), TextoCampo(t.Aula).c_str(), t.Hueco / h2 + 1,
                                       (t.Hueco % h2 + 2) * 0.5));
}

// Lines and change entries of every ring of the displaced list.
void BloqueDesplazadas(LineasInforme* informe, const int32_t* lista, int32_t& aviso)
{
    bool cabecera = false;
    for (int k = 0; k < MAX_DESPLAZADAS; ++k) {
        // Entries of -1 or outside the session table are skipped rather than ending the scan.
        if (lista[k] == -1 || !SesionEnTabla(lista[k]))
            continue;
        // The heading is written once, and only when at least one entry is valid.
        if (!cabecera) {
            Linea(informe, CABECERA_DESPLAZADAS);
            cabecera = true;
        }
        // Every member of each listed ring gets a line and an entry moving it from its slot to -1,
        // and each one sets the warning.
        RecorrerAnillo(lista[k], [&](int r) {
            aviso = 1;
            Linea(informe, " - " + Descripcion(r));
            Cambiar(r, -1, ListaSesiones[r].Hueco);
            return true;
        });
    }
}

// The fixed sessions starting at hueco that pass the test, in index order.
template <class Test>
void LineasFijas(LineasInforme* informe, int hueco, Test test)
{
    const int ultima = UltimaSesionValida();
    for (int i = 0; i <= ultima; ++i) {
        const Sesion& x = ListaSesiones[i];
        // Goes through every session up to UltimaSesionValida; only fixed ones starting exactly at
        // `hueco` and passing `test` are named.
        if ((x.Flags & FLAG_FIJA) && x.Hueco == hueco && test(x))
            Linea(informe, W("Es necesario desplazar una sesión fija: (") + Descripcion(i) + ")");
    }
}

// The warning line of a broken mark, naming the entity.
void LineaPreferencia(LineasInforme* informe, int codigo, const std::string& grup, const std::string& prof,
                      const std::string& aula, const std::string& asig)
{
    switch (codigo) {
    case -1: Linea(informe, "Celda prohibida para el grupo " + grup); break;
    case -2: Linea(informe, "Celda prohibida para el profesor " + prof); break;
    case -3: Linea(informe, "Celda prohibida para el aula " + aula); break;
    case -4: Linea(informe, "Celda no deseada por el grupo " + grup); break;
    case -5: Linea(informe, "Celda no deseada por el profesor " + prof); break;
    case -6: Linea(informe, "Celda no deseada para el aula " + aula); break;
    case -7: Linea(informe, "Celda prohibida para la asignatura " + asig); break;
    case -8: Linea(informe, "Celda no deseada para la asignatura " + asig); break;
    // Codes from -10 to -12 print nothing here; AnalizarSesion writes their own line.
    default: break;
    }
}

std::string TextoPref(const EntidadHorario& e)
{
    char texto[TAM_TEXTO_PREF];
    return CodigosPrefATexto(e.PREF, texto, sizeof texto);
}

void AnalizarTexto(LineasInforme* informe, int hueco, int32_t& bloqueo, int32_t& aviso, int32_t* lista)
{
    const int r = AnalizarDesplazadasTexto(hueco, lista);
    // The result word splits into the count of listed entries (low byte) and the flags (above it).
    const int n = r % 256, f = r / 256;
    std::string linea = "Para poner texto en ";
    if (hueco != -1)
        linea += PosicionCorta(hueco);
    // The held text's own entry comes first, with -1 as its old slot.
    Cambiar(CAMBIO_TEXTO, hueco, -1);
    Linea(informe, linea);

    int g, p, a;
    EntidadesDeTexto(TextoCeldaEditado, g, p, a);
    // Ten or more rings in the way block the move.
    if (n >= 10) {
        bloqueo = 1;
        Linea(informe, "Exceso de sesiones para desplazar.");
    }
    if (f & DESPL_FIJA) {
        bloqueo = 1;
        // Every fixed session starting at the slot is named, whichever entity it shares with the
        // text.
        LineasFijas(informe, hueco, [](const Sesion&) { return true; });
    }
    const int pref = ComprobarPrefTexto(hueco);
    // ComprobarPrefTexto gives only 1 or -1..-6, so this covers each of its failures.
    if (pref < 0 && pref >= -6) {
        aviso = 1;
        LineaPreferencia(informe, pref, TextoCampo(TextoCeldaEditado.Grup), TextoCampo(TextoCeldaEditado.Prof),
                         TextoCampo(TextoCeldaEditado.Aula), "");
    }
    for (int i = 0; i < NumTextosCelda; ++i) {
        const TextoCelda& t = *ObtenerTextoCelda(i);
        if (t.Hueco == LIBRE || t.Hueco != hueco)
            continue;
        // Another text at the same slot that shares a group, teacher or room with the held text is
        // removed: it gets a warning line and an entry moving it to -1.
        if (TextoTapadoPorTexto(t, g, p, a)) {
            aviso = 1;
            LineaTextoEliminado(informe, t);
            Cambiar(CAMBIO_TEXTO, -1, t.Hueco);
        }
    }
    BloqueDesplazadas(informe, lista, aviso);
    InformeBloqueado = bloqueo;
}

void AnalizarSesion(LineasInforme* informe, int hueco, int32_t& bloqueo, int32_t& aviso, int32_t* lista)
{
    bool detenido = false;
    // The ring's members are checked in turn; returning false from the callback ends the walk.
    RecorrerAnillo(SesionEditada, [&](int si) {
        Sesion& s = ListaSesiones[si];
        // The member's entry is added before it is analysed, so a member that blocks still leaves
        // its entry.
        Cambiar(si, hueco, -1);
        const std::string descripcion = Descripcion(si);
        std::string linea = "Para poner " + descripcion;
        if (hueco != -1)
            linea += " en " + PosicionCorta(hueco);
        Linea(informe, linea);

        // All members share one displaced list, so a ring already listed for one member is not
        // counted again for the next.
        const int r = AnalizarDesplazadas(&s, hueco, lista);
        const int n = r % 256, f = r / 256;
        if (n >= 10) {
            bloqueo = 1;
            Linea(informe, "Exceso de sesiones para desplazar.");
        }
        if (f & DESPL_NO_CABE) {
            bloqueo = 1;
            Linea(informe, W("Parte de la sesión no cabe."));
        }
        if (f & DESPL_FIJA) {
            bloqueo = 1;
            // The fields as stored, as the session's own.
            LineasFijas(informe, hueco, [&s](const Sesion& x) {
                return x.Grup == s.Grup || x.Prof == s.Prof || x.Aula == s.Aula;
            });
        }
        InformeBloqueado = bloqueo;
        // On a block the warnings are skipped and no later member is examined; the displaced block
        // is then not written either.
        if (bloqueo) {
            detenido = true;
            return false;
        }
        const std::string diez = descripcion.substr(0, 10);
        if (f & DESPL_MISMO_DIA) {
            aviso = 1;
            Linea(informe, diez + W(", ya existe en ese día."));
        }
        if (f & DESPL_MAX_DIA) {
            aviso = 1;
            Linea(informe, W("Más horas de las permitidas por profesor y día para ") + AbrevProf(s.Prof));
        }
        if (f & DESPL_CORTE) {
            aviso = 1;
            Linea(informe, diez + W(", se colocará sobre un corte."));
        }
        if (!PermitidoDiasContiguos(&s, hueco, true)) {
            aviso = 1;
            Linea(informe, "La alternancia no se cumple para " + descripcion.substr(0, 9));
        }

        const int g = GrupSesion(&s), p = ProfSesion(&s), a = AulaSesion(&s);
        const int pref = ComprobarPrefSesion(&s, hueco);
        // Codes -1..-8 each give one fixed line; the day-count codes -10..-12 name the entity and
        // its preferences instead.
        if (pref <= -1 && pref >= -8) {
            aviso = 1;
            LineaPreferencia(informe, pref, AbrevGrup(g), AbrevProf(p), AbrevAula(a), AbrevAsig(s.Asig));
        } else if (pref == -10 || pref == -11 || pref == -12) {
            aviso = 1;
            const char* tipo = pref == -10 ? "grupo" : pref == -11 ? "profesor" : "aula";
            // ComprobarPrefSesion returns -10..-12 only when that entity's index is within its
            // list, so this index is valid.
            const EntidadHorario& e = pref == -10 ? ListaGrup[g] : pref == -11 ? ListaProf[p] : ListaAula[a];
            Linea(informe, core::Formatear("No se cumplen pref (%s) del %s %s", TextoPref(e).c_str(), tipo,
                                           TextoCampo(e.ABREV).c_str()));
        }

        // The texts of its own group, teacher or room in the cells it covers.
        const int fin = hueco + s.Duracion;
        for (int i = 0; i < NumTextosCelda; ++i) {
            const TextoCelda& t = *ObtenerTextoCelda(i);
            if (t.Hueco == LIBRE || t.Hueco < hueco || t.Hueco >= fin)
                continue;
            // An index outside its list is passed as -1, which TextoTapadoPorTexto never matches.
            if (TextoTapadoPorTexto(t, s.Grup < NumGrup ? s.Grup : -1, s.Prof < NumProf ? s.Prof : -1,
                                    s.Aula < NumAula ? s.Aula : -1)) {
                aviso = 1;
                LineaTextoEliminado(informe, t);
                Cambiar(CAMBIO_TEXTO, -1, t.Hueco);
            }
        }
        return true;
    });
    if (!detenido)
        BloqueDesplazadas(informe, lista, aviso);
}

// A move the change list could not hold whole is not done.
void BloquearSiPerdidos(LineasInforme* informe, int32_t& bloqueo)
{
    // A move that is already blocked keeps its own lines and gets no second "exceso" line.
    if (!cambiosPerdidos || bloqueo)
        return;
    bloqueo = 1;
    Linea(informe, "Exceso de sesiones para desplazar.");
    InformeBloqueado = bloqueo;
}

} // namespace

bool TextoTapadoPorTexto(const TextoCelda& t, int grup, int prof, int aula)
{
    int g, p, a;
    EntidadesDeTexto(t, g, p, a);
    // A -1 index never matches, because each test requires the text's own entity index to be 0 or
    // more.
    return (g >= 0 && g == grup) || (p >= 0 && p == prof) || (a >= 0 && a == aula);
}

void AgregarLinea(LineasInforme* informe, const char* texto)
{
    if (!informe)
        return;
    // Each line is cut to LARGO_LINEA_INFORME - 1 characters; a null text adds an empty line, and
    // a null report adds nothing.
    informe->Lineas.emplace_back(texto ? texto : "", texto ? strnlen(texto, LARGO_LINEA_INFORME - 1) : 0);
}

bool AnadirCambio(int sesion, int huecoNuevo, int huecoViejo)
{
    if (!ListaCambios || NumCambios < 0 || NumCambios >= CAPACIDAD_CAMBIOS)
        return false;
    ListaCambios[NumCambios++] = Cambio{sesion, huecoNuevo, huecoViejo};
    return true;
}

void AnalizarPoner(LineasInforme* informe, int hueco, int32_t& bloqueo, int32_t& aviso, int32_t* lista)
{
    InformeBloqueado = 0;
    cambiosPerdidos = false;
    // With no session edited, only a held text with a slot of 0 or more is analysed; otherwise the
    // session is reported unknown and the move is blocked.
    if (SesionEditada < 0) {
        if (TextoCeldaEditado.Hueco >= 0) {
            AnalizarTexto(informe, hueco, bloqueo, aviso, lista);
            BloquearSiPerdidos(informe, bloqueo);
            return;
        }
        bloqueo = 1;
        Linea(informe, W("Sesión desconocida."));
        InformeBloqueado = bloqueo;
        return;
    }
    // The session must exist in the table and still be unplaced (Hueco LIBRE).
    if (!SesionEnTabla(SesionEditada) || ListaSesiones[SesionEditada].Hueco != LIBRE) {
        bloqueo = 1;
        Linea(informe, W(SesionEnTabla(SesionEditada) ? "Sesión ya colocada." : "Sesión desconocida."));
        InformeBloqueado = bloqueo;
        return;
    }
    AnalizarSesion(informe, hueco, bloqueo, aviso, lista);
    BloquearSiPerdidos(informe, bloqueo);
}

void ListarDesplazadas()
{
    // The whole buffer is set to -1 first, so the list ends at its first -1.
    std::fill(AsigDesplazadas, AsigDesplazadas + TAM_ASIG_DESPLAZADAS, -1);
    if (!ListaCambios)
        return;
    const int n = std::clamp(NumCambios, 0, CAPACIDAD_CAMBIOS);
    int libre = 0;
    for (int i = 0; i < n && libre < MAX_ASIG_DESPLAZADAS; ++i) {
        const Cambio& c = ListaCambios[i];
        // Only entries that take a session out (HuecoNuevo -1) are considered; text entries are
        // skipped.
        if (c.Sesion < 0 || c.Sesion == CAMBIO_TEXTO || c.HuecoNuevo != -1)
            continue;
        bool vuelve = false;
        // A later entry that places the same session again cancels the removal: entries (5, -1,
        // 30) then (5, 12, -1) leave session 5 out of the list.
        for (int j = i + 1; j < n && !vuelve; ++j)
            vuelve = ListaCambios[j].Sesion == c.Sesion && ListaCambios[j].HuecoNuevo != -1;
        // A session whose row the data no longer hold (-1 while it is not
        // regenerated) has nothing to give: the list ends at its first -1.
        const Sesion* x = ObtenerSesion(c.Sesion);
        // Each remaining removal adds its row, so a row shared by several removed sessions appears
        // once per session, up to MAX_ASIG_DESPLAZADAS entries.
        if (!vuelve && x && x->FilaAsig >= 0 && x->FilaAsig < NumFilasAsig)
            AsigDesplazadas[libre++] = x->FilaAsig;
    }
}
