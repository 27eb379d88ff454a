#pragma once
// The change view: the week of every teacher, group and room that the
// change list touches, as small grids side by side on one page per kind,
// the cells a listed session leaves coloured as origin (lime), those it
// enters as destination (aqua), both in yellow. Opened by the placement
// report (Tag 1) and by the generator's change proposal (Tag 2), which take
// its modal result as their answer: 1 Poner, 2 No poner (Seguir buscando),
// 6 Poner desplazadas, 7 Alto.
#include "model/Datos.h"
#include "platform/grid/Lienzo.h"

#include <QDialog>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
namespace rejilla { class RejillaDibujo; }

// The entities of a kind (ListaProf, ListaGrup, ListaAula) the change list
// touches, in ascending order: a session's teacher, chosen teacher and
// reassigned teacher; its group; its room and chosen room.
std::vector<int> EntidadesConCambios(const EntidadHorario* lista);
// The indexes of the change entries whose session takes colour in the
// entity's timetable (its teacher or chosen teacher; its group; its room or
// chosen room); they hold every session moving into it too.
std::vector<int> CambiosDe(const EntidadHorario* lista, int entidad);
// The session the change list moves into that slot of that entity, -1 none;
// with `entradas`, looked for among those entries only.
int SesionEntrante(const EntidadHorario* lista, int entidad, int hueco, const std::vector<int>* entradas = nullptr);
// Draws cell (c, r) of an entity's change grid; alto is the row height;
// `entradas` as for SesionEntrante.
void DibujarCeldaCambios(rejilla::Lienzo& lienzo, const EntidadHorario* lista, int entidad, int c, int r,
                         const rejilla::Rect& rect, int alto, const std::vector<int>* entradas = nullptr);

class TFormVerCambios : public QDialog {
public:
    explicit TFormVerCambios(QWidget* owner = nullptr);

    int Tag = 0; // 1 the placement report, 2 the change proposal

    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabProfes = nullptr;
    QWidget* TabGrupos = nullptr;
    QWidget* TabAulas = nullptr;
    QScrollArea* ScrollBoxProfes = nullptr;
    QScrollArea* ScrollBoxGrupos = nullptr;
    QScrollArea* ScrollBoxAulas = nullptr;
    QPushButton* BPoner = nullptr;
    QPushButton* BCancel = nullptr;
    QPushButton* BAlto = nullptr;
    QPushButton* BPonerDesplazadas = nullptr;

    // The grids of one kind (0 teachers, 1 groups, 2 rooms) and the entity
    // of each (its Tag less 1000, 2000 or 3000): one for every entity the
    // change list touches, however many.
    struct Tipo {
        std::vector<rejilla::RejillaDibujo*> rejillas;
        std::vector<QLabel*> etiquetas;
        std::vector<int> entidades;
        int Usadas() const { return static_cast<int>(rejillas.size()); }
    };
    const Tipo& Tipos(int k) const { return tipos_[k]; }
    int AnchoRejilla() const { return anchoRejilla_; }
    int AltoRejilla() const { return altoRejilla_; }

    void FormActivate();
    void FormResize();
    void PrepararRejilla(rejilla::RejillaDibujo* rejilla, QLabel* etiqueta);

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void FormCreate();
    QWidget* arriba_ = nullptr;
    std::array<Tipo, 3> tipos_;
    int anchoColumna_ = 32;
    int altoFila_ = 12;
    int anchoRejilla_ = 0;
    int altoRejilla_ = 0;
};

extern TFormVerCambios* FormVerCambios;
