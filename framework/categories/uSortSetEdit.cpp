/*
 * Asks for one category name and hands it over in NewName. The caller fills NewName before running
 * the dialog, SetupForm copies it into the edit field, and the OK handler copies the text back.
 * The modal result tells the caller whether the name was confirmed.
 */
#include "framework/categories/uSortSetEdit.h"

#include "framework/bases/ModuleWindow.h"
#include "platform/ui/Handlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework
{

TFrmSortSetEdit::TFrmSortSetEdit(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmSortSetEdit"));
    setWindowTitle(QStringLiteral("分类名称"));
    Panel1 = new QWidget(this);
    EditName = new QLineEdit(Panel1);
    EditName->setMinimumWidth(200);
    auto* row = new QHBoxLayout(Panel1);
    row->addWidget(new QLabel(QStringLiteral("分类名称："), Panel1));
    row->addWidget(EditName, 1);
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmSortSetEdit::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmSortSetEdit::BtCancelClick);
}

void TFrmSortSetEdit::SetupForm()
{
    TFrmBaseD::SetupForm();
    const QColor blue(204, 236, 255);
    Paint(this, blue);
    Paint(Panel1, blue);
    EditName->setText(NewName);
    EditName->setFocus();
}

bool TFrmSortSetEdit::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // The base sees the key first, and what it handles goes no further.
    if (TFrmBaseD::FormKeyDown(key, shift)) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Enter moves the focus on like Tab, but on a focused button it is left unhandled so that the
    // button can act on it.
    if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return false;
    focusNextChild();
    return true;
}

void TFrmSortSetEdit::BtOkClick()
{
    // NewName is written back only on this path, so cancelling leaves the caller's value as it
    // was.
    NewName = EditName->text();
    SetModalResult(QDialog::Accepted);
}

void TFrmSortSetEdit::BtCancelClick()
{
    SetModalResult(QDialog::Rejected);
}

} // namespace framework
