/*
 * Builds the page's owner-drawn cross table and the value panel above it, and passes clicks,
 * drags, keys, focus changes and button presses on to the CuadroPGA member Cuadro, which holds the
 * cells and the current row and column. MontarTablaPGA rebuilds the grid from the chosen axes and
 * ends in OvcTablePGAActiveCellChanged, the one path that loads the panel from the current cell,
 * tells the owner whether that cell has a row, and repaints. Edits go the other way: a panel
 * control losing the focus, or TomarPanel, reads the whole panel through LeerPanel and writes it
 * into the current cell's row through EscribirControl. The flags mostrando_ and IgnorarClicPGA
 * keep the panel's own refills from being written back, and keep the click that takes the focus
 * back to the table from moving the cell or starting a drag.
 */
#include "dataentry/PaginaPGA.h"

#include "model/Datos.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/FranjaDesplazable.h"
#include "platform/controles/MedidasTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/grid/RejillaDibujo.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "shell/TablasTrabajo.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using controles::DesdeTabla;
using controles::ParaTabla;

namespace {

// Converts the UTF-8 literals used for titles and button texts, such as "Nº Al.", to QString;
// object names use fromLatin1 instead.
QString U(const char* texto) { return QString::fromUtf8(texto); }

// Panel text as the tables take it: trimmed first, so the " " item of a fixed list reads back as
// empty, then converted by ParaTabla.
std::string Texto(const QLineEdit* e) { return ParaTabla(e->text().trimmed()); }
std::string Texto(const QComboBox* c) { return ParaTabla(c->currentText().trimmed()); }

// An editable box (a look-up) takes any text as typed. A fixed list selects the matching item, and
// an empty value selects " ", the first item of every list built by `lista`. Text missing from the
// list gives findText -1, which leaves the box with no item selected.
void Poner(QComboBox* c, const std::string& texto)
{
    const QString t = DesdeTabla(texto);
    if (c->isEditable()) {
        c->setEditText(t);
        return;
    }
    const int i = c->findText(t.isEmpty() ? QStringLiteral(" ") : t);
    c->setCurrentIndex(i);
}

// COLOR_VENTANA stands for the grid's own base colour taken from the palette; any other value goes
// through rejilla::ColorWindows.
QColor Color(int32_t valor, const QColor& ventana)
{
    return valor == COLOR_VENTANA ? ventana : rejilla::ColorWindows(valor);
}

} // namespace

