#include "ui/ComboBoxEntries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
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

// Lives as a child of its combo box and keeps the tool tips and the opened list's width up to date.
// A combo box builds its drop-down list only when first asked for it, which costs memory and time:
// the list is fitted only once the box can be opened (it is enabled) and has entries.
class WholeEntries : public QObject {
public:
    explicit WholeEntries(QComboBox* list) : QObject(list), m_list(list)
    {
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { Added(first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, &WholeEntries::Refit);
        connect(model, &QAbstractItemModel::modelReset, this, &WholeEntries::Refit);
        connect(list, &QComboBox::currentIndexChanged, this, &WholeEntries::ShowChoiceAsToolTip);
        list->installEventFilter(this);
        if (list->count() > 0)
            SetToolTips(0, list->count() - 1);
        Refit();
        ShowChoiceAsToolTip();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::EnabledChange && !m_fitted)
            Refit();
        return false;
    }

private:
    void Added(int first, int last)
    {
        SetToolTips(first, last);
        if (!m_fitted)
            return Refit();
        // Only the new entries are measured, so that filling an open list stays linear in its length.
        for (int row = first; row <= last; ++row)
            m_widest = qMax(m_widest, EntryWidth(row));
        ApplyWidth();
    }

    void Refit()
    {
        m_fitted = false;
        if (!m_list->isEnabled() || (m_list->count() == 0 && !m_prepared))
            return; // fitted when it can be opened
        if (!m_prepared) {
            // Some styles draw the opened list as a menu whose entries are as wide as the box,
            // whatever their text; a plain item measures each entry by its text.
            m_list->setItemDelegate(new EntryDelegate(m_list));
            m_prepared = true;
        }
        m_widest = 0;
        for (int row = 0; row < m_list->count(); ++row)
            m_widest = qMax(m_widest, EntryWidth(row));
        m_fitted = true;
        ApplyWidth();
    }

    void SetToolTips(int first, int last)
    {
        for (int row = first; row <= last; ++row) {
            const QString text = m_list->itemText(row);
            if (m_list->itemData(row, Qt::ToolTipRole).toString() != text)
                m_list->setItemData(row, text, Qt::ToolTipRole);
        }
    }

    int EntryWidth(int row) const
    {
        return m_list->view()->sizeHintForIndex(m_list->model()->index(row, m_list->modelColumn())).width();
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
    bool m_prepared = false; // the plain item delegate is in place (the drop-down list exists)
    bool m_fitted = false;   // m_widest holds the widest of the current entries
    int m_widest = 0;
};

} // namespace

void ShowWholeEntries(QComboBox* list)
{
    new WholeEntries(list);
}
