#include "solution/ConfCelda.h"

#include "platform/controles/FiltroEventos.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"
#include "solution/ControlesDialogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

const ItemLista ItemsCelda[19] = {
    {".", "."},
    {"Preferencias", "Pref"},
    {"-Asignatura (Abrv.)", "As4"},
    {"*Asignatura (Abrv. larga)", "As8"},
    {"+Asignatura (Nombre)", "As40"},
    {"-Profesor (Abreviatura)", "Pr4"},
    {"+Profesor (Nombre)", "Pr40"},
    {"Departamento", "Dep"},
    {"+Grupo (Nom. interno)", "Gr"},
    {"Turno", "Tur"},
    {"Nivel", "Niv"},
    {"Curso", "Cur"},
    {"Grupo", "Gru"},
    {"Aula (Abreviatura)", "Au4"},
    {"Aula (Nombre)", "Au40"},
    {"Edificio", "Edif"},
    {"Conexión", "Con"},
    {"Hora de inicio", "Hora"},
    {"Duración de la sesión", "Dura"},
};

namespace {

// The font families chosen last in the dialog, the most recent first (at
// most three, for the life of the program).
std::vector<QString> recientes;

// A family becomes the most recent; three are kept.
void FuenteUsada(const QString& familia)
{
    if (familia.isEmpty())
        return;
    std::erase(recientes, familia);
    recientes.insert(recientes.begin(), familia);
    if (recientes.size() > 3)
        recientes.resize(3);
}

constexpr int TamanoMinimo = 1;
constexpr int TamanoMaximo = TamanoFuenteCeldaMaximo;
// A column of no width could not be grabbed to widen it.
constexpr int AnchoMinimoVisible = 8;

// The list text of a code; a code not in the list shows as typed.
QString TextoDeCodigo(const std::string& codigo)
{
    for (const ItemLista& i : ItemsCelda) {
        if (codigo == i.codigo)
            return QString::fromUtf8(i.texto);
    }
    return QString::fromStdString(core::Win1252AUtf8(codigo));
}

// The code of a list text, or the text typed cut to the 4 characters of a code.
std::string CodigoDeTexto(const QString& texto)
{
    for (const ItemLista& i : ItemsCelda) {
        if (texto == QString::fromUtf8(i.texto))
            return i.codigo;
    }
    return controles::ParaTabla(texto.left(4)).substr(0, 4);
}

// The editor of every column: the list of items, a code may be typed.
class EditorItem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(padre);
        c->setObjectName(QStringLiteral("wwDBComboBoxCelda"));
        c->setEditable(true);
        controles::FiltrarTexto(c);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(19);
        c->view()->setMinimumWidth(150);
        for (const ItemLista& i : ItemsCelda)
            c->addItem(QString::fromUtf8(i.texto));
        // Stored as it is chosen or typed, so that OK finds it even while
        // the list is still open.
        auto* delegado = const_cast<EditorItem*>(this);
        connect(c, &QComboBox::currentTextChanged, delegado, [delegado, c] { emit delegado->commitData(c); });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        const QString texto = TextoDeCodigo(controles::ParaTabla(indice.data(Qt::UserRole).toString()));
        const int i = c->findText(texto);
        if (i >= 0)
            c->setCurrentIndex(i);
        else
            c->setEditText(texto);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        const std::string codigo = CodigoDeTexto(static_cast<QComboBox*>(editor)->currentText());
        modelo->setData(indice, QString::fromStdString(core::Win1252AUtf8(codigo)), Qt::UserRole);
        modelo->setData(indice, TextoDeCodigo(codigo), Qt::DisplayRole);
        modelo->setData(indice, TextoDeCodigo(codigo), Qt::ToolTipRole);
    }

protected:
    // A list text wider than its column shows the item's code instead; what
    // does not fit is cut at the border, never shortened to an ellipsis.
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        opcion->textElideMode = Qt::ElideNone;
        const QStyle* estilo = opcion->widget ? opcion->widget->style() : QApplication::style();
        const int margen = 2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opcion->widget) + 1);
        const QString codigo = indice.data(Qt::UserRole).toString();
        if (!codigo.isEmpty() && opcion->rect.isValid() &&
            opcion->fontMetrics.horizontalAdvance(opcion->text) + margen > opcion->rect.width())
            opcion->text = codigo;
    }
};


