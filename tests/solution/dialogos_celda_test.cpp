// The cell configuration dialog of a timetable view and the clipboard
// selection dialog: captions by sheet, what each stores, the font size check
// and the rule between the clipboard's check boxes.
#include "VentanaPrueba.h"
#include "support/DialogoEsperado.h"

#include "platform/ui/Dialogos.h"
#include "solution/ConfCelda.h"
#include "solution/SelecClip.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QToolButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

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
        // The grid shows the list's texts; a code not in the list as it is.
        const QString textos[] = {"-Asignatura (Abrv.)", "-Profesor (Abreviatura)", "Xyz", "."};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.wwDBGridCelda->item(0, i)->text(), textos[i]);
        EXPECT_EQ(d.wwDBGridCelda->item(0, 0)->toolTip(), "-Asignatura (Abrv.)") << "whole in a narrow column";
        EXPECT_EQ(d.Codigo(0), "As4");
        EXPECT_EQ(d.Codigo(2), "Xyz");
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
    d.show();
    // Column 3's list: choosing a text stores its code.
    d.wwDBGridCelda->setCurrentCell(0, 2);
    d.wwDBGridCelda->editItem(d.wwDBGridCelda->item(0, 2));
    auto* lista = d.wwDBGridCelda->findChild<QComboBox*>("wwDBComboBoxCelda");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->currentText(), "Xyz");
    lista->setCurrentText(QString::fromUtf8("Duración de la sesión"));
    EXPECT_EQ(d.wwDBGridCelda->item(0, 2)->text(), QString::fromUtf8("Duración de la sesión"));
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

