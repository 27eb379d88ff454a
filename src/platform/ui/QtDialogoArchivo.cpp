#include "platform/ui/DialogoArchivo.h"

#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace ui {

std::vector<std::string> FiltrosQt(const std::vector<FiltroArchivo>& filtros)
{
    std::vector<std::string> salida;
    for (const FiltroArchivo& f : filtros) {
        QStringList patrones;
        for (const QString& p : QString::fromUtf8(f.patrones).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            for (const QString& v : {t.toLower(), t.toUpper()})
                if (!patrones.contains(v))
                    patrones << v;
        }
        salida.push_back((QString::fromUtf8(f.descripcion).trimmed() + QStringLiteral(" (") +
                          patrones.join(QLatin1Char(' ')) + QLatin1Char(')'))
                             .toStdString());
    }
    return salida;
}

std::string PatronDeNombre(const std::string& nombre)
{
    // What the dialog accepts inside a filter's parentheses, less its
    // separators (";" and "|") and the wildcard characters.
    static const QString literales = QStringLiteral("_.,+#-]@{}!<>$%&=^~:");
    QString patron;
    for (const QChar c : QFile::decodeName(nombre.c_str())) {
        if (c == u'[' || c == u'*' || c == u'?')
            patron += QLatin1Char('[') + c + QLatin1Char(']');
        else if ((c.unicode() < 128 && c.isLetterOrNumber()) || literales.contains(c))
            patron += c;
        else
            patron += QLatin1Char('?');
    }
    return patron.toStdString();
}

std::string ElegirArchivo(QWidget* padre, const OpcionesDialogoArchivo& o)
{
    QFileDialog d(padre, QString::fromUtf8(o.titulo));
    d.setOption(QFileDialog::DontUseNativeDialog); // the same dialog in tests and in use
    if (o.contextoAyuda != 0)
        d.setProperty("contextoAyuda", o.contextoAyuda);
    d.setAcceptMode(o.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(o.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, !(o.guardar && o.preguntarSobrescribir));
    // The descriptions say what is listed; a pattern built from a name would
    // show its stand-ins.
    d.setOption(QFileDialog::HideNameFilterDetails);
    // One string per filter: a description is never split at ";;" or a line
    // break, as one joined string would be.
    QStringList filtros;
    for (const std::string& f : FiltrosQt(o.filtros))
        filtros << QString::fromStdString(f);
    if (!filtros.isEmpty())
        d.setNameFilters(filtros);
    if (!o.extensionPorDefecto.empty())
        d.setDefaultSuffix(QString::fromUtf8(o.extensionPorDefecto));
    std::string carpeta = o.carpetaInicial.empty() ? core::CarpetaActual() : o.carpetaInicial;
    d.setDirectory(QFile::decodeName(carpeta.c_str()));
    if (!o.nombrePropuesto.empty())
        d.selectFile(QFile::decodeName(o.nombrePropuesto.c_str()));

    if (EjecutarModal(d) != mrOk)
        return {};
    const QStringList elegidos = d.selectedFiles();
    if (elegidos.isEmpty())
        return {};
    std::string ruta = QFile::encodeName(elegidos.first()).toStdString();
    core::PartesRuta p = core::DividirRuta(ruta);
    if (!p.carpeta.empty())
        core::CambiarCarpetaActual(p.carpeta);
    return ruta;
}

} // namespace ui
