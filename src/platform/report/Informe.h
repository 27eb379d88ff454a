#pragma once
// The report form: a page set-up, bands (page header, detail, sub-details,
// summary) that hold labels, shapes and system data at positions in report
// pixels, and the events a report's code answers (before each run, need-data
// before each record, before-print of each band). Componer runs the report
// on the calling thread and lays its bands out into pages: several detail
// columns side by side, forced new pages, bands moved to the next column or
// page when they do not fit.
//
// A report wider than its band continues on further column pages: every
// control carries the data column it belongs to, and the columns that do not
// fit are printed again for every record on pages of their own, after the
// ones that did, beside the controls of no column (the row heading, titles).
// Nothing is laid out past a band or the printable area: a text that would
// run over keeps the whole characters that fit.
//
// A band taller than the room left for it, that names where it may be cut,
// goes on over further pages (or detail columns): each piece under the
// controls it repeats (titles, headings), nothing left out.
//
// Controls are made once and refilled by the events for every record; nothing
// is created per page.
#include "platform/report/ModeloPaginas.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

namespace informe {

struct Contexto; // what a control needs to know while it is laid out

class Control {
public:
    virtual ~Control() = default;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool Enabled = true; // a disabled control is not printed
    // The data column (from 0) for column pages; -1 prints on every column
    // page where it stands.
    int Columna = -1;
    // A band cut over several pages prints this control again at the top of
    // every later piece that begins above this height of the band; -1 never.
    double RepetirHasta = -1;
    // True when the control, as it stands, puts nothing on paper.
    virtual bool SinTinta() const { return !Visible || !Enabled; }
    void Situar(double left, double top, double width, double height)
    {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }
    virtual void Componer(double x, double y, Pagina& pagina, const Contexto& contexto) const = 0;
};

// A text in a box: one line, or word-wrapped lines (memo), each keeping the
// whole characters that fit the box's width.
class Etiqueta : public Control {
public:
    QString Caption;
    Fuente fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool Transparente = true;
    int32_t ColorFondo = Blanco;
    bool VariasLineas = false;
    // The width follows the caption when it is set through FijarTexto.
    bool AutoSize = false;
    void FijarTexto(const QString& texto);
    bool SinTinta() const override { return Control::SinTinta() || (Caption.isEmpty() && Transparente); }
    void Componer(double x, double y, Pagina& pagina, const Contexto& contexto) const override;
};

// What the report knows while it runs.
class DatoSistema : public Etiqueta {
public:
    enum class Dato { NumeroPagina, NumeroDetalle, Fecha, Hora, FechaHora };
    Dato dato = Dato::NumeroPagina;
    QString Prefijo; // printed before the value
    bool SinTinta() const override { return Control::SinTinta(); }
    void Componer(double x, double y, Pagina& pagina, const Contexto& contexto) const override;
};

// A rectangle with an outline, or a horizontal line across its box.
class Forma : public Control {
public:
    enum class Tipo { Rectangulo, LineaHorizontal };
    Tipo tipo = Tipo::Rectangulo;
    int32_t ColorPincel = Blanco;
    EstiloPincel estiloPincel = EstiloPincel::Solido;
    EstiloPluma pluma = EstiloPluma::Solida;
    bool SinTinta() const override
    {
        return Control::SinTinta() || (pluma == EstiloPluma::Transparente &&
                                       (tipo == Tipo::LineaHorizontal || estiloPincel == EstiloPincel::Transparente));
    }
    void Componer(double x, double y, Pagina& pagina, const Contexto& contexto) const override;
};

class Banda {
public:
    explicit Banda(TipoBanda tipo) : tipo_(tipo) {}
    TipoBanda Tipo() const { return tipo_; }

    double Height = 0;
    bool Enabled = true;
    // A detail band that starts a new page before it, unless it would be the
    // first band under the page header.
    bool ForceNewPage = false;
    // A detail band printed again, as it stands, at the top of a page or
    // detail column on which its sub-details continue.
    bool ReimprimirEnPaginaNueva = false;
    // Where a band taller than the room left for it may be cut, in
    // increasing y: what lies from y on goes on on the next page (or detail
    // column) at height `destino` of the piece, under the controls repeated
    // there. A band without cuts is cut off at the page's foot.
    struct Corte {
        double y = 0;
        double destino = 0;
    };
    std::vector<Corte> Cortes;
    // Before the band is printed; set imprimir false to leave it out.
    std::function<void(bool& imprimir)> BeforePrint;
    // Sub-detail bands only: asked before each of their records, after every
    // detail record; true when there is one more.
    std::function<bool()> NeedData;

