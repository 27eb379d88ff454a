/*
 * Builds the dialog that lists the saved states in two columns, with buttons to restore one,
 * cancel, delete one or delete all. The constructor lays out the widgets and connects the signals,
 * then calls FormCreate, which fills the list from ListarEstados with no line chosen. Two handlers
 * keep the selection in step with the current row, so that the highlighted line is the one the
 * buttons act on. NumeroDeLinea reads the chosen state's number back from the line's text.
 * Restoring closes the dialog with result 1 and Cancel closes it with 2; deleting keeps it open
 * and updates the list in place.
 */
#include "shell/VentanaEstados.h"

#include "platform/ui/Mensajes.h"
#include "shell/EstadosGuardados.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

TFormEstados* FormEstados = nullptr;

TFormEstados::TFormEstados(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormEstados"));
    setWindowTitle(QStringLiteral("Estados anteriores"));
    setProperty("contextoAyuda", 1014);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Fecha y hora de los archivos conservados"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(pal);

    // Two columns: the lines fill the first from top to bottom, then the second.
    ListBoxEstados = new QListWidget(this);
    ListBoxEstados->setObjectName(QStringLiteral("ListBoxEstados"));
    ListBoxEstados->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxEstados->setSortingEnabled(false);
    ListBoxEstados->setFlow(QListView::TopToBottom);
    ListBoxEstados->setWrapping(true);
    ListBoxEstados->setResizeMode(QListView::Adjust);
    ListBoxEstados->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxEstados->setMinimumSize(520, 260);

    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // With auto-default off, a button that takes the focus does not become the Enter button,
        // so Enter stays on BRecuperar.
        b->setAutoDefault(false);
        return b;
    };
    BRecuperar = boton("BRecuperar", QStringLiteral("Recuperar"));
    BRecuperar->setDefault(true);
    BCancelar = boton("BCancelar", QStringLiteral("Cancelar"));
    BBorrar = boton("BBorrar", QStringLiteral("Borrar"));
    BBorrartodos = boton("BBorrartodos", QStringLiteral("Borrar todos"));
    // The dialog closes only when a state was actually chosen and restored; otherwise the message
    // is shown and the dialog stays open.
    connect(BRecuperar, &QPushButton::clicked, this, [this] {
        if (BRecuperarClick())
            done(1);
    });
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(BBorrar, &QPushButton::clicked, this, &TFormEstados::BBorrarClick);
    connect(BBorrartodos, &QPushButton::clicked, this, &TFormEstados::BBorrartodosClick);
    // A double click follows the same path as clicking Recuperar, including its check that a line
    // is chosen.
    connect(ListBoxEstados, &QListWidget::itemDoubleClicked, BRecuperar, &QPushButton::click);
    // The line drawn as current is the chosen one: chosen when it becomes
    // current (by keys too), and none is current once none is chosen.
    connect(ListBoxEstados, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0 && !ListBoxEstados->item(fila)->isSelected())
            ListBoxEstados->setCurrentRow(fila, QItemSelectionModel::ClearAndSelect);
    });
    connect(ListBoxEstados, &QListWidget::itemSelectionChanged, this, [this] {
        // When the selection empties, for example after a line is deselected, the current row is
        // cleared as well, so no line looks chosen without being chosen.
        if (ListBoxEstados->selectedItems().isEmpty() && ListBoxEstados->currentRow() >= 0)
            ListBoxEstados->setCurrentRow(-1);
    });

    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BRecuperar, BCancelar, BBorrar, BBorrartodos})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(ListBoxEstados);
    todo->addLayout(botones);

    FormCreate();
}

void TFormEstados::FormCreate()
{
    // Each column as wide as half the list, so that the lines stand in two.
    const int ancho = (ListBoxEstados->minimumWidth() - 8) / 2;
    ListBoxEstados->setGridSize(QSize(ancho, ListBoxEstados->fontMetrics().height() + 4));
    ListBoxEstados->clear();
    std::vector<EstadoListado> estados;
    // If the states cannot be listed, a warning is given and the list stays empty.
    if (!ListarEstados(estados)) {
        AvisarCarpetaIlegible("");
        return;
    }
    for (const EstadoListado& e : estados)
        ListBoxEstados->addItem(QString::fromUtf8(LineaEstado(e)));
    // No line is chosen until the planner chooses one: the focus coming to
    // the list makes none current (a current index set, even none, keeps
    // the view from taking its first line).
    ListBoxEstados->setCurrentIndex(QModelIndex());
}

namespace {

// Sets `fila` to the current row even when it returns -1; it returns -1 when there is no current
// row or item, or when the current item is not selected.
int NumeroSeleccionado(QListWidget* lista, int& fila)
{
    fila = lista->currentRow();
    const QListWidgetItem* item = lista->currentItem();
    if (fila < 0 || !item || !item->isSelected())
        return -1;
    return NumeroDeLinea(item->text().toStdString());
}

} // namespace

bool TFormEstados::BRecuperarClick()
{
    int fila;
    const int n = NumeroSeleccionado(ListBoxEstados, fila);
    if (n < 0) {
        ui::Mensaje("No se ha elegido ningún estado: elija en la lista el que desea recuperar.", "Atención",
                    ui::Icono::Exclamacion, ui::Botones::Aceptar);
        return false;
    }
    // The dialog itself closes only through the caller of BRecuperarClick, when it returns true.
    RecuperarEstado(n);
    return true;
}

void TFormEstados::BBorrarClick()
{
    int fila;
    const int n = NumeroSeleccionado(ListBoxEstados, fila);
    // Nothing happens when no line is chosen.
    if (fila < 0 || n < 0)
        return;
    // The state is deleted first; takeItem then removes its line from the widget, and delete frees
    // that line.
    BorrarEstado(n);
    delete ListBoxEstados->takeItem(fila);
}

void TFormEstados::BBorrartodosClick()
{
    // The "delete all" button passes -1, then clears every line.
    BorrarEstado(-1);
    ListBoxEstados->clear();
}

// The :: prefix is needed: an unqualified call here would find this static member itself and
// recurse.
void TFormEstados::BorrarEstado(int n) { ::BorrarEstado(n); }
