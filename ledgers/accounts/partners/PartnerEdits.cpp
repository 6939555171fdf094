/*
 * Fills the partner and category edits from pickers and empties one edit when the other gains
 * focus. The two picking functions return focus to their edit, and that focus event is what
 * triggers the emptying.
 */
#include "ledgers/accounts/partners/PartnerEdits.h"

#include "framework/bases/PickedEdits.h"
#include "framework/categories/uClientSort.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindSupplier.h"

#include <QEvent>
#include <QLineEdit>

namespace ledgers {

namespace {

class ExclusiveEdits : public QObject {
public:
    // The partner edit is the parent and deletes the filter, so MakeExclusive need not keep the
    // pointer. The category edit must live as long, since the filter uses it on each focus change.
    ExclusiveEdits(QLineEdit* partner, QLineEdit* category) : QObject(partner), m_partner(partner), m_category(category)
    {
        partner->installEventFilter(this);
        category->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (watched == m_partner) framework::ClearPicked(m_category);
            if (watched == m_category) framework::ClearPicked(m_partner);
        }
        // False passes the event on, so the edit still takes focus normally.
        return false;
    }

private:
    QLineEdit* m_partner;
    QLineEdit* m_category;
};

} // namespace

void PickPartner(QWidget* owner, DebtSide side, QLineEdit* edit)
{
    if (isClient(side))
        framework::PickInto<framework::TFrmFindClient>(owner, edit, framework::PickShows::Name);
    else
        framework::PickInto<framework::TFrmFindSupplier>(owner, edit, framework::PickShows::Name);
    edit->setFocus();
}

void PickPartnerCategory(QWidget* owner, QLineEdit* edit)
{
    framework::TFrmClientSort picker(owner);
    picker.PickOnly = 1;
    ui::DialogService::exec(&picker);
    // An empty key means nothing was chosen; the edit then keeps its content.
    if (!picker.SelectedKey.isEmpty()) framework::ShowPicked(edit, picker.SelectedName, picker.SelectedKey);
    edit->setFocus();
}

void MakeExclusive(QLineEdit* partner, QLineEdit* category)
{
    new ExclusiveEdits(partner, category);
}

} // namespace ledgers
