#include "platform/report/Informe.h"

#include "platform/report/FuentesInforme.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace informe {

QSizeF TamanoHoja(Papel papel, Orientacion orientacion)
{
    const double ancho = MmAPixeles(papel == Papel::A3 ? 297 : 210);
    const double alto = MmAPixeles(papel == Papel::A3 ? 420 : 297);
    return orientacion == Orientacion::Horizontal ? QSizeF(alto, ancho) : QSizeF(ancho, alto);
}

// ---- Controls -----------------------------------------------------------------

void Etiqueta::FijarTexto(const QString& texto)
{
    Caption = texto;
    if (AutoSize)
        Width = Informe::AnchoTexto(fuente, texto);
}

void Etiqueta::Componer(double x, double y, Pagina& pagina, const Contexto&) const
{
    if (Caption.isEmpty() && Transparente)
        return;
    Elemento e;
    e.tipo = Elemento::Tipo::Texto;
    e.caja = QRectF(x + Left, y + Top, Width, Height);
    e.fuente = fuente;
    e.alineacion = alineacion;
    e.opaco = !Transparente;
    e.colorFondo = ColorFondo;
    if (!VariasLineas) {
        e.texto = Caption;
        pagina.elementos.push_back(std::move(e));
        return;
    }
    // A memo: its box first when opaque, then one text per line that fits
    // whole in its height.
    if (e.opaco)
        pagina.elementos.push_back(e);
    e.opaco = false;
    const double alto = Informe::AltoTexto(fuente, Caption);
    double top = y + Top;
    for (const QString& linea : Informe::LineasDeParrafo(fuente, Caption, Width)) {
        if (top + alto > y + Top + Height + 1e-6)
            break;
        if (!linea.isEmpty()) {
            e.caja = QRectF(x + Left, top, Width, alto);
            e.texto = linea;
            pagina.elementos.push_back(e);
        }
        top += alto;
    }
}

void DatoSistema::Componer(double x, double y, Pagina& pagina, const Contexto& contexto) const
{
    QString valor;
    switch (dato) {
    case Dato::NumeroPagina: valor = QString::number(contexto.pagina); break;
    case Dato::NumeroDetalle: valor = QString::number(contexto.detalle); break;
    case Dato::Fecha: valor = contexto.momento.toString(QStringLiteral("dd/MM/yyyy")); break;
    case Dato::Hora: valor = contexto.momento.toString(QStringLiteral("HH:mm:ss")); break;
    case Dato::FechaHora: valor = contexto.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); break;
    }
    Etiqueta texto(*this);
    texto.Caption = Prefijo + valor;
    if (AutoSize)
        texto.Width = Informe::AnchoTexto(fuente, texto.Caption);
    texto.Etiqueta::Componer(x, y, pagina, contexto);
}

void Forma::Componer(double x, double y, Pagina& pagina, const Contexto&) const
{
    Elemento e;
    e.caja = QRectF(x + Left, y + Top, Width, Height);
    e.colorPincel = ColorPincel;
    e.estiloPincel = estiloPincel;
    e.pluma = pluma;
    if (tipo == Tipo::LineaHorizontal) {
        if (pluma == EstiloPluma::Transparente)
            return;
        e.tipo = Elemento::Tipo::Linea;
    } else {
        if (pluma == EstiloPluma::Transparente && estiloPincel == EstiloPincel::Transparente)
            return;
        e.tipo = Elemento::Tipo::Rectangulo;
    }
    pagina.elementos.push_back(std::move(e));
}

void Banda::EnviarAtras(const Control* control)
{
    auto it = std::find_if(controles_.begin(), controles_.end(),
                           [&](const std::unique_ptr<Control>& c) { return c.get() == control; });
    if (it == controles_.end())
        return;
    std::unique_ptr<Control> c = std::move(*it);
    controles_.erase(it);
    controles_.insert(controles_.begin(), std::move(c));
}

// ---- Report -------------------------------------------------------------------

