// The layout of the data window: its error pane, ten tabs with their grids,
// edits, navigators and buttons, and its two context menus.
#include "dataentry/TMarcoDatosEntrada.h"

#include "dataentry/PaginaPGA.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/controles/CasillaCampo.h"
#include "platform/controles/FranjaDesplazable.h"
#include "platform/controles/ComboDatos.h"
#include "platform/controles/EditorCampo.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TablaCeldas.h"
#include "shell/TDataMod.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every label, title and hint in this file passes through here because several contain non-ASCII
// letters such as "º" or "í", which would be misread if the source bytes were taken as Latin-1.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The assignment grids' cell editors: look-ups over the list tables, the
// three fixed lists and the weight's spin box.
void Editores(RejillaDatos* r)
{
    // Each look-up edits a cell by its list table's ABREV code while showing the named description
    // field; a column uses one of these editors when its sixth value names it, as
    // "wwDBLookupComboDlgNomAsg" does in the distribution grid's ASIG column.
    r->EditorBusqueda("wwDBLookupComboDlgNomAsg", &DataMod->TablaNomAsgList, "ABREV", "NOMBRE");
    r->EditorBusqueda("wwDBLookupComboDlgGrupos", &DataMod->TablaGrupList, "ABREV", "TURNO+NIVEL+CURSO+GRUPO");
    r->EditorBusqueda("wwDBLookupComboDlgProfes", &DataMod->TablaProfList, "ABREV", "NOMBRE");
    r->EditorBusqueda("wwDBLookupComboDlgAulas", &DataMod->TablaAulaList, "ABREV", "NOMBRE");
    // The empty first entry of each fixed list lets a cell be put back to blank.
    r->EditorLista("wwDBComboTipoHora", {"", "G", "B"});
    r->EditorLista("wwDBComboBoxTipoCon", {"", "F"});
    r->EditorLista("wwDBComboBoxNivelCon", {"", "1", "2", "3", "4", "5"});
    // The weight's cell is bound by the spin box to whole numbers from 1 to 5; the
    // names-of-subjects grid's POND column asks for this editor.
    r->EditorGiro("wwDBSpinEditPond", 1, 5);
}

// A bare container whose only property set here is its object name; object names are all ASCII, so
// Latin-1 is enough for them.
QWidget* Panel(QWidget* padre, const char* nombre)
{
    auto* p = new QWidget(padre);
    p->setObjectName(QString::fromLatin1(nombre));
    return p;
}

// Side-by-side panes with a thin 3-pixel handle; neither pane can be dragged down to nothing, so a
// grid or its side panel never vanishes from the splitter.
QSplitter* Divisor(QWidget* padre, const char* nombre)
{
    auto* s = new QSplitter(Qt::Horizontal, padre);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setHandleWidth(3);
    s->setChildrenCollapsible(false);
    return s;
}

// Builds one labelled field edit bound to `campo` of `tabla` and adds it as a form row; the layout
// gives it its parent once the form sits inside a widget, so it is created without one.
EditorCampo* Edicion(QFormLayout* formulario, const char* nombre, const char* etiqueta, db::Cursor* tabla,
                     const char* campo, int caracteres)
{
    auto* e = new EditorCampo;
    e->setObjectName(QString::fromLatin1(nombre));
    e->Enlazar(tabla, campo);
    // A code or a number shows its field's widest value whole; a name scrolls.
    e->AjustarAncho(caracteres);
    formulario->addRow(U(etiqueta), e);
    return e;
}

// A sort choice: the radio buttons share the group box as parent, so Qt keeps only one of them
// checked, and each carries its position number in the dynamic property "Tag" for whoever reads
// the choice.
QRadioButton* Orden(QGroupBox* grupo, QVBoxLayout* capa, const char* nombre, const char* texto, int tag)
{
    auto* b = new QRadioButton(U(texto), grupo);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setProperty("Tag", tag);
    capa->addWidget(b);
    return b;
}

// An entity page's navigator, with the hints and object names of its insert
// and delete buttons.
NavegadorDatos* NavegadorEntidad(QWidget* padre, const char* nombre, db::Cursor* tabla, const char* pistaInsertar,
                                 const char* pistaBorrar, const char* nombreInsertar, const char* nombreBorrar)
{
    // The insert and delete buttons get both a hint and an object name of their own, so each
    // page's pair can be told apart by name; the other buttons keep the navigator's defaults.
    auto* n = new NavegadorDatos(padre);
    n->setObjectName(QString::fromLatin1(nombre));
    n->Enlazar(tabla);
    n->FijarPista(NavegadorDatos::Insertar, U(pistaInsertar));
    n->FijarPista(NavegadorDatos::Borrar, U(pistaBorrar));
    n->BotonNav(NavegadorDatos::Insertar)->setObjectName(QString::fromLatin1(nombreInsertar));
    n->BotonNav(NavegadorDatos::Borrar)->setObjectName(QString::fromLatin1(nombreBorrar));
    return n;
}

