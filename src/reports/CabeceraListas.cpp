#include "reports/CabeceraListas.h"

#include "reports/EstiloInforme.h"
#include "shell/AcercaDe.h"
#include "shell/Configuracion.h"

#include <algorithm>
#include <cmath>

informe::Fuente FuenteListas()
{
    informe::Fuente f;
    const QString nombre = TextoCampo(FuentePantalla.Nombre);
    if (!nombre.isEmpty())
        f.familia = nombre;
    if (FuentePantalla.Tamano > 0)
        f.puntos = std::min(FuentePantalla.Tamano, 72);
    return f;
}

MedidaLetra MedirO(const informe::Fuente& fuente)
{
    const QString o = QStringLiteral("O");
    return {informe::Informe::AltoTexto(fuente, o), informe::Informe::AnchoTexto(fuente, o)};
}

bool CampoDeCodigo(const db::DefCampo& campo)
{
    constexpr int LargoNombre = 20;
    return db::EsNumerico(campo.tipo) || campo.ancho < LargoNombre;
}

double AnchoMayorCampo(const db::Cursor& tabla, int campo, const informe::Fuente& fuente)
{
    double mayor = 0;
    for (int f = 0; f < tabla.FilasVisibles(); ++f)
        mayor = std::max(mayor, informe::Informe::AnchoTexto(fuente, TextoInforme(tabla.AsStringEnFila(f, campo))));
    return mayor;
}

double AnchoCifra(const informe::Fuente& fuente) { return informe::Informe::AnchoTexto(fuente, QStringLiteral("0")); }

informe::Etiqueta* EtiquetaFija(informe::Banda& banda, const informe::Fuente& fuente, const QString& texto,
                                double left, double top, double width, double height)
{
    auto* e = banda.Crear<informe::Etiqueta>();
    e->fuente = fuente;
    e->AutoSize = false;
    e->VariasLineas = false;
    e->Situar(left, top, width, height);
    e->Caption = texto;
    return e;
}

std::vector<ColumnaLista> ColumnasLista(const informe::Informe& qr, const informe::Fuente& fuente, double x,
                                        const std::vector<std::pair<double, QString>>& anchosYTitulos, int cabecera)
{
    // Room between a title and the next.
    constexpr double separacion = 6;
    const double banda = qr.AnchoBanda();
    auto ancho = [&](const std::pair<double, QString>& c, double desde) {
        double w = c.first;
        if (!c.second.isEmpty())
            w = std::max(w, std::ceil(informe::Informe::AnchoTexto(fuente, c.second)) + separacion);
        return std::max(0.0, std::min(w, banda - desde));
    };
    // The row heading: as many of the first columns as were asked for and
    // fit a third of the band, with at least one column after them.
    const int n = static_cast<int>(anchosYTitulos.size());
    std::vector<ColumnaLista> columnas;
    for (int i = 0; i < std::min(cabecera, n - 1); ++i) {
        const double w = ancho(anchosYTitulos[i], x);
        if (x + w > banda / 3)
            break;
        columnas.push_back({x, w, -1});
        x += w;
    }
    // Every column page has its data columns from where the first one stands.
    const double inicio = x;
    const int primera = static_cast<int>(columnas.size());
    for (int i = primera; i < n; ++i) {
        const double w = ancho(anchosYTitulos[i], inicio);
        columnas.push_back({x, w, i - primera});
        x += w;
    }
    return columnas;
}

CabeceraLista CrearCabeceraLista(informe::Informe& qr, double alto, const informe::Fuente& fuente,
                                 const QString& titulo)
{
    informe::Banda& banda = qr.CabeceraPagina;
    banda.Height = alto;
    const double ancho = qr.AnchoBanda();
    const double h = informe::Informe::AltoTexto(fuente, titulo);
    CabeceraLista c;

    informe::Fuente negrita = fuente;
    negrita.negrita = true;
    c.LabelTitulo = banda.Crear<informe::Etiqueta>();
    c.LabelTitulo->fuente = negrita;
    c.LabelTitulo->AutoSize = true;
    c.LabelTitulo->Situar(0, 0, 0, h);
    c.LabelTitulo->FijarTexto(titulo);

    c.LabelCentro = banda.Crear<informe::Etiqueta>();
    c.LabelCentro->fuente = fuente;
    c.LabelCentro->AutoSize = true;
    c.LabelCentro->Situar(0, h + 2, 0, h);
    MostrarCentro(c);

    informe::Fuente pequena = fuente;
    pequena.puntos = std::max(6.0, fuente.puntos - 2);
    const double hp = informe::Informe::AltoTexto(pequena, QString());
    c.QRSysData1 = banda.Crear<informe::DatoSistema>();
    c.QRSysData1->dato = informe::DatoSistema::Dato::FechaHora;
    c.QRSysData1->fuente = pequena;
    c.QRSysData1->alineacion = informe::Alineacion::Derecha;
    c.QRSysData1->Situar(std::max(0.0, ancho - 160), 0, std::min(ancho, 160.0), hp);

    c.QRLabel7 = banda.Crear<informe::Etiqueta>();
    c.QRLabel7->fuente = pequena;
    c.QRLabel7->alineacion = informe::Alineacion::Derecha;
    c.QRLabel7->Situar(std::max(0.0, ancho - 160), hp + 2, std::min(ancho, 160.0), hp);
    c.QRLabel7->Caption = QStringLiteral("Morvadin Q7");

    auto* linea = banda.Crear<informe::Forma>();
    linea->tipo = informe::Forma::Tipo::LineaHorizontal;
    linea->Situar(0, alto - 2, ancho, 2);
    return c;
}

void MostrarCentro(CabeceraLista& cabecera)
{
    if (cabecera.LabelCentro)
        cabecera.LabelCentro->FijarTexto(TextoCampo(NombreCentro));
}

TFormListaBase::TFormListaBase(QWidget* owner) : owner_(owner)
{
    QR.ImprimirSiVacio = true;
    BandaTitulo.Height = 75;
    BandaDetalle.Height = 20;
    QR.BeforePrint = [this](bool& seguir) { QRBeforePrint(seguir); };
    QR.NeedData = [this] { return QRNeedData(); };
    BandaDetalle.BeforePrint = [this](bool& imprimir) { BandaDetalleBeforePrint(imprimir); };
}