QSpinBox* Giro(QWidget* padre, const char* nombre, int minimo, int maximo, int valor)
{
    auto* s = new QSpinBox(padre);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setRange(minimo, std::max(minimo, maximo));
    s->setSingleStep(1);
    s->setValue(valor);
    return s;
}

const char* TituloDeHoja(const std::string& hoja)
{
    static const char* const titulos[6] = {
        "Configuración de celda de profesor",
        "Configuración de celda de grupo",
        "Configuración de celda de aula",
        "Configuración de celda de profesores",
        "Configuración de celda de grupos",
        "Configuración de celda de aulas",
    };
    return TextoPorHoja(hoja, titulos, "Configuración de celda");
}

} // namespace

TFormConfCelda::TFormConfCelda(QWidget* owner, ConfigCelda& config, const std::string& hoja, int numHoras)
    : QDialog(owner), config_(config)
{
    setObjectName(QStringLiteral("FormConfCelda"));
    setProperty("contextoAyuda", 1074);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(TituloDeHoja(hoja)));
    const bool profesor = HojaDeProfesores(hoja);

    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Seleccionar el contenido de cada columna desplegando la lista."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Dimensionar las columnas desplazando la línea que separa los títulos."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    raiz->addWidget(Label1);
    raiz->addWidget(Label2);

    wwDBGridCelda = new TablaCeldas(1, 10, this);
    wwDBGridCelda->setObjectName(QStringLiteral("wwDBGridCelda"));
    wwDBGridCelda->verticalHeader()->hide();
    wwDBGridCelda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wwDBGridCelda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wwDBGridCelda->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    wwDBGridCelda->horizontalHeader()->setMinimumSectionSize(1);
    // One line per cell: a list text wider than its column is cut, whole in its tip.
    wwDBGridCelda->setWordWrap(false);
    wwDBGridCelda->setItemDelegate(new EditorItem(wwDBGridCelda));
    // The list opens on a click or a key, not on merely entering a cell.
    wwDBGridCelda->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    QPalette gris = wwDBGridCelda->palette();
    gris.setColor(QPalette::Base, QColor(192, 192, 192));
    wwDBGridCelda->setPalette(gris);
    for (int i = 0; i < 10; ++i) {
        wwDBGridCelda->setHorizontalHeaderItem(i, new QTableWidgetItem(QStringLiteral("C%1").arg(i + 1)));
        wwDBGridCelda->setItem(0, i, new QTableWidgetItem);
        PonerCodigo(i, std::string(config.Columnas[i], strnlen(config.Columnas[i], 4)));
        wwDBGridCelda->setColumnWidth(i, std::max(config.Anchos[i], AnchoMinimoVisible));
    }
    AjustarAltoRejilla();
    raiz->addWidget(wwDBGridCelda);

    auto* r = new QGridLayout;
    SpinNLin = Giro(this, "SpinNLin", 1, 10, config.NLin);
    SpinDesde = Giro(this, "SpinDesde", 1, numHoras, config.Desde);
    SpinHasta = Giro(this, "SpinHasta", 1, numHoras, config.Hasta);
    r->addWidget(new QLabel(QStringLiteral("Número de líneas:")), 0, 0);
    r->addWidget(SpinNLin, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Mostrar desde hora:")), 1, 0);
    r->addWidget(SpinDesde, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("hasta hora:")), 1, 2);
    r->addWidget(SpinHasta, 1, 3);
    CBColor = Casilla(this, "CBColor", "Ver en color", config.Color);
    CBAcumularGrupos = Casilla(this, "CBAcumularGrupos", "Acumular grupos en una sola línea", config.AcumularGrupos,
                               profesor);
    CBLineas = Casilla(this, "CBLineas", "Dibujar líneas", config.Lineas, false);
    CBBorrador = Casilla(this, "CBBorrador", "Borrador", config.Borrador, false);
    CBListaProf = Casilla(this, "CBListaProf", "Añadir lista de profesores", config.AnadirListaProf, false);
    CBComentarios = Casilla(this, "CBComentarios", "Añadir comentarios", config.Comentarios, false);
    CBUnoSolo = Casilla(this, "CBUnoSolo", "Un solo horario en cada hoja", config.UnoSolo, false);
    r->addWidget(CBColor, 2, 0, 1, 2);
    r->addWidget(CBAcumularGrupos, 3, 0, 1, 4);
    raiz->addLayout(r);

    auto* fuentes = new QHBoxLayout;
    BFuente = new QPushButton(QStringLiteral("&Fuente"), this);
    BFuente->setObjectName(QStringLiteral("BFuente"));
    BFuente->setAutoDefault(false);
    FontCombo = new QComboBox(this);
    FontCombo->setObjectName(QStringLiteral("FontCombo"));
    if (config.Fuente)
        FuenteUsada(QFontInfo(TMainForm::FuenteQt(*config.Fuente)).family());
    for (const QString& familia : recientes)
        FontCombo->addItem(familia);
    if (!recientes.empty())
        FontCombo->insertSeparator(FontCombo->count());
    for (const QString& familia : QFontDatabase::families())
        FontCombo->addItem(familia);
    // Each name shown in its own face.
    for (int i = 0; i < FontCombo->count(); ++i)
        if (!FontCombo->itemText(i).isEmpty())
            FontCombo->setItemData(i, QFont(FontCombo->itemText(i)), Qt::FontRole);
    FontSizeCombo = new QComboBox(this);
    FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    FontSizeCombo->setEditable(true);
    FontSizeCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int t : {8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSizeCombo->addItem(QString::number(t));
    fuentes->addWidget(BFuente);
    fuentes->addWidget(FontCombo, 1);
    fuentes->addWidget(FontSizeCombo);
    raiz->addLayout(fuentes);

    BotonesAceptarCancelar(this, raiz, "&OK", "&Cancelar", BOK, BCancelar);

    AplicarFuenteRejilla();
    connect(BFuente, &QPushButton::clicked, this, &TFormConfCelda::BFuente0Click);
    connect(FontCombo, &QComboBox::activated, this, &TFormConfCelda::FontComboChange);
    // The size is read when the typing ends or a size is chosen from the list.
    AlTerminarEdicion(FontSizeCombo->lineEdit(), this, [this] { FontSizeComboChange(); });
    connect(FontSizeCombo, &QComboBox::textActivated, this, [this] { FontSizeComboChange(); });
    connect(BOK, &QPushButton::clicked, this, &TFormConfCelda::BOKClick);
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
}

