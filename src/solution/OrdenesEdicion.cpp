/*
 * Carries out the solution window's editing commands on a cell and on a session list. Poner, drop,
 * permute and swap empty the change list first, run their placement or dialog, and sweep texts
 * covered by sessions afterwards; Editar only opens the editor. A placement result of 2 is a
 * refusal, and 6 asks for the displaced rows to be generated. Each dialog is owned by a local
 * unique_ptr, published through its global form pointer for the modal run, and the pointer is
 * reset before the dialog is destroyed.
 */
#include "solution/OrdenesEdicion.h"

#include "platform/controles/TextoQt.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Mensajes.h"
#include "model/Ocupacion.h"
#include "solution/AnalisisPoner.h"
#include "solution/CopiaSolucion.h"
#include "solution/DialogosIntercambio.h"
#include "solution/EditarSesion.h"
#include "solution/Intercambios.h"
#include "solution/Permutar.h"
#include "solution/Seleccion.h"
#include "solution/Trabajadores.h"

#include <QComboBox>
#include <QSpinBox>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A box's text cut to four characters, in the model's code page.
void Leer(const QComboBox* caja, char (&destino)[5])
{
    // substr(0, 4) keeps at most four characters of the converted text, so the five bytes of
    // destino leave one over for the terminator.
    const std::string texto = controles::ParaTabla(caja->currentText());
    core::CopiarTexto(destino, sizeof destino, texto.substr(0, 4).c_str());
}

void MostrarEditor(QWidget* owner, int sesion, int texto, EntidadHorario* lista, int entidad, int dia, int media)
{
    // The editor lives only inside this function; FormEditarSesion points at it for the modal run
    // and is reset before the unique_ptr destroys it.
    auto editor = std::make_unique<TFormEditarSesion>(owner);
    FormEditarSesion = editor.get();
    // Session and text may each be -1; EditarSesionDeLista passes text -1 with day 0 and half 0,
    // since it has no cell.
    editor->SesionCelda = sesion;
    editor->RegistroCelda = texto;
    editor->ListaVista = lista;
    editor->EntidadVista = entidad;
    editor->DiaCelda = dia;
    editor->HuecoCelda = media;
    ui::EjecutarModal(*editor);
    FormEditarSesion = nullptr;
}

} // namespace

bool OrdenPoner(int dia, int mediaHora)
{
    // Emptied first so the list records only this placement's changes.
    BorrarListaCambios();
    const int r = PonerEnCelda(dia, mediaHora);
    // Only 2 counts as refused here, and false spares the windows a refresh; any other result
    // counts as placed.
    if (r == 2)
        return false;
    if (r == 6)
        GenerarDesplazadas();
    QuitarTextosTapados();
    return true;
}

void OrdenSoltar(const EntidadHorario* lista, int entidad, int diaOrigen, int huecoOrigen, int sesion, int texto,
                 int dia, int mediaHora)
{
    BorrarListaCambios();
    // A sesion that is not a valid table index leaves origen null, and the drop then moves the
    // free text texto.
    const Sesion* origen = SesionEnTabla(sesion) ? &ListaSesiones[sesion] : nullptr;
    if (origen) {
        // The moved ring, each session from its start, into the change list.
        RecorrerAnillo(sesion, [](int m) {
            AnadirCambio(m, -1, ListaSesiones[m].Hueco);
            return true;
        });
        // A session grabbed by a later half period moves by its start.
        if (origen->Hueco >= 0)
            huecoOrigen = origen->Hueco % (NumHoras * 2);
    }

    // Everything the attempt may change, to put back if it is refused.
    const CopiaSolucion copia;
    // The snapshot above must be taken before the source cell is emptied. huecoOrigen may have
    // been reset to the session's start in its day: slot 27 with NumHoras 6 gives 27 % 12 = 3.
    QuitarDeCelda(lista, entidad, diaOrigen, huecoOrigen);
    const int r = PonerEnCelda(dia, mediaHora);
    // Unlike OrdenPoner, a result of 0 is a refusal here too.
    if (r == 2 || r == 0) {
        // Refused: the ring (or text) back where it was with its flags,
        // chosen teacher and room and counters; the change list keeps the
        // attempt's entries.
        copia.Restaurar(false);
        // A dragged session is left unselected, while a dragged free text is selected again by its
        // index.
        if (origen)
            SeleccionarSesion(-1);
        else
            SeleccionarTexto(texto);
    } else if (r == 6) {
        GenerarDesplazadas();
    }
    QuitarTextosTapados();
}

bool OrdenEditar(QWidget* owner, EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    // Either lookup may answer -1; both go to the editor as they are, and true refreshes the
    // windows after it closes.
    const int sesion = SesionEnCelda(lista, entidad, dia, mediaHora);
    const int texto = BuscarTextoCelda(dia, mediaHora, lista, entidad);
    MostrarEditor(owner, sesion, texto, lista, entidad, dia, mediaHora);
    return true;
}

