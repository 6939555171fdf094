#pragma once
// "已发短信查询": the sent-message log (NtSend) over a span of sending days, narrowed by client,
// number, name, message text and sender. The window asks its own conditions; every value reaches
// the database bound.

#include "framework/bases/uBaseQuery.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui
{
class DateEdit;
}

namespace sms
{

class TFrmQryNtSend : public framework::TMDIBaseQuery
{
    Q_OBJECT
public:
    explicit TFrmQryNtSend(QWidget* parent = nullptr);

    void SetupForm() override;
    // "查询": the query base's find (right RBrow), then the log rows of the conditions.
    void BtFindClick() override;
    // The button beside "客  户:": the client picker; the name goes into the box, the code into
    // its hint.
    void BtClientClick();

    ui::DateEdit* DtpFrom;
    ui::DateEdit* DtpTo;
    QLineEdit* EditClient;
    QToolButton* BtClient;
    QLineEdit* EditHtel;
    QLineEdit* Editxm;
    QLineEdit* EditMemo;
    QLineEdit* EditSender;
    QPushButton* BtQuery;
    QLabel* LbRecord;

private:
    void ShowDateCaption();
    void RunLog(const db::Condition& conditions);
};

} // namespace sms