// Tab walks the ten columns and at the last one goes on to the lines box,
// from a closed or an open list alike; Shift+Tab on the first leaves the
// grid too. Nothing wraps round to C1, and no code changes.
TEST(ConfCelda, TabAlFinalDeLasColumnasSigueAlControlSiguiente)
{
    struct Caso {
        const char* nombre;
        int columna;
        Qt::Key tecla;
        bool lista;      // pressed in the open list
        int columnaFinal; // -1 the grid left
        bool alNumeroDeLineas;
    };
    const Caso casos[] = {
        {"tab en C3", 2, Qt::Key_Tab, false, 3, false},
        {"tab en C10", 9, Qt::Key_Tab, false, -1, true},
        {"tab en la lista abierta de C10", 9, Qt::Key_Tab, true, -1, true},
        {"mayus+tab en C1", 0, Qt::Key_Backtab, false, -1, false},
        {"mayus+tab en la lista abierta de C1", 0, Qt::Key_Backtab, true, -1, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ObjetoFuente fuente;
        ConfigCelda c = Config(fuente);
        TFormConfCelda d(nullptr, c, "Prof.", 6);
        d.show();
        QApplication::setActiveWindow(&d);
        QTableWidget* g = d.wwDBGridCelda;
        g->setFocus();
        g->setCurrentCell(0, k.columna);
        QWidget* destino = g;
        if (k.lista) {
            g->editItem(g->item(0, k.columna));
            destino = g->findChild<QComboBox*>("wwDBComboBoxCelda");
            ASSERT_NE(destino, nullptr);
            destino->setFocus();
        }
        QTest::keyClick(destino, k.tecla, k.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        QWidget* foco = QApplication::focusWidget();
        const bool enRejilla = foco && (foco == g || g->isAncestorOf(foco));
        EXPECT_EQ(enRejilla, k.columnaFinal >= 0);
        if (k.columnaFinal >= 0) {
            EXPECT_EQ(g->currentColumn(), k.columnaFinal);
        }
        if (k.alNumeroDeLineas) {
            EXPECT_TRUE(foco == d.SpinNLin || d.SpinNLin->isAncestorOf(foco));
        }
        d.BOK->click();
        EXPECT_STREQ(c.Columnas[0], "As4");
        EXPECT_STREQ(c.Columnas[1], "Pr4");
        EXPECT_STREQ(c.Columnas[9], ".");
    }
}

// The font box lists every font, the three used last first, the most recent
// on top; choosing one changes the view's font at once.
TEST(ConfCelda, TheFontBoxListsTheLastThreeFontsUsedFirst)
{
    const QStringList todas = QFontDatabase::families();
    ASSERT_GE(todas.size(), 4);
    ObjetoFuente fuente;
    ConfigCelda c = Config(fuente);
    std::strcpy(fuente.Nombre, todas[0].toStdString().c_str());
    auto elegir = [&](const QString& familia) {
        TFormConfCelda d(nullptr, c, "Prof.", 6);
        EXPECT_EQ(d.FontCombo->itemText(0), QString::fromStdString(fuente.Nombre)) << "the view's font on top";
        d.FontCombo->setCurrentIndex(d.FontCombo->findText(familia));
        d.FontComboChange();
        EXPECT_EQ(std::string(fuente.Nombre), familia.toStdString());
    };
    elegir(todas[1]);
    elegir(todas[2]);
    elegir(todas[3]);
    TFormConfCelda d(nullptr, c, "Grupos", 6);
    QStringList arriba;
    for (int i = 0; i < 4; ++i)
        arriba << d.FontCombo->itemText(i);
    EXPECT_EQ(arriba, (QStringList{todas[3], todas[2], todas[1], QString()})) << "three, then the line";
    EXPECT_EQ(d.FontCombo->count(), todas.size() + 4);
    EXPECT_EQ(d.FontCombo->currentText(), todas[3]);
    EXPECT_EQ(d.FontCombo->itemData(5, Qt::FontRole).value<QFont>().family(), todas[1]) << "each in its face";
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
    QApplication::processEvents(); // past the refusals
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

// A wrong size typed is checked when the box is left, not when a menu or
// another window (the help on F1, a box) only borrows the keys: then nothing
// is told and the typed text stays to be mended.
TEST(ConfCelda, UnTamanoMaloSeAvisaAlDejarLaCajaNoCuandoOtraVentanaTomaLasTeclas)
{
    ObjetoFuente fuente;
    ConfigCelda c = Config(fuente);
    TFormConfCelda d(nullptr, c, "Grupo", 6);
    d.show();
    QLineEdit* caja = d.FontSizeCombo->lineEdit();
    // The combo has the focus and hands its focus events to its line.
    QWidget* foco = d.FontSizeCombo;
    const std::string aviso = "El tamaño de la fuente debe ser un número entero entre 1 y 200.";
    const auto salir = [&](Qt::FocusReason motivo) {
        QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(foco, &entra);
        QFocusEvent sale(QEvent::FocusOut, motivo);
        QApplication::sendEvent(foco, &sale);
        QApplication::processEvents();
    };
    for (Qt::FocusReason real : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        SCOPED_TRACE(real);
        MensajesGuion mensajes;
        caja->selectAll();
        QTest::keyClicks(caja, "0");
        for (Qt::FocusReason prestado : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
            salir(prestado);
            EXPECT_TRUE(mensajes.Cajas().empty()) << prestado;
            EXPECT_EQ(caja->text(), "0") << "what was typed stays until the box is left";
        }
        // Left for good, after the keys came back: told once.
        mensajes.Espera(ui::IDOK, aviso);
        salir(real);
        EXPECT_EQ(mensajes.Cajas().size(), 1u);
        EXPECT_EQ(caja->text(), "9");
        EXPECT_EQ(fuente.Tamano, 9);
        EXPECT_TRUE(mensajes.Agotado());
    }
    // Enter ends the typing as well.
    MensajesGuion mensajes;
    mensajes.Espera(ui::IDOK, aviso);
    caja->selectAll();
    QTest::keyClicks(caja, "0");
    QTest::keyClick(caja, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(mensajes.Cajas().size(), 1u);
    EXPECT_TRUE(mensajes.Agotado());
}

TEST(ConfCelda, TheRowOfCodesGrowsAndShrinksWithTheFont)
{
    // The row of item codes holds its font's line whole, top and bottom,
    // and the grid shows its titles and that row, whether the dialog opens
    // at the size or comes to it through the size box.
    const struct {
        const char* nombre;
        int inicial;
        int elegido; // 0: none chosen after opening
    } casos[] = {{"opened at 16", 16, 0}, {"9 to 16", 9, 16}, {"16 to 8", 16, 8}, {"9 to 36", 9, 36}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        ObjetoFuente fuente;
        ConfigCelda c = Config(fuente);
        fuente.Tamano = k.inicial;
        TFormConfCelda d(nullptr, c, "Grupo", 6);
        d.show();
        if (k.elegido) {
            d.FontSizeCombo->setEditText(QString::number(k.elegido));
            ASSERT_TRUE(d.FontSizeComboChange());
        }
        QApplication::processEvents();
        QTableWidget& g = *d.wwDBGridCelda;
        const QFontMetrics medida(g.font());
        EXPECT_EQ(g.font().pointSize(), k.elegido ? k.elegido : k.inicial);
        EXPECT_GE(g.rowHeight(0), medida.height());
        EXPECT_LE(g.rowViewportPosition(0) + g.rowHeight(0), g.viewport()->height()) << "the row is cut";
        EXPECT_GE(g.horizontalHeader()->height(), QFontMetrics(g.horizontalHeader()->font()).height());
        if (k.elegido && k.elegido < k.inicial) {
            EXPECT_LT(g.rowHeight(0), 2 * medida.height()) << "the row keeps the larger font's height";
        }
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
    prueba::DialogoEsperado<TFormConfCelda> dialogo([&](TFormConfCelda& conf) {
        titulo = conf.windowTitle().toStdString();
        conf.wwDBGridCelda->setColumnWidth(0, 80);
        conf.BOK->click();
        return conf.result();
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

TEST(SelecClip, MarkersClearTheOtherThreeAndTheChoicesAreRead)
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
    d.EdAbrevHorarios->setText(QString::fromUtf8("1A,1Ñ, 2A"));
    // At most 97 characters: more, as a paste inserts them, are refused whole.
    d.EdAbrevHorarios->end(false);
    d.EdAbrevHorarios->insert(QString(100, QLatin1Char('x')));
    const SeleccionClip s = d.Seleccion();
    EXPECT_EQ(s.desde, "3");
    EXPECT_EQ(s.hasta, "5");
    EXPECT_EQ(s.abreviaturas, "1A,1\xD1, 2A") << "Windows-1252, nothing of the refused insert";
    EXPECT_TRUE(s.marcas && s.dias && !s.ident && !s.horas && !s.soloActual);
}

// The copy's dialog: the answer counts only with OK, and the all-timetables
// sheets hide the markers and the identifier, which are then not read.
TEST(SelecClip, TheAnswerGoesToTheCopyOnlyWithOk)
{
    const struct {
        const char* hoja;
        int respuesta;
        bool ocultas;
    } casos[] = {
        {"Prof.", ui::mrOk, false},  {"Prof.", ui::mrCancel, false}, {"Grupo", ui::mrOk, false},
        {"Profes.", ui::mrOk, true}, {"Grupos", ui::mrOk, true},     {"Aulas", ui::mrOk, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.hoja) + " " + std::to_string(k.respuesta));
        bool ocultas = false;
        ui::EjecutorModalTemporal ejecutor([&](QDialog& dialogo) {
            auto* clip = dynamic_cast<TFormSelecClip*>(&dialogo);
            EXPECT_EQ(clip, FormSelecClip);
            ocultas = clip->CBMarcas->isHidden() && clip->CBIdent->isHidden();
            EXPECT_EQ(clip->CBIdent->isHidden(), clip->CBMarcas->isHidden());
            clip->CBHorActual->setChecked(true);
            clip->CBIdent->setChecked(true); // a check the dialog may hold, shown or not
            (k.respuesta == ui::mrOk ? clip->BOK : clip->BCancelar)->click();
            return clip->result();
        });
        SeleccionClip s;
        EXPECT_EQ(PedirSeleccionClip(nullptr, k.hoja, s), k.respuesta == ui::mrOk);
        EXPECT_EQ(ocultas, k.ocultas);
        EXPECT_EQ(s.soloActual, k.respuesta == ui::mrOk) << "cancelled, nothing is read";
        if (k.respuesta == ui::mrOk) {
            EXPECT_EQ(s.ident, !k.ocultas);
            EXPECT_EQ(s.marcas, !k.ocultas);
        }
        EXPECT_EQ(FormSelecClip, nullptr);
    }
}

// The window's copy command asks the dialog and copies only on OK.
TEST_F(VentanaPrueba, TheCopyCommandAsksTheDialogOfTheSheetFirst)
{
    TMarcoSolucion* v = NuevaVentana();
    ASSERT_NE(v, nullptr);
    form_->ClientArea->setActiveSubWindow(v);
    v->PageControl->setCurrentWidget(v->TabGrupo);
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText("antes");
    std::vector<std::string> titulos;
    int respuesta = ui::mrCancel;
    prueba::DialogoEsperado<TFormSelecClip> dialogo([&](TFormSelecClip& clip) {
        titulos.push_back(clip.windowTitle().toStdString());
        clip.CBHorActual->setChecked(true);
        return respuesta;
    });
    form_->SpeedButtonCopiaClip->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antes") << "cancelled: nothing copied";
    respuesta = ui::mrOk;
    form_->SpeedButtonCopiaClip->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("ZINICIO"));
    EXPECT_EQ(titulos, (std::vector<std::string>(2, "Selección de horarios de de grupos")));
}

} // namespace
