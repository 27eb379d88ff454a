// The data window's handlers of preferences, colours, record checks and
// order: the floating preference window following the current record, the
// preference summary, the colour buttons and samples, the handlers of the
// tables' data changes, the jump from an error to its record, the order
// buttons and the repeated-abbreviation warnings.
#include "dataentry/Colores.h"
#include "dataentry/RegistrosDatos.h"
#include "dataentry/ResumenPreferencias.h"
#include "dataentry/TFormColor.h"
#include "dataentry/TFormPref.h"
#include "dataentry/TMarcoDatosEntrada.h"
#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaNomAsg.h"
#include "model/Textos.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/MedidasTexto.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/core/Texto.h"
#include "platform/grid/Lienzo.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Estado.h"
#include "platform/ui/QtTeclasVentanas.h"
#include "shell/ArchivoDatos.h"
#include "shell/Configuracion.h"
#include "shell/LugarVentanas.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cstring>

// The record an entity handler acted on last, so that it acts once per move
// to another record. It holds only for the rows it was taken from: once the
// table is rebuilt (a resize, an import, an order button) the same number is
// another record, or none.
struct RegistroRecordado {
    // Starts at -1 so that the first record number SeguirEntidad reads differs from it and counts
    // as a move.
    int n = -1;
    // The table's epoch when n was taken. SeguirEntidad ignores a zero epoch read from the
    // bookmark, so a zero here never forces a move.
    uint64_t epoca = 0;
    std::string abrev; // the record's key when its number was remembered
};

namespace {

// One per entity tab, file-wide. Each data-change handler passes its own one to SeguirEntidad.
RegistroRecordado ultimoProf, ultimoGrup, ultimoAula;

// Table text is Windows-1252. Widgets take UTF-8 QStrings, so every string shown from a table goes
// through this.
QString AQt(const std::string& win1252) { return QString::fromStdString(core::Win1252AUtf8(win1252)); }

// Paints the current record's colours on both samples and on both text labels. The patterned
// sample uses the record's style; the solid one is painted with style 0.
void MuestraColor(QLabel* forma, QLabel* formaSolida, QLabel* texto, QLabel* textoSolido, const db::Cursor& t)
{
    // With a closed or empty table the samples keep whatever they showed before.
    if (!t.Active() || t.IsEmpty())
        return;
    // The colours last painted are stored as label properties and handed to LeerColores as the
    // values it starts from. The style starts at 0.
    const AtributosColor antes{forma->property("fondo").toInt(), 0, texto->property("letra").toInt()};
    const AtributosColor a = LeerColores(t, antes);
    PintarMuestra(forma, a.Fondo, a.Estilo, a.Letra);
    PintarMuestra(formaSolida, a.Fondo, 0, a.Letra);
    for (QLabel* l : {texto, textoSolido}) {
        // Stored back so that the next call starts from this record's letter colour.
        l->setProperty("letra", a.Letra);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, rejilla::ColorWindows(a.Letra));
        l->setPalette(p);
    }
}

} // namespace

