/*
 * Shows, in a maximised dialog, the timetable of each teacher, group and room that the change list
 * touches. Each half-period cell is coloured by whether a changed session leaves it, arrives in
 * it, or both. The free functions read ListaCambios through RecorrerCambios and paint one grid
 * cell at a time. The constructor's FormCreate builds one hidden grid per touched entity, each
 * holding a copy of that entity's change entries. On every show, FormActivate moves the grids into
 * the three tabs' scroll boxes and FormResize lays them out in rows. The buttons close the dialog
 * with 1, 2, 7 or 6, and Tag decides which buttons show.
 */
#include "solution/VerCambios.h"

#include "generator/ServiciosSolucion.h"
#include "platform/grid/RejillaDibujo.h"
#include "shell/Configuracion.h"
#include "solution/PintorCelda.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFormVerCambios* FormVerCambios = nullptr;

using rejilla::Lienzo;
using rejilla::Rect;
using rejilla::TextoWindows;

namespace {

// Legend and cell colours: aqua for a destination only, lime for an origin only, yellow for both.
const QColor Aqua(0, 255, 255), Lima(0, 255, 0), Amarillo(255, 255, 0);

// The change entries about sessions, in order: cell-text entries are
// skipped and the first free entry ends the list. Given the entries of one
// entity (CambiosDe), only those.
template <class F>
void RecorrerCambios(const std::vector<int>* entradas, F&& f)
{
    // Skips text entries and any entry whose session index ObtenerSesion rejects; f gets a
    // reference into ListaCambios itself, which CambiosDe relies on to recover the entry's index.
    auto visitar = [&](int i) {
        const Cambio& c = ListaCambios[i];
        if (c.Sesion == CAMBIO_TEXTO)
            return;
        if (const Sesion* s = ObtenerSesion(c.Sesion))
            f(c, *s);
    };
    if (entradas) {
        for (int i : *entradas)
            visitar(i);
        return;
    }
    // Without a given list the scan stops at the first entry whose session is -1, so entries after
    // such a gap are never seen.
    for (int i = 0; i < CAPACIDAD_CAMBIOS && ListaCambios[i].Sesion != -1; ++i)
        visitar(i);
}

// Does the session stand in this entity's timetable for the colours?
bool EsDeLaEntidad(const EntidadHorario* lista, int e, const Sesion& s)
{
    // A teacher or room counts when it is the session's own or the one chosen for it; groups have
    // only their own.
    if (lista == ListaProf)
        return s.Prof == e || s.ProfElegido == e;
    if (lista == ListaGrup)
        return s.Grup == e;
    if (lista == ListaAula)
        return s.Aula == e || s.AulaElegida == e;
    return false;
}

QColor ColorCambio(const EntidadHorario* lista, int e, int hueco, const QColor& otro, const std::vector<int>* entradas)
{
    bool origen = false, destino = false;
    RecorrerCambios(entradas, [&](const Cambio& c, const Sesion& s) {
        if (!EsDeLaEntidad(lista, e, s))
            return;
        // A position covers the slots from the start up to Duracion slots later: HuecoViejo 10
        // with Duracion 2 marks slots 10 and 11 as origin. A negative position marks nothing.
        origen = origen || (c.HuecoViejo >= 0 && c.HuecoViejo <= hueco && hueco < c.HuecoViejo + s.Duracion);
        destino = destino || (c.HuecoNuevo >= 0 && c.HuecoNuevo <= hueco && hueco < c.HuecoNuevo + s.Duracion);
    });
    // Origin takes precedence in the order below, and a slot with no covering change keeps the
    // caller's colour.
    if (origen && destino)
        return Amarillo;
    if (origen)
        return Lima;
    if (destino)
        return Aqua;
    return otro;
}

// The font of the change view's cells.
QFont FuenteCambios()
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSize(7);
    return fuente;
}

