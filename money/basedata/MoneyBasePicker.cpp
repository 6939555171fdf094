/*
 * Lets the user choose one row of a member's table by the beginning of its name, or add a row on
 * the spot. SetupForm loads the whole table once, and typing then only filters the loaded rows.
 * After an add the rows are read again.
 */
#include "money/basedata/MoneyBasePicker.h"

#include "framework/pickers/PickerAdd.h"
#include "money/basedata/MoneyBaseEdit.h"
#include "platform/db/Connection.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace money
{

// The member's pickerModule gives both the object name and the layout code: "FrmFindFare" becomes
// "FindFare" once its first three characters are cut off.
MoneyBasePicker::MoneyBasePicker(MoneyBaseKind kind, QWidget* parent)
    : RowFilterPicker(parent), m_member(moneyBaseMember(kind))
{
    setObjectName(QString::fromLatin1(m_member.pickerModule));
    // The picker's own layout rows: the module's name without its "Frm".
    LayoutTableCode = QString::fromLatin1(m_member.pickerModule).mid(3);
    Cbx1->clear();
    Cbx1->addItem(QStringLiteral("按编码查找"));
    N1 = PopupMenu1->addAction(QStringLiteral("按编码查找"));
    ui::onEvent(N1, &QAction::triggered, this, &MoneyBasePicker::N1Click);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &MoneyBasePicker::BtAddClick);
    resize(360, 380);
}

void MoneyBasePicker::SetupForm()
{
    RowFilterPicker::SetupForm();
    setWindowTitle(QString::fromUtf8(m_member.pickerTitle));
    OpenRows(QStringLiteral("SELECT * FROM %1 ORDER BY Id")
                 .arg(db::quoteIdentifier(QString::fromLatin1(m_member.table))));
    TakeCallerText();
    // With no row selected the filter is run once by hand, so that Offers and the text in the box
    // apply from the start.
    if (SelectedId.isEmpty()) Edit1Change();
}

void MoneyBasePicker::Edit1Change()
{
    const QString text = Edit1->text();
    // The text is captured by value, so the filter does not depend on this call's local variable.
    // Offers is tested first, so even an empty text shows only the rows it admits.
    FilterRows([this, text](db::DataSet& row) {
        return Offers(row) && (text.isEmpty() || framework::FieldBeginsWith(row, "Id", text));
    });
}

void MoneyBasePicker::N1Click()
{
    SearchMode = 0;
    SortShownRows(QStringLiteral("Id"));
}

void MoneyBasePicker::BtAddClick()
{
    // The list's module name is passed, not the picker's, as the right to add belongs to the list.
    framework::AddRecordThroughDialog(QString::fromLatin1(m_member.listModule), QString::fromLatin1(m_member.table),
                                      [this] { return CreateEditDialog(); });
    ReloadRows();
}

} // namespace money
