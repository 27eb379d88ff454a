#pragma once
// Where each help context number of the program's windows, tabs, tool bars
// and commands is explained: a page of the help and a place in it.
#include <QString>
#include <QUrl>

#include <vector>

// Context 0 is the contents page and -1 the page on using the help.
inline constexpr int ContextoContenidos = 0;
inline constexpr int ContextoUsoAyuda = -1;

struct DestinoAyuda {
    QString pagina; // file name under ":/ayuda/"
    QString ancla;  // empty: the top of the page
};

// The place of a context, or none when the number is not known. A number
// several windows carry may send the window `portador` (the object name of
// the widget that carries it) to a place of its own.
bool DestinoDeContexto(int contexto, DestinoAyuda& destino, const QString& portador = {});
// The page to show for a context: unknown numbers go to the contents.
QUrl UrlAyuda(int contexto, const QString& portador = {});
// Every context number the help knows.
std::vector<int> ContextosAyuda();
