#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvadin. Generador de horarios "));
    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName());
    w.resize(800, 600);
    w.show();
    return app.exec();
}