// Below an entity's fields: its assignment rows beside an empty side panel;
// their subject, group and teacher stay in view.
void PonerDivisor(QVBoxLayout* capa, QSplitter* divisor, RejillaDatos* rejilla, const char* lado)
{
    // The first three columns (subject, group and teacher in these grids) stay frozen while the
    // rest scroll.
    rejilla->FijarColumnasALaVista(3);
    divisor->addWidget(rejilla);
    divisor->addWidget(Panel(divisor, lado));
    // Stretch 1 gives the splitter all the height the fields above leave free, while the fields
    // keep their natural height.
    capa->addWidget(divisor, 1);
}

// A sample of a colour: a boxed, centred label at least 60 by 36 pixels; autoFillBackground is on
// because a QLabel otherwise paints no background, and a palette colour set on it would not show.
QLabel* Muestra(QWidget* padre, const char* nombre, const char* texto)
{
    auto* l = new QLabel(U(texto), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(60, 36);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    return l;
}

// The distribution grid: number, subject, level, course, then ten teachers
// each with the number of groups it takes ("Prof 1" .. "Prof 9", "Prof 0").
std::vector<CampoPersistente> ColumnasAsigProf()
{
    // Each entry gives the field name, the header, a width in characters, a flag, an empty value
    // and the cell editor's name; only ASIG has an editor of its own here.
    std::vector<CampoPersistente> c = {
        {"N", "Nº", 3, true, "", ""},
        {"ASIG", "Asig", 7, true, "", "wwDBLookupComboDlgNomAsg"},
        {"NIVEL", "Nivel", 7, true, "", ""},
        {"CURSO", "Cur", 5, true, "", ""},
    };
    // For k from 1 to 10 the fields are PR1..PR10 and NGR1..NGR10, while the header takes k % 10,
    // so the tenth teacher reads "Prof 0"; with the four fixed columns that makes 24 columns.
    for (int k = 1; k <= 10; ++k) {
        c.push_back({"PR" + std::to_string(k), "Prof " + std::to_string(k % 10), 5, true, "", ""});
        c.push_back({"NGR" + std::to_string(k), "NGr", 3, true, "", ""});
    }
    return c;
}

} // namespace

// Each data grid is made here: bound to its table, given the shared cell editors, and given the
// first context menu.
RejillaDatos* TMarcoDatosEntrada::NuevaRejilla(QWidget* padre, const char* nombre, db::Cursor* tabla)
{
    auto* r = new RejillaDatos(padre);
    r->setObjectName(QString::fromLatin1(nombre));
    r->EnlazarCursor(tabla);
    Editores(r);
    // CustomContextMenu makes the grid emit customContextMenuRequested instead of showing a menu
    // of its own.
    r->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the viewport's coordinates, so it is mapped from the viewport, not from
    // the grid, to place the menu under the pointer; PopupMenu1 is read when the menu is asked
    // for, and CrearMenus runs before any grid is made.
    connect(r, &QWidget::customContextMenuRequested, this,
            [this, r](const QPoint& p) { PopupMenu1->popup(r->viewport()->mapToGlobal(p)); });
    return r;
}

