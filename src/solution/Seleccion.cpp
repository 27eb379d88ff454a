/*
 * Keeps the selected session or held cell text and its field texts, and finds sessions from those
 * fields. SeleccionarSesion fills the edited-field buffers from a session, shows them in status
 * panel 1 and always drops any held text. LeerCamposSesion resolves the buffers back to indices.
 * BuscarSesionCampos searches the session list with them, and BuscarOtraSesion steps to the next
 * session of the same subject. Each entity lookup first sets the global PNumLista to the searched
 * list's count.
 */
#include "solution/Seleccion.h"

#include "model/Marcas.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"

#include <cstring>

// -1 means no session is selected.
int32_t SesionEditada = -1;
// A Hueco of -1 marks that no text is held.
TextoCelda TextoCeldaEditado = {-1, {}, {}, {}, {}};
int32_t PosTextoEditado = -1;
// The panel line built from these buffers is converted from Windows-1252 before display.
char AsigEditada[TAM_CAMPO_EDITADO];
char GrupEditado[TAM_CAMPO_EDITADO];
char ProfEditado[TAM_CAMPO_EDITADO];
char AulaEditada[TAM_CAMPO_EDITADO];
char SesiEditada[TAM_CAMPO_EDITADO];
char TipoEditado[TAM_CAMPO_EDITADO];
char PosicionEditada[TAM_POSICION_EDITADA];
char ProfVarEditado[TAM_CAMPO_EDITADO];
char AulaVarEditada[TAM_CAMPO_EDITADO];

namespace {

// Returns an empty string for a null list or an index out of range, so callers can format the
// result without checking it.
const char* Abrev(const EntidadHorario* lista, int cuenta, int i)
{
    return lista && i >= 0 && i < cuenta ? lista[i].ABREV : "";
}

// N is deduced from the destination array, so CopiarTexto truncates the copy to that array's size.
template <size_t N>
void Copiar(char (&destino)[N], const char* origen)
{
    core::CopiarTexto(destino, N, origen);
}

// "(%s)" with the reassigned entity's abbreviation, empty when none.
void TextoReasignado(char* destino, size_t tam, const char* abrev)
{
    // An empty abbreviation gives an empty string, so nothing is shown after the entity.
    if (*abrev)
        core::FormatearEn(destino, tam, "(%s)", abrev);
    else
        destino[0] = '\0';
}

// The memset alone would leave Hueco 0, which is a real slot (day 0, first half period), so -1 is
// set after it.
void SoltarTexto()
{
    std::memset(&TextoCeldaEditado, 0, sizeof TextoCeldaEditado);
    TextoCeldaEditado.Hueco = -1;
}

// Whether the teacher text is one of the distribution row's teachers.
bool EnFilaAsigProf(int fila, const char* prof)
{
    if (!ListaAsigProf || fila < 0 || fila >= NumAsigProf)
        return false;
    const FilaAsigProf& f = ListaAsigProf[fila];
    for (const auto& pr : f.PR) {
        // The PR fields are fixed-width. strncmp compares at most the field's size, and the length
        // test then rejects a text that is not shorter than the field.
        if (std::strncmp(pr, prof, sizeof pr) == 0 && std::strlen(prof) < sizeof pr)
            return true;
    }
    return false;
}

} // namespace

// Subjects have their own list and count, NumNomAsg.
const char* AbrevAsig(int i)
{
    return ListaNomAsg && i >= 0 && i < NumNomAsg ? ListaNomAsg[i].ABREV : "";
}
const char* AbrevGrup(int i) { return Abrev(ListaGrup, NumGrup, i); }
const char* AbrevProf(int i) { return Abrev(ListaProf, NumProf, i); }
const char* AbrevAula(int i) { return Abrev(ListaAula, NumAula, i); }

// Only ListaGrup, ListaProf and ListaAula are accepted. Any other list, an empty name or a
// negative search result gives -1; a -2 from BuscarEntidad, for example, also comes back as -1.
int EntidadExacta(const EntidadHorario* lista, const std::string& abrev)
{
    if (abrev.empty() || !lista)
        return -1;
    PNumLista = lista == ListaGrup ? &NumGrup : lista == ListaProf ? &NumProf : lista == ListaAula ? &NumAula : nullptr;
    if (!PNumLista)
        return -1;
    const int e = BuscarEntidad(lista, abrev.c_str(), -1);
    return e >= 0 ? e : -1;
}

