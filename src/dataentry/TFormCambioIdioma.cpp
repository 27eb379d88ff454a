/*
 * Edits the words the timetables use: the title words and the centre name in line edits, and the
 * seven day names and forty period labels in two tables. The constructor builds the layout and
 * connects each table's itemChanged to a handler that stores the cell straight into the global
 * arrays. FormCreate fills everything from those globals under the llenando_ guard, so the filling
 * itself is not stored back. The line edits reach the globals only in BOKClick. done compares a
 * snapshot from Palabras with the one kept in antes_ and sets DatosModificados when they differ.
 */
#include "dataentry/TFormCambioIdioma.h"

#include "model/Datos.h"
#include "platform/controles/FiltroEventos.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/controles/TextoQt.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/QtTeclas.h"
#include "shell/AcercaDe.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Column widths of the cell editors, in characters.
constexpr int kLargoTexto = 20;
constexpr int kLargoHora = 5;
// Width of the duration editor in digits; the same count bounds the numeric rule and the stored
// text.
constexpr int kLargoDuracion = DigitosDuracion;

// Stored words are Windows-1252; they reach Qt through UTF-8.
QString AQt(const std::string& win1252) { return QString::fromStdString(core::Win1252AUtf8(win1252)); }

// The typed text in Windows-1252, cut to `largo` bytes.
std::string DeQt(const QString& texto, std::size_t largo)
{
    std::string s = controles::ParaTabla(texto);
    if (s.size() > largo)
        s.resize(largo);
    return s;
}

// The text is cut to N-1 bytes, so the array always keeps a final NUL; for example, a char[21]
// takes at most 20 characters.
template <std::size_t N>
void Guardar(char (&campo)[N], const QString& texto)
{
    const std::string s = DeQt(texto, N - 1);
    // The whole array is cleared first, so a shorter new word leaves no tail of the old one behind
    // its NUL.
    std::memset(campo, 0, sizeof campo);
    std::memcpy(campo, s.data(), s.size());
}

// The cast to a key event is made only after the type shows a key press.
bool EsIntro(const QEvent* evento)
{
    return evento->type() == QEvent::KeyPress && ui::EsIntro(*static_cast<const QKeyEvent*>(evento));
}

// Enter goes to the next cell as Tab does, and stays on the table's last one.
bool HaySiguiente(QObject* tabla)
{
    // A parent that is not a TablaCeldas counts as having no next cell, so Enter then ends the
    // edit as it does on the last cell.
    auto* t = dynamic_cast<TablaCeldas*>(tabla);
    return t && t->CeldaSiguiente(true).isValid();
}

// Editors that take no more characters than their field holds (digits only
// for the length in minutes); Enter ends the edit and goes to the next cell.
class DelegadoLargo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(padre, opcion, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A longer value, typed or pasted, is refused whole: never cut.
            const int columna = indice.column();
            // Column 3 is the duration: digits only, from 0 to 10^k-1 with a fixed width of k. For
            // example, with 3 digits the range is 0..999.
            if (columna == 3)
                AplicarRegla(*e, db::ReglaCampo::Numero(0, std::pow(10.0, kLargoDuracion) - 1).FijarAncho(kLargoDuracion));
            else
                FijarLargo(*e, columna == 2 ? kLargoHora : kLargoTexto);
        }
        return w;
    }

protected:
    bool eventFilter(QObject* editor, QEvent* evento) override
    {
        if (EsIntro(evento)) {
            // On the last cell the edit is committed and closed with NoHint, so the focus stays
            // there. The key is consumed and goes no further.
            if (!HaySiguiente(parent())) {
                auto* w = static_cast<QWidget*>(editor);
                emit commitData(w);
                emit closeEditor(w, QAbstractItemDelegate::NoHint);
                return true;
            }
            // Otherwise a made-up Tab is given to the base filter, which commits the edit and
            // moves to the next cell exactly as a real Tab does.
            QKeyEvent tabulador(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            return QStyledItemDelegate::eventFilter(editor, &tabulador);
        }
        return QStyledItemDelegate::eventFilter(editor, evento);
    }
};