struct Informe::Estado {
    ModeloPaginas modelo;
    Pagina* pagina = nullptr;
    double y = 0;              // top of the next band
    double arribaColumnas = 0; // top of the detail area under the page header
    int columna = 0;
    int bandasEnPagina = 0;    // bands placed under the page header
    // What the page held before the last band placed on it.
    size_t elementosAntes = 0;
    int recortadosAntes = 0;
    Contexto contexto;
    PaginaColumnas tramo;      // the data columns of this pass
    int paginaColumnas = 0;
};

Informe::Informe() = default;
Informe::~Informe() = default;

double Informe::AnchoUtil() const
{
    return std::max(0.0, TamanoPagina().width() - MargenIzquierdo - MargenDerecho);
}

double Informe::AltoUtil() const
{
    return std::max(0.0, TamanoPagina().height() - MargenSuperior - MargenInferior);
}

double Informe::AnchoBanda() const
{
    const int columnas = std::max(1, Columnas);
    return std::max(0.0, (AnchoUtil() - (columnas - 1) * EspacioColumnas) / columnas);
}

Banda* Informe::AnadirSubDetalle()
{
    subdetalles_.push_back(std::make_unique<Banda>(TipoBanda::SubDetalle));
    return subdetalles_.back().get();
}

namespace {
// The metrics of each font asked for, and the widths of the texts measured
// in it: reports measure the same few fonts and many equal texts, page after
// page.
struct Medidas {
    Fuente fuente;
    QFontMetricsF metricas;
    QHash<QString, double> anchos;
};
Medidas& MedidasDe(const Fuente& fuente)
{
    static std::vector<std::unique_ptr<Medidas>> todas;
    static Medidas* ultima = nullptr;
    auto misma = [&](const Medidas& m) {
        return m.fuente.puntos == fuente.puntos && m.fuente.negrita == fuente.negrita && m.fuente.familia == fuente.familia;
    };
    if (ultima && misma(*ultima))
        return *ultima;
    for (const auto& m : todas)
        if (misma(*m))
            return *(ultima = m.get());
    todas.push_back(std::make_unique<Medidas>(Medidas{fuente, QFontMetricsF(FuenteQt(fuente), Lienzo96()), {}}));
    return *(ultima = todas.back().get());
}
constexpr qsizetype MaxAnchosGuardados = 200000;
} // namespace

double Informe::AltoTexto(const Fuente& fuente, const QString& texto)
{
    (void)texto; // the height of a line does not depend on its characters
    return MedidasDe(fuente).metricas.height();
}

double Informe::AnchoTexto(const Fuente& fuente, const QString& texto)
{
    Medidas& m = MedidasDe(fuente);
    if (const auto it = m.anchos.constFind(texto); it != m.anchos.constEnd())
        return *it;
    const double ancho = m.metricas.horizontalAdvance(texto) + 1;
    if (m.anchos.size() < MaxAnchosGuardados)
        m.anchos.insert(texto, ancho);
    return ancho;
}

QString Informe::TextoQueCabe(const Fuente& fuente, const QString& texto, double ancho)
{
    if (AnchoTexto(fuente, texto) <= ancho + 1e-6)
        return texto;
    // Whole characters only: a surrogate pair or a combining mark goes with
    // the letter before it.
    QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, texto);
    qsizetype fin = 0;
    for (qsizetype p = letras.toNextBoundary(); p > 0; p = letras.toNextBoundary()) {
        if (AnchoTexto(fuente, texto.left(p)) > ancho + 1e-6)
            break;
        fin = p;
    }
    return texto.left(fin);
}

std::vector<QString> Informe::LineasDeParrafo(const Fuente& fuente, const QString& texto, double ancho)
{
    std::vector<QString> lineas;
    QString parrafo = texto;
    parrafo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    parrafo.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout disposicion(parrafo, FuenteQt(fuente), Lienzo96());
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicion.setTextOption(opcion);
    disposicion.beginLayout();
    for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
        // The report's measure adds a pixel to every text.
        l.setLineWidth(std::max(0.0, ancho - 1));
        QString linea = parrafo.mid(l.textStart(), l.textLength());
        while (!linea.isEmpty() && (linea.back().isSpace() || linea.back() == QChar::LineSeparator))
            linea.chop(1);
        lineas.push_back(linea);
    }
    disposicion.endLayout();
    return lineas;
}

