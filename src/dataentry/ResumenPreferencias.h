#pragma once
// The preference summary of the data window: for every day, period and half
// period, how many of the chosen subjects' rows, groups, teachers or rooms
// are usable there and how many forbidden, as the texts of its grid. Texts
// are Windows-1252.
#include <string>
#include <vector>

struct PatronesResumen {
    std::string asig = "*", grup = "*", prof = "*", aula = "*";
};

// 0 assignment rows, 1 groups, 2 teachers, 3 rooms. The grid has NumHoras + 3
// rows and 2 * NumDias + 1 columns: day names, "Hora" with the half
// headings, ".p/xz", then one row per period with "usable/forbidden".
std::vector<std::vector<std::string>> TextosResumenPref(int clase, const PatronesResumen& patrones);

// A typed pattern as the count takes it: its first 4 characters, trimmed.
std::string PatronResumen(const std::string& texto);