// The order matters: the splitter and the error pane come first, then the menus the grids use,
// then the ten tabs, and only after them the steps that need the tabs or grids to exist.
void TMarcoDatosEntrada::CrearComponentes()
{
    // The vertical splitter stacks the tabs above the error list.
    SplitErrores = new QSplitter(Qt::Vertical, this);
    SplitErrores->setObjectName(QStringLiteral("SplitErrores"));
    SplitErrores->setHandleWidth(3);
    PageControl = new QTabWidget(SplitErrores);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The page control carries the same help context as the first tab; each tab sets its own
    // below.
    PageControl->setProperty("contextoAyuda", 1032);
    SplitErrores->addWidget(PageControl);

    gridErrores = new RejillaDatos(SplitErrores);
    gridErrores->setObjectName(QStringLiteral("gridErrores"));
    // The error pane shows TablaErrores' TEXTO field in one column and never edits it: the model
    // is read-only, insertion and deletion are off and no gesture starts an editor.
    gridErrores->EnlazarCursor(&DataMod->TablaErrores);
    gridErrores->EstablecerColumnas({{"TEXTO", "Errores", 100, true, "", ""}});
    gridErrores->Modelo()->FijarSoloLectura(true);
    gridErrores->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows are selected, several at a time with Shift or Ctrl, so a run of messages can be
    // picked together.
    gridErrores->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridErrores->FijarInsertarYBorrar(false);
    gridErrores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SplitErrores->addWidget(gridErrores);
    // The tabs can never be squeezed away, while the error pane can be dragged shut.
    SplitErrores->setCollapsible(0, false);
    SplitErrores->setCollapsible(1, true);
    // The base window's placeholder goes.
    QWidget* anterior = widget();
    setWidget(SplitErrores);
    delete anterior;

    // The menus are built before the tabs because every grid created in the tabs hooks its context
    // menu to PopupMenu1.
    CrearMenus();

    // One tab's recipe: where to store the page, the member that builds it, its object name, its
    // title and its help context.
    struct Pestana {
        QWidget** pagina;
        QWidget* (TMarcoDatosEntrada::*crear)();
        const char* nombre;
        const char* titulo;
        int ayuda;
    };
    // Tabs appear in this array's order; a new tab is added by one more entry and its builder.
    const Pestana pestanas[] = {
        {&TabNomAsg, &TMarcoDatosEntrada::CrearPestanaNomAsg, "TabNomAsg", "Nombres de asig", 1032},
        {&TabProfes, &TMarcoDatosEntrada::CrearPestanaProfes, "TabProfes", "Profes.", 1033},
        {&TabGrupos, &TMarcoDatosEntrada::CrearPestanaGrupos, "TabGrupos", "Grupos", 1034},
        {&TabAulas, &TMarcoDatosEntrada::CrearPestanaAulas, "TabAulas", "Aulas", 1035},
        {&TabPGA, &TMarcoDatosEntrada::CrearPestanaPGA, "TabPGA", "Pr/Gr/As", 1037},
        {&TabAsig, &TMarcoDatosEntrada::CrearPestanaAsig, "TabAsig", "Asignaturas", 1038},
        {&TabAsigProf, &TMarcoDatosEntrada::CrearPestanaAsigProf, "TabAsigProf", "Asig. de prof.", 1039},
        {&TabConex, &TMarcoDatosEntrada::CrearPestanaConex, "TabConex", "Conex.", 1040},
        {&TabResPref, &TMarcoDatosEntrada::CrearPestanaResPref, "TabResPref", "Resumen de pref.", 1041},
        {&TabComent, &TMarcoDatosEntrada::CrearPestanaComent, "TabComent", "Coment.", 1042},
    };
    // Each page is stored in its member through the pointer before anything else uses it, and the
    // object name given here replaces any the builder set.
    for (const Pestana& p : pestanas) {
        *p.pagina = (this->*p.crear)();
        (*p.pagina)->setObjectName(QString::fromLatin1(p.nombre));
        (*p.pagina)->setProperty("contextoAyuda", p.ayuda);
        PageControl->addTab(*p.pagina, U(p.titulo));
    }
    // indexOf needs TabPGA already added, so the tooltip is set only after the loop.
    PageControl->setTabToolTip(PageControl->indexOf(TabPGA), U("Cuadro de Profesores frente a grupos"));
    // In the assignment grids '"' types '½'.
    for (RejillaDatos* r : {DBGridAsigProf, DBGridAsigGrup, DBGridAsigAula, DBGridConex, DBGridAsig})
        r->FiltroTeclas = &TMarcoDatosEntrada::wwDBEditSesionesKeyPress;
}

// The names-of-subjects tab fills its page with no margins: the grid beside a panel holding the
// colour button and its samples.
QWidget* TMarcoDatosEntrada::CrearPestanaNomAsg()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    SplitNomAsg = Divisor(pagina, "SplitNomAsg");
    DBGridNomAsg = NuevaRejilla(SplitNomAsg, "DBGridNomAsg", &DataMod->TablaNomAsg);
    std::vector<CampoPersistente> columnas = {
        {"N", "Nº", 3, true, "", ""},
        {"ABREV", "Abrev.", 5, true, "", ""},
        {"ABREV8", "Abrev. larga", 8, true, "", ""},
        {"NOMBRE", "Nombre", 39, true, "", ""},
        {"POND", "Pond.", 5, true, "", "wwDBSpinEditPond"},
    };
    // The POND column names the spin-box editor fitted by Editores.
    DBGridNomAsg->EstablecerColumnas(columnas);
    // Enter moves to the next column rather than down, so a row can be typed left to right.
    DBGridNomAsg->FijarEnterSiguienteColumna(true);
    SplitNomAsg->addWidget(DBGridNomAsg);

    auto* lado = Panel(SplitNomAsg, "PanelColorAsig");
    auto* capaLado = new QVBoxLayout(lado);
    BColorAsig = new QPushButton(U("Color"), lado);
    BColorAsig->setObjectName(QStringLiteral("BColorAsig"));
    capaLado->addWidget(BColorAsig);
    // The four samples are made in one order and stacked in another below: outline sample, text
    // sample, solid sample, solid text sample.
    ShapeMuestra = Muestra(lado, "ShapeMuestra", "");
    ShapeMuestraSolido = Muestra(lado, "ShapeMuestraSolido", "");
    LabelMuestra = Muestra(lado, "LabelMuestra", "Texto");
    LabelMuestraSolido = Muestra(lado, "LabelMuestraSolido", "Texto");
    for (QLabel* l : {ShapeMuestra, LabelMuestra, ShapeMuestraSolido, LabelMuestraSolido}) capaLado->addWidget(l);
    capaLado->addStretch();
    SplitNomAsg->addWidget(lado);
    capa->addWidget(SplitNomAsg);
    return pagina;
}

