#pragma once
// Table texts (Windows-1252 bytes) to and from the strings the widgets show.
#include <QString>

#include <string>
#include <string_view>

namespace controles {

QString DesdeTabla(std::string_view win1252);
std::string ParaTabla(const QString& texto);

} // namespace controles
