#pragma once
// A check box bound to a field of a cursor: checked while the field holds
// the "checked" value; a click writes one value or the other.
#include <QCheckBox>

#include <string>

#include "platform/controles/EnlaceCampo.h"

class CasillaCampo : public QCheckBox {
public:
    explicit CasillaCampo(QWidget* padre = nullptr);
    void Enlazar(db::Cursor* cursor, std::string campo);
    // Windows-1252 values; by default "T" and "F". A value that is neither
    // leaves the box unchecked.
    void FijarValores(std::string marcado, std::string desmarcado);

private:
    void Recargar();
    EnlaceCampo enlace_;
    std::string marcado_ = "T", desmarcado_ = "F";
    bool recargando_ = false;
};
