#include "platform/ui/DialogoArchivo.h"

#include "platform/core/Rutas.h"
#include "platform/ui/Dialogos.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace ui {

std::string FiltroQt(const std::string& filtro)
{
    QStringList partes = QString::fromUtf8(filtro).split(QLatin1Char('|'));
    QStringList salida;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QStringList patrones;
        for (const QString& p : partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString t = p.trimmed();
            for (const QString& v : {t.toLower(), t.toUpper()})
                if (!patrones.contains(v))
                    patrones << v;
        }
        salida << partes[i].trimmed() + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return salida.join(QStringLiteral(";;")).toStdString();
}

std::string PatronDeNombre(const std::string& nombre)
{
    // What the dialog accepts inside a filter's parentheses, less the
    // separators of FiltroQt (";" and "|") and the wildcard characters.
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
    d.setAcceptMode(o.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(o.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, !(o.guardar && o.preguntarSobrescribir));
    // The descriptions say what is listed; a pattern built from a name would
    // show its stand-ins.
    d.setOption(QFileDialog::HideNameFilterDetails);
    if (!o.filtro.empty())
        d.setNameFilter(QString::fromStdString(FiltroQt(o.filtro)));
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