// Connects the tables' change notices, the buttons, the boxes, the grids and the navigators to the
// handlers below. Each click runs inside Protegido.
void TMarcoDatosEntrada::EnlazarManejadores()
{
    DataSourceNomAsg.OnDataChange = [this](const db::Aviso&) { DataSourceNomAsgDataChange(); };
    DataSourceProf.OnDataChange = [this](const db::Aviso& a) { DataSourceProfDataChange(a); };
    DataSourceGrup.OnDataChange = [this](const db::Aviso&) { DataSourceGrupDataChange(); };
    DataSourceAula.OnDataChange = [this](const db::Aviso&) { DataSourceAulaDataChange(); };
    DataSourceConex.OnDataChange = [this](const db::Aviso&) { DataSourceConexDataChange(); };
    for (QRadioButton* b : {BResAsig, BResProf, BResGrup, BResAula}) {
        b->setEnabled(true);
        // Each button's Tag (1 to 4) names the summary kind that BResPrefClick counts.
        connect(b, &QRadioButton::clicked, this, [this, b] { Protegido([&] { BResPrefClick(b->property("Tag").toInt()); }); });
    }
    BColorAsig->setEnabled(true);
    BColorConex->setEnabled(true);
    connect(BColorAsig, &QPushButton::clicked, this, [this] { Protegido([this] { BColorAsigClick(); }); });
    connect(BColorConex, &QPushButton::clicked, this, [this] { Protegido([this] { BColorConexClick(); }); });
    // The Tag picks the order key handed to Reordenar; the enum picks the table.
    for (QRadioButton* b : {BNumProf, BAbrevProf, BNombreProf, BDepartProf})
        connect(b, &QRadioButton::clicked, this,
                [this, b] { Protegido([&] { BOrdenarClick(ClaseEntidad::Profesor, b->property("Tag").toInt()); }); });
    for (QRadioButton* b : {BNumGrup, BAbrevGrup, BGrupGrup})
        connect(b, &QRadioButton::clicked, this,
                [this, b] { Protegido([&] { BOrdenarClick(ClaseEntidad::Grupo, b->property("Tag").toInt()); }); });
    for (QRadioButton* b : {BNumAula, BNomAula, BAbrevAula, BEdifAula})
        connect(b, &QRadioButton::clicked, this,
                [this, b] { Protegido([&] { BOrdenarClick(ClaseEntidad::Aula, b->property("Tag").toInt()); }); });
    // The boxes lose the focus as the window goes too, maybe after the tables.
    for (EditorCampo* e : {wwDBEditAbrevProf, wwDBEditNumProf})
        e->AlSalir = [this] { if (!soltado_) Protegido([this] { wwDBEditAbrevProfExit(); }); };
    // wwDBEdit1 shares the group abbreviation check. Every exit handler is skipped while soltado_
    // is set.
    for (EditorCampo* e : {wwDBEditAbrevGrup, wwDBEdit1})
        e->AlSalir = [this] { if (!soltado_) Protegido([this] { wwDBEditAbrevGrupExit(); }); };
    for (EditorCampo* e : {wwDBEditAbrevAula, wwDBEditNumAula})
        e->AlSalir = [this] { if (!soltado_) Protegido([this] { wwDBEditAbrevAulaExit(); }); };
    // The grid's active column decides whose preferences CargarPreferencias loads, so each cell
    // move reloads them.
    DBGridAsig->AlCambiarCelda = [this] { DBGridAsigCellChanged(); };
    // The three structure grids and the connections grid share the enter and exit handlers. Those
    // switch delete on and paste, cut, copy and recover off.
    for (RejillaDatos* r : {DBGridAsigProf, DBGridAsigGrup, DBGridAsigAula, DBGridConex}) {
        r->AlEntrar = [this] { DBGridAsigEstructEnter(); };
        r->AlSalir = [this] { DBGridAsigEstructExit(); };
    }
    // SplitErrores' events reach this frame's own eventFilter.
    SplitErrores->installEventFilter(this);
    // Only the Insertar button gets extra handling here: it moves the caret into the new record's
    // abbreviation box.
    wwDBNavigator1->AlPulsar = [this](NavegadorDatos::Boton b) {
        if (b == NavegadorDatos::Insertar) wwDBNavigator1InsertClick();
    };
    wwDBNavigator2->AlPulsar = [this](NavegadorDatos::Boton b) {
        if (b == NavegadorDatos::Insertar) wwNavButton7Click();
    };
    wwDBNavigator3->AlPulsar = [this](NavegadorDatos::Boton b) {
        if (b == NavegadorDatos::Insertar) wwNavButton21Click();
    };
    connect(gridErrores, &QAbstractItemView::doubleClicked, this, [this] { Protegido([this] { gridErroresDblClick(); }); });
}

// ---- Preference window ------------------------------------------------------------------

