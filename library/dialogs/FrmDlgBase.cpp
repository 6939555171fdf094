#include "library/dialogs/FrmDlgBase.h"

#include "platform/ui/Handlers.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv
{

TFrmDlgBase::TFrmDlgBase(QWidget* parent) : TFrmBase(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    PnlTop = new QFrame(this);
    PnlTop->setObjectName(QStringLiteral("PnlTop"));
    PnlTop->setFixedHeight(39);
    PnlTop->setFrameShape(QFrame::Panel);
    PnlTop->setFrameShadow(QFrame::Raised);
    auto* bar = new QHBoxLayout(PnlTop);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(0);
    PnlLeft = new QFrame(PnlTop);
    PnlLeft->setObjectName(QStringLiteral("PnlLeft"));
    PnlLeft->setFixedWidth(56);
    Pnlcenter = new QFrame(PnlTop);
    Pnlcenter->setObjectName(QStringLiteral("Pnlcenter"));
    PnlRight = new QFrame(PnlTop);
    PnlRight->setObjectName(QStringLiteral("PnlRight"));
    PnlRight->setFixedWidth(73);
    bar->addWidget(PnlLeft);
    bar->addWidget(Pnlcenter, 1);
    bar->addWidget(PnlRight);
    auto* right = new QHBoxLayout(PnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->addStretch(1);
    BtnClose = new QToolButton(PnlRight);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(QStringLiteral("退出"));
    BtnClose->setToolTip(QStringLiteral("退出当前模块"));
    BtnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BtnClose->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtnClose->setAutoRaise(true);
    BtnClose->setFixedSize(54, 37);
    right->addWidget(BtnClose);
    ui::onEvent(BtnClose, &QToolButton::clicked, this, &TFrmDlgBase::BtnCloseClick);
    PnlClient = new QWidget(this);
    PnlClient->setObjectName(QStringLiteral("PnlClient"));
    outer->addWidget(PnlTop);
    outer->addWidget(PnlClient, 1);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TFrmDlgBase::BtnCloseClick()
{
    close();
}

void TFrmDlgBase::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void TFrmDlgBase::closeEvent(QCloseEvent* event)
{
    ui::runHandler([this] { FormClose(); });
    TFrmBase::closeEvent(event);
}

} // namespace qv
