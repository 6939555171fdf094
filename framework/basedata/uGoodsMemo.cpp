/*
 * Provides a modal text box with two buttons and leaves the text itself to its caller, who reaches
 * it through Memo1. The button handlers only set the dialog's result and never touch the text.
 */
#include "framework/basedata/uGoodsMemo.h"

#include "framework/bases/ModuleWindow.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework
{

TFrmGoodsMemo::TFrmGoodsMemo(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmGoodsMemo"));
    setWindowTitle(QStringLiteral("商品备注"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BtOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the extra height to the text when the window grows.
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(420, 300);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmGoodsMemo::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmGoodsMemo::BtCancelClick);
}

void TFrmGoodsMemo::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
    // The focus is put in the text so that typing can start at once, not on a button.
    Memo1->setFocus();
}

void TFrmGoodsMemo::BtOkClick()
{
    SetModalResult(QDialog::Accepted);
}

void TFrmGoodsMemo::BtCancelClick()
{
    // The changed text stays in Memo1 after cancelling, so a caller must go by the result before
    // taking it over.
    SetModalResult(QDialog::Rejected);
}

} // namespace framework
