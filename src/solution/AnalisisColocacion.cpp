#include "solution/AnalisisColocacion.h"

#include "generator/Evaluacion.h" // ComprobarDiasLibres, MarcaConCodigos
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/TMainForm.h"
#include "solution/SelecAula.h"
#include "solution/Seleccion.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

int H2() { return 2 * NumHoras; }

const int32_t* Rejilla(const EntidadHorario* lista, int cuenta, int i)
{
    return lista && i >= 0 && i < cuenta ? lista[i].Ocupacion : nullptr;
}
const int32_t* RejillaGrup(int i) { return Rejilla(ListaGrup, NumGrup, i); }
const int32_t* RejillaProf(int i) { return Rejilla(ListaProf, NumProf, i); }
const int32_t* RejillaAula(int i) { return Rejilla(ListaAula, NumAula, i); }

// Session in the cell of a grid, -1 when free or no grid.
int Ocupante(const int32_t* rejilla, int c)
{
    if (!rejilla)
        return -1;
    const int s = rejilla[c];
    return SesionEnTabla(s) ? s : -1;
}

bool Bloqueada(int s) { return (ListaSesiones[s].Flags & (FLAG_FIJA | FLAG_BLOQUEADA)) != 0; }

// Writes r into the first free entry of the first MAX_DESPLAZADAS, unless its
// ring is already listed; true when written.
bool AnadirAnilloLista(int32_t* lista, int r)
{
    if (AnilloEnLista(lista, r))
        return false;
    for (int k = 0; k < MAX_DESPLAZADAS; ++k) {
        if (lista[k] == -1) {
            lista[k] = r;
            return true;
        }
    }
    return false;
}

int Entradas(const int32_t* lista)
{
    int n = 0;
    while (n < MAX_DESPLAZADAS && lista[n] != -1)
        ++n;
    return n;
}

// The day's band lengths between the breaks; false when the breaks give none.
int Bandas(int* bandas)
{
    const int cortes[6] = {Corte1, Corte2, Corte3, Corte4, Corte5, Corte6};
    int k = 0;
    while (k < 6 && cortes[k] != 0)
        ++k;
    for (int j = k; j < 6; ++j) {
        if (cortes[j] != 0)
            return 0; // a zero break followed by a non-zero one
    }
    int n = 0, anterior = 0;
    for (int j = 0; j < k; ++j) {
        bandas[n++] = 2 * cortes[j] - anterior;
        anterior = 2 * cortes[j];
    }
    bandas[n++] = H2() - anterior;
    return n;
}

bool CabeEnAlgunaBanda(int duracion)
{
    int bandas[7];
    const int n = Bandas(bandas);
    for (int k = 0; k < n; ++k) {
        if (duracion <= bandas[k])
            return true;
    }
    return false;
}

bool CruzaCorte(int h, int duracion)
{
    const int cortes[6] = {Corte1, Corte2, Corte3, Corte4, Corte5, Corte6};
    for (int c : cortes) {
        if (h < 2 * c && 2 * c < h + duracion)
            return true;
    }
    return false;
}

// The timetable in which the same subject is looked for on a day: the
// session's group, else its teacher, else its room (their own fields).
const int32_t* RejillaMismoDia(const Sesion& s)
{
    return s.Grup < PATRON ? RejillaGrup(s.Grup) : s.Prof < PATRON ? RejillaProf(s.Prof) : RejillaAula(s.Aula);
}

// Same subject and group already on the day in the timetable given (flag 1).
bool MismaAsigEnDia(const Sesion& s, const int32_t* rejilla, int dia)
{
    for (int c = dia * H2(); c < (dia + 1) * H2(); ++c) {
        const int o = Ocupante(rejilla, c);
        if (o < 0)
            continue;
        bool encontrada = false;
        RecorrerAnillo(o, [&](int m) {
            const Sesion& x = ListaSesiones[m];
            encontrada = x.Asig == s.Asig && x.Grup == s.Grup && !(s.TIPO == 'B' && x.TIPO == 'B');
            return !encontrada;
        });
        if (encontrada)
            return true;
    }
    return false;
}

// Whether room a is free over the span.
bool AulaLibre(int a, int hueco, int duracion)
{
    const int32_t* rejilla = RejillaAula(a);
    if (!rejilla)
        return false;
    for (int c = hueco; c < hueco + duracion; ++c) {
        if (rejilla[c] >= 0)
            return false;
    }
    return true;
}

