#pragma once
// The look-up box of the solution window's dialogs: a box for a value that
// may be typed, whose drop-down opens a search dialog over the rows of a
// list table (its caption and its columns given) instead of a list; OK in
// the dialog puts the chosen row's first column into the box.
#include "solution/NavegadorEntidades.h"

#include <QComboBox>

#include <initializer_list>
#include <span>
#include <vector>

namespace db { class Cursor; }

class CajaBusquedaDlg : public QComboBox {
public:
    // `tabla` may be null or closed: the box then only takes what is typed.
    CajaBusquedaDlg(QWidget* padre, const char* nombre, const QString& tituloDialogo, db::Cursor* tabla,
                    std::vector<ColumnaBusqueda> columnas);

    // The box's list (what typing completes) from the table, its text kept.
    void Rellenar();
    // Opens the search dialog on the row of the box's text.
    void showPopup() override;

private:
    QString titulo_;
    db::Cursor* tabla_ = nullptr;
    std::vector<ColumnaBusqueda> columnas_;
};

class TDataMod;
// A table of the data module, null while there is none.
db::Cursor* TablaDatos(db::Cursor TDataMod::*tabla);

// The look-ups by kind, over a table of that kind: their dialogs
// "Profesores", "Grupos", "Aulas" and "Nombres de asignaturas" with the
// abbreviation and the names ("Nombre"; a group's "Turno", "Nivel", "Curso",
// "Grupo"), and the free-text library "Textos libres".
CajaBusquedaDlg* CajaProfesores(QWidget* padre, const char* nombre, db::Cursor* tabla);
CajaBusquedaDlg* CajaGrupos(QWidget* padre, const char* nombre, db::Cursor* tabla);
CajaBusquedaDlg* CajaAulas(QWidget* padre, const char* nombre, db::Cursor* tabla);
CajaBusquedaDlg* CajaAsignaturas(QWidget* padre, const char* nombre, db::Cursor* tabla);
CajaBusquedaDlg* CajaTextos(QWidget* padre, const char* nombre, db::Cursor* tabla);

// Refills every look-up box of a window from its table.
void RellenarCajas(QWidget& ventana);

// Opens each table that is closed; one that cannot be opened stays closed
// (a box over it only takes what is typed). Returns those it opened.
std::vector<db::Cursor*> AbrirCerradas(std::initializer_list<db::Cursor*> tablas);
// The list tables of subject names, teachers, groups and rooms that the
// look-ups search, opened where closed; they stay open for the solution window.
void AbrirListas();
// Closes each table, going on past one whose closing fails.
void CerrarTablas(std::span<db::Cursor* const> tablas);
