#include "platform/controles/ValidadorCampo.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"

#include <QLineEdit>

ValidadorCampo::ValidadorCampo(db::ReglaCampo regla, QObject* padre) : QValidator(padre), regla_(std::move(regla)) {}

QValidator::State ValidadorCampo::validate(QString& texto, int&) const
{
    const std::string valor = controles::ParaTabla(texto);
    if (regla_.Admite(valor)) return Acceptable;
    return regla_.Empieza(valor) ? Intermediate : Invalid;
}

void AplicarRegla(QLineEdit& edicion, const db::ReglaCampo& regla)
{
    controles::FiltrarTexto(&edicion);
    // Set again, the length would set the text again: the selection, the
    // cursor and the scroll of what the planner is typing would go.
    if (edicion.maxLength() != 32767)
        edicion.setMaxLength(32767);
    // Under the text rule of the box.
    auto* propio = dynamic_cast<ValidadorCampo*>(const_cast<QValidator*>(controles::ValidadorBajoFiltro(edicion)));
    if (regla.Libre() && regla.Ancho() == 0) {
        if (propio) {
            controles::FijarValidadorBajoFiltro(edicion, nullptr);
            delete propio;
        }
        return;
    }
    if (propio) {
        propio->FijarRegla(regla);
        return;
    }
    controles::FijarValidadorBajoFiltro(edicion, new ValidadorCampo(regla, &edicion));
}

void FijarLargo(QLineEdit& edicion, int largo) { AplicarRegla(edicion, db::ReglaCampo().FijarAncho(largo)); }