// Asks for a free room for s (its room chosen at placement) when its chosen
// room is not free over the span; a room typed there that matches the row's
// pattern, exists and is free becomes its chosen room.
void ElegirAula(Sesion* s, int hueco)
{
    const int n = s->Duracion;
    const int r = s->AulaElegida;
    if (r < PATRON && AulaLibre(r, hueco, n))
        return;
    const FilaAsig* fila = ObtenerFilaAsig(s->FilaAsig);
    // Without a row any room may do, named by the session's subject.
    const std::string patron = fila ? TextoCampo(fila->AULA) : std::string("*");
    const std::string asig = fila ? TextoCampo(fila->ASIG) : std::string(AbrevAsig(s->Asig));

    const std::string actual = r < PATRON ? std::string(AbrevAula(r)) : std::string();
    std::string texto1 = !actual.empty() ? core::Formatear("El aula %s est\xE1 ocupada.", actual.c_str())
                                         : core::Formatear("La asignatura %s no tiene aula:\n", asig.c_str());
    std::string texto2 = core::Formatear("Puede intentar poner %s en una de las siguientes:\n", asig.c_str());
    const char* separador = "";
    for (int a = 0; a < NumAula; ++a) {
        if (CoincideComodin(patron.c_str(), ListaAula[a].ABREV, false) && AulaLibre(a, hueco, n)) {
            texto2 += separador;
            texto2 += ListaAula[a].ABREV;
            separador = ", ";
        }
    }

    std::string elegida = actual;
    {
        auto dialogo = std::make_unique<TFormSelecAulaDialogo>(MainForm);
        dialogo->LabAulaActual->setText(QString::fromStdString(core::Win1252AUtf8(texto1)));
        dialogo->LabAulasDisp->setText(QString::fromStdString(core::Win1252AUtf8(texto2)));
        dialogo->EditAula->setText(QString::fromStdString(core::Win1252AUtf8(actual)));
        if (ui::EjecutarModal(*dialogo) == ui::mrOk)
            elegida = controles::ParaTabla(dialogo->EditAula->text());
    }
    while (!elegida.empty() && elegida.back() == ' ')
        elegida.pop_back();
    if (elegida.empty() || elegida.size() >= sizeof ListaAula[0].ABREV)
        return;
    if (!CoincideComodin(patron.c_str(), elegida.c_str(), false))
        return;
    PNumLista = &NumAula;
    const int a = BuscarEntidad(ListaAula, elegida.c_str(), -1);
    if (a >= 0 && AulaLibre(a, hueco, n))
        s->AulaElegida = a;
}

// Index of session record s in the table, -1 when it is no record of it.
int IndiceDe(const Sesion* s)
{
    if (!ListaSesiones || s < ListaSesiones || s > ListaSesiones + UltimaSesionValida())
        return -1;
    return static_cast<int>(s - ListaSesiones);
}

char MarcaEntidad(const EntidadHorario* lista, int cuenta, int e, int dia, int h)
{
    if (!lista || e < 0 || e >= cuenta || !lista[e].Cuadro)
        return '.';
    return MarcaConCodigos(lista[e].Cuadro[dia * H2() + h], lista[e].PREF, dia, h, 1);
}

} // namespace

bool AnilloEnLista(const int32_t* lista, int r)
{
    for (int k = 0; k < MAX_DESPLAZADAS && lista[k] != -1; ++k) {
        if (lista[k] == r || MismoAnillo(lista[k], r))
            return true;
    }
    return false;
}

int AnalizarDesplazadas(Sesion* s, int hueco, int32_t* lista)
{
    const int h2 = H2();
    const int n = s->Duracion;
    if (hueco < 0 || hueco >= HuecosSemana() || h2 <= 0)
        return DESPL_NO_CABE * 256 + Entradas(lista);
    const int d = hueco / h2;
    const int h = hueco % h2;
    int flags = 0;

    if (s->TIPO != 'G') {
        const int32_t* rejilla = RejillaMismoDia(*s);
        // A session of no group, teacher or room stands in nobody's way.
        if (!rejilla)
            return 0;
        if (MismaAsigEnDia(*s, rejilla, d))
            flags |= DESPL_MISMO_DIA;
    }
    if (h + n > h2)
        flags |= DESPL_NO_CABE;
    if (CabeEnAlgunaBanda(n) && CruzaCorte(h, n))
        flags |= DESPL_CORTE;

    // Rings in the way, within the day.
    const int fin = std::min(hueco + n, (d + 1) * h2);
    const int32_t* rGrup = s->GrupReasig < PATRON ? RejillaGrup(s->GrupReasig) : RejillaGrup(s->Grup);
    const int32_t* rProf = s->ProfReasig < PATRON ? RejillaProf(s->ProfReasig)
                           : s->Prof < PATRON     ? RejillaProf(s->Prof)
                           : s->Prof == PATRON    ? RejillaProf(s->ProfElegido)
                                                  : nullptr;
    const int32_t* rAula = s->AulaReasig < PATRON ? RejillaAula(s->AulaReasig)
                           : s->Aula < PATRON     ? RejillaAula(s->Aula)
                                                  : nullptr;
    // The teacher's time that the listed rings found in the teacher's cells free.
    int liberadas = 0;
    // False when a fixed or locked session is in the way.
    auto examinar = [&](const int32_t* rejilla, int c, bool delProf) {
        const int o = Ocupante(rejilla, c);
        if (o < 0)
            return true;
        if (Bloqueada(o))
            return false;
        if (AnadirAnilloLista(lista, o) && delProf && ListaSesiones[o].TIPO != 'G')
            liberadas += ListaSesiones[o].Duracion;
        return true;
    };
    for (int c = hueco; c < fin; ++c) {
        if (!examinar(rGrup, c, false) || !examinar(rProf, c, true) || !examinar(rAula, c, false))
            return (flags | DESPL_FIJA) * 256;
    }
    // A room chosen at placement is chosen once the span is known to fit.
    if (s->AulaReasig >= PATRON && s->Aula == PATRON && !(flags & DESPL_NO_CABE) && IndiceDe(s) >= 0) {
        ElegirAula(s, hueco);
        const int32_t* rElegida = RejillaAula(s->AulaElegida);
        for (int c = hueco; c < fin; ++c) {
            if (!examinar(rElegida, c, false))
                return (flags | DESPL_FIJA) * 256;
        }
    }

    // The teacher's daily maximum: the day's cells of the teacher, less the
    // time the listed rings free, plus this session.
    if (s->Prof < PATRON && s->TIPO != 'G') {
        const int32_t* rejilla = RejillaProf(s->Prof);
        if (rejilla) {
            int ocupadas = 0;
            for (int c = d * h2; c < (d + 1) * h2; ++c) {
                const int o = Ocupante(rejilla, c);
                if (o >= 0 && ListaSesiones[o].TIPO != 'G')
                    ++ocupadas;
            }
            if (ocupadas + n - liberadas > 2 * ListaProf[s->Prof].MAXHDIA)
                flags |= DESPL_MAX_DIA;
        }
    }
    return flags * 256 + Entradas(lista);
}

