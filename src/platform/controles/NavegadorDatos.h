#pragma once
// The record navigator: ten buttons over a cursor (first, prior, next, last,
// insert, delete, edit, post, cancel, refresh) with their Spanish hints. The
// buttons follow the cursor's position and state; delete asks first. Each
// button can be hidden, and its hint replaced.
#include <QWidget>

#include <array>
#include <functional>

#include "platform/db/Cursor.h"

class QToolButton;

class NavegadorDatos : public QWidget {
public:
    enum Boton { Primero, Anterior, Siguiente, Ultimo, Insertar, Borrar, Editar, Grabar, Cancelar, Refrescar };
    static constexpr int NumBotones = 10;

    explicit NavegadorDatos(QWidget* padre = nullptr);
    ~NavegadorDatos() override;

    // The cursor must outlive the navigator, or be unbound first (nullptr).
    void Enlazar(db::Cursor* cursor);
    db::Cursor* Cursor() const { return cursor_; }

    QToolButton* BotonNav(Boton b) const { return botones_[b]; }
    void MostrarBoton(Boton b, bool visible);
    void FijarPista(Boton b, const QString& pista);

    // Does what the button does (as a click on it would).
    void Pulsar(Boton b);
    // After a button's action has run.
    std::function<void(Boton)> AlPulsar;

    // The navigator's texts.
    static QString PistaPorDefecto(Boton b);
    static const char* PreguntaBorrar() { return "Borrar registro?"; }

private:
    void Actualizar();

    db::Cursor* cursor_ = nullptr;
    int suscripcion_ = 0;
    std::array<QToolButton*, NumBotones> botones_{};
};
