#pragma once
// A small school for the hand-editing tests: 5 days of 6 periods, three
// subjects, two groups, three teachers and three rooms; a snapshot of
// everything a hand edit may change, to compare byte for byte; and a dialog
// runner that answers the placement report and the room choice from a
// script, recording what they showed.
#include "model/Datos.h"
#include "model/Ocupacion.h"
#include "platform/core/Texto.h"
#include "platform/ui/Dialogos.h"
#include "solution/InformeColocacion.h"
#include "solution/SelecAula.h"
#include "solution/Seleccion.h"
#include "support/ModeloPrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace escena {

// Indexes of the fixture's records.
struct Escuela {
    int MAT, LEN, HIS;
    int G1A, G1B;
    int P1, P2, P3;
    int A1, A2, LAB;
};

// Empties the model and the held item, and adds the fixture's entities.
inline Escuela Nueva()
{
    prueba::ReiniciarModelo(5, 6);
    Corte1 = Corte2 = Corte3 = Corte4 = Corte5 = Corte6 = 0;
    SeleccionarSesion(-1);
    Escuela e;
    e.MAT = prueba::AnadirNomAsg("MAT");
    e.LEN = prueba::AnadirNomAsg("LEN");
    e.HIS = prueba::AnadirNomAsg("HIS");
    e.G1A = prueba::Grupo("1A");
    e.G1B = prueba::Grupo("1B", "1", "B");
    e.P1 = prueba::AnadirProf("P1");
    e.P2 = prueba::AnadirProf("P2");
    e.P3 = prueba::AnadirProf("P3");
    e.A1 = prueba::AnadirAula("A1");
    e.A2 = prueba::AnadirAula("A2");
    e.LAB = prueba::AnadirAula("LAB");
    return e;
}

// A lone session of one period with its own assignment row.
inline int Sesion1(int asig, int grup, int prof, int aula, int duracion = 2, char tipo = 0)
{
    const int fila = prueba::AnadirFilaAsig({.asig = ListaNomAsg[asig].ABREV,
                                             .grup = grup < NumGrup ? ListaGrup[grup].ABREV : "",
                                             .prof = prof < NumProf ? ListaProf[prof].ABREV : "",
                                             .aula = aula < NumAula ? ListaAula[aula].ABREV : "",
                                             .sesi = "1",
                                             .tipo = tipo});
    return prueba::AnadirSesion(
        {.fila = fila, .asig = asig, .grup = grup, .prof = prof, .aula = aula, .duracion = duracion, .tipo = tipo});
}

// Places the ring of s at hueco (the test fails when it does not fit).
inline void Colocar(int s, int hueco) { ASSERT_EQ(PonerAnillo(s, hueco), 1) << "session " << s; }

// Places the ring of s at hueco and fixes s.
inline void ColocarFija(int s, int hueco)
{
    Colocar(s, hueco);
    ListaSesiones[s].Flags = FLAG_FIJA;
}

inline int Slot(int dia, int media) { return dia * 2 * NumHoras + media; }

inline void Texto(int registro, int hueco, const char* prof, const char* grup, const char* aula,
                  const char* linea = "TXT")
{
    TextoCelda& t = *ObtenerTextoCelda(registro);
    std::memset(&t, 0, sizeof t);
    t.Hueco = static_cast<int16_t>(hueco);
    core::CopiarTexto(t.Prof, sizeof t.Prof, prof);
    core::CopiarTexto(t.Grup, sizeof t.Grup, grup);
    core::CopiarTexto(t.Aula, sizeof t.Aula, aula);
    core::CopiarTexto(t.Lineas[0], sizeof t.Lineas[0], linea);
}

// Everything a hand edit may change, as bytes, each cell of the grids as
// `celda` reads what it holds.
template <class Celda>
std::string FotoCon(Celda celda)
{
    std::string f;
    auto bytes = [&](const void* p, size_t n) { f.append(static_cast<const char*>(p), n); };
    bytes(&UltimaSesion, sizeof UltimaSesion);
    bytes(ListaSesiones, sizeof(Sesion) * (UltimaSesion + 1));
    for (const auto& [lista, cuenta] : {std::pair{ListaGrup, NumGrup}, {ListaProf, NumProf}, {ListaAula, NumAula}}) {
        for (int e = 0; e < cuenta; ++e) {
            for (int c = 0; c < HuecosSemana(); ++c) {
                const int32_t v = celda(lista[e].Ocupacion[c]);
                bytes(&v, sizeof v);
            }
        }
    }
    bytes(ListaTextosCelda, sizeof(TextoCelda) * NumTextosCelda);
    bytes(ListaAsigProf, sizeof(FilaAsigProf) * NumAsigProf);
    return f;
}

