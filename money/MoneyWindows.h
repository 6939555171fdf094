#pragma once
// What the money bill windows share (receipts and payments, the item-line bills, the bank bill):
// the header pickers run on what their edits hold, the check of a typed account, the questions
// they ask in the same words, the month's or found bills of a master table, and the audit mark.
//
// What it keeps true:
// - A typed account that is not in AccountSet never stays in its edit.
// - A bill list is ordered by date and number; a number asked for is in it (also outside the
//   range) and is the current row.

#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "framework/bases/uFindCode.h"

class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace db {
class Condition;
class Connection;
class Query;
} // namespace db

namespace money {

// The partner picker `Picker` (clients, suppliers or both) into the partner edit.
template <typename Picker> void PickPartnerInto(QWidget* owner, bills::TMyEdit* edit)
{
    bills::pickInto<Picker>(owner, edit, [edit](framework::TFrmFindCode& p) {
        edit->SetCodeAndName(p.SelectedId, bills::nameOf("Client", p.SelectedId));
    });
}
// A clerk into his edit; his department into `dept` when one is given.
void PickClerkInto(QWidget* owner, bills::TMyEdit* clerk, QLineEdit* dept);
void PickDepartmentInto(QWidget* owner, QLineEdit* dept);
void PickAccountInto(QWidget* owner, QLineEdit* account);
// An account code that is not in AccountSet is cleared.
void DropUnknownAccount(QLineEdit* account);

// "提示！" with 是/否 (否 the default); true for 是.
bool AskYesNo(QWidget* owner, const QString& text);
// "是否确定删除此单据？" and "是否确定删除此记录？" with 确定/取消; true for 确定.
bool ConfirmDeleteBill(QWidget* owner);
bool ConfirmDeleteLine(QWidget* owner);

// The bills of `masterTable` within `where` into `list`, by date and number; `number`, when
// given, is listed too and is the current row.
void ListBills(db::Query& list, db::Connection& connection, const QString& masterTable, const db::Condition& where,
               const QString& number = QString());
// The 已审核/未审核 mark of a shown bill.
void ShowAuditMark(QLabel* label, bool audited);

// A white panel, as the bill headers have.
QWidget* WhitePanel(QWidget* parent);
// The grid's right-click menu, for the windows' line items.
QMenu* GridMenu(QWidget* grid);

} // namespace money
