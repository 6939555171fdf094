/*
 * Turns the boxes above the list into one WHERE condition on NtSend and shows the matching rows
 * with their count. Opening the window sets both dates and lists the whole span; a later find
 * collects the filled boxes first. Both paths end in RunLog, which reads the date pickers itself,
 * so callers hand over only the other conditions and must have the dates in place before the call.
 */
#include "sms/uQryNtSend.h"

#include "core/uFunction.h"
#include "framework/pickers/uFindClient.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sms
{

TFrmQryNtSend::TFrmQryNtSend(QWidget* parent) : TMDIBaseQuery(parent)
{
    setObjectName(QStringLiteral("FrmQryNtSend"));
    setWindowTitle(QStringLiteral("已发短信查询"));
    // "查询" in the condition group runs the find; the toolbar's own button is not offered.
    BtFind->setVisible(false);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    auto* grid = new QGridLayout(group);
    DtpFrom = new ui::DateEdit(group);
    DtpTo = new ui::DateEdit(group);
    for (ui::DateEdit* date : {DtpFrom, DtpTo})
        date->setFixedWidth(112);
    EditClient = new QLineEdit(group);
    BtClient = new QToolButton(group);
    BtClient->setText(QStringLiteral("..."));
    EditHtel = new QLineEdit(group);
    Editxm = new QLineEdit(group);
    EditMemo = new QLineEdit(group);
    EditSender = new QLineEdit(group);
    BtQuery = new QPushButton(QStringLiteral("查询"), group);
    BtQuery->setAutoDefault(false);
    auto label = [group](const char* text) { return new QLabel(QString::fromUtf8(text), group); };
    grid->addWidget(label("发送日期从:"), 0, 0);
    grid->addWidget(DtpFrom, 0, 1);
    grid->addWidget(label("到"), 0, 2);
    grid->addWidget(DtpTo, 0, 3);
    grid->addWidget(label("客  户:"), 0, 4);
    auto* client = new QHBoxLayout;
    client->setSpacing(1);
    client->addWidget(EditClient, 1);
    client->addWidget(BtClient);
    grid->addLayout(client, 0, 5);
    grid->addWidget(label("手  机:"), 0, 6);
    grid->addWidget(EditHtel, 0, 7);
    grid->addWidget(label("姓  名:"), 1, 0);
    grid->addWidget(Editxm, 1, 1);
    grid->addWidget(label("内  容:"), 1, 2);
    grid->addWidget(EditMemo, 1, 3, 1, 3);
    grid->addWidget(label("发送人:"), 1, 6);
    grid->addWidget(EditSender, 1, 7);
    grid->addWidget(BtQuery, 0, 8, 2, 1);
    // The caption label moves under the conditions.
    auto* top = static_cast<QHBoxLayout*>(Panel1->layout());
    // removeWidget only ends the layout's hold on the label, which stays alive and is placed again
    // below. The cast above is unchecked, so Panel1's layout must be a QHBoxLayout when this
    // constructor runs.
    top->removeWidget(LbCaption);
    auto* column = new QVBoxLayout;
    column->addWidget(group);
    column->addWidget(LbCaption);
    // Index 0 puts the conditions to the left of whatever the row still holds, and the stretch of
    // 1 gives them the spare width.
    top->insertLayout(0, column, 1);

    LbRecord = new QLabel(QStringLiteral("记录数:"), Panel2);
    Panel2->layout()->addWidget(LbRecord);
    resize(900, 520);

    ui::onEvent(BtQuery, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtClient, &QToolButton::clicked, this, &TFrmQryNtSend::BtClientClick);
}

void TFrmQryNtSend::SetupForm()
{
    TMDIBaseQuery::SetupForm();
    const core::TSession& s = core::Session();
    // Without a valid account start date both pickers show the business date, so the first list
    // covers that single day.
    DtpFrom->setDate(s.AcctSettings.StartDate.isValid() ? s.AcctSettings.StartDate
                                                        : s.BusinessDate);
    DtpTo->setDate(s.BusinessDate);
    ShowDateCaption();
    RunLog(db::Condition());
    EditHtel->setFocus();
}

// Nothing here calls this when a picker changes, so the caption keeps naming the span last
// searched until the next find.
void TFrmQryNtSend::ShowDateCaption()
{
    DateCaption = QStringLiteral("发送日期: 从") + sys::dateToStr(DtpFrom->date()) +
                  QStringLiteral(" 到 ") + sys::dateToStr(DtpTo->date());
    LbCaption->setText(DateCaption);
}

// Replaces WhereText on each run, so no condition of an earlier search survives. The upper bound
// is exclusive: with a last day of the 10th the test is "before the 11th", and a message sent on
// the 10th at 23:59 is listed. A first day of the 12th with that last day matches no row.
void TFrmQryNtSend::RunLog(const db::Condition& conditions)
{
    // Every moment of the last day belongs to the span.
    WhereText =
        db::Condition::compare(QStringLiteral("SendDate"), QStringLiteral(">="), DtpFrom->date()) &&
        db::Condition::compare(QStringLiteral("SendDate"), QStringLiteral("<"),
                               DtpTo->date().addDays(1)) &&
        conditions;
    // The condition is not an argument here; it goes through WhereText, which is why that is
    // assigned first. Id settles the order of messages that share a SendDate.
    RunQuery(QStringLiteral("SELECT * FROM NtSend"), QStringLiteral(" ORDER BY SendDate, Id"));
    LbRecord->setText(QStringLiteral("记录数:") + QString::number(ADOQueryBill.recordCount()));
}

void TFrmQryNtSend::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    // A date that cannot be settled stops the search here, before the captions and the list are
    // touched.
    if (!DtpFrom->settle() || !DtpTo->settle()) return;
    db::Condition where;
    QStringList caption;
    // Ties one box to its column, its kind of match and its caption prefix; a new condition needs
    // only a new row in the table below. With exact set the whole value must match, otherwise a
    // part is enough: "138" in the number box finds each number containing 138, while a client
    // name has to be complete.
    struct Filter {
        QLineEdit* edit;
        const char* column;
        bool exact;
        const char* caption;
    };
    const Filter filters[] = {{EditClient, "ClientName", true, "客户:"},
                              {EditHtel, "HandTel", false, " 手机:"},
                              {Editxm, "UserName", false, " 姓名:"},
                              {EditMemo, "SendMome", false, " 内容:"},
                              {EditSender, "Sender", true, " 发送人:"}};
    for (const Filter& f : filters) {
        const QString value = f.edit->text();
        // An empty box adds neither a condition nor a caption part.
        if (value.isEmpty()) continue;
        const QString column = QString::fromLatin1(f.column);
        where &=
            f.exact ? db::Condition::equals(column, value) : db::Condition::contains(column, value);
        caption << QString::fromUtf8(f.caption) + value;
    }
    // The separating blanks are already in the prefixes, so the parts join with nothing between
    // them: client A and number 138 give "客户:A 手机:138".
    CaptionText = caption.join(QString());
    ShowDateCaption();
    RunLog(where);
}

void TFrmQryNtSend::BtClientClick()
{
    framework::TFrmFindClient picker(this);
    ui::DialogService::exec(&picker);
    // An empty code means no client was chosen; the box and its hint then keep what they had.
    if (picker.SelectedId.isEmpty()) return;
    EditClient->setText(picker.SelectedName);
    EditClient->setToolTip(picker.SelectedId);
}

} // namespace sms
