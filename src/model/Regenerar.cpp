#include "model/Regenerar.h"

#include "model/Apila.h"
#include "model/Numerar.h"
#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

int32_t SolucionRegenerada = 0;
Sesion* SesionesAnteriores = nullptr;
int32_t UltimaSesionAnterior = -1;

namespace {

// An old session named by abbreviations, as a solution file keeps it, so that
// it can be found again in the changed data.
struct RegistroAnterior {
    char Asig[5];
    char Grup[5];
    char Prof[5];
    char ProfElegido[5];
    char Aula[5];
    char AulaElegida[5];
    char GrupReasig[5];
    char ProfReasig[5];
    char AulaReasig[5];
    int16_t Siguiente;
    uint8_t Flags;
    int16_t Hueco;
    uint8_t Duracion;
    int16_t NumAlum;
    char TIPO;
    int16_t NCON;
    int16_t PosBloque;
    int16_t NumBloque;
    char TIPOCON;
    int16_t NIVELCON;
};

template <class T>
std::unique_ptr<T[]> Reservar(std::size_t n)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}

void CopiarAbrev(char (&destino)[5], const char* abrev)
{
    std::strncpy(destino, abrev, sizeof destino - 1);
    destino[sizeof destino - 1] = '\0';
}

// Abbreviation of an entity index in the current data; nothing for none.
void AbrevEntidad(char (&destino)[5], const EntidadHorario* lista, int cuenta, int indice)
{
    if (indice >= 0 && indice < PATRON && indice < cuenta)
        CopiarAbrev(destino, lista[indice].ABREV);
}

void LlenarRegistro(RegistroAnterior& r, const Sesion& s)
{
    std::memset(&r, 0, sizeof r);
    r.NCON = static_cast<int16_t>(NINGUNO);
    r.NIVELCON = static_cast<int16_t>(NINGUNO);
    if (s.Asig >= 0 && s.Asig < NumNomAsg)
        CopiarAbrev(r.Asig, ListaNomAsg[s.Asig].ABREV);
    AbrevEntidad(r.Grup, ListaGrup, NumGrup, s.Grup);
    AbrevEntidad(r.GrupReasig, ListaGrup, NumGrup, s.GrupReasig);
    if (s.Prof == PATRON) {
        CopiarAbrev(r.Prof, "*");
        AbrevEntidad(r.ProfElegido, ListaProf, NumProf, s.ProfElegido);
    } else {
        AbrevEntidad(r.Prof, ListaProf, NumProf, s.Prof);
    }
    AbrevEntidad(r.ProfReasig, ListaProf, NumProf, s.ProfReasig);
    if (s.Aula == PATRON) {
        CopiarAbrev(r.Aula, "*");
        AbrevEntidad(r.AulaElegida, ListaAula, NumAula, s.AulaElegida);
    } else {
        AbrevEntidad(r.Aula, ListaAula, NumAula, s.Aula);
    }
    AbrevEntidad(r.AulaReasig, ListaAula, NumAula, s.AulaReasig);
    r.Siguiente = static_cast<int16_t>(s.Siguiente);
    r.Flags = s.Flags;
    r.Hueco = static_cast<int16_t>(s.Hueco);
    r.Duracion = static_cast<uint8_t>(s.Duracion);
    r.NumAlum = static_cast<int16_t>(s.NumAlum);
    r.TIPO = s.TIPO;
    if (const FilaAsig* f = (s.FilaAsig >= 0 && s.FilaAsig < NumFilasAsig) ? ObtenerFilaAsig(s.FilaAsig)
                                                                            : nullptr)
        r.NCON = f->NCON;
    r.PosBloque = s.PosBloque;
    r.NumBloque = s.NumBloque;
    r.TIPOCON = s.TIPOCON;
    r.NIVELCON = s.NIVELCON;
}

// Group by abbreviation: any miss is none.
int BuscarGrupo(char* abrev)
{
    QuitarBlancosFinal(abrev);
    if (abrev[0] == '\0')
        return NINGUNO;
    PNumLista = &NumGrup;
    const int g = BuscarEntidad(ListaGrup, abrev, -1);
    return g < 0 ? NINGUNO : g;
}

// Teacher or room by abbreviation: a pattern is a choice, a miss none.
int BuscarProfAula(const EntidadHorario* lista, int32_t* cuenta, char* abrev)
{
    QuitarBlancosFinal(abrev);
    if (abrev[0] == '\0')
        return NINGUNO;
    PNumLista = cuenta;
    const int i = BuscarEntidad(lista, abrev, -1);
    if (i == -1)
        return PATRON;
    return i < 0 ? NINGUNO : i;
}