void EditarSesionDeLista(QWidget* owner, int s, EntidadHorario* lista, int entidad)
{
    MostrarEditor(owner, s, -1, lista, entidad, 0, 0);
}

bool OrdenPermutar(QWidget* owner, EntidadHorario* lista, int entidad, int dia, int mediaHora)
{
    BorrarListaCambios();
    int s = SesionEnCelda(lista, entidad, dia, mediaHora);
    // An empty cell falls back to the session matching the edited subject, group, teacher or room
    // codes, when any of them is set.
    if (s < 0 && (AsigEditada[0] || GrupEditado[0] || ProfEditado[0] || AulaEditada[0])) {
        const int r = BuscarSesionCampos(0);
        if (r >= 0)
            s = r;
    }
    if (s < 0)
        return false;
    int a;
    {
        auto dialogo = std::make_unique<TFormPermutar>(owner);
        FormPermutar = dialogo.get();
        // mrCancel aborts, mrNo clears every place, mrYes marks this cell's session; any other
        // answer goes on below.
        a = ui::EjecutarModal(*dialogo);
        FormPermutar = nullptr;
    }
    switch (a) {
    case ui::mrCancel:
        return false;
    case ui::mrNo:
        LimpiarAnilloPermutar();
        return true; // the place digits go
    case ui::mrYes:
        // Slots count half periods from the week's start: day 2, half 5 and NumHoras 6 give
        // 2*2*6+5 = 29.
        MarcarPlazaPermutar(s, dia * 2 * NumHoras + mediaHora);
        return true; // the place digit shows
    default:
        break;
    }
    // Reached for mrOk and any other answer, so the solution is flagged as changed even when fewer
    // than two places then return false.
    SolucionModificada = 1;
    if (a == ui::mrOk) {
        if (PlazasPermutar() < 2)
            return false; // nothing to move
        // a now holds PermutarAnillos's answer (2 when blocked or refused), and a value equal to
        // mrYes generates the displaced rows.
        a = PermutarAnillos(owner);
    }
    if (a == ui::mrYes)
        GenerarDesplazadas();
    QuitarTextosTapados();
    return true;
}

bool OrdenIntercambiar(QWidget* owner, EntidadHorario* lista, int entidad)
{
    BorrarListaCambios();
    int a;
    {
        auto dialogo = std::make_unique<TFormIntercambiar>(owner);
        FormIntercambiar = dialogo.get();
        dialogo->ListaVista = lista;
        dialogo->EntidadVista = entidad;
        a = ui::EjecutarModal(*dialogo);
        // The spin boxes count from 1 and the model from 0, so day 1 in the box is day 0; they are
        // read whatever the dialog answered.
        DiaInter1 = dialogo->EdDia1->value() - 1;
        DiaInter2 = dialogo->EdDia2->value() - 1;
        HoraInter1 = dialogo->EdHora1->value() - 1;
        HoraInter2 = dialogo->EdHora2->value() - 1;
        Leer(dialogo->wwDBLookupComboDlgProfes, ProfInter);
        Leer(dialogo->wwDBLookupComboDlgGrupos, GrupInter);
        Leer(dialogo->wwDBLookupComboDlgAulas, AulaInter);
        Leer(dialogo->wwDBLookupComboDlgNomAsg1, AsigInter1);
        Leer(dialogo->wwDBLookupComboDlgNomAsg2, AsigInter2);
        Leer(dialogo->wwDBLookupComboDlgGrupos1, GrupInter1);
        Leer(dialogo->wwDBLookupComboDlgGrupos2, GrupInter2);
        Leer(dialogo->wwDBLookupComboDlgProfes1, ProfInter1);
        Leer(dialogo->wwDBLookupComboDlgProfes2, ProfInter2);
        FormIntercambiar = nullptr;
    }
    // mrOk swaps days and hours; mrYes swaps teachers only after the checks below.
    if (a == ui::mrOk) {
        IntercambiarDiasHoras(owner);
    } else if (a == ui::mrYes) {
        // The teacher swap needs both subjects, both groups and both teachers; an empty first byte
        // is an empty box.
        if (!AsigInter1[0] || !AsigInter2[0] || !GrupInter1[0] || !GrupInter2[0] || !ProfInter1[0] || !ProfInter2[0]) {
            ui::Mensaje("Datos incompletos", "Atención", ui::Icono::Stop);
            return false;
        }
        // The four-character codes are compared byte by byte, so two boxes with the same code name
        // the same teacher.
        if (std::strcmp(ProfInter1, ProfInter2) == 0) {
            ui::Mensaje("El profesor es el mismo.", "Atención", ui::Icono::Stop);
            return false;
        }
        IntercambiarProfesores(owner);
    }
    QuitarTextosTapados();
    return true;
}