void TMarcoDatosEntrada::MostrarPreferencias()
{
    // Both the frame's action and the main form's speed button follow VerPreferencias.
    Preferencias->setChecked(VerPreferencias != 0);
    if (MainForm)
        MainForm->SpeedButtonPref->setChecked(VerPreferencias != 0);
    QWidget* p = PaginaActiva();
    // The window appears only on the teachers, groups, rooms and assignments tabs; any other tab
    // hides it.
    if (VerPreferencias && (p == TabProfes || p == TabGrupos || p == TabAulas || p == TabAsig)) {
        // Created once, on first need, and then only shown or hidden. Its parent is the main form
        // when there is one.
        if (!FormPref) {
            FormPref = new TFormPref(MainForm ? static_cast<QWidget*>(MainForm) : this);
            // Shown by a change of tab, it leaves the keys with the tab's own
            // control.
            FormPref->setAttribute(Qt::WA_ShowWithoutActivating);
            // Lambdas, so the window reads TablaMaestra and TablaAsig at each call rather than
            // when it was created.
            FormPref->TablaMaestra = [this] { return TablaMaestra; };
            FormPref->TablaAsig = [] { return DataMod ? &DataMod->TablaAsig : nullptr; };
            // Closing the window turns preferences off and brings the check marks back in step
            // through this same method.
            FormPref->AlCerrar = [this] {
                VerPreferencias = 0;
                MostrarPreferencias();
            };
        }
        // The state is loaded before the box is refreshed, and both happen before the window is
        // shown.
        CargarPreferencias();
        FormPref->RefrescarCuadroPref();
        FormPref->show();
    } else if (FormPref) {
        FormPref->hide();
    }
    // Placement also runs when the window was just hidden, so it reappears in a place that has
    // already been checked.
    if (FormPref && MainForm) {
        // Brought back beside the data window when it stands outside the
        // main window's client area.
        QMdiArea* area = MainForm->ClientArea;
        // From here on the position is in the client area's coordinates.
        QPoint pos = area->mapFromGlobal(FormPref->pos());
        // With an area 600 high, any y from 1 to 575 is kept; y = 590 becomes 70 below the data
        // window's top.
        if (pos.y() < 1 || pos.y() > area->height() - 25)
            pos.setY(geometry().top() + 70);
        // An x outside 1..width-50 moves the window 10 pixels to the right of the data window.
        if (pos.x() < 1 || pos.x() > area->width() - 50)
            pos.setX(geometry().left() + width() + 10);
        // Beside a data window as wide as the area it would stand outside:
        // it goes in at the right edge.
        pos.setX(std::max(1, std::min(pos.x(), area->width() - FormPref->width() - 10)));
        // Nor over the navigator of the tab shown, which it would hide on a
        // wide data window: below it.
        NavegadorDatos* navegador = p == TabProfes   ? wwDBNavigator1
                                    : p == TabGrupos ? wwDBNavigator2
                                    : p == TabAulas  ? wwDBNavigator3
                                                     : nullptr;
        // The rooms, groups and teachers tabs each have a navigator; the assignments tab has none.
        if (navegador && navegador->isVisible()) {
            // Activating the layout first makes the navigator's geometry current before it is
            // read.
            if (QLayout* capa = p->layout()) capa->activate();
            const QRect libre(area->mapFromGlobal(navegador->mapToGlobal(QPoint(0, 0))), navegador->size());
            // On overlap, the window goes 10 pixels below the navigator's bottom edge.
            if (QRect(pos, FormPref->frameGeometry().size()).intersects(libre)) pos.setY(libre.bottom() + 10);
        }
        // The final clamp on y: in an area 600 high, y = 700 becomes 575, and y = -5 becomes 1.
        pos.setY(std::max(1, std::min(pos.y(), area->height() - 25)));
        QPoint global = area->mapToGlobal(pos);
        // And the whole of it, title bar included, on the screen, however
        // large it was saved.
        if (const QScreen* pantalla = FormPref->screen()) {
            // The available geometry leaves out the screen's reserved strips.
            const QRect libre = pantalla->availableGeometry();
            const QSize marco = FormPref->frameGeometry().size();
            // Frame size minus client size gives the title bar and border thickness.
            const QSize adornos = marco - FormPref->size();
            // The smallest frame allowed is the larger of the hint and the set minimum, plus the
            // decorations.
            const QSize minima = FormPref->minimumSizeHint().expandedTo(FormPref->minimumSize()) + adornos;
            // The frame is passed as left, top, right, bottom and the screen as x, y, width,
            // height. The call gives back a place and a frame size no smaller than the minimum.
            const LugarVentana l =
                DentroDelArea({global.x(), global.y(), global.x() + marco.width(), global.y() + marco.height()},
                              {libre.x(), libre.y(), libre.width(), libre.height()}, minima.width(), minima.height());
            // resize takes the client size, so the decorations are taken off again. The call is
            // made only when the size changed.
            if (l.ancho != marco.width() || l.alto != marco.height())
                FormPref->resize(l.ancho - adornos.width(), l.alto - adornos.height());
            global = QPoint(l.x, l.y);
        }
        // move places the frame's top-left corner, in global coordinates.
        FormPref->move(global);
    }
}

