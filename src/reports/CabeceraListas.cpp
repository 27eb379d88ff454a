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
    // fit a third of the band, with at least one column after them; the
    // first one up to half the band, so that rows on further column pages
    // still say whose they are at a large font.
    const int n = static_cast<int>(anchosYTitulos.size());
    std::vector<ColumnaLista> columnas;
    for (int i = 0; i < std::min(cabecera, n - 1); ++i) {
        const double w = ancho(anchosYTitulos[i], x);
        if (x + w > banda / (i == 0 ? 2 : 3))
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

double AnchoFechaHora(const informe::Fuente& fuente)
{
    double ancho = 0;
    for (char cifra = '0'; cifra <= '9'; ++cifra) {
        const QString d(1, QLatin1Char(cifra));
        const QString muestra = d.repeated(2) + '/' + d.repeated(2) + '/' + d.repeated(4) + ' ' + d.repeated(2) + ':' +
                                d.repeated(2) + ':' + d.repeated(2);
        ancho = std::max(ancho, informe::Informe::AnchoTexto(fuente, muestra));
    }
    return std::ceil(ancho);
}

double AltoFilaLista(const informe::Fuente& fuente)
{
    return std::max(20.0, std::ceil(MedirO(fuente).H) + 4);
}

CabeceraLista CrearCabeceraLista(informe::Informe& qr, double alto, const informe::Fuente& fuente,
                                 const QString& titulo, double altoTitulos)
{
    informe::Banda& banda = qr.CabeceraPagina;
    const double ancho = qr.AnchoBanda();
    CabeceraLista c;

    // At the right, in a smaller font, the date and time over "Morvadin Q7",
    // as wide as the widest of them; the font smaller still when they would
    // not fit the band.
    informe::Fuente pequena = fuente;
    pequena.puntos = std::max(6.0, fuente.puntos - 2);
    while (pequena.puntos > 6 && AnchoFechaHora(pequena) > ancho)
        pequena.puntos = std::max(6.0, pequena.puntos - 2);
    const double hp = informe::Informe::AltoTexto(pequena, QString());
    const QString marca = QStringLiteral("Morvadin Q7");
    const double anchoDerecha =
        std::min(ancho, std::max(AnchoFechaHora(pequena), std::ceil(informe::Informe::AnchoTexto(pequena, marca))));

    // At the left the title in bold over the centre name, beside the date
    // when both fit there, else across the band above it; a line too long
    // for the band goes on on the next.
    informe::Fuente negrita = fuente;
    negrita.negrita = true;
    const QString centro = TextoCampo(NombreCentro);
    constexpr double separacion = 8;
    const double alLado = ancho - anchoDerecha - separacion;
    const bool juntos = informe::Informe::AnchoTexto(negrita, titulo) <= alLado &&
                        informe::Informe::AnchoTexto(fuente, centro) <= alLado;
    const double anchoIzquierda = juntos ? alLado : ancho;
    auto altoDe = [&](const informe::Fuente& f, const QString& texto) {
        const size_t lineas = std::max<size_t>(1, informe::Informe::LineasDeParrafo(f, texto, anchoIzquierda).size());
        return lineas * informe::Informe::AltoTexto(f, texto);
    };
    auto memo = [&](const informe::Fuente& f, double top, double height) {
        auto* e = banda.Crear<informe::Etiqueta>();
        e->fuente = f;
        e->VariasLineas = true;
        e->Situar(0, top, anchoIzquierda, height);
        return e;
    };
    const double altoTitulo = altoDe(negrita, titulo);
    c.LabelTitulo = memo(negrita, 0, altoTitulo);
    c.LabelTitulo->FijarTexto(titulo);
    const double altoCentro = altoDe(fuente, centro);
    c.LabelCentro = memo(fuente, altoTitulo + 2, altoCentro);
    MostrarCentro(c);
    const double fondoIzquierda = altoTitulo + 2 + altoCentro;

    const double topDerecha = juntos ? 0 : fondoIzquierda + 2;
    c.QRSysData1 = banda.Crear<informe::DatoSistema>();
    c.QRSysData1->dato = informe::DatoSistema::Dato::FechaHora;
    c.QRSysData1->fuente = pequena;
    c.QRSysData1->alineacion = informe::Alineacion::Derecha;
    c.QRSysData1->Situar(ancho - anchoDerecha, topDerecha, anchoDerecha, hp);

    c.QRLabel7 = banda.Crear<informe::Etiqueta>();
    c.QRLabel7->fuente = pequena;
    c.QRLabel7->alineacion = informe::Alineacion::Derecha;
    c.QRLabel7->Situar(ancho - anchoDerecha, topDerecha + hp + 2, anchoDerecha, hp);
    c.QRLabel7->Caption = marca;
    const double fondo = std::max(fondoIzquierda, topDerecha + 2 * hp + 2);

    // The column titles under it all, and the line at the foot.
    banda.Height = std::max(alto, std::ceil(fondo + (altoTitulos > 0 ? 4 + altoTitulos : 0) + 4));
    auto* linea = banda.Crear<informe::Forma>();
    linea->tipo = informe::Forma::Tipo::LineaHorizontal;
    linea->Situar(0, banda.Height - 2, ancho, 2);
    return c;
}

void MostrarCentro(CabeceraLista& cabecera)
{
    if (cabecera.LabelCentro)
        cabecera.LabelCentro->FijarTexto(TextoCampo(NombreCentro));
}

MedidaLetra TFormListaBase::PrepararLista(const QString& titulo)
{
    const informe::Fuente fuente = FuenteListas();
    QR.fuente = fuente;
    medida_ = MedirO(fuente);
    Cabecera = CrearCabeceraLista(QR, BandaTitulo.Height, fuente, titulo, medida_.H);
    BandaDetalle.Height = AltoFilaLista(fuente);
    return medida_;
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
