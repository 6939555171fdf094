/*
 * Builds the storage row of a condition dialog and runs the goods category picker for an edit. The
 * chosen key goes to the caller's string and the name to the edit.
 */
#include "stock/count/CondPicks.h"

#include "bills/base/HeaderEdits.h"
#include "framework/categories/CategoryPicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace stock {

QGroupBox* StorageBox(QWidget* parent, const QString& caption, QLineEdit*& edit, QToolButton*& button)
{
    auto* box = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(box);
    // The edit and the button are handed back through the reference parameters; the box is their
    // parent and deletes them.
    edit = new QLineEdit(box);
    button = bills::PickerButton(box);
    row->addWidget(new QLabel(QStringLiteral("仓   库："), box));
    row->addWidget(edit, 1);
    row->addWidget(button);
    return box;
}

bool PickGoodsCategoryInto(QWidget* owner, QLineEdit* edit, QString& key)
{
    QString pickedKey, name;
    if (!framework::PickCategory(framework::CategoryKind::Goods, owner, pickedKey, name)) return false;
    // Set before the text, so a slot on the edit's textChanged already finds the new key.
    key = pickedKey;
    edit->setText(name);
    return true;
}

} // namespace stock