// Each field that names no known entity of its kind yields -1 for that kind.
void EntidadesDeTexto(const TextoCelda& t, int& grup, int& prof, int& aula)
{
    grup = EntidadExacta(ListaGrup, TextoCampo(t.Grup));
    prof = EntidadExacta(ListaProf, TextoCampo(t.Prof));
    aula = EntidadExacta(ListaAula, TextoCampo(t.Aula));
}

void TextoPanelSeleccion(const char* texto) { ui::TextoPanel(1, core::Win1252AUtf8(texto)); }

// The duration is in half periods: 5 gives "2" followed by MEDIO, and 4 gives "2". Negative values
// count as 0.
void TextoDuracion(int medias, char* destino, int capacidad)
{
    if (medias < 0)
        medias = 0;
    if (medias & 1)
        core::FormatearEn(destino, capacidad, "%d%c", medias / 2, MEDIO);
    else
        core::FormatearEn(destino, capacidad, "%d", medias / 2);
}

// The day is 1-based and the hour counts halves from 1.0. With NumHoras 6 (12 slots a day), slot
// 15 gives day 15/12+1 = 2 and hour (3+2)*0.5 = 2.5. An unplaced slot prints "Dia: 0, Hora: 0.0".
void TextoPosicion(int hueco, char* destino, int capacidad)
{
    const int h2 = 2 * NumHoras;
    int dia = 0;
    double hora = 0.0;
    if (hueco >= 0 && h2 > 0) {
        dia = hueco / h2 + 1;
        hora = (hueco % h2 + 2) * 0.5;
    }
    core::FormatearEn(destino, capacidad, "Dia: %d, Hora: %1.1f", dia, hora);
}

void SeleccionarSesion(int s)
{
    // An index past the last valid session counts as no selection, even when ObtenerSesion returns
    // a record for it.
    const Sesion* x = s >= 0 ? ObtenerSesion(s) : nullptr;
    if (x && s > UltimaSesionValida())
        x = nullptr;
    if (!x)
        s = -1;
    char reasigGrup[16] = "", reasigProf[16] = "", reasigAula[16] = "";
    if (!x) {
        AsigEditada[0] = GrupEditado[0] = ProfEditado[0] = AulaEditada[0] = '\0';
        SesiEditada[0] = TipoEditado[0] = PosicionEditada[0] = '\0';
        PosTextoEditado = -1;
    } else {
        Copiar(AsigEditada, AbrevAsig(x->Asig));
        // Values at or above PATRON are not concrete entities. A reassigned entity is shown in
        // parentheses after its field.
        TextoReasignado(reasigProf, sizeof reasigProf, x->ProfReasig < PATRON ? AbrevProf(x->ProfReasig) : "");
        // A teacher given as a pattern shows the one chosen at placement, if any. ProfVarEditado
        // then holds "*".
        Copiar(ProfEditado, x->Prof < PATRON            ? AbrevProf(x->Prof)
                            : x->ProfElegido < PATRON   ? AbrevProf(x->ProfElegido)
                                                        : "");
        Copiar(ProfVarEditado, x->Prof == PATRON ? "*" : "");
        TextoReasignado(reasigGrup, sizeof reasigGrup, x->GrupReasig < PATRON ? AbrevGrup(x->GrupReasig) : "");
        Copiar(GrupEditado, x->Grup < PATRON ? AbrevGrup(x->Grup) : "");
        TextoReasignado(reasigAula, sizeof reasigAula, x->AulaReasig < PATRON ? AbrevAula(x->AulaReasig) : "");
        Copiar(AulaEditada, x->Aula < PATRON            ? AbrevAula(x->Aula)
                            : x->AulaElegida < PATRON   ? AbrevAula(x->AulaElegida)
                                                        : "");
        const FilaAsig* fila = ObtenerFilaAsig(x->FilaAsig);
        // fila->AULA is fixed-width, so it is copied into a zeroed buffer one byte longer to make
        // sure it ends in a terminator.
        if (x->Aula == PATRON && fila) {
            char patron[sizeof fila->AULA + 1] = {};
            std::memcpy(patron, fila->AULA, sizeof fila->AULA);
            Copiar(AulaVarEditada, patron);
        } else {
            AulaVarEditada[0] = '\0';
        }
        TextoDuracion(x->Duracion, SesiEditada, sizeof SesiEditada);
        TipoEditado[0] = x->TIPO;
        TipoEditado[1] = '\0';
        PosTextoEditado = x->Hueco;
        TextoPosicion(x->Hueco, PosicionEditada, sizeof PosicionEditada);
    }
    SesionEditada = s;
    // SesionEditadaGen always takes the same index, -1 included.
    SesionEditadaGen = s;
    SoltarTexto();

    // An empty subject field means nothing is selected, and the panel is cleared.
    if (AsigEditada[0]) {
        char linea[200];
        core::FormatearEn(linea, sizeof linea,
                          " Asig: %s  Grup: %s%s  Prof: %s%s  Aula: %s%s  Ses: %s  Tipo: %s %s",
                          AsigEditada, GrupEditado, reasigGrup, ProfEditado, reasigProf, AulaEditada,
                          reasigAula, SesiEditada, TipoEditado, PosicionEditada);
        TextoPanelSeleccion(linea);
    } else {
        TextoPanelSeleccion("");
    }
}

