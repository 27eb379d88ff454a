// The solution window's session lists, teacher information and comment
// pages: each list page is rebuilt whole from the model when it shows and
// after every edit; a row of a session list opens the session editor or
// hands its unplaced session to the generator; the comment page stores
// what was edited on it whenever it is left.
#include "solution/MarcoSolucion.h"

#include "model/Datos.h"
#include "platform/controles/MedidasTexto.h"
#include "platform/controles/MemoDatos.h"
#include "platform/controles/TextoQt.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"
#include "solution/ComentariosSoluc.h"
#include "solution/InfoProfesores.h"
#include "solution/ListasSesiones.h"
#include "solution/OrdenesEdicion.h"
#include "solution/RejillaTexto.h"
#include "solution/Seleccion.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace {

// The fixed column's colour (button face).
const QColor kFijo(212, 208, 200);

int AnchoColumna(const TablaTexto& t, int c, const QFontMetrics& m)
{
    const std::string muestra = c < static_cast<int>(t.Muestras.size()) ? t.Muestras[c] : std::string("OOOOOO");
    if (!muestra.empty())
        return m.horizontalAdvance(controles::DesdeTabla(muestra));
    int ancho = 10;
    for (const auto& fila : t.Filas)
        if (c < static_cast<int>(fila.size()))
            ancho = std::max(ancho, m.horizontalAdvance(controles::DesdeTabla(fila[c])));
    return ancho;
}

// A margin so that the measured text is not cut by the cell's padding.
constexpr int kMargen = 8;

} // namespace

// ---- Filling ---------------------------------------------------------------------

void LlenarRejillaTexto(QTableWidget& rejilla, const TablaTexto& tabla)
{
    const QFont fuente = TMainForm::FuenteQt(FuentePantalla);
    rejilla.setFont(fuente);
    rejilla.horizontalHeader()->setFont(fuente);
    rejilla.verticalHeader()->setDefaultSectionSize(AltoFila(fuente));
    const QFontMetrics medida(fuente);
    const int columnas = static_cast<int>(tabla.Cabeceras.size());
    const int filas = static_cast<int>(tabla.Filas.size()) + tabla.FilasEnBlanco;
    // Nothing of an earlier, longer fill survives.
    rejilla.clear();
    rejilla.setColumnCount(columnas);
    rejilla.setRowCount(filas);
    QStringList cabeceras;
    for (const std::string& c : tabla.Cabeceras)
        cabeceras << controles::DesdeTabla(c);
    rejilla.setHorizontalHeaderLabels(cabeceras);
    for (int c = 0; c < columnas; ++c)
        rejilla.setColumnWidth(c, AnchoColumna(tabla, c, medida) + kMargen);
    for (int f = 0; f < static_cast<int>(tabla.Filas.size()); ++f) {
        const auto& fila = tabla.Filas[f];
        for (int c = 0; c < columnas && c < static_cast<int>(fila.size()); ++c) {
            auto* item = new QTableWidgetItem(controles::DesdeTabla(fila[c]));
            if (c == 0)
                item->setBackground(kFijo);
            rejilla.setItem(f, c, item);
        }
    }
}

void TMarcoSolucion::MostrarTabla(QTableWidget* rejilla, TablaTexto tabla)
{
    LlenarRejillaTexto(*rejilla, tabla);
    const QWidget* paginas[6] = {TabSinColocar, TabLibres, TabFijas, TabMarcadas, TabProfDisp, TabInfHorProf};
    for (int i = 0; i < 6; ++i) {
        if (rejilla->parentWidget() == paginas[i]) {
            tablas_[i] = std::move(tabla);
            rellenada_[i] = true;
        }
    }
}

void TMarcoSolucion::TabSinColocarShow() { MostrarTabla(SGSinColocar, TablaListaSesiones(ClaseLista::SinColocar)); }
void TMarcoSolucion::TabLibresShow() { MostrarTabla(SGLibres, TablaListaSesiones(ClaseLista::Reasignadas)); }
void TMarcoSolucion::TabFijasShow() { MostrarTabla(SGFijas, TablaListaSesiones(ClaseLista::Fijas)); }
void TMarcoSolucion::TabMarcadasShow() { MostrarTabla(SGMarcadas, TablaListaSesiones(ClaseLista::Marcadas)); }
void TMarcoSolucion::TabProfDispShow() { MostrarTabla(SGProfDisp, ProfesoresDisponibles()); }
void TMarcoSolucion::TabInfHorProfShow() { MostrarTabla(SGInfHorProf, InformeHorariosProfesores()); }

const TablaTexto* TMarcoSolucion::TablaPagina(const QWidget* pagina) const
{
    const QWidget* paginas[6] = {TabSinColocar, TabLibres, TabFijas, TabMarcadas, TabProfDisp, TabInfHorProf};
    for (int i = 0; i < 6; ++i)
        if (pagina && pagina == paginas[i])
            return rellenada_[i] ? &tablas_[i] : nullptr;
    return nullptr;
}

