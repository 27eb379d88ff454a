#pragma once
// A view of cells paints its current cell as current only while the keys go
// to it: elsewhere (another control, or another window in front with the
// keys: a dialog, a tool window, another program) it would look like the
// place where typing goes. When the keys come back it shows again where it
// was. Views that choose whole rows always show them.
#include <QObject>

class QAbstractItemView;

class CeldaActualConTeclas : public QObject {
public:
    // Held by the view and destroyed before it: the focus leaving a view
    // being destroyed must not reach it.
    explicit CeldaActualConTeclas(QAbstractItemView* vista);

    // The keys go to the view or its open cell.
    bool ConLasTeclas() const;
    // The current cell painted as current, or not, as ConLasTeclas says.
    void Mostrar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QAbstractItemView* vista_;
    bool resaltada_ = false;
    bool fijada_ = false;
};