PaginaPGA::PaginaPGA(QWidget* padre) : QWidget(padre)
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // CrearPanel adds the panel through layout(), so it must run after the QVBoxLayout above is
    // set on this widget and before the grid is added. That order puts the panel above the grid,
    // and the grid's stretch of 1 gives it the rest of the height.
    CrearPanel();
    OvcTablePGA = new rejilla::RejillaDibujo(this);
    OvcTablePGA->setObjectName(QStringLiteral("OvcTablePGA"));
    // One fixed title row and one fixed title column, which is why every handler below ignores r <
    // 1 or c < 1.
    OvcTablePGA->FijarFijas(1, 1);
    OvcTablePGA->FijarAltoPorDefecto(18);
    capa->addWidget(OvcTablePGA, 1);

    // Data cells are filled with the background and text colours Cuadro gives for that cell,
    // relative to the current row and column; title cells keep the grid's own colours. Text starts
    // 2 pixels from the left and is centred vertically: an 18-pixel row with 14-pixel text starts
    // 2 pixels below the top. The focus rectangle marks only Cuadro's current cell, and only while
    // the grid has the focus.
    OvcTablePGA->AlDibujarCelda = [this](rejilla::Lienzo& lienzo, int c, int r, const rejilla::Rect& rect,
                                         int estado) {
        const QColor ventana = palette().color(QPalette::Base);
        if (!(estado & rejilla::CeldaFija)) {
            const ColoresCeldaPGA colores =
                Cuadro.ColoresCelda(r, c, Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
            lienzo.ColorPincel = Color(colores.fondo, ventana);
            lienzo.Estilo = rejilla::EstiloPincel::Solido;
            lienzo.Rellenar(rect);
            lienzo.ColorFuente = Color(colores.letra, ventana);
        }
        const QString texto = DesdeTabla(Cuadro.TextoCelda(r, c));
        if (!texto.isEmpty())
            lienzo.TextoRect(rect, rect.left + 2, rect.top + (rect.Alto() - lienzo.AltoTexto()) / 2, texto);
        if (r == Cuadro.FilaActualPGA && c == Cuadro.ColumnaActualPGA && (estado & rejilla::CeldaEnfocada))
            lienzo.RectFoco(rect);
    };
    OvcTablePGA->AlPulsarRaton = [this](Qt::MouseButton boton, Qt::KeyboardModifiers, int x, int y) {
        // The click that takes the focus back from the panel (whose exit
        // wrote it into the current cell) neither moves the cell nor drags.
        if (IgnorarClicPGA)
            return;
        int c = -1, r = -1;
        if (!OvcTablePGA->CeldaEn(x, y, c, r) || r < 1 || c < 1)
            return;
        // The pressed cell becomes current and is also kept as the drag's origin, for the release.
        filaOrigen_ = Cuadro.FilaActualPGA = r;
        columnaOrigen_ = Cuadro.ColumnaActualPGA = c;
        // A cell cut by the table's edge does not start a drag.
        const QSize cliente = OvcTablePGA->viewport()->size();
        // A drag needs the left button, a cell for which ObtenerCeldaPGA is not negative (the
        // value this page reports as the cell having a row), and room to the right and below. The
        // test adds the cell's width and height to the pointer's position: in a 300-pixel-wide
        // view, a press at x = 270 in a 40-pixel column gives 310 > 300, so no drag starts.
        arrastrando_ = boton == Qt::LeftButton && x + OvcTablePGA->AnchoColumna(c) <= cliente.width() &&
                       y + OvcTablePGA->AltoFila(r) <= cliente.height() && Cuadro.ObtenerCeldaPGA(r, c) >= 0;
        if (arrastrando_)
            OvcTablePGA->CursorArrastre(true);
        OvcTablePGAActiveCellChanged(r, c);
    };
    OvcTablePGA->AlSoltarRaton = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        // AlModificar is called on every release, before the ignored-click and drag checks.
        if (AlModificar)
            AlModificar();
        // The release that ends an ignored click clears the flag and sets the grid's cell back to
        // Cuadro's current cell, so the click only returns the focus.
        if (IgnorarClicPGA) {
            IgnorarClicPGA = false;
            if (Cuadro.FilaActualPGA >= 1 && Cuadro.ColumnaActualPGA >= 1)
                OvcTablePGA->FijarCelda(Cuadro.ColumnaActualPGA, Cuadro.FilaActualPGA);
            return;
        }
        if (!arrastrando_)
            return;
        arrastrando_ = false;
        OvcTablePGA->CursorArrastre(false);
        int c = -1, r = -1;
        // A drop outside the data cells ends the drag without moving anything.
        if (!OvcTablePGA->CeldaEn(x, y, c, r) || r < 1 || c < 1)
            return;
        // The target becomes current before the move, so the panel is then reloaded from the moved
        // row.
        Cuadro.FilaActualPGA = r;
        Cuadro.ColumnaActualPGA = c;
        Cuadro.MoverFila(filaOrigen_, columnaOrigen_, r, c);
        OvcTablePGAActiveCellChanged(r, c);
    };
    // Keys move the table's cell: the panel follows it, so that it always
    // shows the row its edits go to.
    OvcTablePGA->AlSoltarTecla = [this](int, Qt::KeyboardModifiers) {
        // The panel is reloaded only when a key actually changed the cell; keys that leave it in
        // place do nothing here.
        const int r = OvcTablePGA->Fila(), c = OvcTablePGA->Col();
        if (r != Cuadro.FilaActualPGA || c != Cuadro.ColumnaActualPGA) {
            Cuadro.FilaActualPGA = r;
            Cuadro.ColumnaActualPGA = c;
            OvcTablePGAActiveCellChanged(r, c);
        }
    };
}