void LlenarSesionAnterior(Sesion& s, RegistroAnterior& r)
{
    std::memset(&s, 0, sizeof s);
    QuitarBlancosFinal(r.Asig);
    const int asig = r.Asig[0] ? BuscarNomAsg(r.Asig, -1) : -1;
    s.Asig = asig < 0 ? NINGUNO : asig;
    s.Grup = BuscarGrupo(r.Grup);
    s.GrupReasig = BuscarGrupo(r.GrupReasig);
    s.Prof = BuscarProfAula(ListaProf, &NumProf, r.Prof);
    s.ProfReasig = BuscarProfAula(ListaProf, &NumProf, r.ProfReasig);
    s.ProfElegido = s.CopiaProfElegido = BuscarProfAula(ListaProf, &NumProf, r.ProfElegido);
    s.Aula = BuscarProfAula(ListaAula, &NumAula, r.Aula);
    s.AulaReasig = BuscarProfAula(ListaAula, &NumAula, r.AulaReasig);
    s.AulaElegida = s.CopiaAulaElegida = BuscarProfAula(ListaAula, &NumAula, r.AulaElegida);
    s.Siguiente = r.Siguiente;
    s.Flags = r.Flags;
    s.Hueco = r.Hueco;
    s.Duracion = static_cast<int8_t>(r.Duracion);
    s.NumAlum = r.NumAlum;
    s.TIPO = r.TIPO;
    s.NCON = r.NCON;
    s.PosBloque = r.PosBloque;
    s.NumBloque = r.NumBloque;
    s.TIPOCON = r.TIPOCON;
    s.NIVELCON = r.NIVELCON;
}

// The solution as it stood, to be put back when the data no longer organise.
class CopiaSolucion {
public:
    bool Reservar()
    {
        const int semana = HuecosSemana();
        sesiones_ = ::Reservar<Sesion>(static_cast<std::size_t>(std::max(UltimaSesion + 1, 0)) + 1);
        celdas_ = ::Reservar<int32_t>(static_cast<std::size_t>(NumGrup + NumProf + NumAula) * semana + 1);
        asignados_ = ::Reservar<uint8_t>(static_cast<std::size_t>(MaxAsigProf) * 10 + 1);
        return sesiones_ && celdas_ && asignados_;
    }

    void Guardar()
    {
        ultima_ = UltimaSesion;
        haySolucion_ = HaySolucion;
        for (int s = 0; s <= UltimaSesion; ++s)
            sesiones_[s] = *ObtenerSesion(s);
        RecorrerCeldas([](int32_t* celdas, int32_t* copia, int n) { std::copy(celdas, celdas + n, copia); });
        for (int q = 0; q < MaxAsigProf; ++q)
            std::memcpy(&asignados_[q * 10], ListaAsigProf[q].Asignados, 10);
    }

    void Restaurar()
    {
        LimpiarSolucion(0);
        UltimaSesion = ultima_;
        HaySolucion = haySolucion_;
        for (int s = 0; s <= ultima_; ++s)
            *ObtenerSesion(s) = sesiones_[s];
        RecorrerCeldas([](int32_t* celdas, int32_t* copia, int n) { std::copy(copia, copia + n, celdas); });
        for (int q = 0; q < MaxAsigProf; ++q)
            std::memcpy(ListaAsigProf[q].Asignados, &asignados_[q * 10], 10);
    }

private:
    template <class F>
    void RecorrerCeldas(F f)
    {
        const int semana = HuecosSemana();
        int32_t* copia = celdas_.get();
        const struct {
            EntidadHorario* lista;
            int cuenta;
        } tipos[] = {{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}};
        for (const auto& t : tipos) {
            for (int e = 0; e < t.cuenta; ++e, copia += semana) {
                if (t.lista[e].Ocupacion)
                    f(t.lista[e].Ocupacion, copia, semana);
            }
        }
    }

    std::unique_ptr<Sesion[]> sesiones_;
    std::unique_ptr<int32_t[]> celdas_;
    std::unique_ptr<uint8_t[]> asignados_;
    int32_t ultima_ = 0;
    uint8_t haySolucion_ = 0;
};

// Writes the session into its grids at its start slot, with no conflict
// test; a start outside the week leaves it unplaced.
void ColocarDirecto(int indice)
{
    Sesion* s = ObtenerSesion(indice);
    if (s->Hueco < 0 || s->Hueco + s->Duracion > HuecosSemana()) {
        s->Hueco = LIBRE;
        return;
    }
    const int g = GrupSesion(s);
    const int p = ProfSesion(s);
    const int a = AulaSesion(s);
    for (int c = s->Hueco; c < s->Hueco + s->Duracion; ++c) {
        if (g >= 0 && g < NumGrup && ListaGrup[g].Ocupacion)
            ListaGrup[g].Ocupacion[c] = indice;
        if (p >= 0 && p < NumProf && ListaProf[p].Ocupacion)
            ListaProf[p].Ocupacion[c] = indice;
        if (a >= 0 && a < NumAula && ListaAula[a].Ocupacion)
            ListaAula[a].Ocupacion[c] = indice;
    }
}

