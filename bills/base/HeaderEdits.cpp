/*
 * Creates the lookup edits and picker rows of a bill header and resolves typed text to a stored
 * code and name. The edits and ResolveTyped work on the same business connection from DMData.
 */
#include "bills/base/HeaderEdits.h"

#include "core/uDMData.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace bills {

TMyEdit* LookupEdit(QWidget* parent, const char* table)
{
    auto* e = new TMyEdit(parent);
    e->SetBorderType(TBorderType::btUnder);
    e->SetAConnection(&core::DMData()->ADOConnection1);
    e->SetTableName(QString::fromLatin1(table));
    e->TableKey = QStringLiteral("Id");
    return e;
}

QToolButton* PickerButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout* WithPickerButton(QWidget* edit, QToolButton* button)
{
    // The row is returned without a parent, so the caller must put it into a layout. Stretch 1
    // gives the spare width to the edit.
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

// Runs its own query rather than TMyEdit::Lookup, which clears the edit when nothing matches; here
// a miss leaves it alone, and a query error reaches the caller.
bool ResolveTyped(TMyEdit* edit)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return false;
    db::Connection& c = core::DMData()->ADOConnection1;
    db::Statement st(c, QStringLiteral("SELECT Id, Name FROM %1 WHERE Id = :t OR Name = :t")
                            .arg(db::quoteIdentifier(c.checkedTable(edit->TableName()))));
    st.bind(QStringLiteral(":t"), text);
    if (!st.step()) return false;
    edit->SetCodeAndName(st.value(0).toString(), st.value(1).toString());
    return true;
}

void KeepTextReadableWhenLocked(QWidget* panel)
{
    QPalette p = panel->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    panel->setPalette(p);
}

} // namespace bills
