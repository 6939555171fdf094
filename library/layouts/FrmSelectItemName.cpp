/*
 * Searches tMaterial for items whose ItemName contains a typed text and puts the ItemCode of the
 * chosen one into a field. SelectItemName opens the query inside a dialog object that is not yet
 * shown, so the row count can decide what happens: one row is given at once, several bring up the
 * grid, none leads on to NewMaterialDialog. In the grid, Enter and a double click end in the same
 * handler, which hands the current row's code to GiveField.
 */
#include "library/layouts/FrmSelectItemName.h"

#include "library/data/DmDatabase.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/layouts/FrmNewMaterial.h"
#include "library/layouts/QvRctStr.h"
#include "platform/db/Condition.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QVBoxLayout>

namespace qv {

TFrmSelectItemName::TFrmSelectItemName(QWidget* parent) : TFrmDlgBase(parent), dsItemName(&QryItemName)
{
    setObjectName(QStringLiteral("FrmSelectItemName"));
    setWindowTitle(QStringLiteral("请选择品种"));
    resize(420, 320);
    dbgridItemName = new TQvDBGrid(PnlClient);
    dbgridItemName->setObjectName(QStringLiteral("dbgridItemName"));
    dbgridItemName->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                               dgRowSelect | dgConfirmDelete | dgCancelOnExit);
    dbgridItemName->SetDefaultRowHeight(20);
    dbgridItemName->SetReadOnly(true);
    dbgridItemName->SetDataSource(&dsItemName);
    dbgridItemName->OnDblClick = [this](QObject*) { dbgridItemNameDblClick(); };
    auto* client = new QVBoxLayout(PnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(dbgridItemName);
}

void TFrmSelectItemName::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Enter picks the current row just as a double click does; the key is zeroed and the base
    // class does not get to see it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        dbgridItemNameDblClick();
        return;
    }
    TFrmDlgBase::FormKeyDown(key, shift);
}

void TFrmSelectItemName::dbgridItemNameDblClick()
{
    // With no field set or no row in the result nothing is given, but the dialog still closes.
    if (Field && QryItemName.isActive() && !QryItemName.isEmpty())
        GiveField(*Field, QryItemName.fieldByName(QStringLiteral("ItemCode")).value());
    accept();
    close();
}

bool SelectItemName(const QString& text, const QString& model, db::Field* field)
{
    if (!field) return false;
    if (text.isEmpty()) {
        GiveField(*field, QVariant());
        return false;
    }
    if (!dmDatabase) return false;
    TdmDatabase& module = *dmDatabase;
    db::Condition where = db::Condition::contains(QStringLiteral("ItemName"), text.trimmed());
    // The model narrows the search only when one is passed and the MatchModel setting is on.
    if (!model.isEmpty() && module.SysControl().MatchModel) where &= db::Condition::equals(QStringLiteral("Model"), model);
    QString sql = QStringLiteral("Select Top 200 ItemCode, ItemName, Model from tMaterial");
    db::Params params;
    db::Condition::appendWhere(&sql, &params, where);
    auto* dialog = new TFrmSelectItemName();
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The one-row path returns without showing the dialog, so the unique_ptr frees it there;
    // release() below passes that duty to ExecAndFree.
    std::unique_ptr<TFrmSelectItemName> owner(dialog);
    dialog->Field = field;
    dialog->QryItemName.setConnection(&module.BusinessConnection());
    dialog->QryItemName.setSql(module.Sql(sql), params);
    dialog->QryItemName.open();
    const struct {
        const char* field;
        const char* caption;
    } titles[] = {{"ItemCode", "编号"}, {"ItemName", "名称"}, {"Model", "车型"}};
    for (const auto& t : titles)
        dialog->QryItemName.fieldByName(QString::fromLatin1(t.field)).setDisplayLabel(QString::fromUtf8(t.caption));
    const int found = dialog->QryItemName.recordCount();
    if (found == 1) {
        GiveField(*field, dialog->QryItemName.fieldByName(QStringLiteral("ItemCode")).value());
    } else if (found > 1) {
        ExecAndFree(owner.release());
    } else {
        // The field is emptied and the search dialog destroyed before the new-item dialog opens
        // with the same field.
        GiveField(*field, QVariant());
        owner.reset();
        NewMaterialDialog(field, QString(), text);
    }
    return false;
}

} // namespace qv
