#pragma once
// "短信发送": up to three messages sent at once or at a chosen moment to the recipient list, a
// table of its own (NtClientTel) that stays filled between runs. Recipients come from the client
// and supplier pickers (one, the ticked or listed ones, or a whole category), from the staff
// picker, or are typed into the grid.
//
// The window keeps the list base's frame but sets itself up (fixed columns, no entry in the
// usage log, nothing to print) and gives the bar's buttons its own commands. Sending spends
// bought messages, so both sends need the add right of the window's module and emptying or
// deleting recipients its delete right.

#include "framework/bases/uMDIBaseData.h"

#include <functional>

class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace framework
{
class PopupButton;
}

namespace sms
{

class SmsPartnerPicker;
struct SmsRecipient;

class TFrmNtSend : public framework::TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmNtSend(QWidget* parent = nullptr);

    void SetupForm() override;
    // "发送(&S)": the immediate send.
    void BtAddClick() override;
    // "定时发送(&M)": the timed send.
    void BtEditClick() override;
    // "清空(&D)": every recipient row, after the question.
    void BtDeleteClick();
    // "删除记录": the current recipient row, without a question.
    void BtFindClick() override;
    // "新增记录" of the grid's menu: an empty row to type a recipient into.
    void NAppendClick();
    void NClientClick();
    void NSupplierClick();
    void NStaffClick();
    // A memo's text changed: its count label follows.
    void MemoChange(int index);

    // The recipient rows in list order.
    QList<SmsRecipient> Recipients();

    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QLabel* lb1;
    QLabel* lb2;
    QLabel* lb3;
    framework::PopupButton* SpeedButton1; // "添加手机号"
    QMenu* PopupMenu3;
    QAction* NClient;
    QAction* NSupplier;
    QAction* NStaff;
    QMenu* PopupMenu4;
    QAction* NAppend;
    QAction* NDeleteRow;

protected:
    void FormClose() override;

private:
    QStringList Messages() const;
    // Appends the rows the picker's outcome names, all in one transaction, and shows them.
    void AddFromPicker(SmsPartnerPicker& picker);
    void AppendRows(const std::function<void(db::Connection&)>& insert);
    void ReopenList();
    QGroupBox* NewMessageBox(const QString& title, QPlainTextEdit*& memo, QLabel*& count,
                             int index);
};

} // namespace sms
