/*
 * Shows the generator's change list in a modal dialog, one grid row per entry up to the first free
 * one: the session's subject, group, teacher, room, length, type and NCON, with its old and new
 * slot. MostrarFormCambios builds the dialog, makes it reachable through FormCambios while it
 * runs, fills the rows and returns the code the dialog closed with: 1 Poner, 2 Seguir buscando, 7
 * Alto, 8 after saving the state. Ver cambios hands on its viewer's answer when it is 1 or 7, and
 * 2 otherwise. Column widths are recomputed after filling, and the dialog then only grows.
 */
#include "generator/FormCambios.h"

#include "generator/BaseGen.h"
#include "model/Datos.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "shell/Configuracion.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace gen;

// Points to the dialog only while MostrarFormCambios runs it; null at every other time.
TFormCambios* FormCambios = nullptr;

namespace {

// Set by InstalarVerCambiosGen; while empty, the Ver cambios button is disabled and its click does
// nothing.
VerCambiosGenFn verCambios;

constexpr int kColumnas = 10;
constexpr int kFilas = 20; // the header and 19 session rows at least
const char* const kCabeceras[kColumnas] = {"Nº",  "Asig", "Grup", "Prof",   "Aula",
                                           "Ses", "Tip",  "NCon", "Origen", "Destino"};
// Minimum pixel widths per column; AjustarColumnas can widen a column but never narrows it below
// these.
const int kAnchos[kColumnas] = {30, 38, 39, 40, 39, 29, 26, 31, 92, 87};

// Entries of the change list in use, up to its first free one.
int EntradasCambios()
{
    int n = 0;
    // Stops at the first entry whose Sesion is -1 or at NUM_CAMBIOS; with no list the count is 0.
    while (ListaCambios && n < NUM_CAMBIOS && ListaCambios[n].Sesion != -1)
        ++n;
    return n;
}

std::string Abrev(const EntidadHorario* lista, int cuenta, int i)
{
    if (!lista || i < 0 || i >= cuenta)
        return {};
    // ABREV need not end in a null, so strnlen keeps the copy inside the array.
    return std::string(lista[i].ABREV, strnlen(lista[i].ABREV, sizeof lista[i].ABREV));
}

// A slot as the day's name and its period: "Lunes(1.0)".
std::string Hueco(int hueco)
{
    const int h2 = 2 * NumHoras;
    // With no hours in the day, or a negative slot, the text is empty.
    if (hueco < 0 || h2 <= 0)
        return {};
    const int dia = hueco / h2;
    char numero[32];
    // Slots count half periods from the start of the week and the first half of a day shows as
    // 1.0; with NumHoras 6, slot 15 gives day 1 and (3+2)*0.5, so "(2.5)".
    std::snprintf(numero, sizeof numero, "%1.1f", (hueco % h2 + 2) * 0.5);
    const std::string nombre =
        dia >= 0 && dia < 7 ? std::string(NombresDias[dia], strnlen(NombresDias[dia], sizeof NombresDias[dia])) : "";
    return nombre + "(" + numero + ")";
}

} // namespace

void InstalarVerCambiosGen(VerCambiosGenFn ver) { verCambios = std::move(ver); }

std::string TextoCambio(int k, int columna)
{
    if (!ListaCambios || k < 0 || k >= NUM_CAMBIOS)
        return {};
    const Cambio& c = ListaCambios[k];
    // An entry naming no existing session shows empty in every column.
    if (c.Sesion < 0 || c.Sesion > UltimaSesion)
        return {};
    const Sesion& s = S(c.Sesion);
    char texto[32];
    switch (columna) {
    case 0:
        std::snprintf(texto, sizeof texto, "%3d", k + 1);
        return texto;
    case 1:
        return s.Asig >= 0 && s.Asig < NumNomAsg
                   ? std::string(ListaNomAsg[s.Asig].ABREV, strnlen(ListaNomAsg[s.Asig].ABREV, sizeof ListaNomAsg[s.Asig].ABREV))
                   : std::string();
    case 2:
        return Abrev(ListaGrup, NumGrup, GrupEf(s));
    case 3:
        return Abrev(ListaProf, NumProf, ProfEf(s));
    case 4:
        return Abrev(ListaAula, NumAula, AulaEf(s));
    case 5:
        // Length is in half periods: 3 shows as "1.5", and 0 stays blank.
        if (s.Duracion == 0)
            return {};
        std::snprintf(texto, sizeof texto, "%1.1f", s.Duracion * 0.5);
        return texto;
    case 6:
        return s.TIPO ? std::string(1, s.TIPO) : std::string();
    case 7: {
        const FilaAsig* f = ObtenerFilaAsig(s.FilaAsig);
        // A row without NCON, or a missing row, leaves the cell blank.
        if (!f || f->NCON == NINGUNO)
            return {};
        return std::to_string(f->NCON);
    }
    case 8:
        return Hueco(c.HuecoViejo);
    case 9:
        return Hueco(c.HuecoNuevo);
    default:
        return {};
    }
}