// Columns 32 pixels wide, or wider where a subject code written 8 pixels in
// would not stand whole 2 pixels short of the cell's edge.
int AnchoColumnaCambios()
{
    const QFontMetrics medida(FuenteCambios());
    const double mayor = AnchoMayorItem(ItemCelda::As4, false, true, [&](const std::string& texto) {
        return double(medida.horizontalAdvance(TextoWindows(texto)));
    });
    // The 8 pixels are the text's left offset in DibujarCeldaCambios. For example, a widest code
    // of 25.3 pixels gives 8 + 26 + 2 = 36 pixels, and anything up to 22 pixels keeps the minimum
    // of 32.
    return std::max(32, 8 + int(std::ceil(mayor)) + 2);
}

QString Abrev(int sesion)
{
    const Sesion* s = ObtenerSesion(sesion);
    // An empty text for a missing session or a subject index outside ListaNomAsg.
    if (!s || s->Asig < 0 || s->Asig >= NumNomAsg)
        return {};
    return TextoWindows(ListaNomAsg[s->Asig].ABREV, sizeof ListaNomAsg[s->Asig].ABREV);
}

void LineasTexto(Lienzo& l, int texto, const Rect& mitad, int lineas)
{
    const TextoCelda* t = ObtenerTextoCelda(texto);
    if (!t)
        return;
    int y = mitad.top;
    // Draws up to `lineas` of the text's five lines, one text height apart. Empty lines are
    // skipped without using up a line or leaving a gap.
    for (int k = 0; k < 5 && lineas > 0; ++k) {
        const QString linea = TextoWindows(t->Lineas[k], sizeof t->Lineas[k]);
        if (linea.isEmpty())
            continue;
        l.TextoRect(mitad, mitad.left, y, linea);
        y += l.AltoTexto();
        --lineas;
    }
}

} // namespace

std::vector<int> EntidadesConCambios(const EntidadHorario* lista)
{
    const int cuenta = CuentaEntidades(lista);
    // One flag per entity, so an entity reached through several fields or changes is listed once,
    // in index order.
    std::vector<char> marcadas(std::max(cuenta, 0), 0);
    auto marcar = [&](int e) {
        // Indexes from PATRON up are never marked, and neither are indexes outside the array.
        if (e >= 0 && e < PATRON && e < cuenta)
            marcadas[e] = 1;
    };
    RecorrerCambios(nullptr, [&](const Cambio&, const Sesion& s) {
        // Teachers are collected through the own, chosen and reassigned fields, while
        // EsDeLaEntidad matches only the own and chosen ones.
        if (lista == ListaProf) {
            marcar(s.ProfElegido);
            marcar(s.Prof);
            marcar(s.ProfReasig);
        } else if (lista == ListaGrup) {
            marcar(s.Grup);
        } else if (lista == ListaAula) {
            marcar(s.AulaElegida);
            marcar(s.Aula);
        }
    });
    std::vector<int> entidades;
    for (int e = 0; e < cuenta; ++e)
        if (marcadas[e])
            entidades.push_back(e);
    return entidades;
}

std::vector<int> CambiosDe(const EntidadHorario* lista, int entidad)
{
    std::vector<int> entradas;
    RecorrerCambios(nullptr, [&](const Cambio& c, const Sesion& s) {
        if (EsDeLaEntidad(lista, entidad, s))
            entradas.push_back(static_cast<int>(&c - ListaCambios));
    });
    return entradas;
}

int SesionEntrante(const EntidadHorario* lista, int entidad, int hueco, const std::vector<int>* entradas)
{
    int resultado = -1;
    RecorrerCambios(entradas, [&](const Cambio& c, const Sesion& s) {
        // Only the session's own teacher, group or room is compared here, not a chosen one. When
        // several entries cover the slot, the last one in the list wins.
        const int campo = lista == ListaProf ? s.Prof : lista == ListaGrup ? s.Grup : lista == ListaAula ? s.Aula : -1;
        if (campo == entidad && c.HuecoNuevo >= 0 && c.HuecoNuevo <= hueco && hueco < c.HuecoNuevo + s.Duracion)
            resultado = c.Sesion;
    });
    return resultado;
}