    template <class C>
    C* Crear()
    {
        auto control = std::make_unique<C>();
        C* p = control.get();
        controles_.push_back(std::move(control));
        return p;
    }
    // Moves the control to the back: it is painted before the others.
    void EnviarAtras(const Control* control);
    const std::vector<std::unique_ptr<Control>>& Controles() const { return controles_; }

private:
    TipoBanda tipo_;
    std::vector<std::unique_ptr<Control>> controles_;
};

class Informe {
public:
    Informe();
    ~Informe();
    Informe(const Informe&) = delete;
    Informe& operator=(const Informe&) = delete;

    // ---- Page set-up (pixels of the report) ----
    Papel papel = Papel::A4;
    Orientacion orientacion = Orientacion::Vertical;
    double MargenIzquierdo = MmAPixeles(10);
    double MargenDerecho = MmAPixeles(10);
    double MargenSuperior = MmAPixeles(10);
    double MargenInferior = MmAPixeles(10);
    // Detail columns side by side, and the gap between them.
    int Columnas = 1;
    double EspacioColumnas = 0;
    // Column pages: every record on the first, then every record again on
    // the next; with this, each record's column pages follow one another,
    // each on a page of its own (for reports of a page or so per record).
    bool ColumnasPorRegistro = false;
    // Without it a run that prints no detail band yields no page at all.
    bool ImprimirSiVacio = false;
    // The font new labels take.
    Fuente fuente;

    QSizeF TamanoPagina() const { return TamanoHoja(papel, orientacion); }
    double AnchoUtil() const;
    double AltoUtil() const;
    // Width of a detail column: the width a detail band lays itself out in.
    double AnchoBanda() const;

    Banda CabeceraPagina{TipoBanda::CabeceraPagina};
    Banda Detalle{TipoBanda::Detalle};
    Banda Resumen{TipoBanda::Resumen};
    Banda* AnadirSubDetalle();

    // ---- Events ----
    // Before each run; set seguir false to print nothing.
    std::function<void(bool& seguir)> BeforePrint;
    // Before each detail record: true when there is one more. Without it the
    // report has no detail records.
    std::function<bool()> NeedData;

    // From an event: the next band printed begins a new page.
    void NuevaPagina() { nuevaPaginaPedida_ = true; }

    // ---- While running ----
    int NumeroPagina() const { return numeroPagina_; }
    int NumeroDetalle() const { return numeroDetalle_; }
    // Date and time of the run (set when the run starts unless fixed).
    QDateTime MomentoFijo;

    // Runs the report on the calling thread and returns its pages.
    ModeloPaginas Componer();

    // ---- Measures of text on the report's canvas (96 dpi) ----
    static double AltoTexto(const Fuente& fuente, const QString& texto);
    // The extent of the text plus one pixel.
    static double AnchoTexto(const Fuente& fuente, const QString& texto);
    // The text less the characters at its end that do not fit `ancho`.
    static QString TextoQueCabe(const Fuente& fuente, const QString& texto, double ancho);
    // The lines of a word-wrapped text `ancho` wide ('\n' breaks a line).
    static std::vector<QString> LineasDeParrafo(const Fuente& fuente, const QString& texto, double ancho);

    // The column pages: the data columns each prints and how far they move
    // left; one for a report that fits its band.
    struct PaginaColumnas {
        int desde = 0, hasta = 0; // columns [desde, hasta)
        double desplazamiento = 0;
    };
    std::vector<PaginaColumnas> PaginasColumnas() const;

private:
    struct Estado;
    void AbrirPagina(Estado& e);
    void ColocarBanda(Estado& e, const Banda& banda, const Banda* repetida = nullptr);
    void Colocar(Estado& e, const Banda& banda, double x, double alto);
    // Places the piece of the band from height `desde` to `hasta` at `destino`
    // under the controls repeated for it (none for the first piece).
    void ColocarTramo(Estado& e, const Banda& banda, double x, double desde, double hasta, double destino, int tramo);
    // Places a band in pieces, each on a page or detail column of its own.
    void ColocarPartida(Estado& e, const Banda& banda);
    // The bottom of the lowest control that prints in the band's piece from
    // `desde` on (`desde` when none does).
    double FondoTinta(const Estado& e, const Banda& banda, double desde, int tramo) const;
    void SiguienteColumnaOPagina(Estado& e, const Banda& banda);
    std::vector<std::unique_ptr<Banda>> subdetalles_;
    bool nuevaPaginaPedida_ = false;
    int numeroPagina_ = 0;
    int numeroDetalle_ = 0;
};

struct Contexto {
    const Informe* informe = nullptr;
    int pagina = 0;
    int detalle = 0;
    QDateTime momento;
};

} // namespace informe
