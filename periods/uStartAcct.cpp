/*
 * Starts the account set's books or undoes the start. Both handlers change the database first and
 * then the session's AcctSettings, so the running program agrees with the stored state without a
 * new login. The session supplies the set's name for both actions and the business date for the
 * start.
 */
#include "periods/uStartAcct.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/StartOfAccounts.h"
#include "platform/ui/Handlers.h"

#include <QFrame>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace periods {

TFrmStartAcct::TFrmStartAcct(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmStartAcct"));
    setWindowTitle(QStringLiteral("开帐"));
    BitBtn1 = new QPushButton(QStringLiteral("开帐"), this);
    BitBtn2 = new QPushButton(QStringLiteral("反开帐"), this);
    BitBtn3 = new QPushButton(QStringLiteral("退出"), this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The note cannot take the keyboard focus, so tabbing stays among the buttons. Its viewport is
    // left unfilled below to let the panel's background show through.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setBackgroundRole(QPalette::Window);
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setPlainText(QStringLiteral("    期初建帐后,必须先进行开帐,才能进行业\n\n务录入,没有进行业务录入之前可以进行反开\n\n"
                                       "帐,修改期初,如果已经录入了业务数据,则不\n\n能反开帐。如果重新建帐就请先去清理业务数\n\n"
                                       "据或全部数据。\n"));
    auto* inner = new QVBoxLayout(Panel1);
    inner->addWidget(Memo1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->addWidget(BitBtn1, 1, 0);
    layout->addWidget(BitBtn2, 1, 1);
    layout->addWidget(BitBtn3, 1, 2);
    resize(380, 300);

    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmStartAcct::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmStartAcct::BitBtn2Click);
    ui::onEvent(BitBtn3, &QPushButton::clicked, this, &TFrmStartAcct::BitBtn3Click);
}

void TFrmStartAcct::FormShow()
{
    TFrmBaseD::FormShow();
    // A set whose books are started gets its start button turned off here, since BitBtn1Click does
    // not test IsStart itself.
    if (core::Session().AcctSettings.IsStart)
        BitBtn1->setEnabled(false);
    else
        BitBtn2->setEnabled(true);
}

void TFrmStartAcct::BitBtn1Click()
{
    core::TSession& s = core::Session();
    // The session is changed after this call, so an exception leaves its flag and start date as
    // they were. The business date becomes the start date: with 5 March as business date, the
    // books start on 5 March.
    StartAccounts(core::DMData()->ADOConnection1, s.CurAcctName, s.BusinessDate);
    s.AcctSettings.IsStart = true;
    // The bill checks refuse dates before the start from now on, in this session too.
    s.AcctSettings.StartDate = s.BusinessDate;
    core::ShowMessage(QStringLiteral("开帐成功!"));
}

void TFrmStartAcct::BitBtn2Click()
{
    core::TSession& s = core::Session();
    // False means that business data exists. The handler then leaves before the session is
    // touched, and IsStart stays true.
    if (!UndoStartOfAccounts(core::DMData()->ADOConnection1, s.CurAcctName))
        return core::ShowMessage(QStringLiteral("已经有业务数据,不能反开帐"));
    s.AcctSettings.IsStart = false;
    core::ShowMessage(QStringLiteral("反开帐成功!"));
}

void TFrmStartAcct::BitBtn3Click()
{
    Close();
}

} // namespace periods
