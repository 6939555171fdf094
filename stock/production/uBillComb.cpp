/*
 * Runs the entry form of an assembly bill: the out-lines in an upper grid with their own query,
 * entry helper and sums, the in-lines in the grid and query of TMDIBaseBill. The buttons first let
 * the base change State and then bring the upper grid into line with it. On saving,
 * CheckBeforeSave runs the checks and fills Rules, whose hooks then post the stock, while
 * LinesToSave hands over both line lists. The header's lookup boxes keep the code in Hint and the
 * name in their text, and the code here relies on that split throughout.
 */
#include "stock/production/uBillComb.h"

#include "bills/base/BillLineEntry.h"
#include "bills/base/BillPrint.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/pickers/uFindStorage.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/db/Statement.h"
#include "sales/SalesPickers.h"
#include "sales/uSelectMixBill.h"
#include "stock/LineColumns.h"
#include "stock/StockLineFields.h"
#include "stock/TitleDate.h"
#include "stock/production/CombPrint.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::nameOf;
using bills::pickInto;
using bills::setField;
using bills::TMyEdit;
using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

QLineEdit* totalBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFixedWidth(110);
    return e;
}

// Lines without a storage take the header's storage of their grid.
QList<BillRecord> withStorage(QList<BillRecord> lines, const QString& storage)
{
    // The list is taken by value, so the rows on screen keep their empty storage.
    // CombBillRules::WriteLine fills the saved lines by the same rule, from the header codes in
    // Rules.
    for (BillRecord& l : lines)
        if (l.text(kStorageNo).isEmpty()) l.set(kStorageNo, storage);
    return lines;
}

// Puts a line on the current row when it holds no goods yet, else on a new one.
void startLine(db::DataSet& ds)
{
    const db::Field* goods = ds.findField(kGoodsId);
    // A blank entry row is reused, so that a recipe brought in on a new bill does not leave an
    // empty line above its own lines.
    if (ds.isEmpty() || (goods && !goods->asString().isEmpty())) {
        // A row still being edited is posted first, so that its values are kept when the new row
        // is added.
        if (ds.isEditing()) ds.post();
        ds.append();
    } else if (!ds.isEditing()) {
        ds.edit();
    }
}

} // namespace

