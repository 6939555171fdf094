#pragma once
// "请选择品种": finds items of the library's item table by name for a code typed into a layout
// table, and lets the user pick one when several match. One match is taken without the dialog;
// none opens the new-item dialog with the text as the item's name.

#include "library/data/QvADOQuery.h"
#include "library/dialogs/FrmDlgBase.h"
#include "platform/db/DataLink.h"

namespace qv {

class TQvDBGrid;

class TFrmSelectItemName : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmSelectItemName(QWidget* parent = nullptr);

    TQvDBGrid* dbgridItemName;
    TQvADOQuery QryItemName;
    db::DataSource dsItemName;
    // The field the chosen code goes into.
    db::Field* Field = nullptr;

    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // The current row's code into the field; the dialog closes.
    void dbgridItemNameDblClick();
};

// Text empty: the field is emptied. Otherwise the items whose name contains the text (and,
// when the library's settings ask for it, whose model is model) are listed; one is taken at
// once, several are offered, none opens the new-item dialog. Always false.
bool SelectItemName(const QString& text, const QString& model, db::Field* field);

} // namespace qv
