#pragma once

#include <QString>

// Loads Qt's own Turkish texts (qtbase_tr.qm), so that Qt's standard dialogs and buttons speak the
// program's language: "Evet", "Hayır", "Tamam", "İptal". The file is looked for in a "translations"
// folder beside the executable (where the Windows installation puts it), then in Qt's translations
// folder (where Linux distributions install it). Returns the file it loaded; empty when there was
// none, and Qt's English texts stay.
QString InstallQtTranslation();