QTableWidget* Tabla(QWidget* padre, const char* nombre, int filas, const QStringList& titulos)
{
    auto* t = new TablaCeldas(filas, titulos.size(), padre);
    t->setObjectName(nombre);
    t->setHorizontalHeaderLabels(titulos);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The delegate is parented to the table and goes with it.
    t->setItemDelegate(new DelegadoLargo(t));
    t->setTabKeyNavigation(true);
    // Enter on the table, no cell being edited: the next cell, as Tab.
    FiltrarEventos(t, t, [](QObject* objeto, QEvent* evento) {
        if (!EsIntro(evento))
            return false;
        if (HaySiguiente(objeto)) {
            QKeyEvent tabulador(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(objeto, &tabulador);
        }
        // Enter is consumed even on the last cell, where it does nothing.
        return true;
    });
    // Every title whole, and every column in view beside the scroll bar.
    QHeaderView* h = t->horizontalHeader();
    for (int c = 0; c < titulos.size(); ++c)
        t->setColumnWidth(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
    // Frames and the scroll bar's extent are added to the header length; OvcTableHoras keeps its
    // bar always on so this reserve is really used.
    t->setMinimumWidth(h->length() + 2 * t->frameWidth() + t->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return t;
}

QTableWidgetItem* Celda(const QString& texto, bool editable)
{
    auto* item = new QTableWidgetItem(texto);
    // Used for the number column, which shows a label that is never stored.
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QLineEdit* Palabra(QWidget* padre, const char* nombre, int largo = kLargoTexto)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    FijarLargo(*e, largo);
    return e;
}

} // namespace

TFormCambioIdioma::TFormCambioIdioma(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormCambioIdioma");
    setWindowTitle("Cambio de idioma");
    setProperty("contextoAyuda", 1075);

    auto* panel1 = new QFormLayout;
    EdHorario = Palabra(this, "EdHorario");
    EdProf = Palabra(this, "EdProf");
    EdGrup = Palabra(this, "EdGrup");
    EdAula = Palabra(this, "EdAula");
    // One byte less than the array, so the text plus its NUL fits in NombreCentro.
    EdCentro = Palabra(this, "EdCentro", sizeof NombreCentro - 1);
    panel1->addRow("Horario:", EdHorario);
    panel1->addRow("Profesor:", EdProf);
    panel1->addRow("Grupo:", EdGrup);
    panel1->addRow("Aula:", EdAula);
    panel1->addRow("Centro:", EdCentro);

    OvcTableDias = Tabla(this, "OvcTableDias", 7, {QString::fromUtf8("Nº"), "Texto"});
    // Forty rows, two per period: the odd rows hold the half periods.
    OvcTableHoras = Tabla(this, "OvcTableHoras", 40,
                          {QString::fromUtf8("Nº"), "Texto", "Hora (hh:mm)", QString::fromUtf8("Duración (mmm)")});
    OvcTableHoras->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* panel2 = new QVBoxLayout;
    panel2->addWidget(new QLabel("DIAS", this));
    panel2->addWidget(OvcTableDias);
    auto* panel3 = new QVBoxLayout;
    panel3->addWidget(new QLabel("HORAS", this));
    panel3->addWidget(OvcTableHoras);

    BOK = new QPushButton("OK", this);
    BOK->setObjectName("BOK");
    // Enter in a cell or an edit must move to the next cell, not press OK and close the dialog.
    BOK->setDefault(false);
    BOK->setAutoDefault(false);

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(panel1);
    izquierda->addLayout(panel2);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda);
    arriba->addLayout(panel3, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BOK);
    todo->addLayout(botones);
    resize(720, 520);

    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(OvcTableDias, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CeldaDiasCambiada(i); });
    connect(OvcTableHoras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CeldaHorasCambiada(i); });
    // Filled only after the connections exist; llenando_ keeps that filling from being stored back
    // as edits.
    FormCreate();
}