// The teachers' page: the teacher's fields, the list box, and the sort choice over the navigator,
// with the assignment rows below.
QWidget* TMarcoDatosEntrada::CrearPestanaProfes()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(4, 4, 4, 0);
    auto* arriba = Panel(pagina, "PanelProfes");
    auto* fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* formulario = new QFormLayout;
    db::Cursor* t = &DataMod->TablaProf;
    // The last argument is the width in characters each edit is sized to: 4 for the code, 40 for
    // the name, 3 for the daily hours, 5 for the number.
    wwDBEditAbrevProf = Edicion(formulario, "wwDBEditAbrevProf", "Abreviatura:", t, "ABREV", 4);
    wwDBEditNomProf = Edicion(formulario, "wwDBEditNomProf", "Nombre:", t, "NOMBRE", 40);
    wwDBEditMaxHProf = Edicion(formulario, "wwDBEditMaxHProf", "Max. horas día:", t, "MAXHDIA", 3);
    wwDBEditMinHProf = Edicion(formulario, "wwDBEditMinHProf", "Min. horas día:", t, "MINHDIA", 3);
    wwDBEditNumProf = Edicion(formulario, "wwDBEditNumProf", "Número:", t, "N", 5);
    // The department is chosen from TablaDepart by its DEP value and written into the teacher's
    // DEPART field.
    wwDBLookupDepartProf = new ComboBusqueda;
    wwDBLookupDepartProf->setObjectName(QStringLiteral("wwDBLookupDepartProf"));
    wwDBLookupDepartProf->FijarLista(&DataMod->TablaDepart, "DEP");
    wwDBLookupDepartProf->Enlazar(t, "DEPART");
    formulario->addRow(U("Departamento:"), wwDBLookupDepartProf);
    // The stretch factors 3, 2 and 2 share the top row's width among the fields, the list box and
    // the right column.
    fila->addLayout(formulario, 3);
    LBAsigProf = new QListWidget(arriba);
    LBAsigProf->setObjectName(QStringLiteral("LBAsigProf"));
    fila->addWidget(LBAsigProf, 2);
    auto* derecha = new QVBoxLayout;
    OrdenProf = new QGroupBox(U("Ordenar por:"), arriba);
    auto* botones = new QVBoxLayout(OrdenProf);
    // Tags 1 to 4 follow the buttons' order from top to bottom.
    BNumProf = Orden(OrdenProf, botones, "BNumProf", "Número", 1);
    BAbrevProf = Orden(OrdenProf, botones, "BAbrevProf", "Abrev.", 2);
    BNombreProf = Orden(OrdenProf, botones, "BNombreProf", "Nombre", 3);
    BDepartProf = Orden(OrdenProf, botones, "BDepartProf", "Depart.", 4);
    derecha->addWidget(OrdenProf);
    // The navigator moves through TablaProf, the same table the fields above are bound to.
    wwDBNavigator1 = NavegadorEntidad(arriba, "wwDBNavigator1", t, "Insertar nuevo profesor", "Borrar profesor", "wwDBNavigator1Insert", "wwDBNavigator1Delete");
    derecha->addWidget(wwDBNavigator1);
    derecha->addStretch();
    fila->addLayout(derecha, 2);
    capa->addWidget(arriba);

    SplitProfes = Divisor(pagina, "SplitProfes");
    // The teachers', groups', rooms' and connections' pages each have their own grid over the same
    // TablaAsigEstruct.
    DBGridAsigProf = NuevaRejilla(SplitProfes, "DBGridAsigProf", &DataMod->TablaAsigEstruct);
    PonerDivisor(capa, SplitProfes, DBGridAsigProf, "PanelLadoProfes");
    return pagina;
}

