#pragma once
// The base of the condition dialogs of the queries: it returns a condition for the query's
// WHERE clause (values bound, never spliced) and a readable summary of the chosen filters.

#include "core/uBaseD.h"
#include "platform/db/Condition.h"
#include "platform/ui/DateEdit.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace framework {

class TFrmBaseCond : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmBaseCond(QWidget* parent = nullptr);

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    // Builds WhereText and CaptionText; descendants override and call SetModalResult(Accepted).
    virtual void BtConfirmClick();
    void BtCancelClick();

    // The period test every dated dialog starts with: Dates from DateFrom to DateTo (whole days).
    db::Condition PeriodCondition(const QString& column = QStringLiteral("Dates")) const;
    // The same test for any two dates (the bill finder's range).
    static db::Condition PeriodCondition(const QDate& from, const QDate& to,
                                         const QString& column = QStringLiteral("Dates"));
    // "日期: 从2024-03-01 到 2024-03-31".
    QString DateCaption() const;

    db::WhereText WhereText;
    QString CaptionText;
    QLabel* LbHint;
    QWidget* Panel1;
    ui::DateEdit* DateFrom = nullptr; // created by dated descendants through AddPeriod()
    ui::DateEdit* DateTo = nullptr;
    QPushButton* BtConfirm;
    QPushButton* BtCancel;

protected:
    // Adds the two period pickers to Panel1's layout.
    void AddPeriod();
    // A row of Panel1's layout: the label, the field across the middle and, when given, a picker
    // button at the end.
    void AddRow(const QString& label, QWidget* field, QWidget* button = nullptr);
    // Switches side by side in a row of their own under the fields; the first is chosen.
    void AddChoices(std::initializer_list<QRadioButton*> choices);
};

} // namespace framework