// Lays out the panel on a grid. Titles of the four look-ups sit in row 0 with their boxes in row
// 1; titles of the other nine controls sit in row 2 with the controls in row 3. The two buttons
// sit to the right of the look-ups and the two axis groups further right. Every value control gets
// this page as its event filter, so eventFilter sees its focus and wheel events.
void PaginaPGA::CrearPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPGA"));
    auto* rejillaPanel = new QGridLayout(panel);
    rejillaPanel->setContentsMargins(4, 4, 4, 4);
    // Look-ups are editable but never add typed text to their list. Their line edit also gets the
    // filter, and ControlDe maps it back to its box.
    auto lookup = [&](const char* nombre) {
        auto* c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(5);
        c->installEventFilter(this);
        if (c->lineEdit()) {
            // A code of the assignment table: four characters.
            AplicarRegla(*c->lineEdit(), ReglaTrabajo("Asig", "ASIG"));
            c->lineEdit()->installEventFilter(this);
        }
        return c;
    };
    // The value fields take what the assignment table's fields take, as a
    // cell of its grid does: no letter goes into a number of pupils, hours or
    // a connection, nothing longer than the field (refused whole, never cut),
    // and a value the row already holds shows whole.
    auto edit = [&](const char* nombre, const char* campo) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(nombre));
        AplicarRegla(*e, ReglaTrabajo("Asig", campo));
        e->installEventFilter(this);
        return e;
    };
    // Fixed lists are not editable, so their value is always one of the listed items; the first
    // item, " ", stands for empty.
    auto lista = [&](const char* nombre, std::initializer_list<const char*> valores) {
        auto* c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(nombre));
        for (const char* v : valores)
            c->addItem(QString::fromLatin1(v));
        c->installEventFilter(this);
        return c;
    };
    wwDBLookupComboDlgAsig2 = lookup("wwDBLookupComboDlgAsig2");
    wwDBLookupComboDlgGrup2 = lookup("wwDBLookupComboDlgGrup2");
    wwDBLookupComboDlgProf2 = lookup("wwDBLookupComboDlgProf2");
    wwDBLookupComboDlgAulas2 = lookup("wwDBLookupComboDlgAulas2");
    EdNAlum = edit("EdNAlum", "NALUM");
    EdNHoras = edit("EdNHoras", "NHORAS");
    EdSesion = edit("EdSesion", "SESI");
    wwDBComboTipoHora2 = lista("wwDBComboTipoHora2", {" ", "G", "B"});
    EdEdificio = edit("EdEdificio", "EDIFICIO");
    EdNCon = edit("EdNCon", "NCON");
    wwDBComboBoxTipoCon2 = lista("wwDBComboBoxTipoCon2", {" ", "F"});
    wwDBComboBoxNivelCon2 = lista("wwDBComboBoxNivelCon2", {" ", "1", "2", "3", "4", "5"});
    EdSesicon = edit("EdSesicon", "SESICON");

    struct Campo {
        const char* titulo;
        QWidget* control;
    } campos[] = {
        {"Asignatura:", wwDBLookupComboDlgAsig2}, {"Grupo:", wwDBLookupComboDlgGrup2},
        {"Profesor:", wwDBLookupComboDlgProf2},   {"Aula:", wwDBLookupComboDlgAulas2},
        {"Nº Al.", EdNAlum},                      {"Nº Horas", EdNHoras},
        {"Sesiones", EdSesion},                   {"Tipo", wwDBComboTipoHora2},
        {"Edif.", EdEdificio},                    {"N. Con.", EdNCon},
        {"Tip Con", wwDBComboBoxTipoCon2},        {"Nivel Con", wwDBComboBoxNivelCon2},
        {"Sesiones conectadas", EdSesicon},
    };
    // k counts entries: the first four go to columns 0–3 of rows 0–1, the rest start again from
    // column 0 in rows 2–3. For example, "Edif." (k = 8) lands in column 4 of row 3.
    int k = 0;
    for (const Campo& c : campos) {
        const int fila = k < 4 ? 0 : 2;
        const int col = k < 4 ? k : k - 4;
        rejillaPanel->addWidget(new QLabel(U(c.titulo), panel), fila, col);
        rejillaPanel->addWidget(c.control, fila + 1, col);
        ++k;
    }
    BOtraAsig = new QPushButton(U("&Otra Asig."), panel);
    BOtraAsig->setObjectName(QStringLiteral("BOtraAsig"));
    BOtraAsig->setToolTip(U("Editar otra asignatura de la misma celda."));
    BNuevaAsig = new QPushButton(U("&Nueva Asig."), panel);
    BNuevaAsig->setObjectName(QStringLiteral("BNuevaAsig"));
    BNuevaAsig->setToolTip(U("Editar nueva asignatura en la misma celda."));
    rejillaPanel->addWidget(BOtraAsig, 1, 4);
    rejillaPanel->addWidget(BNuevaAsig, 1, 5);
    connect(BOtraAsig, &QPushButton::clicked, this, [this] { BOtraAsigClick(); });
    connect(BNuevaAsig, &QPushButton::clicked, this, [this] { BNuevaAsigClick(); });

    // Builds one axis group of three exclusive radio buttons. Each button is named from its own
    // name plus the suffix (for example "BProf" + "Filas") and is connected to `fijar`, either
    // EjeFilas or EjeColumnas, with its kind 'P', 'G' or 'A'. The buttons are handed back through
    // the reference parameters, so MarcarEjes can check them later.
    auto eje = [&](const char* titulo, const char* sufijo, void (PaginaPGA::*fijar)(char), QRadioButton*& prof,
                   QRadioButton*& grup, QRadioButton*& asig) {
        auto* caja = new QGroupBox(U(titulo), panel);
        auto* capa = new QHBoxLayout(caja);
        capa->setContentsMargins(4, 2, 4, 2);
        auto* grupo = new QButtonGroup(caja);
        struct B {
            QRadioButton*& boton;
            const char* texto;
            const char* nombre;
            char tipo;
        } botones[] = {{prof, "Profes.", "BProf", 'P'}, {grup, "Grupos", "BGrup", 'G'}, {asig, "Asig.", "BAsig", 'A'}};
        for (B& b : botones) {
            b.boton = new QRadioButton(U(b.texto), caja);
            b.boton->setObjectName(QString::fromLatin1(b.nombre) + QString::fromLatin1(sufijo));
            grupo->addButton(b.boton);
            capa->addWidget(b.boton);
            const char tipo = b.tipo;
            connect(b.boton, &QRadioButton::clicked, this, [this, fijar, tipo] { (this->*fijar)(tipo); });
        }
        return caja;
    };
    rejillaPanel->addWidget(eje("En Filas", "Filas", &PaginaPGA::EjeFilas, BProfFilas, BGrupFilas, BAsigFilas), 0,
                            6, 2, 3);
    rejillaPanel->addWidget(
        eje("En Columnas", "Colum", &PaginaPGA::EjeColumnas, BProfColum, BGrupColum, BAsigColum), 2, 9, 2, 3);
    rejillaPanel->setColumnStretch(12, 1);
    // The panel enters the page's layout inside a FranjaDesplazable, ahead of the grid.
    layout()->addWidget(new FranjaDesplazable(panel, this));
}

