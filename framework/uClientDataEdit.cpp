/*
 * Edits one partner directly in the dataset of the calling list, for new records, existing ones
 * and stepping from row to row. Most controls are bound to fields, but the category and the
 * original code live in SortKey, EditSort and OldCode, so FormShow, BtSaveAddClick and
 * DBNavigator1Click must each set them anew for the record they arrive at. For a save,
 * CheckBeforeSave tests code and name, UpdateRelated writes the derived fields and passes on a
 * changed code, and SaveRecord stores and reloads. BtSaveAddClick builds the next record from the
 * key and code that SaveRecord kept.
 */
#include "framework/uClientDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/BaseDataCodes.h"
#include "framework/BaseDataNewRecord.h"
#include "framework/CategoryPicker.h"
#include "framework/CodeCascade.h"
#include "framework/FieldGrid.h"
#include "framework/IncrementCode.h"
#include "framework/uClientMemo.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

using core::DMData;
using core::Session;

namespace
{

db::Connection& business()
{
    return DMData()->ADOConnection1;
}

} // namespace

TFrmClientDataEdit::TFrmClientDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmClientDataEdit"));
    setWindowTitle(QStringLiteral("客户"));
    // Makes a box bound to the named field of DSEdit; what is typed there belongs to the dataset,
    // not to the dialog.
    auto edit = [this](const char* field) {
        auto* e = new ui::DBEdit(Panel1);
        e->setDataField(&DSEdit, QString::fromLatin1(field));
        return e;
    };
    EditCode = edit("Id");
    EditName = edit("Name");
    EditName->setMaxLength(50);
    EditContact = edit("Contact");
    EditTel = edit("Tel");
    EditHTel = edit("HTel");
    EditFax = edit("Fax");
    EditQQ = edit("QQ");
    EditAddr = edit("Addr");
    EditPostCode = edit("PostCode");
    EditEmail = edit("Email");
    EditItlAdd = edit("ItlAdd");
    // Code, mail and web address are typed without an input method, so Latin letters arrive as
    // typed.
    for (ui::DBEdit* e : {EditCode, EditEmail, EditItlAdd})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditBank = edit("Bank");
    EditBankNo = edit("BankNo");
    EditTaxNo = edit("TaxNo");
    EditFirstOwe = edit("FirstOwe");
    EditSFirstOwe = edit("SFirstOwe");
    EditBeliveSum = edit("BeliveSum");
    EditOutPricexs = edit("OutPricexs");
    EditInPricexs = edit("InPricexs");
    for (ui::DBEdit* e :
         {EditFirstOwe, EditSFirstOwe, EditBeliveSum, EditOutPricexs, EditInPricexs})
        e->setAlignment(Qt::AlignRight);
    EditFirstOwe->onExit = [this] { EditFirstOweExit(); };
    EditSFirstOwe->onExit = [this] { NumberExit(EditSFirstOwe); };
    EditBeliveSum->onExit = [this] { EditBeliveSumExit(); };
    // Not bound to a field: the box only displays the category, and UpdateRelated puts it into the
    // record.
    EditSort = new QLineEdit(Panel1);
    EditSort->setReadOnly(true);
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    ChkClient = new ui::DBCheckBox(QStringLiteral("客  户"), Panel1);
    ChkClient->setDataField(&DSEdit, QStringLiteral("IsClient"));
    ChkSupplier = new ui::DBCheckBox(QStringLiteral("供应商"), Panel1);
    ChkSupplier->setDataField(&DSEdit, QStringLiteral("IsSupplier"));
    ChkStop = new ui::DBCheckBox(QStringLiteral("停用"), Panel1);
    ChkStop->setDataField(&DSEdit, QStringLiteral("IsStop"));
    EditRemarks = new ui::DBMemo(Panel1);
    EditRemarks->setDataField(&DSEdit, QStringLiteral("Remarks"));
    EditRemarks->setFixedHeight(54);
    // Tab leaves the memo instead of entering a tab character, which keeps the tab chain below
    // unbroken.
    EditRemarks->setTabChangesFocus(true);
    // Both price boxes share these entries after their own first two, "none" and the last price of
    // their direction.
    const QStringList common = {QStringLiteral("零售参考价"), QStringLiteral("批发参考价"),
                                QStringLiteral("进货参考价"), QStringLiteral("销售参考价1"),
                                QStringLiteral("销售参考价2")};
    CbxSelPrice = new ui::DBComboBox(Panel1, false);
    CbxSelPrice->addItems(QStringList{QStringLiteral("无"), QStringLiteral("上次销售价")} + common);
    CbxSelPrice->setDataField(&DSEdit, QStringLiteral("SelPrice"));
    CbxSelInPrice = new ui::DBComboBox(Panel1, false);
    CbxSelInPrice->addItems(QStringList{QStringLiteral("无"), QStringLiteral("上次进货价")} +
                            common);
    CbxSelInPrice->setDataField(&DSEdit, QStringLiteral("SelInPrice"));
    ChkCopy = new QCheckBox(QStringLiteral("新增时复制上一记录信息"), Panel1);

    auto* basic = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    FieldGrid b(basic, 3);
    b.add(QStringLiteral("单位编码:"), EditCode);
    b.add(QStringLiteral("单位名称:"), EditName, 2);
    auto* sortRow = new QHBoxLayout;
    sortRow->setSpacing(1);
    sortRow->addWidget(EditSort, 1);
    sortRow->addWidget(SpeedButton2);
    b.add(QStringLiteral("类别:"), sortRow);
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
    // Lays out "price * factor %", so the factor is a percentage: 90 beside a price of 200 reads
    // as 180.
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
    // EditSort is read-only but still in the chain, since its F5 and plus keys work only while it
    // has the focus.
    ChainTabOrder({EditCode,      EditName,      EditSort,    SpeedButton2, EditContact,
                   EditTel,       EditHTel,      EditFax,     EditQQ,       EditAddr,
                   EditPostCode,  ChkClient,     ChkSupplier, ChkStop,      EditEmail,
                   EditItlAdd,    EditBank,      EditBankNo,  EditTaxNo,    EditFirstOwe,
                   EditSFirstOwe, EditBeliveSum, EditRemarks, CbxSelPrice,  EditOutPricexs,
                   CbxSelInPrice, EditInPricexs, ChkCopy,     BtSaveAdd,    BtSaveExit,
                   BtCancelExit});

    EditCode->onExit = [this] { EditCodeExit(); };
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmClientDataEdit::SpeedButton2Click);
    EditSort->installEventFilter(this);
    // A text edit gets its mouse events through the viewport, so a filter on EditRemarks itself
    // would miss the double click.
    EditRemarks->viewport()->installEventFilter(this);
}

