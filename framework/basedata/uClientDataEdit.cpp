/*
 * Builds the partner dialog and looks after the two things its bound fields do not cover: the
 * category and the lock on opening balances. The category lives in SortKey and EditSort, outside
 * the row; SetSort loads the pair when the dialog opens, when the row changes or when the user
 * picks one, and UpdateRelated writes it into the row during a save. FormShow, BtSaveAddClick and
 * DBNavigator1Click each let the base class act first, then refresh the category and the lock for
 * the row and mode that result.
 */
#include "framework/basedata/uClientDataEdit.h"

#include "core/uFunction.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/bases/FieldGrid.h"
#include "framework/basedata/uClientMemo.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

using core::Session;

TFrmClientDataEdit::TFrmClientDataEdit(QWidget* parent)
    : CodedDataEdit(BaseDataKind::Client, parent)
{
    setObjectName(QStringLiteral("FrmClientDataEdit"));
    setWindowTitle(QStringLiteral("客户"));
    // A partner code typed twice stays in its box for the user to correct.
    KeepDuplicateWhileAdding = true;
    EditCode = NewFieldEdit("Id");
    EditName = NewFieldEdit("Name");
    EditName->setMaxLength(50);
    EditContact = NewFieldEdit("Contact");
    EditTel = NewFieldEdit("Tel");
    EditHTel = NewFieldEdit("HTel");
    EditFax = NewFieldEdit("Fax");
    EditQQ = NewFieldEdit("QQ");
    EditAddr = NewFieldEdit("Addr");
    EditPostCode = NewFieldEdit("PostCode");
    EditEmail = NewFieldEdit("Email");
    EditItlAdd = NewFieldEdit("ItlAdd");
    // Codes, mail and web addresses are typed as plain characters, so no input method should
    // compose text in these boxes.
    for (ui::DBEdit* e : {EditCode, EditEmail, EditItlAdd})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditBank = NewFieldEdit("Bank");
    EditBankNo = NewFieldEdit("BankNo");
    EditTaxNo = NewFieldEdit("TaxNo");
    EditFirstOwe = NewFieldEdit("FirstOwe");
    EditSFirstOwe = NewFieldEdit("SFirstOwe");
    EditBeliveSum = NewFieldEdit("BeliveSum");
    EditOutPricexs = NewFieldEdit("OutPricexs");
    EditInPricexs = NewFieldEdit("InPricexs");
    for (ui::DBEdit* e :
         {EditFirstOwe, EditSFirstOwe, EditBeliveSum, EditOutPricexs, EditInPricexs})
        e->setAlignment(Qt::AlignRight);
    // The two opening balances and the credit limit are each passed to EditNumberExit when the
    // user leaves them; the two price factors get no such handler here.
    EditFirstOwe->onExit = [this] { EditFirstOweExit(); };
    EditSFirstOwe->onExit = [this] { EditNumberExit(EditSFirstOwe); };
    EditBeliveSum->onExit = [this] { EditBeliveSumExit(); };
    // A plain line edit, not bound to a field: what it shows reaches the row only through
    // UpdateRelated. It is read-only because a typed name would no longer belong to the key held
    // in SortKey.
    EditSort = new QLineEdit(Panel1);
    EditSort->setReadOnly(true);
    SpeedButton2 = NewPickButton();
    ChkClient = NewFieldCheckBox(QStringLiteral("客  户"), "IsClient");
    ChkSupplier = NewFieldCheckBox(QStringLiteral("供应商"), "IsSupplier");
    ChkStop = NewFieldCheckBox(QStringLiteral("停用"), "IsStop");
    EditRemarks = NewRemarksMemo(54);
    // Shared by both price boxes. Each puts two entries of its own in front, so each offers seven,
    // and only the second entry, the last sale or last purchase price, differs.
    const QStringList common = {QStringLiteral("零售参考价"), QStringLiteral("批发参考价"),
                                QStringLiteral("进货参考价"), QStringLiteral("销售参考价1"),
                                QStringLiteral("销售参考价2")};
    CbxSelPrice = NewFieldComboBox(
        QStringList{QStringLiteral("无"), QStringLiteral("上次销售价")} + common, "SelPrice");
    CbxSelInPrice = NewFieldComboBox(
        QStringList{QStringLiteral("无"), QStringLiteral("上次进货价")} + common, "SelInPrice");
    ChkCopy = NewCopySwitch();

    auto* basic = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    // Three columns wide: the code takes one and the name two, which fills the first row, and the
    // address and postcode fill theirs as two and one.
    FieldGrid b(basic, 3);
    b.add(QStringLiteral("单位编码:"), EditCode);
    b.add(QStringLiteral("单位名称:"), EditName, 2);
    b.add(QStringLiteral("类别:"), BoxWithButton(EditSort, SpeedButton2));
    b.add(QStringLiteral("联系人:"), EditContact);
    b.add(QStringLiteral("电话:"), EditTel);
    b.add(QStringLiteral("手机:"), EditHTel);
    b.add(QStringLiteral("传真:"), EditFax);
    b.add(QStringLiteral("QQ:"), EditQQ);
    b.add(QStringLiteral("地址:"), EditAddr, 2);
    b.add(QStringLiteral("邮编:"), EditPostCode);
    auto* kinds = new QWidget(basic);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindRow->addWidget(ChkClient);
    kindRow->addWidget(ChkSupplier);
    kindRow->addWidget(ChkStop);
    kindRow->addStretch();
    b.newRow();
    b.addWide(kinds, 3);

    auto* other = new QGroupBox(QStringLiteral("其他信息"), Panel1);
    FieldGrid o(other, 3);
    o.add(QStringLiteral("EMail:"), EditEmail);
    o.add(QStringLiteral("网址:"), EditItlAdd, 2);
    o.add(QStringLiteral("开户行:"), EditBank);
    o.add(QStringLiteral("银行帐号:"), EditBankNo);
    o.add(QStringLiteral("税号:"), EditTaxNo);
    o.add(QStringLiteral("期初欠收:"), EditFirstOwe);
    o.add(QStringLiteral("期初欠付:"), EditSFirstOwe);
    o.add(QStringLiteral("信誉额度:"), EditBeliveSum);
    o.add(QStringLiteral("备注:"), EditRemarks, 3);
    o.newRow();
    o.addWide(new QLabel(QStringLiteral("注:双击可打开备注内容!"), other), 3);

    auto* prices = new QGroupBox(
        QStringLiteral("价格设置(开单时新增商品默认价格,如这里不设置，就按帐套参数里的设置)"),
        Panel1);
    FieldGrid p(prices, 2);
    // Lays out one line as price source * factor %, so a factor of 95 reads as 95 percent of the
    // chosen price.
    auto priceRow = [prices](ui::DBComboBox* box, ui::DBEdit* factor) {
        auto* row = new QHBoxLayout;
        row->addWidget(box, 2);
        row->addWidget(new QLabel(QStringLiteral("*"), prices));
        row->addWidget(factor, 1);
        row->addWidget(new QLabel(QStringLiteral("%"), prices));
        return row;
    };
    p.add(QStringLiteral("销售出仓单:"), priceRow(CbxSelPrice, EditOutPricexs));
    p.add(QStringLiteral("进货入仓单:"), priceRow(CbxSelInPrice, EditInPricexs));

    auto* fields = new QVBoxLayout(Panel1);
    fields->addWidget(basic);
    fields->addWidget(other);
    fields->addWidget(prices);
    fields->addWidget(ChkCopy);
    resize(720, 560);
    // Set explicitly because Qt's default order follows creation, and the category box, for one,
    // is created after the price factors although it sits near the top.
    ChainTabOrder({EditCode,      EditName,      EditSort,    SpeedButton2, EditContact,
                   EditTel,       EditHTel,      EditFax,     EditQQ,       EditAddr,
                   EditPostCode,  ChkClient,     ChkSupplier, ChkStop,      EditEmail,
                   EditItlAdd,    EditBank,      EditBankNo,  EditTaxNo,    EditFirstOwe,
                   EditSFirstOwe, EditBeliveSum, EditRemarks, CbxSelPrice,  EditOutPricexs,
                   CbxSelInPrice, EditInPricexs, ChkCopy,     BtSaveAdd,    BtSaveExit,
                   BtCancelExit});

    // Hooks the code box up to the base class, which checks for a duplicate on leaving it;
    // FocusCode in FormShow relies on it too.
    SetCodeEdit(EditCode);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmClientDataEdit::SpeedButton2Click);
    OnPickKeys(EditSort, [this] { SpeedButton2Click(); });
    // A scrolling text box receives its mouse events on the viewport, so a handler on the memo
    // itself would miss the double click.
    OnDoubleClick(EditRemarks->viewport(), [this] { EditRemarksDblClick(); });
}