// The groups' page follows the teachers' layout, without a list box.
QWidget* TMarcoDatosEntrada::CrearPestanaGrupos()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(4, 4, 4, 0);
    auto* arriba = Panel(pagina, "PanelGrupos");
    auto* fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* formulario = new QFormLayout;
    db::Cursor* t = &DataMod->TablaGrup;
    wwDBEditAbrevGrup = Edicion(formulario, "wwDBEditAbrevGrup", "Abreviatura:", t, "ABREV", 4);
    // Turn and group are sized for one character, level and pupils for five.
    wwDBEdit7 = Edicion(formulario, "wwDBEdit7", "Turno:", t, "TURNO", 1);
    wwDBEdit11 = Edicion(formulario, "wwDBEdit11", "Nivel:", t, "NIVEL", 5);
    wwDBEdit13 = Edicion(formulario, "wwDBEdit13", "Curso:", t, "CURSO", 3);
    wwDBEdit12 = Edicion(formulario, "wwDBEdit12", "Grupo:", t, "GRUPO", 1);
    wwDBEdit8 = Edicion(formulario, "wwDBEdit8", "Nº de alumnos:", t, "MAXALUM", 5);
    wwDBEdit1 = Edicion(formulario, "wwDBEdit1", "Número", t, "N", 5);
    fila->addLayout(formulario, 3);
    auto* derecha = new QVBoxLayout;
    OrdenGrup = new QGroupBox(U("Ordenar por:"), arriba);
    auto* botones = new QVBoxLayout(OrdenGrup);
    BNumGrup = Orden(OrdenGrup, botones, "BNumGrup", "Número", 1);
    BAbrevGrup = Orden(OrdenGrup, botones, "BAbrevGrup", "Abrev.", 2);
    BGrupGrup = Orden(OrdenGrup, botones, "BGrupGrup", "Grupo", 3);
    derecha->addWidget(OrdenGrup);
    wwDBNavigator2 = NavegadorEntidad(arriba, "wwDBNavigator2", t, "Insertar nuevo grupo", "Borrar grupo", "wwNavButton7", "wwNavButton8");
    derecha->addWidget(wwDBNavigator2);
    derecha->addStretch();
    fila->addLayout(derecha, 2);
    // This trailing stretch of 2 takes the list box's share of the row, so the fields keep the
    // same proportion of the width as on the teachers' page.
    fila->addStretch(2);
    capa->addWidget(arriba);

    SplitGrupos = Divisor(pagina, "SplitGrupos");
    DBGridAsigGrup = NuevaRejilla(SplitGrupos, "DBGridAsigGrup", &DataMod->TablaAsigEstruct);
    PonerDivisor(capa, SplitGrupos, DBGridAsigGrup, "PanelLadoGrupos");
    return pagina;
}

// The rooms' page follows the groups' layout, with the building as a one-character field.
QWidget* TMarcoDatosEntrada::CrearPestanaAulas()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(4, 4, 4, 0);
    auto* arriba = Panel(pagina, "PanelAulas");
    auto* fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* formulario = new QFormLayout;
    db::Cursor* t = &DataMod->TablaAula;
    wwDBEditAbrevAula = Edicion(formulario, "wwDBEditAbrevAula", "Abreviatura:", t, "ABREV", 4);
    wwDBEditNomAula = Edicion(formulario, "wwDBEditNomAula", "Nombre:", t, "NOMBRE", 40);
    wwDBEditMaxAAula = Edicion(formulario, "wwDBEditMaxAAula", "Max. alumnos", t, "MAXALUM", 5);
    wwDBEditNumAula = Edicion(formulario, "wwDBEditNumAula", "Número:", t, "N", 5);
    wwDBEdit2 = Edicion(formulario, "wwDBEdit2", "Edificio:", t, "EDIFICIO", 1);
    fila->addLayout(formulario, 3);
    auto* derecha = new QVBoxLayout;
    OrdenAula = new QGroupBox(U("Ordenar por:"), arriba);
    auto* botones = new QVBoxLayout(OrdenAula);
    // Here Tag 2 is the name and 3 the code, the reverse of the teachers' buttons; each group box
    // numbers its own buttons top to bottom.
    BNumAula = Orden(OrdenAula, botones, "BNumAula", "Número", 1);
    BNomAula = Orden(OrdenAula, botones, "BNomAula", "Nombre", 2);
    BAbrevAula = Orden(OrdenAula, botones, "BAbrevAula", "Abrev.", 3);
    BEdifAula = Orden(OrdenAula, botones, "BEdifAula", "Edificio", 4);
    derecha->addWidget(OrdenAula);
    wwDBNavigator3 = NavegadorEntidad(arriba, "wwDBNavigator3", t, "Insertar nueva aula", "Borrar aula", "wwNavButton21", "wwNavButton22");
    derecha->addWidget(wwDBNavigator3);
    derecha->addStretch();
    fila->addLayout(derecha, 2);
    fila->addStretch(2);
    capa->addWidget(arriba);

    SplitAulas = Divisor(pagina, "SplitAulas");
    DBGridAsigAula = NuevaRejilla(SplitAulas, "DBGridAsigAula", &DataMod->TablaAsigEstruct);
    PonerDivisor(capa, SplitAulas, DBGridAsigAula, "PanelLadoAulas");
    return pagina;
}