void DibujarCeldaCambios(Lienzo& l, const EntidadHorario* lista, int e, int c, int r, const Rect& R, int alto,
                         const std::vector<int>* entradas)
{
    // The font is set before the header checks, so every cell drawn for a valid entity paints in
    // the change font.
    if (e < 0 || e >= CuentaEntidades(lista))
        return;
    l.FijarFuente(FuenteCambios());
    if (c == 0 && r == 0)
        return;
    if (c == 0) {
        // Row r shows the hour label at even index 2 * (r - 1), so row 1 reads label 0 and row 3
        // reads label 4.
        const int registro = 2 * (r - 1);
        if (registro >= 0 && registro < 40)
            l.TextoRect(R, R.left + 3, R.top, TextoWindows(EtiquetasHoras[registro].Texto, sizeof EtiquetasHoras[registro].Texto));
        return;
    }
    if (r == 0) {
        // Day headers show at most four characters, and only for the first seven columns.
        if (c - 1 < 7)
            l.TextoRect(R, R.left, R.top, TextoWindows(NombresDias[c - 1], sizeof NombresDias[c - 1]).left(4));
        return;
    }
    const int d = c - 1, p = r - 1;
    if (d >= NumDias || p >= NumHoras || !lista[e].Ocupacion)
        return;
    // Two slots per period: with NumHoras 6, day 1 and period 2 give s0 = 12 + 4 = 16 and s1 = 17.
    const int s0 = d * NumHoras * 2 + 2 * p;
    const int s1 = s0 + 1;
    // A session arriving by a change is shown in place of what the occupancy grid holds at that
    // slot. Any negative occupancy value becomes -1.
    auto sesionEn = [&](int h) {
        int s = lista[e].Ocupacion[h];
        if (s < 0)
            s = -1;
        const int entrante = SesionEntrante(lista, e, h, entradas);
        return entrante != -1 ? entrante : s;
    };
    const int ses0 = sesionEn(s0);
    // Without half periods the second half is never looked at, and the cell is drawn as one half.
    const int ses1 = MediasHoras ? sesionEn(s1) : -1;
    const int t0 = BuscarTextoCelda(d, 2 * p, lista, e);
    const int t1 = BuscarTextoCelda(d, 2 * p + 1, lista, e);

    int lineas1 = 1, lineas2 = 0;
    if (MediasHoras) {
        lineas2 = 1;
        // The first half may use two lines when one session spans both halves, or when only the
        // first half has a free text. The second half then draws nothing.
        if ((ses0 >= 0 && ses0 == ses1) || (t0 >= 0 && t1 < 0)) {
            lineas1 = 2;
            lineas2 = 0;
        }
    }
    Rect mitad1 = R;
    // With half periods the top half takes half of alto, which FormCreate doubled for this case.
    if (MediasHoras)
        mitad1.bottom = R.top + alto / 2;
    const QColor pincel = l.ColorPincel;
    const QColor letra = l.ColorFuente;
    auto marca = [&](const Rect& mitad, int h) {
        // The entity's Cuadro character for the slot is drawn in a 6-pixel strip at the cell's
        // left; it is '.' when the entity has no Cuadro.
        const char m = lista[e].Cuadro ? lista[e].Cuadro[h] : '.';
        l.TextoRect({mitad.left + 2, mitad.top, mitad.left + 8, mitad.bottom}, mitad.left + 2, mitad.top,
                    TextoWindows(std::string_view(&m, 1)));
    };

    l.ColorPincel = ColorCambio(lista, e, s0, pincel, entradas);
    l.Rellenar(mitad1);
    marca(mitad1, s0);
    const bool algo0 = ses0 >= 0 || t0 >= 0;
    const bool algo1 = MediasHoras && (ses1 >= 0 || t1 >= 0);
    if (algo0) {
        if (ses0 >= 0)
            l.TextoRect(mitad1, mitad1.left + 8, mitad1.top, Abrev(ses0));
        else
            LineasTexto(l, t0, mitad1, lineas1);
    }
    if (MediasHoras) {
        const Rect mitad2{R.left, mitad1.bottom, R.right, R.bottom};
        l.ColorPincel = ColorCambio(lista, e, s1, pincel, entradas);
        l.Rellenar(mitad2);
        marca(mitad2, s1);
        // The second half repeats nothing when the same session continues into it with no text of
        // its own. A different session there gets its own code and a line dividing the halves.
        if (algo1 && !(ses1 >= 0 && ses1 == ses0 && t1 < 0)) {
            if (ses1 < 0) {
                LineasTexto(l, t1, mitad2, lineas2);
            } else {
                l.TextoRect(mitad2, mitad2.left + 8, mitad2.top, Abrev(ses1));
                l.Linea(R.left, mitad2.top, R.right, mitad2.top);
            }
        }
    }
    // Restores the canvas colours, so the fills of one cell do not leak into the next cell drawn.
    l.ColorPincel = pincel;
    l.ColorFuente = letra;
}

