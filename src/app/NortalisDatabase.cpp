// The run context's database operations on the data module.
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"

bool TVessa::ConnectDatabase()
{
    return false; // filled in with the data module
}

void TVessa::PrepareDatabase() {}

void TVessa::ExecuteStatement(const QString&) {}
