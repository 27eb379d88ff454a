// The cell configuration dialog of a timetable view and the clipboard
// selection dialog: captions by sheet, what each stores, the font size check
// and the rule between the clipboard's check boxes.
#include "VentanaPrueba.h"

#include "platform/ui/Dialogos.h"
#include "solution/ConfCelda.h"
#include "solution/SelecClip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cstring>

namespace {

ConfigCelda Config(ObjetoFuente& fuente)
{
    ConfigCelda c;
    c.NLin = 2;
    for (int i = 0; i < 10; ++i)
        std::strcpy(c.Columnas[i], ".");
    std::strcpy(c.Columnas[0], "As4");
    std::strcpy(c.Columnas[1], "Pr4");
    std::strcpy(c.Columnas[2], "Xyz"); // not in the list: kept as typed
    for (int i = 0; i < 10; ++i)
        c.Anchos[i] = 30;
    c.Desde = 2;
    c.Hasta = 5;
    c.Lineas = 1;
    c.UnoSolo = 1;
    fuente.Tamano = 9;
    c.Fuente = &fuente;
    return c;
}

TEST(ConfCelda, CaptionsAndTheGroupsBoxBySheet)
{
    ObjetoFuente fuente;
    ConfigCelda c = Config(fuente);
    const struct {
        const char* hoja;
        const char* titulo;
        bool acumular;
    } casos[] = {
        {"Prof.", "Configuración de celda de profesor", true},
        {"Grupo", "Configuración de celda de grupo", false},
        {"Aula", "Configuración de celda de aula", false},
        {"Profes.", "Configuración de celda de profesores", true},
        {"Grupos", "Configuración de celda de grupos", false},
        {"Aulas", "Configuración de celda de aulas", false},
        {"Sin colocar", "Configuración de celda", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hoja);
        TFormConfCelda d(nullptr, c, k.hoja, 6);
        EXPECT_EQ(d.windowTitle().toStdString(), k.titulo);
        EXPECT_EQ(!d.CBAcumularGrupos->isHidden(), k.acumular);
        for (QCheckBox* oculta : {d.CBLineas, d.CBBorrador, d.CBListaProf, d.CBComentarios, d.CBUnoSolo})
            EXPECT_TRUE(oculta->isHidden());
        EXPECT_EQ(d.SpinHasta->maximum(), 6);
        EXPECT_EQ(d.SpinDesde->maximum(), 6);
        EXPECT_EQ(d.SpinNLin->maximum(), 10);
    }
}

TEST(ConfCelda, OkStoresItemsWidthsLinesPeriodsAndFlagsCancelOnlyTheFont)
{
    ObjetoFuente fuente;
    ConfigCelda c = Config(fuente);
    {
        TFormConfCelda d(nullptr, c, "Prof.", 6);
        EXPECT_EQ(d.wwDBGridCelda->item(0, 0)->text(), "-Asignatura (Abrv.)");
        EXPECT_EQ(d.wwDBGridCelda->item(0, 2)->text(), "Xyz");
        EXPECT_EQ(d.FontSizeCombo->currentText(), "9");
        d.PonerCodigo(2, "Dura");
        d.wwDBGridCelda->setColumnWidth(0, 80);
        d.SpinNLin->setValue(3);
        d.SpinDesde->setValue(1);
        d.SpinHasta->setValue(4);
        d.CBColor->setChecked(true);
        d.CBAcumularGrupos->setChecked(true);
        d.FontSizeCombo->setEditText("12");
        d.FontSizeComboChange();
        d.BCancelar->click();
        EXPECT_EQ(d.result(), ui::mrCancel);
    }
    EXPECT_EQ(fuente.Tamano, 12) << "the font changes at once";
    EXPECT_STREQ(c.Columnas[2], "Xyz");
    EXPECT_EQ(c.Anchos[0], 30);
    EXPECT_EQ(c.NLin, 2);
    EXPECT_EQ(c.Color, 0);

    TFormConfCelda d(nullptr, c, "Prof.", 6);
    d.PonerCodigo(2, "Dura");
    d.wwDBGridCelda->setColumnWidth(0, 80);
    d.SpinNLin->setValue(3);
    d.SpinHasta->setValue(4);
    d.CBColor->setChecked(true);
    d.CBAcumularGrupos->setChecked(true);
    d.BOK->click();
    EXPECT_EQ(d.result(), ui::mrOk);
    EXPECT_STREQ(c.Columnas[0], "As4");
    EXPECT_STREQ(c.Columnas[2], "Dura");
    EXPECT_EQ(c.Anchos[0], 80);
    EXPECT_EQ(c.Anchos[1], 30);
    EXPECT_EQ(c.NLin, 3);
    EXPECT_EQ(c.Desde, 2);
    EXPECT_EQ(c.Hasta, 4);
    EXPECT_EQ(c.Color, 1);
    EXPECT_EQ(c.AcumularGrupos, 1);
    EXPECT_EQ(c.Lineas, 1) << "the hidden flags are carried unchanged";
    EXPECT_EQ(c.UnoSolo, 1);
    EXPECT_EQ(c.Borrador, 0);
}

TEST(ConfCelda, FontSizeMustBeAWholeNumberFrom1To200)
{
    ObjetoFuente fuente;
    ConfigCelda c = Config(fuente);
    TFormConfCelda d(nullptr, c, "Grupo", 6);
    const std::string aviso = "El tamaño de la fuente debe ser un número entero entre 1 y 200.";
    for (const char* malo : {"0", "201", "abc", "-3", "12.5", ""}) {
        SCOPED_TRACE(malo);
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDOK, aviso);
        d.FontSizeCombo->setEditText(QString::fromLatin1(malo));
        EXPECT_FALSE(d.FontSizeComboChange());
        EXPECT_EQ(fuente.Tamano, 9);
        EXPECT_EQ(d.FontSizeCombo->currentText(), "9") << "the size shown again";
    }
    {
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDOK, aviso);
        d.FontSizeCombo->setEditText("500");
        d.SpinNLin->setValue(5);
        d.BOK->click(); // a wrong size typed keeps the dialog open and stores nothing
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(c.NLin, 2);
    }
    for (const char* bueno : {"1", "200", " 14 "}) {
        d.FontSizeCombo->setEditText(QString::fromLatin1(bueno));
        EXPECT_TRUE(d.FontSizeComboChange());
        EXPECT_EQ(fuente.Tamano, QString::fromLatin1(bueno).trimmed().toInt());
    }
}

