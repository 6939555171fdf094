/*
 * Builds the rows of a stock condition form and turns what is left in them into one condition. A
 * subclass constructor calls AddField, AddGoods and AddType; these append to m_fields, which then
 * serves both the picker buttons and the confirm. A picker writes into its edit, with a key kept
 * beside the text where the kind has one, and BtConfirmClick hands text, key and goods mode to
 * FieldTest.
 */
#include "queries/stock/conditions/StockCondDialog.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace queries {

using namespace framework;
using stocklines::CondField;
using stocklines::FieldKind;
using stocklines::GoodsMode;

StockCondDialog::StockCondDialog(QWidget* parent) : TFrmBaseCond(parent)
{
    AddPeriod();
}

QLineEdit* StockCondDialog::AddField(const CondField& field, QToolButton** button)
{
    QLineEdit* edit = NewPickedEdit(Panel1);
    QToolButton* picker = nullptr;
    if (field.picker) {
        picker = bills::PickerButton(Panel1);
        // The slot keeps the field's index, not a reference: later appends may move the list's
        // items and leave a reference dangling. The size taken before the append is the new
        // field's index, so the third field added gets 2.
        const int at = int(m_fields.size());
        ui::onEvent(picker, &QToolButton::clicked, this, [this, at] { pick(m_fields.at(at)); });
    }
    AddRow(field.label, edit, picker);
    m_fields.append({field, edit, nullptr});
    if (button) *button = picker;
    return edit;
}

// The button made by AddField reaches BtGoodsClick through pick(), so it is not connected here.
void StockCondDialog::AddGoods(const CondField& field)
{
    Radio1 = new QRadioButton(QStringLiteral("按编码"), Panel1);
    Radio3 = new QRadioButton(QStringLiteral("按名称"), Panel1);
    Radio2 = new QRadioButton(QStringLiteral("按类别"), Panel1);
    AddChoices({Radio1, Radio3, Radio2});
    EditGoods = AddField(field, &BtGoods);
    ui::onEvent(Radio1, &QRadioButton::clicked, this, &StockCondDialog::Radio1Click);
    ui::onEvent(Radio3, &QRadioButton::clicked, this, &StockCondDialog::Radio3Click);
    ui::onEvent(Radio2, &QRadioButton::clicked, this, &StockCondDialog::Radio2Click);
}

QComboBox* StockCondDialog::AddType(const CondField& field, const QStringList& types)
{
    auto* list = new QComboBox(Panel1);
    list->setEditable(true);
    list->addItems(types);
    // Adding items to an empty list selects the first one; without this reset an untouched dialog
    // would filter by the first type.
    list->setCurrentIndex(-1);
    AddRow(field.label, list);
    m_fields.append({field, nullptr, list});
    return list;
}

void StockCondDialog::Radio1Click()
{
    ClearPicked(EditGoods);
}

void StockCondDialog::Radio3Click()
{
    ClearPicked(EditGoods);
}

void StockCondDialog::Radio2Click()
{
    // The text stays (the code and name modes keep no key); a category is known by its pick.
}

void StockCondDialog::BtGoodsClick()
{
    if (Radio2->isChecked()) {
        PickGoodsCategoryInto(this, EditGoods);
        return;
    }
    PickInto<TFrmFindGoods>(this, EditGoods, Radio1->isChecked() ? PickShows::Code : PickShows::Name, false);
}

void StockCondDialog::pick(const Field& f)
{
    switch (f.def.kind) {
    case FieldKind::Goods:
        BtGoodsClick();
        break;
    case FieldKind::Storage:
    case FieldKind::StorageByName:
        PickInto<TFrmFindStorage>(this, f.edit, PickShows::Name);
        break;
    case FieldKind::Clerk:
        PickInto<TFrmFindOperationer>(this, f.edit, PickShows::Name);
        break;
    case FieldKind::Department: {
        // A department's key is its name: the edit shows it and nothing is kept beside it. The
        // list starts at what is typed.
        TFrmFindDepartment picker(this);
        picker.SelectedId = f.edit->text();
        picker.StartFiltered = true;
        ui::DialogService::exec(&picker);
        // SelectedId went in holding the typed text; if it comes back empty, the edit stays as it
        // was.
        if (!picker.SelectedId.isEmpty()) ShowPicked(f.edit, picker.SelectedId, QString());
        break;
    }
    default:
        break;
    }
}

QString StockCondDialog::textOf(const Field& f) const
{
    return f.list ? f.list->currentText() : f.edit->text();
}

// The radio buttons are null until AddGoods has run, hence the pointer checks; with none checked
// the mode is Code. Kinds other than goods are handed the mode too and ignore it.
GoodsMode StockCondDialog::goodsMode() const
{
    if (Radio2 && Radio2->isChecked()) return GoodsMode::Category;
    if (Radio3 && Radio3->isChecked()) return GoodsMode::Name;
    return GoodsMode::Code;
}

void StockCondDialog::BtConfirmClick()
{
    db::Condition where = conditions::DateRange(DateFrom->date(), DateTo->date());
    QString caption;
    for (const Field& f : m_fields) {
        // A type field has a list and no edit, so its text comes from the list and its picked key
        // is empty.
        const QString text = textOf(f);
        where &= stocklines::FieldTest(f.def, {text, f.edit ? PickedId(f.edit) : QString(), goodsMode()});
        if (!f.def.summary.isEmpty()) conditions::AddCaption(caption, f.def.summary, text);
    }
    WhereText = where;
    CaptionText = caption;
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
