/*
 * Reads and applies the general timetable parameters kept in globals: Corte1..Corte6,
 * MaxHorasProfDia and MinHorasProfDia, MediasHoras, and the number of days and hours.
 * AplicarParametrosGenerales checks the cuts and stores the values that need no resizing. When
 * days or hours change and the user agrees, it calls Redimensiona to reallocate the week arrays of
 * every group, Prof and Aula record, and only then updates NumDias and NumHoras. Redimensiona
 * takes the old size from those globals, so they must change only after it succeeds. Each week
 * array holds two slots per hour for every day.
 */
#include "dataentry/ParametrosGenerales.h"

#include "model/Datos.h"
#include "platform/core/Archivos.h"
#include "platform/ui/Mensajes.h"
#include "shell/ArchivoDatos.h"
#include "shell/AvisosLectura.h"
#include "shell/Configuracion.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Lets loops read and write Corte1..Corte6 by index, in that order.
int32_t* const kCortes[6] = {&Corte1, &Corte2, &Corte3, &Corte4, &Corte5, &Corte6};

// Old and new arrays of one record, swapped in together at the end.
struct Reemplazo {
    EntidadHorario* entidad;
    // Null when the record has no such array to replace.
    std::unique_ptr<char[]> cuadro;
    std::unique_ptr<int32_t[]> ocupacion;
};

template <class T>
std::unique_ptr<T[]> Nuevo(int n)
{
    // Null either when core::FallaReserva() reports a failure or when the nothrow allocation
    // fails; callers treat both as out of memory. Elements are left uninitialised, so Trasladar
    // must write every slot.
    if (core::FallaReserva())
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

// Copies the cells both weeks have; the others take `libre`.
template <class T>
void Trasladar(const T* viejo, int diasViejos, int horasViejas, T* nuevo, int dias, int horas, T libre)
{
    // Slot (d, s) lies at d*horas*2+s, each layout using its own hour count. With 5×6 old and 5×8
    // new, day 1 slot 3 moves from index 15 to index 19, and slots 12–15 of each day take `libre`.
    // A null old array gives all `libre`.
    for (int d = 0; d < dias; ++d) {
        for (int s = 0; s < horas * 2; ++s) {
            const bool existia = viejo && d < diasViejos && s < horasViejas * 2;
            nuevo[d * horas * 2 + s] = existia ? viejo[d * horasViejas * 2 + s] : libre;
        }
    }
}

bool CortesAcumulados(const int (&cortes)[6])
{
    // After the first zero among the first five cuts, no later cut may be positive: {4,8,0,0,0,0}
    // passes and {4,0,8,0,0,0} fails.
    for (int k = 0; k < 5; ++k) {
        if (cortes[k] != 0)
            continue;
        for (int j = k + 1; j < 6; ++j) {
            if (cortes[j] > 0)
                return false;
        }
    }
    return true;
}

} // namespace

ValoresParaGen ParametrosGeneralesActuales()
{
    ValoresParaGen v;
    v.dias = NumDias;
    v.horas = NumHoras;
    for (int k = 0; k < 6; ++k)
        v.cortes[k] = *kCortes[k];
    v.maxHoras = MaxHorasProfDia;
    v.minHoras = MinHorasProfDia;
    // Any nonzero MediasHoras reads as true.
    v.mediasHoras = MediasHoras != 0;
    return v;
}

bool Redimensiona(int nuevosDias, int nuevasHoras)
{
    // Sizes outside 1..7 days or 1..20 hours are refused without a message. Each new array holds
    // nuevosDias*nuevasHoras*2 slots, e.g. 60 for 5×6.
    if (nuevosDias < 1 || nuevosDias > 7 || nuevasHoras < 1 || nuevasHoras > 20)
        return false;
    const int huecos = nuevosDias * nuevasHoras * 2;
    struct Clase {
        EntidadHorario* lista;
        int capacidad;
        const char* lugarCuadro;
        const char* lugarOcupacion;
    };
    const Clase clases[3] = {
        {ListaGrup, MaxGrup, "1", "2"},
        {ListaProf, MaxProf, "3", "4"},
        {ListaAula, MaxAula, "5", "6"},
    };
    // Every new array first: a failure leaves the old week whole.
    std::vector<Reemplazo> cambios;
    for (const Clase& c : clases) {
        if (!c.lista)
            continue;
        for (int i = 0; i < c.capacidad; ++i) {
            EntidadHorario& e = c.lista[i];
            if (!e.Cuadro && !e.Ocupacion)
                continue;
            Reemplazo cambio{&e, nullptr, nullptr};
            const char* lugar = nullptr;
            // The Ocupacion array is tried only once Cuadro has succeeded or was absent. The tag
            // names the class and array that failed, e.g. "6" for an Aula Ocupacion. Clearing
            // cambios frees every new array made so far, and no old array is touched.
            if (e.Cuadro && !(cambio.cuadro = Nuevo<char>(huecos)))
                lugar = c.lugarCuadro;
            else if (e.Ocupacion && !(cambio.ocupacion = Nuevo<int32_t>(huecos)))
                lugar = c.lugarOcupacion;
            if (lugar) {
                cambios.clear();
                ui::Mensaje(std::string("Memoria insuficiente en Redimensiona ") + lugar, "Atención",
                            ui::Icono::Exclamacion, ui::Botones::Aceptar);
                return false;
            }
            cambios.push_back(std::move(cambio));
        }
    }
    // This pass cannot fail: each record's old array is copied, deleted and replaced by the new
    // one.
    for (Reemplazo& c : cambios) {
        EntidadHorario& e = *c.entidad;
        if (c.cuadro) {
            // Free slots are '.' in Cuadro and LIBRE in Ocupacion.
            Trasladar(e.Cuadro, NumDias, NumHoras, c.cuadro.get(), nuevosDias, nuevasHoras, '.');
            delete[] e.Cuadro;
            e.Cuadro = c.cuadro.release();
        }
        if (c.ocupacion) {
            Trasladar(e.Ocupacion, NumDias, NumHoras, c.ocupacion.get(), nuevosDias, nuevasHoras, LIBRE);
            delete[] e.Ocupacion;
            e.Ocupacion = c.ocupacion.release();
        }
    }
    return true;
}