// ---- The window -----------------------------------------------------------------------

TFormVerCambios::TFormVerCambios(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormVerCambios"));
    setWindowTitle(QStringLiteral("Cambios"));
    // The help context is stored as a property for whatever reads contextoAyuda.
    setProperty("contextoAyuda", 1065);
    // The whole screen also where nothing maximises it (no window manager).
    if (const QScreen* pantalla = owner ? owner->screen() : QGuiApplication::primaryScreen())
        setGeometry(pantalla->availableGeometry());
    // Requesting the maximised state after setting the geometry to the available area gives a
    // full-screen window either way.
    setWindowState(Qt::WindowMaximized);

    arriba_ = new QWidget(this);
    auto* fila = new QHBoxLayout(arriba_);
    fila->setContentsMargins(4, 2, 4, 2);
    auto leyenda = [&](QFrame*& forma, QLabel*& etiqueta, const QColor& color, const char* texto) {
        forma = new QFrame(arriba_);
        forma->setFixedSize(24, 14);
        forma->setFrameShape(QFrame::Box);
        forma->setAutoFillBackground(true);
        QPalette paleta = forma->palette();
        paleta.setColor(QPalette::Window, color);
        forma->setPalette(paleta);
        etiqueta = new QLabel(QString::fromUtf8(texto), arriba_);
        QPalette azul = etiqueta->palette();
        azul.setColor(QPalette::WindowText, Qt::blue);
        etiqueta->setPalette(azul);
        fila->addWidget(forma);
        fila->addWidget(etiqueta);
        fila->addSpacing(12);
    };
    leyenda(Shape1, Label1, Aqua, "Destino");
    leyenda(Shape2, Label2, Lima, "Origen");
    leyenda(Shape3, Label3, Amarillo, "Origen y destino");
    fila->addStretch(1);
    auto boton = [&](QPushButton*& b, const char* nombre, const char* texto, int resultado) {
        b = new QPushButton(QString::fromUtf8(texto), arriba_);
        b->setObjectName(QString::fromLatin1(nombre));
        fila->addWidget(b);
        // Each button ends the dialog with its own result, and the caller reads that result as the
        // placement answer.
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
    };
    boton(BPoner, "BPoner", "&Poner", 1);
    boton(BCancel, "BCancel", "&No \nponer", 2);
    boton(BAlto, "BAlto", "&Alto", 7);
    // Its own click does nothing more than close with its result.
    boton(BPonerDesplazadas, "BPonerDesplazadas", "Poner\ndesplazadas\n(&Generar)", 6);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto pagina = [&](QWidget*& tab, QScrollArea*& caja, const char* nombre, const char* titulo) {
        tab = new QWidget(PageControl1);
        tab->setObjectName(QString::fromLatin1(nombre));
        caja = new QScrollArea(tab);
        caja->setWidget(new QWidget(caja));
        caja->setWidgetResizable(false);
        auto* l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(caja);
        PageControl1->addTab(tab, QString::fromUtf8(titulo));
    };
    pagina(TabProfes, ScrollBoxProfes, "TabProfes", "Profesores");
    pagina(TabGrupos, ScrollBoxGrupos, "TabGrupos", "Grupos");
    pagina(TabAulas, ScrollBoxAulas, "TabAulas", "Aulas");
    // FormCreate must run here, before the minimum size, because it computes anchoRejilla_ and
    // altoRejilla_.
    FormCreate();
    // Never smaller than the legend, the buttons and one grid.
    setMinimumSize(std::max(arriba_->sizeHint().width(), anchoRejilla_ + 40),
                   std::max(25, arriba_->sizeHint().height()) + PageControl1->tabBar()->sizeHint().height() +
                       altoRejilla_ + 50);
}