QComboBox* PaginaPGA::LookupDeTipo(char tipo) const
{
    // 'P' gives the Prof look-up and 'G' the Grup one; any other character gives the Asig look-up.
    // The Aulas look-up is never returned, so it is never an axis.
    return tipo == 'P' ? wwDBLookupComboDlgProf2 : tipo == 'G' ? wwDBLookupComboDlgGrup2 : wwDBLookupComboDlgAsig2;
}

void PaginaPGA::LlenarLookups()
{
    // Each look-up gets the ABREV of every record in its list. The field is read up to its first
    // zero byte or its full size, whichever comes first, so an abbreviation that fills the field
    // needs no terminator. Signals are blocked and the typed text is put back while the list is
    // rebuilt.
    auto llenar = [](QComboBox* c, const auto* lista, int n) {
        const QString texto = c->currentText();
        c->blockSignals(true);
        c->clear();
        for (int i = 0; i < n; ++i)
            c->addItem(DesdeTabla(std::string(lista[i].ABREV, strnlen(lista[i].ABREV, sizeof lista[i].ABREV))));
        c->setEditText(texto);
        c->blockSignals(false);
    };
    // Counts are clamped to 0..capacity, so a negative count gives an empty list and an oversized
    // one stops at the array's end.
    llenar(wwDBLookupComboDlgAsig2, ListaNomAsg, std::clamp(NumNomAsg, 0, MaxNomAsg));
    llenar(wwDBLookupComboDlgGrup2, ListaGrup, std::clamp(NumGrup, 0, MaxGrup));
    llenar(wwDBLookupComboDlgProf2, ListaProf, std::clamp(NumProf, 0, MaxProf));
    llenar(wwDBLookupComboDlgAulas2, ListaAula, std::clamp(NumAula, 0, MaxAula));
}

