// What the goods bills' header buttons share: a picker run on what an edit holds, and the name
// of a coded row for the edit beside it.
#pragma once

#include "core/uDMData.h"
#include "platform/ui/DialogService.h"

#include <QLineEdit>
#include <QString>

namespace bills {

// Runs a picker on what the edit holds; `take` gets the picker when something was chosen. The
// edit is read-only while the picker is open, and has the focus again afterwards.
template <typename Picker, typename Take> void pickInto(QWidget* owner, QLineEdit* edit, Take take)
{
    Picker picker(owner);
    picker.SelectedId = edit->text();
    const bool readOnly = edit->isReadOnly();
    edit->setReadOnly(true);
    ui::DialogService::exec(&picker);
    edit->setReadOnly(readOnly);
    if (!picker.SelectedId.isEmpty()) take(picker);
    edit->setFocus(Qt::OtherFocusReason);
}

// The Name of the row `id` of a coded table (Client, Storage, Operationer...); empty for none.
inline QString nameOf(const char* table, const QString& id)
{
    if (id.isEmpty()) return QString();
    return core::DMData()
        ->ADOConnection1
        .scalar(QStringLiteral("SELECT Name FROM %1 WHERE Id = :id").arg(QString::fromLatin1(table)),
                {{QStringLiteral(":id"), id}})
        .toString();
}

// The department of the clerk `id`, which a bill's department edit takes when the clerk is typed.
inline QString departmentOf(const QString& clerkId)
{
    return core::DMData()
        ->ADOConnection1
        .scalar(QStringLiteral("SELECT Department FROM Operationer WHERE Id = :id"),
                {{QStringLiteral(":id"), clerkId}})
        .toString();
}

} // namespace bills
