#pragma once
// "启动报警": what needs attention when work begins, in four lists (AlertLists.h) chosen by the
// buttons on the left: shortage, overstock, cost deviation, overdue receivables. Each list has its
// condition box and column layout; the box of the shown list stands alone. The main window opens
// it after login when the set asks for it, the menu item "启动报警" at any time.
//
// From the cost list "进调价单" turns the listed stock, from the current row to the last, into a
// new cost-price adjustment of the box's storage and closes the alerts; from the receivables list
// "查看单据" opens the sales bill of the row read-only, whatever its month.
//
// What it keeps true:
// - Each search rebuilds its condition from the boxes as they stand; a failed search leaves the
//   window open.
// - Printing and export ask the print right of the window's module, the layout menu its layout
//   right; the layout saved and chosen is the shown list's.

#include "framework/bases/uBaseQuery.h"
#include "ledgers/alerts/AlertLists.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {

class TFrmMainAlert : public framework::TMDIBaseQuery {
    Q_OBJECT
public:
    explicit TFrmMainAlert(QWidget* parent = nullptr);

    AlertKind Kind() const { return m_kind; }
    const QString& LayoutCode() const { return TableCode; }
    // The conditions of the boxes as they stand.
    AlertConditions Conditions() const;

    void SetupForm() override;
    // A kind button: its layout, title and box; every kind but the cost deviation searches at once.
    void ShowKind(AlertKind kind);
    void SbtFindClick();
    void SbtClearClick();
    void SpeedButtonGoodsClick();
    void SpeedButtonStorageClick();
    void SpeedButtonStorage1Click();
    void SpeedButtonClientSortClick();
    void SpeedButtonClientClick();
    void BtChgPriceClick();
    void btLookClick();
    // "界面控制": the column chooser of the shown list's layout.
    void ChooseColumns();

    QPushButton* SbtStock2; // 库存缺货报警
    QPushButton* SbtStock1; // 库存超储报警
    QPushButton* SbtStock3; // 库存成本偏差报警
    QPushButton* SbtNotGet; // 超期应收款
    QLabel* LbCap;
    QPushButton* SbtFind;
    QPushButton* SbtClear;
    QAction* btLook;

    QGroupBox* GRB1;
    QLineEdit* EditGoods;
    QToolButton* SpeedButtonGoods;
    QRadioButton* Radio1;
    QRadioButton* Radio2;
    QLineEdit* EditStorage;
    QToolButton* SpeedButtonStorage;
    QGroupBox* Rg1; // 超储条件
    QRadioButton* Rg1Limit;
    QRadioButton* Rg1Quantity;
    QDoubleSpinBox* Editqty;
    QGroupBox* Rg2; // 缺货条件
    QRadioButton* Rg2Limit;
    QRadioButton* Rg2Quantity;
    QDoubleSpinBox* EditQty2;

    QGroupBox* GRB2;
    QLineEdit* EditStorage1;
    QToolButton* SpeedButtonStorage1;
    QDoubleSpinBox* Editpc;
    QPushButton* BtChgPrice;

    QGroupBox* GRB3;
    QLineEdit* EditClientSort;
    QToolButton* SpeedButtonClientSort;
    QLineEdit* EditClient;
    QToolButton* SpeedButtonClient;
    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;

private:
    void buildLimitBox();
    void buildCostBox();
    void buildReceivablesBox();

    AlertKind m_kind = AlertKind::Shortage;
};

} // namespace ledgers
