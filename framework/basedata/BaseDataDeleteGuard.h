#pragma once
// Whether a base-data record may be deleted: never while a bill, a ledger row or an opening
// balance still names its code, since those rows would then point at nothing. The refusal is
// the list window's message; the window shows it and deletes nothing.

#include "framework/basedata/BaseDataKind.h"

#include <QString>

namespace db
{
class Connection;
}

namespace framework
{

// The message that refuses the delete, empty when the record may go:
// goods: "该商品还有库存数量,不能删除!" while a stock row holds a quantity, "该商品还有业务数据,
// 不能删除!" while bills, ledgers or opening stock name it; partners: "该单位还有业务数据,不能
// 删除!"; storages: "该仓库还有数据,不能删除!" (any stock row, or bills naming it); staff:
// "该员工还有业务数据,不能删除!"; departments: "该部门还有业务数据,不能删除!" while staff or
// bills store the department's name.
QString baseDataDeleteRefusal(db::Connection& connection, BaseDataKind kind, const QString& code);
// Raises sys::Error with the refusal message.
void checkBaseDataDelete(db::Connection& connection, BaseDataKind kind, const QString& code);
// Inside the delete transaction, before the row goes: a goods item's empty stock rows go with
// it. Nothing for the other kinds.
void deleteBaseDataRelated(db::Connection& connection, BaseDataKind kind, const QString& code);

} // namespace framework
