#pragma once
// The general parameters of the data set (week, breaks, hours per teacher and
// day, half periods) and the resizing of every mark string and occupancy
// grid when the week changes. Plain code: the dialog reads its controls into
// ValoresParaGen and calls AplicarParametrosGenerales.
#include <functional>

struct ValoresParaGen {
    int dias = 5;
    int horas = 6;
    int cortes[6] = {};
    int maxHoras = 0;
    int minHoras = 0;
    bool mediasHoras = false;
};

// The settings as they stand now.
ValoresParaGen ParametrosGeneralesActuales();

// Checks and applies the values as the dialog's OK does. Returns the modal
// result: 3 when the breaks are refused (nothing taken), 1 otherwise. A new
// week closes the child windows first (cerrarVentanas, may be empty) and is
// taken only when every array could be resized.
int AplicarParametrosGenerales(const ValoresParaGen& valores, const std::function<void()>& cerrarVentanas);

// Resizes the mark string and occupancy grid of every group, teacher and room
// that has them (in use or not) to nuevosDias x nuevasHoras, keeping the cells
// of the days and periods both weeks have; added cells are free. Called while
// NumDias and NumHoras still hold the old week. The new arrays are all built
// before any old one is freed: when one cannot be allocated the message is
// shown, nothing changes and the answer is false. Out-of-range sizes do
// nothing (false).
bool Redimensiona(int nuevosDias, int nuevasHoras);
