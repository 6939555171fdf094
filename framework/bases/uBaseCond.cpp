/*
 * This is the common frame of the query condition dialogs: a hint, a grid of fields, and confirm
 * and cancel buttons. Descendants fill the grid through AddPeriod, AddRow and AddChoices, each of
 * which appends below what is already there. Showing the dialog presets the period from the
 * session's business date. Confirming settles the two dates, then calls the virtual
 * BtConfirmClick, which leaves the result in WhereText and closes with Accepted. The date pickers
 * stay null in dialogs without a period, so code that uses them tests for that first.
 */
#include "framework/bases/uBaseCond.h"

#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace framework {

TFrmBaseCond::TFrmBaseCond(QWidget* parent) : TFrmBaseD(parent)
{
    setWindowTitle(QStringLiteral("查询条件"));
    LbHint = new QLabel(QStringLiteral("请输入查询条件(空格为所有):"), this);
    Panel1 = new QWidget(this);
    // Constructing the grid with Panel1 as parent installs it as the panel's layout; the static
    // casts in the Add methods depend on this.
    new QGridLayout(Panel1);
    BtConfirm = new QPushButton(QStringLiteral("确定"), this);
    BtConfirm->setDefault(true);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtConfirm);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbHint);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
    // The dates are settled here rather than in BtConfirmClick, so a descendant's override gets
    // the check without calling the base.
    ui::onEvent(BtConfirm, &QPushButton::clicked, this, [this] {
        // A typed period that is no date was refused where it was typed; it builds no condition.
        if (DateFrom && !DateFrom->settle()) return;
        if (DateTo && !DateTo->settle()) return;
        BtConfirmClick();
    });
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmBaseCond::BtCancelClick);
}

void TFrmBaseCond::AddPeriod()
{
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());
    DateFrom = new ui::DateEdit(Panel1);
    DateTo = new ui::DateEdit(Panel1);
    // The row is read once, before anything is added, because adding a widget enlarges the count.
    // An empty QGridLayout already reports one row, so the first fields go into row 1.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("日期从:"), Panel1), row, 0);
    grid->addWidget(DateFrom, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("到:"), Panel1), row, 2);
    grid->addWidget(DateTo, row, 3);
}

void TFrmBaseCond::AddRow(const QString& label, QWidget* field, QWidget* button)
{
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, Panel1), row, 0);
    // The field spans columns 1 to 2 when a button takes column 3, otherwise 1 to 3, which keeps
    // it aligned with the period row.
    grid->addWidget(field, row, 1, 1, button ? 2 : 3);
    if (button) grid->addWidget(button, row, 3);
}

void TFrmBaseCond::AddChoices(std::initializer_list<QRadioButton*> choices)
{
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());
    auto* row = new QHBoxLayout;
    for (QRadioButton* choice : choices) row->addWidget(choice);
    row->addStretch();
    if (choices.size() > 0) (*choices.begin())->setChecked(true);
    grid->addLayout(row, grid->rowCount(), 1, 1, 3);
}

void TFrmBaseCond::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
    Paint(Panel1, ui::colors::EditDialog);
}

void TFrmBaseCond::FormShow()
{
    TFrmBaseD::FormShow();
    const QDate business = core::Session().BusinessDate;
    // A business date of 2024-03-15 presets 2024-03-01 to 2024-03-15. This runs on each showing,
    // so dates entered earlier are replaced.
    if (DateFrom) DateFrom->setDate(QDate(business.year(), business.month(), 1));
    if (DateTo) DateTo->setDate(business);
}

bool TFrmBaseCond::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (TFrmBaseD::FormKeyDown(key, shift)) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    QWidget* focus = QApplication::focusWidget();
    // Buttons keep Enter so that it can press them; in a field it moves to the next control
    // instead of confirming.
    if (!focus || qobject_cast<QAbstractButton*>(focus)) return false;
    focusNextChild();
    return true;
}

db::Condition TFrmBaseCond::PeriodCondition(const QString& column) const
{
    if (!DateFrom || !DateTo) return db::Condition();
    return PeriodCondition(DateFrom->date(), DateTo->date(), column);
}

// The end is exclusive at the following midnight: 2024-03-01 to 2024-03-31 becomes >= 2024-03-01
// and < 2024-04-01, so 2024-03-31 18:30 is included.
db::Condition TFrmBaseCond::PeriodCondition(const QDate& from, const QDate& to, const QString& column)
{
    // A stored date with a time of day still belongs to its day.
    return db::Condition::compare(column, QStringLiteral(">="), from)
           && db::Condition::compare(column, QStringLiteral("<"), to.addDays(1));
}

QString TFrmBaseCond::DateCaption() const
{
    if (!DateFrom || !DateTo) return QString();
    return QStringLiteral("日期: 从") + sys::dateToStr(DateFrom->date()) + QStringLiteral(" 到 ")
           + sys::dateToStr(DateTo->date());
}

// The default handles the period alone and leaves CaptionText as it is; without date pickers the
// condition is empty.
void TFrmBaseCond::BtConfirmClick()
{
    WhereText = PeriodCondition();
    SetModalResult(QDialog::Accepted);
}

void TFrmBaseCond::BtCancelClick()
{
    SetModalResult(QDialog::Rejected);
}

} // namespace framework
