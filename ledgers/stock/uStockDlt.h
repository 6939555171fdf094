#pragma once
// "进销存明细帐": the stock ledger of a goods item for a period, in one storage or all, built into
// the window's own rows of TempStockDlt (GoodsLedger.h) and shown from there; a movement opens
// its bill read-only. The conditions sit on the window; "按时间顺序重新修复成本价" runs the cost
// repair (CostRepair.h) for the chosen goods item and storage. The stock windows, the totals and
// the distribution drill into it through OpenStockLedger.

#include "framework/bases/DescribedQuery.h"
#include "ledgers/stock/GoodsLedger.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {

class PeriodConditionBox;

class TFrmStockDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmStockDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    // "查询确定".
    void BtFindClick() override;
    // "清理数据".
    void BtClearClick();
    // "按时间顺序重新修复成本价": the repair, then the ledger listed again.
    void SbtXfCostClick();
    // The repair with its guards and messages; true when it ran through.
    bool RepairCost();
    void BtStorageClick();
    void BtGoodsClick();

    // A drill from another window: the period, the goods edit (name, code as hint), the storage
    // edit (text, Id as hint; empty: all storages), the ledger of that one item rebuilt and shown.
    void ShowLedgerOf(const LedgerGoods& goods, const QString& storageText, const QString& storageId,
                      const QDate& from, const QDate& to);

    PeriodConditionBox* Conditions;
    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QLineEdit* EditStorage;
    QLineEdit* EditGoods;
    QToolButton* BtStorage;
    QToolButton* BtGoods;
    QPushButton* BtQuery;
    QPushButton* BtClear;
    QPushButton* SbtXfCost;

    GoodsLedgerTable Ledger;

private:
    void openGrid();

    int m_typeWidth = 0; // the "类型" column as its layout sets it
};

// The ledger window (browse right of FrmStockDlt checked; refused: null) brought forward with the
// ledger of one goods item, as the drills of the stock windows open it.
TFrmStockDlt* OpenStockLedger(const LedgerGoods& goods, const QString& storageText, const QString& storageId,
                              const QDate& from, const QDate& to);

} // namespace ledgers
