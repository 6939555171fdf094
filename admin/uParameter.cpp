/*
 * Builds the settings dialog and carries its values between the AcctInfo row, the session and the
 * screen. Most controls are bound to columns through DataSource1, while the default storage and
 * the bill format are plain widgets that FormShow fills and BtSaveClick writes back by hand.
 * FormShow opens the row and puts it into edit mode, BtSaveClick posts it and reloads the
 * session's settings, and FormClose cancels whatever is still being edited. Generating search
 * codes runs apart from this, directly on the connection.
 */
#include "admin/uParameter.h"

#include "admin/AccountSettings.h"
#include "admin/StoragePick.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace admin {

using core::DMData;

namespace {

// Both ends are included: numbers(0, 4) gives the five entries "0" to "4". If from is greater than
// to, the list is empty.
QStringList numbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i) items << QString::number(i);
    return items;
}

QLabel* label(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

// Creates an edit bound to the column and records it in m_controls for FieldControl. The map holds
// one control per column, so a second one for the same column would replace the first there. The
// parent is the form only until a layout takes the control in.
ui::DBEdit* TFrmParameter::NewEdit(const char* column)
{
    auto* e = new ui::DBEdit(this);
    e->setDataField(&DataSource1, QString::fromLatin1(column));
    m_controls.insert(QString::fromLatin1(column), e);
    return e;
}

ui::DBCheckBox* TFrmParameter::NewCheck(const char* caption, const char* column)
{
    auto* c = new ui::DBCheckBox(QString::fromUtf8(caption), this);
    c->setDataField(&DataSource1, QString::fromLatin1(column));
    m_controls.insert(QString::fromLatin1(column), c);
    return c;
}

ui::DBComboBox* TFrmParameter::NewChoice(const char* column, const QStringList& items, bool editable)
{
    auto* c = new ui::DBComboBox(this, editable);
    // The items go in before the binding, so the list is complete when the field is attached.
    c->addItems(items);
    c->setDataField(&DataSource1, QString::fromLatin1(column));
    m_controls.insert(QString::fromLatin1(column), c);
    return c;
}

QWidget* TFrmParameter::FieldControl(const QString& column) const
{
    // The lookup is case-sensitive and must use the spelling given at creation, such as "Ischeck"
    // or "isselacct". An unknown column yields a null pointer.
    return m_controls.value(column);
}

TFrmParameter::TFrmParameter(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmParameter"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Connects the source to the shared AcctInfo query before the first control is bound to it.
    // The query itself is opened only in FormShow.
    DataSource1.setDataSet(&DMData()->ADOtAcctInfo);
    Lbdate = new QLabel(this);
    PageControl1 = new QTabWidget(this);

    // 基本设置: the firm's data.
    auto* basic = new QWidget;
    auto* bg = new QGridLayout(basic);
    const std::pair<const char*, const char*> firm[] = {
        {"公司名称", "CorpName"}, {"法人代表", "LawMan"}, {"开户行", "Bank"}, {"银行帐号", "BankNo"},
        {"税号", "TaxNo"},       {"电话", "Tel"},       {"邮编", "PostCode"}, {"地址", "Addr"}};
    int r = 0;
    // Each pair fills one grid row, caption on the left and bound edit on the right. The eight
    // pairs leave r at 8, the empty row that takes the stretch and keeps the fields at the top.
    for (const auto& [caption, column] : firm) {
        bg->addWidget(label(caption, basic), r, 0, Qt::AlignRight);
        bg->addWidget(NewEdit(column), r++, 1);
    }
    bg->setRowStretch(r, 1);
    PageControl1->addTab(basic, QStringLiteral("基本设置"));

    // 其他设置: decimals, tax rate, switches, report title, bill length, the default storage.
    auto* other = new QWidget;
    auto* og = new QGridLayout(other);
    // Puts a field and its unit side by side in one grid cell. Adding the field to the box's
    // layout makes the box its new parent, and the trailing stretch keeps the unit next to the
    // field.
    auto withUnit = [&](QWidget* field, const char* unit) {
        auto* box = new QWidget(other);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field);
        h->addWidget(label(unit, box));
        h->addStretch(1);
        return box;
    };
    og->addWidget(label("数量小数", other), 0, 0, Qt::AlignRight);
    // The choices also set the limits: 0 to 6 decimals for quantities, 0 to 8 for prices and 0 to
    // 4 for sums.
    og->addWidget(withUnit(NewChoice("QuantDeci", numbers(0, 6), false), "位"), 0, 1);
    og->addWidget(label("单价小数", other), 0, 2, Qt::AlignRight);
    og->addWidget(withUnit(NewChoice("PriceDeci", numbers(0, 8), false), "位"), 0, 3);
    og->addWidget(label("金额小数", other), 1, 0, Qt::AlignRight);
    og->addWidget(withUnit(NewChoice("SumDeci", numbers(0, 4), false), "位"), 1, 1);
    og->addWidget(label("税率", other), 1, 2, Qt::AlignRight);
    ui::DBEdit* tax = NewEdit("TaxRate");
    tax->setFixedWidth(70);
    og->addWidget(withUnit(tax, "%"), 1, 3);
    const std::pair<const char*, const char*> switches[] = {
        {"允许负库存", "IfExcess"},
        {"退出时提示备份数据", "IfBackup"},
        {"单价默认为含税价", "IfTaxPrice"},
        {"开始进入时启动报警", "IfAlert"},
        {"开单时成本价小于或等于零不提示调价", "IsNoHint"},
        {"收付款时一定要选择帐户", "isselacct"},
        {"收付款时按往来单位结算(否则按单据结算)", "IsByClient"},
        {"开单时使用辅助单位", "IsOtherUnit"}};
    // The switches fill two columns, each two cells wide. c alternates between 0 and 2, and r
    // moves on after the right-hand one, so the eight switches take rows 2 to 5 and leave r at 6.
    // With an odd number r would still point at the half-filled row, and the report title would
    // land on the last switch.
    r = 2;
    int c = 0;
    for (const auto& [caption, column] : switches) {
        og->addWidget(NewCheck(caption, column), r, c, 1, 2);
        if (c == 2) ++r;
        c = 2 - c;
    }
    // These two are bound like the other switches but enter no layout. Without hide() they would
    // appear at the form's top left corner. ChkIscheck must exist all the same, because
    // BtSaveClick reads its state.
    ChkIscheck = NewCheck("单据审核后商品才能出入库(开单后不要改动了!)", "Ischeck");
    ChkIsBrow = NewCheck("操作员不能看其他人开的单", "IsBrow");
    ChkIscheck->hide();
    ChkIsBrow->hide();
    og->addWidget(label("报表标题", other), r, 0, Qt::AlignRight);
    og->addWidget(NewEdit("ReportTitle"), r++, 1, 1, 3);
    og->addWidget(label("单据长度", other), r, 0, Qt::AlignRight);
    ui::DBEdit* billLen = NewEdit("BillLen");
    billLen->setFixedWidth(70);
    og->addWidget(withUnit(billLen, "行"), r, 1);
    og->addWidget(label("商品每次显示条数", other), r, 2, Qt::AlignRight);
    ui::DBEdit* goodsQty = NewEdit("GoodsQty");
    goodsQty->setFixedWidth(70);
    og->addWidget(goodsQty, r++, 3);
    og->addWidget(label("开单默认仓库:", other), r, 0, Qt::AlignRight);
    auto* storage = new QWidget(other);
    auto* sh = new QHBoxLayout(storage);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(0);
    // Shows the storage's name, while the row stores its Id. That is why it is not bound and
    // StorageId is kept beside it.
    EditStorage = new QLineEdit(storage);
    BtStorage = new QToolButton(storage);
    BtStorage->setText(QStringLiteral("..."));
    sh->addWidget(EditStorage);
    sh->addWidget(BtStorage);
    og->addWidget(storage, r++, 1);
    og->addWidget(label("成本计算方法：  加权移动平均法", other), r++, 0, 1, 4);
    og->setRowStretch(r, 1);
    og->setColumnStretch(1, 1);
    og->setColumnStretch(3, 1);
    PageControl1->addTab(other, QStringLiteral("其他设置"));

    // 价格设置: default prices of new bill lines.
    auto* prices = new QWidget;
    auto* pv = new QVBoxLayout(prices);
    auto* group = new QGroupBox(QStringLiteral("价格设置(开单时新增商品默认价格)"), prices);
    auto* pg = new QGridLayout(group);
    const QStringList reference = {QStringLiteral("零售参考价"), QStringLiteral("批发参考价"), QStringLiteral("销售参考价1"),
                                   QStringLiteral("销售参考价2"), QStringLiteral("进货参考价")};
    // One entry for each kind of bill: the price column, the "last price" wording and the factor
    // column. Only the first choice differs between the two; the five reference prices after it
    // are shared.
    const struct {
        const char* caption;
        const char* priceColumn;
        const char* last;
        const char* factorColumn;
    } priceRows[] = {{"销售出仓单:", "SelPrice", "上次销售价", "OutPricexs"},
                     {"进货入仓单:", "SelInPrice", "上次进货价", "InPricexs"}};
    r = 0;
    for (const auto& p : priceRows) {
        pg->addWidget(label(p.caption, group), r, 0, Qt::AlignRight);
        QStringList items{QString::fromUtf8(p.last)};
        items << reference;
        pg->addWidget(NewChoice(p.priceColumn, items, false), r, 1);
        pg->addWidget(label("*", group), r, 2);
        ui::DBEdit* factor = NewEdit(p.factorColumn);
        factor->setFixedWidth(50);
        pg->addWidget(factor, r, 3);
        pg->addWidget(label("%", group), r++, 4);
    }
    pg->setColumnStretch(5, 1);
    pv->addWidget(group);
    pv->addStretch(1);
    PageControl1->addTab(prices, QStringLiteral("价格设置"));

    // 单据格式: the date part of new bill numbers.
    auto* format = new QWidget;
    auto* fg = new QGridLayout(format);
    fg->addWidget(label("单据格式:", format), 0, 0, Qt::AlignRight);
    // The position in this list is what Billfmt stores, so reordering BillFormatItems would change
    // the meaning of rows already saved.
    CmbBillfmt = new QComboBox(format);
    CmbBillfmt->addItems(BillFormatItems());
    fg->addWidget(CmbBillfmt, 0, 1);
    r = 1;
    for (const QString& sample : BillFormatSamples()) fg->addWidget(new QLabel(sample, format), r++, 1);
    fg->setRowStretch(r, 1);
    fg->setColumnStretch(2, 1);
    PageControl1->addTab(format, QStringLiteral("单据格式"));

    // 拼音五笔: search codes of the names that have none.
    auto* codes = new QWidget;
    auto* cg = new QGridLayout(codes);
    ChkGoods = new QCheckBox(QStringLiteral("商品资料"), codes);
    ChkSupplier = new QCheckBox(QStringLiteral("供应商资料"), codes);
    ChkClient = new QCheckBox(QStringLiteral("客户资料"), codes);
    BtCreateCode = new QPushButton(QStringLiteral("生成拼音五笔码"), codes);
    ProgressBar1 = new QProgressBar(codes);
    // No percentage is written on the bar; only its length shows the progress.
    ProgressBar1->setTextVisible(false);
    cg->addWidget(ChkGoods, 0, 0);
    cg->addWidget(ChkSupplier, 1, 0);
    cg->addWidget(ChkClient, 2, 0);
    cg->addWidget(BtCreateCode, 3, 0);
    cg->addWidget(ProgressBar1, 4, 0, 1, 2);
    cg->setRowStretch(5, 1);
    cg->setColumnStretch(1, 1);
    PageControl1->addTab(codes, QStringLiteral("拼音五笔"));

    BtSave = new QPushButton(QStringLiteral("保存退出"), this);
    // Enter triggers saving unless another button takes the key.
    BtSave->setDefault(true);
    BtExit = new QPushButton(QStringLiteral("直接退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtSave);
    buttons->addWidget(BtExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbdate);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    ui::onEvent(BtStorage, &QToolButton::clicked, this, &TFrmParameter::BtStorageClick);
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmParameter::BtSaveClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmParameter::BtExitClick);
    ui::onEvent(BtCreateCode, &QPushButton::clicked, this, &TFrmParameter::BtCreateCodeClick);
}

void TFrmParameter::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("系统设置"));
}

