#!/usr/bin/env bash
# Runs two builds of the generator's benchmark on the same cases and compares
# the dumps of the finished runs byte for byte (the exactness check of any
# speed work): prints IGUAL or DISTINTO, the candidate slots evaluated and
# each build's verification of its timetable.
# usage: bench/comparar.sh OLD_BINARY NEW_BINARY [filter regex]
# The real schools are read from MORVADIN_ESCUELAS (../shared/schools beside
# the source tree by default), through a writable copy: a read-only data file
# does not open.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
viejo=$1; nuevo=$2; filtro=${3:-.}
salida=$(mktemp -d)
trap 'rm -rf "$salida"' EXIT
escuelas=${MORVADIN_ESCUELAS:-$raiz/../shared/schools}
mkdir -p "$salida/escuelas"
if compgen -G "$escuelas/*.DAT" > /dev/null; then
  cp "$escuelas"/*.DAT "$salida/escuelas/" && chmod u+w "$salida/escuelas"/*.DAT
fi
casos() {
  cat <<'CASOS'
small1 --escuela small --semilla-datos 1 --semilla 1
small2 --escuela small --semilla-datos 2 --semilla 2
small3 --escuela small --semilla-datos 3 --semilla 3
mid1 --escuela mid --semilla-datos 1 --semilla 1
mid2 --escuela mid --semilla-datos 2 --semilla 2
mid3 --escuela mid --semilla-datos 3 --semilla 3
mid1p4 --escuela mid --semilla-datos 1 --semilla 1 --potencia 4
mid2p4 --escuela mid --semilla-datos 2 --semilla 2 --potencia 4
mid3p5 --escuela mid --semilla-datos 3 --semilla 3 --potencia 5
mid1c --escuela mid --semilla-datos 1 --semilla 1 --ponderacion 1 --alternancia 1 --contiguidad 1 --preferencias 1
mid2c --escuela mid --semilla-datos 2 --semilla 2 --ponderacion 2 --alternancia 1 --contiguidad 2 --preferencias 2 --potencia 3
mid3c --escuela mid --semilla-datos 3 --semilla 3 --ponderacion 1 --alternancia 2 --contiguidad 1 --preferencias 1 --prohibiciones 0
large1 --escuela large --semilla-datos 1 --semilla 1
large2 --escuela large --semilla-datos 2 --semilla 2
large3 --escuela large --semilla-datos 3 --semilla 3
ejemploc --datos examples/instituto.DAT --semilla 1 --completar
mid3comp --escuela mid --semilla-datos 3 --semilla 3 --completar
large2comp --escuela large --semilla-datos 2 --semilla 2 --completar
large1comp --escuela large --semilla-datos 1 --semilla 1 --completar
large3comp --escuela large --semilla-datos 3 --semilla 3 --completar
reunion14p4 --escuela reunion --semilla-datos 14 --semilla 14 --potencia 4
primaria --datos @ESCUELAS@/primaria.DAT --semilla 1 --completar
liceo --datos @ESCUELAS@/liceo-scientifico.DAT --semilla 1 --completar
secundaria --datos @ESCUELAS@/secondary-school.DAT --semilla 1 --completar
secundariaregla --datos @ESCUELAS@/secondary-school-rule.DAT --semilla 1 --completar
CASOS
}
volcar() { # binary folder
  mkdir -p "$2"
  casos | while read -r nombre args; do
    [[ "$nombre" =~ $filtro ]] || continue
    args=${args//@ESCUELAS@/$salida/escuelas}
    (cd "$raiz" && "$1" $args --volcado "$2/$nombre.txt" > "$2/$nombre.log" 2>&1)
  done
}
volcar "$viejo" "$salida/viejo" &
volcar "$nuevo" "$salida/nuevo"
wait
casos | while read -r nombre args; do
  [[ "$nombre" =~ $filtro ]] || continue
  evals=$(grep -h '^evaluaciones' "$salida/nuevo/$nombre.txt" 2>/dev/null)
  # Each build's own verification of its timetable (grids included).
  ver="verificación: $(grep -h '^verificación' "$salida/viejo/$nombre.log" | cut -d' ' -f2) $(grep -h '^verificación' "$salida/nuevo/$nombre.log" | cut -d' ' -f2)"
  if [[ ! -s "$salida/nuevo/$nombre.txt" ]]; then
    echo "SIN DATOS $nombre"
  elif cmp -s "$salida/viejo/$nombre.txt" "$salida/nuevo/$nombre.txt"; then
    echo "IGUAL    $nombre ($evals; $ver)"
  else
    echo "DISTINTO $nombre ($ver)"
  fi
done | tee "$salida/resultado"
! grep -q DISTINTO "$salida/resultado"
