#include "platform/controles/CeldaActual.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

CeldaActualConTeclas::CeldaActualConTeclas(QAbstractItemView* vista) : vista_(vista)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        const auto suyo = [this](QWidget* w) { return w && (w == vista_ || vista_->isAncestorOf(w)); };
        if (suyo(antes) || suyo(ahora)) Mostrar();
    });
    vista_->installEventFilter(this);
}

bool CeldaActualConTeclas::ConLasTeclas() const
{
    // Its window keeps its focus widget while another one has the keys.
    if (QApplication::activeWindow() != vista_->window()) return false;
    const QWidget* foco = vista_->window()->focusWidget();
    return foco && (foco == vista_ || vista_->isAncestorOf(foco));
}

void CeldaActualConTeclas::Mostrar()
{
    // Decided when shown too: whether whole rows are chosen is set after
    // the view is built.
    const bool resaltar = vista_->selectionBehavior() != QAbstractItemView::SelectItems || ConLasTeclas();
    if (resaltar == resaltada_ && fijada_) return;
    resaltada_ = resaltar;
    fijada_ = true;
    const QPalette normal = QApplication::palette(vista_);
    QPalette p = vista_->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setBrush(g, QPalette::Highlight, normal.brush(g, resaltar ? QPalette::Highlight : QPalette::Base));
        p.setBrush(g, QPalette::HighlightedText, normal.brush(g, resaltar ? QPalette::HighlightedText : QPalette::Text));
    }
    vista_->setPalette(p);
}

bool CeldaActualConTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    // The keys going to another window, or back, do not always move the
    // focus within the view's own.
    switch (evento->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        Mostrar();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
