/*
 * Runs poppler's pdftotext on a file and splits its standard output into pages; TextoPdf joins
 * those pages with a newline after each.
 */
#include "support/Pdf.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace prueba {

std::vector<std::string> PaginasTextoPdf(const std::string& ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
             QString::fromStdString(ruta), QStringLiteral("-")});
    // A tool that cannot start, runs past a minute or exits non-zero yields no pages.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends every page with a form feed.
    QStringList paginas = texto.split(QChar('\f'));
    // The split leaves an empty piece after the last form feed, dropped here.
    if (!paginas.isEmpty() && paginas.back().isEmpty())
        paginas.removeLast();
    std::vector<std::string> resultado;
    for (const QString& pagina : paginas)
        resultado.push_back(pagina.toStdString());
    return resultado;
}

std::string TextoPdf(const std::string& ruta)
{
    std::string todo;
    for (const std::string& pagina : PaginasTextoPdf(ruta))
        todo += pagina + "\n";
    return todo;
}

} // namespace prueba
