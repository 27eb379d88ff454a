// The data-aware grid: its current row and the cursor's current record move
// together, the row marker shows the state, cells are edited through their
// column's editor and key filter, refused values are reported, and the
// keys that insert, append, cancel and delete records.
#include "platform/controles/ComboDatos.h"
#include "platform/controles/ModeloTablaQt.h"
#include "platform/controles/NavegadorDatos.h"
#include "platform/controles/RejillaDatos.h"
#include "platform/controles/TablaCeldas.h"
#include "platform/db/CursoresCerrados.h"
#include "platform/ui/Mensajes.h"
#include "platform/controles/TablaPrueba.h"
#include "support/MensajesGuion.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWheelEvent>

#include <functional>

using namespace prueba_controles;

namespace {

class Rejilla : public ::testing::Test {
protected:
    void SetUp() override
    {
        r.EnlazarCursor(&tabla.t);
        r.EstablecerColumnas({{"N", "Nº", 3, true, "", ""},
                              {"ABREV", "Abrev.", 5, true, "", "busqueda"},
                              {"NOMBRE", "Nombre", 20, true, "", ""},
                              {"NHORAS", "Nº~Hor", 3, true, "*3[#,\xBD]", ""},
                              {"SESI", "Sesiones", 12, true, "", ""}});
        r.resize(600, 300);
        r.show();
        QApplication::processEvents();
    }
    // The cell editor open now (editors are the viewport's children).
    QWidget* Editor()
    {
        QWidget* editor = nullptr;
        for (QObject* o : r.viewport()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible()) editor = w;
        return editor;
    }
    // Opens the editor of a cell and types into it, leaving it open.
    void TeclearSinDejar(int fila, int columna, const QString& texto)
    {
        const QModelIndex i = r.model()->index(fila, columna);
        r.setCurrentIndex(i);
        r.edit(i);
        QWidget* editor = Editor();
        ASSERT_NE(editor, nullptr);
        if (auto* l = dynamic_cast<QLineEdit*>(editor)) l->clear();
        Teclear(editor, texto);
    }
    // Opens the editor of a cell, types into it and presses Enter.
    void Escribir(int fila, int columna, const QString& texto)
    {
        TeclearSinDejar(fila, columna, texto);
        QWidget* editor = Editor();
        ASSERT_NE(editor, nullptr);
        Pulsar(editor, Qt::Key_Return);
        Procesar();
    }

    TablaPrueba tabla;
    RejillaDatos r;
    MensajesGuion mensajes;
};

} // namespace

TEST_F(Rejilla, LaFilaActualYElRegistroActualSeSiguen)
{
    ModeloTablaQt* m = r.Modelo();
    EXPECT_EQ(r.currentIndex().row(), 0);
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), ModeloTablaQt::Marcador(db::Estado::Consulta));
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), "");

    // The cursor moves: the grid follows.
    tabla.t.Last();
    EXPECT_EQ(r.currentIndex().row(), 2);
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), ModeloTablaQt::Marcador(db::Estado::Consulta));
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "");

    // The grid moves: the cursor follows, keeping its column.
    r.setCurrentIndex(m->index(1, 2));
    EXPECT_EQ(tabla.t.RecNo(), 2);
    EXPECT_EQ(tabla.t.AsString("ABREV"), "LEN");
    EXPECT_EQ(r.CampoActivo(), "NOMBRE");
    EXPECT_TRUE(r.FijarCampoActivo("SESI"));
    EXPECT_EQ(r.currentIndex().column(), 4);
    EXPECT_FALSE(r.FijarCampoActivo("PREF"));
}

TEST_F(Rejilla, EditarUnaCeldaPasaPorElCursorYMoverseLaGraba)
{
    ModeloTablaQt* m = r.Modelo();
    Escribir(0, 2, QString::fromUtf8("Matemáticas I"));
    EXPECT_EQ(tabla.t.State(), db::Estado::Edicion);
    EXPECT_EQ(tabla.t.AsString("NOMBRE"), "Matem\xE1ticas I");
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), ModeloTablaQt::Marcador(db::Estado::Edicion));
    r.setCurrentIndex(m->index(1, 2));
    EXPECT_EQ(tabla.t.State(), db::Estado::Consulta);
    tabla.t.First();
    EXPECT_EQ(tabla.t.AsString("NOMBRE"), "Matem\xE1ticas I");

    // Escape gives the edit up.
    Escribir(1, 2, "Otra");
    Pulsar(&r, Qt::Key_Escape);
    EXPECT_EQ(tabla.t.State(), db::Estado::Consulta);
    EXPECT_EQ(tabla.t.AsString("NOMBRE"), "Lengua");
}