std::vector<Informe::PaginaColumnas> Informe::PaginasColumnas() const
{
    // The extent of every data column over the bands.
    std::map<int, std::pair<double, double>> columnas;
    auto medir = [&](const Banda& banda) {
        for (const auto& c : banda.Controles()) {
            if (c->Columna < 0 || !c->Enabled)
                continue;
            auto [it, nueva] = columnas.try_emplace(c->Columna, c->Left, c->Left + c->Width);
            if (!nueva) {
                it->second.first = std::min(it->second.first, c->Left);
                it->second.second = std::max(it->second.second, c->Left + c->Width);
            }
        }
    };
    for (const Banda* b : {&CabeceraPagina, &Detalle, &Resumen})
        medir(*b);
    for (const auto& b : subdetalles_)
        medir(*b);
    const int todas = columnas.empty() ? 0 : columnas.rbegin()->first + 1;
    if (columnas.empty() || Columnas > 1)
        return {{0, todas, 0}};

    // Each page takes the columns that fit the band, the first of them
    // where the first column of the report stands.
    const double ancho = AnchoBanda();
    double inicio = columnas.begin()->second.first;
    for (const auto& [c, extension] : columnas)
        inicio = std::min(inicio, extension.first);
    std::vector<PaginaColumnas> paginas;
    for (auto it = columnas.begin(); it != columnas.end();) {
        PaginaColumnas p;
        p.desde = paginas.empty() ? 0 : it->first;
        p.desplazamiento = paginas.empty() ? 0 : inicio - it->second.first;
        auto fin = std::next(it);
        while (fin != columnas.end() && fin->second.second + p.desplazamiento <= ancho + 1e-6)
            ++fin;
        p.hasta = fin == columnas.end() ? todas : fin->first;
        paginas.push_back(p);
        it = fin;
    }
    return paginas;
}

namespace {

// Detail and sub-detail bands are a detail column wide and go down the
// detail columns; the others are the page's width.
bool EnColumnas(TipoBanda tipo) { return tipo == TipoBanda::Detalle || tipo == TipoBanda::SubDetalle; }

// Keeps an element within `limite`: a shape is cut to it; a text keeps
// the whole characters that fit what is left of its box, and is left out
// when its line's height does not fit. False when nothing is left.
bool Recortar(Elemento& e, const QRectF& limite, int& recortados)
{
    constexpr double eps = 1e-6;
    QRectF caja = e.caja;
    if (e.tipo != Elemento::Tipo::Texto) {
        if (e.tipo == Elemento::Tipo::Linea) {
            const double y = caja.center().y();
            if (y < limite.top() - eps || y > limite.bottom() + eps)
                return false;
            caja.setLeft(std::max(caja.left(), limite.left()));
            caja.setRight(std::min(caja.right(), limite.right()));
        } else {
            caja = caja.intersected(limite);
        }
        if (caja.width() <= eps && caja.height() <= eps)
            return false;
        e.caja = caja;
        return true;
    }
    // The line is drawn whole, below its box if the box is lower.
    const double alto = Informe::AltoTexto(e.fuente, e.texto);
    const double izquierda = std::max(caja.left(), limite.left());
    const double derecha = std::min(caja.right(), limite.right());
    if (caja.top() < limite.top() - eps || caja.top() + alto > limite.bottom() + eps || derecha - izquierda <= eps) {
        recortados += e.texto.isEmpty() ? 0 : 1;
        return false;
    }
    const bool cortado = izquierda > caja.left() + eps || derecha < caja.right() - eps;
    caja.setBottom(std::min(caja.bottom(), limite.bottom()));
    caja.setLeft(izquierda);
    caja.setRight(derecha);
    const QString texto = Informe::TextoQueCabe(e.fuente, e.texto, caja.width());
    if (cortado && texto != e.texto)
        ++recortados;
    if (texto.isEmpty() && !e.opaco)
        return false;
    e.texto = texto;
    e.caja = caja;
    return true;
}

} // namespace

