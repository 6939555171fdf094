/*
 * Edits one row of the data set that the list lends it. The field edits are bound to their
 * columns, but the date picker is not: FormShow loads it, CheckBeforeSave settles it and
 * UpdateRelated copies it into AddDate. A change to the date handling has to keep these three
 * steps together.
 */
#include "sms/uSmsAddDataEdit.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldNavigator.h"

#include <QGridLayout>
#include <QLabel>

namespace sms
{

TFrmSmsAddDataEdit::TFrmSmsAddDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmSmsAddDataEdit"));
    setWindowTitle(QStringLiteral("短信充值"));
    EditQty = NewFieldEdit("AddQty");
    EditSum = NewFieldEdit("AddSum");
    DTPAddDate = new ui::DateEdit(Panel1);
    EditClerk = NewFieldEdit("Clerk");
    EditRemark = NewFieldEdit("Remark");
    ChkStop = NewFieldCheckBox(QStringLiteral("停用"), "IsStop");
    // Bound to IsStop but hidden, so the clerk cannot change that field here.
    ChkStop->hide();
    // The handler captures the pointer by value, since the loop variable is gone when the exit
    // event comes.
    for (ui::DBEdit* number : {EditQty, EditSum})
        number->onExit = [this, number] { EditNumberExit(number); };
    auto* grid = new QGridLayout(Panel1);
    const std::pair<const char*, QWidget*> rows[] = {{"充值条数：", EditQty},
                                                     {"充值金额：", EditSum},
                                                     {"充值日期：", DTPAddDate},
                                                     {"经办人：", EditClerk},
                                                     {"备注:", EditRemark}};
    // The count is fixed, so it has to change together with the table above.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].first), Panel1), i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    resize(420, 260);
}

void TFrmSmsAddDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    db::DataSet* ds = EditDataSet();
    // Only an edit (mode 2) reads the stored date; an add, or a row without a valid date, starts
    // with today.
    const QDate stored = ds && EditMode == 2
                             ? ds->fieldByName(QStringLiteral("AddDate")).asDateTime().date()
                             : QDate();
    DTPAddDate->setDate(stored.isValid() ? stored : QDate::currentDate());
    EditClerk->setFocus();
}

bool TFrmSmsAddDataEdit::CheckBeforeSave()
{
    // A date typed but not yet taken is taken now; an impossible one keeps the dialog open.
    return DTPAddDate->settle();
}

void TFrmSmsAddDataEdit::UpdateRelated()
{
    // Without this copy the chosen date would never reach the row. EditDataSet must not be null
    // here, as it is used unchecked.
    EditDataSet()->fieldByName(QStringLiteral("AddDate")).setValue(DTPAddDate->date());
}

void TFrmSmsAddDataEdit::SaveRecord()
{
    TFrmBaseDataEdit::SaveRecord();
    // The list shows the row as the table keeps it.
    db::DataSet* ds = EditDataSet();
    // Reopening also runs the list's afterOpen handler again, which sets the amount formats anew.
    // The current row is not kept; OpenDialog finds it again afterwards.
    ds->close();
    ds->open();
}

void TFrmSmsAddDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    // The picker would otherwise keep the date of the record just saved, because no field drives
    // it.
    DTPAddDate->setDate(QDate::currentDate());
    EditClerk->setFocus();
}

} // namespace sms
