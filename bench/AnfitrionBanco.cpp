/*
 * Answers every question from the generator or the organising steps without a window: Mensaje
 * hands its boxes to Mostrar, the message service this object installs, so each box is counted by
 * its text and answered by words in that text or, if none match, by the buttons it offers.
 */
#include "bench/AnfitrionBanco.h"

AnfitrionBanco::AnfitrionBanco(uint32_t semilla)
    : semilla_(semilla), anterior_(ui::ServicioMensajesActual())
{
    ui::InstalarServicioMensajes(this);
}

AnfitrionBanco::~AnfitrionBanco() { ui::InstalarServicioMensajes(anterior_); }

void AnfitrionBanco::Reiniciar()
{
    evaluaciones_ = 0;
    pausas_ = 0;
    cajas_.clear();
}

int AnfitrionBanco::Mensaje(const std::string& texto, const std::string& titulo, ui::Icono icono,
                            ui::Botones botones)
{
    return Mostrar(texto, titulo, icono, botones);
}

int AnfitrionBanco::Mostrar(const std::string& texto, const std::string& titulo, ui::Icono icono,
                            ui::Botones botones)
{
    ++cajas_[texto];
    auto contiene = [&](const char* t) { return texto.find(t) != std::string::npos; };
    // The checks run their warnings; the warnings do not stop the run; the
    // solution is not saved; free cell texts are kept.
    if (contiene("HACER COMPROBACIONES"))
        return ui::IDYES;
    if (contiene("Inspeccionarlos"))
        return ui::IDNO;
    if (contiene("Salvar"))
        return ui::IDNO;
    if (contiene("textos libres"))
        return ui::IDYES;
    // No keyword matched: a box offering Aceptar gets IDOK, and any other set of buttons gets
    // IDNO.
    switch (botones) {
    case ui::Botones::Aceptar:
    case ui::Botones::AceptarCancelar:
        return ui::IDOK;
    default:
        return ui::IDNO;
    }
}

void AnfitrionBanco::Texto(EtiquetaGen etiqueta, const std::string& texto)
{
    // Counts the pause before calling AlFallarAnillo, which may be left empty.
    if (etiqueta == EtiquetaGen::TextoGen && texto.find("NO PUEDO") != std::string::npos) {
        ++pausas_;
        if (AlFallarAnillo)
            AlFallarAnillo();
    }
}
