// The data window's life (creation, activation, deactivation, destruction),
// its tabs, the commit of the active tab into the data set, the locks while
// a solution is in memory, the error pane and the edit commands' switches.
#include "dataentry/TMarcoDatosEntrada.h"
#include "dataentry/TFormPref.h"

#include "dataentry/PaginaPGA.h"
#include "dataentry/Transferencias.h"
#include "model/Claves.h"
#include "model/Datos.h"
#include "model/Errores.h"
#include "model/Regenerar.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/FiltroEventos.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/db/CursoresCerrados.h"
#include "platform/ui/Estado.h"
#include "platform/ui/QtTeclas.h"
#include "shell/ArchivoDatos.h"
#include "shell/Arranque.h"
#include "shell/Configuracion.h"
#include "shell/EnlacesTablas.h"
#include "shell/LugarVentanas.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>

int32_t PaginaModificada = 0;

namespace {

// The data and the page have a change to save.
void MarcarModificados()
{
    DatosModificados = 1;
    PaginaModificada = 1;
}

// A widget of a tool bar is shown and hidden through the bar's action for it:
// the bar shows it again at its next layout otherwise.
void MostrarEnBarra(QWidget* w, bool visible)
{
    if (auto* barra = qobject_cast<QToolBar*>(w->parentWidget())) {
        for (QAction* a : barra->actions()) {
            if (barra->widgetForAction(a) == w) {
                a->setVisible(visible);
                return;
            }
        }
    }
    w->setVisible(visible);
}

} // namespace

void TMarcoDatosEntrada::Habilitar(QAction* local, QAction* principal, QToolButton* boton, bool si)
{
    if (local) local->setEnabled(si);
    if (principal) principal->setEnabled(si);
    if (boton) boton->setEnabled(si);
}

// ---- Construction and destruction -------------------------------------------

TMarcoDatosEntrada::TMarcoDatosEntrada(QWidget* owner) : TMarcoDatos(owner)
{
    setObjectName(QStringLiteral("MarcoDatos"));
    setWindowTitle(QStringLiteral("Datos"));
    setProperty("contextoAyuda", 1030);
    setMinimumSize(250, 250);
    resize(632, 400);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    setFont(arial);

    DataSourceNomAsg.SetDataSet(&DataMod->TablaNomAsg);
    DataSourceProf.SetDataSet(&DataMod->TablaProf);
    DataSourceGrup.SetDataSet(&DataMod->TablaGrup);
    DataSourceAula.SetDataSet(&DataMod->TablaAula);
    DataSourceAsig.SetDataSet(&DataMod->TablaAsig);
    DataSourceAsigEstruct.SetDataSet(&DataMod->TablaAsigEstruct);
    DataSourceAsigProf.SetDataSet(&DataMod->TablaAsigProf);
    DataSourceConex.SetDataSet(&DataMod->TablaConex);
    DataSourceNomAsgList.SetDataSet(&DataMod->TablaNomAsgList);

    CrearComponentes();
    // A creation that fails (a table that cannot be built from the data set)
    // leaves nothing of the window behind: the tables and the data module
    // would call into the freed window at their next change, or at the end.
    try {
        EnlazarTablas();
        EnlazarManejadores();
        EnlazarEdicion();
        connect(PageControl, &QTabWidget::currentChanged, this, &TMarcoDatosEntrada::CambioDePagina);
        // The window's command keys, watched over the whole application: a text
        // field of the window never takes one. It lets the key go to the command
        // (its shortcut), and when the command is off the key does nothing there.
        teclasDeOrden_ = FiltrarEventos(qApp, this, [this](QObject* objeto, QEvent* evento) {
            if ((evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress) ||
                !objeto->isWidgetType())
                return false;
            auto* w = static_cast<QWidget*>(objeto);
            const auto& tecla = *static_cast<QKeyEvent*>(evento);
            if (evento->type() == QEvent::KeyPress && (w == this || isAncestorOf(w)) && CambiarPaginaConTecla(tecla))
                return true;
            if (!EsTeclaDeOrden(tecla))
                return false;
            const bool campoDeTexto = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                                      qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
            return campoDeTexto && isAncestorOf(w);
        });
        connect(SplitErrores, &QSplitter::splitterMoved, this, [this] {
            // Dragged by the user: the position follows the pane's height.
            const QList<int> t = SplitErrores->sizes();
            if (t.size() == 2) posSplitErrores_ = height() - t[1];
        });
        FormCreate();
    } catch (...) {
        Desenganchar();
        throw;
    }
}

TMarcoDatosEntrada::~TMarcoDatosEntrada() { Desenganchar(); }

void TMarcoDatosEntrada::Desenganchar()
{
    destruyendo_ = true;
    // A field or grid still holding the focus loses it as the window goes,
    // after this part of it: its leaving handlers must not reach it.
    for (EditorCampo* e : {wwDBEditAbrevProf, wwDBEditNumProf, wwDBEditAbrevGrup, wwDBEdit1, wwDBEditAbrevAula,
                           wwDBEditNumAula})
        if (e) e->AlSalir = nullptr;
    for (RejillaDatos* r : {DBGridAsigProf, DBGridAsigGrup, DBGridAsigAula, DBGridConex})
        if (r) r->AlSalir = nullptr;
    // What the destruction activates is no longer this window's business.
    if (MainForm) MainForm->OlvidarHija(this);
    if (teclasDeOrden_) qApp->removeEventFilter(teclasDeOrden_);
    FormDestroy();
    SoltarTablas();
}