// ---- Commands on a row -------------------------------------------------------------

void TMarcoSolucion::CrearOrdenesListas()
{
    auto* editar = PopupMenuSinColocar->addAction(QStringLiteral("&Editar"));
    editar->setObjectName(QStringLiteral("EditarSinColocar"));
    connect(editar, &QAction::triggered, this, [this] { EditarSinColocarClick(); });
    auto* poner = PopupMenuSinColocar->addAction(QStringLiteral("&Poner (Generar)"));
    poner->setObjectName(QStringLiteral("PonerGenerar1"));
    poner->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    poner->setShortcutContext(Qt::WidgetShortcut);
    SGSinColocar->addAction(poner);
    connect(poner, &QAction::triggered, this, [this] { PonerGenerar1Click(); });
    // Only the unplaced list has the pop-up menu.
    SGSinColocar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SGSinColocar, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuSinColocar->exec(SGSinColocar->viewport()->mapToGlobal(p));
    });
    for (QTableWidget* lista : {SGSinColocar, SGLibres, SGFijas, SGMarcadas})
        connect(lista, &QTableWidget::cellDoubleClicked, this, [this] { EditarSinColocarClick(); });
}

int TMarcoSolucion::SesionFilaSeleccionada() const
{
    const QWidget* p = PageControl->currentWidget();
    const struct {
        const QWidget* pagina;
        const QTableWidget* rejilla;
        ClaseLista clase;
    } listas[] = {{TabFijas, SGFijas, ClaseLista::Fijas},
                  {TabSinColocar, SGSinColocar, ClaseLista::SinColocar},
                  {TabLibres, SGLibres, ClaseLista::Reasignadas},
                  {TabMarcadas, SGMarcadas, ClaseLista::Marcadas}};
    for (const auto& l : listas) {
        if (p != l.pagina)
            continue;
        const int fila = l.rejilla->currentRow();
        // The table's row 0 is the list's first body row (the heading is the header).
        return fila < 0 ? -1 : SesionDeFila(l.clase, fila + 1);
    }
    return -1;
}

void TMarcoSolucion::EditarSinColocarClick()
{
    const int s = SesionFilaSeleccionada();
    if (s < 0)
        return;
    EditarSesionDeLista(this, s, EntidadesVista, EntidadActual);
    // The editor may have changed the session: the lists follow at once.
    RefrescarSoluc();
}

void TMarcoSolucion::PonerGenerar1Click()
{
    if (PageControl->currentWidget() != TabSinColocar)
        return;
    const int s = SesionFilaSeleccionada();
    if (s < 0)
        return;
    SeleccionarSesion(s);
    if (MainForm)
        MainForm->GenerarModo("PonerEditada");
}

// ---- Comments --------------------------------------------------------------------------

namespace {

// The memo shows the text without an empty last line.
void MostrarComentario(MemoDatos* memo, const std::string& texto)
{
    memo->FijarTexto(texto);
    if (memo->NumLineas() >= 1 && memo->Linea(memo->NumLineas() - 1).empty())
        memo->BorrarUltimaLinea();
    memo->document()->setModified(false);
}

} // namespace

void TMarcoSolucion::TabComentShow()
{
    MostrarComentario(MemoComent, TextoComentario(ComentarioSolucion, TAM_COMENTARIO));
    const int cuenta = EntidadesVista ? CuentaEntidades(EntidadesVista) : 0;
    const bool hay = EntidadActual >= 0 && EntidadActual < cuenta;
    MostrarComentario(MemoComentIndiv, hay ? ComentarioDeEntidad(EntidadesVista, EntidadActual) : std::string());
    EdAplicar->setText(hay ? controles::DesdeTabla(TextoCampo(EntidadesVista[EntidadActual].ABREV)) : QString());
    EdAplicar->setModified(false);
    comentarioAbierto_ = true;
}

void TMarcoSolucion::TabComentExit()
{
    if (!comentarioAbierto_)
        return;
    // Only what this window's page changed is stored, so that a page left
    // open in another window never writes back an older text.
    if (MemoComent->document()->isModified()) {
        if (GuardarComentarioSolucion(MemoComent->Texto())) {
            // The solution's comment is saved with the solution: a changed
            // one is not lost on closing without the question.
            SolucionModificada = 1;
        }
        MemoComent->document()->setModified(false);
    }
    if (MemoComentIndiv->document()->isModified() || EdAplicar->isModified()) {
        GuardarComentarioHorario(MemoComentIndiv->Texto(), controles::ParaTabla(EdAplicar->text()), EntidadesVista);
        MemoComentIndiv->document()->setModified(false);
        EdAplicar->setModified(false);
    }
}
