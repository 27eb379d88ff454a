#pragma once
// The data set and its solution put aside while a data file replaces them, so
// that a read that runs out of memory half-way can give them back unchanged.
#include "model/Datos.h"

#include <array>
#include <cstdint>
#include <vector>

class ModeloAnterior {
public:
    // Copies the records in use and the counts, week, flags and comments, and
    // takes over what those records own through pointers (mark strings,
    // occupancy grids), with the connection members and the keys: the model
    // is left without them, ready to be emptied. Throws std::bad_alloc when
    // there is no room for the copy; the model is then untouched.
    ModeloAnterior();
    // Empties the model, freeing what it holds now, and puts the copy back
    // (records past the counts stay empty). Allocates nothing, so it can run
    // when memory is short.
    void Reponer() noexcept;
    // Without Reponer, frees what was taken over: the model read meanwhile stays.
    ~ModeloAnterior();
    ModeloAnterior(const ModeloAnterior&) = delete;
    ModeloAnterior& operator=(const ModeloAnterior&) = delete;

private:
    void Liberar() noexcept;

    std::vector<NomAsg> nomAsg_;
    std::vector<EntidadHorario> grup_, prof_, aula_;
    std::vector<FilaAsigProf> asigProf_;
    std::vector<FilaAsig> filas_;
    std::vector<Sesion> sesiones_;
    std::vector<TextoCelda> textos_;
    std::vector<Conexion> conexiones_;
    std::vector<char> comentarioDatos_, comentarioSolucion_, comentarioHorario_;
    std::array<int32_t, NUM_COLORES> paleta_{};
    ClaveAsig* claves_ = nullptr;
    std::array<int32_t, 8> cuentas_{};
    std::array<int32_t, 11> semana_{};
    std::array<uint8_t, 3> banderas_{};
    int32_t regenerada_ = 0;
    uint8_t anteriorADatos_ = 0;
    int numErrores_ = 0;
    bool repuesto_ = false;
};
