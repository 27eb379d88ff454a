#pragma once
// What project data files of versions 2 to C store differently from the
// current version D, and the conversions their reader applies: record layouts
// of the older blocks, the group names of version 9, one mark per period,
// the day digits of version 9's preference codes, code page 850 and the
// renumbering of groups, teachers and rooms.
#include "model/Datos.h"
#include "platform/core/Archivos.h"

enum class TipoEntidad { Grupo, Profesor, Aula };

// The 16-bit limits field of a group, teacher or room record: a teacher's
// MAXHDIA and MINHDIA bytes, a group's or room's MAXALUM.
void LeerLimites(core::LectorBytes& lector, EntidadHorario& r, TipoEntidad tipo);

// Version letters, compared by character code: '2' < ... < '9' < 'A' < ... < 'D'.
// `version` is always the clamped letter of VersionDeFirma.

// Reads a subject-name record of a version below D into a zeroed record:
// default colours of its index, brush style 4, weight 1 where it has none.
// `undecimo` is the eleventh character of the signature word (0 when none).
void LeerNomAsgAntiguo(core::LectorBytes& lector, NomAsg& r, int indice, unsigned char version,
                       char undecimo);

// Reads a group, teacher or room record of a version below C; the record
// starts empty (its grid pointers are kept).
void LeerEntidadAntigua(core::LectorBytes& lector, EntidadHorario& r, TipoEntidad tipo,
                        unsigned char version);
// Version 9: the old course-and-letter text at byte 2 and level text at byte
// 8 become NIVEL, CURSO and GRUPO.
void ConvertirNombreGrupoVersion9(EntidadHorario& g);
// Below version 9: one mark per period, each copied into both halves.
void LeerMarcasPorPeriodo(core::LectorBytes& lector, char* cuadro);

// Reads an assignment row of a version below D over the emptied row.
void LeerFilaAsigAntigua(core::LectorBytes& lector, FilaAsig& f, unsigned char version);
// Version 9: in every row's PREF, a code's first character "1".."9" becomes
// the day letter "A".."I".
void ConvertirDiasPrefVersion9();

// Converts the texts that files below version B hold in code page 850:
// subject NOMBRE and ABREV; group TURNO, NIVEL, CURSO, GRUPO, ABREV and PREF;
// teacher and room NOMBRE, ABREV and PREF; assignment ASIG, GRUP, PROF, AULA
// and PREF; the data comment.
void ConvertirOemDatos();
// Converts one NUL-terminated field of `capacidad` bytes from code page 850 in place.
void ConvertirOemCampo(char* campo, std::size_t capacidad);
// Numbers the groups, teachers and rooms 10, 20, 30... in file order.
void RenumerarEntidades();