void TFormVerCambios::FormCreate()
{
    for (Tipo& t : tipos_)
        t = Tipo{};
    // The column width depends on the widest subject code, so it is measured once per dialog.
    anchoColumna_ = AnchoColumnaCambios();
    altoFila_ = 12;
    anchoRejilla_ = NumDias * anchoColumna_ + 28;
    // Each period row takes 13 pixels plus 21 for the header. With NumHoras 6 that is 99; half
    // periods add 72 for 171, and the row height becomes 24.
    altoRejilla_ = (altoFila_ + 1) * NumHoras + 21;
    if (MediasHoras) {
        altoRejilla_ += NumHoras * 12;
        altoFila_ *= 2;
    }
    EntidadHorario* listas[3] = {ListaProf, ListaGrup, ListaAula};
    for (int k = 0; k < 3; ++k) {
        Tipo& t = tipos_[k];
        for (int e : EntidadesConCambios(listas[k])) {
            auto* rejilla = new rejilla::RejillaDibujo(this);
            auto* etiqueta = new QLabel(this);
            PrepararRejilla(rejilla, etiqueta);
            // The tag encodes the type and the entity: group 5 gives 2005 and teacher 0 gives
            // 1000.
            rejilla->setProperty("Tag", (k + 1) * 1000 + e);
            const EntidadHorario& ent = listas[k][e];
            const QString titulo = k == 0 ? QStringLiteral(" (%1)-%2")
                                                .arg(TextoWindows(ent.ABREV, sizeof ent.ABREV),
                                                     TextoWindows(ent.NOMBRE, sizeof ent.NOMBRE))
                                          : QStringLiteral(" %1").arg(TextoWindows(ent.ABREV, sizeof ent.ABREV));
            // A name longer than the grid is wide ends in "..." and shows whole as the tip.
            const QFontMetrics fm = etiqueta->fontMetrics();
            // PrepararRejilla has already fixed the label's width, so the elision width is known
            // here, less half an 'x' of margin.
            const int ancho = etiqueta->contentsRect().width() - fm.horizontalAdvance(QLatin1Char('x')) / 2;
            etiqueta->setText(fm.elidedText(titulo, Qt::ElideRight, ancho));
            etiqueta->setToolTip(titulo.trimmed());
            EntidadHorario* lista = listas[k];
            // Each cell looks at the entity's own entries only: a change of a
            // whole school's period paints as fast as one of a few sessions.
            rejilla->AlDibujarCelda = [this, lista, e, entradas = CambiosDe(lista, e)](Lienzo& l, int c, int r,
                                                                                       const Rect& rect, int) {
                DibujarCeldaCambios(l, lista, e, c, r, rect, altoFila_, &entradas);
            };
            t.rejillas.push_back(rejilla);
            t.etiquetas.push_back(etiqueta);
            t.entidades.push_back(e);
            // Grids start hidden under the dialog and only FormActivate places them in the tabs.
            rejilla->hide();
            etiqueta->hide();
        }
    }
}

