#include "reports/TFormConexPrint.h"

#include "platform/db/Error.h"
#include "platform/report/VistaPrevia.h"
#include "reports/ComposicionCelda.h"
#include "reports/DespachadorImpresion.h"
#include "reports/EstiloInforme.h"
#include "reports/RegistroSiguiente.h"
#include "reports/TFormConfImp.h"
#include "shell/Marcos.h"
#include "shell/TMainForm.h"

#include <algorithm>
#include <iterator>

namespace {

// Columns of the assignment rows: title, field, left edge of the value.
struct ColumnaAsig {
    const char* titulo;
    const char* campo;
    double left;
};
const ColumnaAsig kColumnas[] = {
    {"Nº", "N", 1},          {"Asig", "ASIG", 52},      {"Grupo", "GRUP", 91},       {"Prof", "PROF", 130},
    {"Aula", "AULA", 169},   {"NALUM", "NALUM", 208},   {"NºH", "NHORAS", 247},      {"Sesiones", "SESI", 279},
    {"TIPO", "TIPO", 388},   {"NCon", "NCON", 409},     {"TipCon", "TIPOCON", 449},  {"NivCon", "NIVELCON", 497},
    {"Sesiones", "SESICON", 555},
};
constexpr double kFinColumnas = 640;

informe::Forma* Linea(informe::Banda& banda, double top, double width)
{
    auto* l = banda.Crear<informe::Forma>();
    l->tipo = informe::Forma::Tipo::LineaHorizontal;
    l->Situar(0, top, width, 1);
    return l;
}

QString Campo(const db::Cursor& tabla, const char* campo)
{
    const int i = tabla.FieldIndex(campo);
    return i >= 0 ? TextoInforme(tabla.AsString(i)) : QString();
}

// How much narrower than its column a value is: the row number,
// right-aligned, keeps clear of the subject after it.
double Recorte(int columna) { return columna == 0 ? 8 : 2; }

// The widest text of each column's field over every assignment row of the
// working table (0 where it cannot be read).
std::vector<double> AnchosMayoresAsig(const informe::Fuente& fuente)
{
    std::vector<double> mayores(std::size(kColumnas), 0.0);
    try {
        db::Cursor asig("Talvex", "asig.DBF");
        asig.Open();
        for (size_t i = 0; i < mayores.size(); ++i)
            if (const int campo = asig.FieldIndex(kColumnas[i].campo); campo >= 0)
                mayores[i] = AnchoMayorCampo(asig, campo, fuente);
    } catch (const db::Error&) {
        // Without the table the design's widths stand.
    }
    return mayores;
}

} // namespace

void ColumnasAsig::Rellenar(const db::Cursor& tabla) const
{
    for (size_t i = 0; i < valores.size() && i < campos.size(); ++i)
        valores[i]->Caption = Campo(tabla, campos[i].c_str());
}

InformeMaestroDetalle::InformeMaestroDetalle(QWidget* owner) : owner_(owner)
{
    fuente_.puntos = 8;
    QR.fuente = fuente_;
    QR.papel = informe::Papel::A4;
    QR.orientacion = informe::Orientacion::Vertical;
    QR.ImprimirSiVacio = true;
    Table1.SetDatabaseName("Talvex");
    Table2.SetDatabaseName("Talvex");
    Table2.SetTableName("asig.DBF");
    QRSubDetail1 = QR.AnadirSubDetalle();

    QR.NeedData = [this] {
        if (!Preparado)
            return false;
        // Each master record lists its details from the first.
        primerDetalle_ = true;
        return RegistroSiguiente(Table1, primerMaestro_);
    };
    QRBand1.BeforePrint = [this](bool&) { RellenarMaestro(); };
    QRSubDetail1->NeedData = [this] { return RegistroSiguiente(Table2, primerDetalle_); };
    QRSubDetail1->BeforePrint = [this](bool&) { Columnas.Rellenar(Table2); };
    QR.BeforePrint = [this](bool& seguir) { QRBeforePrint(seguir); };
}

void InformeMaestroDetalle::QRBeforePrint(bool& seguir)
{
    primerMaestro_ = true;
    MostrarCentro(Cabecera);
    seguir = true;
}