void TMarcoDatosEntrada::EnlazarTablas()
{
    // A change of a bound table marks the data and the page as modified:
    // a field the user changes (also before its record is posted, so that
    // leaving the program asks), the post of a changed or new record however
    // it comes (a replacement, a reordering, a typed value posted by a
    // search that suspends the grid), and a removed record. The tables'
    // own rebuilding and reading of the data set do not count; neither does
    // moving through the records. The connection table counts too: its
    // colours go into the data file.
    db::Cursor* tablas[] = {&DataMod->TablaNomAsg, &DataMod->TablaProf,        &DataMod->TablaGrup,
                            &DataMod->TablaAula,   &DataMod->TablaAsig,        &DataMod->TablaAsigEstruct,
                            &DataMod->TablaAsigProf, &DataMod->TablaConex};
    for (db::Cursor* t : tablas) {
        Enganche e{t, t->BeforePost, t->AfterDelete, 0};
        t->BeforePost = [this, antes = e.antesDeGrabar](db::Cursor& c) {
            if (antes) antes(c);
            if (!DataMod->CargandoTablas && (c.State() == db::Estado::Insercion || c.Modified()))
                DataSourcesUpdateData();
        };
        t->AfterDelete = [despues = e.despuesDeBorrar](db::Cursor& c) {
            if (despues) despues(c);
            MarcarModificados();
        };
        e.suscripcion = t->Suscribir([t](const db::Aviso& a) {
            if (a.tipo == db::Aviso::Tipo::Campo && t->Modified() && !DataMod->CargandoTablas) MarcarModificados();
        });
        enganches_.push_back(std::move(e));
    }
    // Typing into a cell's editor is a change before its record has it, so
    // that leaving the program asks (the commit writes it into the record);
    // the comment is data too.
    for (RejillaDatos* r : Rejillas()) r->AlTeclearEnCelda = MarcarModificados;
    MemoComent->AlEditar = MarcarModificados;
    DataMod->RefrescarPreferencias = [this] { RefrescarPreferencias(); };
    // The module may go before this window (at the end of the program).
    DataMod->AntesDeDestruir = [this] { SoltarTablas(); };
}

void TMarcoDatosEntrada::SoltarTablas()
{
    if (soltado_) return;
    soltado_ = true;
    for (const Enganche& e : enganches_) {
        e.tabla->BeforePost = e.antesDeGrabar;
        e.tabla->AfterDelete = e.despuesDeBorrar;
        e.tabla->Desuscribir(e.suscripcion);
    }
    enganches_.clear();
    for (RejillaDatos* r : Rejillas()) r->EnlazarCursor(nullptr);
    for (NavegadorDatos* n : {wwDBNavigator1, wwDBNavigator2, wwDBNavigator3, NavegadorConex}) n->Enlazar(nullptr);
    for (EditorCampo* e : {wwDBEditAbrevProf, wwDBEditNomProf, wwDBEditMaxHProf, wwDBEditMinHProf, wwDBEditNumProf,
                           wwDBEditAbrevGrup, wwDBEdit7, wwDBEdit11, wwDBEdit13, wwDBEdit12, wwDBEdit8, wwDBEdit1,
                           wwDBEditAbrevAula, wwDBEditNomAula, wwDBEditMaxAAula, wwDBEditNumAula, wwDBEdit2,
                           wwDBEditSesiones, EditNumConex})
        e->Enlazar(nullptr, {});
    for (ComboBusqueda* c : {wwDBLookupDepartProf, LookupResAsig, LookupResProf, LookupResGrup, LookupResAula}) {
        c->Enlazar(nullptr, {});
        c->FijarLista(nullptr, {});
    }
    for (db::FuenteDatos* f : {&DataSourceNomAsg, &DataSourceProf, &DataSourceGrup, &DataSourceAula, &DataSourceAsig,
                               &DataSourceAsigEstruct, &DataSourceAsigProf, &DataSourceConex, &DataSourceNomAsgList})
        f->SetDataSet(nullptr);
    if (DataMod) {
        DataMod->RefrescarPreferencias = nullptr;
        DataMod->AntesDeDestruir = nullptr;
    }
}

std::vector<RejillaDatos*> TMarcoDatosEntrada::Rejillas() const
{
    return {DBGridNomAsg, DBGridAsigProf, DBGridAsigGrup, DBGridAsigAula, DBGridAsig, DBGridAsigDeProf, DBGridConex,
            gridErrores};
}

void TMarcoDatosEntrada::Protegido(const std::function<void()>& manejador)
{
    EntregarProtegido([&] {
        manejador();
        return true;
    });
}

