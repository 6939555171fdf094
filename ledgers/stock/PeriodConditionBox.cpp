/*
 * Lays out the period, storage and goods inputs in one grid and gives the embedding window small
 * helpers over them. What the user reads and the Id behind it travel together: SetPicked writes
 * the text and puts the Id in the tooltip, and Hint reads that Id back when a query is built. The
 * constructor connects no signals, so the owner wires the picker buttons itself.
 */
#include "ledgers/stock/PeriodConditionBox.h"

#include "bills/base/HeaderEdits.h"
#include "core/uFunction.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ledgers {

PeriodConditionBox::PeriodConditionBox(const QString& goodsLabel, QWidget* parent)
    : QGroupBox(QStringLiteral("查询条件"), parent)
{
    DateFrom = new ui::DateEdit(this);
    DateTo = new ui::DateEdit(this);
    EditStorage = new QLineEdit(this);
    BtStorage = bills::PickerButton(this);
    EditGoods = new QLineEdit(this);
    BtGoods = bills::PickerButton(this);
    Grid = new QGridLayout(this);
    Grid->addWidget(new QLabel(QStringLiteral("日期从："), this), 0, 0);
    Grid->addWidget(DateFrom, 0, 1);
    Grid->addWidget(new QLabel(QStringLiteral("到"), this), 0, 2);
    Grid->addWidget(DateTo, 0, 3);
    Grid->addWidget(new QLabel(QStringLiteral("仓  库:"), this), 0, 4);
    Grid->addLayout(bills::WithPickerButton(EditStorage, BtStorage), 0, 5);
    Grid->addWidget(new QLabel(goodsLabel, this), 1, 0);
    // The goods edit spans columns 1 to 3 of the second row; the ledger window puts its own
    // buttons from column 4 on.
    Grid->addLayout(bills::WithPickerButton(EditGoods, BtGoods), 1, 1, 1, 3);
    ResetPeriod();
}

void PeriodConditionBox::ResetPeriod()
{
    // Both ends follow the session's business date, not the computer's clock: on the 15th the
    // period runs from the 1st to the 15th.
    const QDate today = core::Session().BusinessDate;
    DateFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTo->setDate(today);
}

QString PeriodConditionBox::DateCaption() const
{
    return QStringLiteral("日期: 从") + sys::dateToStr(DateFrom->date()) + QStringLiteral(" 到 ") +
           sys::dateToStr(DateTo->date());
}

void PeriodConditionBox::PickStorage()
{
    framework::TFrmFindStorage picker(window());
    ui::DialogService::exec(&picker);
    // The Id decides, not the dialog's result: while it is empty, the earlier storage stays in the
    // edit and its hint.
    if (!picker.SelectedId.isEmpty()) SetPicked(EditStorage, picker.SelectedName, picker.SelectedId);
}

bool PeriodConditionBox::FocusNextOnEnter(QWidget* window, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    QWidget* focus = QApplication::focusWidget();
    // Enter on a button is left to the caller's further key handling, and focus outside the given
    // window is not moved.
    if (!focus || qobject_cast<QAbstractButton*>(focus) || !window->isAncestorOf(focus)) return false;
    focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    return true;
}

QString PeriodConditionBox::Hint(const QLineEdit* edit)
{
    return edit->toolTip();
}

void PeriodConditionBox::SetPicked(QLineEdit* edit, const QString& text, const QString& hint)
{
    edit->setText(text);
    edit->setToolTip(hint);
}

} // namespace ledgers
