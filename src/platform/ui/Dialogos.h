#pragma once
// Modal dialogs run through one runner, so that tests can answer them
// headless: a test installs a function that sets the dialog's controls (or
// clicks its buttons) and returns the modal result.
#include <functional>

class QDialog;

namespace ui {

// Modal results as the dialogs and their callers compare them.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrAll = 8;

using EjecutorModal = std::function<int(QDialog&)>;

// Shows the dialog modally and returns its modal result: the code the dialog
// closed with (done(n)); rejected or closed from its frame gives mrCancel.
// With a runner installed, the dialog is shown without blocking, the runner
// is called, and the dialog is closed with the runner's result when it is
// still open; the runner's result is returned. The dialog takes the keys
// as it shows and gives them back as it closes, as every window does
// through the application's event delivery (QtTeclasVentanas.h).
int EjecutarModal(QDialog& dialogo);

// Installs a runner (empty: the real modal loop) and returns the previous one.
EjecutorModal InstalarEjecutorModal(EjecutorModal ejecutor);

// A runner for the lifetime of the object (tests).
class EjecutorModalTemporal {
public:
    explicit EjecutorModalTemporal(EjecutorModal ejecutor)
        : anterior_(InstalarEjecutorModal(std::move(ejecutor)))
    {
    }
    ~EjecutorModalTemporal() { InstalarEjecutorModal(std::move(anterior_)); }
    EjecutorModalTemporal(const EjecutorModalTemporal&) = delete;
    EjecutorModalTemporal& operator=(const EjecutorModalTemporal&) = delete;

private:
    EjecutorModal anterior_;
};

} // namespace ui