void TFormCambioIdioma::FormCreate()
{
    EdHorario->setText(AQt(TextoHorario));
    EdProf->setText(AQt(TextoProf));
    EdGrup->setText(AQt(TextoGrup));
    EdAula->setText(AQt(TextoAula));
    // NombreCentro may fill its array with no NUL, so its length is bounded by strnlen.
    EdCentro->setText(AQt(std::string(NombreCentro, strnlen(NombreCentro, sizeof NombreCentro))));
    Llenar();
    // Without half periods the table lists one row per period.
    for (int r = 1; r < 40; r += 2)
        OvcTableHoras->setRowHidden(r, MediasHoras == 0);
    // The snapshot done compares against; it is taken after filling, so the dialog's opening state
    // counts as unchanged.
    antes_ = Palabras();
}

std::string TFormCambioIdioma::Palabras()
{
    std::string t;
    // Each word is read up to tam bytes and followed by a NUL separator, so "ab","c" and "a","bc"
    // give different texts.
    auto anadir = [&t](const char* campo, std::size_t tam) { t.append(campo, strnlen(campo, tam)).push_back('\0'); };
    for (const char* palabra : {TextoHorario, TextoProf, TextoGrup, TextoAula})
        anadir(palabra, 21);
    for (const auto& dia : NombresDias)
        anadir(dia, sizeof dia);
    for (const EtiquetaHora& e : EtiquetasHoras) {
        anadir(e.Texto, sizeof e.Texto);
        t += TextoCorto(e.Hora) + '\0' + TextoCorto(e.Duracion) + '\0';
    }
    return t;
}

void TFormCambioIdioma::done(int resultado)
{
    // A cell is stored when its edit ends, so Cancel or Esc still closes on stored changes. The
    // comparison runs after every close, whatever the result.
    QDialog::done(resultado);
    std::string ahora = Palabras();
    if (ahora != antes_)
        DatosModificados = 1;
    // The next close compares against this state, so each change marks the data only once.
    // DatosModificados is never cleared here.
    antes_ = std::move(ahora);
}

void TFormCambioIdioma::Llenar()
{
    llenando_ = true;
    for (int d = 0; d < 7; ++d) {
        OvcTableDias->setItem(d, 0, Celda(QString::number(d + 1), false));
        OvcTableDias->setItem(d, 1, Celda(AQt(NombresDias[d]), true));
    }
    for (int r = 0; r < 40; ++r) {
        const EtiquetaHora& e = EtiquetasHoras[r];
        OvcTableHoras->setItem(r, 0, Celda(AQt(std::string(e.Numero, strnlen(e.Numero, sizeof e.Numero))), false));
        OvcTableHoras->setItem(r, 1, Celda(AQt(e.Texto), true));
        OvcTableHoras->setItem(r, 2, Celda(AQt(TextoCorto(e.Hora)), true));
        OvcTableHoras->setItem(r, 3, Celda(AQt(TextoCorto(e.Duracion)), true));
    }
    llenando_ = false;
}

void TFormCambioIdioma::CeldaDiasCambiada(QTableWidgetItem* item)
{
    // Only the name column is stored; the number column cannot be edited.
    if (llenando_ || item->column() != 1 || item->row() < 0 || item->row() >= 7)
        return;
    Guardar(NombresDias[item->row()], item->text());
}

void TFormCambioIdioma::CeldaHorasCambiada(QTableWidgetItem* item)
{
    if (llenando_ || item->row() < 0 || item->row() >= 40)
        return;
    EtiquetaHora& e = EtiquetasHoras[item->row()];
    switch (item->column()) {
    case 1:
        Guardar(e.Texto, item->text());
        break;
    case 2:
        // The hour text is cut to 5 bytes before FijarTextoCorto stores it.
        FijarTextoCorto(e.Hora, DeQt(item->text(), kLargoHora));
        break;
    case 3:
        FijarTextoCorto(e.Duracion, DeQt(item->text(), kLargoDuracion));
        break;
    default:
        break;
    }
}

void TFormCambioIdioma::BOKClick()
{
    // The line edits are written before done, so its snapshot sees them and a changed title word
    // marks the data modified.
    Guardar(TextoHorario, EdHorario->text());
    Guardar(TextoProf, EdProf->text());
    Guardar(TextoGrup, EdGrup->text());
    Guardar(TextoAula, EdAula->text());
    Guardar(NombreCentro, EdCentro->text());
    done(ui::mrOk);
}
