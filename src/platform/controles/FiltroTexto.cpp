#include "platform/controles/FiltroTexto.h"

#include "platform/controles/TextoQt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace controles {
namespace {

// A validator may change the text it judges: the line edit then takes the
// changed text, before any of its signals, whichever way the text came in.
class ValidadorTexto : public QValidator {
public:
    ValidadorTexto(QObject* padre, const QValidator* previo) : QValidator(padre), previo_(previo) {}

    State validate(QString& texto, int& posicion) const override
    {
        const TextoAjustado a = AjustarA1252(texto);
        if (a.texto != texto) {
            // The cursor stays after what was before it.
            const qsizetype antes = AjustarA1252(texto.left(posicion)).texto.size();
            posicion = static_cast<int>(std::min(antes, a.texto.size()));
            texto = a.texto;
            if (!a.rechazados.isEmpty())
                QApplication::beep();
        }
        const State estado = previo_ ? previo_->validate(texto, posicion) : Acceptable;
        // A key or a paste that is no value of the box is refused whole,
        // with a beep (never cut to a value it is not).
        if (estado == Invalid && EnFoco())
            QApplication::beep();
        return estado;
    }

    const QValidator* Previo() const { return previo_; }
    void FijarPrevio(const QValidator* previo) { previo_ = previo; }

    void fixup(QString& texto) const override
    {
        if (previo_)
            previo_->fixup(texto);
    }

private:
    bool EnFoco() const
    {
        auto* caja = qobject_cast<QWidget*>(parent());
        return caja && (caja->hasFocus() || (caja->parentWidget() && caja->parentWidget()->hasFocus()));
    }

    QPointer<const QValidator> previo_;
};

} // namespace

void FiltrarTexto(QLineEdit* edicion)
{
    if (!edicion || dynamic_cast<const ValidadorTexto*>(edicion->validator()))
        return;
    edicion->setValidator(new ValidadorTexto(edicion, edicion->validator()));
}

void FiltrarTexto(QComboBox* caja)
{
    if (caja)
        FiltrarTexto(caja->lineEdit());
}

const QValidator* ValidadorBajoFiltro(const QLineEdit& edicion)
{
    if (auto* filtro = dynamic_cast<const ValidadorTexto*>(edicion.validator()))
        return filtro->Previo();
    return edicion.validator();
}

void FijarValidadorBajoFiltro(QLineEdit& edicion, const QValidator* validador)
{
    if (auto* filtro = dynamic_cast<ValidadorTexto*>(const_cast<QValidator*>(edicion.validator())))
        filtro->FijarPrevio(validador);
    else
        edicion.setValidator(validador);
}

} // namespace controles