// The window's cell configuration command opens the dialog over the view shown.
TEST_F(VentanaPrueba, ConfigurarCeldaOpensTheDialogOfTheSheetAndLaysTheViewOut)
{
    TMarcoSolucion* v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    v->PageControl->setCurrentWidget(v->TabGrupos);
    QApplication::processEvents();
    ASSERT_NE(v->ConfigVista, nullptr);
    std::string titulo;
    ui::EjecutorModalTemporal ejecutor([&](QDialog& d) {
        auto* conf = dynamic_cast<TFormConfCelda*>(&d);
        EXPECT_NE(conf, nullptr);
        if (!conf)
            return ui::mrCancel;
        titulo = conf->windowTitle().toStdString();
        conf->wwDBGridCelda->setColumnWidth(0, 80);
        conf->BOK->click();
        return conf->result();
    });
    v->ConfigurarCelda();
    EXPECT_EQ(titulo, "Configuración de celda de grupos");
    EXPECT_EQ(v->ConfigVista->Anchos[0], 80);
}

TEST(SelecClip, CaptionsAndTheDepartmentBoxBySheet)
{
    const struct {
        const char* hoja;
        const char* titulo;
        bool departamento;
    } casos[] = {
        {"Prof.", "Selección de horarios de profesores", true},
        {"Grupo", "Selección de horarios de de grupos", false},
        {"Aula", "Selección de horarios de aulas", false},
        {"Profes.", "Selección de horarios de profesores", true},
        {"Grupos", "Selección de horarios de grupos", false},
        {"Aulas", "Selección de horarios de aulas", false},
        {"Comentarios", "Selección", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hoja);
        TFormSelecClip d(nullptr, k.hoja);
        EXPECT_EQ(d.windowTitle().toStdString(), k.titulo);
        EXPECT_EQ(!d.EdDepart->isHidden(), k.departamento);
        EXPECT_EQ(!d.LabDepart->isHidden(), k.departamento);
    }
}

