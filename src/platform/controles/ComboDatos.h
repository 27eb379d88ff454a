#pragma once
// Combo boxes of the data windows, each optionally bound to a field of a
// cursor (it then shows the current record's value and writes the chosen or
// typed one into it):
// Neither box is changed by the wheel.
// - ComboBusqueda, the look-up box: it offers the values of one field in the
//   rows of a list table (with a second field beside each) and takes a typed
//   text as well; the list is read again each time it opens.
// - ComboLista: a fixed list of values.
// - GiroCampo: a number between two bounds.
#include <QComboBox>
#include <QSpinBox>

#include <string>
#include <vector>

#include "platform/controles/EnlaceCampo.h"

class QStandardItemModel;
class QWheelEvent;

class ComboBusqueda : public QComboBox {
public:
    explicit ComboBusqueda(QWidget* padre = nullptr);

    // The list table must outlive the box; it is read without moving it.
    void FijarLista(db::Cursor* lista, std::string campo, std::string campoDescripcion = {});
    void Enlazar(db::Cursor* cursor, std::string campo);
    void RellenarLista();

    std::string Texto() const; // Windows-1252
    void FijarTexto(const std::string& win1252);

    void showPopup() override;

protected:
    // The wheel goes to what holds the box: it never changes its value.
    void wheelEvent(QWheelEvent* evento) override;
    // Esc, its list closed, gives back what the record holds.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Recargar();
    void Escribir();
    // Shows the text, on the list's entry of that text.
    void Situar(const QString& texto);

    EnlaceCampo enlace_;
    std::string mostrado_; // the field's value when the box last showed it
    db::Cursor* lista_ = nullptr;
    std::string campoLista_, campoDescripcion_;
    QStandardItemModel* elementos_ = nullptr;
};

class ComboLista : public QComboBox {
public:
    explicit ComboLista(QWidget* padre = nullptr);
    void FijarValores(const std::vector<std::string>& valores); // Windows-1252
    void Enlazar(db::Cursor* cursor, std::string campo);

    std::string Texto() const;
    void FijarTexto(const std::string& win1252);

protected:
    // The wheel goes to what holds the box: it never changes its value.
    void wheelEvent(QWheelEvent* evento) override;

private:
    void Recargar();
    EnlaceCampo enlace_;
};

class GiroCampo : public QSpinBox {
public:
    explicit GiroCampo(QWidget* padre = nullptr);
    void Enlazar(db::Cursor* cursor, std::string campo);

private:
    void Recargar();
    EnlaceCampo enlace_;
    bool recargando_ = false;
};
