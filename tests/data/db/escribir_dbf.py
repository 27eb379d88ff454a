# Writes a foreign table with python3-dbf: argv[1] the .dbf path; a subject
# name table with narrower fields, two deleted records among four.
import sys

import dbf

t = dbf.Table(sys.argv[1], 'N N(4,0); ABREV C(4); NOMBRE C(20); POND N(3,0)',
              dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
filas = [(1, 'MAT', 'Matem\xe1ticas', 3), (2, 'BORR', 'Borrada', 1),
         (3, 'LEN', 'Lengua', 2), (4, 'OTRA', 'Otra borrada', 5)]
for f in filas:
    t.append(f)
for r in t:
    if r.abrev.strip() in ('BORR', 'OTRA'):
        dbf.delete(r)
t.close()