bool InformeMaestroDetalle::Preparar(const QString& titulo, bool lineaArriba)
{
    if (!PedirConfImp(QR, owner_))
        return false;
    Cabecera = CrearCabeceraLista(QR, 60, fuente_, titulo);
    altoLinea_ = informe::Informe::AltoTexto(fuente_, titulo) + 2;
    const double ancho = QR.AnchoBanda();

    // The detail band: a first line left to each report, then the titles.
    const double arriba = lineaArriba ? 4 : 2;
    QRBand1.Height = arriba + 2 * altoLinea_ + 4;
    if (lineaArriba)
        Linea(QRBand1, 1, ancho);
    Linea(QRBand1, QRBand1.Height - 2, ancho);
    QRSubDetail1->Height = altoLinea_;
    // At the lefts of the design (each column to the next one's left, less 2
    // pixels), moved right where a title needs more room;
    // past the page, on further column pages after the row number.
    // Every column shows a code or figures: as wide as the widest of them in
    // the assignment rows needs too, with a figure's room after it.
    const int n = static_cast<int>(std::size(kColumnas));
    const std::vector<double> mayores = AnchosMayoresAsig(fuente_);
    const double hueco = AnchoCifra(fuente_);
    std::vector<std::pair<double, QString>> anchos;
    for (int i = 0; i < n; ++i) {
        const double fin = i + 1 < n ? kColumnas[i + 1].left : kFinColumnas;
        anchos.emplace_back(AnchoEntero(fin - kColumnas[i].left, mayores[i] + Recorte(i), hueco),
                            QString::fromUtf8(kColumnas[i].titulo));
    }
    const std::vector<ColumnaLista> columnas = ColumnasLista(QR, fuente_, kColumnas[0].left, anchos);
    for (int i = 0; i < n; ++i) {
        const ColumnaLista& l = columnas[i];
        const double w = l.width - Recorte(i);
        auto* t = EtiquetaFija(QRBand1, fuente_, anchos[i].second, l.left, arriba + altoLinea_, w, altoLinea_);
        auto* v = EtiquetaFija(*QRSubDetail1, fuente_, QString(), l.left, 0, w, altoLinea_);
        t->Columna = v->Columna = l.columna;
        if (i == 0)
            t->alineacion = v->alineacion = informe::Alineacion::Derecha;
        Columnas.titulos.push_back(t);
        Columnas.valores.push_back(v);
        Columnas.campos.push_back(kColumnas[i].campo);
    }
    // A page that begins inside a connection or an entity repeats its lines.
    QRBand1.ReimprimirEnPaginaNueva = true;
    return true;
}

// ---- Connection list ----------------------------------------------------------------------------

TFormConexPrint::TFormConexPrint(QWidget* owner) : InformeMaestroDetalle(owner)
{
    Table1.SetTableName("conex.DBF");
    Table2.SetIndexName("NCON");
    Table2.SetMaster(&Table1, "ABREV");
}

bool TFormConexPrint::FormCreate()
{
    if (!Preparar(QString::fromUtf8("Lista de conexiones"), false))
        return false;
    informe::Fuente negrita = fuente_;
    negrita.negrita = true;
    QRLabel2 = EtiquetaFija(QRBand1, negrita, QString::fromUtf8("Conexión nº: "), 1, 2, 90, altoLinea_);
    QRDBText1 = EtiquetaFija(QRBand1, negrita, QString(), 92, 2, 60, altoLinea_);
    Preparado = true;
    return true;
}

void TFormConexPrint::RellenarMaestro() { QRDBText1->Caption = Campo(Table1, "ABREV"); }

// ---- Assignment structure --------------------------------------------------------------------------

TFormEstructPr::TFormEstructPr(QWidget* owner) : InformeMaestroDetalle(owner)
{
    // The design-time tables: the groups, closed.
    Table1.SetTableName("Grup.dbf");
    Table2.SetIndexName("GRUP");
    Table2.SetMaster(&Table1, "ABREV");
}

bool TFormEstructPr::FormCreate(const std::string& pestana)
{
    static const struct {
        const char* pestana;
        const char* tabla;
        const char* indice;
        const char* titulo;
    } eleccion[] = {
        {"TabProfes", "Prof.dbf", "PROF", "Lista de profesores"},
        {"TabGrupos", "Grup.dbf", "GRUP", "Lista de grupos"},
        {"TabAulas", "Aula.dbf", "AULA", "Lista de aulas"},
    };
    const auto* e = std::find_if(std::begin(eleccion), std::end(eleccion),
                                 [&](const auto& x) { return pestana == x.pestana; });
    if (e == std::end(eleccion))
        return false;
    if (!Preparar(QString::fromUtf8(e->titulo), true))
        return false;
    informe::Fuente negrita = fuente_;
    negrita.negrita = true;
    QRExprAbrev = EtiquetaFija(QRBand1, negrita, QString(), 1, 4, 48, altoLinea_);
    QRExprNombre = EtiquetaFija(QRBand1, negrita, QString(), 52, 4, QR.AnchoBanda() - 52, altoLinea_);
    grupos_ = pestana == "TabGrupos";

    Table1.Close();
    Table2.Close();
    Table1.SetTableName(e->tabla);
    Table2.SetIndexName(e->indice);
    try {
        Table1.Open();
        Table2.Open();
    } catch (const db::Error&) {
        // Without its tables the report has no records.
    }
    Preparado = true;
    return true;
}

void TFormEstructPr::RellenarMaestro()
{
    QRExprAbrev->Caption = Campo(Table1, "ABREV");
    if (grupos_) {
        const QString dos = QStringLiteral("  ");
        QRExprNombre->Caption = Campo(Table1, "TURNO") + dos + Campo(Table1, "NIVEL") + dos + Campo(Table1, "CURSO") +
                                dos + Campo(Table1, "GRUPO");
    } else {
        QRExprNombre->Caption = Campo(Table1, "NOMBRE");
    }
}

// ---- Launchers -------------------------------------------------------------------------------------

void ImprimirConexiones()
{
    TFormConexPrint form(MainForm);
    if (!form.FormCreate())
        return;
    try {
        form.Table1.Open();
        form.Table2.Open();
    } catch (const db::Error&) {
    }
    informe::VistaPrevia(form.QR, MainForm, ContextoImprimir);
    form.Table1.Close();
    form.Table2.Close();
}

void ImprimirEstructura()
{
    if (!MarcoDatos)
        return;
    TFormEstructPr form(MainForm);
    if (!form.FormCreate(MarcoDatos->PestanaActiva()))
        return;
    informe::VistaPrevia(form.QR, MainForm, ContextoImprimir);
}