bool TMarcoDatosEntrada::EsTeclaDeOrden(const QKeyEvent& tecla)
{
    // The keys of find, filter, erase, delete line, recover line and insert
    // line; cut, copy and paste keep their meaning for the text of a field.
    const auto mods = ui::Modificadores(tecla);
    switch (tecla.key()) {
    case Qt::Key_U:
    case Qt::Key_F:
    case Qt::Key_S:
    case Qt::Key_R:
    case Qt::Key_Delete:
        return mods == Qt::ControlModifier;
    case Qt::Key_Insert:
        return mods == Qt::NoModifier;
    default:
        return false;
    }
}

// ---- Creation ---------------------------------------------------------------------

void TMarcoDatosEntrada::FormCreate()
{
    TDataMod& dm = *DataMod;
    {
        // 1, 5: the building runs under the hourglass with its text in panel 0.
        dm.CargandoTablas = 0;
        ui::OperacionLarga construyendo("Construyendo tablas");
        // 2.
        for (db::Cursor* t : {&dm.TablaAsigProf, &dm.TablaConex, &dm.TablaDepart})
            if (!t->Active()) t->Open();
        PaginaModificada = 1;
        // 3.
        if (!MainForm || MainForm->Tag == 0) {
            VolcarNomAsgATabla(dm);
            VolcarProfATabla(dm);
            VolcarGrupATabla(dm);
            VolcarAulaATabla(dm);
            VolcarAsigATabla(dm);
        } else {
            for (db::Cursor* t : {&dm.TablaNomAsg, &dm.TablaNomAsgList, &dm.TablaProf, &dm.TablaProfList,
                                  &dm.TablaGrup, &dm.TablaGrupList, &dm.TablaAula, &dm.TablaAulaList,
                                  &dm.TablaAsig, &dm.TablaAsigEstruct})
                if (!t->Active()) t->Open();
            ComprobacionActiva = 0;
            try {
                CargarNomAsgDeTabla(dm);
                CargarProfDeTabla(dm);
                CargarGrupDeTabla(dm);
                CargarAulaDeTabla(dm);
                CargarAsigDeTabla(dm);
            } catch (...) {
                ComprobacionActiva = 1;
                throw;
            }
            ComprobacionActiva = 1;
            AsignaClav();
        }
        // 4.
        if (MainForm) MainForm->BorrarErrores();
        else ::BorrarErrores();
    }
    // 6.
    {
        const QSignalBlocker bloqueo(PageControl);
        PageControl->setCurrentWidget(TabNomAsg);
    }
    paginaAnterior_ = PageControl->indexOf(TabNomAsg);
    RejillaActiva = DBGridNomAsg;
    TablaActiva = &dm.TablaNomAsg;
    TablaMaestra = nullptr;
    // 7.
    AplicarFuente(FuentePantalla);
    // 8.
    if (MainForm) {
        MainForm->SpeedButtonBusca->setChecked(false);
        MainForm->SpeedButtonPref->setChecked(false);
    }
    FormBuscar = nullptr;
    FormPref = nullptr;
    // 9, 10.
    ColocarVentana();
    ColocarSplitters();
    // 11.
    VerPreferencias = 1;
    Preferencias->setChecked(true);
    if (MainForm) MainForm->SpeedButtonPref->setChecked(true);
    // 12.
    FijarColumnasFijas();
    RejillaActiva->viewport()->update();
    ArrastrandoPGA = false;
    // The first tab is showing.
    TabNomAsgShow();
}

void TMarcoDatosEntrada::ColocarVentana()
{
    if (VentanaDatosMax == 1) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    int alto = 400;
    QSize area(640, 480);
    if (MainForm) {
        alto = MainForm->height() - (MainForm->menuWidget() ? MainForm->menuWidget()->height() : 0) - 70;
        if (MainForm->ClientArea) area = MainForm->ClientArea->size();
    }
    const LugarVentana l = LugarVentanaDatos(RectDatos, area.width(), area.height(), alto,
                                             minimumWidth(), minimumHeight());
    setGeometry(l.x, l.y, l.ancho, l.alto);
}

QSplitter* TMarcoDatosEntrada::SplitterDeMedida(int i) const
{
    QSplitter* divisores[6] = {SplitNomAsg, SplitProfes, SplitGrupos, SplitAulas, SplitAsig, SplitConex};
    return divisores[i];
}

void TMarcoDatosEntrada::ColocarSplitters()
{
    // Each position is the width of the grid on the splitter's left; the
    // panel on its right takes the rest.
    const int defecto[6] = {450, 530, 530, 530, 615, 530};
    for (int i = 0; i < 6; ++i) {
        medidas_[i] = MedidasDatos[i] < 200 ? defecto[i] : MedidasDatos[i];
        QSplitter* d = SplitterDeMedida(i);
        d->setStretchFactor(0, 0);
        d->setStretchFactor(1, 1);
        if (!d->property("vigilado").toBool()) {
            d->setProperty("vigilado", true);
            d->installEventFilter(this);
            connect(d, &QSplitter::splitterMoved, this, [this, i](int posicion) { medidas_[i] = posicion; });
        }
        AplicarDivisor(i);
    }
}

