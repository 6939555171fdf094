/*
 * Lists opening, in, out and closing quantities per goods item, with both the menu's opening and
 * the query button going through RunTotals. Period and storage go to the saved query, while the
 * goods, category and non-zero conditions become one predicate that the data set applies to the
 * fetched rows. The goods edit holds a visible text and a code in its hint; the radio buttons
 * decide whether that code is compared as a goods code or as the start of a category code. A
 * double click hands the current row and the conditions to OpenStockLedger.
 */
#include "ledgers/stock/uStockTotal.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/PickedEdits.h"
#include "framework/pickers/uFindGoods.h"
#include "ledgers/stock/PeriodConditionBox.h"
#include "ledgers/stock/StockAtDate.h"
#include "ledgers/stock/uStockDlt.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace ledgers {

namespace {

// True as soon as one quantity differs from 0. The comparison is exact, so even 0.0001 keeps a
// row, and an item with FirstQty 5, OutQty 5 and StkQty 0 stays because it had stock and moved.
bool anyQuantity(db::DataSet& ds)
{
    for (const char* c : {"StkQty", "FirstQty", "InQty", "OutQty"})
        if (ds.fieldByName(QString::fromLatin1(c)).asFloat() != 0) return true;
    return false;
}

} // namespace

const framework::QueryDescription& TFrmStockTotal::Description()
{
    // Built once on the first call; the constructor hands this same object to the base by
    // reference.
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmStockTotal");
        q.handOver = core::QueryVariant::Computed;
        return q;
    }();
    return d;
}

TFrmStockTotal::TFrmStockTotal(QWidget* parent)
    : TDescribedQuery(Description(), parent),
      m_scratch(core::DMData()->ADOConnection1, QStringLiteral("TempStockTotal"),
                QStringLiteral("GoodsId VARCHAR(30), FirstQty DOUBLE PRECISION, StkQty DOUBLE PRECISION"))
{
    // The box creates the date edits, text edits and picker buttons. The members below only point
    // at its widgets, so the box must exist before they are set.
    Conditions = new PeriodConditionBox(QStringLiteral("商  品："), Panel1);
    DateFrom = Conditions->DateFrom;
    DateTo = Conditions->DateTo;
    EditStorage = Conditions->EditStorage;
    EditGoods = Conditions->EditGoods;
    BtStorage = Conditions->BtStorage;
    BtGoods = Conditions->BtGoods;
    // Both radio buttons share the box as parent, which makes Qt treat them as exclusive: checking
    // one unchecks the other.
    Radio1 = new QRadioButton(QStringLiteral("按商品编码"), Conditions);
    Radio2 = new QRadioButton(QStringLiteral("按商品类别"), Conditions);
    ChkSelect = new QCheckBox(QStringLiteral("不显示数量都为0的商品"), Conditions);
    BtQuery = new QPushButton(QStringLiteral("查询确定"), Conditions);
    BtClear = new QPushButton(QStringLiteral("清理数据"), Conditions);
    Conditions->Grid->addWidget(Radio1, 1, 4);
    Conditions->Grid->addWidget(Radio2, 1, 5);
    Conditions->Grid->addWidget(ChkSelect, 2, 1, 1, 3);
    Conditions->Grid->addWidget(BtQuery, 2, 4);
    Conditions->Grid->addWidget(BtClear, 2, 5);
    Radio1->setChecked(true);
    // The cast is unchecked, so Panel1 must keep a horizontal box layout.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, Conditions);
    LbCaption->hide();
    // The base's find button gives way to BtQuery, which runs the same BtFindClick.
    BtFind->setVisible(false);

    BtLookLedger = new QAction(QStringLiteral("查看明细"), ToolBar1);
    // With fewer than three actions on the bar, value(2) is null and the action is appended at the
    // end.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLookLedger);
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细"));
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };

    ui::onEvent(BtQuery, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtClear, &QPushButton::clicked, this, &TFrmStockTotal::BtClearClick);
    ui::onEvent(BtStorage, &QToolButton::clicked, this, &TFrmStockTotal::BtStorageClick);
    ui::onEvent(BtGoods, &QToolButton::clicked, this, &TFrmStockTotal::BtGoodsClick);
    // clicked comes from the user and not from setChecked, so the resets in SetupForm and
    // BtClearClick do not run RadioClick.
    ui::onEvent(Radio1, &QRadioButton::clicked, this, &TFrmStockTotal::RadioClick);
    ui::onEvent(Radio2, &QRadioButton::clicked, this, &TFrmStockTotal::RadioClick);
    ui::onEvent(BtLookLedger, &QAction::triggered, this, &TFrmStockTotal::BtLookClick);
    resize(980, 540);
}

void TFrmStockTotal::SetupForm()
{
    TDescribedQuery::SetupForm();
    // Every column but the goods' and the storage's texts is totalled.
    static const QStringList texts = {QStringLiteral("GoodsId"),  QStringLiteral("GoodsName"),
                                      QStringLiteral("Unit"),     QStringLiteral("StorageNo"),
                                      QStringLiteral("Standard"), QStringLiteral("Model"),
                                      QStringLiteral("Factory"),  QStringLiteral("StorageName")};
    qv::TDBGridColumnsEh* columns = DBGridEh1->Columns();
    // Column 0 is left out and gets no sum. A further text column must be named in texts, or its
    // footer is set to add it up.
    for (int i = 1; i < columns->Count(); ++i) {
        qv::TColumnEh* c = columns->GetColumn(i);
        if (!texts.contains(c->FieldName(), Qt::CaseInsensitive)) c->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
    }
    EditGoods->setFocus();
    Radio1->setChecked(true);
}