// Skipped when the window is hidden, while the planner types in it, or during a commit, so that
// the text being typed is not overwritten.
void TMarcoDatosEntrada::RefrescarPreferencias()
{
    if (!FormPref || !FormPref->isVisible() || FormPref->Escribiendo() || comprometiendo_)
        return;
    CargarPreferencias();
    FormPref->RefrescarCuadroPref();
    // The planner keeps typing in the grid; one typing in the preference
    // window stays there, and one in another program is not called back.
    if (QApplication::activeWindow() && !FormPref->isActiveWindow())
        activateWindow();
}

// Fills FormPref->Estado from the current record. On the assignments tab, a chosen group, teacher
// or room column loads that entity's preferences from its list table. Otherwise the assignment's
// own row is used.
void TMarcoDatosEntrada::CargarPreferencias()
{
    if (!FormPref)
        return;
    // A code typed there that its field refused goes with what it showed.
    FormPref->DejarTextoRechazado();
    EstadoPref& e = FormPref->Estado;
    // Emptied first, so every early return below leaves an empty state.
    VaciarPref(e);
    QWidget* p = PaginaActiva();
    TDataMod& dm = *DataMod;
    if (p == TabAsig) {
        // Cleared here; it is set again only when a group, teacher or room column is chosen below.
        TablaMaestra = nullptr;
        db::Cursor& a = dm.TablaAsig;
        // An empty table being inserted into still loads, as the new row.
        if (!a.Active() || (a.IsEmpty() && a.State() != db::Estado::Insercion))
            return;
        const std::string asig = a.AsString("ASIG"), grup = a.AsString("GRUP"), prof = a.AsString("PROF"),
                          aula = a.AsString("AULA"), textoNcon = a.AsString("NCON");
        // An empty NCON becomes NINGUNO.
        const int ncon = textoNcon.empty() ? NINGUNO : ValorDecimal(textoNcon);
        const std::string campo = DBGridAsig->CampoActivo();
        char tipo = 0;
        db::Cursor* lista = nullptr;
        std::string valor;
        if (campo == "GRUP" && !grup.empty()) {
            tipo = 'g', lista = &dm.TablaGrupList, valor = grup;
        } else if (campo == "PROF" && !prof.empty() && prof[0] != '*') {
            tipo = 'p', lista = &dm.TablaProfList, valor = prof;
        } else if (campo == "AULA" && !aula.empty() && aula.find('*') == std::string::npos) {
            tipo = 'a', lista = &dm.TablaAulaList, valor = aula;
        }
        if (lista) {
            TablaMaestra = lista;
            if (!lista->Active())
                lista->Open();
            // The list is searched by abbreviation. When no record is found the state stays empty,
            // but TablaMaestra still points at the list.
            lista->SetIndexName("ABREV");
            if (lista->FindKey({valor}))
                CargarPrefEntidad(e, tipo, *lista);
            return;
        }
        // The connection number is narrowed to 16 bits for the row search. With no matching row
        // (below 0) the state stays empty.
        const int fila = BuscarFilaAsigConexion(asig.c_str(), grup.c_str(), prof.c_str(), static_cast<int16_t>(ncon));
        if (fila >= 0)
            CargarPrefFilaAsig(e, fila, a.AsString("PREF"));
        return;
    }
    // On the entity tabs, TablaMaestra is used as it was last set elsewhere.
    const char tipo = p == TabProfes ? 'p' : p == TabGrupos ? 'g' : p == TabAulas ? 'a' : 0;
    if (tipo && TablaMaestra)
        CargarPrefEntidad(e, tipo, *TablaMaestra);
}

