#pragma once
// A memo: several lines of text, at most a given number of characters (a
// line break counts as the two characters CR LF, as the stored texts hold
// it). Bound to a field of a cursor it shows and writes that field; unbound
// its text is read and set by its owner.
#include <QPlainTextEdit>

#include <functional>
#include <string>

#include "platform/controles/EnlaceCampo.h"

class MemoDatos : public QPlainTextEdit {
public:
    explicit MemoDatos(QWidget* padre = nullptr);
    void Enlazar(db::Cursor* cursor, std::string campo);
    void FijarLongitudMaxima(int caracteres) { maximo_ = caracteres; }
    int LongitudMaxima() const { return maximo_; }

    // The text in Windows-1252, lines joined by CR LF.
    std::string Texto() const;
    // Sets the text; CR LF, CR and LF all break lines.
    void FijarTexto(const std::string& win1252);
    // The lines, and removing the last one.
    int NumLineas() const;
    std::string Linea(int i) const;
    void BorrarUltimaLinea();

    // The user changed the text (not the owner setting it).
    std::function<void()> AlEditar;

private:
    void Cambiado();
    EnlaceCampo enlace_;
    int maximo_ = 0; // 0: no limit
    QString anterior_;
    bool fijando_ = false;
};
