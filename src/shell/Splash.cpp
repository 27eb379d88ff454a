/*
 * Paints a 600×400 splash picture in code and shows it centred on the primary screen, kept above
 * other windows. A 3-second single-shot timer closes it, and WA_DeleteOnClose frees it, so the
 * returned pointer must not be used once it has closed.
 */
#include "shell/Splash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

namespace {

QPixmap Imagen()
{
    QPixmap p(600, 400);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 400);
    fondo.setColorAt(0, QColor(24, 60, 120));
    fondo.setColorAt(1, QColor(10, 28, 60));
    pintor.fillRect(p.rect(), fondo);
    // A faint timetable grid behind the name.
    pintor.setPen(QColor(255, 255, 255, 28));
    // Ten vertical lines at x = 40, 96, … 544 and nine horizontal ones at y = 40 … 360 form the
    // grid.
    for (int x = 40; x < 600; x += 56)
        pintor.drawLine(x, 40, x, 360);
    for (int y = 40; y < 400; y += 40)
        pintor.drawLine(40, y, 560, y);
    QFont titulo(QStringLiteral("Liberation Sans"));
    titulo.setPixelSize(64);
    titulo.setBold(true);
    pintor.setFont(titulo);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 110, 600, 90), Qt::AlignCenter, QStringLiteral("MORVADIN"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(26);
    pintor.setFont(sub);
    pintor.setPen(QColor(200, 220, 255));
    pintor.drawText(QRect(0, 200, 600, 40), Qt::AlignCenter, QStringLiteral("Generador de horarios"));
    sub.setPixelSize(16);
    pintor.setFont(sub);
    pintor.drawText(QRect(0, 330, 600, 30), Qt::AlignCenter, QString::fromUtf8("Versión 1.04"));
    return p;
}

} // namespace

QSplashScreen* MostrarPresentacion()
{
    auto* splash = new QSplashScreen(Imagen(), Qt::WindowStaysOnTopHint);
    splash->setObjectName(QStringLiteral("Splash"));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    // Without a primary screen the window keeps its default position.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        splash->move(pantalla->geometry().center() - splash->rect().center());
    splash->show();
    // The timer's context is the splash itself, so a splash closed and freed earlier stops the
    // timer from firing on it.
    QTimer::singleShot(3000, splash, &QWidget::close);
    return splash;
}
