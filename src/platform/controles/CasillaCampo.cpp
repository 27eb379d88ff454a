/*
 * Binds a check box to one field of a cursor: the link is given Recargar as its callback, Recargar
 * sets the box from the field, and a toggle writes marcado_ or desmarcado_; a refused write
 * reloads the box and shows the error.
 */
#include "platform/controles/CasillaCampo.h"

#include "platform/ui/Mensajes.h"

CasillaCampo::CasillaCampo(QWidget* padre) : QCheckBox(padre), enlace_([this] { Recargar(); })
{
    connect(this, &QCheckBox::toggled, this, [this](bool si) {
        // recargando_ keeps Recargar's own setChecked from being written back.
        if (recargando_ || !enlace_.Cursor()) return;
        QString error;
        if (!enlace_.Escribir(si ? marcado_ : desmarcado_, &error)) {
            Recargar();
            ui::Mensaje(error.toStdString(), "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
        }
    });
}

void CasillaCampo::Enlazar(db::Cursor* cursor, std::string campo) { enlace_.Enlazar(cursor, std::move(campo)); }

void CasillaCampo::FijarValores(std::string marcado, std::string desmarcado)
{
    marcado_ = std::move(marcado);
    desmarcado_ = std::move(desmarcado);
    Recargar();
}

void CasillaCampo::Recargar()
{
    recargando_ = true;
    setChecked(enlace_.HayValor() && enlace_.Valor() == marcado_);
    setEnabled(enlace_.HayValor() || (enlace_.Cursor() && enlace_.Cursor()->Active()));
    recargando_ = false;
}