TFrmBillComb::TFrmBillComb(QWidget* parent)
    : TMDIBaseBill(parent), AdoqBillDlt1(&business()), DsBillDlt1(&AdoqBillDlt1),
      DBSumList2(std::make_unique<qv::TDBSumList>()), ADOqPrintDlt1(&business())
{
    // Rules is handed over by address, so the header and pending stock rows that CheckBeforeSave
    // puts into it later are what the hooks read during the save.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillComb"));
    ExtraLineTables = {kCombOutTable};

    DateTime = AddTitleDate(*this, QStringLiteral(" 日期:"));
    EditStorageOut = HeaderLookup("Storage");
    EditStorageIn = HeaderLookup("Storage");
    EditClerk = HeaderLookup("Operationer");
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditDept = new QLineEdit(Panel2);
    EditDept->setMaxLength(30);
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton4 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);
    framework::FieldGrid grid(Panel2, 3);
    grid.add(QStringLiteral("出货仓:"), WithButton(EditStorageOut, SpeedButton1));
    grid.add(QStringLiteral("入货仓:"), WithButton(EditStorageIn, SpeedButton3));
    grid.add(QStringLiteral("票  号:"), EditOriginal);
    grid.add(QStringLiteral("经办人:"), WithButton(EditClerk, SpeedButton4));
    grid.add(QStringLiteral("部  门:"), WithButton(EditDept, SpeedButton2));
    grid.add(QStringLiteral("备  注:"), EditRemark);
    BtOrder->setText(QStringLiteral("调配料单(&O)"));

    // The upper grid of out-lines above the base's grid of in-lines, each with its footer.
    DBGrid2 = new qv::TDBGridEh(Panel3);
    DBGrid2->SetDataSource(&DsBillDlt1);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetFixedColor(QColor(242, 228, 185));
    Panel6 = new QWidget(Panel3);
    Panel6->setAutoFillBackground(true);
    QPalette footer = Panel6->palette();
    footer.setColor(QPalette::Window, QColor(220, 232, 251));
    Panel6->setPalette(footer);
    auto* footerRow = new QHBoxLayout(Panel6);
    footerRow->setContentsMargins(4, 2, 4, 2);
    Edit3 = totalBox(Panel6);
    Edit4 = totalBox(Panel6);
    footerRow->addStretch();
    footerRow->addWidget(new QLabel(QStringLiteral("数量合计:"), Panel6));
    footerRow->addWidget(Edit3);
    footerRow->addSpacing(20);
    footerRow->addWidget(new QLabel(QStringLiteral("金额合计:"), Panel6));
    footerRow->addWidget(Edit4);
    // Inserting at 0 and 1 pushes the base's grid below these two. The stretch of 1 lets the upper
    // grid grow with the window while the footer keeps its height.
    GridArea()->insertWidget(0, DBGrid2, 1);
    GridArea()->insertWidget(1, Panel6);
    AdoqBillDlt1.setBatchMode(true);

    LineEntry2 = new bills::BillLineEntry(DBGrid2, &AdoqBillDlt1, this);
    LineEntry2->StockHint = lbkcqty;
    // State is 0 while browsing, 1 for a new bill and 2 for an edit; the checks on it further down
    // use the same values.
    LineEntry2->Editing = [this] { return State != 0; };
    // The code is read at the moment it is asked for, so a changed out storage applies to the next
    // line at once. The lower grid works with the member CurStorageNo instead, which
    // EditStorageInExit has to refresh.
    LineEntry2->CurStorageNo = [this] { return EditStorageOut->Hint; };
    LineEntry2->FillDefaultPrice = [this] { FillOutLinePrice(); };
    LineEntry2->Excel1->setVisible(false); // the Excel import fills the lower grid only

    DBSumList2->SetDataSet(&AdoqBillDlt1);
    DBSumList2->Add(kQuantity);
    DBSumList2->Add(kSums);
    // Keeps Edit3 and Edit4 in step with the lines; openOutLines and ResetToBrowse also call the
    // same method directly.
    DBSumList2->OnSumListChanged = [this](qv::TDBSumList&) { DBSumList2SumListChanged(); };

    // The base's two layout commands act on the lower grid, so they are renamed to tell them apart
    // from the pair for the upper grid added next.
    Nbgsave->setText(QStringLiteral("下表格保存"));
    Nbgshow->setText(QStringLiteral("下表格控制"));
    Nbgsave1 = PopupMenu6->addAction(QStringLiteral("上表格保存"));
    Nbgshow1 = PopupMenu6->addAction(QStringLiteral("上表格控制"));
    ui::onEvent(Nbgsave1, &QAction::triggered, this, &TFrmBillComb::Nbgsave1Click);
    ui::onEvent(Nbgshow1, &QAction::triggered, this, &TFrmBillComb::Nbgshow1Click);

    const QList<QWidget*> order = headerOrder();
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // The filter is what brings Enter, Escape and the picker keys of these boxes to eventFilter.
    for (QWidget* w : order) w->installEventFilter(this);

    ui::onEvent(BtOrder, &QPushButton::clicked, this, &TFrmBillComb::BtOrderClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillComb::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmBillComb::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillComb::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmBillComb::SpeedButton4Click);
    // Leaving the box by mouse or Tab must refresh CurStorageNo too, not just Enter.
    ui::onEvent(EditStorageIn, &TMyEdit::Exited, this, &TFrmBillComb::EditStorageInExit);
}

TFrmBillComb::~TFrmBillComb()
{
    // Detaches the sums while the list and AdoqBillDlt1 both still exist, so the order in which
    // the members are destroyed afterwards does not matter to them.
    DBSumList2->SetDataSet(nullptr);
}

QList<QWidget*> TFrmBillComb::headerOrder() const
{
    // The one list behind the Tab order, the event filter and the step on Enter. A header box left
    // out of it would get none of the three.
    return {DateTime, EditStorageOut, EditStorageIn, EditOriginal, EditClerk, EditDept, EditRemark};
}

// ------------------------------------------------------------------------------- set-up, states