void TFrmParameter::FormShow()
{
    TFrmBaseD::FormShow();
    db::Query& row = DMData()->ADOtAcctInfo;
    // The query may already be open. It must be active before the fields below are asked for by
    // name.
    if (!row.isActive()) row.open();
    // The tax rate is shown and edited with four decimals, so 17 appears as 17.0000. The formats
    // sit on the field, hence the refresh that follows.
    db::Field& tax = row.fieldByName(QStringLiteral("TaxRate"));
    tax.setDisplayFormat(QStringLiteral("0.0000"));
    tax.setEditFormat(QStringLiteral("0.0000"));
    row.refreshView(); // the bound edits show the formats
    // The Id comes from the session's copy of the settings, not from the row. BtSaveClick reloads
    // that copy, so the next opening shows the storage just saved.
    StorageId = core::Session().AcctSettings.SelStorage;
    EditStorage->clear();
    // If the Id is no longer in Storage, the name stays empty, and saving then stores an empty
    // SelStorage.
    if (!StorageId.isEmpty())
        EditStorage->setText(DMData()->ADOConnection1
                                 .scalar(QStringLiteral("SELECT Name FROM Storage WHERE Id=:id"), {{QStringLiteral(":id"), StorageId}})
                                 .toString());
    CmbBillfmt->setCurrentIndex(row.fieldByName(QStringLiteral("Billfmt")).asInteger());
    Lbdate->setText(QStringLiteral("建帐日期:") + row.fieldByName(QStringLiteral("StartDate")).asDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Editing starts at once, so typing in a bound control meets a row that is ready for it. An
    // empty table is left alone, as there is no row to edit.
    if (!row.isEmpty()) row.edit();
    framework::HandImeName(this, core::Session().CurImeName);
}

void TFrmParameter::BtStorageClick()
{
    QString id, name;
    // A cancelled pick keeps both the name and the Id; otherwise the two change together.
    if (!PickStorage(this, id, name)) return;
    StorageId = id;
    EditStorage->setText(name);
}

void TFrmParameter::BtSaveClick()
{
    db::Query& row = DMData()->ADOtAcctInfo;
    // Brings the row up to date with the bound controls before anything is checked or posted.
    row.updateRecord();
    // Concerns only the step from on to off: the session still holds the old value, the check box
    // the new one. If UnpostedBillMessage returns a text, nothing is posted and the dialog stays
    // open with the entries in place.
    if (!ChkIscheck->isChecked() && core::Session().AcctSettings.Ischeck) {
        const QString message = UnpostedBillMessage(DMData()->ADOConnection1);
        if (!message.isEmpty()) {
            core::ShowInfo(message);
            return;
        }
    }
    if (!row.isEditing()) row.edit();
    // A combo box without a selection reports -1, which is stored as 0, the first format.
    row.fieldByName(QStringLiteral("Billfmt")).setAsInteger(std::max(0, CmbBillfmt->currentIndex()));
    // Clearing the text is how the default storage is removed. StorageId still holds the old Id
    // then, so the text decides whether it is used.
    row.fieldByName(QStringLiteral("SelStorage")).setValue(EditStorage->text().isEmpty() ? QString() : StorageId);
    row.post();
    // Must come after post(), so that the session's copy is read from the stored values.
    core::LoadAcctSettings();
    Close();
}

void TFrmParameter::BtExitClick()
{
    Close();
}

void TFrmParameter::BtCreateCodeClick()
{
    // Only ticked groups are processed, one after another, and each starts the progress bar anew
    // through the callback.
    const std::pair<QCheckBox*, SearchCodeTable> groups[] = {
        {ChkGoods, SearchCodeTable::Goods}, {ChkClient, SearchCodeTable::Client}, {ChkSupplier, SearchCodeTable::Supplier}};
    for (const auto& [box, table] : groups) {
        if (!box->isChecked()) continue;
        GenerateSearchCodes(DMData()->ADOConnection1, table, [this](int position, int count) {
            // A count of 0 would make the range 0 to 0, which Qt draws as an endless busy bar; the
            // maximum is therefore at least 1.
            ProgressBar1->setMaximum(std::max(count, 1));
            ProgressBar1->setValue(position);
        });
    }
    core::ShowMessage(QStringLiteral("生成成功!"));
}

void TFrmParameter::FormClose()
{
    // Changes not stored are dropped; the next opening reads the row afresh.
    db::Query& row = DMData()->ADOtAcctInfo;
    // After a successful save the row is no longer in edit mode, and only the close is left to do.
    if (row.isEditing()) row.cancel();
    row.close();
}

} // namespace admin
