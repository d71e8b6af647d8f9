/*
 * Builds the data module, whose three queries and register list all run on its MSConnection. The
 * destructor clears DBForm only when it still points to this instance.
 */
#include "db/DBFormUnit.h"

TDBForm* DBForm = nullptr;

TDBForm::TDBForm(QObject* parent)
    : QObject(parent), MSConnection(QStringLiteral("MSConnection")), ExecQuery(MSConnection), YQuery(MSConnection),
      AyarDB(MSConnection)
{
    setObjectName(QStringLiteral("DBForm"));
    AyarDB.setObjectName(QStringLiteral("AyarDB"));
}

TDBForm::~TDBForm()
{
    if (DBForm == this)
        DBForm = nullptr;
}