void TFrmBillComb::SetupForm()
{
    TMDIBaseBill::SetupForm();
    // These values are set after the base's set-up so that they replace whatever it put there.
    ReportFile = QStringLiteral("GoodsComb.rmf");
    ReportClass = QStringLiteral("GoodsComb");
    LastEntryColumn = kPrice;
    PrintView = QStringLiteral("QueryCombIn");
    buildOutColumns(false);
    DateTime->setDate(Session().BusinessDate);
    // Without the right to see costs the amount totals would show them.
    const bool costs = Session().ShowCostColumns;
    // The amount labels are found by their exact caption. If the caption given to the upper footer
    // in the constructor changes, this text must change with it, or the label stays visible to
    // users without the cost right.
    for (QWidget* panel : {Panel4, Panel6})
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("金额合计:")) l->setVisible(costs);
    Edit2->setVisible(costs);
    Edit4->setVisible(costs);
}

void TFrmBillComb::buildOutColumns(bool rebuilt)
{
    BuildLineColumnsOf(*DBGrid2, kCombOutTable, LineEntry2->StockMenu, rebuilt);
}

void TFrmBillComb::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    for (TMyEdit* e : {EditStorageOut, EditStorageIn, EditClerk}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditRemark, EditDept}) e->clear();
}

void TFrmBillComb::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    clearHeader();
    DBGrid2->SetReadOnly(true);
}

void TFrmBillComb::ResetToBrowse()
{
    // The base goes first; the upper query is then closed, and the direct call to
    // DBSumList2SumListChanged finds it inactive and blanks both totals.
    TMDIBaseBill::ResetToBrowse();
    AdoqBillDlt1.close();
    DBSumList2SumListChanged();
}

void TFrmBillComb::FormClose()
{
    TMDIBaseBill::FormClose();
    AdoqBillDlt1.close();
}

void TFrmBillComb::openOutLines()
{
    // Without a master row the number stays empty. The query is opened all the same, because a new
    // bill needs its columns to enter lines into.
    QString number;
    if (AdoqBillMast.isActive() && !AdoqBillMast.isEmpty()) number = AdoqBillMast.fieldByName(KeyColumn).asString();
    AdoqBillDlt1.close();
    AdoqBillDlt1.setSql(LineSqlFor(kCombOutTable), {{QStringLiteral(":BillNo"), number}});
    AdoqBillDlt1.open();
    LineEntry2->CallerModule = ModuleCode;
    LineEntry2->LastEntryColumn = kPrice;
    LineEntry2->BindFields();
    // The handlers sit on field objects, so they are attached after open() and again at each
    // reopening. They come after BindFields, so on these five fields they replace a handler it may
    // have set. A column the query does not have is skipped.
    auto bind = [this](const QString& name, void (TFrmBillComb::*handler)(db::Field&, const QString&)) {
        if (db::Field* f = AdoqBillDlt1.findField(name))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    bind(kQuantity, &TFrmBillComb::AdoqBillDlt1QuantitySetText);
    bind(kPrice, &TFrmBillComb::AdoqBillDlt1QuantitySetText);
    bind(QStringLiteral("QtyUnit"), &TFrmBillComb::AdoqBillDlt1QtyUnitSetText);
    bind(kStorageNo, &TFrmBillComb::AdoqBillDlt1StorageNoSetText);
    bind(kStorageName, &TFrmBillComb::AdoqBillDlt1StorageNoSetText);
    AdoqBillDlt1.first();
    // The sums are recalculated from the rows just read before the boxes are refreshed from them.
    DBSumList2->RecalcAll();
    DBSumList2SumListChanged();
}

void TFrmBillComb::DBSumList2SumListChanged()
{
    const bool open = AdoqBillDlt1.isActive();
    // Rounding to 4 places hides the noise of adding doubles: 0.1 + 0.2 gives 0.30000000000000004
    // and is rounded to 0.3.
    Edit3->setText(open ? sys::floatToStr(core::RoundHalfAway(4, DBSumList2->SumValue(kQuantity))) : QString());
    Edit4->setText(open ? sys::floatToStr(core::RoundHalfAway(4, DBSumList2->SumValue(kSums))) : QString());
}

void TFrmBillComb::focusOutGoods()
{
    DBGrid2->setFocus(Qt::TabFocusReason);
    // The goods column is looked up by field name because the column layout can be changed by the
    // user. If it is not in the grid, the selected cell stays as it was.
    for (int i = 0; i < DBGrid2->Columns()->Count(); ++i)
        if (DBGrid2->Columns()->GetColumn(i)->FieldName().compare(kGoodsId, Qt::CaseInsensitive) == 0)
            DBGrid2->SetSelectedIndex(i);
}

void TFrmBillComb::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // The base may return without having started a new bill. The upper grid then stays read-only
    // and its lines are left alone.
    if (State != 1) return;
    // The lines must be open before StartOnGoodsCell can place the entry, and the master is read
    // here for the bill number, so the base call has to come first.
    openOutLines();
    LineEntry2->StartOnGoodsCell();
    clearHeader();
    DBGrid2->SetReadOnly(false);
    EditStorageOut->setFocus(Qt::OtherFocusReason);
}

