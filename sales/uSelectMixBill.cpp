/*
 * Lets the user search the recipes and choose one, together with the quantity to make. SetupForm
 * loads a first list, the search button runs the query again with both filter boxes, and typing in
 * the number box narrows the loaded rows without a new query. A choice by double click, Enter or
 * the OK button goes through takeCurrent, which checks the quantity and copies the current row
 * into the public result members. Those members are plain copies, so the caller can read them
 * after the dialog has ended.
 */
#include "sales/uSelectMixBill.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/layouts/GridLayout.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Handlers.h"
#include "sales/DialogColumns.h"
#include "sales/SalesPickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}


} // namespace

TFrmSelectMixBill::TFrmSelectMixBill(QWidget* parent) : TFrmBaseD(parent), AdoqMix(&business()), DsMix(&AdoqMix)
{
    setObjectName(QStringLiteral("FrmSelectMixBill"));
    setWindowTitle(QStringLiteral("调配料单"));
    auto* top = new QWidget(this);
    top->setAutoFillBackground(true);
    QPalette p = top->palette();
    p.setColor(QPalette::Window, QColor(220, 232, 251));
    top->setPalette(p);
    setPalette(p);
    EditProcGoods = new QLineEdit(top);
    EditBillNo = new QLineEdit(top);
    EditBatch = new QLineEdit(QStringLiteral("1"), top);
    bt_find = new QPushButton(QStringLiteral("查询"), top);
    framework::FieldGrid grid(top, 3);
    grid.add(QStringLiteral("成品编码/名称:"), EditProcGoods);
    grid.add(QStringLiteral("单号/自编号:"), EditBillNo);
    grid.addWide(bt_find, 1);
    LbBatch = grid.add(QStringLiteral("本次配料成品数量:"), EditBatch);
    AdoqMix.setBatchMode(true);
    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsMix);
    DBGrid1->SetFixedColor(QColor(242, 228, 185));
    framework::BuildGridColumns(*DBGrid1, DialogColumns({{"ProcGoodsId", "成品编码", 90}, {"GoodsName", "成品名称", 150},
                                           {"BillNo", "单号", 110}, {"OriginalNo", "自编号", 90},
                                           {"ProcQty", "成品数量", 80}}));
    bt_ok = new QPushButton(QStringLiteral("确定"), this);
    bt_cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {bt_find, bt_ok, bt_cancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(620, 420);
    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmSelectMixBill::bt_findClick);
    ui::onEvent(bt_ok, &QPushButton::clicked, this, &TFrmSelectMixBill::bt_okClick);
    ui::onEvent(bt_cancel, &QPushButton::clicked, this, &TFrmSelectMixBill::bt_cancelClick);
    ui::onEvent(EditBillNo, &QLineEdit::textChanged, this, &TFrmSelectMixBill::EditProcGoodsChange);
    DBGrid1->OnDblClick = [this](QObject*) {
        ui::runHandler([this] {
            // With no rows or an unreadable quantity takeCurrent returns false and the dialog
            // stays open.
            if (takeCurrent()) SetModalResult(QDialog::Accepted);
        });
    };
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is passed by reference; setting it to zero marks Enter as dealt with, so the
            // grid does not act on it too.
            key = 0;
            ui::runHandler([this] { bt_okClick(); });
        }
    };
}

TFrmSelectMixBill::~TFrmSelectMixBill() = default;

void TFrmSelectMixBill::SetupForm()
{
    TFrmBaseD::SetupForm();
    const SqlWithCondition q = RecipesQuery(QString(), QString());
    AdoqMix.close();
    AdoqMix.setSql(q.Sql, q.Where, q.Tail);
    AdoqMix.open();
    EditProcGoods->setFocus(Qt::OtherFocusReason);
}

bool TFrmSelectMixBill::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool filterBox = focusWidget() == EditProcGoods || focusWidget() == EditBillNo;
    if (filterBox && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)) {
        // The first Enter moves from the filter box to the list, and a second one, now handled by
        // the grid, confirms the current recipe. Returning true ends the key here; in the batch
        // box the same keys go on to the base form.
        DBGrid1->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TFrmBaseD::FormKeyDown(key, shift);
}

void TFrmSelectMixBill::bt_findClick()
{
    const SqlWithCondition q = RecipesQuery(EditProcGoods->text(), EditBillNo->text());
    AdoqMix.close();
    AdoqMix.setSql(q.Sql, q.Where, q.Tail);
    AdoqMix.open();
}

void TFrmSelectMixBill::EditProcGoodsChange()
{
    // The loaded list narrowed by the product box, as the number box is typed in.
    const QString product = EditProcGoods->text().trimmed();
    if (!AdoqMix.isActive()) return;
    if (product.isEmpty()) {
        // An empty product box switches the filter off and shows the loaded rows again.
        AdoqMix.setFiltered(false);
        return;
    }
    // The product text is captured by value because the filter runs after this method has
    // returned. Matching ignores case and accepts the text anywhere in the code: "ab" keeps
    // "XAB01" and drops "XA01".
    AdoqMix.onFilterRecord = [product](db::DataSet& ds) {
        return ds.fieldByName(QStringLiteral("ProcGoodsId")).asString().contains(product, Qt::CaseInsensitive);
    };
    AdoqMix.setFiltered(true);
}

// Copies the current recipe into the result members. It returns false, with the members untouched,
// when there is no row or the quantity cannot be read.
bool TFrmSelectMixBill::takeCurrent()
{
    if (!AdoqMix.isActive() || AdoqMix.isEmpty()) return false;
    bool ok = false;
    const double batch = EditBatch->text().trimmed().toDouble(&ok);
    // The quantity matters when the caller left its box in place: "2.5" gives BatchQty 2.5, while
    // "abc" or a blank box brings up the message. With the box hidden BatchQty is 1. isHidden is
    // used because it tells whether the box itself was hidden, whereas isVisible would also depend
    // on the window being on screen.
    if (!EditBatch->isHidden() && !ok) {
        core::ShowInfo(QStringLiteral("请输入本次配料成品数量!"));
        return false;
    }
    SelectedBillNo = AdoqMix.fieldByName(QStringLiteral("BillNo")).asString();
    ProcQty = AdoqMix.fieldByName(QStringLiteral("ProcQty")).asFloat();
    ProcPrice = AdoqMix.fieldByName(QStringLiteral("ProcPrice")).asFloat();
    BatchQty = EditBatch->isHidden() ? 1.0 : batch;
    return true;
}

void TFrmSelectMixBill::bt_okClick()
{
    // With rows in the list, a failed takeCurrent keeps the dialog open. With none, takeCurrent is
    // not called and the dialog is accepted with SelectedBillNo unchanged, which in a new dialog
    // is empty and means nothing chosen.
    if (AdoqMix.isActive() && !AdoqMix.isEmpty() && !takeCurrent()) return;
    SetModalResult(QDialog::Accepted);
}

void TFrmSelectMixBill::bt_cancelClick()
{
    // Cleared so that a number taken earlier cannot be read as a choice after a cancel.
    SelectedBillNo.clear();
    AdoqMix.close();
    SetModalResult(QDialog::Rejected);
}

} // namespace sales
