#pragma once
// "进销存汇总帐": opening, in, out and closing per goods item over a period, for all storages or
// one, from the saved queries StkStockTotal and StkStockTotal1 (the stock-at-a-date rule); the
// goods, category and "不显示数量都为0的商品" filters apply to the fetched rows, and the footers
// total what is shown. A row drills into the stock ledger for the same period and storage.

#include "framework/bases/DescribedQuery.h"
#include "framework/scratch/ScratchTable.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {

class PeriodConditionBox;

class TFrmStockTotal : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmStockTotal(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void SetupForm() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    // The menu's opening: the business month, the goods whose four quantities are all 0 hidden.
    void OpenFromMenu();
    // "查询确定".
    void BtFindClick() override;
    void BtClearClick();
    void BtStorageClick();
    void BtGoodsClick();
    void RadioClick();
    // "查看明细" and the double click.
    void BtLookClick();
    // The totals over a period and storage (empty: all) with the rows filtered as given (the
    // assets analysis opens the window this way too).
    void RunTotals(const QDate& from, const QDate& to, const QString& storage,
                   std::function<bool(db::DataSet&)> filter);

    PeriodConditionBox* Conditions;
    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QLineEdit* EditStorage;
    QLineEdit* EditGoods;
    QToolButton* BtStorage;
    QToolButton* BtGoods;
    QRadioButton* Radio1; // "按商品编码"
    QRadioButton* Radio2; // "按商品类别"
    QCheckBox* ChkSelect;
    QPushButton* BtQuery;
    QPushButton* BtClear;
    QAction* BtLookLedger;

private:
    framework::ScratchTable m_scratch; // TempStockTotal: only ever emptied
};

} // namespace ledgers
