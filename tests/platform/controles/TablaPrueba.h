#pragma once
// A small table in a temporary folder for the control tests: N, ABREV,
// NOMBRE, NHORAS, SESI and a one-character flag, indexed by N, with three
// rows (1 MAT, 2 LEN, 3 FIS).
#include "platform/db/BaseDatos.h"
#include "platform/db/Cursor.h"
#include "platform/db/Externos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <tuple>

namespace prueba_controles {

class TablaPrueba {
public:
    TablaPrueba()
    {
        db::CrearTabla(dir.Ruta(), "Tabla",
                       {db::CampoEntero("N"), db::CampoTexto("ABREV", 4), db::CampoTexto("NOMBRE", 40),
                        db::CampoTexto("NHORAS", 3), db::CampoTexto("SESI", 14), db::CampoTexto("ACTIVA", 1)},
                       {{"N", "N"}});
        t.SetDatabaseName(dir.Ruta());
        t.SetTableName("tabla");
        t.SetIndexName("N");
        t.Open();
        for (auto [n, abrev, nombre] : {std::tuple{1, "MAT", "Matem\xE1ticas"}, {2, "LEN", "Lengua"}, {3, "FIS", "F\xEDsica"}}) {
            t.Append();
            t.SetAsInteger("N", n);
            t.SetAsString("ABREV", abrev);
            t.SetAsString("NOMBRE", nombre);
            t.SetAsString("ACTIVA", n == 2 ? "T" : "F");
            t.Post();
        }
        t.First();
    }

    prueba_db::CarpetaTemporal dir;
    db::Cursor t;
};

// Keys typed into a widget, one event per character (and its release).
inline void Teclear(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
    }
}

inline void Pulsar(QWidget* w, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent pulsada(QEvent::KeyPress, tecla, mods);
    QApplication::sendEvent(w, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, mods);
    QApplication::sendEvent(w, &soltada);
}

// Lets queued work run: an editor's commit, then what the commit queued.
inline void Procesar()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace prueba_controles