TEST_F(Rejilla, UnValorQueLaColumnaNoAdmiteSeAvisaYNoEntra)
{
    // A key that cannot be part of the column's value (its mask, its
    // field's numbers) is refused as it is typed.
    Escribir(0, 3, "1x");
    EXPECT_EQ(tabla.t.AsString("NHORAS"), "1");
    Escribir(1, 0, "4x7");
    EXPECT_EQ(tabla.t.AsString("N"), "47");
    EXPECT_TRUE(mensajes.Cajas().empty());
    tabla.t.Cancel();

    // The beginning of a number, left there, is told and does not enter.
    mensajes.Espera(ui::IDOK, "\"-\" no es un valor válido para el campo N.");
    const QModelIndex i = r.model()->index(2, 0);
    r.setCurrentIndex(i);
    r.edit(i);
    ASSERT_NE(Editor(), nullptr);
    static_cast<QLineEdit*>(Editor())->clear();
    Teclear(Editor(), "-");
    // A menu opening over the cell (a mnemonic, a right click) does not leave it.
    QFocusEvent prestado(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(Editor(), &prestado);
    Procesar();
    EXPECT_TRUE(mensajes.Cajas().empty());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(static_cast<QLineEdit*>(Editor())->text(), "-");
    Pulsar(Editor(), Qt::Key_Up);
    Procesar();
    EXPECT_TRUE(mensajes.Agotado());
    EXPECT_EQ(tabla.t.State(), db::Estado::Consulta);
    tabla.t.Last();
    EXPECT_EQ(tabla.t.AsString("N"), "3");
    ASSERT_EQ(mensajes.Cajas().size(), 1u);
    EXPECT_EQ(mensajes.Cajas()[0].icono, ui::Icono::Stop);

    // The grid's key filter turns '"' into '½' as it is typed.
    r.FiltroTeclas = [](QChar c) { return c == QLatin1Char('"') ? QChar(0xBD) : c; };
    Escribir(0, 3, "2\"");
    EXPECT_EQ(tabla.t.AsString("NHORAS"), "2\xBD");
}

TEST_F(Rejilla, LasTeclasInsertanAnadenCancelanYBorran)
{
    ModeloTablaQt* m = r.Modelo();
    // Insert: a new record at the current row.
    r.setFocus();
    Pulsar(&r, Qt::Key_Insert);
    EXPECT_EQ(tabla.t.State(), db::Estado::Insercion);
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), ModeloTablaQt::Marcador(db::Estado::Insercion));
    Pulsar(&r, Qt::Key_Escape);
    EXPECT_EQ(m->rowCount(), 3);

    // Down on the last row appends one; moving away without typing drops it.
    tabla.t.Last();
    Pulsar(&r, Qt::Key_Down);
    EXPECT_EQ(tabla.t.State(), db::Estado::Insercion);
    EXPECT_EQ(r.currentIndex().row(), 3);
    r.setCurrentIndex(m->index(0, 1));
    EXPECT_EQ(tabla.t.RecordCount(), 3);
    EXPECT_EQ(m->rowCount(), 3);

    // Ctrl+Delete asks first.
    mensajes.Espera(ui::IDCANCEL, NavegadorDatos::PreguntaBorrar());
    Pulsar(&r, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(tabla.t.RecordCount(), 3);
    mensajes.Espera(ui::IDOK, NavegadorDatos::PreguntaBorrar());
    Pulsar(&r, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(tabla.t.RecordCount(), 2);
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(tabla.t.AsString("ABREV"), "LEN");

    // Without insert and delete from the keyboard the keys do nothing.
    r.FijarInsertarYBorrar(false);
    Pulsar(&r, Qt::Key_Insert);
    Pulsar(&r, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(tabla.t.State(), db::Estado::Consulta);
    EXPECT_EQ(tabla.t.RecordCount(), 2);
}

TEST_F(Rejilla, EditoresPorControlYColumnasFijas)
{
    // A look-up over another table lists its values, with their description.
    TablaPrueba lista;
    r.EditorBusqueda("busqueda", &lista.t, "ABREV", "NOMBRE+N");
    const QModelIndex i = r.model()->index(1, 1);
    r.setCurrentIndex(i);
    r.edit(i);
    auto* combo = dynamic_cast<ComboBusqueda*>(Editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "LEN");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "FIS");
    auto* elementos = dynamic_cast<QStandardItemModel*>(combo->model());
    ASSERT_NE(elementos, nullptr);
    EXPECT_EQ(elementos->item(2, 1)->text(), QString::fromUtf8("Física 3"));
    combo->setCurrentIndex(2);
    Pulsar(combo, Qt::Key_Return);
    Procesar();
    EXPECT_EQ(tabla.t.AsString("ABREV"), "FIS");

    // Fixed columns cannot be edited; Enter moves to the next column.
    r.FijarColumnasFijas(1);
    EXPECT_FALSE(r.Modelo()->flags(r.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(r.Modelo()->flags(r.model()->index(0, 1)) & Qt::ItemIsEditable);
    r.FijarEnterSiguienteColumna(true);
    r.setCurrentIndex(r.model()->index(0, 4));
    r.setFocus();
    Pulsar(&r, Qt::Key_Return);
    EXPECT_EQ(r.currentIndex(), r.model()->index(1, 1));
}

TEST_F(Rejilla, UnCodigoDeCapitalesAnchasSeVeEnteroEnSuColumna)
{
    // Each short text field filled with its widest: the text stands whole
    // between the margins the style leaves in the cell, not "WW...".
    tabla.t.First();
    tabla.t.Edit();
    tabla.t.SetAsString("ABREV", "WWWW");
    tabla.t.SetAsString("NHORAS", "WWW");
    tabla.t.Post();
    Procesar();
    const QFontMetrics medida(r.font());
    const int margen = r.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &r) + 1;
    for (const char* campo : {"ABREV", "NHORAS"}) {
        SCOPED_TRACE(campo);
        const QModelIndex i = r.model()->index(0, r.Modelo()->ColumnaDeCampo(campo));
        QStyleOptionViewItem opcion;
        opcion.initFrom(&r);
        opcion.rect = r.visualRect(i).adjusted(0, 0, -1, 0); // less the grid's line
        opcion.font = r.font();
        opcion.features |= QStyleOptionViewItem::HasDisplay;
        opcion.text = i.data().toString();
        const QRect texto = r.style()->subElementRect(QStyle::SE_ItemViewItemText, &opcion, &r);
        EXPECT_EQ(medida.elidedText(opcion.text, Qt::ElideRight, texto.width() - 2 * margen), opcion.text);
    }
}

TEST_F(Rejilla, ArribaYAbajoDejanUnRegistroNuevoGrabadoSiSeTecleoYSinoLoAbandonan)
{
    struct Caso {
        const char* nombre;
        bool alFinal;      // begun by Down on the last record, else by Insert on LEN
        const char* texto; // typed into its name, left in the open cell ("" nothing)
        Qt::Key tecla;
        db::Estado estado;
        int registros;
        const char* actual; // the current record's abbreviation afterwards ("" the new one)
    };
    const Caso casos[] = {
        // Down goes on from one inserted above LEN as from one begun at the
        // end: a blank one stays, a typed one is posted and the next begun;
        // LEN is never reached.
        {"insertado, nada, abajo", false, "", Qt::Key_Down, db::Estado::Insercion, 3, ""},
        {"insertado, nada, arriba", false, "", Qt::Key_Up, db::Estado::Consulta, 3, "MAT"},
        // The new record has no number: it goes first, Up moves from its row.
        {"insertado, tecleado, abajo", false, "Qu\xC3\xADmica", Qt::Key_Down, db::Estado::Insercion, 4, ""},
        {"insertado, tecleado, arriba", false, "Qu\xC3\xADmica", Qt::Key_Up, db::Estado::Consulta, 4, "MAT"},
        // Nothing below it: the blank one stays, the last record untouched.
        {"al final, nada, abajo", true, "", Qt::Key_Down, db::Estado::Insercion, 3, ""},
        {"al final, nada, arriba", true, "", Qt::Key_Up, db::Estado::Consulta, 3, "FIS"},
        {"al final, tecleado, arriba", true, "Qu\xC3\xADmica", Qt::Key_Up, db::Estado::Consulta, 4, "FIS"},
        // The next record is begun; the typed one is not touched again.
        {"al final, tecleado, abajo", true, "Qu\xC3\xADmica", Qt::Key_Down, db::Estado::Insercion, 4, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TablaPrueba t;
        RejillaDatos g;
        g.EnlazarCursor(&t.t);
        g.EstablecerColumnas({{"N", "Nº", 3, true, "", ""}, {"ABREV", "Abrev.", 5, true, "", ""},
                              {"NOMBRE", "Nombre", 20, true, "", ""}});
        g.resize(600, 300);
        g.show();
        g.setFocus();
        g.setCurrentIndex(g.model()->index(c.alFinal ? 2 : 1, 2));
        Pulsar(&g, c.alFinal ? Qt::Key_Down : Qt::Key_Insert);
        ASSERT_EQ(t.t.State(), db::Estado::Insercion);
        g.setCurrentIndex(g.model()->index(g.currentIndex().row(), 2));
        if (*c.texto) {
            g.edit(g.currentIndex());
            QWidget* editor = g.indexWidget(g.currentIndex());
            ASSERT_NE(editor, nullptr);
            Teclear(editor, QString::fromUtf8(c.texto));
            Pulsar(editor, c.tecla);
        } else {
            Pulsar(&g, c.tecla);
        }
        Procesar();
        bool abierta = false;
        for (QLineEdit* l : g.viewport()->findChildren<QLineEdit*>()) abierta = abierta || l->isVisible();
        EXPECT_FALSE(abierta) << "the cell's edit ended";
        EXPECT_EQ(t.t.State(), c.estado);
        EXPECT_EQ(t.t.RecordCount(), c.registros);
        EXPECT_EQ(g.Modelo()->rowCount(), c.registros + (c.estado == db::Estado::Insercion ? 1 : 0));
        EXPECT_EQ(t.t.AsString("ABREV"), c.actual);
        EXPECT_EQ(g.currentIndex().row(), t.t.FilaActual());
        // The column is kept, but a record begun starts at the first column.
        EXPECT_EQ(g.CampoActivo(), c.estado == db::Estado::Insercion && *c.texto ? "N" : "NOMBRE");
        EXPECT_EQ(t.t.Locate("NOMBRE", "Qu\xEDmica"), *c.texto != '\0') << "posted once typed";
    }
}

TEST_F(Rejilla, AlDesplazarseDeLadoNingunaColumnaQuedaAMediasBajoLasQueQuedanALaVista)
{
    // The number column kept in view, the others wider than what is left.
    r.FijarColumnasALaVista(1);
    r.resize(260, 200);
    Procesar();
    QScrollBar* barra = r.horizontalScrollBar();
    const int columnas = r.model()->columnCount();
    const int quieta = r.columnWidth(0);
    const auto rueda = [this](int angulo) {
        const QPoint centro = r.viewport()->rect().center();
        QWheelEvent e(centro, r.viewport()->mapToGlobal(centro), {}, QPoint(angulo, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(r.viewport(), &e);
    };
    const auto tecla = [this](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [this, k, mods] { Pulsar(&r, k, mods); };
    };
    const auto valor = [barra](std::function<int()> v) { return [barra, v] { barra->setValue(v()); }; };
    struct Paso {
        const char* nombre;
        std::function<void()> hacer;
        int columna; // the current column afterwards, -1 where the grid is only scrolled
    };
    const Paso pasos[] = {
        {"Tab a Nombre", tecla(Qt::Key_Tab), 2},
        {"Tab a Nº Hor", tecla(Qt::Key_Tab), 3},
        {"Tab a Sesiones", tecla(Qt::Key_Tab), 4},
        {"Mayús+Tab a Nº Hor", tecla(Qt::Key_Backtab), 3},
        {"Mayús+Tab a Nombre", tecla(Qt::Key_Backtab), 2},
        {"Mayús+Tab a Abrev.", tecla(Qt::Key_Backtab), 1},
        {"barra en 1", valor([] { return 1; }), -1},
        {"barra en medio", valor([barra] { return barra->maximum() / 2; }), -1},
        {"barra casi al final", valor([barra] { return barra->maximum() - 1; }), -1},
        {"barra al final", valor([barra] { return barra->maximum(); }), -1},
        {"barra un paso atrás", [barra] { barra->triggerAction(QAbstractSlider::SliderSingleStepSub); }, -1},
        {"barra al principio", valor([] { return 0; }), -1},
        {"rueda a la derecha", [rueda] { rueda(-120); }, -1},
        {"rueda otra vez", [rueda] { rueda(-120); }, -1},
        {"rueda a la izquierda", [rueda] { rueda(120); }, -1},
        {"Fin", tecla(Qt::Key_End), columnas - 1},
        {"Inicio", tecla(Qt::Key_Home), 0},
        {"Ctrl+Fin", tecla(Qt::Key_End, Qt::ControlModifier), columnas - 1},
        {"Izquierda a Nombre", [this] { Pulsar(&r, Qt::Key_Left); Pulsar(&r, Qt::Key_Left); }, 2},
    };
    r.setFocus();
    r.setCurrentIndex(r.model()->index(0, 1));
    ASSERT_GT(r.horizontalHeader()->length(), r.viewport()->width()) << "the columns do not fit";
    bool desplazada = false;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.hacer();
        Procesar();
        desplazada = desplazada || barra->value() > 0;
        if (p.columna >= 0) {
            EXPECT_EQ(r.currentIndex().column(), p.columna);
        }
        // The first scrolled column shown starts where the kept one ends.
        const int borde = barra->value() > 0 ? quieta : 0;
        int primera = -1;
        for (int c = 1; c < columnas && primera < 0; ++c)
            if (r.columnViewportPosition(c) + r.columnWidth(c) > borde) primera = c;
        ASSERT_GE(primera, 1);
        EXPECT_EQ(r.columnViewportPosition(primera), quieta) << "column " << primera;
        if (p.columna < 0) continue;
        // And the current cell is whole in view.
        const QRect celda = r.visualRect(r.currentIndex());
        if (p.columna > 0) {
            EXPECT_GE(celda.left(), borde);
        }
        EXPECT_LE(celda.left() + celda.width(), r.viewport()->width());
    }
    EXPECT_TRUE(desplazada) << "the grid scrolled sideways";
}

TEST_F(Rejilla, TabIntroYMayusTabRecorrenLosRegistrosSinDarLaVuelta)
{
    // Columns N (fixed), ABREV, NOMBRE; records 1 MAT, 2 LEN, 3 FIS.
    enum class Inicio { Registro, NuevoAlFinal, NuevoTecleadoAlFinal };
    struct Caso {
        const char* nombre;
        Inicio inicio;
        int fila, columna; // where it starts (a new record's row is 3)
        int tecla;
        bool editor;       // pressed in the cell's open editor
        bool altas = true; // records may be added from the keyboard
        // Afterwards.
        int filaFinal, columnaFinal;
        db::Estado estado;
        int registros;
        bool foco; // the grid keeps the focus
        Qt::KeyboardModifiers teclado = Qt::NoModifier; // the keypad's flag
    };
    const int R = Qt::Key_Return, T = Qt::Key_Tab, B = Qt::Key_Backtab, K = Qt::Key_Enter;
    const auto KP = Qt::KeypadModifier;
    const auto Con = db::Estado::Consulta, Ins = db::Estado::Insercion;
    const Caso casos[] = {
        {"tab en la ultima columna: el registro siguiente", Inicio::Registro, 0, 2, T, false, true, 1, 1, Con, 3, true},
        {"tab en el ultimo registro: uno nuevo", Inicio::Registro, 2, 2, T, false, true, 3, 1, Ins, 3, true},
        {"intro en el ultimo registro: uno nuevo", Inicio::Registro, 2, 2, R, false, true, 3, 1, Ins, 3, true},
        {"tab desde la celda abierta del ultimo", Inicio::Registro, 2, 2, T, true, true, 3, 1, Ins, 3, true},
        {"tab en uno nuevo tecleado: grabado y otro", Inicio::NuevoTecleadoAlFinal, 3, 2, T, false, true, 4, 1, Ins, 4,
         true},
        {"intro en uno nuevo tecleado: grabado y otro", Inicio::NuevoTecleadoAlFinal, 3, 2, R, false, true, 4, 1, Ins, 4,
         true},
        {"tab desde su celda abierta: grabado y otro", Inicio::NuevoTecleadoAlFinal, 3, 2, T, true, true, 4, 1, Ins, 4,
         true},
        {"intro desde su celda abierta: grabado y otro", Inicio::NuevoTecleadoAlFinal, 3, 2, R, true, true, 4, 1, Ins, 4,
         true},
        // The keypad's Enter is Enter, in a closed cell and in an open one.
        {"intro del teclado numerico en uno nuevo tecleado", Inicio::NuevoTecleadoAlFinal, 3, 2, K, false, true, 4, 1, Ins,
         4, true, KP},
        {"intro del teclado numerico desde su celda abierta", Inicio::NuevoTecleadoAlFinal, 3, 2, K, true, true, 4, 1, Ins,
         4, true, KP},
        {"intro del teclado numerico desde una celda abierta", Inicio::Registro, 0, 1, K, true, true, 0, 2, Con, 3, true,
         KP},
        {"intro del teclado numerico al final de una celda abierta", Inicio::Registro, 0, 2, K, true, true, 1, 1, Con, 3,
         true, KP},
        // Left blank at the end: as from the last record, a new one (this
        // one), never the last record's cell.
        {"tab en uno nuevo sin teclear: se queda en el", Inicio::NuevoAlFinal, 3, 2, T, false, true, 3, 1, Ins, 3, true},
        {"tab desde su celda abierta: se queda en el", Inicio::NuevoAlFinal, 3, 2, T, true, true, 3, 1, Ins, 3, true},
        {"intro desde su celda abierta: se queda en el", Inicio::NuevoAlFinal, 3, 2, R, true, true, 3, 1, Ins, 3, true},
        {"intro del teclado numerico en el: se queda en el", Inicio::NuevoAlFinal, 3, 2, K, true, true, 3, 1, Ins, 3, true,
         KP},
        {"mayus+tab al principio de uno nuevo tecleado: grabado", Inicio::NuevoTecleadoAlFinal, 3, 1, B, false, true, 2, 2,
         Con, 4, true},
        {"mayus+tab al principio de un registro", Inicio::Registro, 1, 1, B, false, true, 0, 2, Con, 3, true},
        // Nothing wraps round.
        {"mayus+tab en la primera celda: sale", Inicio::Registro, 0, 1, B, false, true, 0, 1, Con, 3, false},
        {"mayus+tab en su celda abierta: sale", Inicio::Registro, 0, 1, B, true, true, 0, 1, Con, 3, false},
        {"tab al final sin altas: sale", Inicio::Registro, 2, 2, T, false, false, 2, 2, Con, 3, false},
        {"intro al final sin altas: se queda", Inicio::Registro, 2, 2, R, false, false, 2, 2, Con, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TablaPrueba t;
        QWidget ventana;
        new QLineEdit(&ventana); // the control before the grid
        auto* g = new RejillaDatos(&ventana);
        auto* despues = new QLineEdit(&ventana);
        g->EnlazarCursor(&t.t);
        g->EstablecerColumnas({{"N", "Nº", 3, true, "", ""}, {"ABREV", "Abrev.", 5, true, "", ""},
                               {"NOMBRE", "Nombre", 20, true, "", ""}});
        g->FijarColumnasFijas(1);
        g->FijarEnterSiguienteColumna(true);
        g->FijarInsertarYBorrar(c.altas);
        g->setGeometry(0, 30, 600, 300);
        despues->move(0, 340);
        ventana.resize(620, 400);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        g->setFocus();
        if (c.inicio != Inicio::Registro) {
            g->setCurrentIndex(g->model()->index(2, 1));
            Pulsar(g, Qt::Key_Down);
            ASSERT_EQ(t.t.State(), db::Estado::Insercion);
            if (c.inicio == Inicio::NuevoTecleadoAlFinal) {
                t.t.SetAsInteger("N", 4);
                t.t.SetAsString("ABREV", "QUI");
                t.t.SetAsString("NOMBRE", "Qu\xEDmica");
            }
        }
        g->setCurrentIndex(g->model()->index(c.fila, c.columna));
        QWidget* destino = g;
        if (c.editor) {
            g->edit(g->currentIndex());
            destino = g->indexWidget(g->currentIndex());
            ASSERT_NE(destino, nullptr);
            destino->setFocus();
        }
        Pulsar(destino, c.tecla, (c.tecla == B ? Qt::ShiftModifier : Qt::NoModifier) | c.teclado);
        Procesar();
        EXPECT_EQ(g->currentIndex().row(), c.filaFinal);
        EXPECT_EQ(g->currentIndex().column(), c.columnaFinal);
        EXPECT_EQ(t.t.State(), c.estado);
        EXPECT_EQ(t.t.RecordCount(), c.registros);
        EXPECT_EQ(g->currentIndex().row(), t.t.FilaActual()) << "the grid and the table agree";
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_EQ(foco && (foco == g || g->isAncestorOf(foco)), c.foco);
        // The records that were there are as they were.
        t.t.First();
        EXPECT_EQ(t.t.AsString("ABREV"), "MAT");
        if (c.inicio == Inicio::NuevoTecleadoAlFinal) {
            EXPECT_TRUE(t.t.Locate("ABREV", "QUI"));
            EXPECT_EQ(t.t.AsString("NOMBRE"), "Qu\xEDmica");
        }
    }
}

TEST_F(Rejilla, LaLineaDeLasColumnasALaVistaAcabaEnLaUltimaFila)
{
    r.FijarColumnasALaVista(1);
    r.resize(260, 300);
    Procesar();
    r.horizontalScrollBar()->setValue(r.horizontalScrollBar()->maximum());
    Procesar();
    ASSERT_GT(r.horizontalScrollBar()->value(), 0);
    const QImage imagen = r.viewport()->grab().toImage();
    const int x = r.columnWidth(0) - 1;
    const int ultima = r.rowViewportPosition(2) + r.rowHeight(2);
    ASSERT_LT(ultima + 10, imagen.height());
    const QRgb linea = r.palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(imagen.pixel(x, ultima / 2), linea) << "beside the rows";
    EXPECT_NE(imagen.pixel(x, ultima + 10), linea) << "not below the last one";
}

TEST_F(Rejilla, LasTeclasNoLleganALaColumnaFijaYUnaCifraTecleadaEnEllaNoCambiaDeRegistro)
{
    // N fixed; ABREV (1) .. SESI (4) edited; records 1 MAT, 2 LEN, 3 FIS.
    r.FijarColumnasFijas(1);
    r.FijarEnterSiguienteColumna(true);
    const auto KP = Qt::KeypadModifier, Ctrl = Qt::ControlModifier, Mayus = Qt::ShiftModifier;
    const auto Ins = db::Estado::Insercion;
    struct Caso {
        const char* nombre;
        int fila, columna; // where it starts (a click may leave the cell on N)
        int tecla;
        Qt::KeyboardModifiers mods;
        const char* texto; // what the key types ("" none)
        int filaFinal, columnaFinal;
        db::Estado estado = db::Estado::Consulta;
    };
    const Caso casos[] = {
        {"inicio", 1, 3, Qt::Key_Home, {}, "", 1, 1},
        {"inicio del teclado numerico", 1, 3, Qt::Key_Home, KP, "", 1, 1},
        {"ctrl+inicio", 2, 3, Qt::Key_Home, Ctrl, "", 0, 1},
        {"izquierda en la primera que se edita", 1, 1, Qt::Key_Left, {}, "", 1, 1},
        {"izquierda del teclado numerico", 1, 1, Qt::Key_Left, KP, "", 1, 1},
        {"izquierda desde la fija", 1, 0, Qt::Key_Left, {}, "", 1, 1},
        {"mayus+tab en la primera: la ultima del anterior", 1, 1, Qt::Key_Backtab, Mayus, "", 0, 4},
        {"tab al final: la primera del siguiente", 0, 4, Qt::Key_Tab, {}, "", 1, 1},
        {"intro del teclado numerico al final", 0, 4, Qt::Key_Enter, KP, "", 1, 1},
        {"fin", 1, 1, Qt::Key_End, {}, "", 1, 4},
        {"ctrl+fin", 0, 1, Qt::Key_End, Ctrl, "", 2, 4},
        {"abajo en el ultimo desde la fija: uno nuevo en la primera", 2, 0, Qt::Key_Down, {}, "", 3, 1, Ins},
        {"insertar desde la fija", 1, 0, Qt::Key_Insert, {}, "", 1, 1, Ins},
        // A digit no cell takes never looks for the record it starts.
        {"una cifra en la fija", 0, 0, Qt::Key_2, {}, "2", 0, 0},
        {"una cifra del teclado numerico en la fija", 0, 0, Qt::Key_3, KP, "3", 0, 0},
    };
    r.setFocus();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (tabla.t.State() != db::Estado::Consulta) tabla.t.Cancel();
        Procesar();
        r.setCurrentIndex(r.model()->index(c.fila, c.columna));
        QKeyEvent pulsada(QEvent::KeyPress, c.tecla, c.mods, QString::fromLatin1(c.texto));
        QApplication::sendEvent(&r, &pulsada);
        Procesar();
        EXPECT_EQ(r.currentIndex().row(), c.filaFinal);
        EXPECT_EQ(r.currentIndex().column(), c.columnaFinal);
        EXPECT_EQ(tabla.t.State(), c.estado);
        EXPECT_EQ(r.currentIndex().row(), tabla.t.FilaActual()) << "the grid and the table agree";
        EXPECT_FALSE(r.EditorAbierto()) << "nothing typed opened a cell";
        EXPECT_EQ(tabla.t.RecordCount(), 3);
    }
    tabla.t.Cancel();
    std::vector<std::string> registros;
    for (tabla.t.First(); !tabla.t.Eof(); tabla.t.Next())
        registros.push_back(tabla.t.AsString("N") + tabla.t.AsString("ABREV"));
    EXPECT_EQ(registros, (std::vector<std::string>{"1MAT", "2LEN", "3FIS"}));
}

TEST_F(Rejilla, ElMarcadorSigueAlRegistroActualTrasAbandonarUnoNuevo)
{
    // A new record begun at each place, given up by Esc (twice from a cell
    // typed into); the grid's current row, the table's current record and
    // the row marker then stand together, on the record the new one stood at.
    struct Caso {
        const char* nombre;
        int fila;  // the row the grid stood on
        int tecla; // Insert (a record at that row) or Down (one after the last)
        bool tecleado;
        const char* actual; // the current record afterwards
    };
    const Caso casos[] = {
        {"insertado ante el ultimo", 2, Qt::Key_Insert, false, "FIS"},
        {"insertado ante el ultimo, tecleado", 2, Qt::Key_Insert, true, "FIS"},
        {"insertado ante el primero", 0, Qt::Key_Insert, false, "MAT"},
        {"insertado en medio", 1, Qt::Key_Insert, false, "LEN"},
        {"anadido al final", 2, Qt::Key_Down, false, "FIS"},
        {"anadido al final, tecleado", 2, Qt::Key_Down, true, "FIS"},
    };
    ModeloTablaQt* m = r.Modelo();
    r.setFocus();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        r.setCurrentIndex(m->index(c.fila, 2));
        Pulsar(&r, c.tecla);
        ASSERT_EQ(tabla.t.State(), db::Estado::Insercion);
        if (c.tecleado) {
            r.edit(r.currentIndex());
            ASSERT_NE(Editor(), nullptr);
            Teclear(Editor(), "Nuevo");
            Pulsar(Editor(), Qt::Key_Escape);
        }
        Pulsar(&r, Qt::Key_Escape);
        Procesar();
        ASSERT_EQ(tabla.t.State(), db::Estado::Consulta);
        EXPECT_EQ(m->rowCount(), 3);
        EXPECT_EQ(tabla.t.AsString("ABREV"), c.actual);
        EXPECT_EQ(r.currentIndex().row(), tabla.t.FilaActual());
        for (int f = 0; f < m->rowCount(); ++f)
            EXPECT_EQ(m->headerData(f, Qt::Vertical).toString(),
                      f == tabla.t.FilaActual() ? ModeloTablaQt::Marcador(db::Estado::Consulta) : QString())
                << "row " << f;
    }
}

TEST_F(Rejilla, LaCeldaActualSeVeComoTalSoloMientrasLaRejillaTieneLasTeclas)
{
    // A cell painted in the selection colour.
    const auto resaltada = [](QAbstractItemView& g) {
        Procesar();
        const QImage imagen = g.viewport()->grab().toImage();
        const QRgb resalte = QApplication::palette(&g).color(QPalette::Active, QPalette::Highlight).rgb();
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (imagen.pixel(x, y) == resalte) return true;
        return false;
    };
    TablaPrueba otra; // outlives the window
    QWidget ventana;
    auto* otro = new QLineEdit(&ventana);
    auto* g = new RejillaDatos(&ventana);
    g->EnlazarCursor(&tabla.t);
    g->setGeometry(0, 30, 400, 200);
    // Whole rows chosen (the error list): they show whoever has the keys.
    auto* filas = new RejillaDatos(&ventana);
    filas->EnlazarCursor(&otra.t);
    filas->setSelectionBehavior(QAbstractItemView::SelectRows);
    filas->setGeometry(0, 240, 400, 150);
    // A table of cells to type into, the same.
    auto* celdas = new TablaCeldas(3, 3, &ventana);
    celdas->setGeometry(420, 30, 300, 150);
    celdas->setCurrentCell(1, 1);
    ventana.resize(740, 400);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    filas->selectRow(1);
    otro->setFocus();
    EXPECT_FALSE(resaltada(*celdas));
    celdas->setFocus();
    EXPECT_TRUE(resaltada(*celdas));
    otro->setFocus();
    EXPECT_FALSE(resaltada(*g)) << "the keys go to the field";
    EXPECT_TRUE(resaltada(*filas));
    g->setFocus();
    EXPECT_TRUE(resaltada(*g));
    g->edit(g->model()->index(1, 2));
    EXPECT_TRUE(resaltada(*g) || g->EditorAbierto()) << "its open cell has them";
    otro->setFocus();
    EXPECT_FALSE(resaltada(*g));
    EXPECT_TRUE(resaltada(*filas));

    // Another window given the keys (a tool window of its own, another
    // window, a dialog): the grid keeps its focus but not the keys, and
    // shows its current cell again, where it was, once they come back.
    g->setCurrentIndex(g->model()->index(2, 1));
    g->setFocus();
    ASSERT_TRUE(resaltada(*g));
    QWidget herramienta(&ventana, Qt::Tool);
    QWidget suelta;
    QDialog dialogo(&ventana);
    for (QAbstractItemView* vista : {static_cast<QAbstractItemView*>(g), static_cast<QAbstractItemView*>(celdas)}) {
        const QModelIndex actual = vista->currentIndex();
        vista->setFocus();
        ASSERT_TRUE(resaltada(*vista));
        for (QWidget* w : {&herramienta, &suelta, static_cast<QWidget*>(&dialogo)}) {
            w->resize(100, 100);
            w->show();
            QApplication::setActiveWindow(w);
            EXPECT_FALSE(resaltada(*vista));
            w->hide();
            QApplication::setActiveWindow(&ventana);
            EXPECT_TRUE(resaltada(*vista));
            EXPECT_EQ(vista->currentIndex(), actual);
        }
    }
}

// The grid's table closed for a while (read again, copied) or for good: a
// cell left open goes into its record first, so the typing is kept and no
// editor outlives its row; a blank new record comes back as it was, the grid
// on it.
TEST_F(Rejilla, SuTablaCerradaUnRatoGrabaAntesLaCeldaAbiertaYDejaElRegistroNuevoEnBlanco)
{
    auto abierta = [this] { return r.EditorAbierto(); };
    auto teclearSinDejar = [this](int fila, const QString& texto) { TeclearSinDejar(fila, 2, texto); };
    // Closed for a while.
    teclearSinDejar(1, "Lengua II");
    ASSERT_TRUE(abierta());
    { db::CursoresCerrados cerrada({&tabla.t}); }
    Procesar();
    EXPECT_FALSE(abierta());
    EXPECT_EQ(tabla.t.State(), db::Estado::Consulta) << "posted as the close settles it";
    EXPECT_EQ(tabla.t.AsString("NOMBRE"), "Lengua II");
    EXPECT_EQ(r.currentIndex(), r.model()->index(1, 2));

    // Closed for good, its controls disabled by a pass.
    teclearSinDejar(2, "Qu\xC3\xADmica");
    tabla.t.DisableControls();
    tabla.t.Close();
    tabla.t.EnableControls();
    Procesar();
    EXPECT_FALSE(abierta());
    tabla.t.Open();
    EXPECT_TRUE(tabla.t.Locate("NOMBRE", "Qu\xEDmica"));

    // A blank new record begun below the last one stays, the grid on it.
    tabla.t.Last();
    r.setFocus();
    r.setCurrentIndex(r.model()->index(2, 2));
    Pulsar(&r, Qt::Key_Down);
    ASSERT_EQ(tabla.t.State(), db::Estado::Insercion);
    const QModelIndex nueva = r.currentIndex(); // its first column a key edits
    ASSERT_EQ(nueva.row(), 3);
    { db::CursoresCerrados cerrada({&tabla.t}); }
    Procesar();
    EXPECT_EQ(tabla.t.State(), db::Estado::Insercion);
    EXPECT_FALSE(tabla.t.Modified());
    EXPECT_EQ(tabla.t.RecordCount(), 3) << "no empty record was posted";
    EXPECT_EQ(r.model()->rowCount(), 4);
    EXPECT_EQ(r.currentIndex(), nueva);
    EXPECT_EQ(r.Modelo()->headerData(3, Qt::Vertical).toString(), ModeloTablaQt::Marcador(db::Estado::Insercion));
    EXPECT_TRUE(mensajes.Cajas().empty());
}