void TMarcoDatosEntrada::AplicarDivisor(int i)
{
    QSplitter* d = SplitterDeMedida(i);
    const int ancho = d->width() - d->handleWidth();
    if (ancho <= 0) return;
    const int p = std::min(medidas_[i], ancho);
    d->setSizes({p, ancho - p});
}

bool TMarcoDatosEntrada::eventFilter(QObject* objeto, QEvent* evento)
{
    // A tab laid out (or the window resized) keeps each grid's width.
    if (evento->type() == QEvent::Resize)
        for (int i = 0; i < 6; ++i)
            if (objeto == SplitterDeMedida(i)) AplicarDivisor(i);
    if (evento->type() == QEvent::Resize && objeto == SplitErrores && !destruyendo_) SplitErroresResize();
    return TMarcoDatos::eventFilter(objeto, evento);
}

void TMarcoDatosEntrada::MedidasSplitters(int32_t medidas[6]) const
{
    for (int i = 0; i < 6; ++i) medidas[i] = medidas_[i];
}

void TMarcoDatosEntrada::showEvent(QShowEvent* evento)
{
    TMarcoDatos::showEvent(evento);
    // The frame places a new child window where it likes: the saved place wins.
    if (!colocada_) {
        colocada_ = true;
        ColocarVentana();
    }
}

void TMarcoDatosEntrada::FormDestroy()
{
    delete FormBuscar;
    FormBuscar = nullptr;
    delete FormPref;
    FormPref = nullptr;
}

// ---- Activation and deactivation ----------------------------------------------------

void TMarcoDatosEntrada::FormActivate()
{
    // 2. Menus and tool bars.
    TMarcoDatos::FormActivate();
    if (MainForm) MainForm->Inserta->setEnabled(true);
    // The keys go to the tab's own control when nothing of the window has
    // them (a window just made, or one whose control is gone).
    const QWidget* foco = MainForm ? MainForm->focusWidget() : QApplication::focusWidget();
    if (!foco || foco == this || !isAncestorOf(foco)) EnfocarPagina();
    // Coming back from another program is no new activation.
    if (activa_) return;
    activa_ = true;
    Protegido([this] {
        // 1.
        ListaActiva = ListaProf;
        // 3.
        QWidget* p = PaginaActiva();
        if (p == TabProfes || p == TabGrupos || p == TabAulas || p == TabAsig) MostrarPreferencias();
        if (p == TabProfes) TabProfesShow();
        else if (p == TabGrupos) TabGruposShow();
        else if (p == TabAulas) TabAulasShow();
        // 4, 5.
        AplicarBloqueos();
        ReglaPanelErrores();
    });
}

void TMarcoDatosEntrada::AplicarBloqueos()
{
    const bool libre = !HaySolucion;
    // With a solution in memory the keys of the records stay as they are.
    DBGridNomAsg->FijarEnterSiguienteColumna(true);
    DBGridNomAsg->FijarInsertarYBorrar(libre);
    FijarColumnasFijas();
    for (EditorCampo* e : {wwDBEditAbrevProf, wwDBEditAbrevGrup, wwDBEditAbrevAula}) e->setEnabled(libre);
    for (NavegadorDatos* n : {wwDBNavigator1, wwDBNavigator2, wwDBNavigator3}) {
        n->MostrarBoton(NavegadorDatos::Insertar, libre);
        n->MostrarBoton(NavegadorDatos::Borrar, libre);
    }
    for (QRadioButton* b : {BNumProf, BAbrevProf, BNombreProf, BDepartProf, BNumGrup, BAbrevGrup, BGrupGrup, BNumAula,
                            BAbrevAula, BNomAula, BEdifAula})
        b->setEnabled(libre);
}

void TMarcoDatosEntrada::FijarColumnasFijas()
{
    // One rule for every grid of the window: no key edits the row number the
    // table gives each record, nor, with a solution in memory, the subject
    // names' abbreviation after it.
    for (RejillaDatos* r : Rejillas()) {
        if (r == gridErrores || !r->Modelo()) continue;
        int fijas = r->Modelo()->ColumnaDeCampo("N") == 0 ? 1 : 0;
        if (r == DBGridNomAsg && fijas == 1 && HaySolucion) fijas = 2;
        r->FijarColumnasFijas(fijas);
    }
}

void TMarcoDatosEntrada::FormDeactivate()
{
    activa_ = false;
    CargarPaginaModificada();
}

void TMarcoDatosEntrada::CargarPaginaModificada()
{
    Protegido([this] {
        TomarLoTecleado(false);
        if (PaginaModificada) CargarPaginaActiva();
    });
}

// ---- Tabs ---------------------------------------------------------------------------

QWidget* TMarcoDatosEntrada::PaginaActiva() const { return PageControl->currentWidget(); }

void TMarcoDatosEntrada::MostrarPagina(QWidget* pagina) { PageControl->setCurrentWidget(pagina); }

std::string TMarcoDatosEntrada::PestanaActiva() const
{
    return PaginaActiva() ? PaginaActiva()->objectName().toStdString() : std::string();
}

