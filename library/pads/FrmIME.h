#pragma once
// The lookup by initials ("拼音五笔输入"): the user types the pinyin, wubi or stroke initials (or,
// in the standard mode, the name or code itself) of a client, supplier, service item or material
// name, sees the first twenty matches and picks one with Enter or a double click. The tables and
// the input-helper mode belong to the library data module; without a module the lookup and the
// mode step do nothing.
//
// What it keeps true: the typed text reaches the database only as a bound value; the names of
// tables and columns come from the fixed table of lookup names. ImeLookupResult holds the last
// pick, and is emptied when a lookup starts, so Esc or Enter on an empty list leave it empty.

#include "library/dialogs/FrmDlgBase.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QPointer>

namespace qv {

class TQvDBGrid;
class TQvEdit;
class TQvPanel;

class TFrmIME : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmIME(QWidget* parent = nullptr);

    TQvEdit* EdtIME;
    TQvDBGrid* dbgrid;
    TQvPanel* QvPanel1;
    db::Query QryIME;
    db::DataSource dsIME;

    // One of the lookup names ShowImeLookup accepts.
    QString LookupName;
    // The caller's target field, kept with the dialog (the dialog writes nothing into it).
    QString Field;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // Searches the lookup's table for rows whose search column begins with the typed text.
    void EdtIMEChange();
    // Picks the current row's first column (nothing when the list is empty) and closes.
    void dbgridDblClick();

    // The search column for the current input-helper mode.
    QString SearchColumn() const;
};

// The dialog last made by ShowImeLookup, while it exists.
extern QPointer<TFrmIME> FrmIME;
// The value picked by the last lookup; empty when nothing was picked.
extern QString ImeLookupResult;

// Runs the lookup modally for one of the names "IItemName", "ICName", "ICCode", "ISName",
// "ISCode", "ICJName", "ISJName", "ISItemName", "ISItemCode" (letter case ignored) with the
// start text typed in; the caller then reads ImeLookupResult. Returns whether it ran: any other
// name, or no library data module, does nothing and leaves ImeLookupResult as it was.
bool ShowImeLookup(const QString& lookupName, const QString& field, const QString& startText);

// Steps the input-helper mode 拼音 → 五笔 → 五笔划 → 标准 → 拼音 and shows the new mode on the main
// window's button "BtnIme"; nothing without a library data module.
void NextImeType();
// The caption of BtnIme for a mode.
QString ImeTypeCaption(int mode);

} // namespace qv
