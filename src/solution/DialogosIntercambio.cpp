/*
 * Builds the two dialogs the solution window uses for hand edits, a swap dialog with two pages and
 * a permute window of four buttons, and holds one global pointer for each. Every button closes its
 * dialog through done() with its own result code, so the result tells which button was pressed.
 * The swap dialog refills its lookup boxes and presets them from the viewed timetable each time it
 * is shown.
 */
#include "solution/DialogosIntercambio.h"

#include "platform/core/Texto.h"
#include "platform/db/Cursor.h"
#include "platform/ui/Dialogos.h"
#include "shell/TDataMod.h"
#include "solution/CajaBusqueda.h"
#include "solution/Seleccion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TFormIntercambiar* FormIntercambiar = nullptr;
TFormPermutar* FormPermutar = nullptr;

namespace {

// Model texts are Windows-1252; they are converted to UTF-8 for display.
QString Q(const std::string& w) { return QString::fromStdString(core::Win1252AUtf8(w)); }

// The range starts at 0 because 0 is offered as "the whole band" (see Label14).
QSpinBox* Giro(QWidget* padre, const char* nombre, int maximo)
{
    auto* s = new QSpinBox(padre);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setRange(0, maximo);
    s->setValue(0);
    return s;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, int resultado, QDialog* dialogo)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // No button becomes the default through focus, so Enter acts only on a button made default
    // explicitly.
    b->setAutoDefault(false);
    // The dialog is the context object, so the connection ends with it. done() both hides the
    // dialog and sets the value exec() returns.
    QObject::connect(b, &QPushButton::clicked, dialogo, [dialogo, resultado] { dialogo->done(resultado); });
    return b;
}

} // namespace