// Members and lowest index of the ring of s in a table of sessions 0..ultima.
int MedirAnillo(const Sesion* tabla, int ultima, int s, int* menor)
{
    int n = 0;
    int actual = s;
    *menor = s;
    do {
        ++n;
        *menor = std::min(*menor, actual);
        actual = tabla[actual].Siguiente;
    } while (actual != s && actual >= 0 && actual <= ultima && n <= ultima + 1);
    return n;
}

void DevolverAnillos()
{
    std::vector<int> salida;
    int s = 0;
    while (s <= UltimaSesionAnterior) {
        const Sesion& vieja = SesionesAnteriores[s];
        if (vieja.Asig < 0 || vieja.Asig >= NumNomAsg) {
            ++s;
            continue;
        }
        int n = vieja.Siguiente - s + 1;
        if (n < 1)
            n = 1;
        // A ring link past the last old session is not trusted.
        n = std::min(n, UltimaSesionAnterior - s + 1);
        const int inicio = s;
        s += n;
        salida.assign(static_cast<std::size_t>(n) + 1, -1);
        if (!BuscarAnilloLibre(&SesionesAnteriores[inicio], salida.data(), n))
            continue;
        for (int t = 0; t < n; ++t) {
            if (salida[t] < 0)
                continue;
            const Sesion& v = SesionesAnteriores[inicio + t];
            Sesion* nueva = ObtenerSesion(salida[t]);
            nueva->Hueco = v.Hueco;
            nueva->Flags = v.Flags;
            nueva->ProfElegido = v.ProfElegido;
            nueva->CopiaProfElegido = v.CopiaProfElegido;
            nueva->AulaElegida = v.AulaElegida;
            nueva->CopiaAulaElegida = v.CopiaAulaElegida;
            nueva->ProfReasig = v.ProfReasig;
            nueva->GrupReasig = v.GrupReasig;
            nueva->AulaReasig = v.AulaReasig;
            ColocarDirecto(salida[t]);
        }
    }
}

const char* AbrevNomAsg(int i) { return (i >= 0 && i < NumNomAsg) ? ListaNomAsg[i].ABREV : ""; }

// Puts the old ring of a flexible connection over the new ring that matches
// its lowest member, when both have the same size and its place is free.
bool CopiarAnilloFlexible(int v, int t, int c)
{
    int menorNuevo = 0;
    int menorViejo = 0;
    const int n = MedirAnillo(ObtenerSesion(0), UltimaSesion, v, &menorNuevo);
    const int m = MedirAnillo(SesionesAnteriores, UltimaSesionAnterior, t, &menorViejo);
    if (n != m || menorViejo + m - 1 > UltimaSesionAnterior || menorNuevo + n - 1 > UltimaSesion)
        return false;
    const Sesion& vieja = SesionesAnteriores[t];
    for (int u = 0; u <= UltimaSesion; ++u) {
        const Sesion* s = ObtenerSesion(u);
        if (s->Hueco >= 0 && s->Prof == vieja.Prof && s->Hueco == vieja.Hueco)
            return false;
    }
    for (int k = 0; k < n; ++k) {
        const int indice = menorNuevo + k;
        Sesion* s = ObtenerSesion(indice);
        const int filaNueva = s->FilaAsig;
        *s = SesionesAnteriores[menorViejo + k];
        s->Siguiente = (k == 0) ? menorNuevo + n - 1 : indice - 1;
        char grup[5] = "";
        if (s->Grup >= 0 && s->Grup < PATRON && s->Grup < NumGrup)
            CopiarAbrev(grup, ListaGrup[s->Grup].ABREV);
        char prof[5] = "";
        if (s->Prof == PATRON)
            CopiarAbrev(prof, "*");
        else if (s->Prof >= 0 && s->Prof < PATRON && s->Prof < NumProf)
            CopiarAbrev(prof, ListaProf[s->Prof].ABREV);
        const int fila = BuscarFilaAsigConexion(AbrevNomAsg(s->Asig), grup, prof, static_cast<int16_t>(c));
        // A row that cannot be found again keeps the row of the new session.
        s->FilaAsig = fila >= 0 ? fila : filaNueva;
        const ClaveAsig* clave = ObtenerClaveAsig(s->FilaAsig);
        s->FilaAsigProf = clave ? clave->FilaAsigProf : -1;
        ColocarDirecto(indice);
    }
    return true;
}