bool TFrmStockTotal::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // The base sees the key only when the box did not use it to move the focus.
    return PeriodConditionBox::FocusNextOnEnter(this, key) || TDescribedQuery::FormKeyDown(key, shift);
}

void TFrmStockTotal::RunTotals(const QDate& from, const QDate& to, const QString& storage,
                               std::function<bool(db::DataSet&)> filter)
{
    DateCaption = QStringLiteral("日期: 从") + sys::dateToStr(from) + QStringLiteral(" 到 ") + sys::dateToStr(to);
    // The old rows and the old filter are switched off before the predicate and the statement are
    // replaced.
    ADOQueryBill.close();
    ADOQueryBill.setFiltered(false);
    ADOQueryBill.onFilterRecord = std::move(filter);
    // Both the choice of statement and its parameters depend on storage, so the two calls must get
    // the same value.
    ADOQueryBill.setSql(db::Query::savedQuerySql(core::DMData()->ADOConnection1, StockTotalQuery(storage)),
                        StockTotalParams(storage, from, to));
    ADOQueryBill.open();
    // The argument was moved from above, so the member is tested. An empty function means that no
    // row is hidden.
    if (ADOQueryBill.onFilterRecord) ADOQueryBill.setFiltered(true);
    SortField.clear();
}

// Passes anyQuantity directly and leaves ChkSelect as it is, so a later query with the box
// unticked brings the all-zero rows back.
void TFrmStockTotal::OpenFromMenu()
{
    Conditions->ResetPeriod();
    RunTotals(DateFrom->date(), DateTo->date(), QString(), anyQuantity);
}

void TFrmStockTotal::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    const QString goodsText = EditGoods->text();
    const QString storageText = EditStorage->text();
    CaptionText.clear();
    if (!goodsText.isEmpty()) CaptionText = QStringLiteral("商品:") + goodsText;
    if (!storageText.isEmpty()) CaptionText += QStringLiteral(" 仓库:") + storageText;
    // The predicates capture their strings by value because they stay installed on the data set
    // after this method returns.
    std::function<bool(db::DataSet&)> goods;
    if (!goodsText.isEmpty()) {
        const QString hint = PeriodConditionBox::Hint(EditGoods);
        if (Radio1->isChecked())
            goods = [hint, goodsText](db::DataSet& ds) {
                const QString id = ds.fieldByName(QStringLiteral("GoodsId")).asString();
                // The code matches without regard to case, the name only exactly. Typing "a01"
                // finds goods A01 even if nothing was picked.
                return id.compare(hint, Qt::CaseInsensitive) == 0 || id.compare(goodsText, Qt::CaseInsensitive) == 0 ||
                       ds.fieldByName(QStringLiteral("GoodsName")).asString() == goodsText;
            };
        else
            goods = [hint](db::DataSet& ds) {
                // A category includes its subcategories by prefix: the code "01" keeps rows sorted
                // under "01" and "0102" but not "02".
                return ds.fieldByName(QStringLiteral("SortCode")).asString().startsWith(hint, Qt::CaseInsensitive);
            };
    }
    std::function<bool(db::DataSet&)> filter;
    // With both conditions set, the goods test runs first and the four quantities are read only
    // for rows that pass it.
    if (goods && ChkSelect->isChecked())
        filter = [goods](db::DataSet& ds) { return goods(ds) && anyQuantity(ds); };
    else if (goods)
        filter = goods;
    else if (ChkSelect->isChecked())
        filter = anyQuantity;
    // The storage code counts only while the edit shows a text, so a code left in the hint of an
    // emptied edit does not narrow the query.
    RunTotals(DateFrom->date(), DateTo->date(), storageText.isEmpty() ? QString() : PeriodConditionBox::Hint(EditStorage),
              filter);
}

void TFrmStockTotal::BtClearClick()
{
    TMDIBaseQuery::BtClearClick();
    Conditions->ResetPeriod();
    Radio1->setChecked(true);
    // Empties text and code together, so no earlier pick can still act as a filter.
    PeriodConditionBox::SetPicked(EditGoods, QString(), QString());
    EditStorage->clear();
    m_scratch.Clear();
}

void TFrmStockTotal::BtStorageClick()
{
    Conditions->PickStorage();
}

void TFrmStockTotal::BtGoodsClick()
{
    // The radio button chooses the picker, which keeps the kind of code in the hint in step with
    // the way BtFindClick reads it.
    if (Radio2->isChecked()) {
        framework::PickGoodsCategoryInto(this, EditGoods);
    } else {
        framework::TFrmFindGoods picker(this);
        ui::DialogService::exec(&picker);
        // An empty id means nothing was chosen, and the edit keeps what it had.
        if (!picker.SelectedId.isEmpty())
            PeriodConditionBox::SetPicked(EditGoods, picker.SelectedName, picker.SelectedId);
    }
    EditGoods->setFocus();
}

// A goods code and a category code share the same hint. Clearing it on a switch keeps a goods code
// from being used as a category prefix.
void TFrmStockTotal::RadioClick()
{
    PeriodConditionBox::SetPicked(EditGoods, QString(), QString());
}

void TFrmStockTotal::BtLookClick()
{
    // Without a current row there is nothing to open.
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    auto text = [this](const char* column) { return ADOQueryBill.fieldByName(QString::fromLatin1(column)).asString(); };
    // The braces fill LedgerGoods by position, so the order code, name, model, standard must
    // follow its fields.
    OpenStockLedger({text("GoodsId"), text("GoodsName"), text("Model"), text("Standard")}, EditStorage->text(),
                    PeriodConditionBox::Hint(EditStorage), DateFrom->date(), DateTo->date());
}

} // namespace ledgers