// Needs an attached dataset, so handlers that can run without one test EditDataSet() before
// calling this.
db::Field& TFrmClientDataEdit::Field(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name));
}

// Changes only the dialog's copy of the category; the record keeps its old one until UpdateRelated
// runs.
void TFrmClientDataEdit::SetSort(const QString& key, const QString& name)
{
    SortKey = key;
    EditSort->setText(name);
}

void TFrmClientDataEdit::FocusCode()
{
    EditCode->setFocus();
}

// Opening balances are fixed once any month is closed, but a new partner may still be given some.
// The result depends on the mode and must be worked out again whenever the dialog turns to another
// record.
void TFrmClientDataEdit::LockOpeningBalances()
{
    const bool locked = !Adding() && Session().AnyMonthClosed;
    EditFirstOwe->setEnabled(!locked);
    EditSFirstOwe->setEnabled(!locked);
}

void TFrmClientDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (Adding()) {
        // An empty OldCode marks a record without an earlier code, so UpdateRelated has nothing to
        // cascade.
        OldCode.clear();
        ApplyFieldValues(NewRecordDefaults(BaseDataKind::Client, NewRecordMoment::DialogOpened),
                         *ds);
        SetSort(PresetSortKey, PresetSortName);
        if (Session().AcctSettings.isdwadd) {
            const QString code = BaseDataCodes(business(), BaseDataKind::Client).proposeFirstCode();
            // Set after the defaults so that they cannot replace the proposal. If no code is
            // proposed, the field stays as the defaults left it.
            if (!code.isEmpty()) Field("Id").setAsString(code);
        }
    } else {
        // Kept for two uses: EditCodeExit restores it when a new code is refused, and
        // UpdateRelated compares with it to detect a change.
        OldCode = Field("Id").asString();
        SetSort(Field("SortCode").asString(), Field("SortName").asString());
    }
    LockOpeningBalances();
    FocusCode();
}

// Checks the code as soon as its box is left. If K01 was changed to K02 and the check objects, K01
// comes back; a new record has no earlier code and gets an empty one.
void TFrmClientDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing()) return;
    // A new record passes 0 in place of a key of its own.
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const QString message = BaseDataCodes(business(), BaseDataKind::Client)
                                .checkCodeOnExit(Field("Id").asString(), Adding(), autoId);
    if (message.isEmpty()) return;
    core::ShowInfo(message);
    Field("Id").setAsString(Adding() ? QString() : OldCode);
}

// Turns a blank box into 0, so that the amount is stored as a number and not left empty. Other
// text is not touched, and nothing happens unless the dataset is being edited.
void TFrmClientDataEdit::NumberExit(ui::DBEdit* edit)
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing() || !edit->field()) return;
    if (edit->text().trimmed().isEmpty()) edit->field()->setValue(0.0);
}

void TFrmClientDataEdit::EditFirstOweExit()
{
    NumberExit(EditFirstOwe);
}

void TFrmClientDataEdit::EditBeliveSumExit()
{
    NumberExit(EditBeliveSum);
}

