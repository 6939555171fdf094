/*
 * Gathers the stock filter and turns it into one database condition and a readable caption. The
 * radio buttons steer two steps that have to agree: what the goods picker puts into the edit, and
 * how goodsCondition reads it later. Picked edits carry an Id beside their text, and goods,
 * storage and supplier each settle in their own way which of the two is compared. The caller reads
 * WhereText and CaptionText after the dialog is accepted.
 */
#include "ledgers/stock/uStockCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace ledgers {

using namespace framework;

namespace {

QComboBox* signList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    // Editable, so that a sign can be typed and also removed again, which switches its comparison
    // off.
    list->setEditable(true);
    list->addItems({QStringLiteral("大于等于"), QStringLiteral("小于等于"), QStringLiteral("不等于")});
    // Starts with no sign chosen; otherwise the first entry would be preselected.
    list->setCurrentIndex(-1);
    return list;
}

QLineEdit* numberEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The validator belongs to the edit and is destroyed with it. It lets unfinished input such as
    // "-" stand, which is why quantityComparison checks the number again.
    edit->setValidator(new QDoubleValidator(edit));
    return edit;
}

// Quantity compared by the sign chosen (or typed as one of the list's texts) with the value; a
// sign that is no entry of the list, or a missing value, adds nothing.
db::Condition quantityComparison(const QComboBox* sign, const QLineEdit* value)
{
    // In the order of signList's entries, since the position found there is used as the index
    // here: "小于等于" is entry 1 and gives "<=".
    static const char* const ops[] = {">=", "<=", "<>"};
    // Looks the text up instead of taking the current index, so that a typed sign counts like a
    // chosen one. With "不等于" and 0 the position is 2 and the condition is Quantity <> 0.
    const int at = sign->findText(sign->currentText(), Qt::MatchExactly);
    bool ok = false;
    const double number = value->text().trimmed().toDouble(&ok);
    // The ok flag, not the number, tells a missing value, so 0 remains a value to compare with.
    if (at < 0 || sign->currentText().isEmpty() || !ok) return db::Condition();
    return db::Condition::compare(QStringLiteral("Quantity"), QString::fromLatin1(ops[at]), number);
}

} // namespace

TFrmStockCond::TFrmStockCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmStockCond"));
    setWindowTitle(QStringLiteral("查询条件"));
    EditGoods = NewPickedEdit(Panel1);
    BtGoods = bills::PickerButton(Panel1);
    EditModel = new QLineEdit(Panel1);
    EditStd = new QLineEdit(Panel1);
    EditBrand = new QLineEdit(Panel1);
    Radio1 = new QRadioButton(QStringLiteral("按编码"), Panel1);
    Radio2 = new QRadioButton(QStringLiteral("按类别"), Panel1);
    Radio3 = new QRadioButton(QStringLiteral("按名称"), Panel1);
    EditStorage = NewPickedEdit(Panel1);
    BtStorage = bills::PickerButton(Panel1);
    EditSupplier = NewPickedEdit(Panel1);
    BtSupplier = bills::PickerButton(Panel1);
    CmbSign = signList(Panel1);
    EditQty = numberEdit(Panel1);
    CmbSign1 = signList(Panel1);
    EditQty1 = numberEdit(Panel1);
    EditFactory = new QLineEdit(Panel1);

    AddRow(QStringLiteral("商  品："), EditGoods, BtGoods);
    AddChoices({Radio1, Radio2, Radio3});
    AddRow(QStringLiteral("型  号："), EditModel);
    AddRow(QStringLiteral("规  格："), EditStd);
    AddRow(QStringLiteral("品  牌："), EditBrand);
    AddRow(QStringLiteral("仓  库："), EditStorage, BtStorage);
    AddRow(QStringLiteral("供应商:"), EditSupplier, BtSupplier);
    // Sign and number share one row, so they are put into a holder widget that is added as a
    // single field; zero margins keep it in line with the plain edits.
    auto* first = new QWidget(Panel1);
    auto* firstRow = new QHBoxLayout(first);
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->addWidget(CmbSign);
    firstRow->addWidget(EditQty);
    AddRow(QStringLiteral("库存数量:"), first);
    auto* second = new QWidget(Panel1);
    auto* secondRow = new QHBoxLayout(second);
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->addWidget(CmbSign1);
    secondRow->addWidget(EditQty1);
    // Joined to the first comparison by "and", so the pair can state a range, such as at least 10
    // and at most 50.
    AddRow(QStringLiteral("并且"), second);
    AddRow(QStringLiteral("产  地："), EditFactory);
    // setChecked emits no clicked signal, so choosing the default does not run Radio1Click.
    Radio1->setChecked(true);

    ui::onEvent(Radio1, &QRadioButton::clicked, this, &TFrmStockCond::Radio1Click);
    ui::onEvent(Radio3, &QRadioButton::clicked, this, &TFrmStockCond::Radio3Click);
    ui::onEvent(BtGoods, &QToolButton::clicked, this, &TFrmStockCond::BtGoodsClick);
    ui::onEvent(BtStorage, &QToolButton::clicked, this, &TFrmStockCond::BtStorageClick);
    ui::onEvent(BtSupplier, &QToolButton::clicked, this, &TFrmStockCond::BtSupplierClick);
    resize(420, 420);
}

