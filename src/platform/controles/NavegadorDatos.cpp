/*
 * A row of ten tool buttons drives a db::Cursor. Each click runs the matching cursor operation
 * through Pulsar, and every cursor notice calls Actualizar, which enables only the buttons that
 * make sense for the cursor's state and position. Enlazar swaps the cursor and moves the single
 * subscription with it; the destructor unbinds it. The icons are drawn at run time on 16 by 16
 * pixmaps.
 */
#include "platform/controles/NavegadorDatos.h"

#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// The classic navigator glyphs, drawn: bars and triangles, plus, minus,
// a check mark, a cross and a circular arrow.
QIcon Glifo(NavegadorDatos::Boton b)
{
    // The background is transparent so only the drawn strokes show over the button.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(40, 40, 40);
    g.setPen(QPen(tinta, 1.5));
    g.setBrush(tinta);
    // x is the triangle's left edge, and every triangle is 6 pixels wide from row 3 to row 13;
    // triangulo(5, true) runs from x 5 to 11 with its tip at (11, 8).
    auto triangulo = [&](qreal x, bool derecha) {
        QPainterPath t;
        if (derecha) {
            t.moveTo(x, 3);
            t.lineTo(x + 6, 8);
            t.lineTo(x, 13);
        } else {
            t.moveTo(x + 6, 3);
            t.lineTo(x, 8);
            t.lineTo(x + 6, 13);
        }
        t.closeSubpath();
        g.drawPath(t);
    };
    switch (b) {
    case NavegadorDatos::Primero: g.drawLine(QPointF(4, 3), QPointF(4, 13)); triangulo(6, false); break;
    case NavegadorDatos::Anterior: triangulo(5, false); break;
    case NavegadorDatos::Siguiente: triangulo(5, true); break;
    case NavegadorDatos::Ultimo: triangulo(4, true); g.drawLine(QPointF(12, 3), QPointF(12, 13)); break;
    case NavegadorDatos::Insertar:
        g.setPen(QPen(tinta, 2));
        g.drawLine(QPointF(8, 3), QPointF(8, 13));
        g.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case NavegadorDatos::Borrar: g.setPen(QPen(tinta, 2)); g.drawLine(QPointF(3, 8), QPointF(13, 8)); break;
    case NavegadorDatos::Editar:
        g.setPen(QPen(tinta, 1.5));
        g.drawLine(QPointF(4, 12), QPointF(12, 4));
        g.drawLine(QPointF(3, 13), QPointF(5, 13));
        break;
    case NavegadorDatos::Grabar:
        g.setPen(QPen(QColor(0, 120, 0), 2));
        g.drawLine(QPointF(3, 8), QPointF(7, 12));
        g.drawLine(QPointF(7, 12), QPointF(13, 4));
        break;
    case NavegadorDatos::Cancelar:
        g.setPen(QPen(QColor(170, 0, 0), 2));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case NavegadorDatos::Refrescar:
        // The arc is drawn unfilled; angles are in sixteenths of a degree, so a span of 300
        // degrees from 30 leaves a 60-degree gap on the right for the arrowhead.
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
        g.setBrush(tinta);
        g.drawPolygon(QPolygonF({QPointF(11, 2), QPointF(14, 6), QPointF(10, 6)}));
        break;
    }
    return QIcon(p);
}

} // namespace

QString NavegadorDatos::PistaPorDefecto(Boton b)
{
    // The table is indexed by Boton, so its order must match the enum.
    static const char* const pistas[NumBotones] = {
        "Ir a primer registro",    "Ir al registro anterior",         "Ir a siguiente registro",
        "Ir a último registro",    "Insertar registro nuevo",         "Borrar registro actual",
        "Editar registro actual",  "Salvar cambios de registro actual", "Cancelar cambios de registro actual",
        "Actualizar contenidos de la tabla",
    };
    return QString::fromUtf8(pistas[b]);
}