std::string TFormConfCelda::Codigo(int i) const
{
    const QTableWidgetItem* item = wwDBGridCelda->item(0, i);
    return item ? controles::ParaTabla(item->data(Qt::UserRole).toString()) : std::string();
}

// The cell shows the list's text of the code it holds, whole in its tip
// when the column is narrower.
void TFormConfCelda::PonerCodigo(int i, const std::string& codigo)
{
    QTableWidgetItem* item = wwDBGridCelda->item(0, i);
    if (!item)
        return;
    item->setData(Qt::UserRole, QString::fromStdString(core::Win1252AUtf8(codigo)));
    item->setText(TextoDeCodigo(codigo));
    item->setToolTip(TextoDeCodigo(codigo));
}

// The grid and the two font boxes show the record's font.
void TFormConfCelda::AplicarFuenteRejilla()
{
    if (!config_.Fuente)
        return;
    const QFont f = TMainForm::FuenteQt(*config_.Fuente);
    wwDBGridCelda->setFont(f);
    AjustarAltoRejilla();
    const QSignalBlocker b1(FontCombo);
    const QSignalBlocker b2(FontSizeCombo);
    FontCombo->setCurrentIndex(FontCombo->findText(QFontInfo(f).family()));
    FontSizeCombo->setEditText(QString::number(f.pointSize()));
}

