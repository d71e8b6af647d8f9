#include "ui/ComboBoxEntries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Draws an entry of the opened list as a plain item, measured by its text, with a little room above
// and below so that the dots of capital Turkish letters do not touch the entry above.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 6);
    }
};

// Lives as a child of its combo box and keeps the opened list's width and the tool tips up to date.
class WholeEntries : public QObject {
public:
    explicit WholeEntries(QComboBox* list) : QObject(list), m_list(list)
    {
        // Some styles draw the opened list as a menu whose entries are as wide as the box, whatever
        // their text; a plain item measures each entry by its text.
        list->setItemDelegate(new EntryDelegate(list));
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { Added(first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, &WholeEntries::Remeasure);
        connect(model, &QAbstractItemModel::modelReset, this, &WholeEntries::Remeasure);
        connect(list, &QComboBox::currentIndexChanged, this, &WholeEntries::ShowChoiceAsToolTip);
        Remeasure();
        ShowChoiceAsToolTip();
    }

private:
    // Entries added: only they are measured, so that filling a list stays linear in its length.
    void Added(int first, int last)
    {
        for (int row = first; row <= last; ++row) {
            const QString text = m_list->itemText(row);
            if (m_list->itemData(row, Qt::ToolTipRole).toString() != text)
                m_list->setItemData(row, text, Qt::ToolTipRole);
            m_widest = qMax(m_widest, EntryWidth(row));
        }
        ApplyWidth();
    }

    void Remeasure()
    {
        m_widest = 0;
        if (m_list->count() > 0)
            Added(0, m_list->count() - 1);
        else
            ApplyWidth();
    }

    int EntryWidth(int row) const
    {
        QAbstractItemView* view = m_list->view();
        return view->sizeHintForIndex(m_list->model()->index(row, m_list->modelColumn())).width();
    }

    // The opened list is never narrower than the box itself (the popup sees to that); it grows to
    // the widest entry, with room for the scroll bar when not every entry fits in its height.
    void ApplyWidth()
    {
        QAbstractItemView* view = m_list->view();
        int width = m_widest + 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view);
        if (m_list->count() > m_list->maxVisibleItems())
            width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
        view->setMinimumWidth(width);
    }

    void ShowChoiceAsToolTip() { m_list->setToolTip(m_list->currentText()); }

    QComboBox* m_list;
    int m_widest = 0;
};

} // namespace

void ShowWholeEntries(QComboBox* list)
{
    new WholeEntries(list);
}