namespace {
// Whether a control lies in the piece of its band from `desde` to `hasta`:
// a text when it begins there, a shape when it reaches into it.
bool EnTramo(const Control& c, double desde, double hasta)
{
    constexpr double eps = 1e-6;
    if (c.Top >= hasta - eps)
        return false;
    if (dynamic_cast<const Forma*>(&c))
        return c.Top + c.Height > desde + eps;
    return c.Top >= desde - eps;
}
// A control of a later piece printed again at its top.
bool Repetido(const Control& c, double desde, int tramo) { return tramo > 0 && c.RepetirHasta > desde; }
} // namespace

void Informe::Colocar(Estado& e, const Banda& banda, double x, double alto)
{
    ColocarTramo(e, banda, x, 0, alto, 0, 0);
}

void Informe::ColocarTramo(Estado& e, const Banda& banda, double x, double desde, double hasta, double destino,
                           int tramo)
{
    const int indice = static_cast<int>(e.modelo.bandas.size());
    const double ancho = EnColumnas(banda.Tipo()) ? AnchoBanda() : AnchoUtil();
    const QRectF caja(x, e.y, ancho, destino + hasta - desde);
    e.modelo.bandas.push_back({banda.Tipo(), static_cast<int>(e.modelo.paginas.size()) - 1, numeroDetalle_,
                               e.paginaColumnas, tramo, caja});
    // The piece's own controls below `destino`; the repeated ones anywhere
    // in the piece (the report keeps them clear of each other).
    const QRectF limiteRepetidos = caja.intersected(e.modelo.areaImprimible);
    const QRectF limite = QRectF(x, e.y + destino, ancho, hasta - desde).intersected(e.modelo.areaImprimible);
    std::vector<Elemento>& elementos = e.pagina->elementos;
    for (const auto& c : banda.Controles()) {
        // A control below the band's (clamped) height is cut off with it.
        if (!c->Visible || !c->Enabled)
            continue;
        const bool repetido = Repetido(*c, desde, tramo);
        if (!repetido && (tramo > 0 ? !EnTramo(*c, desde, hasta) : c->Top >= hasta))
            continue;
        double desplazamiento = 0;
        if (c->Columna >= 0) {
            if (c->Columna < e.tramo.desde || c->Columna >= e.tramo.hasta)
                continue;
            desplazamiento = e.tramo.desplazamiento;
        }
        const size_t primero = elementos.size();
        c->Componer(x + desplazamiento, repetido ? e.y : e.y + destino - desde, *e.pagina, e.contexto);
        size_t escrito = primero;
        for (size_t i = primero; i < elementos.size(); ++i) {
            if (!Recortar(elementos[i], repetido ? limiteRepetidos : limite, e.modelo.textosRecortados))
                continue;
            elementos[i].banda = indice;
            elementos[i].columna = c->Columna;
            if (escrito != i)
                elementos[escrito] = std::move(elementos[i]);
            ++escrito;
        }
        elementos.resize(escrito);
    }
}

double Informe::FondoTinta(const Estado& e, const Banda& banda, double desde, int tramo) const
{
    double fondo = desde;
    for (const auto& c : banda.Controles()) {
        if (c->SinTinta() || Repetido(*c, desde, tramo) || !EnTramo(*c, desde, banda.Height))
            continue;
        if (c->Columna >= 0 && (c->Columna < e.tramo.desde || c->Columna >= e.tramo.hasta))
            continue;
        fondo = std::max(fondo, std::min(c->Top + c->Height, banda.Height));
    }
    return fondo;
}

void Informe::SiguienteColumnaOPagina(Estado& e, const Banda& banda)
{
    if (EnColumnas(banda.Tipo()) && e.columna + 1 < std::max(1, Columnas)) {
        ++e.columna;
        e.y = e.arribaColumnas;
    } else {
        AbrirPagina(e);
    }
}

