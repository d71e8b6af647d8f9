/*
 * Checks that ShowWholeEntries lets a combo box's opened list show every entry's full text while
 * the closed box keeps the width it was given, and that each entry, and the closed box's current
 * choice, carries that full text as a tooltip. One helper opens the list, waits for it to appear,
 * and measures each item's text against the list's viewport. Another helper reads back the per-row
 * tooltips. The last test fills the six department lists of the mapping wizard page from database
 * rows and checks them the same way.
 */
#include "ui/ComboBoxEntries.h"

#include "db/DepartmentMapping.h"
#include "support/QtPrinting.h"
#include "support/Wait.h"
#include "ui/WizardFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Opens `list`, reports whether every entry's text fits the opened list's width unshortened, with a
// few pixels to spare on either side, and closes it. `why` names the first entry that does not.
bool OpenedListShowsEveryEntryWhole(QComboBox* list, QString& why)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    // If the list never becomes visible, the loop does not run and false comes back with `why`
    // left empty.
    bool whole = WaitUntil([view] { return view->isVisible(); });
    for (int row = 0; whole && row < list->count(); ++row) {
        // The text's advance plus three pixels on each side; e.g. an entry 100 px wide needs 106,
        // and fails on a viewport of 105.
        const int needed = view->fontMetrics().horizontalAdvance(list->itemText(row)) + 2 * 3;
        if (needed > view->viewport()->width()) {
            why = QStringLiteral("\"%1\" needs %2, the list is %3 wide")
                      .arg(list->itemText(row))
                      .arg(needed)
                      .arg(view->viewport()->width());
            whole = false;
        }
    }
    // Closed before returning so the next case opens a fresh list.
    list->hidePopup();
    return whole;
}

QStringList ToolTips(const QComboBox* list)
{
    QStringList tips;
    for (int row = 0; row < list->count(); ++row)
        tips << list->itemData(row, Qt::ToolTipRole).toString();
    return tips;
}

TEST(ComboBoxEntries, OpenedListFitsTheLongestEntryWhileTheBoxKeepsItsWidth)
{
    QWidget window;
    window.resize(400, 300);
    auto* list = new QComboBox(&window);
    list->setGeometry(10, 10, 121, 21);
    // Called once, before any entries exist; every case below clears and refills the box, so the
    // effect must hold for entries added later.
    ShowWholeEntries(list);
    window.show();

    struct Case {
        const char* name;
        QStringList entries;
    };
    QStringList many;
    // 30 entries each end in the row number and a rate of twenty, so every one differs in text and
    // width.
    for (int i = 0; i < 30; ++i) // more than the list shows at once: the scroll bar takes room too
        many << QStringLiteral("DEPARTMAN NUMARASI %1 UZUN AD - %20").arg(i);
    for (const Case& c : {Case{"two long", {"MUAYENE FARKI - %10", "GIDA TAKVİYESİ - %1"}}, Case{"many", many},
                          Case{"short after long", {"A - %1"}}}) {
        SCOPED_TRACE(c.name);
        list->clear();
        list->addItems(c.entries);
        QString why;
        EXPECT_TRUE(OpenedListShowsEveryEntryWhole(list, why)) << why.toStdString();
        // The closed box stays at the 121 px set above, however long the entries are.
        EXPECT_EQ(list->width(), 121);
        // Each row's tooltip is exactly its text, in order.
        EXPECT_EQ(ToolTips(list), c.entries);
    }
    // After the long entries have gone, the opened list is as wide as that of a plain box.
    auto* plain = new QComboBox(&window);
    plain->setGeometry(10, 40, 121, 21);
    plain->addItems({"A - %1"});
    plain->show();
    const auto openedWidth = [](QComboBox* box) {
        box->showPopup();
        EXPECT_TRUE(WaitUntil([box] { return box->view()->isVisible(); }));
        const int width = box->view()->window()->width();
        box->hidePopup();
        return width;
    };
    // Both opened-list windows are compared after `list` holds only a short entry, so it must not
    // keep the width its long entries needed.
    EXPECT_EQ(openedWidth(list), openedWidth(plain));
}

TEST(ComboBoxEntries, ClosedBoxShowsItsWholeChoiceAsToolTip)
{
    QComboBox list;
    list.addItems({"MUAYENE FARKI - %10", "İLAÇ - %10"});
    ShowWholeEntries(&list); // entries already there are covered too
    list.setCurrentIndex(0);
    EXPECT_EQ(list.toolTip(), "MUAYENE FARKI - %10");
    list.setCurrentIndex(1);
    EXPECT_EQ(list.toolTip(), "İLAÇ - %10");
    EXPECT_EQ(ToolTips(&list), (QStringList{"MUAYENE FARKI - %10", "İLAÇ - %10"}));
    // Index -1 is no selection, which must leave the box with no tooltip.
    list.setCurrentIndex(-1);
    EXPECT_EQ(list.toolTip(), "");
}

class DepartmentListsTest : public WizardFixture {};

TEST_F(DepartmentListsTest, SixListsOpenWideEnoughForTheRateAtTheEndOfLongNames)
{
    AddRegisters({"AV001"});
    // Three rates of different lengths on names of different lengths; the entries must end in
    // "name - %rate", as the expected tooltips show.
    Sql("insert into IncenicoKSM (id, adi, KDV) values (1, 'MUAYENE FARKI', '10'), (2, 'GIDA TAKVİYESİ', '1'), "
        "(3, 'HİZMET BEDELİ VE DİĞER', '20')");
    ShowPage(11);
    // Fills the department lists from the rows just inserted.
    wizard->findChild<DepartmentMapping*>()->RefreshDepartmentPage();
    for (const char* name : {"employeeContributionList", "retireeContributionList", "drugPriceDifferenceList",
                             "drugList", "perfumeryList", "foodSupplementList"}) {
        QComboBox* list = Control<QComboBox>(name);
        SCOPED_TRACE(name);
        list->setEnabled(true); // as after a pairing
        // The lists keep their laid-out width of 121 px while their entries are wider.
        EXPECT_EQ(list->width(), 121);
        QString why;
        EXPECT_TRUE(OpenedListShowsEveryEntryWhole(list, why)) << why.toStdString();
        EXPECT_EQ(ToolTips(list),
                  (QStringList{"MUAYENE FARKI - %10", "GIDA TAKVİYESİ - %1", "HİZMET BEDELİ VE DİĞER - %20"}));
        list->setCurrentIndex(2);
        EXPECT_EQ(list->toolTip(), "HİZMET BEDELİ VE DİĞER - %20");
    }
}

} // namespace
