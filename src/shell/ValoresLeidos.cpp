/*
 * Walks the subject names, teachers, groups and rooms, subject rows, teacher assignments and
 * connections of the data set read, and brings each checked field that its working rule
 * (ReglaTrabajo) rejects back into it. A short-lived Registro is made per record and holds four
 * things: the warnings sink, the table name used to look up each field's rule, the place text that
 * names the record in messages, and a reference to the caller's changed flag. Each change is added
 * under the kTitulo heading with the place, the field, the old value and the new one, and sets
 * that shared flag.
 */
#include "shell/ValoresLeidos.h"

#include "model/Datos.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/report/ModeloPaginas.h"
#include "shell/ArchivoDatosAntiguo.h"
#include "shell/AvisosLectura.h"
#include "shell/TablasTrabajo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

namespace {

const char* const kTitulo = "Valores que su campo no admite, que se han cambiado por uno que admite:";

// The fields of one record of a working table, each brought into its rule.
class Registro {
public:
    // `cambiado` is held by reference, so one flag in AjustarValoresLeidos collects the changes of
    // every record, while `lugar` is copied in and names only this record.
    Registro(AvisosLectura& avisos, const char* tabla, std::string lugar, bool& cambiado)
        : avisos_(avisos), tabla_(tabla), lugar_(std::move(lugar)), cambiado_(cambiado)
    {
    }

    // A number to the nearest its field takes; `vacio`: the field shows 0
    // as empty.
    template <class T>
    void Numero(T& valor, const char* campo, bool vacio = false)
    {
        const db::ReglaCampo regla = ReglaTrabajo(tabla_, campo);
        const double v = static_cast<double>(valor);
        // A field whose rule is not numeric, or a value already between Minimo and Maximo, is left
        // as it is.
        if (!regla.EsNumero() || (v >= regla.Minimo() && v <= regla.Maximo()))
            return;
        // The bounds are rounded inwards so that an integer type receives a value the rule takes:
        // with a rule from 0.5 to 5.5, the value 9 clamps to [1, 5] and becomes 5, and -3 becomes
        // 1.
        const T nuevo = static_cast<T>(std::clamp(v, std::ceil(regla.Minimo()), std::floor(regla.Maximo())));
        Cambiar(valor, nuevo, campo, vacio);
    }
    // A brush style to the hatch it is painted with.
    void Trama(int32_t& valor, const char* campo)
    {
        // The value is tested as its decimal text; a rejected style is replaced by the style
        // EstiloPincelDe gives for it.
        if (!ReglaTrabajo(tabla_, campo).Admite(std::to_string(valor)))
            Cambiar(valor, static_cast<int32_t>(informe::EstiloPincelDe(valor)), campo, false);
    }
    // A connection number or level its table does not show names none.
    void Ninguno(int16_t& valor, int maximo, const char* campo)
    {
        // NINGUNO itself always stays; any other value outside 1..maximo becomes NINGUNO, and
        // since `vacio` is passed as true the message says "vacío" instead of a number.
        if (valor != NINGUNO && (valor < 1 || valor > maximo))
            Cambiar(valor, static_cast<int16_t>(NINGUNO), campo, true);
    }
    // A text as the table holds it (without its final blanks), or emptied.
    void Texto(char* texto, std::size_t tam, const char* campo)
    {
        // strnlen bounds the read to `tam`, since a field may fill its buffer with no terminating
        // zero.
        std::string visto(texto, strnlen(texto, tam));
        // On an all-blank text, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // whole text is erased and tested as empty.
        visto.erase(visto.find_last_not_of(' ') + 1);
        if (ReglaTrabajo(tabla_, campo).Admite(visto))
            return;
        // The old text is stored in Windows-1252 and is converted to UTF-8 only for the message;
        // the whole buffer is then zeroed, not just its first byte.
        Nombrar(campo, "\"" + core::Win1252AUtf8(visto) + "\"", "vacío");
        std::memset(texto, 0, tam);
    }
    void Caracter(char& c, const char* campo)
    {
        // A single letter is tested as a one-character text, so once it is emptied the field holds
        // '\0'.
        char texto[2] = {c, '\0'};
        Texto(texto, sizeof texto, campo);
        c = texto[0];
    }

private:
    template <class T>
    void Cambiar(T& valor, T nuevo, const char* campo, bool vacio)
    {
        // With `vacio`, a new value of 0 or NINGUNO is named "vacío", as the field shows it empty.
        const bool ninguno = vacio && (nuevo == 0 || nuevo == NINGUNO);
        // The message is built from `valor` before the assignment, so it shows the old value.
        Nombrar(campo, std::to_string(valor), ninguno ? "vacío" : std::to_string(nuevo));
        valor = nuevo;
    }
    void Nombrar(const char* campo, const std::string& era, const std::string& queda)
    {
        avisos_.Anadir(kTitulo, core::Formatear("%s, campo %s: %s queda %s", lugar_.c_str(), campo, era.c_str(),
                                                queda.c_str()));
        cambiado_ = true;
    }

