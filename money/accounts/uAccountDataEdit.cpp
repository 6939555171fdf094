/*
 * Edits one account's name and opening balance and carries the result into the running balance.
 * FormShow remembers the name as stored in OldName, and the later steps depend on it: the
 * duplicate tests exclude it, and UpdateRelated finds the old balance row by it. CheckBeforeSave
 * first brings the fields into the form in which they are stored, so UpdateRelated can read them
 * without further tests.
 */
#include "money/accounts/uAccountDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "money/accounts/AccountRules.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace money
{

namespace
{

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

QString duplicateMessage()
{
    return QStringLiteral("该帐号已重复！请重新录入");
}

} // namespace

TFrmAccountDataEdit::TFrmAccountDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmAccountDataEdit"));
    setWindowTitle(QStringLiteral("期初现金银行"));
    GroupBox1 = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(GroupBox1);
    EditCode = NewFieldEdit("Id");
    EditSum = NewFieldEdit("BalanceSum");
    EditCode->setParent(GroupBox1);
    EditSum->setParent(GroupBox1);
    framework::FieldGrid g(GroupBox1, 1);
    g.add(QStringLiteral("帐户名称:"), EditCode);
    g.add(QStringLiteral("金额:"), EditSum);
    EditCode->onExit = [this] { EditCodeExit(); };
    DBNavigator1->hide();
    resize(340, 170);
    framework::ChainTabOrder({EditCode, EditSum, BtSaveAdd, BtSaveExit, BtCancelExit});
}

db::Field& TFrmAccountDataEdit::Field(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name));
}

// The name is trimmed here, so that the duplicate test, the save and the balance row all use the
// same spelling.
QString TFrmAccountDataEdit::TypedName() const
{
    return Field("Id").asString().trimmed();
}

void TFrmAccountDataEdit::FormShow()
{
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (!ds->isActive()) ds->open();
    // The box shows the format the field has when editing begins.
    db::Field& sum = Field("BalanceSum");
    sum.setDisplayFormat(core::DecimalMask(4));
    sum.setEditFormat(core::DecimalMask(4));
    TFrmBaseDataEdit::FormShow();
    // Taken before the user can type, and left untrimmed, so that it equals the name in the stored
    // rows. When adding it stays empty, which makes accountNameTaken count every account with the
    // typed name.
    OldName = EditMode == 1 ? QString() : Field("Id").asString();
    EditCode->setFocus();
}

void TFrmAccountDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    // Outside an edit or insert there is no typed name to test, and the field could not be written
    // back.
    if (!ds || !ds->isEditing()) return;
    const QString name = TypedName();
    // An empty name passes here so that the user can leave the box; CheckBeforeSave is what
    // refuses it.
    if (name.isEmpty() || !accountNameTaken(business(), name, OldName)) return;
    core::ShowInfo(duplicateMessage());
    // A renamed account gets its own name back; a new one starts again.
    Field("Id").setAsString(OldName);
}

bool TFrmAccountDataEdit::CheckBeforeSave()
{
    // What is saved: the name without surrounding blanks, an empty opening balance as 0.
    const QString name = TypedName();
    if (Field("Id").asString() != name) Field("Id").setAsString(name);
    if (Field("BalanceSum").isNull()) Field("BalanceSum").setAsFloat(0);
    if (name.isEmpty()) {
        core::ShowMessage(QStringLiteral("帐号必须填写！"));
        return false;
    }
    // Asked again although EditCodeExit has tested the name, since another user may have taken it
    // in the meantime.
    if (!accountNameTaken(business(), name, OldName)) return true;
    core::ShowInfo(duplicateMessage());
    // Here the name is emptied even for a renamed account, whereas leaving the box puts the old
    // name back.
    Field("Id").setAsString(QString());
    EditCode->setFocus();
    return false;
}

void TFrmAccountDataEdit::UpdateRelated()
{
    // A NULL balance has already become 0 in CheckBeforeSave, so this value is what the row
    // stores.
    const double opening = Field("BalanceSum").asFloat();
    // A new account has no row in AccountSet yet and needs an insert. A saved one is found under
    // OldName, as its balance row still carries that name at this point.
    if (EditMode == 1)
        AddAccountBalance(business(), TypedName(), opening);
    else
        UpdateAccountBalance(business(), OldName, TypedName(), opening);
}

void TFrmAccountDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    OldName.clear();
    EditCode->setFocus();
}

} // namespace money