int AnalizarDesplazadasTexto(int hueco, int32_t* lista)
{
    if (hueco < 0 || hueco >= HuecosSemana())
        return Entradas(lista);
    int g, p, a;
    EntidadesDeTexto(TextoCeldaEditado, g, p, a);
    const int32_t* rejillas[3] = {RejillaGrup(g), RejillaProf(p), RejillaAula(a)};
    for (const int32_t* r : rejillas) {
        const int o = Ocupante(r, hueco);
        if (o < 0)
            continue;
        if (Bloqueada(o))
            return DESPL_FIJA * 256;
        AnadirAnilloLista(lista, o);
    }
    return Entradas(lista);
}

int ComprobarPrefSesion(const Sesion* s, int hueco)
{
    const int h2 = H2();
    if (hueco < 0 || hueco >= HuecosSemana() || h2 <= 0)
        return 1;
    const int d = hueco / h2;
    const int h = hueco % h2;
    const FilaAsig* fila = ObtenerFilaAsig(s->FilaAsig);
    const char* prefFila = fila ? fila->PREF : nullptr;
    const int g = GrupSesion(s), p = ProfSesion(s), a = AulaSesion(s);
    const bool hayGrup = g < NumGrup, hayProf = p < NumProf, hayAula = a < NumAula;

    for (int c = h; c < h + s->Duracion && c < h2; ++c) {
        const char mg = MarcaEntidad(ListaGrup, NumGrup, g, d, c);
        const char mp = MarcaEntidad(ListaProf, NumProf, p, d, c);
        const char ma = MarcaEntidad(ListaAula, NumAula, a, d, c);
        const char mf = MarcaConCodigos('.', prefFila, d, c, 0);
        if (hayGrup && mg > 'w')
            return -1;
        if (hayProf && mp > 'w')
            return -2;
        if (hayAula && ma > 'w')
            return -3;
        if (hayGrup && mg == 'p')
            return -4;
        if (hayProf && mp == 'p')
            return -5;
        if (hayAula && ma == 'p')
            return -6;
        if (mf > 'w')
            return -7;
        if (mf == 'p')
            return -8;
    }
    auto diasLibres = [&](const EntidadHorario& e) {
        return ComprobarDiasLibres(e.Ocupacion, e.PREF, hueco, 'p', s->Duracion) != 0;
    };
    if (hayGrup && !diasLibres(ListaGrup[g]))
        return -10;
    if (hayProf && !diasLibres(ListaProf[p]))
        return -11;
    if (hayAula && !diasLibres(ListaAula[a]))
        return -12;
    return 1;
}

int ComprobarPrefTexto(int hueco)
{
    const int h2 = H2();
    if (hueco < 0 || hueco >= HuecosSemana() || h2 <= 0)
        return 1;
    const int d = hueco / h2;
    const int h = hueco % h2;
    int g, p, a;
    EntidadesDeTexto(TextoCeldaEditado, g, p, a);
    const char mg = MarcaEntidad(ListaGrup, NumGrup, g, d, h);
    const char mp = MarcaEntidad(ListaProf, NumProf, p, d, h);
    const char ma = MarcaEntidad(ListaAula, NumAula, a, d, h);
    if (g >= 0 && mg > 'w')
        return -1;
    if (p >= 0 && mp > 'w')
        return -2;
    if (a >= 0 && ma > 'w')
        return -3;
    if (g >= 0 && mg == 'p')
        return -4;
    if (p >= 0 && mp == 'p')
        return -5;
    if (a >= 0 && ma == 'p')
        return -6;
    return 1;
}