TEST(SelecClip, MarkersClearTheOtherThreeAndTheAnswerIsRead)
{
    TFormSelecClip d(nullptr, "Grupos");
    EXPECT_TRUE(d.CBMarcas->isChecked());
    EXPECT_FALSE(d.CBIdent->isChecked() || d.CBDias->isChecked() || d.CBHoras->isChecked());
    d.CBMarcas->click(); // off: nothing else changes
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras})
        c->click();
    EXPECT_TRUE(d.CBIdent->isChecked() && d.CBDias->isChecked() && d.CBHoras->isChecked());
    d.CBMarcas->click();
    EXPECT_FALSE(d.CBIdent->isChecked() || d.CBDias->isChecked() || d.CBHoras->isChecked());
    d.CBDias->click(); // may be checked again

    d.EdDesde->setText("3");
    d.EdHasta->setText("5");
    d.EdAbrevHorarios->setText("1A,1B, 2A   ");
    const OpcionesClip o = d.Opciones();
    EXPECT_EQ(o.abreviaturas, "1A,1B, 2A");
    EXPECT_TRUE(o.marcas && o.dias && !o.identificador && !o.horas && !o.horActual);
    EXPECT_TRUE(o.HayRango());
    EXPECT_TRUE(o.Incluye(3, "1A"));
    EXPECT_TRUE(o.Incluye(5, "1B"));
    EXPECT_FALSE(o.Incluye(6, "1A")) << "outside the range";
    EXPECT_FALSE(o.Incluye(4, "2A")) << "blanks count";
    EXPECT_TRUE(o.Incluye(4, " 2A"));
    EXPECT_FALSE(o.Incluye(4, "1")) << "whole abbreviations only";

    OpcionesClip todas;
    for (auto [desde, hasta] : {std::pair{0, 5}, {3, 0}, {0, 0}}) {
        todas.desde = desde;
        todas.hasta = hasta;
        EXPECT_TRUE(todas.Incluye(9, "ZZ")) << "a range with 0 or an empty bound copies all";
    }
}

TEST(SelecClip, RangeNumbersAreCheckedBeforeTheCopyGoesOn)
{
    TFormSelecClip d(nullptr, "Aulas");
    for (const char* malo : {"x", "-2", "3,5"}) {
        MensajesGuion mensajes;
        mensajes.Espera(ui::IDOK, "Los números de horario deben ser números enteros (o quedar vacíos).");
        d.EdDesde->setText(QString::fromLatin1(malo));
        d.BOK->click();
        EXPECT_EQ(d.result(), 0) << malo;
    }
    d.EdDesde->setText("2");
    d.EdHasta->clear();
    d.BOK->click();
    EXPECT_EQ(d.result(), ui::mrOk);
    EXPECT_FALSE(d.Opciones().HayRango());

    ui::EjecutorModalTemporal ejecutor([](QDialog& dialogo) {
        auto* clip = dynamic_cast<TFormSelecClip*>(&dialogo);
        EXPECT_EQ(clip, FormSelecClip);
        clip->CBHorActual->setChecked(true);
        clip->BOK->click();
        return clip->result();
    });
    OpcionesClip o;
    EXPECT_TRUE(PedirSeleccionClip(nullptr, "Prof.", o));
    EXPECT_TRUE(o.horActual);
    EXPECT_EQ(FormSelecClip, nullptr);
}

} // namespace