// Returns 0 with all four indices set, or 1 after a message for the first field that fails; the
// later indices are then left untouched. An empty group, teacher or room field becomes NINGUNO,
// which the search treats as "any".
int LeerCamposSesion(int& asig, int& grup, int& prof, int& aula)
{
    auto rechazar = [](const char* texto) {
        ui::Mensaje(texto, "Atención", ui::Icono::Stop);
        return 1;
    };
    if (!AsigEditada[0])
        return rechazar("Se debe escribir un nombre de asignatura.");
    asig = BuscarNomAsg(AsigEditada, -1);
    if (asig < 0)
        return rechazar("Asignatura desconocida.");

    auto buscar = [](const EntidadHorario* lista, int32_t* cuenta, const char* texto) {
        // A result of -2 from BuscarEntidad is what the checks below treat as an unknown name.
        if (!texto[0])
            return static_cast<int>(NINGUNO);
        PNumLista = cuenta;
        return BuscarEntidad(lista, texto, -1);
    };
    grup = buscar(ListaGrup, &NumGrup, GrupEditado);
    if (grup == -2)
        return rechazar("Grupo desconocido.");
    prof = buscar(ListaProf, &NumProf, ProfEditado);
    if (prof == -2)
        return rechazar("Profesor desconocido.");
    aula = buscar(ListaAula, &NumAula, AulaEditada);
    if (aula == -2)
        return rechazar("Aula desconocida.");
    return 0;
}

