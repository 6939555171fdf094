#pragma once
// The drop-down list of a pick-list cell: a borderless list shown below the cell editor without
// taking the keyboard from it. The editor forwards its keys here while the list is open; typed
// characters search the items by their beginning, a pause of more than two seconds starting a
// new search.

#include <QListWidget>
#include <functional>

namespace qv
{

class TPopupListbox : public QListWidget
{
    Q_OBJECT
public:
    // closeUp closes the list, accepting the highlighted item when told so (a release of the
    // mouse inside the list).
    explicit TPopupListbox(std::function<void(bool accept)> closeUp);

    QString SearchText() const { return m_searchText; }
    // The height of one item.
    int ItemHeight() const;
    // How many items the list shows at once.
    int VisibleRows() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(bool accept)> m_closeUp;
    QString m_searchText;
    qint64 m_searchTime = 0;
};

} // namespace qv
