/*
 * Builds and checks the edit dialog for whichever member it is given, so that a derived dialog
 * need only choose the kind. The constructor creates the name box and at most one further box, and
 * the later methods use the presence of that box, or the member's flags, to decide which fields
 * the table has. OldName is set when the form is shown and lets the duplicate tests, on leaving
 * the box and at the save, tell the row from the others.
 */
#include "money/basedata/MoneyBaseEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace money
{

MoneyBaseEdit::MoneyBaseEdit(MoneyBaseKind kind, QWidget* parent)
    : TFrmBaseDataEdit(parent), m_member(moneyBaseMember(kind))
{
    setWindowTitle(QString::fromUtf8(m_member.dialogTitle));
    EditCode = NewFieldEdit("Id");
    EditCode->onExit = [this] { EditCodeExit(); };
    framework::FieldGrid g(Panel1, 1);
    g.add(QString::fromUtf8(m_member.nameLabel), EditCode);
    // Remembers the type or rate box, if there is one, for the tab order and the height. No member
    // has both: the one with a rate has hasType false.
    QWidget* second = nullptr;
    if (m_member.hasType) {
        CbxType = NewFieldComboBox({QStringLiteral("收入"), QStringLiteral("支出")}, "Type");
        g.add(QStringLiteral("收支类型:"), CbxType);
        second = CbxType;
    }
    if (kind == MoneyBaseKind::MoneySort) {
        EditRate = NewFieldEdit("ExRate");
        g.add(QStringLiteral("汇率:"), EditRate);
        g.addWide(new QLabel(QStringLiteral("(原币 % 本位币)"), Panel1), 1);
        second = EditRate;
    }
    if (second)
        framework::ChainTabOrder({EditCode, second, BtSaveAdd, BtSaveExit, BtCancelExit});
    else
        framework::ChainTabOrder({EditCode, BtSaveAdd, BtSaveExit, BtCancelExit});
    DBNavigator1->hide();
    // The height follows the boxes: 170 for currencies with their rate and its note, 150 with a
    // type box, 120 with the name alone.
    resize(320, kind == MoneyBaseKind::MoneySort ? 170 : second ? 150 : 120);
}

QString MoneyBaseEdit::FieldText(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name)).asString();
}

void MoneyBaseEdit::FormShow()
{
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (!ds->isActive()) ds->open();
    // EditRate exists only for currencies, so the other members' tables are not asked for an
    // ExRate column.
    if (EditRate) {
        // The box shows the format the field has when editing begins.
        db::Field& rate = ds->fieldByName(QStringLiteral("ExRate"));
        rate.setDisplayFormat(core::DecimalMask(4));
        rate.setEditFormat(core::DecimalMask(4));
    }
    TFrmBaseDataEdit::FormShow();
    // Stays empty when adding, so that nameTaken leaves no row out of its count.
    OldName = EditMode == 1 ? QString() : FieldText("Id");
    EditCode->setFocus();
}

void MoneyBaseEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing()) return;
    const QString name = FieldText("Id");
    // An empty name is let through, so that the user can leave the box without typing one.
    if (name.isEmpty() || !nameTaken(core::DMData()->ADOConnection1, m_member.kind, name, OldName)) return;
    core::ShowInfo(QString::fromUtf8(m_member.duplicateMessage));
    // A renamed row gets its own name back; a new one starts again.
    ds->fieldByName(QStringLiteral("Id")).setAsString(OldName);
}

bool MoneyBaseEdit::CheckBeforeSave()
{
    db::DataSet* ds = EditDataSet();
    const QString name = FieldText("Id");
    // Type is read only where the member has that column; the others pass an empty text, which
    // missingFieldsMessage ignores for them.
    const QString type = m_member.hasType ? FieldText("Type") : QString();
    // The test of EditRate comes first and keeps ExRate from being looked up in a table without
    // it. Only NULL counts as empty, so a rate of 0 passes.
    const bool rateEmpty = EditRate && ds->fieldByName(QStringLiteral("ExRate")).isNull();
    const QString missing = missingFieldsMessage(m_member.kind, name, type, rateEmpty);
    if (!missing.isEmpty()) {
        core::ShowMessage(missing);
        return false;
    }
    // The database is asked last, after the checks that need no query. It repeats the test made on
    // leaving the name box because another user may have saved the same name since.
    if (!nameTaken(core::DMData()->ADOConnection1, m_member.kind, name, OldName)) return true;
    core::ShowInfo(QString::fromUtf8(m_member.duplicateMessage));
    // The refused name is emptied, also for a renamed row, and the focus returns to the box for a
    // new one.
    ds->fieldByName(QStringLiteral("Id")).setAsString(QString());
    EditCode->setFocus();
    return false;
}

void MoneyBaseEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    OldName.clear();
    EditCode->setFocus();
}

} // namespace money
