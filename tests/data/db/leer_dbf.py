# Reads a .dbf with Debian's python3-dbf and prints its layout and rows, one
# item a line, fields separated by tabs, texts in UTF-8:
#   VERSION <n>
#   CODEPAGE <language driver byte>
#   FIELD <name> <type> <length> <decimals>
#   RECORD <0|1 deleted> <value> <value> ...
import sys

import dbf

t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
salida = ["VERSION\t%d" % t._meta.header.version,
          "CODEPAGE\t%d" % t._meta.header.codepage()]
for nombre in t.field_names:
    info = t.field_info(nombre)
    salida.append("FIELD\t%s\t%s\t%d\t%d" % (nombre.upper(), chr(info.field_type), info.length, info.decimal))
for r in t:
    valores = []
    for v in r:
        if v is None:
            valores.append("")
        elif isinstance(v, float) and v == int(v):
            valores.append(str(int(v)))
        else:
            valores.append(str(v).rstrip())
    salida.append("\t".join(["RECORD", "1" if dbf.is_deleted(r) else "0"] + valores))
t.close()
sys.stdout.buffer.write(("\n".join(salida) + "\n").encode("utf-8"))
