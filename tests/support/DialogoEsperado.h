#pragma once
// Answers the modal dialogs shown while it lives: each must be a T, which
// `responder` works and answers; any other dialog fails the test and is
// cancelled.
#include "platform/ui/Dialogos.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace prueba {

template <class T>
class DialogoEsperado {
public:
    explicit DialogoEsperado(std::function<int(T&)> responder)
        : responder_(std::move(responder)), ejecutor_([this](QDialog& d) { return Responder(d); })
    {
    }

    // Whether a T was shown.
    bool Visto() const { return visto_; }

private:
    int Responder(QDialog& d)
    {
        T* dialogo = dynamic_cast<T*>(&d);
        EXPECT_NE(dialogo, nullptr) << "unexpected dialog " << d.metaObject()->className() << " "
                                    << d.objectName().toStdString();
        if (!dialogo)
            return ui::mrCancel;
        visto_ = true;
        return responder_(*dialogo);
    }

    std::function<int(T&)> responder_;
    bool visto_ = false;
    ui::EjecutorModalTemporal ejecutor_;
};

} // namespace prueba