void TFormVerCambios::PrepararRejilla(rejilla::RejillaDibujo* r, QLabel* etiqueta)
{
    r->setFrameShape(QFrame::NoFrame);
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With default drawing off, AlDibujarCelda paints every cell, headers included.
    r->DibujoPorDefecto = false;
    r->setFocusPolicy(Qt::NoFocus);
    r->FijarAnchoPorDefecto(anchoColumna_);
    r->FijarAltoPorDefecto(altoFila_);
    r->FijarColumnas(NumDias + 1);
    r->FijarFilas(NumHoras + 1);
    // Column 0 and row 0 are the hour and day headers, narrower and lower than the body cells.
    r->FijarAnchoColumna(0, 18);
    r->FijarAltoFila(0, 16);
    r->setFixedSize(anchoRejilla_, altoRejilla_);
    etiqueta->setFixedSize(anchoRejilla_, 16);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSize(8);
    etiqueta->setFont(fuente);
    QPalette azul = etiqueta->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    etiqueta->setPalette(azul);
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TFormVerCambios::FormActivate()
{
    // Tag is read on each show: 1 hides Alto, and 2 relabels the refusal as "Seguir buscando" and
    // hides PonerDesplazadas.
    if (Tag == 1)
        BAlto->hide();
    if (Tag == 2) {
        BCancel->setText(QStringLiteral("Seguir\n &buscando"));
        BPonerDesplazadas->hide();
    }
    QScrollArea* cajas[3] = {ScrollBoxProfes, ScrollBoxGrupos, ScrollBoxAulas};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < tipos_[k].Usadas(); ++i) {
            // Reparenting hides a widget, so each grid and label is shown again after the move.
            tipos_[k].rejillas[i]->setParent(cajas[k]->widget());
            tipos_[k].etiquetas[i]->setParent(cajas[k]->widget());
            tipos_[k].rejillas[i]->show();
            tipos_[k].etiquetas[i]->show();
        }
    }
    FormResize();
}

void TFormVerCambios::FormResize()
{
    const int arriba = std::max(25, arriba_->sizeHint().height());
    arriba_->setGeometry(0, 0, width(), arriba);
    PageControl1->setGeometry(0, arriba, width(), std::max(0, height() - arriba));
    // Grids per row come from the tab width: 1000 pixels with 250-pixel grids gives 980 / 260 = 3.
    const int n = (PageControl1->width() - 20) / (anchoRejilla_ + 10);
    if (n <= 0)
        return; // not one grid fits a row: they stay where they were
    QScrollArea* cajas[3] = {ScrollBoxProfes, ScrollBoxGrupos, ScrollBoxAulas};
    for (int k = 0; k < 3; ++k) {
        int ancho = 0, alto = 0;
        for (int i = 0; i < tipos_[k].Usadas(); ++i) {
            const int fila = i / n, columna = i % n;
            const int x = (anchoRejilla_ + 5) * columna + 5;
            // Each row of grids is altoRejilla_ + 20 pixels tall, with the label at 2 pixels and
            // the grid at 20 pixels from its top.
            tipos_[k].rejillas[i]->move(x, (altoRejilla_ + 20) * fila + 20);
            tipos_[k].etiquetas[i]->move(x, (altoRejilla_ + 20) * fila + 2);
            ancho = std::max(ancho, x + anchoRejilla_ + 5);
            alto = std::max(alto, (altoRejilla_ + 20) * (fila + 1) + 5);
        }
        // The scroll content is sized to the grids' extent, since the scroll area does not resize
        // its widget itself.
        cajas[k]->widget()->resize(ancho, alto);
    }
}

void TFormVerCambios::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // FormActivate runs on every show, so Tag can be set between showings and the buttons follow
    // it.
    FormActivate();
}

void TFormVerCambios::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    // The grids are laid out again on every resize, so the number per row follows the window's
    // width.
    FormResize();
}
