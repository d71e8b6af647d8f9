#pragma once

// Makes every combo box announce its label as its name and its current entry as its value, on every
// platform. Qt's own combo box interface names the box by its current entry on Linux (expecting the
// label to be found through a relation), so the same form would read differently there and on
// Windows. Installed once, before the first form is built.
void InstallAccessibleComboBox();
