/*
 * Puts the current data set aside in a ModeloAnterior and can give it back. The constructor first
 * copies the records in use into vectors. Only then does it take the pointers those records hold
 * (mark strings, occupancy grids, connection members, keys) by nulling them in the model. Reponer
 * empties the model and copies everything back, handing ownership back. The destructor frees what
 * was taken only when Reponer never ran. The globals beside the arrays travel through three lists
 * of pointers, read in one order on both trips.
 */
#include "model/ModeloAnterior.h"

#include "model/Errores.h"
#include "platform/core/Archivos.h"
#include "model/Regenerar.h"

#include <algorithm>
#include <cstring>

namespace {

// The records in use: only they are kept, so that a small data set costs
// little to put aside.
template <class T>
std::vector<T> Copia(const T* lista, int n, int capacidad)
{
    // A negative count copies nothing, and one above the capacity is cut to it. A null array gives
    // an empty vector, which Devolver then writes nowhere.
    return lista ? std::vector<T>(lista, lista + std::clamp(n, 0, capacidad)) : std::vector<T>{};
}

// Returns one past the last cell whose Hueco is not LIBRE, so trailing free cells are not copied
// but free cells between used ones are: used cells 0 and 3 give 4.
int TextosUsados()
{
    int n = 0;
    for (int i = 0; ListaTextosCelda && i < NumTextosCelda; ++i) {
        if (ListaTextosCelda[i].Hueco != LIBRE)
            n = i + 1;
    }
    return n;
}

template <class T>
void Devolver(const std::vector<T>& copia, T* lista)
{
    if (lista)
        std::copy(copia.begin(), copia.end(), lista);
}

// The globals kept beside the arrays, in one order for taking and giving back.
std::array<int32_t*, 8> Cuentas()
{
    // The sizes here (8, 11, 3) must equal those of cuentas_, semana_ and banderas_, because the
    // loops index both by the member array's size.
    return {&NumNomAsg, &NumGrup, &NumProf, &NumAula, &NumAsigProf, &NumFilasAsig, &UltimaSesion,
            &NumTextosEnUso};
}

std::array<int32_t*, 11> Semana()
{
    return {&NumDias, &NumHoras, &Corte1, &Corte2, &Corte3, &Corte4, &Corte5, &Corte6,
            &MaxHorasProfDia, &MinHorasProfDia, &MediasHoras};
}

std::array<uint8_t*, 3> Banderas() { return {&HayDatos, &HaySolucion, &SolucionModificada}; }

// The copies still hold the same pointers, so after this only the copy owns the mark strings and
// grids. The loop runs only when Copia read from a non-null list.
void SoltarPunteros(std::vector<EntidadHorario>& copia, EntidadHorario* lista)
{
    for (std::size_t i = 0; i < copia.size(); ++i) {
        lista[i].Cuadro = nullptr;
        lista[i].Ocupacion = nullptr;
    }
}

void LiberarPunteros(std::vector<EntidadHorario>& lista)
{
    for (EntidadHorario& e : lista) {
        delete[] e.Cuadro;
        delete[] e.Ocupacion;
        e.Cuadro = nullptr;
        e.Ocupacion = nullptr;
    }
}

} // namespace