void TFrmBillComb::BtEditClick()
{
    TMDIBaseBill::BtEditClick();
    // As for a new bill, the upper grid is unlocked only once the base has really entered the edit
    // state.
    if (State != 2) return;
    DBGrid2->SetReadOnly(false);
    EditStorageOut->setFocus(Qt::OtherFocusReason);
}

void TFrmBillComb::BtCopyClick()
{
    if (!AdoqBillMast.isActive()) return;
    // Asked before the base's copy starts, while the shown bill is still the one to be copied.
    RefuseRedBill(QStringLiteral("此单是红冲单,无法复制!"));
    TMDIBaseBill::BtCopyClick();
    if (State != 0) DBGrid2->SetReadOnly(false);
}

void TFrmBillComb::BtSaveClick()
{
    // The row still being typed is posted before the base collects the lines, or its last values
    // would be missing from the saved bill.
    if (AdoqBillDlt1.isActive() && AdoqBillDlt1.isEditing()) AdoqBillDlt1.post();
    TMDIBaseBill::BtSaveClick();
    DBGrid2->SetReadOnly(true);
    // Read again from the stored bill, because posting fills in values the grid may lack, such as
    // the cost price and the header's storage on a line that had none.
    openOutLines();
    PreparePrint();
}

void TFrmBillComb::BtFindClick()
{
    TMDIBaseBill::BtFindClick();
    PreparePrint();
}

