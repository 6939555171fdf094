#pragma once
// "调配料单": the recipes (each with at least one line) to choose one from. The caller may hide
// the batch box, runs the dialog and reads SelectedBillNo (empty: nothing chosen), ProcQty,
// ProcPrice and BatchQty; the lines of the recipe come from QueryMix (RecipeLines). Reads only.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace sales {

class TFrmSelectMixBill : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSelectMixBill(QWidget* parent = nullptr);
    ~TFrmSelectMixBill() override;

    QString SelectedBillNo;
    double ProcQty = 0;
    double ProcPrice = 0;
    double BatchQty = 1;

    QLineEdit* EditProcGoods; // "成品编码/名称:"
    QLineEdit* EditBillNo;    // "单号/自编号:"
    QLabel* LbBatch;
    QLineEdit* EditBatch;     // "本次配料成品数量:"
    qv::TDBGridEh* DBGrid1;
    QPushButton* bt_find;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    db::Query AdoqMix;
    db::DataSource DsMix;

    void SetupForm() override;
    // Enter or Down in a filter box goes to the list of recipes.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void bt_findClick();
    void bt_okClick();
    void bt_cancelClick();
    void EditProcGoodsChange();

private:
    bool takeCurrent();
};

} // namespace sales
