#pragma once
// A memo: several lines of text, at most a given number of characters (a
// line break counts as the two characters CR LF, as the stored texts hold
// it): a key past the limit is refused, a paste or a drop cut to what fits.
// What enters it is first held to the files' characters
// (controles::AjustarA1252), its line breaks kept.
// Bound to a field of a cursor it shows and writes that field; unbound its
// text is read and set by its owner.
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

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void insertFromMimeData(const QMimeData* origen) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    void Cambiado();
    // Room left for input that replaces the selection, in stored characters.
    int Sitio() const;
    // What of an input can be stored, as it will be, and of it the
    // beginning that fits.
    QString QueCabe(const QString& entrada);
    EnlaceCampo enlace_;
    int maximo_ = 0; // 0: no limit
    QString anterior_;
    bool fijando_ = false;
};
