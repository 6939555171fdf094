#pragma once
// The data grid's find box: an edit laid over the current column's title while the user types
// the beginning of a value; every change moves the data set to the first record whose value in
// that column begins with the text, without regard to case. Keys the edit does not need (Up,
// Down, Page Up, Page Down...) go to the grid, so the user can move through the records with
// the box open. Enter keeps the record found, Esc goes back to the one the find started on.
//
// What it keeps true: the box never outlives its grid's find (it hides as soon as it loses the
// keyboard), and a text that finds nothing leaves the record where it was and beeps.

#include "platform/db/DataSet.h"

#include <QLineEdit>
#include <QPointer>

namespace qv
{

class TQvDBGrid;

class TFindEdit : public QLineEdit
{
    Q_OBJECT
public:
    TFindEdit(TQvDBGrid* grid, QWidget* parent);

    // Lays the box over the current column's title, keeps the current record, empties, shows
    // and focuses it.
    void Start();
    // How the last find ended: Enter, Esc, or neither yet.
    bool Accepted() const { return m_accepted; }
    bool Cancelled() const { return m_cancelled; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TextChanged(const QString& text);
    // Leaving the box: back to the kept record after Esc, hidden, the grid focused.
    void Leave();

    QPointer<TQvDBGrid> m_grid;
    db::Bookmark m_kept;
    bool m_accepted = false;
    bool m_cancelled = false;
    bool m_leaving = false;
};

} // namespace qv