// The cross table of teachers against groups is built whole by PaginaPGA; only its table is kept
// in a member of its own.
QWidget* TMarcoDatosEntrada::CrearPestanaPGA()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    PaginaCruzada = new PaginaPGA(pagina);
    // The table is copied into the member so that code in this window can reach it without going
    // through the page.
    OvcTablePGA = PaginaCruzada->OvcTablePGA;
    capa->addWidget(PaginaCruzada);
    return pagina;
}

// The assignments' page: the full grid with a filter button in its corner, and a side panel
// holding the sessions edit.
QWidget* TMarcoDatosEntrada::CrearPestanaAsig()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    SplitAsig = Divisor(pagina, "SplitAsig");
    DBGridAsig = NuevaRejilla(SplitAsig, "DBGridAsig", &DataMod->TablaAsig);
    // The columns come from DataMod's CamposAsig, not from a list here.
    DBGridAsig->EstablecerColumnas(DataMod->CamposAsig);
    // N, subject, group and teacher say which row is which: they stay in
    // view when the grid scrolls sideways.
    DBGridAsig->FijarColumnasALaVista(4);
    SplitAsig->addWidget(DBGridAsig);
    // The filter button stands in the grid's top left corner.
    DBGridAsig->setCornerButtonEnabled(false);
    // As a child of the grid at (1, 1) and 16 by 16 pixels, the button covers the top-left corner
    // where the headers meet; it starts disabled, with a tooltip saying the filter is off.
    DBGridAsigIButton = new QToolButton(DBGridAsig);
    DBGridAsigIButton->setObjectName(QStringLiteral("DBGridAsigIButton"));
    DBGridAsigIButton->setText(QStringLiteral("F"));
    DBGridAsigIButton->setAutoRaise(true);
    DBGridAsigIButton->setToolTip(U("Filtro desactivado"));
    DBGridAsigIButton->setEnabled(false);
    DBGridAsigIButton->move(1, 1);
    DBGridAsigIButton->resize(16, 16); // sized to its letter with the grid's font
    auto* lado = Panel(SplitAsig, "PanelLadoAsig");
    auto* capaLado = new QVBoxLayout(lado);
    // The sessions edit is bound to TablaAsig's SESI field and shares the grids' key filter, but
    // it starts hidden.
    wwDBEditSesiones = new EditorCampo(lado);
    wwDBEditSesiones->setObjectName(QStringLiteral("wwDBEditSesiones"));
    wwDBEditSesiones->Enlazar(&DataMod->TablaAsig, "SESI");
    wwDBEditSesiones->FiltroTeclas = &TMarcoDatosEntrada::wwDBEditSesionesKeyPress;
    wwDBEditSesiones->hide();
    capaLado->addWidget(wwDBEditSesiones);
    capaLado->addStretch();
    SplitAsig->addWidget(lado);
    capa->addWidget(SplitAsig);
    return pagina;
}

// The distribution of subjects among teachers is one grid over TablaAsigProf filling the page.
QWidget* TMarcoDatosEntrada::CrearPestanaAsigProf()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    DBGridAsigDeProf = NuevaRejilla(pagina, "DBGridAsigDeProf", &DataMod->TablaAsigProf);
    DBGridAsigDeProf->EstablecerColumnas(ColumnasAsigProf());
    DBGridAsigDeProf->FijarColumnasALaVista(4); // N, subject, level, course
    capa->addWidget(DBGridAsigDeProf);
    return pagina;
}

