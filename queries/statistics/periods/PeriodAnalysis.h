#pragma once
// The frame of the two period analyses, "经营状况分析(时间段)" and "资产负债分析(时间段)": the
// period on the window ("日期从：" … "到", "查询"), the rows written into the scratch table
// TmpMonstat (ItemName, ItemSum, TotalSum) and listed in the order written, the detail button and
// the double click on a row.
//
// What it keeps true:
// - Each window owns its rows of TmpMonstat: the two analyses, and two windows on one
//   workstation, never see each other's rows.
// - A refill is computed first and written in one savepoint: when anything fails the window keeps
//   the rows it showed, the error is shown, and the wait form is gone.
// - Opening refills for the business month; a window brought forward keeps its rows.

#include "framework/bases/DescribedQuery.h"
#include "framework/scratch/ScratchTable.h"

#include <QVariant>

class QPushButton;

namespace ui {
class DateEdit;
}

namespace queries {

class TPeriodAnalysis : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TPeriodAnalysis(const framework::QueryDescription& description, const QString& lookCaption, QWidget* parent);

    void SetupForm() override;
    // "查询": the browse right, the period caption, the refill.
    void BtFindClick() override;
    // The detail of the current row (the detail button and the double click).
    virtual void BtLookClick() = 0;

    // "日期: 从<from> 到 <to>" of the pickers.
    QString PeriodCaption() const;
    // ItemName of the current row (empty on an empty list).
    QString CurrentItem();

    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QPushButton* BitBtn1;

protected:
    struct Row {
        QString itemName;
        QVariant itemSum;
        QVariant totalSum;
    };
    // The rows of the pickers' period, computed without writing anything.
    virtual QList<Row> Compute(const QDate& from, const QDate& to) = 0;
    // Computes and writes the rows under the wait form, then lists them.
    void Refill();

    framework::ScratchTable Scratch;
};

} // namespace queries
