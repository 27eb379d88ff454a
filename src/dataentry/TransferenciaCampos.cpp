/*
 * Converts values between the data set's fixed char arrays and the text fields of the working
 * tables, and holds the helpers the transfers share. The mark string is split into CUAD1 and CUAD2
 * and joined back, preference codes go to and from their text, and connection numbers and decimal
 * texts are written and read. Readers use PosicionGuardada and LecturaFilas together: the first
 * settles a pending edit and saves the bookmark, and the second then walks either the live cursor
 * from its first row or, for a copy, the records RegistrosAlGrabar returns.
 */
#include "dataentry/TransferenciaCampos.h"

#include "dataentry/TransferenciaComun.h"
#include "model/Marcas.h"
#include "platform/core/Formato.h"
#include "platform/core/Texto.h"
#include "platform/ui/Mensajes.h"
#include "shell/TDataMod.h"

#include <algorithm>
#include <climits>
#include <cstring>

void CuadroACampos(const char* cuadro, int n, std::string& cuad1, std::string& cuad2)
{
    auto tramo = [cuadro](int desde, int hasta) {
        if (desde >= hasta)
            return std::string();
        const char* p = cuadro + desde;
        // strnlen stops at the first zero byte of the stretch, and it never reads past hasta.
        return std::string(p, strnlen(p, static_cast<std::size_t>(hasta - desde)));
    };
    // n is kept within 0..400. With n = 250, CUAD1 takes bytes 0..199 and CUAD2 takes 200..249.
    // With n = 150, CUAD2 is empty because tramo(200, 150) has desde >= hasta.
    n = std::clamp(n, 0, 2 * TAM_CAMPO_CUADRO);
    cuad1 = tramo(0, std::min(n, TAM_CAMPO_CUADRO));
    cuad2 = tramo(TAM_CAMPO_CUADRO, n);
}

void CamposACuadro(std::string_view cuad1, std::string_view cuad2, char* cuadro, int n)
{
    auto tramo = [cuadro](std::string_view texto, int desde, int hasta) {
        for (int i = desde; i < hasta; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - desde);
            // Positions past the end of the text are set to zero bytes, so a shorter text erases
            // the old marks instead of leaving them in place.
            cuadro[i] = k < texto.size() ? texto[k] : '\0';
        }
    };
    n = std::clamp(n, 0, 2 * TAM_CAMPO_CUADRO);
    tramo(cuad1, 0, std::min(n, TAM_CAMPO_CUADRO));
    tramo(cuad2, TAM_CAMPO_CUADRO, n);
}

std::string PrefATexto(const char* codigos)
{
    char texto[TAM_TEXTO_PREF];
    CodigosPrefATexto(codigos, texto, sizeof texto);
    // The text is cut at TAM_CAMPO_PREF characters, so the result fits the PREF field.
    return std::string(texto, strnlen(texto, TAM_CAMPO_PREF));
}

void TextoAPref(std::string_view texto, char* codigos)
{
    // The conversion writes terminators into the text it reads.
    char copia[TAM_CAMPO_PREF + 1] = {};
    // A longer text is cut to TAM_CAMPO_PREF characters, and the extra zeroed byte of copia ends
    // it.
    const std::size_t n = std::min<std::size_t>(texto.size(), TAM_CAMPO_PREF);
    std::memcpy(copia, texto.data(), n);
    TextoPrefACodigos(codigos, copia);
}

std::string TextoConexion(int n)
{
    return n >= 1 && n <= 999 ? core::Formatear("%03d", n) : std::string();
}

int ValorDecimal(std::string_view texto)
{
    // The clamp is done in 64 bits, so "99999999999" gives INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(core::LeerEnteroInicial(texto), INT_MIN, INT_MAX));
}

// ---- Shared by the transfers ------------------------------------------------

CargandoTablas::CargandoTablas(TDataMod& dm) : dm_(dm) { dm_.CargandoTablas = 1; }
// The flag goes back to 0 rather than to its earlier value, so when an inner instance goes it
// clears the flag for an outer one too.
CargandoTablas::~CargandoTablas() { dm_.CargandoTablas = 0; }

void CopiarACampo(char* destino, std::size_t capacidad, std::string_view texto)
{
    core::CopiarTexto(destino, capacidad, std::string(texto).c_str());
}

void CopiarDeTabla(char* destino, std::size_t capacidad, std::string_view texto, std::string_view anterior)
{
    // An empty or all-blank anterior gives npos and so an empty trimmed text, which means an empty
    // table text keeps the old blanks.
    const std::size_t ultimo = anterior.find_last_not_of(' ');
    const std::string_view sinBlancos = anterior.substr(0, ultimo == std::string_view::npos ? 0 : ultimo + 1);
    CopiarACampo(destino, capacidad, sinBlancos == texto ? anterior : texto);
}

void AvisarFilasSobrantes(int capacidad, const char* que)
{
    ui::Mensaje(core::Formatear("Solo caben %d %s: las filas siguientes de la tabla no se han cargado.",
                                capacidad, que),
                "Atención", ui::Icono::Exclamacion, ui::Botones::Aceptar);
}

void VaciarYAbrir(db::Cursor& tabla)
{
    tabla.Close();
    tabla.EmptyTable();
    tabla.Open();
}

PosicionGuardada::PosicionGuardada(db::Cursor& tabla) : tabla_(tabla)
{
    // The controls are disabled before any move. If settling or bookmarking throws, they are
    // enabled again before the exception leaves, because the destructor does not run for a
    // constructor that threw.
    tabla_.DisableControls();
    try {
        if (tabla_.Active())
            db::Asentar(tabla_, nuevo_);
        marca_ = tabla_.GetBookmark();
    } catch (...) {
        tabla_.EnableControls();
        throw;
    }
}

PosicionGuardada::~PosicionGuardada()
{
    try {
        // The return is skipped when the saved row is no longer valid. The blank new record is
        // begun again after the move.
        if (!marca_.Vacio() && tabla_.Active() && tabla_.BookmarkValid(marca_))
            tabla_.GotoBookmark(marca_);
        nuevo_.Reanudar();
    } catch (...) {
        // The table stays where the pass left it.
    }
    // EnableControls has its own try block, so a failure of the return above still turns the
    // controls back on.
    try {
        tabla_.EnableControls();
    } catch (...) {
        // The controls are told by the next change of the table.
    }
}

LecturaFilas::LecturaFilas(db::Cursor& tabla, ModoLectura modo) : tabla_(tabla), copia_(modo == ModoLectura::Copiar)
{
    // A copy takes the records as they would be posted and leaves the cursor where it is, while a
    // commit reads the cursor itself from its first row.
    if (copia_)
        registros_ = tabla_.RegistrosAlGrabar();
    else
        tabla_.First();
}

bool LecturaFilas::Fin() const { return copia_ ? fila_ >= registros_.size() : tabla_.Eof(); }

void LecturaFilas::Siguiente()
{
    if (copia_)
        ++fila_;
    else
        tabla_.Next();
}

std::string LecturaFilas::AsString(std::string_view campo) const
{
    // In a copy, fila_ indexes the snapshot, so this is valid only while Fin() is false.
    return copia_ ? tabla_.AsStringDe(registros_[fila_], campo) : tabla_.AsString(campo);
}

int LecturaFilas::AsInteger(std::string_view campo) const
{
    return copia_ ? tabla_.AsIntegerDe(registros_[fila_], campo) : tabla_.AsInteger(campo);
}

bool LecturaFilas::IsNull(std::string_view campo) const
{
    return copia_ ? tabla_.IsNullDe(registros_[fila_], campo) : tabla_.IsNull(campo);
}
