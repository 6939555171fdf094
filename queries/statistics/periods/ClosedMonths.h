#pragma once
// The lists of what the month closing stored for each closed month ("月业务金额统计",
// "月经营状况分析", "月资产负债统计"): every stored month when opened, narrowed by "查询" to a
// year, a month number, or both, typed into the condition group ("年份:", "月份:").
//
// What it keeps true:
// - The year and month reach the statement only as bound whole numbers: a text that is not a
//   whole number within its spin's range is refused with a message before any statement runs,
//   and the list and the captions stay as they were.
// - An empty (or blank) edit sets no condition; the caption text names what was filled.
// - The months are listed by year and month.

#include "framework/bases/DescribedQuery.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace queries {

class TClosedMonths : public framework::TDescribedQuery {
    Q_OBJECT
public:
    // `table`: the month table listed; `unsummed`: the columns without a footer sum, the others
    // summed (empty: only the base's footers).
    TClosedMonths(const framework::QueryDescription& description, const QString& table, const QStringList& unsummed,
                  QWidget* parent);

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    // "查询".
    void BtFindClick() override;

    QGroupBox* GroupBox1;
    QLineEdit* EditYear;
    QSpinBox* UpDown1;
    QLineEdit* EditMonth;
    QSpinBox* UpDown2;
    QPushButton* BitBtn1;

private:
    void list(const db::Condition& condition);

    QString m_table;
    QStringList m_unsummed;
};

} // namespace queries
