# Writes a foreign table with python3-dbf: argv[1] the .dbf path; argv[2]
# the kind (default "estrecha"):
#   estrecha  subject names with narrower fields, two deleted records among four
#   ancha     wider fields than the program's
#   grande    a number the program's 16-bit fields cannot hold
#   dos       texts in the DOS code page 850
import sys

import dbf

ESTRECHA = 'N N(4,0); ABREV C(4); NOMBRE C(20); POND N(3,0)'
tipos = {
    'estrecha': (ESTRECHA, 'cp1252',
                 [(1, 'MAT', 'Matem\xe1ticas', 3), (2, 'BORR', 'Borrada', 1),
                  (3, 'LEN', 'Lengua', 2), (4, 'OTRA', 'Otra borrada', 5)]),
    'ancha': ('N N(8,0); ABREV C(12); NOMBRE C(100); POND N(6,0)', 'cp1252',
              [(1, 'MATEMATICAS', 'Matem\xe1ticas ' + 'y' * 70, 4), (2, 'LEN', 'Lengua', 2)]),
    'grande': ('N N(8,0); ABREV C(4)', 'cp1252', [(99999, 'MAT')]),
    'dos': (ESTRECHA, 'cp850', [(1, 'MAT', 'Matem\xe1ticas \xf1', 3)]),
}
campos, pagina, filas = tipos[sys.argv[2] if len(sys.argv) > 2 else 'estrecha']

t = dbf.Table(sys.argv[1], campos, dbf_type='db3', codepage=pagina)
t.open(dbf.READ_WRITE)
for f in filas:
    t.append(f)
for r in t:
    if r.abrev.strip() in ('BORR', 'OTRA'):
        dbf.delete(r)
t.close()
