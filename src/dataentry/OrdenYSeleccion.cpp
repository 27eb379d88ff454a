/*
 * Gives the data window's grids a sort by title click and a multi-record selection. A title click
 * renumbers N in the order of the clicked field, and CampoOrden keeps which title is drawn red. A
 * selection is a list of bookmarks that one call toggles and another extends up to the current
 * record.
 */
#include "dataentry/OrdenYSeleccion.h"

#include "dataentry/Deposito.h"
#include "dataentry/TransferenciaComun.h"
#include "model/Datos.h"
#include "platform/core/Texto.h"
#include "platform/ui/Estado.h"
#include "platform/ui/Mensajes.h"

#include <algorithm>

std::string CampoOrden;

void DBGridTitleButtonClick(db::Cursor& tabla, const std::string& nombreTabla, const std::string& campo)
{
    if (HaySolucion) {
        ui::Mensaje("No se puede reordenar mientras haya una solución abierta.", "Atención",
                    ui::Icono::Exclamacion, ui::Botones::Aceptar);
        return;
    }
    // N is the order itself, so its title never sorts.
    if (core::IgualesSinMayusculas(campo, "N") || !tabla.Active() || tabla.FieldIndex(campo) < 0)
        return;
    // Table name and field together, so that TituloEnRojo colours only this table's title.
    CampoOrden = nombreTabla + campo;
    const std::string indice = tabla.IndexName();
    const std::string campos = tabla.IndexFieldNames();
    ui::RelojArena reloj;
    tabla.SetIndexFieldNames(campo);
    // N takes the order of the clicked field, so going back to the order by N keeps it.
    RenumerarN(tabla);
    // Back to the order by N the table had (its tag, or the field).
    if (!indice.empty())
        tabla.SetIndexName(indice);
    else
        tabla.SetIndexFieldNames(campos.empty() ? std::string("N") : campos);
}

bool TituloEnRojo(const std::string& nombreTabla, const std::string& campo)
{
    return !CampoOrden.empty() && core::MayusculasAnsi(nombreTabla + campo) == core::MayusculasAnsi(CampoOrden);
}

bool EnSeleccion(const std::vector<db::Marcador>& seleccion, const db::Marcador& marca)
{
    return std::find(seleccion.begin(), seleccion.end(), marca) != seleccion.end();
}

void AlternarSeleccion(const db::Cursor& tabla, std::vector<db::Marcador>& seleccion)
{
    const db::Marcador actual = tabla.GetBookmark();
    // A record with no bookmark (none current) cannot be selected.
    if (actual.Vacio())
        return;
    auto it = std::find(seleccion.begin(), seleccion.end(), actual);
    if (it != seleccion.end())
        seleccion.erase(it);
    else
        seleccion.push_back(actual);
}

void ExtenderSeleccion(db::Cursor& tabla, std::vector<db::Marcador>& seleccion)
{
    const db::Marcador actual = tabla.GetBookmark();
    if (actual.Vacio() || seleccion.empty())
        return;
    const int cur = tabla.RecNo();
    // Position (record number) of every selected record still shown.
    std::vector<std::pair<int, db::Marcador>> marcas;
    for (const db::Marcador& m : seleccion)
        if (tabla.GotoBookmark(m))
            marcas.emplace_back(tabla.RecNo(), m);
    std::sort(marcas.begin(), marcas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The selection is rewritten in shown order, and records no longer shown drop out.
    seleccion.clear();
    for (const auto& [pos, m] : marcas)
        seleccion.push_back(m);
    // The range starts at the farthest selected record: the lowest below the current one,
    // otherwise the highest above it. With 2 and 7 selected and 5 current it adds 3, 4, 5; with 7
    // and 9 selected it walks back 9, 8, 7, 6, 5.
    int desde = 0;
    for (const auto& [pos, m] : marcas)
        if (pos < cur) {
            desde = pos;
            break;
        }
    if (desde == 0)
        for (auto it = marcas.rbegin(); it != marcas.rend(); ++it)
            if (it->first > cur) {
                desde = it->first;
                break;
            }
    ControlesSuspendidos suspendidos(tabla);
    if (desde > 0) {
        const int paso = desde < cur ? 1 : -1;
        tabla.First();
        tabla.MoveBy(desde - 1);
        for (int p = desde;; p += paso) {
            const db::Marcador m = tabla.GetBookmark();
            if (!EnSeleccion(seleccion, m))
                seleccion.push_back(m);
            if (p == cur)
                break;
            tabla.MoveBy(paso);
        }
    }
    tabla.GotoBookmark(actual);
}