void Informe::ColocarPartida(Estado& e, const Banda& banda)
{
    constexpr double eps = 1e-6;
    const double pie = TamanoPagina().height() - MargenInferior;
    double desde = 0, destino = 0;
    for (int tramo = 0;; ++tramo) {
        if (tramo > 0) {
            // Nothing more to print: the band ends with the last piece.
            if (FondoTinta(e, banda, desde, tramo) <= desde + eps)
                return;
            SiguienteColumnaOPagina(e, banda);
        }
        const double sitio = pie - e.y - destino;
        double hasta = std::min(banda.Height, desde + std::max(0.0, sitio));
        if (FondoTinta(e, banda, desde, tramo) > hasta + eps) {
            // The lowest cut that leaves the piece within the room; the
            // first one past it when none does (what lies over it is cut).
            const Banda::Corte* corte = nullptr;
            for (const Banda::Corte& c : banda.Cortes) {
                if (c.y <= desde + eps)
                    continue;
                if (c.y <= hasta + eps || !corte)
                    corte = &c;
                if (c.y > hasta + eps)
                    break;
            }
            if (corte)
                hasta = corte->y;
        }
        // No room and nowhere to cut: the rest goes here, cut off at the foot.
        if (hasta <= desde + eps)
            hasta = banda.Height;
        const double x = MargenIzquierdo + e.columna * (AnchoBanda() + EspacioColumnas);
        e.contexto.pagina = numeroPagina_;
        e.contexto.detalle = numeroDetalle_;
        e.elementosAntes = e.pagina->elementos.size();
        e.recortadosAntes = e.modelo.textosRecortados;
        ColocarTramo(e, banda, x, desde, hasta, destino, tramo);
        e.y += destino + hasta - desde;
        ++e.bandasEnPagina;
        if (hasta >= banda.Height - eps)
            return;
        const auto siguiente = std::find_if(banda.Cortes.begin(), banda.Cortes.end(),
                                            [&](const Banda::Corte& c) { return std::abs(c.y - hasta) <= eps; });
        if (siguiente == banda.Cortes.end())
            return; // cut off at the page's foot: nowhere to go on from
        desde = hasta;
        destino = siguiente->destino;
    }
}

void Informe::AbrirPagina(Estado& e)
{
    e.modelo.paginas.emplace_back();
    e.pagina = &e.modelo.paginas.back();
    ++numeroPagina_;
    nuevaPaginaPedida_ = false;
    e.y = MargenSuperior;
    e.columna = 0;
    e.bandasEnPagina = 0;
    e.contexto.pagina = numeroPagina_;
    e.contexto.detalle = numeroDetalle_;
    bool imprimir = CabeceraPagina.Enabled;
    if (imprimir && CabeceraPagina.BeforePrint)
        CabeceraPagina.BeforePrint(imprimir);
    if (imprimir) {
        const double alto = std::min(CabeceraPagina.Height, AltoUtil());
        Colocar(e, CabeceraPagina, MargenIzquierdo, alto);
        e.y += alto;
    }
    e.arribaColumnas = e.y;
}

void Informe::ColocarBanda(Estado& e, const Banda& banda, const Banda* repetida)
{
    const double limite = TamanoPagina().height() - MargenInferior;
    auto altoDe = [&](const Banda& b) { return std::max(0.0, std::min(b.Height, limite - e.arribaColumnas)); };
    // A band with nothing on it never opens a page (or a column) of its own.
    const bool vacia = std::none_of(banda.Controles().begin(), banda.Controles().end(),
                                    [](const auto& c) { return c->Visible && c->Enabled; });
    if (vacia && (!e.pagina || (e.bandasEnPagina > 0 && (nuevaPaginaPedida_ || banda.ForceNewPage ||
                                                         e.y + altoDe(banda) > limite + 1e-6))))
        return;
    if (!e.pagina || (nuevaPaginaPedida_ && e.bandasEnPagina > 0))
        AbrirPagina(e);
    nuevaPaginaPedida_ = false;
    if (banda.ForceNewPage && e.bandasEnPagina > 0)
        AbrirPagina(e);
    const double x0 = MargenIzquierdo;
    auto xColumna = [&] { return x0 + e.columna * (AnchoBanda() + EspacioColumnas); };
    auto colocar = [&](const Banda& b) {
        e.contexto.pagina = numeroPagina_;
        e.contexto.detalle = numeroDetalle_;
        e.elementosAntes = e.pagina->elementos.size();
        e.recortadosAntes = e.modelo.textosRecortados;
        const double h = altoDe(b);
        Colocar(e, b, xColumna(), h);
        e.y += h;
        ++e.bandasEnPagina;
    };
    if (e.bandasEnPagina > 0 && e.y + altoDe(banda) > limite + 1e-6) {
        // A detail band just placed at the foot, whose first sub-detail does
        // not fit under it, goes on with it.
        if (repetida && e.bandasEnPagina > 1 && e.modelo.bandas.back().tipo == TipoBanda::Detalle) {
            e.pagina->elementos.resize(e.elementosAntes);
            e.modelo.textosRecortados = e.recortadosAntes;
            e.modelo.bandas.pop_back();
            --e.bandasEnPagina;
        }
        SiguienteColumnaOPagina(e, banda);
        // What the band continues comes first, when there is room for both.
        if (repetida && e.y + altoDe(*repetida) + altoDe(banda) <= limite + 1e-6)
            colocar(*repetida);
    }
    // A band taller than the room left goes on in pieces where it may be cut.
    if (!banda.Cortes.empty() && FondoTinta(e, banda, 0, 0) > limite - e.y + 1e-6) {
        ColocarPartida(e, banda);
        return;
    }
    colocar(banda);
}

