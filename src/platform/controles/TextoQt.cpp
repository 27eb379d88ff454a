#include "platform/controles/TextoQt.h"

#include "platform/core/Texto.h"

#include <algorithm>
#include <array>
#include <string>

namespace controles {
namespace {

// The characters Windows-1252 holds: ASCII and Latin-1 as they are, and
// the 27 of its bytes 0x80..0x9F (the euro, typographic quotes, dashes, Š,
// Œ, Ž …), read from the code page itself.
bool En1252(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return true;
    static const std::array<char32_t, 32> altos = [] {
        std::array<char32_t, 32> a{};
        for (int b = 0x80; b < 0xA0; ++b) {
            const QString q = QString::fromStdString(core::Win1252AUtf8(std::string(1, static_cast<char>(b))));
            a[b - 0x80] = q.size() == 1 && q[0] != QChar::ReplacementCharacter ? q[0].unicode() : 0;
        }
        return a;
    }();
    return c > 0xFF && std::find(altos.begin(), altos.end(), c) != altos.end();
}

// Letters and signs that a decomposition does not bring to Windows-1252, with
// the one a reader takes for them: the Hungarian double acute as the
// diaeresis its words are also written with, the barred and dotless letters
// as their plain letter, the hyphens and minus that 1252 lacks as its own.
char32_t Sustituto(char32_t c)
{
    switch (c) {
    case 0x0150: return 0x00D6; // Ő Ö
    case 0x0151: return 0x00F6; // ő ö
    case 0x0170: return 0x00DC; // Ű Ü
    case 0x0171: return 0x00FC; // ű ü
    case 0x0110: return 'D';    // Đ
    case 0x0111: return 'd';    // đ
    case 0x0126: return 'H';    // Ħ
    case 0x0127: return 'h';    // ħ
    case 0x0131: return 'i';    // ı
    case 0x0141: return 'L';    // Ł
    case 0x0142: return 'l';    // ł
    case 0x0166: return 'T';    // Ŧ
    case 0x0167: return 't';    // ŧ
    case 0x2010: case 0x2011: case 0x2012: case 0x2212: return '-';
    case 0x2015: return 0x2014; // horizontal bar as the em dash
    default: return 0;
    }
}

bool EsMarca(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

bool EsSaltoDeLinea(char32_t c) { return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

// A character Windows-1252 lacks, made of what its decomposition gives:
// each letter with those of its marks 1252 holds on it (ǖ, ü with a macron,
// is ü; ệ, e with a dot below and a circumflex, is ê). Compatibility forms
// count where they are the same text in another form (the ligature "ﬁ", a
// full-width letter, a no-break space), not where they change its meaning
// (a superscript, a fraction, a circled digit). Empty when some part has no
// form in 1252.
QString Descompuesto(char32_t c)
{
    QString::NormalizationForm forma;
    switch (QChar::decompositionTag(c)) {
    case QChar::Canonical: forma = QString::NormalizationForm_D; break;
    case QChar::Compat:
    case QChar::NoBreak:
    case QChar::Wide:
    case QChar::Narrow:
    case QChar::Font: forma = QString::NormalizationForm_KD; break;
    default: return {};
    }
    const std::u32string partes = QString::fromUcs4(&c, 1).normalized(forma).toStdU32String();
    QString r;
    for (std::size_t i = 0; i < partes.size();) {
        // The letter, then each of its marks that still gives a letter of 1252.
        char32_t letra = partes[i];
        if (!En1252(letra) && !(letra = Sustituto(letra)))
            return {};
        for (++i; i < partes.size() && EsMarca(partes[i]); ++i) {
            const std::u32string conMarca = QString::fromStdU32String(std::u32string{letra, partes[i]})
                                                .normalized(QString::NormalizationForm_C)
                                                .toStdU32String();
            if (conMarca.size() == 1 && En1252(conMarca[0]))
                letra = conMarca[0];
        }
        r += QChar(static_cast<char16_t>(letra));
    }
    return r;
}

} // namespace

TextoAjustado AjustarA1252(const QString& texto, Renglones renglones)
{
    TextoAjustado a;
    const std::u32string cs = texto.normalized(QString::NormalizationForm_C).toStdU32String();
    a.texto.reserve(static_cast<qsizetype>(cs.size()));
    const QChar salto = renglones == Renglones::Varios ? QChar(u'\n') : QChar(u' ');
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const char32_t c = cs[i];
        if (En1252(c)) {
            a.texto += QChar(static_cast<char16_t>(c));
        } else if (EsSaltoDeLinea(c)) {
            if (c == '\r' && i + 1 < cs.size() && cs[i + 1] == '\n')
                ++i; // CR LF is one break
            a.texto += salto;
        } else if (c == '\t') {
            a.texto += QChar(u' ');
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // NUL and the other control characters: nothing to show or keep.
        } else if (const char32_t s = Sustituto(c)) {
            a.texto += QChar(static_cast<char16_t>(s));
        } else if (EsMarca(c) || QChar::category(c) == QChar::Other_Format) {
            // A mark left over by the composition, or an invisible format sign.
        } else if (QChar::category(c) == QChar::Separator_Space) {
            a.texto += QChar(u' ');
        } else if (const QString d = Descompuesto(c); !d.isEmpty()) {
            a.texto += d;
        } else {
            a.rechazados += QString::fromUcs4(&c, 1);
        }
    }
    return a;
}

QString DesdeTabla(std::string_view win1252)
{
    // Latin-1 agrees with Windows-1252 outside 0x80..0x9F, which is the
    // common case of every painted cell.
    for (unsigned char b : win1252)
        if (b >= 0x80 && b < 0xA0)
            return QString::fromStdString(core::Win1252AUtf8(win1252));
    return QString::fromLatin1(win1252.data(), static_cast<qsizetype>(win1252.size()));
}

std::string ParaTabla(const QString& texto, Renglones renglones)
{
    QString t = AjustarA1252(texto, renglones).texto;
    if (renglones == Renglones::Varios)
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return core::Utf8AWin1252(t.toStdString());
}

} // namespace controles
