// The benchmark prints the message boxes of the file readers and writers, so
// that a bad file's message can be read from its output.
#include "shell/archivo_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Output and exit status of one run of the bench program; estado stays -1 when the program could
// not be started or did not exit normally.
struct Salida {
    std::string texto;
    int estado = -1;
};

Salida Ejecutar(const std::string& argumentos)
{
    Salida s;
    // Only standard output is captured and stderr is discarded, so a message box must be printed
    // to standard output for the test to find it.
    const std::string orden = std::string("'") + MORVADIN_BENCH_GENERAR + "' " + argumentos + " 2>/dev/null";
    std::FILE* p = popen(orden.c_str(), "r");
    if (!p)
        return s;
    char buf[4096];
    // Reads in chunks of up to 4096 bytes until fread returns 0 at the end of the output.
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        s.texto.append(buf, n);
    const int w = pclose(p);
    // A run ended by a signal reports -1 rather than a signal number.
    s.estado = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return s;
}

TEST(BancoMensajes, UnFicheroMaloDiceSuMensaje)
{
    bytes::CarpetaTemporal carpeta;
    bytes::EscribirFichero(carpeta / "MALO.DAT", bytes::Imagen{'X', 'Y', ' ', '1'});
    // A FIFO under a data file's name, for the case expected to report that the file cannot be
    // opened.
    ASSERT_EQ(mkfifo((carpeta / "TUBO.DAT").c_str(), 0600), 0);
    struct Caso {
        std::string argumentos;
        const char* mensaje;
    } casos[] = {
        {"--datos '" + (carpeta / "MALO.DAT") + "'", "mensaje (1): Fichero de datos incompatible.\n"},
        {"--datos '" + (carpeta / "TUBO.DAT") + "'", "mensaje (1): Imposible abrir archivo.\n"},
        {"--escuela small --salvar-datos '" + (carpeta / "falta/X.DAT") + "'",
         "mensaje (1): Imposible abrir archivo.\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const Salida s = Ejecutar(c.argumentos);
        // Each case must end the program with status 2, with its message somewhere in the output.
        EXPECT_EQ(s.estado, 2);
        EXPECT_NE(s.texto.find(c.mensaje), std::string::npos) << s.texto;
    }
}

} // namespace