ModeloPaginas Informe::Componer()
{
    Estado e;
    e.modelo.papel = papel;
    e.modelo.orientacion = orientacion;
    e.modelo.tamano = TamanoPagina();
    e.modelo.areaImprimible = QRectF(MargenIzquierdo, MargenSuperior, AnchoUtil(), AltoUtil());
    e.contexto.informe = this;
    e.contexto.momento = MomentoFijo.isValid() ? MomentoFijo : QDateTime::currentDateTime();
    numeroPagina_ = 0;
    nuevaPaginaPedida_ = false;

    // One pass over the records for each column page, each from a new page;
    // or one pass that prints each record's column pages in turn.
    const std::vector<PaginaColumnas> tramos = PaginasColumnas();
    const bool porRegistro = ColumnasPorRegistro && tramos.size() > 1;
    const size_t pasadas = porRegistro ? 1 : tramos.size();
    for (size_t t = 0; t < pasadas; ++t) {
        e.tramo = tramos[t];
        e.paginaColumnas = static_cast<int>(t);
        e.pagina = nullptr;
        numeroDetalle_ = 0;
        nuevaPaginaPedida_ = false;

        bool seguir = true;
        if (BeforePrint)
            BeforePrint(seguir);
        if (!seguir)
            break;

        while (NeedData && NeedData()) {
            ++numeroDetalle_;
            // A report with records has its first page even when every band
            // of it is left out.
            if (!e.pagina)
                AbrirPagina(e);
            bool imprimir = Detalle.Enabled;
            if (imprimir && Detalle.BeforePrint)
                Detalle.BeforePrint(imprimir);
            if (imprimir && porRegistro) {
                for (size_t c = 0; c < tramos.size(); ++c) {
                    e.tramo = tramos[c];
                    e.paginaColumnas = static_cast<int>(c);
                    NuevaPagina();
                    ColocarBanda(e, Detalle);
                }
                e.tramo = tramos.front();
                e.paginaColumnas = 0;
            } else if (imprimir) {
                ColocarBanda(e, Detalle);
            }
            const Banda* repetida = imprimir && Detalle.ReimprimirEnPaginaNueva ? &Detalle : nullptr;
            for (const auto& sub : subdetalles_) {
                if (!sub->NeedData || !sub->Enabled)
                    continue;
                while (sub->NeedData()) {
                    bool imprimirSub = true;
                    if (sub->BeforePrint)
                        sub->BeforePrint(imprimirSub);
                    if (imprimirSub)
                        ColocarBanda(e, *sub, repetida);
                }
            }
        }
        if (!e.pagina && ImprimirSiVacio)
            AbrirPagina(e);
        if (e.pagina && Resumen.Enabled && Resumen.Height > 0) {
            bool imprimir = true;
            if (Resumen.BeforePrint)
                Resumen.BeforePrint(imprimir);
            if (imprimir)
                ColocarBanda(e, Resumen);
        }
    }
    return std::move(e.modelo);
}

} // namespace informe
