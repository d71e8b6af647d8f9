#include "db/DBFormUnit.h"

TDBForm* DBForm = nullptr;

TDBForm::TDBForm(QObject* parent) : QObject(parent) {}

TDBForm::~TDBForm()
{
    if (DBForm == this)
        DBForm = nullptr;
}