// The connections' page: a navigator, the connection's number, its colour button and samples, and
// the assignment rows below.
QWidget* TMarcoDatosEntrada::CrearPestanaConex()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(4, 4, 4, 0);
    auto* arriba = Panel(pagina, "PanelConex");
    auto* fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(0, 0, 0, 0);
    NavegadorConex = new NavegadorDatos(arriba);
    NavegadorConex->setObjectName(QStringLiteral("NavegadorConex"));
    NavegadorConex->Enlazar(&DataMod->TablaConex);
    // Insert, delete, edit, save and cancel are hidden, so this navigator only moves between
    // connection rows; the other buttons stay.
    for (auto b : {NavegadorDatos::Insertar, NavegadorDatos::Borrar, NavegadorDatos::Editar,
                   NavegadorDatos::Grabar, NavegadorDatos::Cancelar})
        NavegadorConex->MostrarBoton(b, false);
    fila->addWidget(NavegadorConex);
    fila->addWidget(new QLabel(U("Nº de Conexión:"), arriba));
    EditNumConex = new EditorCampo(arriba);
    EditNumConex->setObjectName(QStringLiteral("EditNumConex"));
    EditNumConex->Enlazar(&DataMod->TablaConex, "ABREV");
    // Rebuilt from the rows whenever the tab is shown: a number typed here
    // would be lost.
    EditNumConex->FijarSoloLectura(true);
    // About six average characters plus 12 pixels for the frame; with characters 7 pixels wide on
    // average that is 7 * 6 + 12 = 54 pixels.
    EditNumConex->setMaximumWidth(EditNumConex->fontMetrics().averageCharWidth() * 6 + 12);
    fila->addWidget(EditNumConex);
    BColorConex = new QPushButton(U("Color"), arriba);
    BColorConex->setObjectName(QStringLiteral("BColorConex"));
    fila->addWidget(BColorConex);
    ShapeMuestraConex = Muestra(arriba, "ShapeMuestraConex", "");
    ShapeMuestraSolidoConex = Muestra(arriba, "ShapeMuestraSolidoConex", "");
    LabelMuestraConex = Muestra(arriba, "LabelMuestraConex", "Texto");
    LabelMuestraSolidoConex = Muestra(arriba, "LabelMuestraSolidoConex", "Texto");
    for (QLabel* l : {ShapeMuestraConex, LabelMuestraConex, ShapeMuestraSolidoConex, LabelMuestraSolidoConex})
        fila->addWidget(l);
    fila->addStretch();
    capa->addWidget(arriba);

    SplitConex = Divisor(pagina, "SplitConex");
    DBGridConex = NuevaRejilla(SplitConex, "DBGridConex", &DataMod->TablaAsigEstruct);
    PonerDivisor(capa, SplitConex, DBGridConex, "PanelLadoConex");
    return pagina;
}

// The summary of preferences: which kind of entity, which one of it, and below a read-only grid of
// cells.
QWidget* TMarcoDatosEntrada::CrearPestanaResPref()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(4, 4, 4, 0);
    auto* arriba = Panel(pagina, "PanelResPref");
    // The kinds on one line, the four patterns on the next.
    auto* lineas = new QVBoxLayout(arriba);
    lineas->setContentsMargins(0, 0, 0, 0);
    auto* fila = new QHBoxLayout;
    lineas->addLayout(fila);
    fila->addWidget(new QLabel(U("Preferencias de:"), arriba));
    // The kind buttons sit in the top row and share `arriba` as parent, so only one of them is
    // checked at a time.
    auto tipo = [&](const char* nombre, const char* texto, int tag) {
        auto* b = new QRadioButton(U(texto), arriba);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setProperty("Tag", tag);
        fila->addWidget(b);
        return b;
    };
    // The tags do not follow the buttons' order: groups are 2 and teachers 3, though teachers are
    // shown before groups.
    BResAsig = tipo("BResAsig", "Asignaturas", 1);
    BResProf = tipo("BResProf", "Profesores", 3);
    BResGrup = tipo("BResGrup", "Grupos", 2);
    BResAula = tipo("BResAula", "Aulas", 4);
    fila->addStretch();
    fila = new QHBoxLayout;
    lineas->addLayout(fila);
    // Each search combo picks by the list table's ABREV code and shows the given description; its
    // text field takes at most 4 characters, while the box is sized to show 5.
    auto busqueda = [&](const char* nombre, const char* etiqueta, db::Cursor* lista, const char* descripcion) {
        fila->addWidget(new QLabel(U(etiqueta), arriba));
        auto* c = new ComboBusqueda(arriba);
        c->setObjectName(QString::fromLatin1(nombre));
        c->FijarLista(lista, "ABREV", descripcion);
        FijarLargo(*c->lineEdit(), 4);
        c->setMinimumContentsLength(5);
        fila->addWidget(c);
        return c;
    };
    LookupResAsig = busqueda("LookupResAsig", "Asig:", &DataMod->TablaNomAsgList, "NOMBRE");
    LookupResProf = busqueda("LookupResProf", "Profesor:", &DataMod->TablaProfList, "NOMBRE");
    LookupResGrup = busqueda("LookupResGrup", "Grupo:", &DataMod->TablaGrupList, "TURNO+NIVEL+CURSO+GRUPO");
    LookupResAula = busqueda("LookupResAula", "Aula:", &DataMod->TablaAulaList, "NOMBRE");
    fila->addStretch();
    // The top panel is put inside a FranjaDesplazable rather than added straight to the page.
    capa->addWidget(new FranjaDesplazable(arriba, pagina));
    SGResPref = new TablaCeldas(pagina);
    SGResPref->setObjectName(QStringLiteral("SGResPref"));
    SGResPref->horizontalHeader()->hide();
    SGResPref->verticalHeader()->hide();
    // Both headers are hidden and rows are 18 pixels high; no gesture edits a cell.
    SGResPref->verticalHeader()->setDefaultSectionSize(18);
    SGResPref->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stretch 1 lets the cell grid take all the height below the top strip.
    capa->addWidget(SGResPref, 1);
    return pagina;
}

