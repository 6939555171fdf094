#pragma once
// The conditions that the stock ledger and the stock totals carry on the window itself (group
// "查询条件"): the period, a storage and a goods item, each edit with its picker button. An edit
// keeps a text and, in its hint, the Id its picker or a drill set; typing leaves the hint alone.

#include <QGroupBox>

class QGridLayout;
class QLineEdit;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace ledgers {

class PeriodConditionBox : public QGroupBox {
    Q_OBJECT
public:
    PeriodConditionBox(const QString& goodsLabel, QWidget* parent);

    ui::DateEdit* DateFrom;
    ui::DateEdit* DateTo;
    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QLineEdit* EditGoods;
    QToolButton* BtGoods;
    QGridLayout* Grid;

    // The business month: its first day to the business date.
    void ResetPeriod();
    // "日期: 从<from> 到 <to>".
    QString DateCaption() const;
    // The storage picker: the name into the edit, the Id into its hint.
    void PickStorage();

    // Enter in an edit or a date moves to the next control of the window; true when it did.
    static bool FocusNextOnEnter(QWidget* window, int key);
    static QString Hint(const QLineEdit* edit);
    static void SetPicked(QLineEdit* edit, const QString& text, const QString& hint);
};

} // namespace ledgers