void PaginaPGA::TabPGAShow()
{
    // Every showing starts over with kind 'P' in rows and 'G' in columns.
    Cuadro.TipoFilasPGA = 'P';
    Cuadro.TipoColumnasPGA = 'G';
    LlenarLookups();
    MontarTablaPGA();
    // The focus goes to the Aulas look-up, which never belongs to an axis. Setting IgnorarClicPGA
    // makes the first click in the table only take the focus back.
    wwDBLookupComboDlgAulas2->setFocus();
    IgnorarClicPGA = true;
}

void PaginaPGA::MarcarEjes()
{
    // In each group, the button whose kind matches the row kind (first three) or the column kind
    // (last three) is checked, and the others are unchecked.
    for (auto [boton, tipo, filas] : {std::tuple{BProfFilas, 'P', true}, {BGrupFilas, 'G', true},
                                      {BAsigFilas, 'A', true}, {BProfColum, 'P', false},
                                      {BGrupColum, 'G', false}, {BAsigColum, 'A', false}})
        boton->setChecked((filas ? Cuadro.TipoFilasPGA : Cuadro.TipoColumnasPGA) == tipo);
}

void PaginaPGA::EjeFilas(char tipo)
{
    // Each axis click rebuilds the whole table.
    Cuadro.FijarTipoFilas(tipo);
    MontarTablaPGA();
}

void PaginaPGA::EjeColumnas(char tipo)
{
    Cuadro.FijarTipoColumnas(tipo);
    MontarTablaPGA();
}