// The comments' page is a label over one memo filling the rest of the page.
QWidget* TMarcoDatosEntrada::CrearPestanaComent()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->addWidget(new QLabel(U("Comentarios generales privados a este archivo de datos"), pagina));
    MemoComent = new MemoDatos(pagina);
    MemoComent->setObjectName(QStringLiteral("MemoComent"));
    // With TAM_COMENTARIO 1 more than the text it holds, a full comment of TAM_COMENTARIO - 1
    // characters still leaves room for the terminator.
    MemoComent->FijarLongitudMaxima(TAM_COMENTARIO - 1); // the buffer and its terminator
    capa->addWidget(MemoComent, 1);
    return pagina;
}

// Builds the grids' menu and the cross table's menu; every action runs its handler through
// Protegido.
void TMarcoDatosEntrada::CrearMenus()
{
    // The keys are shown in the menu; the main window's Edit menu carries
    // the same keys for the whole window.
    auto item = [](QMenu* menu, const char* nombre, const char* texto, const char* atajo) {
        auto* a = new QAction(U(texto), menu);
        a->setObjectName(QString::fromLatin1(nombre));
        // A null or empty key string gives an item without a shortcut, as Preferencias has.
        if (atajo && *atajo) {
            a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
            // WidgetShortcut limits each key to the menu itself, so the same key elsewhere reaches
            // the main window's Edit menu rather than being taken twice.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        menu->addAction(a);
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Corta = item(PopupMenu1, "Corta", "Cor&tar", "Ctrl+X");
    Copia = item(PopupMenu1, "Copia", "&Copiar", "Ctrl+C");
    Pega = item(PopupMenu1, "Pega", "&Pegar", "Ctrl+V");
    Borra = item(PopupMenu1, "Borra", "&Borrar", "Ctrl+Del");
    Inserta = item(PopupMenu1, "Inserta", "&Insertar línea", "Ins");
    Suprime = item(PopupMenu1, "Suprime", "&Suprimir línea", "Ctrl+S");
    Recupera = item(PopupMenu1, "Recupera", "&Recuperar línea", "Ctrl+R");
    PopupMenu1->addSeparator();
    Filtro = item(PopupMenu1, "Filtro", "&Filtro", "Ctrl+F");
    Busca = item(PopupMenu1, "Busca", "B&uscar", "Ctrl+U");
    // Checkable, so the item shows a tick while it is on; only the press itself is wired here.
    Preferencias = item(PopupMenu1, "Preferencias", "&Preferencias", "");
    Preferencias->setCheckable(true);
    // Each handler runs inside Protegido, so all of the menu's commands go through it the same
    // way.
    connect(Corta, &QAction::triggered, this, [this] { Protegido([this] { Cortar(); }); });
    connect(Copia, &QAction::triggered, this, [this] { Protegido([this] { Copiar(); }); });
    connect(Pega, &QAction::triggered, this, [this] { Protegido([this] { Pegar(); }); });
    connect(Borra, &QAction::triggered, this, [this] { Protegido([this] { Borrar(); }); });
    connect(Inserta, &QAction::triggered, this, [this] { Protegido([this] { InsertarLinea(); }); });
    connect(Suprime, &QAction::triggered, this, [this] { Protegido([this] { SuprimirLinea(); }); });
    connect(Recupera, &QAction::triggered, this, [this] { Protegido([this] { RecuperarLinea(); }); });
    connect(Filtro, &QAction::triggered, this, [this] { Protegido([this] { ConmutarFiltro(); }); });
    connect(Busca, &QAction::triggered, this, [this] { Protegido([this] { BuscaClick(); }); });
    connect(Preferencias, &QAction::triggered, this, [this] { Protegido([this] { PreferenciasClick(); }); });

    // The second menu has only the four editing items, with names ending in PGA, and reaches the
    // same handlers as the first menu; its actions are not kept in members.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* cortar = item(PopupMenu2, "CortaPGA", "Cor&tar", "Ctrl+X");
    QAction* copiar = item(PopupMenu2, "CopiaPGA", "&Copiar", "Ctrl+C");
    QAction* pegar = item(PopupMenu2, "PegaPGA", "&Pegar", "Ctrl+V");
    QAction* borrar = item(PopupMenu2, "BorraPGA", "&Borrar", "Ctrl+Del");
    connect(cortar, &QAction::triggered, this, [this] { Protegido([this] { Cortar(); }); });
    connect(copiar, &QAction::triggered, this, [this] { Protegido([this] { Copiar(); }); });
    connect(pegar, &QAction::triggered, this, [this] { Protegido([this] { Pegar(); }); });
    connect(borrar, &QAction::triggered, this, [this] { Protegido([this] { Borrar(); }); });
}
