#pragma once
// Resolved keys of the assignment rows and member lists of the connections.
#include "model/Datos.h"

// Most rows one connection may hold.
constexpr int MAX_MIEMBROS_CONEXION = 100;

// Builds ListaClaves and the member lists; 0 after a failure (already reported).
int AsignaClav();
// Member rows of connection n (0 when it has none or n is no connection).
float ContarMiembrosConexion(int n);