TFormIntercambiar::TFormIntercambiar(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormIntercambiar"));
    setWindowTitle(QStringLiteral("Intercambiar"));
    setProperty("contextoAyuda", 1065);
    // Asking for the title hint alone under CustomizeWindowHint leaves a title bar without close,
    // minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    db::Cursor* profes = TablaDatos(&TDataMod::TablaProfList);
    db::Cursor* grupos = TablaDatos(&TDataMod::TablaGrupList);
    db::Cursor* aulas = TablaDatos(&TDataMod::TablaAulaList);
    db::Cursor* asignaturas = TablaDatos(&TDataMod::TablaNomAsgList);
    // Fixed at the size its contents take in the fonts of this system.
    auto* raiz = new QVBoxLayout(this);
    // The dialog takes exactly its layout's size hint and cannot be resized by the user.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setProperty("contextoAyuda", 1029);
    raiz->addWidget(PageControl);

    TabDiasHoras = new QWidget;
    TabDiasHoras->setObjectName(QStringLiteral("TabDiasHoras"));
    PageControl->addTab(TabDiasHoras, QStringLiteral("Días y horas"));
    auto* r = new QGridLayout(TabDiasHoras);
    EdDia1 = Giro(TabDiasHoras, "EdDia1", NumDias);
    // Hours are capped at 20 whatever the number of periods; the day limits are renewed on each
    // show.
    EdHora1 = Giro(TabDiasHoras, "EdHora1", 20);
    EdDia2 = Giro(TabDiasHoras, "EdDia2", NumDias);
    EdHora2 = Giro(TabDiasHoras, "EdHora2", 20);
    r->addWidget(new QLabel(QStringLiteral("Día:")), 0, 0);
    r->addWidget(EdDia1, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Hora:")), 0, 2);
    r->addWidget(EdHora1, 0, 3);
    r->addWidget(new QLabel(QStringLiteral("con")), 1, 0);
    r->addWidget(new QLabel(QStringLiteral("Día:")), 2, 0);
    r->addWidget(EdDia2, 2, 1);
    r->addWidget(new QLabel(QStringLiteral("Hora:")), 2, 2);
    r->addWidget(EdHora2, 2, 3);
    r->addWidget(new QLabel(QStringLiteral("para:")), 3, 0);
    wwDBLookupComboDlgProfes = CajaProfesores(TabDiasHoras, "wwDBLookupComboDlgProfes", profes);
    wwDBLookupComboDlgGrupos = CajaGrupos(TabDiasHoras, "wwDBLookupComboDlgGrupos", grupos);
    wwDBLookupComboDlgAulas = CajaAulas(TabDiasHoras, "wwDBLookupComboDlgAulas", aulas);
    r->addWidget(new QLabel(QStringLiteral("Prof:")), 4, 0);
    r->addWidget(wwDBLookupComboDlgProfes, 4, 1);
    r->addWidget(new QLabel(QStringLiteral("Grupo:")), 4, 2);
    r->addWidget(wwDBLookupComboDlgGrupos, 4, 3);
    r->addWidget(new QLabel(QStringLiteral("Aula:")), 5, 0);
    r->addWidget(wwDBLookupComboDlgAulas, 5, 1);
    Label14 = new QLabel(QStringLiteral("Poner 0 en días o en horas para que el cambio afecte a toda la banda"),
                         TabDiasHoras);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setWordWrap(true);
    r->addWidget(Label14, 6, 0, 1, 4);
    auto* bdh = new QHBoxLayout;
    // The two pages return different codes for OK, mrOk here and mrYes on the teachers page, so
    // the result tells which page's OK was pressed.
    BOKdh = Boton(TabDiasHoras, "BOKdh", QStringLiteral("&OK"), ui::mrOk, this);
    BCancelardh = Boton(TabDiasHoras, "BCancelardh", QStringLiteral("&Cancelar"), ui::mrCancel, this);
    bdh->addStretch(1);
    bdh->addWidget(BOKdh);
    bdh->addWidget(BCancelardh);
    r->addLayout(bdh, 7, 0, 1, 4);

    TabTextoLibre = new QWidget;
    TabTextoLibre->setObjectName(QStringLiteral("TabTextoLibre"));
    PageControl->addTab(TabTextoLibre, QStringLiteral("Profesores"));
    auto* p = new QGridLayout(TabTextoLibre);
    wwDBLookupComboDlgNomAsg1 = CajaAsignaturas(TabTextoLibre, "wwDBLookupComboDlgNomAsg1", asignaturas);
    wwDBLookupComboDlgNomAsg2 = CajaAsignaturas(TabTextoLibre, "wwDBLookupComboDlgNomAsg2", asignaturas);
    wwDBLookupComboDlgGrupos1 = CajaGrupos(TabTextoLibre, "wwDBLookupComboDlgGrupos1", grupos);
    wwDBLookupComboDlgGrupos2 = CajaGrupos(TabTextoLibre, "wwDBLookupComboDlgGrupos2", grupos);
    wwDBLookupComboDlgProfes1 = CajaProfesores(TabTextoLibre, "wwDBLookupComboDlgProfes1", profes);
    wwDBLookupComboDlgProfes2 = CajaProfesores(TabTextoLibre, "wwDBLookupComboDlgProfes2", profes);
    p->addWidget(new QLabel(QStringLiteral("Asignatura:")), 0, 0);
    p->addWidget(wwDBLookupComboDlgNomAsg1, 0, 1);
    p->addWidget(wwDBLookupComboDlgNomAsg2, 0, 3);
    p->addWidget(new QLabel(QStringLiteral("Grupo:")), 1, 0);
    p->addWidget(wwDBLookupComboDlgGrupos1, 1, 1);
    p->addWidget(new QLabel(QStringLiteral("con")), 1, 2);
    p->addWidget(wwDBLookupComboDlgGrupos2, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("de profesor:")), 2, 0);
    p->addWidget(wwDBLookupComboDlgProfes1, 2, 1);
    p->addWidget(wwDBLookupComboDlgProfes2, 2, 3);
    auto* bp = new QHBoxLayout;
    BOKProfes = Boton(TabTextoLibre, "BOKProfes", QStringLiteral("&OK"), ui::mrYes, this);
    // This is the dialog's only default button; the OK on the days-and-hours page has none.
    BOKProfes->setDefault(true);
    BCancelarProfes = Boton(TabTextoLibre, "BCancelarProfes", QStringLiteral("&Cancelar"), ui::mrCancel, this);
    bp->addStretch(1);
    bp->addWidget(BOKProfes);
    bp->addWidget(BCancelarProfes);
    p->addLayout(bp, 3, 0, 1, 4);
}