void PaginaPGA::MontarTablaPGA()
{
    MarcarEjes();
    OvcTablePGA->hide();
    // The look-ups of the two axis kinds are disabled, since EscribirControl never writes them;
    // only the third kind's look-up and Aulas stay editable.
    for (char t : {'P', 'G', 'A'})
        LookupDeTipo(t)->setEnabled(t != Cuadro.TipoFilasPGA && t != Cuadro.TipoColumnasPGA);
    Cuadro.LlenarCeldasPGA();
    // One more column and row than the data, for the titles.
    OvcTablePGA->FijarColumnas(Cuadro.NumColumnasDatos() + 1);
    OvcTablePGA->FijarFilas(Cuadro.NumFilasDatos() + 1);
    // The screen font, as the other grids of the window have it.
    OvcTablePGA->setFont(TMainForm::FuenteQt(FuentePantalla));
    // The default column width fits five "O" plus 4 pixels: with a 9-pixel "O", 49 pixels.
    const int ancho = QFontMetrics(OvcTablePGA->font()).horizontalAdvance(QStringLiteral("OOOOO")) + 4;
    OvcTablePGA->FijarAnchoPorDefecto(ancho);
    OvcTablePGA->FijarAltoPorDefecto(AltoFila(OvcTablePGA->font()));
    OvcTablePGA->show();
    // The current cell is read back from the grid after resizing, so it always lies within the new
    // size.
    Cuadro.FilaActualPGA = OvcTablePGA->Fila();
    Cuadro.ColumnaActualPGA = OvcTablePGA->Col();
    OvcTablePGAActiveCellChanged(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
}

void PaginaPGA::MostrarPanel(const PanelPGA& p)
{
    // mostrando_ is set for the whole refill, so TomarPanel and focus-out events during it do not
    // write the panel back into the row.
    mostrando_ = true;
    Poner(wwDBLookupComboDlgAsig2, p.asig);
    Poner(wwDBLookupComboDlgGrup2, p.grup);
    Poner(wwDBLookupComboDlgProf2, p.prof);
    Poner(wwDBLookupComboDlgAulas2, p.aula);
    EdNAlum->setText(DesdeTabla(p.nalum));
    EdNHoras->setText(DesdeTabla(p.nhoras));
    EdSesion->setText(DesdeTabla(p.sesi));
    Poner(wwDBComboTipoHora2, p.tipo);
    EdEdificio->setText(DesdeTabla(p.edificio));
    EdNCon->setText(DesdeTabla(p.ncon));
    Poner(wwDBComboBoxTipoCon2, p.tipocon);
    Poner(wwDBComboBoxNivelCon2, p.nivelcon);
    EdSesicon->setText(DesdeTabla(p.sesicon));
    mostrando_ = false;
}

PanelPGA PaginaPGA::LeerPanel() const
{
    // Every control is read, not only the one being left, so a write always carries the panel's
    // full state.
    PanelPGA p;
    p.asig = Texto(wwDBLookupComboDlgAsig2);
    p.grup = Texto(wwDBLookupComboDlgGrup2);
    p.prof = Texto(wwDBLookupComboDlgProf2);
    p.aula = Texto(wwDBLookupComboDlgAulas2);
    p.nalum = Texto(EdNAlum);
    p.nhoras = Texto(EdNHoras);
    p.sesi = Texto(EdSesion);
    p.tipo = Texto(wwDBComboTipoHora2);
    p.edificio = Texto(EdEdificio);
    p.ncon = Texto(EdNCon);
    p.tipocon = Texto(wwDBComboBoxTipoCon2);
    p.nivelcon = Texto(wwDBComboBoxNivelCon2);
    p.sesicon = Texto(EdSesicon);
    return p;
}

void PaginaPGA::OvcTablePGAActiveCellChanged(int r, int c)
{
    // Title cells are ignored. A cell for which ValoresPanel fails shows an empty panel.
    if (r < 1 || c < 1)
        return;
    PanelPGA panel;
    if (!Cuadro.ValoresPanel(r, c, panel))
        panel = PanelPGA{};
    MostrarPanel(panel);
    if (AlCambiarFila)
        AlCambiarFila(Cuadro.ObtenerCeldaPGA(r, c) >= 0);
    // The grid moves to Cuadro's current cell; every caller in this file has already set it to (r,
    // c) or passes it in.
    OvcTablePGA->FijarCelda(Cuadro.ColumnaActualPGA, Cuadro.FilaActualPGA);
    Refrescar();
}

void PaginaPGA::Refrescar() { OvcTablePGA->Invalidar(); }

void PaginaPGA::Rechazar(const std::string& rechazo)
{
    // The panel shows the row again, as it stays; the reason is told once
    // the event that wrote the panel (the focus leaving a box) is over, and
    // the keys then go back to the box left, not to the next one.
    PanelPGA fila;
    // Reloading from Cuadro removes the refused text from the panel; a cell without a row shows an
    // empty panel.
    if (!Cuadro.ValoresPanel(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA, fila))
        fila = PanelPGA{};
    MostrarPanel(fila);
    QApplication::beep();
    ui::Mensaje(rechazo + "\nNo se ha cambiado nada.", "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
}

QWidget* PaginaPGA::ControlDe(QWidget* w) const
{
    // A line edit whose parent is a combo box is the edit of a look-up, and counts as that box.
    // Only the thirteen value controls count: buttons, radio buttons and anything else give null,
    // so focus on them writes nothing.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && qobject_cast<QComboBox*>(e->parent()))
        w = e->parentWidget();
    for (QWidget* c : std::initializer_list<QWidget*>{
             wwDBLookupComboDlgAsig2, wwDBLookupComboDlgGrup2, wwDBLookupComboDlgProf2, wwDBLookupComboDlgAulas2,
             EdNAlum, EdNHoras, EdSesion, wwDBComboTipoHora2, EdEdificio, EdNCon, wwDBComboBoxTipoCon2,
             wwDBComboBoxNivelCon2, EdSesicon})
        if (w == c)
            return c;
    return nullptr;
}

bool PaginaPGA::EscribirControl(QWidget* control, bool avisar)
{
    // The look-ups of the two axis kinds are never written.
    const bool tercero = control == LookupDeTipo(Cuadro.TipoTercero());
    if (!tercero &&
        (control == LookupDeTipo(Cuadro.TipoFilasPGA) || control == LookupDeTipo(Cuadro.TipoColumnasPGA)))
        return false;
    const PanelPGA panel = LeerPanel();
    std::string rechazo;
    const bool cambio = tercero ? Cuadro.SalirEntidadTercera(panel, &rechazo)
                                : Cuadro.EscribirPanel(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA, panel, &rechazo);
    if (cambio)
        DatosModificados = 1;
    // When `avisar` is false, a refused value stays in its box as typed and nothing is shown.
    if (!rechazo.empty() && avisar)
        Rechazar(rechazo);
    // The owner is told again afterwards, since a write can give or take the cell's row.
    if (AlCambiarFila)
        AlCambiarFila(Cuadro.ObtenerCeldaPGA(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA) >= 0);
    Refrescar();
    return cambio;
}

bool PaginaPGA::TomarPanel(bool avisar)
{
    QWidget* c = ControlDe(QApplication::focusWidget());
    // Nothing happens when the focus is outside the value controls or the panel is being refilled.
    // Unlike a focus-out, this path calls AlModificar only when the data changed.
    if (!c || mostrando_)
        return false;
    const bool cambio = EscribirControl(c, avisar);
    if (cambio && AlModificar)
        AlModificar();
    return cambio;
}

bool PaginaPGA::eventFilter(QObject* objeto, QEvent* evento)
{
    // The wheel never changes what a box of the panel holds.
    if (evento->type() == QEvent::Wheel &&
        (qobject_cast<QComboBox*>(objeto) || qobject_cast<QComboBox*>(objeto->parent())))
        return true;
    // Any focus-in on a panel control makes the next table click a focus-only click.
    if (evento->type() == QEvent::FocusIn)
        IgnorarClicPGA = true;
    if (evento->type() == QEvent::FocusOut && !mostrando_) {
        // AlModificar is called on every focus-out outside a refill, before the write and whether
        // or not it changes anything.
        if (AlModificar)
            AlModificar();
        // A menu, another window, the help or another program taking the keys
        // is no leave: a value the row refuses stays in its box, untold.
        if (QWidget* control = ControlDe(qobject_cast<QWidget*>(objeto)))
            EscribirControl(control, ui::SaleDelCampo(*static_cast<QFocusEvent*>(evento)));
    }
    return QWidget::eventFilter(objeto, evento);
}

void PaginaPGA::BOtraAsigClick()
{
    // After Cuadro acts, the panel and grid are reloaded from the current cell, since the row
    // shown there may now be a different one.
    Cuadro.OtraAsigCelda(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
    OvcTablePGAActiveCellChanged(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
}

void PaginaPGA::BNuevaAsigClick()
{
    Cuadro.NuevaAsig();
    OvcTablePGAActiveCellChanged(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
}

void PaginaPGA::Cortar()
{
    // AlPoderPegar is called only when Cuadro reports the cut, but the panel is reloaded either
    // way.
    if (Cuadro.Cortar(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA) && AlPoderPegar)
        AlPoderPegar();
    OvcTablePGAActiveCellChanged(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
}

void PaginaPGA::Copiar()
{
    // Copying leaves the cells unchanged, so nothing is reloaded.
    if (Cuadro.Copiar(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA) && AlPoderPegar)
        AlPoderPegar();
}

void PaginaPGA::Pegar()
{
    // Paste and erase reload the panel only when Cuadro reports a change.
    if (Cuadro.Pegar(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA))
        OvcTablePGAActiveCellChanged(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
}

void PaginaPGA::Borrar()
{
    if (Cuadro.Borrar(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA))
        OvcTablePGAActiveCellChanged(Cuadro.FilaActualPGA, Cuadro.ColumnaActualPGA);
}
