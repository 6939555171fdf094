/*
 * Keeps a picked row's Id in the edit's tooltip, next to the text shown. ShowPicked writes both
 * together, PickedId reads the Id back, and typing clears it, so code must not use these edits'
 * tooltips for anything else.
 */
#include "framework/bases/PickedEdits.h"

#include "framework/categories/CategoryPicker.h"

namespace framework {

QLineEdit* NewPickedEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // textEdited comes from the user only, never from a pick's setText.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setToolTip(QString()); });
    return edit;
}

QString PickedId(const QLineEdit* edit)
{
    return edit->toolTip();
}

void ShowPicked(QLineEdit* edit, const QString& text, const QString& id)
{
    edit->setText(text);
    edit->setToolTip(id);
}

void ClearPicked(QLineEdit* edit)
{
    ShowPicked(edit, QString(), QString());
}

void PickGoodsCategoryInto(QWidget* owner, QLineEdit* edit)
{
    QString key, name;
    // Without a choice, key and name are not used and the earlier pick is dropped as well.
    if (!PickCategory(CategoryKind::Goods, owner, key, name)) {
        ClearPicked(edit);
        return;
    }
    ShowPicked(edit, name, key);
}

} // namespace framework
