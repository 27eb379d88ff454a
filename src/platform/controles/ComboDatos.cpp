/*
 * Implements the three bound boxes, each giving its EnlaceCampo a callback to Recargar, which
 * shows the field's value while signals are blocked or flagged. A user's choice, typing or spin
 * then writes through the link; a write the link refuses reloads the box from the field and shows
 * the error through Informar. ComboBusqueda refills its list model from the list cursor each time
 * the popup opens, keeping the text it showed.
 */
#include "platform/controles/ComboDatos.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/core/Formato.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtTeclas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include <cmath>

namespace {

void Informar(const QString& error)
{
    // An empty error text shows no message.
    if (!error.isEmpty()) ui::Mensaje(error.toStdString(), "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
}

} // namespace

// ---- Look-up box -----------------------------------------------------------------

ComboBusqueda::ComboBusqueda(QWidget* padre) : QComboBox(padre), enlace_([this] { Recargar(); })
{
    setEditable(true);
    // A typed text is written to the field but never added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    controles::FiltrarTexto(this);
    elementos_ = new QStandardItemModel(this);
    setModel(elementos_);
    // Two columns in the list: the value and what it stands for.
    auto* vista = new QTableView(this);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setShowGrid(false);
    vista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    setView(vista);
    // Both a chosen entry and each keystroke write at once; textEdited is not sent for
    // setEditText, so showing a value does not write it.
    connect(this, &QComboBox::activated, this, [this](int) { Escribir(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { Escribir(); });
}

void ComboBusqueda::FijarLista(db::Cursor* lista, std::string campo, std::string campoDescripcion)
{
    lista_ = lista;
    campoLista_ = std::move(campo);
    campoDescripcion_ = std::move(campoDescripcion);
    RellenarLista();
}

void ComboBusqueda::RellenarLista()
{
    const QString texto = currentText();
    // No signal leaves the box while its model is emptied, refilled and the old text put back.
    const QSignalBlocker bloqueo(this);
    elementos_->clear();
    if (lista_ && lista_->Active()) {
        // A list field the table lacks gives c = -1, and the loop then adds no row.
        const int c = lista_->FieldIndex(campoLista_);
        // The description may join several fields ("TURNO+NIVEL+CURSO").
        std::vector<int> descripcion;
        // "TURNO+NIVEL+CURSO" gives up to three indices; names the table lacks are dropped, and
        // the parts are joined with spaces in the second column.
        for (const QString& d : QString::fromStdString(campoDescripcion_).split(QLatin1Char('+'), Qt::SkipEmptyParts))
            if (const int i = lista_->FieldIndex(d.toStdString()); i >= 0) descripcion.push_back(i);
        const int filas = lista_->FilasVisibles();
        for (int f = 0; c >= 0 && f < filas; ++f) {
            QList<QStandardItem*> fila{new QStandardItem(controles::DesdeTabla(lista_->AsStringEnFila(f, c)))};
            if (!descripcion.empty()) {
                QStringList partes;
                for (int d : descripcion) partes << controles::DesdeTabla(lista_->AsStringEnFila(f, d));
                fila.append(new QStandardItem(partes.join(QLatin1Char(' '))));
            }
            elementos_->appendRow(fila);
        }
    }
    // Column 0 is the value the edit shows and findText matches; the previous text is put back on
    // its entry after the refill.
    setModelColumn(0);
    Situar(texto);
    if (auto* vista = qobject_cast<QTableView*>(view())) vista->resizeColumnsToContents();
}

void ComboBusqueda::showPopup()
{
    RellenarLista();
    if (auto* vista = qobject_cast<QTableView*>(view())) {
        int ancho = 0;
        for (int c = 0; c < elementos_->columnCount(); ++c) ancho += vista->columnWidth(c);
        // At least as wide as the box, and as wide as every column together plus 24 pixels.
        view()->setMinimumWidth(std::max(width(), ancho + 24));
    }
    QComboBox::showPopup();
}

void ComboBusqueda::wheelEvent(QWheelEvent* evento) { evento->ignore(); }

void ComboBusqueda::Enlazar(db::Cursor* cursor, std::string campo) { enlace_.Enlazar(cursor, std::move(campo)); }

// Texto and FijarTexto convert between the table's Windows-1252 and the box's QString.
std::string ComboBusqueda::Texto() const { return controles::ParaTabla(currentText()); }

void ComboBusqueda::FijarTexto(const std::string& win1252)
{
    const QSignalBlocker bloqueo(this);
    Situar(controles::DesdeTabla(win1252));
}

void ComboBusqueda::Situar(const QString& texto)
{
    // The list's entry is the one the text names (none when it names none):
    // the box, which picks the entry of its text when it is left, then finds
    // the one it stands on and reports no choice.
    setCurrentIndex(findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // The text is set after the index, since changing the index can replace what the edit shows.
    setEditText(texto);
}

void ComboBusqueda::Recargar()
{
    // The field's rule, with no mask, goes on the edit before the value is shown; mostrado_ keeps
    // that value for Esc.
    AplicarRegla(*lineEdit(), enlace_.Regla({}));
    mostrado_ = enlace_.Valor();
    FijarTexto(mostrado_);
}

void ComboBusqueda::keyPressEvent(QKeyEvent* evento)
{
    // Esc with no modifiers and the list closed asks the link to undo, telling it whether the text
    // differs from what was shown; when it does not undo, the key goes to the box as usual.
    if (evento->key() == Qt::Key_Escape && ui::Modificadores(*evento) == Qt::NoModifier && !view()->isVisible() &&
        enlace_.Deshacer(mostrado_, Texto() != mostrado_)) {
        Recargar();
        return;
    }
    QComboBox::keyPressEvent(evento);
}

void ComboBusqueda::Escribir()
{
    if (!enlace_.Cursor()) return;
    QString error;
    // A refused text is replaced by the field's value before the message.
    if (!enlace_.Escribir(Texto(), &error)) {
        Recargar();
        Informar(error);
    }
}

// ---- Fixed list -----------------------------------------------------------------

ComboLista::ComboLista(QWidget* padre) : QComboBox(padre), enlace_([this] { Recargar(); })
{
    connect(this, &QComboBox::activated, this, [this](int) {
        QString error;
        if (enlace_.Cursor() && !enlace_.Escribir(Texto(), &error)) {
            Recargar();
            Informar(error);
        }
    });
}

void ComboLista::FijarValores(const std::vector<std::string>& valores)
{
    const QSignalBlocker bloqueo(this);
    clear();
    for (const std::string& v : valores) addItem(controles::DesdeTabla(v));
}

void ComboLista::wheelEvent(QWheelEvent* evento) { evento->ignore(); }

void ComboLista::Enlazar(db::Cursor* cursor, std::string campo) { enlace_.Enlazar(cursor, std::move(campo)); }

std::string ComboLista::Texto() const { return controles::ParaTabla(currentText()); }

void ComboLista::FijarTexto(const std::string& win1252)
{
    const QSignalBlocker bloqueo(this);
    const QString t = controles::DesdeTabla(win1252);
    int i = findText(t);
    // A stored value the list lacks is still shown as it is.
    if (i < 0 && !t.trimmed().isEmpty()) {
        // The appended value stays in the list until FijarValores clears it.
        addItem(t);
        i = count() - 1;
    }
    // A blank value stands for the list's blank entry.
    if (i < 0) i = findText(QStringLiteral(" "));
    // With neither a " " nor an empty entry, index -1 leaves no current entry.
    if (i < 0) i = findText(QString());
    setCurrentIndex(i);
}

void ComboLista::Recargar() { FijarTexto(enlace_.Valor()); }

// ---- Spin box ---------------------------------------------------------------------

GiroCampo::GiroCampo(QWidget* padre) : QSpinBox(padre), enlace_([this] { Recargar(); })
{
    // valueChanged fires for setValue too; recargando_ keeps Recargar from writing back.
    connect(this, &QSpinBox::valueChanged, this, [this](int v) {
        if (recargando_ || !enlace_.Cursor()) return;
        QString error;
        if (!enlace_.Escribir(std::to_string(v), &error)) {
            Recargar();
            Informar(error);
        }
    });
}

void GiroCampo::Enlazar(db::Cursor* cursor, std::string campo) { enlace_.Enlazar(cursor, std::move(campo)); }

void GiroCampo::Recargar()
{
    recargando_ = true;
    const std::string v = enlace_.Valor();
    // An empty field shows the minimum; otherwise the real read is rounded to the nearest integer
    // (2.5 gives 3) and setValue keeps it within the bounds.
    setValue(v.empty() ? minimum() : static_cast<int>(std::lround(core::LeerReal(v.c_str()))));
    recargando_ = false;
}
