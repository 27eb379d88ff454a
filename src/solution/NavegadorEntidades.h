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

// A column of the search dialog: a field of the table, its title and its
// width in characters (0: as wide as its texts).
struct ColumnaBusqueda {
    std::string campo;
    QString titulo;
    int caracteres = 0;
};

// The search dialog: a column to search by, the value typed, and the table's
// rows (read without moving the cursor), the first row whose column begins
// with the value selected. OK answers 1 with that row.
class DialogoBuscarEntidad : public QDialog {
public:
    DialogoBuscarEntidad(const QString& titulo, db::Cursor& cursor, std::vector<ColumnaBusqueda> columnas,
                         QWidget* padre = nullptr);
    // Each field its own column, titled by its name; the cursor's row chosen.
    DialogoBuscarEntidad(const QString& titulo, db::Cursor& cursor, const std::vector<std::string>& campos,
                         QWidget* padre = nullptr);

    QComboBox* CampoBusqueda = nullptr;
    QLineEdit* Valor = nullptr;
    QTableWidget* Filas = nullptr;
    // The chosen row of the cursor's visible rows, -1 none.
    int FilaElegida() const;
    // The text of a column in the chosen row (empty without one).
    QString TextoElegido(int columna = 0) const;
    // Chooses the first row whose first column reads `valor`; none when no row does.
    void ElegirValor(const QString& valor);

private:
    void Buscar();
    db::Cursor& cursor_;
    std::vector<ColumnaBusqueda> columnas_;
};