void DevolverConexionesFlexibles()
{
    int respuesta[MAX_CONEXION + 1];
    std::fill(std::begin(respuesta), std::end(respuesta), -1);
    for (int v = 0; v <= UltimaSesion; ++v) {
        const Sesion* s = ObtenerSesion(v);
        if (s->Hueco >= 0 || s->TIPOCON != 'F' || s->NIVELCON != 1)
            continue;
        const int c = s->NCON;
        if (!ConexionValida(c))
            continue;
        if (respuesta[c] < 0)
            respuesta[c] = ConexionFlexibleCambiada(c);
        if (respuesta[c] == 1)
            continue;
        for (int t = 0; t <= UltimaSesionAnterior; ++t) {
            const Sesion& vieja = SesionesAnteriores[t];
            if (vieja.NCON != c || vieja.NIVELCON != 1 || !CoincideSesion(ObtenerSesion(v), &vieja))
                continue;
            CopiarAnilloFlexible(v, t, c);
        }
    }
}

int ContarSinColocar(const Sesion* tabla, int ultima)
{
    int n = 0;
    for (int s = 0; s <= ultima; ++s)
        n += tabla[s].Hueco < 0;
    return n;
}

bool IgualFlexible(const Sesion& a, const Sesion& b)
{
    return a.TIPOCON == 'F' && a.Asig == b.Asig && a.Grup == b.Grup && a.Prof == b.Prof &&
           a.Aula == b.Aula && a.NumAlum == b.NumAlum && a.Duracion == b.Duracion && a.NCON == b.NCON &&
           a.NIVELCON == b.NIVELCON;
}

} // namespace

int ConexionFlexibleCambiada(int c)
{
    for (int v = 0; v <= UltimaSesion; ++v) {
        const Sesion& sv = *ObtenerSesion(v);
        if (sv.NCON != c || sv.TIPOCON != 'F')
            continue;
        int nuevas = 0;
        for (int w = 0; w <= UltimaSesion; ++w)
            nuevas += IgualFlexible(*ObtenerSesion(w), sv);
        int viejas = 0;
        if (SesionesAnteriores) {
            for (int w = 0; w <= UltimaSesionAnterior; ++w)
                viejas += IgualFlexible(SesionesAnteriores[w], sv);
        }
        if (nuevas != viejas)
            return 1;
    }
    return 0;
}

int Regenerar()
{
    const std::size_t capacidad = static_cast<std::size_t>(std::max(UltimaSesion, 0)) + 100;
    auto registros = Reservar<RegistroAnterior>(capacidad);
    auto anteriores = Reservar<Sesion>(capacidad);
    CopiaSolucion copia;
    if (!registros || !anteriores || !copia.Reservar()) {
        ui::Mensaje("Memoria insuficiente para regenerar.", "Atención", ui::Icono::Stop);
        return 0;
    }
    copia.Guardar();

    UltimaSesionAnterior = UltimaSesion;
    for (int s = 0; s <= UltimaSesionAnterior; ++s)
        LlenarRegistro(registros[s], *ObtenerSesion(s));
    for (int s = 0; s <= UltimaSesionAnterior; ++s)
        LlenarSesionAnterior(anteriores[s], registros[s]);
    SesionesAnteriores = anteriores.get();

    HacerComprobaciones = 0;
    LimpiarSolucion(0);
    const bool organizado = Numerar() && Apila();
    HacerComprobaciones = 1;
    if (!organizado) {
        // The open solution is never lost to data that no longer organise.
        copia.Restaurar();
        SesionesAnteriores = nullptr;
        UltimaSesionAnterior = -1;
        return 0;
    }

    DevolverAnillos();
    DevolverConexionesFlexibles();

    for (int q = 0; q < MaxAsigProf; ++q)
        std::memset(ListaAsigProf[q].Asignados, 0, sizeof ListaAsigProf[q].Asignados);
    for (int s = 0; s <= UltimaSesion; ++s)
        EnlazarAsigProf(s);

    const int antes = ContarSinColocar(SesionesAnteriores, UltimaSesionAnterior);
    const int ahora = ContarSinColocar(ObtenerSesion(0), UltimaSesion);
    if (ahora > antes) {
        std::string texto =
            "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n";
        if (ReorganizarAuto)
            texto += "Tenga en cuenta que está activada la reorganización automática.";
        ui::Mensaje(texto, "Atención", ui::Icono::Exclamacion);
    }

    SesionesAnteriores = nullptr;
    UltimaSesionAnterior = -1;
    SolucionRegenerada = 1;
    return 1;
}
