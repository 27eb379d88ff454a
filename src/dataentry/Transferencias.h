#pragma once
// Every transfer between the data set and the working tables.
#include "dataentry/TransferenciaAsig.h"
#include "dataentry/TransferenciaAsigProf.h"
#include "dataentry/TransferenciaCampos.h"
#include "dataentry/TransferenciaConex.h"
#include "dataentry/TransferenciaEntidades.h"
#include "dataentry/TransferenciaNomAsg.h"
