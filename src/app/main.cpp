/*
 * Runs the program through EjecutarPrograma, giving it a callback that installs data entry,
 * generator, solution, reports and help pages, in that order.
 */
#include "ayuda/InstalarAyuda.h"
#include "dataentry/InstalarEntradaDatos.h"
#include "generator/InstalarGenerador.h"
#include "reports/InstalarInformes.h"
#include "shell/Arranque.h"
#include "solution/InstalarSolucion.h"

int main(int argc, char** argv)
{
    return EjecutarPrograma(argc, argv, [] {
        InstalarEntradaDatos();
        InstalarGenerador();
        InstalarSolucion();
        InstalarInformes();
        InstalarPaginasAyuda();
    });
}