void TMarcoDatosEntrada::DBGridAsigCellChanged() { RefrescarPreferencias(); }

// ---- Preference summary -------------------------------------------------------------------

void TMarcoDatosEntrada::BResPrefClick(int tag)
{
    // The font change passes no kind: the kind last counted is counted again.
    if (tag < 1 || tag > 4)
        tag = claseResumen_;
    // When no kind has been counted yet, claseResumen_ is also out of range and nothing happens.
    // Example: tag 0 after kind 3 recounts kind 3.
    if (tag < 1 || tag > 4)
        return;
    claseResumen_ = tag;
    // The four lookups' texts filter what the summary counts.
    PatronesResumen patrones;
    patrones.asig = LookupResAsig->Texto();
    patrones.prof = LookupResProf->Texto();
    patrones.grup = LookupResGrup->Texto();
    patrones.aula = LookupResAula->Texto();
    // TextosResumenPref counts kinds from 0, so tag 1 is passed as 0.
    const auto textos = TextosResumenPref(tag - 1, patrones);
    const QFont fuente = TMainForm::FuenteQt(FuentePantalla);
    SGResPref->setFont(fuente);
    // The row height follows the screen font, so a font change resizes the rows.
    SGResPref->verticalHeader()->setDefaultSectionSize(AltoFila(fuente));
    SGResPref->clear();
    SGResPref->setRowCount(static_cast<int>(textos.size()));
    // One label column plus two per day. With 5 days that is 11 columns.
    SGResPref->setColumnCount(2 * NumDias + 1);
    // Every visible column is as wide as "O0000000" in the current font.
    const int ancho = QFontMetrics(fuente).horizontalAdvance("O0000000");
    for (int c = 0; c < SGResPref->columnCount(); ++c) {
        // Columns 2, 4, 6 and so on are hidden, with zero width, unless MediasHoras is set. With 5
        // days and no half hours, columns 0, 1, 3, 5, 7 and 9 show.
        const bool segunda = c >= 2 && c % 2 == 0;
        SGResPref->setColumnWidth(c, segunda && !MediasHoras ? 0 : ancho);
        SGResPref->setColumnHidden(c, segunda && !MediasHoras);
    }
    for (int r = 0; r < static_cast<int>(textos.size()); ++r) {
        for (int c = 0; c < static_cast<int>(textos[r].size()); ++c) {
            auto* item = new QTableWidgetItem(AQt(textos[r][c]));
            // The first three rows and the first column are painted grey, as headers.
            if (r < 3 || c == 0)
                item->setBackground(QColor(212, 208, 200));
            SGResPref->setItem(r, c, item);
        }
    }
}

// After a font change, only the PGA tab and an already counted summary are rebuilt.
void TMarcoDatosEntrada::RefrescarPaginaConFuente()
{
    if (PaginaActiva() == TabPGA)
        Protegido([this] { TabPGAShow(); });
    else if (PaginaActiva() == TabResPref && claseResumen_)
        Protegido([this] { BResPrefClick(0); });
}

// ---- Colours ---------------------------------------------------------------------------------

