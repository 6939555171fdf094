#pragma once
// The drop-down list of a pick-list cell: a borderless list shown below the cell editor without
// taking the keyboard from it. The editor forwards its keys here while the list is open; typed
// characters search the items by their beginning, a pause of more than two seconds starting a
// new search.

#include <QListWidget>

namespace qv
{

class TQvDBGridInplaceEdit;

class TPopupListbox : public QListWidget
{
    Q_OBJECT
public:
    explicit TPopupListbox(TQvDBGridInplaceEdit* owner);

    QString SearchText() const { return m_searchText; }
    // The height of one item.
    int ItemHeight() const;
    // How many items the list shows at once.
    int VisibleRows() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TQvDBGridInplaceEdit* m_owner;
    QString m_searchText;
    qint64 m_searchTime = 0;
};

} // namespace qv