int AplicarParametrosGenerales(const ValoresParaGen& v, const std::function<void()>& cerrarVentanas)
{
    // Return value 3 means nothing was changed. Every other path returns 1, even when the resize
    // is refused or cancelled, by which point the other values are already applied.
    if (!CortesAcumulados(v.cortes)) {
        ui::Mensaje("Los cortes deben estar acumulados a la izquierda", "Atención", ui::Icono::Exclamacion,
                    ui::Botones::Aceptar);
        return 3;
    }
    // These values are kept in the data file: a change must be saved like
    // any other, so it marks the data as modified.
    const ValoresParaGen antes = ParametrosGeneralesActuales();
    for (int k = 0; k < 6; ++k)
        *kCortes[k] = v.cortes[k];
    MaxHorasProfDia = v.maxHoras;
    MinHorasProfDia = v.minHoras;
    MediasHoras = v.mediasHoras ? 1 : 0;
    // Turning half hours off is refused when UsaMediasHoras returns 1..3, each code choosing its
    // message, and MediasHoras is set back to 1.
    if (!MediasHoras) {
        static const char* const kMotivos[3] = {
            "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede cambiar esta opción.",
            "Se ha encontrado sesiones puestas en medias horas.\nNo se puede cambiar esta opción.",
            "Se ha encontrado textos libres puestos en medias horas.\nNo se puede cambiar esta opción.",
        };
        const int uso = UsaMediasHoras();
        if (uso >= 1 && uso <= 3) {
            ui::Mensaje(kMotivos[uso - 1], "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
            MediasHoras = 1;
        }
    }
    const ValoresParaGen despues = ParametrosGeneralesActuales();
    // Only a real difference marks the data, so applying the same values again, or a refused
    // half-hour change, leaves DatosModificados alone.
    if (!std::equal(std::begin(antes.cortes), std::end(antes.cortes), std::begin(despues.cortes)) ||
        antes.maxHoras != despues.maxHoras || antes.minHoras != despues.minHoras ||
        antes.mediasHoras != despues.mediasHoras)
        DatosModificados = 1;

    if (v.dias == NumDias && v.horas == NumHoras)
        return 1;
    if (HaySolucion) {
        ui::Mensaje("No se pueden cambiar el nº de dias ni el nº de horas\nporque se estropearía la solución "
                    "cargada.",
                    "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
        return 1;
    }
    if (ui::Mensaje("Si se han generado soluciones para este horario,\ncambiar el nº de dias o el nº de horas, "
                    "las estroperá.\n¿Continuar?",
                    "Atención", ui::Icono::Pregunta, ui::Botones::AceptarCancelar) != ui::IDOK)
        return 1;
    // The windows are closed before Redimensiona, so they are closed even when it then fails for
    // lack of memory.
    if (cerrarVentanas)
        cerrarVentanas();
    if (!Redimensiona(v.dias, v.horas))
        return 1;
    // Updated only after a successful resize. Every ConfigCeldas entry is reset to span hours
    // 1..NumHoras.
    NumDias = v.dias;
    NumHoras = v.horas;
    for (ConfigCelda& c : ConfigCeldas) {
        c.Desde = 1;
        c.Hasta = NumHoras;
    }
    DatosModificados = 1;
    // Preferences for days or periods the week no longer has are brought
    // into it now, and told, as the data file's reader would bring them.
    AvisosLectura avisos;
    if (NormalizarPreferencias(avisos))
        ui::Mensaje(avisos.Texto("Algunas preferencias pedían días u horas que la nueva semana no tiene."),
                    "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
    return 1;
}