TFormCambios::TFormCambios(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormCambios"));
    setWindowTitle(QStringLiteral("Cambios"));
    setProperty("contextoAyuda", 1065);

    auto* fila = new QHBoxLayout(this);
    // Qt keeps the header apart from the rows, so the 20 grid rows of kFilas become 19 table rows.
    StringGridCambios = new TablaCeldas(kFilas - 1, kColumnas, this);
    StringGridCambios->setObjectName(QStringLiteral("StringGridCambios"));
    StringGridCambios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridCambios->verticalHeader()->hide();
    StringGridCambios->verticalHeader()->setDefaultSectionSize(18);
    StringGridCambios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int c = 0; c < kColumnas; ++c)
        StringGridCambios->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kCabeceras[c])));
    fila->addWidget(StringGridCambios, 1);

    auto* botones = new QVBoxLayout;
    fila->addLayout(botones);
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumSize(90, 48);
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    BPoner = boton("BPoner", QStringLiteral("&Poner"));
    BSeguirBuscando = boton("BSeguirBuscando", QStringLiteral("Seguir\n&buscando"));
    BAlto = boton("BAlto", QStringLiteral("&Alto"));
    BVerCambios = boton("BVerCambios", QStringLiteral("&Ver \ncambios"));
    BSalvarEstado = boton("BSalvarEstado", QStringLiteral("Salvar\n&estado\nactual"));
    botones->addStretch(1);
    BVerCambios->setEnabled(static_cast<bool>(verCambios));

    connect(BPoner, &QPushButton::clicked, this, [this] { done(1); });
    connect(BSeguirBuscando, &QPushButton::clicked, this, [this] { done(2); });
    connect(BAlto, &QPushButton::clicked, this, [this] { done(7); });
    connect(BVerCambios, &QPushButton::clicked, this, [this] { BVerCambiosClick(); });
    connect(BSalvarEstado, &QPushButton::clicked, this, [this] { BSalvarEstadoClick(); });
    resize(AjustarColumnas(), 420);
}

int TFormCambios::AjustarColumnas()
{
    // The widths suit the original's smaller grid font and narrower margins:
    // here "NCon" or "MIERCOLES(3.0)" would not fit them.
    // Origen and Destino take the week's widest slot, so that the dialog
    // keeps its size from one proposal to the next.
    const QFontMetricsF fm(StringGridCambios->font());
    int semana = 0;
    // The last half period of each day, d*h2+h2-1, gives that day's widest text, for example
    // "(6.5)" with six hours; day names differ in width, so every day is measured.
    for (int d = 0, h2 = 2 * NumHoras; d < std::min(NumDias, 7) && h2 > 0; ++d)
        semana = std::max(semana, static_cast<int>(std::ceil(fm.horizontalAdvance(
                                      QString::fromStdString(core::Win1252AUtf8(Hueco(d * h2 + h2 - 1)))))));
    if (semana > 0)
        semana += 2 * (StringGridCambios->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, StringGridCambios) + 1) + 1;
    int ancho = 0;
    for (int c = 0; c < kColumnas; ++c) {
        StringGridCambios->resizeColumnToContents(c); // its title and its texts
        // Origen and Destino, columns 8 and 9, take at least the week's widest slot text.
        const int w = std::max({kAnchos[c], StringGridCambios->columnWidth(c), c >= 8 ? semana : 0});
        StringGridCambios->setColumnWidth(c, w);
        ancho += w;
    }
    StringGridCambios->setMinimumWidth(ancho + 24);
    // The dialog width leaves 160 pixels beyond the columns.
    return ancho + 160;
}

void TFormCambios::LlenarFilasCambios()
{
    // A chain longer than the grid's rows adds rows: every session is shown.
    const int n = EntradasCambios();
    // Never fewer than 19 rows, so a short chain still fills the grid.
    StringGridCambios->setRowCount(std::max(kFilas - 1, n));
    // FilaCambio ends one past the last filled row, n+1.
    FilaCambio = 1;
    for (int k = 0; k < n; ++k, ++FilaCambio) {
        for (int c = 0; c < kColumnas; ++c)
            StringGridCambios->setItem(k, c, new QTableWidgetItem(QString::fromStdString(core::Win1252AUtf8(TextoCambio(k, c)))));
    }
    // The dialog widens for longer texts but keeps its width otherwise.
    if (const int ancho = AjustarColumnas(); ancho > width())
        resize(ancho, height());
}

void TFormCambios::BVerCambiosClick()
{
    if (!verCambios)
        return;
    const int r = verCambios(this);
    // Any other answer from the viewer closes the dialog as Seguir buscando.
    done(r == 1 || r == 7 ? r : 2);
}

void TFormCambios::BSalvarEstadoClick()
{
    // Saving runs only when the main form has that order installed; the dialog closes with 8
    // either way.
    if (MainForm && MainForm->OrdenInstalada("SalvarestadoactualClick"))
        MainForm->SalvarestadoactualClick();
    done(8);
}

int MostrarFormCambios(QWidget* owner)
{
    TFormCambios dialogo(owner);
    FormCambios = &dialogo;
    dialogo.LlenarFilasCambios();
    const int r = ui::EjecutarModal(dialogo);
    // Cleared before returning, because the dialog is destroyed when this function ends.
    FormCambios = nullptr;
    return r;
}