void TFormIntercambiar::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Runs after the base class has handled the show, so each showing refreshes the lists and
    // boxes from the current model.
    FormActivate();
}

void TFormIntercambiar::FormActivate()
{
    AbrirListas();
    RellenarCajas(*this);
    // NumDias may have changed since construction, so the day spins get the current limit here.
    EdDia1->setMaximum(NumDias);
    EdDia2->setMaximum(NumDias);
    // All three entity boxes start at "*". Then only the box matching the kind of the viewed
    // timetable gets that entity's abbreviation.
    for (QComboBox* c : {wwDBLookupComboDlgProfes, wwDBLookupComboDlgGrupos, wwDBLookupComboDlgAulas})
        c->setEditText(QStringLiteral("*"));
    // With no viewed list, a negative index or an index past its list, all three boxes stay at
    // "*".
    if (!ListaVista || EntidadVista < 0)
        return;
    if (ListaVista == ListaProf && EntidadVista < NumProf)
        wwDBLookupComboDlgProfes->setEditText(Q(TextoCampo(ListaProf[EntidadVista].ABREV)));
    else if (ListaVista == ListaGrup && EntidadVista < NumGrup)
        wwDBLookupComboDlgGrupos->setEditText(Q(TextoCampo(ListaGrup[EntidadVista].ABREV)));
    else if (ListaVista == ListaAula && EntidadVista < NumAula)
        wwDBLookupComboDlgAulas->setEditText(Q(TextoCampo(ListaAula[EntidadVista].ABREV)));
}

TFormPermutar::TFormPermutar(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormPermutar"));
    setWindowTitle(QStringLiteral("Permutar"));
    setProperty("contextoAyuda", 1065);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // A fixed 117x158 window holding the four stacked buttons.
    setFixedSize(117, 158);
    // A tiled pale background.
    QPixmap fondo(16, 16);
    fondo.fill(QColor(236, 240, 248));
    {
        QPainter pintor(&fondo);
        pintor.setPen(QColor(214, 222, 238));
        // One diagonal line on a 16x16 tile; a pixmap brush for Window repeats the tile over the
        // whole background.
        pintor.drawLine(0, 16, 16, 0);
    }
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(fondo));
    setPalette(pal);
    // Without this, the Window brush from the palette would not be painted behind the buttons.
    setAutoFillBackground(true);

    auto* raiz = new QVBoxLayout(this);
    // Marcar returns mrYes, Permutar mrOk, Limpiar mrNo and Cerrar mrCancel.
    BMarcar = Boton(this, "BMarcar", QStringLiteral("&Marcar"), ui::mrYes, this);
    BPermutar = Boton(this, "BPermutar", QStringLiteral("&Permutar"), ui::mrOk, this);
    BLimpiar = Boton(this, "BLimpiar", QStringLiteral("&Limpiar"), ui::mrNo, this);
    BCerrar = Boton(this, "BCerrar", QStringLiteral("&Cerrar"), ui::mrCancel, this);
    // Image buttons: each its picture beside its caption.
    const std::pair<QPushButton*, QStyle::StandardPixmap> imagenes[] = {{BMarcar, QStyle::SP_DialogYesButton},
                                                                       {BPermutar, QStyle::SP_BrowserReload},
                                                                       {BLimpiar, QStyle::SP_DialogResetButton},
                                                                       {BCerrar, QStyle::SP_DialogCloseButton}};
    for (const auto& [b, imagen] : imagenes) {
        b->setIcon(style()->standardIcon(imagen));
        raiz->addWidget(b);
    }
}

void TFormPermutar::keyPressEvent(QKeyEvent* evento)
{
    // Escape is swallowed, so it does not reject the window the way QDialog otherwise would.
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}

void TFormPermutar::closeEvent(QCloseEvent* evento)
{
    // A close request from the window system is ignored, in keeping with the title bar that has no
    // close button.
    evento->ignore();
}