// Key and name change together here, so that the name shown belongs to the key that will be saved.
// No field of the row is touched.
void TFrmClientDataEdit::SetSort(const QString& key, const QString& name)
{
    SortKey = key;
    EditSort->setText(name);
}

// A new partner's balances stay open even after a month has been closed; an existing partner's are
// locked as soon as any month is. The result depends on the mode, so it has to be worked out again
// after each step that may change it.
void TFrmClientDataEdit::LockOpeningBalances()
{
    const bool locked = !Adding() && Session().AnyMonthClosed;
    EditFirstOwe->setEnabled(!locked);
    EditSFirstOwe->setEnabled(!locked);
}

void TFrmClientDataEdit::FormShow()
{
    CodedDataEdit::FormShow();
    // Without a data set there are no fields to read, and the form stays as the base class left
    // it.
    if (!EditDataSet()) return;
    // A new row has no category of its own yet, so the box starts with the one the caller preset,
    // which may be empty.
    if (Adding())
        SetSort(PresetSortKey, PresetSortName);
    else
        SetSort(Field("SortCode").asString(), Field("SortName").asString());
    LockOpeningBalances();
    FocusCode();
}

void TFrmClientDataEdit::EditFirstOweExit()
{
    EditNumberExit(EditFirstOwe);
}

