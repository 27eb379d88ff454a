#pragma once
// The data module: the table components over the working tables, the data
// source of the error table, the defaults of new records and the refusal to
// delete a teacher, group or room that still has assignment rows.
#include <functional>
#include <string>
#include <vector>

#include "platform/controles/CampoPersistente.h"
#include "platform/db/Cursor.h"
#include "platform/db/FuenteDatos.h"

class TMainForm;

class TDataMod {
public:
    explicit TDataMod(TMainForm* propietario = nullptr);
    ~TDataMod();
    TDataMod(const TDataMod&) = delete;
    TDataMod& operator=(const TDataMod&) = delete;

    db::Cursor TablaAula;
    db::Cursor TablaGrup;
    db::Cursor TablaProf;
    db::Cursor TablaNomAsg;
    db::Cursor TablaTextosCelda;
    db::Cursor TablaErrores;
    db::FuenteDatos DataSourceErrores;
    db::Cursor TablaNomAsgList;
    db::Cursor TablaAsig;
    db::Cursor TablaAsigProf;
    db::Cursor TablaConex;
    db::Cursor TablaAsigEstruct;
    db::Cursor TablaProfList;
    db::Cursor TablaGrupList;
    db::Cursor TablaAulaList;
    db::Cursor TablaSoluc;
    db::Cursor TablaDepart;

    // 1 while the data window writes the data set into the tables: new
    // teachers, groups and rooms then wait for the writer's post.
    int CargandoTablas = 0;

    std::vector<CampoPersistente> CamposNomAsg;
    std::vector<CampoPersistente> CamposAsig;
    std::vector<CampoPersistente> CamposAsigEstruct;
    // A declared field of TablaAsigEstruct (the data window shows and hides
    // them per tab); null when there is none of that name.
    CampoPersistente* CampoAsigEstruct(const std::string& nombre);

    // The data window's preference refresh, set while the window exists.
    std::function<void()> RefrescarPreferencias;
    // Called first thing when the module goes: controls bound to its tables
    // let go of them.
    std::function<void()> AntesDeDestruir;

    void DataModCreate();
    void DataModDestroy();

    void TablaNomAsgNewRecord(db::Cursor& tabla);
    void TablaProfNewRecord(db::Cursor& tabla);
    void TablaGrupNewRecord(db::Cursor& tabla);
    void TablaAulaNewRecord(db::Cursor& tabla);
    void TablaAsigNewRecord(db::Cursor& tabla);
    void TablaAsigEstructNewRecord(db::Cursor& tabla);
    void TablaProfBeforeDelete(db::Cursor& tabla);
    void TablaGrupBeforeDelete(db::Cursor& tabla);
    void TablaAulaBeforeDelete(db::Cursor& tabla);

private:
    void NuevaEntidad(db::Cursor& tabla, int maximo, bool profesor);
    void RechazarSiTieneFilas(db::Cursor& tabla, const char* campoClave, const char* texto);
    void CerrarTablas();
};

extern TDataMod* DataMod;