// Returns true when the record may be saved. Otherwise the user has been told why, and plainBox
// decides only which kind of message box is used.
bool TFrmClientDataEdit::CheckBeforeSave()
{
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const BaseDataCheck check =
        BaseDataCodes(business(), BaseDataKind::Client)
            .checkBeforeSave(Field("Id").asString(), Field("Name").asString(), Adding(), autoId);
    if (check.passed()) return true;
    if (check.plainBox)
        core::ShowMessage(check.message);
    else
        core::ShowInfo(check.message);
    // The code is what must change, so the focus goes there. A new record keeps the typed code for
    // correction, while an existing one has it emptied.
    if (check.problem == BaseDataCheck::Problem::Duplicate) {
        if (!Adding()) Field("Id").setAsString(QString());
        FocusCode();
    }
    return false;
}

// Must run while the record is still open for editing and before it is stored, since it writes
// fields of that record.
void TFrmClientDataEdit::UpdateRelated()
{
    const QString code = Field("Id").asString();
    // With OldCode K01 and the field now K02, data that refers to K01 is moved to K02. New records
    // and unchanged codes skip this.
    if (!OldCode.isEmpty() && OldCode != code) CascadePartnerCode(business(), OldCode, code);
    QString py, wbh, wb;
    // Derived again from the name at each save, so the three fields follow a renamed partner.
    core::ImeInitials(Field("Name").asString(), py, wbh, wb);
    Field("PY").setAsString(py);
    Field("WBH").setAsString(wbh);
    Field("WB").setAsString(wb);
    // The one place where the chosen category reaches the record. An empty SortKey stores an empty
    // category.
    Field("SortCode").setAsString(SortKey);
    Field("SortName").setAsString(EditSort->text());
    const QDate start = Session().AcctSettings.StartDate;
    // Without a valid start date the field becomes null.
    Field("Firstdate").setValue(start.isValid() ? QVariant(start) : QVariant());
}

void TFrmClientDataEdit::SaveRecord()
{
    TFrmBaseDataEdit::SaveRecord();
    // Key and code are read before the requery, while the saved record is still current. The
    // requery can leave the dataset on another row, and the locate returns to the saved one.
    LastSavedAutoId = Field("AutoId").asLargeInt();
    LastSavedCode = Field("Id").asString();
    if (auto* query = dynamic_cast<db::Query*>(EditDataSet())) {
        query->requery();
        query->locate(QStringLiteral("AutoId"), LastSavedAutoId);
    }
}

void TFrmClientDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    db::DataSet& ds = *EditDataSet();
    // The code just saved must not count as the old code of the next record, or saving that one
    // would cascade from it.
    OldCode.clear();
    // With copying on, the category of the last record stays in place for now; without it, the one
    // given by the list returns.
    if (!ChkCopy->isChecked()) SetSort(PresetSortKey, PresetSortName);
    ApplyFieldValues(NewRecordDefaults(BaseDataKind::Client, NewRecordMoment::AfterSaveAdd), ds);
    // With automatic codes the next code follows the one just saved; otherwise the user starts
    // with an empty box.
    Field("Id").setAsString(Session().AcctSettings.isdwadd ? IncrementCode(LastSavedCode)
                                                           : QString());
    if (ChkCopy->isChecked()) {
        // Applied after the defaults, so a copied value wins where both set the same field.
        ApplyFieldValues(CopiedFromLastSaved(business(), BaseDataKind::Client, LastSavedAutoId),
                         ds);
        // If the copy brought no SortCode, the category already shown is kept.
        if (!Field("SortCode").isNull())
            SetSort(Field("SortCode").asString(), Field("SortName").asString());
    }
    LockOpeningBalances();
    FocusCode();
}

void TFrmClientDataEdit::DBNavigator1Click()
{
    TFrmBaseDataEdit::DBNavigator1Click();
    // Must follow the row. If OldCode stayed A01 after moving to B01, saving B01 would look like a
    // renaming and move the data of A01 to it.
    OldCode = Field("Id").asString();
    // A row without a category shows an empty box, so no category passes from row to row.
    SetSort(Field("SortCode").asString(), Field("SortName").asString());
    LockOpeningBalances();
}

void TFrmClientDataEdit::SpeedButton2Click()
{
    QString key, name;
    // A cancelled picker leaves key and name as they were.
    if (!PickCategory(CategoryKind::Client, this, key, name)) return;
    SetSort(key, name);
}

// Edits a copy of the remarks in a larger window. The field is written only when that window is
// accepted, so cancelling loses nothing of the old text.
void TFrmClientDataEdit::EditRemarksDblClick()
{
    TFrmClientMemo memo(this);
    memo.Memo1->setPlainText(EditRemarks->toPlainText());
    if (ui::DialogService::exec(&memo) != QDialog::Accepted) return;
    Field("Remarks").setAsString(memo.Memo1->toPlainText());
}

bool TFrmClientDataEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditSort && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The plus key counts only on the keypad; the one on the main keyboard goes on to the box
        // as usual.
        if (key->key() == Qt::Key_F5 ||
            (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::KeypadModifier))) {
            ui::runHandler([this] { SpeedButton2Click(); });
            return true;
        }
    }
    if (watched == EditRemarks->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::runHandler([this] { EditRemarksDblClick(); });
        // Returning true ends the event here, so the memo does not also select the word under the
        // mouse.
        return true;
    }
    return TFrmBaseDataEdit::eventFilter(watched, event);
}

} // namespace framework