void TFrmClientDataEdit::EditBeliveSumExit()
{
    EditNumberExit(EditBeliveSum);
}

// Part of the save: after the base class has done its share, it fills the fields that have no
// bound control. The search codes are stored anew each time, so they follow a changed name.
void TFrmClientDataEdit::UpdateRelated()
{
    CodedDataEdit::UpdateRelated();
    StoreSearchCodes();
    // Writes the category on every save, changed or not, so SortKey and EditSort must already
    // belong to the row being saved.
    Field("SortCode").setAsString(SortKey);
    Field("SortName").setAsString(EditSort->text());
    const QDate start = Session().AcctSettings.StartDate;
    // Each save sets the account's start date again, or NULL when that date is not valid.
    Field("Firstdate").setValue(start.isValid() ? QVariant(start) : QVariant());
}

// Once the base class has acted, the category is set for the next partner. With the copy box
// unticked it returns to the preset; with it ticked it follows the SortCode of the current row. If
// that is NULL, the box keeps the category it already shows.
void TFrmClientDataEdit::BtSaveAddClick()
{
    CodedDataEdit::BtSaveAddClick();
    if (!ChkCopy->isChecked())
        SetSort(PresetSortKey, PresetSortName);
    else if (!Field("SortCode").isNull())
        SetSort(Field("SortCode").asString(), Field("SortName").asString());
    // Saving and adding can turn an edit into an add, in which case balances locked for the old
    // partner must open for the new one.
    LockOpeningBalances();
}

// The base class has to move first, since the fields read afterwards are those of the row it
// arrives at.
void TFrmClientDataEdit::DBNavigator1Click()
{
    CodedDataEdit::DBNavigator1Click();
    // A row without a category shows an empty box, so no category passes from row to row.
    SetSort(Field("SortCode").asString(), Field("SortName").asString());
    LockOpeningBalances();
}

void TFrmClientDataEdit::SpeedButton2Click()
{
    QString key, name;
    // When no category is picked, the old key and name both stay. A picked one is held in the
    // dialog until the save writes it.
    if (!PickCategory(CategoryKind::Client, this, key, name)) return;
    SetSort(key, name);
}

void TFrmClientDataEdit::EditRemarksDblClick()
{
    // The editor exists only for this call; EditRemarksIn takes the text back into the row if the
    // user confirms.
    TFrmClientMemo editor(this);
    EditRemarksIn(editor, *EditRemarks);
}

} // namespace framework
