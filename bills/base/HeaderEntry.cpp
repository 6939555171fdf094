#include "bills/base/HeaderEntry.h"

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "platform/db/DataSet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace bills {

TMyEdit* lookupEdit(QWidget* parent, const char* table)
{
    auto* e = new TMyEdit(parent);
    e->SetBorderType(TBorderType::btUnder);
    e->SetAConnection(&core::DMData()->ADOConnection1);
    e->SetTableName(QString::fromLatin1(table));
    e->TableKey = QStringLiteral("Id");
    return e;
}

QToolButton* pickerButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout* withPickerButton(QWidget* edit, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isPickerKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_F5 || (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier));
}

void setField(db::DataSet& ds, const QString& name, const QVariant& value)
{
    if (db::Field* f = ds.findField(name)) f->setValue(value);
}

void storeTyped(db::Field& field, const QString& text)
{
    if (text.trimmed().isEmpty())
        field.clear();
    else
        field.setAsString(text.trimmed());
}

} // namespace bills