void TMarcoDatosEntrada::BColorAsigClick()
{
    // Edits the colours of the current subject-name record in a modal dialog that starts from the
    // stored values.
    db::Cursor& t = DataMod->TablaNomAsg;
    if (!t.Active() || t.IsEmpty())
        return;
    TFormColor dialogo(this);
    dialogo.setWindowTitle("Color de la asignatura en el horario");
    const AtributosColor a = LeerColores(t);
    dialogo.Fondo = a.Fondo, dialogo.Estilo = a.Estilo, dialogo.Letra = a.Letra;
    // The colours are written and the samples repainted only on OK.
    if (ui::EjecutarModal(dialogo) == ui::mrOk) {
        EscribirColores(t, {dialogo.Fondo, dialogo.Estilo, dialogo.Letra});
        MuestraColor(ShapeMuestra, ShapeMuestraSolido, LabelMuestra, LabelMuestraSolido, t);
    }
    // Reloaded from the table whether the dialog was accepted or cancelled.
    CargarNomAsgDeTabla(*DataMod);
}

void TMarcoDatosEntrada::BColorConexClick()
{
    db::Cursor& t = DataMod->TablaConex;
    if (!t.Active() || t.IsEmpty())
        return;
    TFormColor dialogo(this);
    dialogo.setWindowTitle(QString::fromUtf8("Color de la conexión en el horario"));
    const AtributosColor a = LeerColores(t);
    dialogo.Fondo = a.Fondo, dialogo.Estilo = a.Estilo, dialogo.Letra = a.Letra;
    if (ui::EjecutarModal(dialogo) == ui::mrOk) {
        EscribirColores(t, {dialogo.Fondo, dialogo.Estilo, dialogo.Letra});
        MuestraColor(ShapeMuestraConex, ShapeMuestraSolidoConex, LabelMuestraConex, LabelMuestraSolidoConex, t);
    }
    // Copied to memory on cancel as well as on OK.
    ColoresConexionAMemoria(t);
}

// ---- Data-change handlers --------------------------------------------------------------------

void TMarcoDatosEntrada::DataSourceNomAsgDataChange()
{
    // The subject samples follow the table only while its own grid is the active one.
    if (RejillaActiva != DBGridNomAsg)
        return;
    MuestraColor(ShapeMuestra, ShapeMuestraSolido, LabelMuestra, LabelMuestraSolido, DataMod->TablaNomAsg);
}

void TMarcoDatosEntrada::DataSourceConexDataChange()
{
    if (!RejillaActiva)
        return;
    // Any change in the connections table drops the selection and disables paste, cut, copy and
    // recover.
    DBGridAsigEstructExit();
    MuestraColor(ShapeMuestraConex, ShapeMuestraSolidoConex, LabelMuestraConex, LabelMuestraSolidoConex,
                 DataMod->TablaConex);
}

// Acts once per move to another record, and only while the entity's list is active and the active
// table is the assignment structure.
void TMarcoDatosEntrada::SeguirEntidad(db::Cursor& tabla, EntidadHorario* lista, RegistroRecordado& ultimo,
                                       QWidget* navegador)
{
    if (ListaActiva != lista || lista == nullptr || TablaActiva != &DataMod->TablaAsigEstruct)
        return;
    // No epoch while a record is being inserted or the table is empty.
    // A rebuilt table (a commit or a save writes it again) counts as a move:
    // the same number may hold other rows. The same teacher, group or room
    // in its place keeps its rows' paste and recover line, though.
    const uint64_t epoca = tabla.GetBookmark().epoca;
    const std::string abrev = tabla.IsEmpty() ? std::string() : tabla.AsString("ABREV");
    const RegistroRecordado antes = ultimo;
    // A new non-zero epoch forgets the number but keeps the abbreviation. Example: record 4,
    // 'ABC', remembered; the table is rebuilt and 4 is still 'ABC'. The move is taken, so
    // preferences refresh, but the paste line stays.
    if (epoca != 0 && epoca != ultimo.epoca)
        ultimo = {-1, epoca, ultimo.abrev};
    const int n = tabla.RecNo();
    // Same number in the same epoch: a field change, not a move.
    if (n == ultimo.n)
        return;
    ultimo.n = n;
    ultimo.abrev = abrev;
    // The selection and paste actions are dropped only when the number or the abbreviation differs
    // from before.
    if (n != antes.n || abrev != antes.abrev)
        DBGridAsigEstructExit();
    RefrescarPreferencias();
    // Only teachers have a list of their subjects to rebuild.
    if (lista == ListaProf)
        ListarAsigDeProf();
    if (navegador)
        navegador->repaint();
}