int BuscarSesionCampos(int inicio)
{
    int asig = -1, grup = NINGUNO, prof = NINGUNO, aula = NINGUNO;
    if (LeerCamposSesion(asig, grup, prof, aula) != 0) {
        SesionEditada = -1;
        return -1;
    }
    const int ultima = UltimaSesionValida();
    // The duration is read from the session field and compared only when that field is not empty.
    const int len = ObtenerTokenSesiones(SesiEditada, 0);
    if (inicio < 0)
        inicio = 0;

    auto coincide = [&](const Sesion& s, bool segunda) {
        if (s.Asig != asig)
            return false;
        if (grup != NINGUNO && s.Grup != grup)
            return false;
        const FilaAsig* fila = ObtenerFilaAsig(s.FilaAsig);
        // When the session's teacher is a pattern, the typed teacher is accepted if the session's
        // distribution row lists it. The row is checked only when the session has a subject row.
        if (prof != NINGUNO && s.Prof != prof) {
            if (s.Prof != PATRON)
                return false;
            if (fila && !EnFilaAsigProf(s.FilaAsigProf, ProfEditado))
                return false;
        }
        // When the session's room is a pattern, the typed room must match the row's room pattern
        // as a wildcard.
        if (aula != NINGUNO && s.Aula != aula) {
            if (s.Aula != PATRON)
                return false;
            if (fila) {
                char patron[sizeof fila->AULA + 1] = {};
                std::memcpy(patron, fila->AULA, sizeof fila->AULA);
                if (!CoincideComodin(patron, AulaEditada, false))
                    return false;
            }
        }
        if (SesiEditada[0] && s.Duracion != len)
            return false;
        if (TipoEditado[0] && s.TIPO != TipoEditado[0])
            return false;
        // The first pass, from 0, takes only unplaced sessions, and a second pass takes placed
        // ones too. A search that starts past 0 takes either kind in a single pass.
        return inicio > 0 || segunda || s.Hueco == LIBRE;
    };

    int encontrada = -1;
    for (int pasada = 0; pasada < 2 && encontrada < 0 && ultima >= 0; ++pasada) {
        if (pasada == 1 && inicio != 0)
            break;
        // The index wraps round, so each session is tried once. With ultima 9 and inicio 7, k runs
        // 7, 8, 9, 0, … 6.
        for (int i = inicio; i <= inicio + ultima; ++i) {
            const int k = i % (ultima + 1);
            if (coincide(ListaSesiones[k], pasada == 1)) {
                encontrada = k;
                break;
            }
        }
    }
    if (encontrada < 0) {
        Copiar(PosicionEditada, "Sesi\xF3n desconocida");
        ui::Mensaje("Esta sesión no existe en los datos", "Atención", ui::Icono::Exclamacion);
        SesionEditada = -1;
        return -1;
    }
    SesionEditada = encontrada;
    const Sesion& k = ListaSesiones[encontrada];
    // Every ring member with the typed teacher and a pattern room gets the typed room as
    // AulaElegida, or NINGUNO when no room was typed.
    if (k.Aula == PATRON && k.Hueco == LIBRE) {
        // A room written only as a pattern names no room to choose.
        const int elegida = aula >= 0 ? aula : NINGUNO;
        RecorrerAnillo(encontrada, [&](int m) {
            Sesion& x = ListaSesiones[m];
            if (x.Prof == prof && x.Aula == PATRON)
                x.AulaElegida = elegida;
            return true;
        });
    }
    return encontrada;
}

int BuscarOtraSesion(int k)
{
    // An index outside the table is returned unchanged, and the selection is left as it was.
    if (k < 0 || !SesionEnTabla(k))
        return k;
    const Sesion& base = ListaSesiones[k];
    const int asig = base.Asig;
    const int grup = base.Grup;
    // The teacher to match is the session's own, or the chosen one when it is a pattern. If that
    // value is not below PATRON, hayProf is false and any teacher matches.
    const int prof = base.Prof < PATRON ? base.Prof : base.Prof == PATRON ? base.ProfElegido : NINGUNO;
    const bool hayProf = prof < PATRON;
    const int ultima = UltimaSesionValida();

    // Every other session once, from the one after k.
    int respuesta = -1;
    // Wrapping skips k itself. With ultima 9 and k 7, m runs 8, 9, 0, … 6.
    for (int i = k + 1; i <= k + ultima; ++i) {
        const int m = i % (ultima + 1);
        const Sesion& s = ListaSesiones[m];
        if (s.Asig != asig)
            continue;
        if (grup < PATRON && s.Grup != grup)
            continue;
        // A teacher of its own matches whoever it is; a teacher chosen at
        // placement only when it is the given one.
        if (hayProf && s.Prof >= PATRON && !(s.Prof == PATRON && s.ProfElegido == prof))
            continue;
        respuesta = m;
        break;
    }
    // When nothing matches, the selection becomes -1.
    SesionEditada = respuesta;
    if (respuesta < 0)
        Copiar(PosicionEditada, "Sesi\xF3n desconocida");
    else
        TextoPosicion(ListaSesiones[respuesta].Hueco, PosicionEditada, sizeof PosicionEditada);
    return respuesta;
}