void TFrmStockCond::Radio1Click()
{
    // Text left from a choice by category or name would otherwise be searched as a code, so the
    // edit and its pick are dropped.
    ClearPicked(EditGoods);
}

void TFrmStockCond::Radio3Click()
{
    // Likewise, a code or category left in the edit must not be searched as a name.
    ClearPicked(EditGoods);
}

void TFrmStockCond::BtGoodsClick()
{
    // By category the picker returns a category, otherwise a goods item, shown by its code or its
    // name so that goodsCondition finds the kind of text it expects.
    if (Radio2->isChecked())
        PickGoodsCategoryInto(this, EditGoods);
    else
        PickInto<TFrmFindGoods>(this, EditGoods, Radio1->isChecked() ? PickShows::Code : PickShows::Name, false);
    EditGoods->setFocus();
}

void TFrmStockCond::BtStorageClick()
{
    // Shows the name, while BtConfirmClick gets at the storage's Id through PickedId.
    PickInto<TFrmFindStorage>(this, EditStorage, PickShows::Name);
}

void TFrmStockCond::BtSupplierClick()
{
    TFrmFindSupplier picker(this);
    picker.SelectedId = EditSupplier->text();
    ui::DialogService::exec(&picker);
    if (!picker.SelectedId.isEmpty()) ShowPicked(EditSupplier, picker.SelectedName, picker.SelectedId);
}

db::Condition TFrmStockCond::goodsCondition() const
{
    const QString text = EditGoods->text();
    // An empty edit sets no limit, whichever radio button is checked.
    if (text.isEmpty()) return db::Condition();
    // The Id of the picked category is compared, not the name shown in the edit.
    if (Radio2->isChecked()) return conditions::InCategory(QStringLiteral("SortCode"), PickedId(EditGoods));
    if (Radio3->isChecked()) return conditions::Contains(QStringLiteral("GoodsName"), text);
    // The code may contain the text anywhere, but a barcode has to equal it: "12" finds the code
    // "A120" and the barcode "12", not the barcode "6912".
    return db::Condition::contains(QStringLiteral("GoodsId"), text) || db::Condition::equals(QStringLiteral("Barcode"), text);
}

void TFrmStockCond::BtConfirmClick()
{
    // Starts from the goods piece and adds the others with &=; a field that sets no limit
    // contributes an empty condition.
    db::Condition where = goodsCondition();
    // The text decides whether the storage counts at all. If it does, both the Id and the text are
    // handed on, so a typed storage can be matched without a pick.
    if (!EditStorage->text().isEmpty())
        where &= conditions::PickedOrTyped(QStringLiteral("StorageNo"), PickedId(EditStorage), EditStorage->text(),
                                           QStringLiteral("StorageName"));
    where &= quantityComparison(CmbSign, EditQty);
    where &= quantityComparison(CmbSign1, EditQty1);
    if (!EditSupplier->text().isEmpty()) {
        // A supplier is known by its pick: a name typed without one matches no row, not the goods
        // without a supplier.
        const QString id = PickedId(EditSupplier);
        where &= id.isEmpty() ? db::Condition(QStringLiteral("1 = 0")) : db::Condition::equals(QStringLiteral("Supplier"), id);
    }
    where &= conditions::Contains(QStringLiteral("Model"), EditModel->text());
    where &= conditions::Contains(QStringLiteral("Standard"), EditStd->text());
    where &= conditions::Contains(QStringLiteral("Factory"), EditFactory->text());
    where &= conditions::Contains(QStringLiteral("Brand"), EditBrand->text());
    // Both results are stored before the dialog closes, because the caller reads them once exec
    // has returned.
    WhereText = where;

    QString caption;
    if (!EditGoods->text().isEmpty()) caption += QStringLiteral("  商品:") + EditGoods->text() + QStringLiteral("  ");
    if (!EditStorage->text().isEmpty()) caption += QStringLiteral("  仓库:") + EditStorage->text() + QStringLiteral("  ");
    // Sign and number are joined without a gap: "大于等于" and "10" read "库存数量:大于等于10".
    if (!CmbSign->currentText().isEmpty() && !EditQty->text().isEmpty())
        caption += QStringLiteral("  库存数量:") + CmbSign->currentText() + EditQty->text() + QStringLiteral("  ");
    if (!CmbSign1->currentText().isEmpty() && !EditQty1->text().isEmpty())
        caption += QStringLiteral("  库存数量:") + CmbSign1->currentText() + EditQty1->text() + QStringLiteral("  ");
    if (!EditSupplier->text().isEmpty()) caption += QStringLiteral("  供应商:") + EditSupplier->text();
    if (!EditModel->text().isEmpty()) caption += QStringLiteral("  型号:") + EditModel->text();
    if (!EditStd->text().isEmpty()) caption += QStringLiteral("  规格:") + EditStd->text();
    if (!EditFactory->text().isEmpty()) caption += QStringLiteral("  产地:") + EditFactory->text();
    if (!EditBrand->text().isEmpty()) caption += QStringLiteral("品牌:") + EditBrand->text();
    CaptionText = caption;
    SetModalResult(QDialog::Accepted);
}

} // namespace ledgers