void TMarcoDatosEntrada::DataSourceProfDataChange(const db::Aviso&)
{
    // An edited field marks the data as modified through the window's watch
    // on its tables, as for every table; a mere move does not: scrolling
    // would ask to save unchanged data.
    SeguirEntidad(DataMod->TablaProf, ListaProf, ultimoProf, wwDBNavigator1);
}

void TMarcoDatosEntrada::DataSourceGrupDataChange()
{
    SeguirEntidad(DataMod->TablaGrup, ListaGrup, ultimoGrup, wwDBNavigator2);
}

void TMarcoDatosEntrada::DataSourceAulaDataChange()
{
    SeguirEntidad(DataMod->TablaAula, ListaAula, ultimoAula, wwDBNavigator3);
}

void TMarcoDatosEntrada::ListarAsigDeProf()
{
    LBAsigProf->clear();
    db::Cursor& t = DataMod->TablaProf;
    if (!t.Active() || t.IsEmpty())
        return;
    // Lists the lines that LineasAsigDeProf gives for the current teacher's abbreviation.
    for (const std::string& linea : LineasAsigDeProf(t.AsString("ABREV")))
        LBAsigProf->addItem(AQt(linea));
}

void TMarcoDatosEntrada::DBGridAsigEstructEnter()
{
    // Deleting a line is the only edit these grids allow.
    DesactivarEdicion();
    // Delete is enabled both in the frame and in the main form.
    Suprime->setEnabled(true);
    if (MainForm)
        MainForm->Suprime->setEnabled(true);
}

// Clears the active grid's selection and disables paste, cut, copy and recover in the frame and in
// the main form.
void TMarcoDatosEntrada::DBGridAsigEstructExit()
{
    if (RejillaActiva) {
        RejillaActiva->VaciarSeleccion();
        RejillaActiva->viewport()->update();
    }
    for (QAction* a : {Pega, Corta, Copia, Recupera})
        a->setEnabled(false);
    if (!MainForm)
        return;
    for (QAction* a : {MainForm->Pega, MainForm->Corta, MainForm->Copia, MainForm->Recupera})
        a->setEnabled(false);
    // The main form has speed buttons for paste, cut and copy only.
    for (QToolButton* b : {MainForm->SpeedButtonPega, MainForm->SpeedButtonCorta, MainForm->SpeedButtonCopia})
        b->setEnabled(false);
}

// ---- Error jump, order and repeated abbreviations -------------------------------------------

