#pragma once
// Table texts (Windows-1252 bytes) to and from the strings the widgets show,
// and the one rule for every text that goes from the user into the files.
#include <QString>

#include <string>
#include <string_view>

namespace controles {

// Where a text goes: a one-line field, or a memo whose lines are kept.
enum class Renglones { Uno, Varios };

// A text as the files can hold it. Composed first (NFC), so that a letter
// and its separate accent become the one letter; a character Windows-1252
// holds stays; one it lacks takes a faithful substitute where there is one
// (ő → ö, ű → ü, ł → l, and a letter whose marks 1252 lacks loses them: č →
// c); one with none (an emoji, a Chinese character) is dropped and named in
// `rechazados`. A tab becomes a blank; a line break a blank in one line and
// "\n" in a memo; NUL and the other control characters are dropped.
struct TextoAjustado {
    QString texto;      // only characters Windows-1252 holds
    QString rechazados; // the characters dropped for want of a substitute
};
TextoAjustado AjustarA1252(const QString& texto, Renglones renglones = Renglones::Uno);

QString DesdeTabla(std::string_view win1252);
// A widget's text held to the rule above, in Windows-1252; a memo's line
// breaks are stored as CR LF.
std::string ParaTabla(const QString& texto, Renglones renglones = Renglones::Uno);

} // namespace controles
