#pragma once
// The selection dialog "请选择资料" of the layout tables: the user
// fills in search conditions (page "Condition"), sees the matching rows of the layout's statement
// (page "Find"), finds a row by typing its beginning and copies the chosen values into the field
// that asked (or hands one value back to ShowSelectDialog). Size and place are kept per lookup
// code in "ConnectSQL.ini".
//
// What it keeps true: condition values reach the statement only as bound parameters, and the
// table and column names of the conditions are checked against the module's schema first.

#include "library/data/QvADOQuery.h"
#include "library/dialogs/FrmBase.h"
#include "library/layouts/QvRctStr.h"
#include "platform/db/DataLink.h"

#include <QPointer>

class QMenu;
class QStackedWidget;
class QWidget;

namespace qv {

class TQvButton;
class TQvDBGrid;
class TQvDBVGrid;
class TQvEdit;
class TQvLabel;
class TQvPanel;

class TFrmSelect : public TFrmBase {
    Q_OBJECT
public:
    // control: the edit or grid whose field asked (none for ShowSelectDialog); table: its data
    // set; code: the lookup code (a layout).
    TFrmSelect(QWidget* control, db::DataSet* table, const QString& code, QWidget* parent = nullptr);
    ~TFrmSelect() override;

    TQvButton* BtnAdd;
    TQvButton* BtnEdit;
    TQvButton* BtnSave;
    TQvButton* BtnClose;
    QStackedWidget* Notebook;
    QWidget* PageCondition;
    QWidget* PageFind;
    TQvDBGrid* dbgCondition;
    TQvButton* BtnNext;
    TQvLabel* LblTip;
    TQvEdit* EdtFind;
    TQvButton* BtnFind;
    QMenu* Menu;
    TQvDBGrid* DBGrid;
    TQvDBVGrid* dbvgrid;
    TQvButton* BtnAddRct;
    TQvButton* BtnOk;
    TQvButton* BtnPre;
    TQvPanel* PnlFound;
    TQvRctStr MMTCondition;
    db::DataSource dsCondition;
    TQvADOQuery TblSelect;
    db::DataSource dsSelect;

    // For ShowSelectDialog: the field whose value is handed back, and that value.
    QString ResultField;
    QString ResultValue;
    bool Confirmed() const { return m_confirmed; }
    // 1 conditions, 2 results.
    int Mode() const { return m_mode; }
    QString SearchField() const { return m_searchField; }
    QString Code() const { return m_code; }

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // The placement kept for the code, applied where it is a number above 0.
    void RestorePlacement();
    void BtnSaveClick();
    void BtnNextClick();
    void BtnPreClick();
    void BtnOkClick();
    void BtnAddRctClick();
    void BtnAddClick();
    void EdtFindChange();
    // The search by the menu item's column (from 0).
    void ChooseSearchColumn(int item);
    // F6: the next input-helper mode and its search field.
    void NextSearchMode();
    // The condition typed so far, its values bound.
    db::Condition SearchCondition() const;

private:
    void buildResultColumns();
    void conditionButton();
    db::Field* callingField() const;

    QPointer<QWidget> m_control;
    db::DataSet* m_table;
    QString m_code;
    QString m_searchField;
    int m_mode = 1;
    bool m_confirmed = false;
};

// The dialog last made.
extern QPointer<TFrmSelect> FrmSelect;

// Runs the input action of the control's current field (an edit or a grid over a layout
// table): the lookup by initials, the date dialog or the selection dialog. Always false.
bool RunFieldLookup(QWidget* control);
// Opens the selection dialog for code; on confirmation value is the chosen row's resultField
// and the result is true, otherwise value stays as it was.
bool ShowSelectDialog(const QString& resultField, const QString& code, QString& value);
// Installs the lookups into the grids' edit buttons and the library's edits.
void RegisterFieldLookup();

} // namespace qv