bool TMarcoDatosEntrada::ErroresConFoco() const
{
    return gridErrores->hasFocus() || gridErrores->isAncestorOf(QApplication::focusWidget());
}

void TMarcoDatosEntrada::CambioDePagina(int indice)
{
    if (destruyendo_) return;
    QWidget* saliente = paginaAnterior_ >= 0 ? PageControl->widget(paginaAnterior_) : nullptr;
    paginaAnterior_ = indice;
    QWidget* entrante = PageControl->widget(indice);
    Protegido([&] { PageControlChanging(saliente); });
    Protegido([&] {
        if (entrante == TabNomAsg) TabNomAsgShow();
        else if (entrante == TabProfes) TabProfesShow();
        else if (entrante == TabGrupos) TabGruposShow();
        else if (entrante == TabAulas) TabAulasShow();
        else if (entrante == TabPGA) TabPGAShow();
        else if (entrante == TabAsig) TabAsigShow();
        else if (entrante == TabAsigProf) TabAsigProfShow();
        else if (entrante == TabConex) TabConexShow();
        else if (entrante == TabResPref) TabResPrefShow();
        else if (entrante == TabComent) TabComentShow();
    });
    Protegido([this] { PageControlChange(); });
    Protegido([this] { RestaurarInterruptores(); });
}

void TMarcoDatosEntrada::PageControlChanging(QWidget* saliente)
{
    if (MainForm) {
        // 1. The comment tab switched printing and the font boxes off.
        const bool imprimir = MainForm->OrdenInstalada("FilePrint");
        MainForm->SpeedButton9->setEnabled(imprimir);
        MainForm->MenuItem12->setEnabled(imprimir);
        MostrarEnBarra(MainForm->OvcFontComboBox, true);
        MostrarEnBarra(MainForm->OvcComboSizeFontBox, true);
    }
    // 2.
    if (FormBuscar) FormBuscar->hide();
    // 3.
    if (MainForm) MainForm->BorrarErrores();
    else ::BorrarErrores();
    // 4.
    Comprometer(saliente ? saliente : PaginaActiva());
}

void TMarcoDatosEntrada::PageControlChange()
{
    MostrarPreferencias();
    if (ListaActiva == ListaProf) ListarAsigDeProf();
    if (PaginaActiva() == TabNomAsg) DataSourceNomAsgDataChange();
    else if (PaginaActiva() == TabConex) DataSourceConexDataChange();
    EnfocarPagina();
}

QWidget* TMarcoDatosEntrada::ControlDePagina(QWidget* pagina) const
{
    // The tab's grid, where the tab edits in a grid; the first field of a tab
    // whose fields stand above its grid (the abbreviation, or with a solution
    // in memory the name); the cross table's room, which its showing gives
    // the focus; the comment.
    QWidget* control = nullptr;
    if (pagina == TabPGA) control = PaginaCruzada->wwDBLookupComboDlgAulas2;
    else if (pagina == TabComent) control = MemoComent;
    else if (pagina == TabNomAsg) control = DBGridNomAsg;
    else if (pagina == TabAsig) control = DBGridAsig;
    else if (pagina == TabAsigProf) control = DBGridAsigDeProf;
    else if (pagina == TabConex) control = DBGridConex;
    const auto puede = [pagina](const QWidget* w) {
        return w && w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    if (puede(control)) return control;
    // Else the first control of the tab that takes the keys.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (!pagina->isAncestorOf(w)) break;
        if (puede(w)) return w;
    }
    return nullptr;
}

void TMarcoDatosEntrada::EnfocarPagina()
{
    // The control that looks current takes the keys: after a change of tab,
    // and when the window is shown, nothing else of it has them.
    if (destruyendo_ || !PaginaActiva()) return;
    if (QWidget* control = ControlDePagina(PaginaActiva())) control->setFocus(Qt::OtherFocusReason);
    else setFocus();
}

bool TMarcoDatosEntrada::CambiarPaginaConTecla(const QKeyEvent& tecla)
{
    // Ctrl+PgDn shows the next tab, Ctrl+PgUp the previous one, from any
    // control of the window (a grid would take them as its page keys, a
    // text for its cursor). So do Ctrl+Tab and Ctrl+Shift+Tab while the
    // window is the only one: with others open they go from window to window.
    const auto mods = ui::Modificadores(tecla);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlMayus = Qt::ControlModifier | Qt::ShiftModifier;
    const bool sola = !MainForm || MainForm->ClientArea->subWindowList().size() <= 1;
    const int k = tecla.key();
    int paso = 0;
    if (mods == ctrl && k == Qt::Key_PageDown) paso = 1;
    else if (mods == ctrl && k == Qt::Key_PageUp) paso = -1;
    else if (sola && mods == ctrl && k == Qt::Key_Tab) paso = 1;
    else if (sola && mods == ctrlMayus && (k == Qt::Key_Tab || k == Qt::Key_Backtab)) paso = -1;
    const int paginas = PageControl->count();
    if (paso == 0 || paginas < 2) return false;
    PageControl->setCurrentIndex((PageControl->currentIndex() + paso + paginas) % paginas);
    return true;
}