    AvisosLectura& avisos_;
    const char* tabla_;
    std::string lugar_;
    bool& cambiado_;
};

} // namespace

bool AjustarValoresLeidos(AvisosLectura& avisos)
{
    bool cambiado = false;
    // Each loop builds its own Registro per row, with the table name whose rules apply and a place
    // text naming the row.
    for (int i = 0; i < NumNomAsg; ++i) {
        NomAsg& n = ListaNomAsg[i];
        Registro r(avisos, "NomAsg", LugarRegistro("Nombres de asig", i, n.ABREV, sizeof n.ABREV), cambiado);
        r.Numero(n.POND, "POND");
        r.Numero(n.COLORFUENT, "COLORFUENT");
        r.Numero(n.COLORFONDO, "COLORFONDO");
        r.Trama(n.ESTILOFOND, "ESTILOFOND");
    }
    for (int i = 0; i < NumProf; ++i) {
        EntidadHorario& p = ListaProf[i];
        Registro r(avisos, "Prof", LugarEntidad(p, i, TipoEntidad::Profesor), cambiado);
        r.Numero(p.N, "N");
        r.Numero(p.MAXHDIA, "MAXHDIA");
        r.Numero(p.MINHDIA, "MINHDIA");
    }
    // Groups and rooms share the fields N and MAXALUM, so one loop runs the same checks over both
    // lists under their own table names.
    for (auto [tabla, lista, n, tipo] : {std::tuple{"Grup", ListaGrup, NumGrup, TipoEntidad::Grupo},
                                         {"Aula", ListaAula, NumAula, TipoEntidad::Aula}}) {
        for (int i = 0; i < n; ++i) {
            Registro r(avisos, tabla, LugarEntidad(lista[i], i, tipo), cambiado);
            r.Numero(lista[i].N, "N");
            r.Numero(lista[i].MAXALUM, "MAXALUM");
        }
    }
    // An erased row (no subject) holds nothing shown, and is left as stored.
    for (int i = 0; i < NumFilasAsig; ++i) {
        FilaAsig& f = *ObtenerFilaAsig(i);
        if (f.ASIG[0] == '\0')
            continue;
        Registro r(avisos, "Asig", LugarRegistro("Asignaturas", i, f.ASIG, sizeof f.ASIG), cambiado);
        // Passing true makes NALUM report "vacío" when it is clamped to 0.
        r.Numero(f.NALUM, "NALUM", true);
        r.Texto(f.NHORAS, sizeof f.NHORAS, "NHORAS");
        r.Texto(f.SESI, sizeof f.SESI, "SESI");
        r.Caracter(f.TIPO, "TIPO");
        r.Ninguno(f.NCON, MAX_CONEXION, "NCON");
        r.Caracter(f.TIPOCON, "TIPOCON");
        // Levels of connection are taken from 1 to 9; any other value except NINGUNO becomes
        // NINGUNO.
        r.Ninguno(f.NIVELCON, 9, "NIVELCON");
        r.Texto(f.SESICON, sizeof f.SESICON, "SESICON");
    }
    for (int i = 0; i < NumAsigProf; ++i) {
        FilaAsigProf& a = ListaAsigProf[i];
        Registro r(avisos, "Asigprof", LugarRegistro("Asig. de prof.", i, a.ASIG, sizeof a.ASIG), cambiado);
        // The ten columns are named NGR1 to NGR10, each looked up under its own rule and reported
        // empty when clamped to 0.
        for (int k = 0; k < 10; ++k)
            r.Numero(a.NGR[k], core::Formatear("NGR%d", k + 1).c_str(), true);
    }
    // Connections are read from index 1 to MAX_CONEXION, so entry 0 is never checked, and no entry
    // is checked when ListaConexiones is null; the place reads, for example, "Conexiones, nº 007".
    for (int n = 1; ListaConexiones && n <= MAX_CONEXION; ++n) {
        Conexion& c = ListaConexiones[n];
        Registro r(avisos, "Conex", core::Formatear("Conexiones, nº %03d", n), cambiado);
        r.Numero(c.COLORFUENT, "COLORFUENT");
        r.Numero(c.COLORFONDO, "COLORFONDO");
        r.Trama(c.ESTILOFOND, "ESTILOFOND");
    }
    return cambiado;
}
