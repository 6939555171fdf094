#pragma once
// "单据查询": the sales bill a sales return answers, on the frame of the return finders. It reads
// only the saved query QueryOutDlt. The caller may preset a client (PresetClient and
// PresetClientName), runs the dialog, reads SelectedBillNo (empty: nothing chosen),
// SelectedClient, SelectedClientName and the ticked rows of AdoqLines, then releases it.
//
// What it keeps true:
// - Each bill is listed once, newest number first, when any of its lines matches the filters;
//   the filters are one condition whose typed values reach SQL only as bound values.
// - Each line offers what is left to return of it (its quantity less every earlier return) and
//   carries its Id as OutLineId; lines returned in full are not offered.

#include "bills/finder/uFindSourceBill.h"

namespace db {
class Condition;
}

namespace sales {

class TFrmFindOutBill : public bills::TFrmFindSourceBill {
    Q_OBJECT
public:
    explicit TFrmFindOutBill(QWidget* parent = nullptr);

    // In: an optional client the list starts with.
    QString PresetClient;
    QString PresetClientName;
    // Out: the chosen bill's client (empty when nothing was confirmed).
    QString SelectedClient;
    QString SelectedClientName;

    void SetupForm() override;
    void SBtObjClick() override;

protected:
    void ListBills(bool withConditions) override;
    void LoadLines(const QString& billNo) override;
    void TakePartner(bool chosen) override;
};

} // namespace sales