void TMarcoDatosEntrada::TabNomAsgShow()
{
    TablaActiva = &DataMod->TablaNomAsg;
    TablaMaestra = nullptr;
    RejillaActiva = DBGridNomAsg;
    DesactivarEdicion();
    Preferencias->setEnabled(false);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(false);
    Habilitar(Busca, MainForm ? MainForm->Busca : nullptr, MainForm ? MainForm->SpeedButtonBusca : nullptr, true);
    Habilitar(Suprime, MainForm ? MainForm->Suprime : nullptr, nullptr, true);
    DataSourceNomAsgDataChange();
}

void TMarcoDatosEntrada::MostrarDetalle(const char* indice, db::Cursor* maestro, RejillaDatos* rejilla,
                                        const std::vector<std::string>& ocultos)
{
    // The assignment rows of the master's current record, following it.
    db::Cursor& detalle = DataMod->TablaAsigEstruct;
    detalle.SetIndexName(indice);
    detalle.SetMaster(maestro, "ABREV");
    if (!detalle.Active()) detalle.Open();
    for (CampoPersistente& c : DataMod->CamposAsigEstruct)
        c.visible = std::find(ocultos.begin(), ocultos.end(), c.campo) == ocultos.end();
    rejilla->EstablecerColumnas(DataMod->CamposAsigEstruct);
    FijarColumnasFijas();
    TablaActiva = &detalle;
    TablaMaestra = maestro;
    RejillaActiva = rejilla;
}

void TMarcoDatosEntrada::TabProfesShow()
{
    DesactivarEdicion();
    Preferencias->setEnabled(true);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(true);
    MostrarDetalle("PROF", &DataMod->TablaProf, DBGridAsigProf, {"N", "PREF"});
    ListaActiva = ListaProf;
}

void TMarcoDatosEntrada::TabGruposShow()
{
    DesactivarEdicion();
    Preferencias->setEnabled(true);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(true);
    MostrarDetalle("GRUP", &DataMod->TablaGrup, DBGridAsigGrup, {"N", "PREF"});
    ListaActiva = ListaGrup;
}

void TMarcoDatosEntrada::TabAulasShow()
{
    DesactivarEdicion();
    Preferencias->setEnabled(true);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(true);
    MostrarDetalle("AULA", &DataMod->TablaAula, DBGridAsigAula, {"N", "PREF"});
    ListaActiva = ListaAula;
}

void TMarcoDatosEntrada::TabPGAShow()
{
    // The cross table edits the data set itself: no grid, no table.
    RejillaActiva = nullptr;
    TablaActiva = nullptr;
    TablaMaestra = nullptr;
    DesactivarEdicion();
    Preferencias->setEnabled(false);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(false);
    PaginaCruzada->TabPGAShow();
}

void TMarcoDatosEntrada::TabAsigShow()
{
    TablaActiva = &DataMod->TablaAsig;
    TablaMaestra = nullptr;
    RejillaActiva = DBGridAsig;
    DesactivarEdicion();
    QAction* nada = nullptr;
    Habilitar(Filtro, MainForm ? MainForm->Filtro : nada, MainForm ? MainForm->SpeedButtonFiltro : nullptr, true);
    Habilitar(Busca, MainForm ? MainForm->Busca : nada, MainForm ? MainForm->SpeedButtonBusca : nullptr, true);
    Habilitar(Suprime, MainForm ? MainForm->Suprime : nada, nullptr, true);
    Preferencias->setEnabled(true);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(true);
    DBGridAsigIButton->setEnabled(false);
}

void TMarcoDatosEntrada::TabAsigProfShow()
{
    VolcarAsigProfATabla(*DataMod);
    TablaActiva = &DataMod->TablaAsigProf;
    TablaMaestra = nullptr;
    RejillaActiva = DBGridAsigDeProf;
    DesactivarEdicion();
    Preferencias->setEnabled(false);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(false);
    Habilitar(Busca, MainForm ? MainForm->Busca : nullptr, MainForm ? MainForm->SpeedButtonBusca : nullptr, true);
    Habilitar(Suprime, MainForm ? MainForm->Suprime : nullptr, nullptr, true);
}

void TMarcoDatosEntrada::TabConexShow()
{
    VolcarConexATabla(*DataMod);
    DesactivarEdicion();
    Preferencias->setEnabled(false);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(false);
    MostrarDetalle("NCON", &DataMod->TablaConex, DBGridConex, {"N", "PREF"});
    DBGridConex->setVisible(!DataMod->TablaConex.IsEmpty());
}

void TMarcoDatosEntrada::TabResPrefShow()
{
    RejillaActiva = nullptr;
    TablaActiva = nullptr;
    TablaMaestra = nullptr;
    DesactivarEdicion();
    Preferencias->setEnabled(false);
    if (MainForm) MainForm->SpeedButtonPref->setEnabled(false);
    for (db::Cursor* t : {&DataMod->TablaNomAsgList, &DataMod->TablaProfList, &DataMod->TablaGrupList,
                          &DataMod->TablaAulaList})
        if (!t->Active()) t->Open();
    for (ComboBusqueda* c : {LookupResAsig, LookupResProf, LookupResGrup, LookupResAula}) {
        c->RellenarLista();
        c->FijarTexto("*");
    }
}