ModeloAnterior::ModeloAnterior()
{
    core::PuntoReserva();
    nomAsg_ = Copia(ListaNomAsg, NumNomAsg, MaxNomAsg);
    grup_ = Copia(ListaGrup, NumGrup, MaxGrup);
    prof_ = Copia(ListaProf, NumProf, MaxProf);
    aula_ = Copia(ListaAula, NumAula, MaxAula);
    asigProf_ = Copia(ListaAsigProf, NumAsigProf, MaxAsigProf);
    filas_ = Copia(ListaFilasAsig, NumFilasAsig, MaxFilasAsig);
    // Sessions 0 to UltimaSesion are in use, so an UltimaSesion of -1 copies none.
    sesiones_ = Copia(ListaSesiones, UltimaSesion + 1, MaxSesiones);
    textos_ = Copia(ListaTextosCelda, TextosUsados(), NumTextosCelda);
    conexiones_ = Copia(ListaConexiones, NUM_CONEXIONES, NUM_CONEXIONES);
    comentarioDatos_ = Copia(ComentarioDatos, TAM_COMENTARIO, TAM_COMENTARIO);
    comentarioSolucion_ = Copia(ComentarioSolucion, TAM_COMENTARIO, TAM_COMENTARIO);
    comentarioHorario_ = Copia(ComentarioHorario, TAM_COMENTARIO_HORARIO, TAM_COMENTARIO_HORARIO);
    std::copy_n(Paleta, NUM_COLORES, paleta_.begin());
    for (std::size_t k = 0; k < cuentas_.size(); ++k)
        cuentas_[k] = *Cuentas()[k];
    for (std::size_t k = 0; k < semana_.size(); ++k)
        semana_[k] = *Semana()[k];
    for (std::size_t k = 0; k < banderas_.size(); ++k)
        banderas_[k] = *Banderas()[k];
    regenerada_ = SolucionRegenerada;
    anteriorADatos_ = SolucionAnteriorADatos;
    numErrores_ = NumErrores;

    // Everything is copied: only now is anything taken from the model.
    SoltarPunteros(grup_, ListaGrup);
    SoltarPunteros(prof_, ListaProf);
    SoltarPunteros(aula_, ListaAula);
    for (int n = 0; ListaConexiones && n < NUM_CONEXIONES; ++n)
        ListaConexiones[n].Miembros = nullptr;
    // claves_ owns the keys until Reponer hands them back or Liberar deletes them.
    claves_ = SoltarClaves();
}

void ModeloAnterior::Reponer() noexcept
{
    // A second call does nothing. repuesto_ also tells the destructor that ownership went back to
    // the model.
    if (repuesto_)
        return;
    // What the read left goes, the records past the counts become empty
    // (nothing reads them), and those in use come back.
    InicializarDatos();
    LimpiarSolucion(1);
    // The model's current members are deleted before Devolver writes the copy's pointers over
    // them, which would otherwise lose them.
    for (int n = 0; ListaConexiones && n < NUM_CONEXIONES; ++n) {
        delete[] ListaConexiones[n].Miembros;
        ListaConexiones[n].Miembros = nullptr;
    }

    Devolver(nomAsg_, ListaNomAsg);
    Devolver(grup_, ListaGrup);
    Devolver(prof_, ListaProf);
    Devolver(aula_, ListaAula);
    Devolver(asigProf_, ListaAsigProf);
    Devolver(filas_, ListaFilasAsig);
    Devolver(sesiones_, ListaSesiones);
    Devolver(textos_, ListaTextosCelda);
    Devolver(conexiones_, ListaConexiones);
    Devolver(comentarioDatos_, ComentarioDatos);
    Devolver(comentarioSolucion_, ComentarioSolucion);
    Devolver(comentarioHorario_, ComentarioHorario);
    std::copy(paleta_.begin(), paleta_.end(), Paleta);
    for (std::size_t k = 0; k < cuentas_.size(); ++k)
        *Cuentas()[k] = cuentas_[k];
    for (std::size_t k = 0; k < semana_.size(); ++k)
        *Semana()[k] = semana_[k];
    for (std::size_t k = 0; k < banderas_.size(); ++k)
        *Banderas()[k] = banderas_[k];
    SolucionRegenerada = regenerada_;
    SolucionAnteriorADatos = anteriorADatos_;
    NumErrores = numErrores_;
    // Ownership of the keys returns to the model, and claves_ no longer refers to them.
    ListaClaves = claves_;
    claves_ = nullptr;
    repuesto_ = true;
}

ModeloAnterior::~ModeloAnterior()
{
    if (!repuesto_)
        Liberar();
}

void ModeloAnterior::Liberar() noexcept
{
    LiberarPunteros(grup_);
    LiberarPunteros(prof_);
    LiberarPunteros(aula_);
    for (Conexion& c : conexiones_) {
        delete[] c.Miembros;
        c.Miembros = nullptr;
    }
    BorrarClaves(claves_);
    claves_ = nullptr;
}
