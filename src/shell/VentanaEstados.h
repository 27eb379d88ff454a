#pragma once
// The saved-states window ("Estados anteriores"): the states of the current
// data file with the date and time of each, to restore or delete.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFormEstados : public QDialog {
public:
    explicit TFormEstados(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBoxEstados = nullptr;
    QPushButton* BRecuperar = nullptr;
    QPushButton* BCancelar = nullptr;
    QPushButton* BBorrar = nullptr;
    QPushButton* BBorrartodos = nullptr;

    void FormCreate();
    // Restores the chosen state; true when the window then closes with OK.
    // With no line chosen it says so, and the window stays.
    bool BRecuperarClick();
    void BBorrarClick();
    void BBorrartodosClick();
    static void BorrarEstado(int n);
};

extern TFormEstados* FormEstados;
