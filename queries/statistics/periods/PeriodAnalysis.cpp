/*
 * Runs a period report in two stages: a subclass computes the rows, then Refill writes them to the
 * scratch table and reopens ADOQueryBill on them. SetupForm and BtFindClick both set DateCaption
 * from the pickers and call Refill, so caption and rows describe the same period. The toolbar
 * action and the double click both lead to the subclass's BtLookClick, which finds its row through
 * CurrentItem.
 */
#include "queries/statistics/periods/PeriodAnalysis.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/uShowMess.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace queries {

namespace {

// These names must agree with the column definitions given to Scratch in the constructor and with
// the parameter names appended in Refill.
const QStringList kColumns = {QStringLiteral("ItemName"), QStringLiteral("ItemSum"), QStringLiteral("TotalSum")};

} // namespace

TPeriodAnalysis::TPeriodAnalysis(const framework::QueryDescription& description, const QString& lookCaption,
                                 QWidget* parent)
    : TDescribedQuery(description, parent),
      Scratch(core::DMData()->ADOConnection1, QStringLiteral("TmpMonstat"),
              QStringLiteral("ItemName VARCHAR(60), ItemSum DOUBLE PRECISION, TotalSum DOUBLE PRECISION"))
{
    auto* conditions = new QWidget(Panel1);
    auto* row = new QHBoxLayout(conditions);
    row->setContentsMargins(0, 0, 0, 0);
    DateFrom = new ui::DateEdit(conditions);
    DateTo = new ui::DateEdit(conditions);
    BitBtn1 = new QPushButton(QStringLiteral("查询"), conditions);
    DateFrom->setMinimumWidth(110);
    DateTo->setMinimumWidth(110);
    row->addWidget(new QLabel(QStringLiteral("日期从："), conditions));
    row->addWidget(DateFrom);
    row->addWidget(new QLabel(QStringLiteral("到"), conditions));
    row->addWidget(DateTo);
    row->addWidget(BitBtn1);
    // The pickers keep their width; the period caption beside them gives way.
    conditions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, conditions);
    BtFind->setVisible(false);

    BtLook = new QAction(lookCaption, ToolBar1);
    // The action goes before the third one on the bar. With fewer than three actions value(2)
    // yields null, and insertAction then appends it at the end.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLook);
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细帐"));
    // A short list of labelled figures: rows as high as the font needs, so the whole report
    // fits the window.
    DBGridEh1->SetDefaultRowHeight(20);
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    ui::onEvent(BtLook, &QAction::triggered, this, [this] { BtLookClick(); });
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BtFindClick(); });
    resize(640, 520);
}

void TPeriodAnalysis::SetupForm()
{
    TDescribedQuery::SetupForm();
    const QDate today = core::Session().BusinessDate;
    // The default period runs from the first of the business month to the business date: for 17
    // May it is 1 May to 17 May.
    DateFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTo->setDate(today);
    DateCaption = PeriodCaption();
    Refill();
}

void TPeriodAnalysis::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    WhereText = db::WhereText();
    CaptionText.clear();
    DateCaption = PeriodCaption();
    LbCaption->setText(DateCaption);
    Refill();
}

QString TPeriodAnalysis::PeriodCaption() const
{
    return QStringLiteral("日期: 从") + sys::dateToStr(DateFrom->date()) + QStringLiteral(" 到 ") +
           sys::dateToStr(DateTo->date());
}

QString TPeriodAnalysis::CurrentItem()
{
    // A closed or empty query has no current row to read, so this test comes before the field
    // access.
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return QString();
    return ADOQueryBill.fieldByName(QStringLiteral("ItemName")).asString();
}

void TPeriodAnalysis::Refill()
{
    // The wait form is a local object, so it is destroyed on every way out, including an exception
    // from the computation or the write.
    framework::TFrmShowMess wait(this);
    wait.ShowNow();
    // Computing comes first because an exception here leaves before the scratch rows are rewritten
    // and before the shown query is closed.
    const QList<Row> rows = Compute(DateFrom->date(), DateTo->date());
    Scratch.Refill([&] {
        for (const Row& r : rows)
            Scratch.Append({{QStringLiteral(":ItemName"), r.itemName},
                            {QStringLiteral(":ItemSum"), r.itemSum},
                            {QStringLiteral(":TotalSum"), r.totalSum}});
    });
    // The query is closed and reopened after the write has succeeded. The select text and
    // OwnerParam belong together: the parameter limits the list to this window's rows.
    ADOQueryBill.close();
    ADOQueryBill.setSql(Scratch.SelectSql(kColumns.join(QStringLiteral(", "))), Scratch.OwnerParam());
    ADOQueryBill.open();
    // The reopened list is in the order written, so a sort field remembered from the previous list
    // no longer applies.
    SortField.clear();
}

} // namespace queries
