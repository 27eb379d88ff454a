/*
 * Builds the look-up boxes: editable combo boxes whose list holds the first column of a table's
 * visible rows, and whose drop-down opens a search dialog over that table instead of a list. The
 * factory for each kind gives a box its caption and columns, then limits its text to the width of
 * the field it names. AbrirCerradas returns only the tables it opened itself, so a caller can hand
 * exactly those to CerrarTablas later. RellenarCajas refills every box of a window once its tables
 * have changed.
 */
#include "solution/CajaBusqueda.h"

#include "platform/controles/FiltroTexto.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "platform/grid/Lienzo.h"
#include "platform/ui/Dialogos.h"
#include "shell/TDataMod.h"
#include "shell/TMainForm.h"
#include "shell/TablasTrabajo.h"

#include <QLineEdit>

CajaBusquedaDlg::CajaBusquedaDlg(QWidget* padre, const char* nombre, const QString& tituloDialogo,
                                 db::Cursor* tabla, std::vector<ColumnaBusqueda> columnas)
    : QComboBox(padre), titulo_(tituloDialogo), tabla_(tabla), columnas_(std::move(columnas))
{
    setObjectName(QString::fromLatin1(nombre));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    controles::FiltrarTexto(this);
    setToolTip(titulo_);
    Rellenar();
}

void CajaBusquedaDlg::Rellenar()
{
    // The typed text is kept here and put back at the end, since clear() would otherwise wipe it.
    // The blocker stops the clearing and refilling from reaching the owner as text changes.
    const QString texto = currentText();
    const QSignalBlocker bloqueo(this);
    clear();
    // The field is -1 when there is no table, the table is closed, no columns are given or the
    // field is not found. In each of those cases the loop adds nothing, and the box only takes
    // typed text.
    const int campo = tabla_ && tabla_->Active() && !columnas_.empty() ? tabla_->FieldIndex(columnas_[0].campo) : -1;
    for (int f = 0; campo >= 0 && f < tabla_->FilasVisibles(); ++f)
        addItem(rejilla::TextoWindows(tabla_->AsStringEnFila(f, campo)).trimmed());
    setEditText(texto);
}

void CajaBusquedaDlg::showPopup()
{
    if (!tabla_ || !tabla_->Active())
        return;
    // The dialog searches the same table and columns, and is parented to the box's top window.
    DialogoBuscarEntidad dialogo(titulo_, *tabla_, columnas_, window());
    dialogo.setProperty("contextoAyuda", ContextoAyudaDe(this));
    // The dialog starts on the row matching what is already typed.
    dialogo.ElegirValor(currentText());
    // Only OK with a row chosen changes the text. Cancel, or OK with no row, leaves the box as it
    // was.
    if (ui::EjecutarModal(dialogo) == ui::mrOk && dialogo.FilaElegida() >= 0) {
        setEditText(dialogo.TextoElegido());
        // As if typed: the owner reads the box when it needs it.
        emit lineEdit()->editingFinished();
    }
}

// Goes through a pointer to member, so every list table of the data module is reached the same
// way. While DataMod is null the boxes get no table.
db::Cursor* TablaDatos(db::Cursor TDataMod::*tabla) { return DataMod ? &(DataMod->*tabla) : nullptr; }

namespace {

// The box takes what the field it names holds, and no more: a code typed
// or pasted past its width would be read cut, and could name another one.
CajaBusquedaDlg* ConReglaDe(CajaBusquedaDlg* caja, const char* tabla, const char* campo)
{
    // Guarded, although the constructor makes every box editable and so gives it a line edit.
    if (QLineEdit* linea = caja->lineEdit())
        AplicarRegla(*linea, ReglaTrabajo(tabla, campo));
    return caja;
}

} // namespace

CajaBusquedaDlg* CajaProfesores(QWidget* padre, const char* nombre, db::Cursor* tabla)
{
    return ConReglaDe(new CajaBusquedaDlg(padre, nombre, QStringLiteral("Profesores"), tabla,
                                          {{"ABREV", QStringLiteral("Abrev")}, {"NOMBRE", QStringLiteral("Nombre")}}),
                      "Prof", "ABREV");
}

CajaBusquedaDlg* CajaGrupos(QWidget* padre, const char* nombre, db::Cursor* tabla)
{
    return ConReglaDe(new CajaBusquedaDlg(padre, nombre, QStringLiteral("Grupos"), tabla,
                                          {{"ABREV", QStringLiteral("Abrev")},
                                           {"TURNO", QStringLiteral("Turno")},
                                           {"NIVEL", QStringLiteral("Nivel")},
                                           {"CURSO", QStringLiteral("Curso")},
                                           {"GRUPO", QStringLiteral("Grupo")}}),
                      "Grup", "ABREV");
}

CajaBusquedaDlg* CajaAulas(QWidget* padre, const char* nombre, db::Cursor* tabla)
{
    return ConReglaDe(new CajaBusquedaDlg(padre, nombre, QStringLiteral("Aulas"), tabla,
                                          {{"ABREV", QStringLiteral("Abrev")}, {"NOMBRE", QStringLiteral("Nombre")}}),
                      "Aula", "ABREV");
}

CajaBusquedaDlg* CajaAsignaturas(QWidget* padre, const char* nombre, db::Cursor* tabla)
{
    return ConReglaDe(new CajaBusquedaDlg(padre, nombre, QStringLiteral("Nombres de asignaturas"), tabla,
                                          {{"ABREV", QStringLiteral("Abrev.")}, {"NOMBRE", QStringLiteral("Nombre"), 20}}),
                      "NomAsg", "ABREV");
}

CajaBusquedaDlg* CajaTextos(QWidget* padre, const char* nombre, db::Cursor* tabla)
{
    return ConReglaDe(new CajaBusquedaDlg(padre, nombre, QStringLiteral("Textos libres"), tabla,
                                          {{"TEXTO", QStringLiteral("Texto")}}),
                      "Textocel", "TEXTO");
}

std::vector<db::Cursor*> AbrirCerradas(std::initializer_list<db::Cursor*> tablas)
{
    std::vector<db::Cursor*> abiertas;
    // Null entries and tables already open are skipped and left out of the result. That way the
    // caller never closes a table it did not open.
    for (db::Cursor* t : tablas) {
        try {
            if (t && !t->Active()) {
                t->Open();
                abiertas.push_back(t);
            }
        } catch (const db::Error&) {
        }
    }
    return abiertas;
}

void AbrirListas()
{
    // The list of tables opened here is dropped, so nothing closes them through it.
    AbrirCerradas({TablaDatos(&TDataMod::TablaNomAsgList), TablaDatos(&TDataMod::TablaProfList),
                   TablaDatos(&TDataMod::TablaGrupList), TablaDatos(&TDataMod::TablaAulaList)});
}

void CerrarTablas(std::span<db::Cursor* const> tablas)
{
    // Each entry is used as given, with no null check. The list returned by AbrirCerradas never
    // holds a null.
    for (db::Cursor* t : tablas) {
        try {
            t->Close();
        } catch (const db::Error&) {
        }
    }
}

void RellenarCajas(QWidget& ventana)
{
    // Without a meta-object of its own the box is told from other combo boxes by its type.
    for (QComboBox* c : ventana.findChildren<QComboBox*>())
        if (auto* caja = dynamic_cast<CajaBusquedaDlg*>(c))
            caja->Rellenar();
}
