#include "platform/controles/TextoQt.h"

#include "platform/core/Texto.h"

namespace controles {

QString DesdeTabla(std::string_view win1252)
{
    // Latin-1 agrees with Windows-1252 outside 0x80..0x9F, which is the
    // common case of every painted cell.
    for (unsigned char b : win1252)
        if (b >= 0x80 && b < 0xA0)
            return QString::fromStdString(core::Win1252AUtf8(win1252));
    return QString::fromLatin1(win1252.data(), static_cast<qsizetype>(win1252.size()));
}

std::string ParaTabla(const QString& texto) { return core::Utf8AWin1252(texto.toStdString()); }

} // namespace controles
