/*
 * Shows SystemLog rows in a read-only grid that is fed by ADOQueryLog, a query of the shared data
 * module. List builds the condition from the date fields, and on request from the module and user
 * fields, then reopens the query; the grid follows through DataSource1. SetupForm and BtCleanClick
 * list by dates alone, while BtQueryClick adds the other two filters. Both the query and the
 * clean-up first pass SettleDates, and FormClose closes the query because it outlives the window.
 */
#include "core/uLog.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "library/grids/QvDBGrid.h"
#include "platform/db/Condition.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

TFrmLog::TFrmLog(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmLog"));
    SetSizeable(true);
    auto date = [this] {
        return new ui::DateEdit(this);
    };
    Date1 = date();
    Date2 = date();
    Edit1 = new QLineEdit(this);
    CmbName = new QComboBox(this);
    BtQuery = new QPushButton(QStringLiteral("查询"), this);
    BtClean = new QPushButton(QStringLiteral("清理日志"), this);
    BtExit = new QPushButton(QStringLiteral("退出"), this);

    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, ui::colors::Panel);
    panel->setPalette(pp);
    auto* row = new QGridLayout(panel);
    row->addWidget(new QLabel(QStringLiteral("日期：从"), panel), 0, 0);
    row->addWidget(Date1, 0, 1);
    row->addWidget(new QLabel(QStringLiteral("到"), panel), 0, 2);
    row->addWidget(Date2, 0, 3);
    row->addWidget(new QLabel(QStringLiteral("模块名称："), panel), 0, 4);
    row->addWidget(Edit1, 0, 5);
    row->addWidget(new QLabel(QStringLiteral("用户名："), panel), 0, 6);
    row->addWidget(CmbName, 0, 7);
    row->addWidget(BtQuery, 0, 8);
    row->addWidget(BtClean, 0, 9);
    DBGrid1 = new qv::TQvDBGrid(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"UseCode", "操作员", 120}, {"IntoTime", "时 间", 180}, {"ModuleCode", "模块名称", 220}};
    for (const auto& c : columns) {
        qv::TQvColumn* col = DBGrid1->Columns()->Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title()->SetCaption(QString::fromUtf8(c.title));
        col->Title()->SetAlignment(Qt::AlignHCenter);
        col->SetWidth(c.width);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(panel, 0, 0);
    layout->addWidget(DBGrid1, 1, 0);
    layout->setRowStretch(1, 1);
    layout->addWidget(BtExit, 2, 0, Qt::AlignRight);
    resize(760, 480);

    DataSource1.setDataSet(&DMData()->ADOQueryLog);
    DBGrid1->SetDataSource(&DataSource1);
    ui::onEvent(BtQuery, &QPushButton::clicked, this, &TFrmLog::BtQueryClick);
    ui::onEvent(BtClean, &QPushButton::clicked, this, &TFrmLog::BtCleanClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmLog::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("操作日志"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colors::Panel);
    setPalette(p);
    // The dates must be set before List(false) at the end, which reads its range from these
    // fields.
    ResetDates();
    CmbName->clear();
    // ADOqTemp is shared with other code, such as LoadAcctSettings, so it is closed before use and
    // again once the names are copied.
    db::Query& users = DMData()->ADOqTemp;
    users.close();
    users.setSql(QStringLiteral("select UseName from SystemUser"));
    users.open();
    for (users.first(); !users.eof(); users.next()) CmbName->addItem(users.field(0)->asString());
    users.close();
    // No user is preselected; List reads an index below 0 as no filter on the user.
    CmbName->setCurrentIndex(-1);
    List(false);
}

void TFrmLog::ResetDates()
{
    const QDate today = QDate::currentDate();
    // Opened on 17 March, the range runs from 1 March to 17 March.
    Date1->setDate(QDate(today.year(), today.month(), 1));
    Date2->setDate(today);
}

// With Date2 on 17 March the upper bound is 18 March 00:00, so the whole of the 17th is in range
// whatever the time of day in IntoTime.
void TFrmLog::List(bool withFilters)
{
    // From the start of Date1 up to and including the first moment of the day after Date2.
    db::Condition where = db::Condition::compare(QStringLiteral("IntoTime"), QStringLiteral(">="), Date1->date())
                          && db::Condition::compare(QStringLiteral("IntoTime"), QStringLiteral("<="),
                                                    Date2->date().addDays(1));
    // Each filter narrows the date range further; an empty module text adds none, and a typed one
    // matches any ModuleCode that contains it.
    if (withFilters) {
        if (!Edit1->text().isEmpty()) where &= db::Condition::contains(QStringLiteral("ModuleCode"), Edit1->text());
        if (CmbName->currentIndex() >= 0)
            where &= db::Condition::equals(QStringLiteral("UseCode"), CmbName->currentText());
    }
    db::Query& log = DMData()->ADOQueryLog;
    log.close();
    // LogId orders the rows that share one IntoTime.
    log.setSql(QStringLiteral("select * from SystemLog"), where, QStringLiteral(" order by IntoTime, LogId"));
    log.open();
}

void TFrmLog::BtQueryClick()
{
    if (!SettleDates()) return;
    List(true);
}

bool TFrmLog::SettleDates()
{
    // A typed date that is no date was refused where it was typed: nothing is listed or cleaned
    // for it.
    return Date1->settle() && Date2->settle();
}

void TFrmLog::BtCleanClick()
{
    // Deletes by the two dates only: a module text or a chosen user does not narrow what goes.
    if (!SettleDates()) return;
    QString sql = QStringLiteral("delete from SystemLog");
    db::Params params;
    db::Condition::appendWhere(
        &sql, &params,
        db::Condition::compare(QStringLiteral("IntoTime"), QStringLiteral(">="), Date1->date())
            && db::Condition::compare(QStringLiteral("IntoTime"), QStringLiteral("<="), Date2->date().addDays(1)));
    // The listing is closed before its rows are deleted; List(false) opens it again afterwards.
    DMData()->ADOQueryLog.close();
    DMData()->ADOConnection1.execute(sql, params);
    // The range goes back to the current month, so after an older month is cleaned the grid lists
    // this month and not the cleaned range.
    ResetDates();
    List(false);
}

void TFrmLog::FormClose()
{
    DMData()->ADOQueryLog.close();
}

} // namespace core
