/*
 * A row of nine tool buttons moves a db::Cursor: the first record, back ten, previous, next,
 * forward ten, the last record, set a mark, go to the mark, and search. Their hints are built from
 * one word for the entity. Enlazar attaches a cursor and subscribes to its notices, so the
 * buttons' enabled states follow each change. The search opens DialogoBuscarEntidad, a modal table
 * of the cursor's visible rows over chosen fields, with a case-insensitive prefix search as the
 * value is typed. On OK with a row chosen the cursor goes to that row.
 */
#include "solution/NavegadorEntidades.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/grid/Lienzo.h"
#include "platform/ui/Dialogos.h"
#include "shell/TMainForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Mayuscula(const QString& s)
{
    // Only the first character is capitalised; an empty string is returned as is.
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}

QString Plural(const QString& s)
{
    static const QString vocales = QStringLiteral("aeiou");
    // Spanish plurals: "aula" becomes "aulas" and "profesor" becomes "profesores". A word ending
    // in a consonant or an accented vowel takes "es".
    return s + (!s.isEmpty() && vocales.contains(s.back()) ? QStringLiteral("s") : QStringLiteral("es"));
}

} // namespace

std::array<QString, NavegadorEntidades::NumBotones> NavegadorEntidades::Pistas(const QString& palabra)
{
    // One hint per button, in button order: for "grupo" the list gives "Retroceder 10 grupos" and
    // "Grupo anterior". It must stay in the order of the icons below.
    return {QStringLiteral("Primer ") + palabra,
            QStringLiteral("Retroceder 10 ") + Plural(palabra),
            Mayuscula(palabra) + QStringLiteral(" anterior"),
            Mayuscula(palabra) + QStringLiteral(" siguiente"),
            QStringLiteral("Avanzar 10 ") + Plural(palabra),
            QString::fromUtf8("Último ") + palabra,
            QStringLiteral("Marcar ") + palabra,
            QStringLiteral("Ir a ") + palabra + QStringLiteral(" marcado"),
            QStringLiteral("Buscar ") + palabra};
}

NavegadorEntidades::NavegadorEntidades(const QString& palabra, std::vector<std::string> campos,
                                       const QString& titulo, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), titulo_(titulo)
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    const QStyle::StandardPixmap iconos[NumBotones] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_ArrowLeft,
        QStyle::SP_ArrowRight,        QStyle::SP_MediaSeekForward,  QStyle::SP_MediaSkipForward,
        QStyle::SP_DialogApplyButton, QStyle::SP_DialogYesButton,   QStyle::SP_FileDialogContentsView};
    const auto pistas = Pistas(palabra);
    for (int b = 0; b < NumBotones; ++b) {
        auto* boton = new QToolButton(this);
        boton->setIcon(style()->standardIcon(iconos[b]));
        boton->setAutoRaise(true);
        boton->setToolTip(pistas[b]);
        boton->setStatusTip(pistas[b]);
        boton->setFocusPolicy(Qt::NoFocus);
        // The loop index is used as the Boton value, and botones_ is indexed by Boton, so the
        // icons, the hints and the buttons keep one order.
        connect(boton, &QToolButton::clicked, this, [this, b] { Pulsar(Boton(b)); });
        fila->addWidget(boton);
        botones_[b] = boton;
    }
    // With no cursor linked yet, every button starts disabled.
    Actualizar();
}

NavegadorEntidades::~NavegadorEntidades()
{
    // Unlinking drops the subscription, so the cursor no longer calls into the destroyed
    // navigator.
    Enlazar(nullptr);
}

// The old subscription is dropped before the cursor is replaced. The mark is cleared because it
// belongs to the previous cursor. A null cursor simply unlinks.
void NavegadorEntidades::Enlazar(db::Cursor* cursor)
{
    if (cursor_ && suscripcion_)
        cursor_->Desuscribir(suscripcion_);
    cursor_ = cursor;
    suscripcion_ = cursor_ ? cursor_->Suscribir([this](const db::Aviso&) { Actualizar(); }) : 0;
    marca_ = {};
    Actualizar();
}

