#include "solution/Trabajadores.h"

#include "model/Ocupacion.h"
#include "model/Textos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"
#include "shell/Marcos.h"
#include "solution/AnalisisColocacion.h"
#include "solution/CopiaSolucion.h"
#include "solution/InformeColocacion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// An unplaced ring made like the ring of the held (placed) session, and its
// member that stands for the held one; -1 when none is left.
int AnilloIgualLibre(int s)
{
    std::vector<int> miembros;
    RecorrerAnillo(s, [&](int m) {
        miembros.push_back(m);
        return true;
    });
    std::sort(miembros.begin(), miembros.end());
    std::vector<Sesion> plantillas;
    int posicion = 0;
    for (size_t k = 0; k < miembros.size(); ++k) {
        plantillas.push_back(ListaSesiones[miembros[k]]);
        plantillas.back().Hueco = LIBRE; // templates stand for unplaced sessions
        if (miembros[k] == s)
            posicion = static_cast<int>(k);
    }
    std::vector<int> salida(plantillas.size() + 1, -1);
    if (plantillas.empty() || !BuscarAnilloLibre(plantillas.data(), salida.data(), static_cast<int>(plantillas.size())))
        return -1;
    return salida[posicion];
}

// Frees the texts at hueco that name an entity the held text names: the
// text put there takes their place in those timetables.
bool QuitarTextosDelHueco(int hueco)
{
    int g, p, a;
    EntidadesDeTexto(TextoCeldaEditado, g, p, a);
    bool quitado = false;
    for (int i = 0; i < NumTextosCelda; ++i) {
        TextoCelda& t = *ObtenerTextoCelda(i);
        if (t.Hueco == LIBRE || t.Hueco != hueco || !TextoTapadoPorTexto(t, g, p, a))
            continue;
        std::memset(&t, 0, sizeof t);
        t.Hueco = LIBRE;
        quitado = true;
    }
    return quitado;
}

void AvisoLimiteTextos()
{
    ui::Mensaje("Se ha alcanzado el límite de textos libres disponible (" + std::to_string(NumTextosCelda) + ")",
                "Atención", ui::Icono::Stop);
}

} // namespace

int PonerEnCelda(int dia, int mediaHora)
{
    const int hueco = dia * 2 * NumHoras + mediaHora;
    if (SesionEditada >= 0 && !SesionEnTabla(SesionEditada))
        SesionEditada = -1; // a stale index holds nothing
    const bool sesion = SesionEditada >= 0;
    if (!sesion && TextoCeldaEditado.Hueco < 0)
        return 1;

    if (sesion && ListaSesiones[SesionEditada].Hueco != LIBRE) {
        const int libre = AnilloIgualLibre(SesionEditada);
        if (libre < 0) {
            ui::Mensaje("Todas las sesiones idénticas a la editada\nestán colocadas", "Atención",
                        ui::Icono::Exclamacion);
            return 0;
        }
        SesionEditada = libre;
    }

    int32_t lista[TAM_LISTA_DESPLAZADAS];
    std::fill(std::begin(lista), std::end(lista), -1);
    int32_t bloqueo = 0, aviso = 0;
    int resultado;
    {
        ui::OperacionLarga espera("Un momento ....");
        auto informe = std::make_unique<TFormInforme>(MarcoSoluc);
        FormInforme = informe.get();
        for (int i = 0; i <= UltimaSesionValida(); ++i)
            ListaSesiones[i].Flags &= static_cast<uint8_t>(~FLAG_BLOQUEADA);
        AnalizarPoner(informe.get(), hueco, bloqueo, aviso, lista);
        if (bloqueo)
            AgregarLinea(informe.get(), "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!.");
        resultado = MostrarInforme(*informe, bloqueo, aviso);
        FormInforme = nullptr;
    }
    if (bloqueo || resultado == 2)
        return 2;

    // A text needs a free record before anything is taken out.
    int registro = -1;
    if (!sesion) {
        registro = NuevoTextoCelda();
        if (registro < 0) {
            AvisoLimiteTextos();
            return 2;
        }
    }

    const CopiaSolucion copia;
    for (int k = 0; k < MAX_DESPLAZADAS; ++k) {
        if (lista[k] != -1)
            QuitarAnillo(lista[k], hueco);
    }

    if (sesion) {
        if (!PonerAnilloEntero(SesionEditada, hueco)) {
            // A placement that cannot be completed is undone whole.
            copia.Restaurar();
            ui::Mensaje(core::Win1252AUtf8(TEXTO_ANILLO_INCOMPLETO), "Atención", ui::Icono::Stop);
            return 2;
        }
        SeleccionarSesion(SesionEditada);
        CuentaAnilloAsigProf(SesionEditada, +1);
        SolucionModificada = 1;
        return resultado;
    }

    if (!TextoCeldaEditado.Prof[0] && !TextoCeldaEditado.Grup[0] && !TextoCeldaEditado.Aula[0])
        return resultado; // a text of nobody is placed nowhere and stays held
    QuitarTextosDelHueco(hueco);
    TextoCelda& nuevo = *ObtenerTextoCelda(registro);
    nuevo = TextoCeldaEditado;
    nuevo.Hueco = static_cast<int16_t>(hueco);
    SeleccionarTexto(registro);
    // The texts are saved with the solution.
    SolucionModificada = 1;
    return resultado;
}