void TMarcoDatosEntrada::gridErroresDblClick()
{
    // The current error row gives the table's name, the record's position (LINEA) and the field
    // (ITEM) to jump to.
    db::Cursor& errores = DataMod->TablaErrores;
    if (!errores.Active() || errores.IsEmpty())
        return;
    const std::string tabla = errores.AsString("TABLA");
    const int linea = errores.AsInteger("LINEA");
    const int item = errores.AsInteger("ITEM");
    struct Destino {
        const char* nombre;
        QWidget* pagina;
        db::Cursor* tabla;
        RejillaDatos* rejilla;
    };
    TDataMod& dm = *DataMod;
    // A TABLA value not found here does nothing.
    const Destino destinos[] = {
        {"NOMASG", TabNomAsg, &dm.TablaNomAsg, DBGridNomAsg},
        {"ASIG", TabAsig, &dm.TablaAsig, DBGridAsig},
        {"ASIGPROF", TabAsigProf, &dm.TablaAsigProf, DBGridAsigDeProf},
        {"GRUPOS", TabGrupos, &dm.TablaGrup, nullptr},
        {"PROFES", TabProfes, &dm.TablaProf, nullptr},
        {"AULAS", TabAulas, &dm.TablaAula, nullptr},
    };
    for (const Destino& d : destinos) {
        if (tabla != d.nombre)
            continue;
        // The tab is chosen directly: no commit of the page left.
        {
            // The blocker keeps the tab's change handlers from running, so the page being left is
            // not committed.
            const QSignalBlocker bloqueo(PageControl);
            PageControl->setCurrentWidget(d.pagina);
        }
        // Recorded so that the next normal tab change treats this page as the one left.
        paginaAnterior_ = PageControl->currentIndex();
        // The page's show handler is called directly, since the blocked signal did not run it.
        if (d.pagina == TabNomAsg) TabNomAsgShow();
        else if (d.pagina == TabAsig) TabAsigShow();
        else if (d.pagina == TabAsigProf) TabAsigProfShow();
        else if (d.pagina == TabGrupos) TabGruposShow();
        else if (d.pagina == TabProfes) TabProfesShow();
        else TabAulasShow();
        if (!d.tabla->Active())
            d.tabla->Open();
        // LINEA counts moves from the first record: 3 lands on the fourth, while 0 or less stays
        // on the first.
        d.tabla->First();
        if (linea > 0)
            d.tabla->MoveBy(linea);
        // The grid column is field ITEM+1, so ITEM 0 selects field 1. Out-of-range values and
        // grid-less tabs keep the current column.
        if (d.rejilla && item + 1 >= 0 && item + 1 < d.tabla->FieldCount())
            d.rejilla->FijarCampoActivo(d.tabla->FieldDef(item + 1).nombre);
        if (d.tabla->ControlsDisabled())
            d.tabla->EnableControls();
        // The entity tabs also turn the assignment structure's controls back on.
        if (!d.rejilla)
            if (dm.TablaAsigEstruct.ControlsDisabled())
                dm.TablaAsigEstruct.EnableControls();
        // Shows or repositions the preference window for the new tab.
        MostrarPreferencias();
        return;
    }
}

void TMarcoDatosEntrada::BOrdenarClick(ClaseEntidad clase, int tag)
{
    // With a solution, Reordenar is still called so that it can show its refusal; nothing else
    // changes.
    if (HaySolucion) {
        Reordenar(*DataMod, clase, tag); // shows the refusal
        return;
    }
    // The preference window is hidden and the errors cleared while reordering; afterwards the
    // error panel is laid out again and the window is shown.
    ui::RelojDeArena(true);
    VerPreferencias = 0;
    MostrarPreferencias();
    if (MainForm)
        MainForm->BorrarErrores();
    Reordenar(*DataMod, clase, tag);
    ReglaPanelErrores();
    VerPreferencias = 1;
    MostrarPreferencias();
    ui::RelojDeArena(false);
}

// The new record's provisional abbreviation selected: what is typed replaces it.
void TMarcoDatosEntrada::wwDBNavigator1InsertClick() { ui::EntrarEnCampo(*wwDBEditAbrevProf); }
// The same insert handling for the groups navigator.
void TMarcoDatosEntrada::wwNavButton7Click() { ui::EntrarEnCampo(*wwDBEditAbrevGrup); }
// The same insert handling for the rooms navigator.
void TMarcoDatosEntrada::wwNavButton21Click() { ui::EntrarEnCampo(*wwDBEditAbrevAula); }

// On leaving the abbreviation or number box, AvisarAbrevRepetida checks the entity's table for a
// repeated abbreviation.
void TMarcoDatosEntrada::wwDBEditAbrevProfExit() { AvisarAbrevRepetida(DataMod->TablaProf, ClaseEntidad::Profesor); }
void TMarcoDatosEntrada::wwDBEditAbrevGrupExit() { AvisarAbrevRepetida(DataMod->TablaGrup, ClaseEntidad::Grupo); }
void TMarcoDatosEntrada::wwDBEditAbrevAulaExit() { AvisarAbrevRepetida(DataMod->TablaAula, ClaseEntidad::Aula); }