void TFrmBillComb::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    // Has to follow the base call, since the bill number is taken from the master row, and come
    // before the storages below, which are read from the lines.
    openOutLines();
    const BillRecord m = ShownMaster();
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditDept->setText(m.text(QStringLiteral("Department")));
    const QString clerk = m.text(QStringLiteral("Clerk"));
    EditClerk->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    const bool audited = m.text(QStringLiteral("CheckStr")) == QStringLiteral("已审核");
    LbCheck->setText(audited ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    LbCheck->setStyleSheet(audited ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
    // The master stores no storage (WriteMaster sets none), so the header shows the one on the
    // first out-line, where openOutLines left the query. Other lines may have a different storage;
    // saving an edit applies the header's to blank lines only.
    const QString out = AdoqBillDlt1.isEmpty() ? QString() : AdoqBillDlt1.fieldByName(kStorageNo).asString();
    EditStorageOut->SetCodeAndName(out, nameOf("Storage", out));
    // Likewise taken from the in-lines. CurStorageNo is set from it as well, because no exit event
    // has to occur before the next line is entered.
    const QString in = LineText(kStorageNo);
    EditStorageIn->SetCodeAndName(in, nameOf("Storage", in));
    CurStorageNo = in;
}

void TFrmBillComb::PreparePrint()
{
    PrintView = QStringLiteral("QueryCombIn");
    // The base prepares its print sets first, and the header query is then replaced by the one
    // below. That one totals the in-lines alone; the left join keeps a bill whose clerk has no row
    // in Operationer.
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    ADOqPrint.setSql(QStringLiteral("SELECT m.BillNo AS 单号, m.Dates AS 录单日期, SUM(d.Quantity) AS 总数量, "
                                    "SUM(d.Sums) AS 总金额, o.Name AS 经办人, m.Operator AS 操作员, m.Remark AS 备注, "
                                    "m.Department AS 部门, m.OriginalNo AS 票号 FROM GoodsComb m "
                                    "JOIN DetailComb2 d ON d.BillNo = m.BillNo LEFT JOIN Operationer o ON o.Id = m.Clerk "
                                    "WHERE m.BillNo = :BillNo "
                                    "GROUP BY m.BillNo, m.Dates, o.Name, m.Operator, m.Remark, m.Department, m.OriginalNo"),
                     {{QStringLiteral(":BillNo"), CurBillNo}});
    // The out-lines, each under its product in "GoodsComb.rmf".
    ADOqPrintDlt1.close();
    // The query was closed just above, so with no bill shown the out-lines of the previous one do
    // not stay open for printing.
    if (CurBillNo.isEmpty()) return;
    const bills::PrintQuery q = CombOutLinePrintQuery(business(), CurBillNo);
    ADOqPrintDlt1.setSql(q.Sql, q.Params);
}

QList<QPair<QString, db::Query*>> TFrmBillComb::ExtraPrintSets()
{
    // Handed out by address: the SQL and parameters are those PreparePrint last set, which is why
    // saving, finding and printing all go through it.
    return {{QStringLiteral("Rprintdlt1"), &ADOqPrintDlt1}};
}

// ------------------------------------------------------------------------------- lines

void TFrmBillComb::BindLineFields()
{
    // The handlers below are set after the base's and replace them on the same fields. The upper
    // grid gets its counterparts in openOutLines, so a change to the entry rules of one grid
    // usually belongs in both places.
    TMDIBaseBill::BindLineFields();
    auto bind = [this](const QString& name, const std::function<void(db::Field&, const QString&)>& handler) {
        if (db::Field* f = AdoqBillDlt.findField(name)) f->onSetText = handler;
    };
    bind(kQuantity, LineQuantitySetText);
    bind(kPrice, LineQuantitySetText);
    bind(QStringLiteral("QtyUnit"), LineQtyUnitSetText);
    auto storage = [this](db::Field& f, const QString& t) { LineStorageSetText(f, t); };
    bind(kStorageNo, storage);
    bind(kStorageName, storage);
}

void TFrmBillComb::FillDefaultPrice()
{
    // An in-line is filled from the stock of the in storage, an out-line in FillOutLinePrice from
    // that of the out storage; both pass the code and the shown name.
    FillLineFromStock(AdoqBillDlt, EditStorageIn->Hint, EditStorageIn->text());
}

void TFrmBillComb::FillOutLinePrice()
{
    FillLineFromStock(AdoqBillDlt1, EditStorageOut->Hint, EditStorageOut->text());
}

void TFrmBillComb::AdoqBillDlt1QuantitySetText(db::Field& field, const QString& text)
{
    // The three handlers of the upper grid forward to the rules used for the lower one, so
    // quantity, unit and storage behave alike in both.
    LineQuantitySetText(field, text);
}

void TFrmBillComb::AdoqBillDlt1QtyUnitSetText(db::Field& field, const QString& text)
{
    LineQtyUnitSetText(field, text);
}

void TFrmBillComb::AdoqBillDlt1StorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

QList<BillRecord> TFrmBillComb::OutLines() const
{
    return LinesOf(AdoqBillDlt1);
}

QList<QList<BillRecord>> TFrmBillComb::LinesToSave() const
{
    // In-lines first: they enter their storage before the out-lines leave theirs, as CombBillRules
    // expects.
    return {ScreenLines(), OutLines()};
}

void TFrmBillComb::BtOrderClick()
{
    if (State == 0) return;
    sales::TFrmSelectMixBill picker(this);
    ui::DialogService::exec(&picker);
    if (picker.SelectedBillNo.isEmpty()) return;
    const core::TAcctSettings& s = Session().AcctSettings;
    // The number of products made: a recipe for 2 pieces taken 5 times gives 10. Each material
    // quantity is multiplied by it, so 3 of a material become 30.
    const double batch = picker.ProcQty * picker.BatchQty;
    if (!AdoqBillDlt1.isActive()) openOutLines();
    // The materials from the recipe's own storages, at its reference cost.
    for (const BillRecord& r : sales::RecipeLines(business(), picker.SelectedBillNo)) {
        // The materials go in as one run in recipe order, with the product added to the lower grid
        // by the same click. CombOutLinePrintQuery depends on that order to find the product of
        // each out-line.
        startLine(AdoqBillDlt1);
        for (const char* f : {"GoodsId", "GoodsName", "Standard", "Model", "Factory", "Barcode", "StorageNo", "StorageName",
                              "Unit", "Unit1", "QtyRate"})
            setField(AdoqBillDlt1, QString::fromLatin1(f), r.value(QString::fromLatin1(f)));
        const double qty = r.number(kQuantity) * batch;
        // The price is rounded before it is multiplied, so the amount agrees with the price shown:
        // with two decimals, 1.256 becomes 1.26 and 30 pieces come to 37.8.
        const double price = core::RoundHalfAway(s.PriceDeci, r.number(kPrice));
        AdoqBillDlt1.fieldByName(kQuantity).setValue(qty);
        AdoqBillDlt1.fieldByName(kPrice).setValue(price);
        AdoqBillDlt1.fieldByName(kSums).setValue(price * qty);
        AdoqBillDlt1.post();
    }
    // The finished product into the in-storage, at the recipe's product price.
    if (!AdoqBillDlt.isActive()) OpenLines();
    const QString product = business()
                                .scalar(QStringLiteral("SELECT ProcGoodsId FROM GoodsMix WHERE BillNo = :b"),
                                        {{QStringLiteral(":b"), picker.SelectedBillNo}})
                                .toString();
    startLine(AdoqBillDlt);
    setField(AdoqBillDlt, kGoodsId, product);
    db::Statement st(business(), QStringLiteral("SELECT Name, Unit, Standard, Model, Factory FROM Goods WHERE Id = :g"));
    st.bind(QStringLiteral(":g"), product);
    if (st.step()) {
        // Values are paired with fields by position, so this list must keep the order of the
        // SELECT's columns. Goods without a row in Goods leave these fields untouched.
        int i = 0;
        for (const char* f : {"GoodsName", "Unit", "Standard", "Model", "Factory"})
            setField(AdoqBillDlt, QString::fromLatin1(f), st.value(i++));
    }
    setField(AdoqBillDlt, kStorageNo, EditStorageIn->Hint);
    // Text without a confirmed code is not taken over as a storage name. A line left without a
    // storage gets the header's at saving.
    setField(AdoqBillDlt, kStorageName, EditStorageIn->Hint.isEmpty() ? QString() : EditStorageIn->text());
    AdoqBillDlt.fieldByName(kQuantity).setValue(batch);
    AdoqBillDlt.fieldByName(kPrice).setValue(picker.ProcPrice);
    AdoqBillDlt.fieldByName(kSums).setValue(picker.ProcPrice * batch);
    AdoqBillDlt.post();
}

// ------------------------------------------------------------------------------- save

bool TFrmBillComb::CheckBeforeSave()
{
    // Posts the open row here too, so the checks and the saved lines see the same values even when
    // this is reached by another way than BtSaveClick.
    if (AdoqBillDlt1.isActive() && AdoqBillDlt1.isEditing()) AdoqBillDlt1.post();
    CombBillCheckInput in;
    in.Dates = DateTime->date();
    in.StorageOutText = EditStorageOut->text();
    in.StorageInText = EditStorageIn->text();
    // The number makes CheckCombBill give the stored quantities back first. With 2 in stock, a
    // stored out-line of 5 raised to 6 changes the stock by -6 + 5 = -1 and passes; counted as a
    // new bill it would need 6 and be refused.
    in.StoredBillNo = State == 2 ? CurBillNo : QString();
    in.OutLines = withStorage(OutLines(), EditStorageOut->Hint);
    in.InLines = withStorage(ScreenLines(), EditStorageIn->Hint);
    QList<PendingStockRow> pending;
    // A refusal returns before Rules is touched. The cost prices the clerk gave are collected in
    // the local list and handed on at the end.
    if (!CheckCombBill(business(), in, CostPricePrompt(this), pending)) return false;
    // Has to run before Edit2 is read below, since the in total is taken back from that box's
    // text.
    RecomputeSums();
    CombBillHeader& h = Rules.Header;
    // Starts from a blank header, so that nothing of a bill saved earlier in this form can carry
    // over.
    h = CombBillHeader();
    h.Dates = DateTime->date();
    h.OriginalNo = EditOriginal->text();
    h.Clerk = EditClerk->Hint;
    // The ledger text prints this name, so a typed name that was not resolved to a clerk's code is
    // left out.
    h.ClerkName = EditClerk->Hint.isEmpty() ? QString() : EditClerk->text();
    h.Department = EditDept->text();
    h.Remark = EditRemark->text();
    h.StorageOut = EditStorageOut->Hint;
    h.StorageIn = EditStorageIn->Hint;
    h.TotalInSum = bills::typed(Edit2->text());
    h.TotalOutSum = core::RoundHalfAway(4, DBSumList2->SumValue(kSums));
    // No stock row exists yet at this point; WriteMaster creates them within the save.
    Rules.PendingStockRows = pending;
    return true;
}

bool TFrmBillComb::CheckBeforeDelete()
{
    return CheckCombBillDelete(business(), CurBillNo);
}

// ------------------------------------------------------------------------------- layout

void TFrmBillComb::Nbgsave1Click()
{
    bills::SaveGridLayoutCommand(ModuleCode, *DBGrid2, kCombOutTable);
}

void TFrmBillComb::Nbgshow1Click()
{
    // Abort leaves the handler at once, so the columns are rebuilt only after the right was
    // granted and a choice was made.
    if (!core::CheckRight(ModuleCode, QStringLiteral("RFace"), true)) sys::Abort();
    if (!framework::ChooseTableColumns(kCombOutTable)) sys::Abort();
    buildOutColumns(true);
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillComb::SpeedButton1Click()
{
    // Nothing needs refreshing after the pick, because LineEntry2 reads the out storage from Hint
    // when it needs it.
    pickInto<framework::TFrmFindStorage>(this, EditStorageOut, [this](framework::TFrmFindStorage& p) {
        EditStorageOut->SetCodeAndName(p.SelectedId, nameOf("Storage", p.SelectedId));
    });
}

void TFrmBillComb::SpeedButton3Click()
{
    PickStorageInto(EditStorageIn);
}

void TFrmBillComb::SpeedButton4Click()
{
    PickStaffInto(EditClerk, EditDept);
}

void TFrmBillComb::SpeedButton2Click()
{
    PickDepartmentInto(EditDept);
}

void TFrmBillComb::EditStorageInExit()
{
    CurStorageNo = EditStorageIn->Hint;
}

bool TFrmBillComb::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    bool handled = false;
    ui::runHandler([&] {
        if (key == Qt::Key_Escape) {
            Close();
            handled = true;
            return;
        }
        // Maps the boxes that have a lookup to their picker. The department has a button but is
        // not listed here, so the picker keys do nothing special in it.
        void (TFrmBillComb::*picker)() = w == EditStorageOut ? &TFrmBillComb::SpeedButton1Click
                                         : w == EditStorageIn ? &TFrmBillComb::SpeedButton3Click
                                         : w == EditClerk     ? &TFrmBillComb::SpeedButton4Click
                                                              : nullptr;
        if (picker && bills::isPickerKey(e)) {
            (this->*picker)();
            handled = true;
            return;
        }
        if (!bills::isEnter(key)) return;
        if (picker) {
            // Enter resolves the typed text, with the same picker as a fallback. The department
            // follows the clerk only if one was found.
            const bool found = LookupOrPick(static_cast<TMyEdit*>(w), QString(), [this, picker] { (this->*picker)(); });
            if (w == EditClerk && found) EditDept->setText(bills::departmentOf(EditClerk->Hint));
            // CurStorageNo is refreshed here, before the focus moves on to the next box.
            if (w == EditStorageIn) EditStorageInExit();
        }
        // The remark is the last header box, so Enter goes on to the goods cell of the upper grid
        // instead of stepping through the header again.
        if (w == EditRemark)
            focusOutGoods();
        else
            StepFocus(headerOrder(), w, true);
        handled = true;
    });
    // Keys not dealt with above, such as ordinary typing, go on to the base's filter.
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

} // namespace stock
