/*
 * Lists the stored opening entries with the total of their amounts and opens the dialogs that add,
 * correct and filter them. SetupForm loads the list with an empty condition and then switches on
 * m_sums, whose callback fills EditSum. Adding and filtering reload through ShowSelection, while a
 * correction works directly on the list's own dataset. AnyMonthClosed is tested when the buttons
 * are set up and again when an edit or delete is carried out.
 */
#include "stock/count/uFirstStock.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "library/grids/DBSumList.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "stock/count/FirstStockRules.h"
#include "stock/count/uBillFirstStock.h"
#include "stock/count/uFirstStockEdit.h"
#include "stock/count/uStockFirstCond1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stock {

using core::Session;

TFrmFirstStock::TFrmFirstStock(QWidget* parent) : TMDIBaseData(parent), m_sums(std::make_unique<qv::TDBSumList>())
{
    setObjectName(QStringLiteral("FrmFirstStock"));
    setWindowTitle(QStringLiteral("期初库存"));
    Panel1->hide();
    EditSum = new QLineEdit(Panel3);
    EditSum->setReadOnly(true);
    EditSum->setFixedWidth(120);
    FooterRow()->addWidget(new QLabel(QStringLiteral("成本金额 ："), Panel3));
    FooterRow()->addWidget(EditSum);
    m_sums->SetDataSet(&ADOqData);
    m_sums->Add(QStringLiteral("Sums"));
    // Runs on each change of the sums. The total is rounded as a whole, to the amount decimals of
    // the settings: with SumDeci 2, 10.346 is shown as 10.35.
    m_sums->OnSumListChanged = [this](qv::TDBSumList& l) {
        EditSum->setText(sys::floatToStr(core::RoundHalfAway(Session().AcctSettings.SumDeci, l.SumValue(QStringLiteral("Sums")))));
    };
}

TFrmFirstStock::~TFrmFirstStock()
{
    // Detached first, so that changes to the dataset while the window is torn down no longer reach
    // the callback and EditSum.
    m_sums->SetDataSet(nullptr);
}

void TFrmFirstStock::SetupForm()
{
    TMDIBaseData::SetupForm();
    ShowSelection(db::WhereText());
    ReportFile = QStringLiteral("FirstStock.rmf");
    m_sums->SetActive(true);
    // A closed month fixes the openings it was computed from.
    BtEdit->setEnabled(!Session().AnyMonthClosed);
    BtDelete->setEnabled(!Session().AnyMonthClosed);
}

bool TFrmFirstStock::CheckBeforeDelete()
{
    return !Session().AnyMonthClosed && ADOqData.isActive() && !ADOqData.isEmpty();
}

// The goods and storage codes are read from the current row, so the list must still stand on the
// entry being deleted.
void TFrmFirstStock::DeleteRelated()
{
    RemoveOpeningFromStock(core::DMData()->ADOConnection1, ADOqData.fieldByName(QStringLiteral("GoodsId")).asString(),
                           ADOqData.fieldByName(QStringLiteral("StorageNo")).asString());
}

void TFrmFirstStock::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    // Remembered before the reload below, which loses the position. The reload keeps the filter in
    // force, so a new entry outside it does not appear.
    const QString current = CurrentCode();
    {
        TFrmBillFirstStock batch(this);
        ui::DialogService::exec(&batch);
    }
    ShowSelection(WhereText);
    LocateCode(current);
}

void TFrmFirstStock::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    if (Session().AnyMonthClosed || !ADOqData.isActive() || ADOqData.isEmpty()) return;
    const QString current = CurrentCode();
    {
        TFrmFirstStockEdit dialog(this);
        dialog.EditMode = 2;
        // The dialog edits the list's current row in place, which is why the list is not reloaded
        // afterwards.
        dialog.DSEdit.setDataSet(&ADOqData);
        ui::DialogService::exec(&dialog);
    }
    LocateCode(current);
}

void TFrmFirstStock::BtPrintClick()
{
    RequireRight("RPrint");
    BuildPrintQuery(false); // the selection as it stands now
    N4Click();
}

void TFrmFirstStock::BtFindClick()
{
    RequireRight("RBrow");
    TFrmStockFirstCond1 dialog(this);
    // Cancelling keeps both the rows and the filter as they were.
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    ShowSelection(dialog.WhereText);
}

} // namespace stock