NavegadorDatos::NavegadorDatos(QWidget* padre) : QWidget(padre)
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    // Button i is the Boton with value i, so botones_ can be indexed by the enum everywhere.
    for (int i = 0; i < NumBotones; ++i) {
        const auto b = static_cast<Boton>(i);
        auto* boton = new QToolButton(this);
        boton->setIcon(Glifo(b));
        boton->setFixedSize(25, 25);
        // With no focus policy, a click leaves the keyboard focus where it was.
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setToolTip(PistaPorDefecto(b));
        boton->setStatusTip(PistaPorDefecto(b));
        connect(boton, &QToolButton::clicked, this, [this, b] { Pulsar(b); });
        fila->addWidget(boton);
        botones_[i] = boton;
    }
    // As wide as its shown buttons, wherever it stands.
    fila->setSizeConstraint(QLayout::SetFixedSize);
    // With no cursor bound yet, every button starts disabled.
    Actualizar();
}

NavegadorDatos::~NavegadorDatos() { Enlazar(nullptr); }

void NavegadorDatos::Enlazar(db::Cursor* cursor)
{
    // The old subscription is dropped first; the destructor unbinds by passing nullptr, which
    // leaves suscripcion_ at 0.
    if (cursor_) cursor_->Desuscribir(suscripcion_);
    cursor_ = cursor;
    suscripcion_ = cursor_ ? cursor_->Suscribir([this](const db::Aviso&) { Actualizar(); }) : 0;
    Actualizar();
}

void NavegadorDatos::MostrarBoton(Boton b, bool visible) { botones_[b]->setVisible(visible); }

void NavegadorDatos::FijarPista(Boton b, const QString& pista)
{
    botones_[b]->setToolTip(pista);
    botones_[b]->setStatusTip(pista);
}

void NavegadorDatos::Pulsar(Boton b)
{
    // On a missing or closed cursor nothing happens, and AlPulsar is not called either.
    if (!cursor_ || !cursor_->Active()) return;
    try {
        switch (b) {
        case Primero: cursor_->First(); break;
        case Anterior: cursor_->Prior(); break;
        case Siguiente: cursor_->Next(); break;
        case Ultimo: cursor_->Last(); break;
        case Insertar: cursor_->Insert(); break;
        case Borrar:
            // On an empty table there is nothing to delete unless a new record is being inserted.
            if (cursor_->IsEmpty() && cursor_->State() != db::Estado::Insercion) return;
            // Declining the question returns without deleting and without calling AlPulsar.
            if (ui::Mensaje(PreguntaBorrar(), "Confirmar", ui::Icono::Pregunta, ui::Botones::AceptarCancelar) !=
                ui::IDOK)
                return;
            cursor_->Delete();
            break;
        case Editar: cursor_->Edit(); break;
        case Grabar: cursor_->Post(); break;
        case Cancelar: cursor_->Cancel(); break;
        case Refrescar: cursor_->Refresh(); break;
        }
    } catch (const db::Error& e) {
        // The error is shown and AlPulsar still runs afterwards.
        ui::Mensaje(e.what(), "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
    }
    if (AlPulsar) AlPulsar(b);
}

void NavegadorDatos::Actualizar()
{
    const bool activo = cursor_ && cursor_->Active();
    const bool consulta = activo && cursor_->State() == db::Estado::Consulta;
    const bool editando = activo && !consulta;
    // A closed cursor counts as empty, so both ends are reached and every move button is disabled.
    const bool vacio = !activo || cursor_->IsEmpty();
    // Moving while editing posts first, so the position alone decides.
    const bool alPrincipio = vacio || cursor_->RecNo() <= 1;
    // For example, RecNo 3 of a RecordCount of 3 is at the end, so Siguiente and Ultimo are
    // disabled.
    const bool alFinal = vacio || cursor_->RecNo() >= cursor_->RecordCount();
    botones_[Primero]->setEnabled(activo && !alPrincipio);
    botones_[Anterior]->setEnabled(activo && !alPrincipio);
    botones_[Siguiente]->setEnabled(activo && !alFinal);
    botones_[Ultimo]->setEnabled(activo && !alFinal);
    botones_[Insertar]->setEnabled(activo);
    // Borrar is also enabled on an empty table while its first record is being inserted, so that
    // record can be given up.
    botones_[Borrar]->setEnabled(activo && (!vacio || editando));
    // Editar needs browse state and at least one record.
    botones_[Editar]->setEnabled(consulta && !vacio);
    botones_[Grabar]->setEnabled(editando);
    botones_[Cancelar]->setEnabled(editando);
    botones_[Refrescar]->setEnabled(activo);
}