// Everything a hand edit may change, as bytes. `libres` counts a teacher or
// room cell freed by a removal (LIBERADO) as never used, for comparing a
// state with the one an inverse edit gives back.
inline std::string Foto(bool libres = false)
{
    return FotoCon([libres](int32_t v) { return libres && v == LIBERADO ? LIBRE : v; });
}

// Lines of a placement report as shown (UTF-8).
inline std::vector<std::string> LineasDe(const LineasInforme& informe)
{
    std::vector<std::string> lineas;
    for (const std::string& linea : informe.Lineas)
        lineas.push_back(core::Win1252AUtf8(linea));
    return lineas;
}

// What a report showed when it was answered.
struct InformeVisto {
    std::vector<std::string> lineas;
    bool poner = false, verCambios = false, desplazadas = false, noPoner = false, salvar = false;
};

// Answers the dialogs from a script: each report or room choice must be
// expected, in order.
class Guion {
public:
    Guion()
        : ejecutor_([this](QDialog& d) { return Responder(d); })
    {
    }
    ~Guion() { EXPECT_TRUE(pasos_.empty()) << "dialogs expected but not shown"; }

    // The next dialog is a report, answered with `respuesta`.
    Guion& Informe(int respuesta)
    {
        pasos_.push_back({true, respuesta, {}});
        return *this;
    }
    // The next dialog is a report, answered by clicking one of its buttons.
    Guion& Pulsar(QPushButton* TFormInforme::*boton)
    {
        pasos_.push_back({true, 0, {}, boton});
        return *this;
    }
    // The next dialog is the room choice: OK with `aula` typed (respuesta 1)
    // or another answer with the edit left as it was given.
    Guion& Aula(int respuesta, std::string aula = {})
    {
        pasos_.push_back({false, respuesta, std::move(aula)});
        return *this;
    }

    std::vector<InformeVisto> informes;
    struct AulaVista {
        std::string actual, disponibles, edit;
    };
    std::vector<AulaVista> aulas;

private:
    struct Paso {
        bool informe;
        int respuesta;
        std::string aula;
        QPushButton* TFormInforme::*boton = nullptr;
    };
    int Responder(QDialog& d)
    {
        if (pasos_.empty()) {
            ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
            return ui::mrCancel;
        }
        const Paso p = pasos_.front();
        pasos_.pop_front();
        if (auto* informe = dynamic_cast<TFormInforme*>(&d)) {
            EXPECT_TRUE(p.informe) << "a report where a room choice was expected";
            InformeVisto v;
            for (int i = 0; i < informe->ListBox->count(); ++i)
                v.lineas.push_back(informe->ListBox->item(i)->text().toStdString());
            v.poner = informe->BPoner->isEnabled();
            v.noPoner = informe->BNoPoner->isEnabled();
            v.verCambios = informe->BVerCambios->isEnabled();
            v.desplazadas = informe->BPonerDesplazadas->isEnabled();
            v.salvar = informe->BSalvarEstado->isEnabled();
            informes.push_back(v);
            if (p.boton) {
                (informe->*p.boton)->click();
                EXPECT_FALSE(informe->isVisible()) << "the button closes the report";
                return informe->result();
            }
            return p.respuesta;
        }
        if (auto* aula = dynamic_cast<TFormSelecAulaDialogo*>(&d)) {
            EXPECT_FALSE(p.informe) << "a room choice where a report was expected";
            aulas.push_back({aula->LabAulaActual->text().toStdString(), aula->LabAulasDisp->text().toStdString(),
                             aula->EditAula->text().toStdString()});
            if (p.respuesta == ui::mrOk)
                aula->EditAula->setText(QString::fromStdString(p.aula));
            return p.respuesta;
        }
        ADD_FAILURE() << "unknown dialog";
        return ui::mrCancel;
    }
    std::deque<Paso> pasos_;
    ui::EjecutorModalTemporal ejecutor_;
};

} // namespace escena
