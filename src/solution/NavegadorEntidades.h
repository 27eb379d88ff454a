#pragma once
// The navigator of a one-entity timetable view: nine buttons over the
// window's own table of teachers, groups or rooms (first, back ten,
// previous, next, forward ten, last, mark, go to the mark, search), with the
// hints of the entity's word ("Profesor siguiente", "Buscar grupo"...). The
// search asks for a value of one of the table's fields in a small dialog.
#include "platform/db/Cursor.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

class NavegadorEntidades : public QWidget {
public:
    enum Boton { Primero, Atras10, Anterior, Siguiente, Adelante10, Ultimo, Marcar, IrAMarca, Buscar };
    static constexpr int NumBotones = 9;

    // palabra: "profesor", "grupo" or "aula"; campos: the fields the search
    // offers, the first one the key it moves by; titulo: the search's caption.
    NavegadorEntidades(const QString& palabra, std::vector<std::string> campos, const QString& titulo,
                       QWidget* padre = nullptr);
    ~NavegadorEntidades() override;

    // The cursor must outlive the navigator, or be unbound first.
    void Enlazar(db::Cursor* cursor);
    QToolButton* BotonNav(Boton b) const { return botones_[b]; }
    void Pulsar(Boton b);

    // The nine hints of a word, in button order.
    static std::array<QString, NumBotones> Pistas(const QString& palabra);

private:
    void Actualizar();

    db::Cursor* cursor_ = nullptr;
    int suscripcion_ = 0;
    db::Marcador marca_;
    std::vector<std::string> campos_;
    QString titulo_;
    std::array<QToolButton*, NumBotones> botones_{};
};

// The search dialog: a field to search by, the value typed, and the table's
// rows (read without moving the cursor), the first row whose field begins
// with the value selected. OK answers 1 with that row.
class DialogoBuscarEntidad : public QDialog {
public:
    DialogoBuscarEntidad(const QString& titulo, db::Cursor& cursor, const std::vector<std::string>& campos,
                         QWidget* padre = nullptr);

    QComboBox* CampoBusqueda = nullptr;
    QLineEdit* Valor = nullptr;
    QTableWidget* Filas = nullptr;
    // The chosen row of the cursor's visible rows, -1 none.
    int FilaElegida() const;

private:
    void Buscar();
    db::Cursor& cursor_;
    std::vector<std::string> campos_;
};
