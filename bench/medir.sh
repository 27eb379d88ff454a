#!/usr/bin/env bash
# Runs the generator's benchmark on the three synthetic schools with three
# seeds each and prints a Markdown table. Extra arguments go to every run
# (e.g. --potencia 3).
# usage: bench/medir.sh [build folder, default build/bench-rel] [options...]
set -uo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$raiz/build/bench-rel}
shift || true
prog=$dir/bench/morvadin_bench_generar
if [ ! -x "$prog" ]; then
  echo "no existe $prog; compílelo con:" >&2
  echo "  cmake -S $raiz -B $dir -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVADIN_TESTS=OFF" >&2
  echo "  cmake --build $dir --target morvadin_bench_generar" >&2
  exit 2
fi
completar=0
for a in "$@"; do [ "$a" = --completar ] && completar=1; done
if [ $completar -eq 1 ]; then
  echo "| escuela | semilla | sesiones | tiempo (s) | sin colocar | potencia final | sin colocar al final | tiempo hasta completar (s) | verificación |"
  echo "|---|---|---|---|---|---|---|---|---|"
else
  echo "| escuela | semilla | sesiones | tiempo (s) | evaluaciones | anillos fallidos | sin colocar | verificación |"
  echo "|---|---|---|---|---|---|---|---|"
fi
for escuela in small mid large; do
  for semilla in 1 2 3; do
    salida=$("$prog" --escuela "$escuela" --semilla-datos "$semilla" --semilla "$semilla" "$@")
    estado=$?
    campo() { sed -n "s/^$1 *//p" <<<"$salida" | head -1; }
    sesiones=$(campo 'sesiones:' | sed 's/,.*//')
    tiempo=$(campo 'tiempo:' | sed 's/ s$//')
    evaluaciones=$(campo 'evaluaciones:')
    fallidos=$(campo 'anillos fallidos:' | sed 's/ .*//')
    sincolocar=$(campo 'sesiones:' | sed 's/.*sin colocar \([0-9]*\).*/\1/')
    verif=$( [ $estado -eq 0 ] && echo correcta || echo "FALLA ($estado)")
    if [ $completar -eq 1 ]; then
      # The first pass's figures, then those of the last deeper pass.
      ultima=$(grep '^completar:' <<<"$salida" | tail -1)
      potencia=$(sed -n 's/^modo: .*potencia \([0-9]*\).*/\1/p' <<<"$salida")
      inicial=$(campo 'primera pasada: sin colocar')
      if [ -n "$ultima" ]; then
        potencia=$(sed 's/.*potencia \([0-9]*\):.*/\1/' <<<"$ultima")
      fi
      total=$(campo 'tiempo hasta completar:' | sed 's/ s$//')
      echo "| $escuela | $semilla | $sesiones | $tiempo | $inicial | $potencia | $sincolocar | $total | $verif |"
    else
      echo "| $escuela | $semilla | $sesiones | $tiempo | $evaluaciones | $fallidos | $sincolocar | $verif |"
    fi
  done
done