// The item row as tall as its font needs, and the grid as tall as its titles
// and that row: a larger font shows the codes whole, top and bottom.
void TFormConfCelda::AjustarAltoRejilla()
{
    wwDBGridCelda->resizeRowToContents(0);
    wwDBGridCelda->setFixedHeight(wwDBGridCelda->horizontalHeader()->sizeHint().height() +
                                  wwDBGridCelda->rowHeight(0) + 2 * wwDBGridCelda->frameWidth());
}

void TFormConfCelda::FontComboChange()
{
    if (!config_.Fuente)
        return;
    const QString familia = FontCombo->currentText();
    if (familia.isEmpty())
        return; // the line between the recent fonts and the rest
    core::CopiarTexto(config_.Fuente->Nombre, sizeof config_.Fuente->Nombre,
                      controles::ParaTabla(familia).c_str());
    FuenteUsada(familia);
    AplicarFuenteRejilla();
}

bool TFormConfCelda::FontSizeComboChange()
{
    if (!config_.Fuente)
        return true;
    const QString texto = FontSizeCombo->currentText().trimmed();
    bool numero = false;
    const int tamano = texto.toInt(&numero, 10);
    if (!numero || tamano < TamanoMinimo || tamano > TamanoMaximo) {
        ui::Mensaje("El tamaño de la fuente debe ser un número entero entre 1 y 200.", "Atención",
                    ui::Icono::Exclamacion);
        AplicarFuenteRejilla();
        // The Return that ended the typing must not go on to close the
        // dialog with OK.
        tamanoRechazado_ = true;
        QTimer::singleShot(0, this, [this] { tamanoRechazado_ = false; });
        return false;
    }
    config_.Fuente->Tamano = tamano;
    AplicarFuenteRejilla();
    return true;
}

void TFormConfCelda::BFuente0Click()
{
    if (!config_.Fuente)
        return;
    const QFont inicial = TMainForm::FuenteQt(*config_.Fuente);
    QFontDialog dialogo(inicial, this);
    dialogo.setObjectName(QStringLiteral("FontDialog1"));
    // Cancelled, the dialog's font is the one it started from.
    const QFont f = ui::EjecutarModal(dialogo) == ui::mrOk ? dialogo.selectedFont() : inicial;
    if (f.pointSize() >= TamanoMinimo && f.pointSize() <= TamanoMaximo)
        config_.Fuente->Tamano = f.pointSize();
    if (f.family() != QFontInfo(inicial).family()) {
        core::CopiarTexto(config_.Fuente->Nombre, sizeof config_.Fuente->Nombre,
                          controles::ParaTabla(f.family()).c_str());
        FuenteUsada(f.family());
    }
    AplicarFuenteRejilla();
}

void TFormConfCelda::BOKClick()
{
    if (tamanoRechazado_)
        return;
    // A size still being typed is read first; a wrong one keeps the dialog open.
    if (config_.Fuente &&
        FontSizeCombo->currentText().trimmed() != QString::number(TMainForm::FuenteQt(*config_.Fuente).pointSize()) &&
        !FontSizeComboChange())
        return;
    for (int i = 0; i < 10; ++i) {
        const std::string codigo = Codigo(i);
        std::memset(config_.Columnas[i], 0, sizeof config_.Columnas[i]);
        std::memcpy(config_.Columnas[i], codigo.data(), std::min<size_t>(codigo.size(), 4));
        // A column shown wider than its stored width keeps it unless moved.
        if (wwDBGridCelda->columnWidth(i) != std::max(config_.Anchos[i], AnchoMinimoVisible))
            config_.Anchos[i] = wwDBGridCelda->columnWidth(i);
    }
    config_.NLin = SpinNLin->value();
    config_.Desde = SpinDesde->value();
    config_.Hasta = SpinHasta->value();
    config_.Lineas = CBLineas->isChecked();
    config_.Borrador = CBBorrador->isChecked();
    config_.Color = CBColor->isChecked();
    config_.AnadirListaProf = CBListaProf->isChecked();
    config_.Comentarios = CBComentarios->isChecked();
    config_.UnoSolo = CBUnoSolo->isChecked();
    config_.AcumularGrupos = CBAcumularGrupos->isChecked();
    done(ui::mrOk);
}
