#pragma once

class QComboBox;

// Lets a narrow pick list show its entries whole: the closed box keeps its width, the opened list is
// as wide as its longest entry, and every entry, as well as the current choice of the closed box,
// carries its whole text as a tool tip. Follows the entries as they are added, removed or replaced.
void ShowWholeEntries(QComboBox* list);
