#include "platform/ui/QtEstado.h"

#include <QApplication>
#include <QStatusBar>

#include <algorithm>

namespace ui {

QtEstado::QtEstado(QStatusBar* barra, int anchoPanel0, int anchoPanel1)
{
    for (auto& p : paneles_) {
        p = new QLabel(barra);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setTextFormat(Qt::PlainText);
    }
    paneles_[0]->setFixedWidth(anchoPanel0);
    // The last panel reaches the bar's right edge, as a status line's last
    // part does: the held session's line (position included) is longer than
    // its own width. Its text never widens the window.
    paneles_[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    paneles_[1]->setMinimumWidth(std::max(anchoPanel1, 0));
    if (barra) {
        barra->addWidget(paneles_[0], 0);
        barra->addWidget(paneles_[1], 1);
    }
}

QtEstado::~QtEstado() { RelojDeArena(false); }

QLabel* QtEstado::Panel(int panel) const
{
    return panel == 0 || panel == 1 ? paneles_[panel].data() : nullptr;
}

void QtEstado::TextoPanel(int panel, const std::string& textoUtf8)
{
    QLabel* p = Panel(panel);
    if (!p)
        return;
    p->setText(QString::fromUtf8(textoUtf8));
    // Long operations block the event loop: the text must show now.
    if (p->isVisible())
        p->repaint();
}

void QtEstado::RelojDeArena(bool activo)
{
    if (activo == reloj_)
        return;
    reloj_ = activo;
    if (activo)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace ui