void TMarcoDatosEntrada::TabComentShow()
{
    RejillaActiva = nullptr;
    TablaActiva = nullptr;
    TablaMaestra = nullptr;
    DesactivarEdicion();
    Preferencias->setEnabled(false);
    if (MainForm) {
        MainForm->SpeedButtonPref->setEnabled(false);
        MainForm->SpeedButton9->setEnabled(false);
        MainForm->MenuItem12->setEnabled(false);
        MostrarEnBarra(MainForm->OvcFontComboBox, false);
        MostrarEnBarra(MainForm->OvcComboSizeFontBox, false);
    }
    MemoComent->FijarTexto(ComentarioDatos ? std::string(ComentarioDatos, strnlen(ComentarioDatos, TAM_COMENTARIO))
                                           : std::string());
    if (MemoComent->NumLineas() >= 1 && MemoComent->Linea(MemoComent->NumLineas() - 1).empty())
        MemoComent->BorrarUltimaLinea();
    MemoComent->document()->setModified(false);
}

// ---- Commit -------------------------------------------------------------------------

void TMarcoDatosEntrada::CargarPaginaActiva() { Comprometer(PaginaActiva()); }

bool TMarcoDatosEntrada::EdicionEnCurso() const
{
    // Only an open editor: a record in edit, a value of the panel, the
    // comment and a preference text stand as they are, and are taken so.
    for (RejillaDatos* r : Rejillas())
        if (r->EditorAbierto()) return true;
    return false;
}

bool TMarcoDatosEntrada::TomarLoTecleado(bool avisar)
{
    bool tomado = false;
    Protegido([&] {
        // What a cell's open editor holds goes into its record.
        for (RejillaDatos* r : Rejillas()) r->ConfirmarEditor();
        // The panel's field with the focus into its row.
        if (PaginaActiva() == TabPGA) PaginaCruzada->TomarPanel(avisar);
        // An upper edit holds nothing typed that its record lacks but a
        // value it refused: told as leaving it would tell it, the value in
        // force coming back; else it stays for the planner's own leave.
        if (avisar)
            for (QLineEdit* l : findChildren<QLineEdit*>())
                if (auto* e = dynamic_cast<EditorCampo*>(l)) e->ComprobarPendiente();
        // A mark changed in place and a typed text of the preference window
        // into their record.
        tomado = !FormPref || FormPref->TomarLoTecleado(avisar);
    });
    return tomado;
}

void TMarcoDatosEntrada::Comprometer(QWidget* pagina)
{
    TDataMod& dm = *DataMod;
    // What is being typed goes where it belongs first.
    TomarLoTecleado(false);
    {
        const QScopedValueRollback<bool> comprometiendo(comprometiendo_, true);
        ui::RelojArena reloj; // the hourglass while a commit runs, whatever happens in it
        // The assignment table shows the edits made through its second view;
        // closed and opened again, it stays on its record and its grid on
        // its cell.
        auto releerAsig = [&] {
            { db::CursoresCerrados releida({&dm.TablaAsig}); }
            CargarAsigDeTabla(dm);
            ReglaPanelErrores();
        };
        if (pagina == TabNomAsg) {
            CargarNomAsgDeTabla(dm);
            ReglaPanelErrores();
        } else if (pagina == TabProfes) {
            CargarProfDeTabla(dm);
            ReglaPanelErrores();
            releerAsig();
        } else if (pagina == TabGrupos) {
            CargarGrupDeTabla(dm);
            ReglaPanelErrores();
            releerAsig();
        } else if (pagina == TabAulas) {
            CargarAulaDeTabla(dm);
            ReglaPanelErrores();
            releerAsig();
        } else if (pagina == TabPGA) {
            // The cross table edits memory itself: memory goes to the table first.
            VolcarAsigATabla(dm);
            CargarAsigDeTabla(dm);
            ReglaPanelErrores();
        } else if (pagina == TabAsig || pagina == TabConex) {
            CargarAsigDeTabla(dm);
            ReglaPanelErrores();
        } else if (pagina == TabAsigProf) {
            CargarAsigProfDeTabla(dm);
            ReglaPanelErrores();
        } else if (pagina == TabComent && MemoComent->document()->isModified()) {
            // Only an edited comment is taken: the memo shows line breaks and
            // a last empty line otherwise than the file stores them. It holds
            // as much as the buffer, so nothing it shows is cut.
            std::memset(ComentarioDatos, 0, TAM_COMENTARIO);
            const std::string texto = MemoComent->Texto();
            std::memcpy(ComentarioDatos, texto.data(), std::min<size_t>(texto.size(), TAM_COMENTARIO));
            MemoComent->document()->setModified(false);
        }
        // The preference summary holds nothing to copy.
    }
    if (PaginaModificada) SolucionRegenerada = 0;
    PaginaModificada = 0;
    // The preference window shows its record as the data set now holds it
    // (a row read again may stand at another place), the focus staying with
    // the planner; a text still being typed there is left alone.
    if (FormPref && FormPref->isVisible() && !FormPref->TextoEditado() && !FormPref->Escribiendo()) {
        CargarPreferencias();
        FormPref->RefrescarCuadroPref();
    }
}