void NavegadorEntidades::Actualizar()
{
    const bool activo = cursor_ && cursor_->Active() && !cursor_->IsEmpty();
    // RecNo counts from 1. At record 1 of 5 the first three buttons are disabled; with a single
    // record all six moving buttons are.
    const bool alPrincipio = !activo || cursor_->RecNo() <= 1;
    const bool alFinal = !activo || cursor_->RecNo() >= cursor_->RecordCount();
    botones_[Primero]->setEnabled(!alPrincipio);
    botones_[Atras10]->setEnabled(!alPrincipio);
    botones_[Anterior]->setEnabled(!alPrincipio);
    botones_[Siguiente]->setEnabled(!alFinal);
    botones_[Adelante10]->setEnabled(!alFinal);
    botones_[Ultimo]->setEnabled(!alFinal);
    botones_[Marcar]->setEnabled(activo);
    botones_[IrAMarca]->setEnabled(activo && cursor_->BookmarkValid(marca_));
    botones_[Buscar]->setEnabled(activo);
}

void NavegadorEntidades::Pulsar(Boton b)
{
    // Presses on an inactive or empty cursor do nothing.
    if (!cursor_ || !cursor_->Active() || cursor_->IsEmpty())
        return;
    switch (b) {
    case Primero: cursor_->First(); break;
    case Atras10: cursor_->MoveBy(-10); break;
    case Anterior: cursor_->Prior(); break;
    case Siguiente: cursor_->Next(); break;
    case Adelante10: cursor_->MoveBy(10); break;
    case Ultimo: cursor_->Last(); break;
    // Sets the mark only; the cursor stays where it is.
    case Marcar: marca_ = cursor_->GetBookmark(); break;
    case IrAMarca: cursor_->GotoBookmark(marca_); break;
    case Buscar: {
        DialogoBuscarEntidad dialogo(titulo_, *cursor_, campos_, window());
        // F1 in it: the page of the view the navigator serves.
        dialogo.setProperty("contextoAyuda", ContextoAyudaDe(this));
        // The cursor moves only when the dialog is accepted with a row selected.
        if (ui::EjecutarModal(dialogo) == ui::mrOk && dialogo.FilaElegida() >= 0)
            cursor_->IrAFila(dialogo.FilaElegida());
        break;
    }
    }
    // Runs after every press, including Marcar, whose new mark decides whether IrAMarca is
    // enabled.
    Actualizar();
}

// ---- Search dialog ----------------------------------------------------------------

namespace {

std::vector<ColumnaBusqueda> ColumnasDeCampos(const std::vector<std::string>& campos)
{
    std::vector<ColumnaBusqueda> columnas;
    // Each field name is also its column heading, with no fixed width.
    for (const std::string& c : campos)
        columnas.push_back({c, QString::fromStdString(c)});
    return columnas;
}

} // namespace

DialogoBuscarEntidad::DialogoBuscarEntidad(const QString& titulo, db::Cursor& cursor,
                                           const std::vector<std::string>& campos, QWidget* padre)
    : DialogoBuscarEntidad(titulo, cursor, ColumnasDeCampos(campos), padre)
{
    // The cursor's current row starts selected.
    if (Filas->rowCount() > 0 && cursor_.FilaActual() >= 0)
        Filas->selectRow(cursor_.FilaActual());
}

