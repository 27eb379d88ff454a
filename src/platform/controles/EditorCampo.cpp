#include "platform/controles/EditorCampo.h"

#include "platform/controles/MedidasTexto.h"
#include "platform/controles/FiltroTexto.h"
#include "platform/controles/TextoQt.h"
#include "platform/controles/ValidadorCampo.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/QtFoco.h"
#include "platform/ui/QtTeclas.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// The text the edit would hold with `c` typed at its cursor is one its rule
// can still take.
bool Admite(const QLineEdit& edicion, QChar c)
{
    const QValidator* v = edicion.validator();
    if (!v) return true;
    QString texto = edicion.text();
    int desde = edicion.cursorPosition(), largo = 0;
    if (edicion.hasSelectedText()) {
        desde = edicion.selectionStart();
        largo = static_cast<int>(edicion.selectedText().size());
    }
    texto.replace(desde, largo, c);
    int posicion = desde + 1;
    return v->validate(texto, posicion) != QValidator::Invalid;
}

} // namespace

bool FiltrarTecla(QLineEdit& edicion, QKeyEvent& evento, const std::function<QChar(QChar)>& filtro)
{
    if (evento.text().size() != 1 || (ui::Modificadores(evento) & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar tecla = evento.text().at(0);
    QChar nueva = filtro ? filtro(tecla) : tecla;
    // The keypad's separator is the point of a field that takes one and no
    // comma, whichever of the two the keyboard's layout gives it.
    if (nueva == QLatin1Char(',') && (evento.modifiers() & Qt::KeypadModifier) && !Admite(edicion, nueva) &&
        Admite(edicion, QLatin1Char('.')))
        nueva = QLatin1Char('.');
    if (nueva == tecla) return false;
    if (!nueva.isNull() && !edicion.isReadOnly()) {
        // Entered as typing would, so that the edit's own signals follow.
        QKeyEvent otra(QEvent::KeyPress, 0, evento.modifiers(), QString(nueva));
        QLineEdit* e = &edicion;
        static_cast<QObject*>(e)->event(&otra);
    }
    return true;
}

EditorCampo::EditorCampo(QWidget* padre) : QLineEdit(padre), enlace_([this] { Recargar(); })
{
    controles::FiltrarTexto(this);
    connect(this, &QLineEdit::textEdited, this, &EditorCampo::Editado);
}

void EditorCampo::Enlazar(db::Cursor* cursor, std::string campo) { enlace_.Enlazar(cursor, std::move(campo)); }

void EditorCampo::FijarMascara(std::string mascara)
{
    mascara_ = std::move(mascara);
    AplicarRegla(*this, enlace_.Regla(mascara_));
}

void EditorCampo::Recargar()
{
    // The same record with the same value shown again (a commit refreshing
    // the table's controls, as the backup's does): a refused value stays as
    // typed, told when the edit is left.
    const db::Cursor* cursor = enlace_.Cursor();
    const int registro = enlace_.HayValor() ? cursor->RecNo() : -1;
    if (!pendiente_.isEmpty() && registro >= 0 && registro == registro_ && enlace_.Valor() == original_)
        return;
    registro_ = registro;
    // The record went from under a refused value (another record, the
    // window closing): that value is told, as leaving would tell it.
    if (!pendiente_.isEmpty()) {
        const std::string mensaje = pendiente_.toStdString();
        pendiente_.clear();
        ui::TrasElEvento([mensaje] { ui::Mensaje(mensaje, "Atención", ui::Icono::Stop, ui::Botones::Aceptar); });
    }
    original_ = enlace_.Valor();
    // The field's width is part of its rule: a longer value is refused, and
    // one the data already hold shows whole.
    AplicarRegla(*this, enlace_.Regla(mascara_));
    const QString texto = controles::DesdeTabla(enlace_.Valor());
    if (texto != text()) setText(texto);
    setReadOnly(soloLectura_ || !(enlace_.Cursor() && enlace_.Cursor()->Active()));
}

void EditorCampo::Editado(const QString& texto)
{
    const std::string valor = controles::ParaTabla(texto);
    const std::string rechazo = enlace_.Regla(mascara_).Rechazo(valor, Campo());
    if (!rechazo.empty()) {
        pendiente_ = QString::fromStdString(rechazo);
        return;
    }
    QString error;
    pendiente_.clear();
    if (!enlace_.Escribir(valor, &error)) pendiente_ = error;
}

void EditorCampo::ComprobarPendiente()
{
    if (pendiente_.isEmpty()) return;
    const QString mensaje = pendiente_;
    pendiente_.clear();
    // What was typed before the refused value goes too.
    if (enlace_.Valor() != original_) enlace_.Escribir(original_, nullptr, true);
    Recargar();
    ui::Mensaje(mensaje.toStdString(), "Atención", ui::Icono::Stop, ui::Botones::Aceptar);
}

int EditorCampo::AnchoEntero() const
{
    const db::Cursor* cursor = enlace_.Cursor();
    const int campo = cursor ? cursor->FieldIndex(Campo()) : -1;
    if (campo < 0)
        return 0;
    const db::DefCampo& def = cursor->FieldDef(campo);
    QString mayor;
    if (db::EsNumerico(def.tipo))
        mayor = QLatin1Char('-') + QString(std::max(def.ancho - 1, 1), QLatin1Char('0'));
    else if (def.ancho <= LargoCodigo)
        mayor = CodigoMasAncho(font(), def.ancho);
    else
        return 0;
    // As the edit lays its text out: its frame, its margins, two pixels each
    // side and the cursor after the text.
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    const QMargins texto = textMargins() + contentsMargins();
    const int ancho = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(mayor))) + texto.left() + texto.right() + 4 +
                      style()->pixelMetric(QStyle::PM_TextCursorWidth, &opcion, this) + 1;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, QSize(ancho, fontMetrics().height()), this).width();
}

void EditorCampo::AjustarAncho(int letras)
{
    letras_ = letras;
    AplicarAncho();
}

void EditorCampo::AplicarAncho()
{
    if (letras_ <= 0)
        return;
    const int entero = AnchoEntero();
    setMinimumWidth(entero);
    setMaximumWidth(std::max(fontMetrics().averageCharWidth() * (letras_ + 2) + 12, entero));
}

void EditorCampo::changeEvent(QEvent* evento)
{
    QLineEdit::changeEvent(evento);
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        AplicarAncho();
}

// The field's definition is known once its table is open.
void EditorCampo::showEvent(QShowEvent* evento)
{
    AplicarAncho();
    QLineEdit::showEvent(evento);
}

void EditorCampo::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && ui::Modificadores(*evento) == Qt::NoModifier && !isReadOnly()) {
        // What the record holds comes back: this field first, then the record.
        const bool tecleado = !pendiente_.isEmpty();
        pendiente_.clear();
        if (enlace_.Deshacer(original_, tecleado)) {
            Recargar();
            return;
        }
    }
    if (FiltrarTecla(*this, *evento, FiltroTeclas)) return;
    QLineEdit::keyPressEvent(evento);
}

void EditorCampo::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    // A menu (a mnemonic, a right click) or a box only borrows the keys:
    // the field is not left, and what it holds is checked when it is.
    if (!ui::SaleDelCampo(*evento) || saliendo_) return;
    saliendo_ = true;
    const struct Fin {
        bool& saliendo;
        ~Fin() { saliendo = false; }
    } fin{saliendo_};
    ComprobarPendiente();
    if (AlSalir) AlSalir();
}