// ---- Edit commands ----------------------------------------------------------------------

void TMarcoDatosEntrada::DesactivarEdicion()
{
    QAction* locales[] = {Corta, Copia, Pega, Borra, Suprime, Recupera, Busca, Filtro};
    for (QAction* a : locales) a->setEnabled(false);
    if (!MainForm) return;
    for (QAction* a : {MainForm->Corta, MainForm->Copia, MainForm->Pega, MainForm->Borra, MainForm->Suprime,
                       MainForm->Recupera, MainForm->Busca, MainForm->Filtro})
        a->setEnabled(false);
    for (QToolButton* b : {MainForm->SpeedButtonCorta, MainForm->SpeedButtonCopia, MainForm->SpeedButtonPega,
                           MainForm->SpeedButtonBusca, MainForm->SpeedButtonFiltro})
        b->setEnabled(false);
}

void TMarcoDatosEntrada::InsertarLinea()
{
    if (!TablaActiva || !TablaActiva->Active()) return;
    // Where the keys begin no record (the subject names while a solution
    // locks their abbreviations) the command begins none either: the record
    // could not be completed.
    if (RejillaActiva && !RejillaActiva->InsertarYBorrar()) return;
    if (RejillaActiva && !RejillaActiva->TerminarEdicion()) return;
    // Through its grid, the new row's first column takes what is typed next.
    if (RejillaActiva && RejillaActiva->Cursor() == TablaActiva) RejillaActiva->InsertarRegistro();
    else TablaActiva->Insert();
    if (RejillaActiva) RejillaActiva->setFocus();
}

QChar TMarcoDatosEntrada::wwDBEditSesionesKeyPress(QChar tecla)
{
    return tecla == QLatin1Char('"') ? QChar(0xBD) : tecla;
}

void TMarcoDatosEntrada::DataSourcesUpdateData()
{
    MarcarModificados();
    // A department typed for a teacher joins the list the box offers.
    if (PaginaActiva() == TabProfes)
    {
        AnadirSiFalta(DataMod->TablaDepart, "DEP", "DEP", wwDBLookupDepartProf->Texto().c_str());
        wwDBLookupDepartProf->RellenarLista();
    }
}

// ---- Preferences and floating windows ---------------------------------------------------

void TMarcoDatosEntrada::PreferenciasClick()
{
    VerPreferencias = 1 - VerPreferencias;
    MostrarPreferencias();
}

void TMarcoDatosEntrada::OcultarVentanasDatos()
{
    if (FormPref && FormPref->isVisible()) FormPref->hide();
    if (FormBuscar && FormBuscar->isVisible()) FormBuscar->hide();
}

void TMarcoDatosEntrada::OcultarPreferencias()
{
    if (FormPref) FormPref->hide();
}

// ---- Font -------------------------------------------------------------------------------

void TMarcoDatosEntrada::AplicarFuente(const ObjetoFuente& fuente)
{
    const QFont f = TMainForm::FuenteQt(fuente);
    for (RejillaDatos* r : Rejillas()) r->FijarFuente(f);
    MemoComent->setFont(f);
    // The filter button in the assignment grid's corner holds its letter whole.
    DBGridAsigIButton->ensurePolished();
    DBGridAsigIButton->resize(DBGridAsigIButton->sizeHint().expandedTo(QSize(16, 16)));
}

// ---- Error pane --------------------------------------------------------------------------

void TMarcoDatosEntrada::FijarSplitErrores(int posicion)
{
    posSplitErrores_ = posicion;
    AplicarSplitErrores();
}

void TMarcoDatosEntrada::AplicarSplitErrores()
{
    // The position counts from the window's top: the pane below it is as
    // high as the window reaches past it, nothing when it lies at the bottom.
    const int total = SplitErrores->height() > 0 ? SplitErrores->height() : height();
    const int panel = std::clamp(height() - posSplitErrores_, 0, total);
    SplitErrores->setSizes({total - panel, panel});
}

void TMarcoDatosEntrada::ReglaPanelErrores()
{
    const int alto = height();
    if (NumErrores != 0) {
        if (posSplitErrores_ > alto - 50) FijarSplitErrores(alto - 150);
    } else {
        FijarSplitErrores(alto);
    }
}

void TMarcoDatosEntrada::FormResize()
{
    ReglaPanelErrores();
    // The frame's buttons back, should anything have taken them off; the
    // flags are only touched when one is missing, since setting them
    // re-creates the frame.
    const Qt::WindowFlags botones = Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    if ((windowFlags() & botones) != botones) setWindowFlags(windowFlags() | botones);
}

void TMarcoDatosEntrada::SplitErroresResize()
{
    if (NumErrores != 0 && posSplitErrores_ > height() - 50) FijarSplitErrores(height() - 150);
}

void TMarcoDatosEntrada::resizeEvent(QResizeEvent* evento)
{
    TMarcoDatos::resizeEvent(evento);
    if (!destruyendo_) FormResize();
}