DialogoBuscarEntidad::DialogoBuscarEntidad(const QString& titulo, db::Cursor& cursor,
                                           std::vector<ColumnaBusqueda> columnas, QWidget* padre)
    : QDialog(padre), cursor_(cursor), columnas_(std::move(columnas))
{
    setWindowTitle(titulo);
    auto* caja = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Buscar por:"), this));
    CampoBusqueda = new QComboBox(this);
    for (const ColumnaBusqueda& c : columnas_)
        CampoBusqueda->addItem(c.titulo);
    arriba->addWidget(CampoBusqueda);
    arriba->addWidget(new QLabel(QStringLiteral("Valor:"), this));
    Valor = new QLineEdit(this);
    controles::FiltrarTexto(Valor);
    arriba->addWidget(Valor, 1);
    caja->addLayout(arriba);

    Filas = new TablaCeldas(this);
    Filas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Filas->setSelectionBehavior(QAbstractItemView::SelectRows);
    Filas->setSelectionMode(QAbstractItemView::SingleSelection);
    Filas->verticalHeader()->hide();
    // An inactive cursor gives an empty table. A field the cursor lacks (FieldIndex below 0)
    // leaves its column blank.
    const int filas = cursor_.Active() ? cursor_.FilasVisibles() : 0;
    Filas->setColumnCount(int(columnas_.size()));
    Filas->setRowCount(filas);
    QStringList titulos;
    for (std::size_t c = 0; c < columnas_.size(); ++c) {
        titulos << columnas_[c].titulo;
        const int campo = cursor_.Active() ? cursor_.FieldIndex(columnas_[c].campo) : -1;
        for (int f = 0; f < filas && campo >= 0; ++f)
            Filas->setItem(f, int(c),
                           new QTableWidgetItem(rejilla::TextoWindows(cursor_.AsStringEnFila(f, campo)).trimmed()));
    }
    Filas->setHorizontalHeaderLabels(titulos);
    Filas->resizeColumnsToContents();
    const int caracter = Filas->fontMetrics().averageCharWidth();
    int ancho = 0;
    // A column given a width in characters gets that many average characters plus 8 pixels: 10
    // characters at 7 pixels make 78. The sum sizes the dialog.
    for (std::size_t c = 0; c < columnas_.size(); ++c) {
        if (columnas_[c].caracteres > 0)
            Filas->setColumnWidth(int(c), columnas_[c].caracteres * caracter + 8);
        ancho += Filas->columnWidth(int(c));
    }
    Filas->horizontalHeader()->setStretchLastSection(true);
    caja->addWidget(Filas, 1);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // OK closes with 1 and Cancel with 2. A double click on a row also accepts.
    connect(botones, &QDialogButtonBox::accepted, this, [this] { done(1); });
    connect(botones, &QDialogButtonBox::rejected, this, [this] { done(2); });
    caja->addWidget(botones);
    connect(Valor, &QLineEdit::textChanged, this, [this] { Buscar(); });
    connect(CampoBusqueda, &QComboBox::currentIndexChanged, this, [this] { Buscar(); });
    connect(Filas, &QTableWidget::cellDoubleClicked, this, [this] { done(1); });
    // Every column in sight, whatever the window manager does.
    resize(std::max(420, ancho + 40), 360);
}

void DialogoBuscarEntidad::Buscar()
{
    // An empty value leaves the selection as it is. Otherwise the first row from the top whose
    // cell in the chosen field starts with the value is selected.
    const QString valor = Valor->text().trimmed();
    if (valor.isEmpty())
        return;
    const int c = CampoBusqueda->currentIndex();
    for (int f = 0; f < Filas->rowCount(); ++f) {
        const QTableWidgetItem* item = Filas->item(f, c);
        if (item && item->text().trimmed().startsWith(valor, Qt::CaseInsensitive)) {
            Filas->selectRow(f);
            Filas->scrollToItem(item);
            return;
        }
    }
}

void DialogoBuscarEntidad::ElegirValor(const QString& valor)
{
    // The selection is cleared first, so a value not found leaves no row chosen. Column 0 is
    // compared whole with the trimmed value, and its cells were stored trimmed.
    Filas->clearSelection();
    for (int f = 0; f < Filas->rowCount(); ++f) {
        const QTableWidgetItem* item = Filas->item(f, 0);
        if (item && item->text() == valor.trimmed()) {
            Filas->selectRow(f);
            Filas->scrollToItem(item);
            return;
        }
    }
}

int DialogoBuscarEntidad::FilaElegida() const
{
    const auto elegidas = Filas->selectionModel()->selectedRows();
    // The first selected row, or -1 when none is selected.
    return elegidas.isEmpty() ? -1 : elegidas.first().row();
}

QString DialogoBuscarEntidad::TextoElegido(int columna) const
{
    const int f = FilaElegida();
    // Empty text when no row is chosen or the cell has no item.
    const QTableWidgetItem* item = f >= 0 ? Filas->item(f, columna) : nullptr;
    return item ? item->text() : QString();
}
