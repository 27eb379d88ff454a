#include "platform/report/Informe.h"

#include "platform/report/FuentesInforme.h"

#include <QFontMetricsF>

#include <algorithm>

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
    e.texto = Caption;
    e.fuente = fuente;
    e.alineacion = alineacion;
    e.variasLineas = VariasLineas;
    e.opaco = !Transparente;
    e.colorFondo = ColorFondo;
    pagina.elementos.push_back(std::move(e));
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
    Contexto contexto;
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
// The metrics of the last font asked for: reports ask for a few fonts many times.
const QFontMetricsF& Metricas(const Fuente& fuente)
{
    static Fuente ultima;
    static QFontMetricsF metricas(FuenteQt(ultima), Lienzo96());
    if (!(fuente.familia == ultima.familia && fuente.puntos == ultima.puntos && fuente.negrita == ultima.negrita)) {
        ultima = fuente;
        metricas = QFontMetricsF(FuenteQt(fuente), Lienzo96());
    }
    return metricas;
}
} // namespace

double Informe::AltoTexto(const Fuente& fuente, const QString& texto)
{
    (void)texto; // the height of a line does not depend on its characters
    return Metricas(fuente).height();
}

double Informe::AnchoTexto(const Fuente& fuente, const QString& texto)
{
    return Metricas(fuente).horizontalAdvance(texto) + 1;
}

namespace {
void ComponerControles(const Banda& banda, double x, double y, double alto, Pagina& pagina,
                       const Contexto& contexto)
{
    for (const auto& c : banda.Controles()) {
        // A control below the band's (clamped) height is cut off with it.
        if (!c->Visible || !c->Enabled || c->Top >= alto)
            continue;
        c->Componer(x, y, pagina, contexto);
    }
}
} // namespace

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
        ComponerControles(CabeceraPagina, MargenIzquierdo, e.y, alto, *e.pagina, e.contexto);
        e.y += alto;
    }
    e.arribaColumnas = e.y;
}

void Informe::ColocarBanda(Estado& e, const Banda& banda)
{
    if (!e.pagina || (nuevaPaginaPedida_ && e.bandasEnPagina > 0))
        AbrirPagina(e);
    nuevaPaginaPedida_ = false;
    if (banda.ForceNewPage && e.bandasEnPagina > 0)
        AbrirPagina(e);
    const double limite = TamanoPagina().height() - MargenInferior;
    auto alto = [&] { return std::max(0.0, std::min(banda.Height, limite - e.arribaColumnas)); };
    if (e.bandasEnPagina > 0 && e.y + alto() > limite + 1e-6) {
        const bool enColumnas = banda.Tipo() == TipoBanda::Detalle || banda.Tipo() == TipoBanda::SubDetalle;
        if (enColumnas && e.columna + 1 < std::max(1, Columnas)) {
            ++e.columna;
            e.y = e.arribaColumnas;
        } else {
            AbrirPagina(e);
        }
    }
    const double x = MargenIzquierdo + e.columna * (AnchoBanda() + EspacioColumnas);
    e.contexto.pagina = numeroPagina_;
    e.contexto.detalle = numeroDetalle_;
    const double h = alto();
    ComponerControles(banda, x, e.y, h, *e.pagina, e.contexto);
    e.y += h;
    ++e.bandasEnPagina;
}

ModeloPaginas Informe::Componer()
{
    Estado e;
    e.modelo.papel = papel;
    e.modelo.orientacion = orientacion;
    e.modelo.tamano = TamanoPagina();
    e.contexto.informe = this;
    e.contexto.momento = MomentoFijo.isValid() ? MomentoFijo : QDateTime::currentDateTime();
    numeroPagina_ = 0;
    numeroDetalle_ = 0;
    nuevaPaginaPedida_ = false;

    bool seguir = true;
    if (BeforePrint)
        BeforePrint(seguir);
    if (!seguir)
        return std::move(e.modelo);

    while (NeedData && NeedData()) {
        ++numeroDetalle_;
        // A report with records has its first page even when every band
        // of it is left out.
        if (!e.pagina)
            AbrirPagina(e);
        bool imprimir = Detalle.Enabled;
        if (imprimir && Detalle.BeforePrint)
            Detalle.BeforePrint(imprimir);
        if (imprimir)
            ColocarBanda(e, Detalle);
        for (const auto& sub : subdetalles_) {
            if (!sub->NeedData || !sub->Enabled)
                continue;
            while (sub->NeedData()) {
                bool imprimirSub = true;
                if (sub->BeforePrint)
                    sub->BeforePrint(imprimirSub);
                if (imprimirSub)
                    ColocarBanda(e, *sub);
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
    return std::move(e.modelo);
}

} // namespace informe
