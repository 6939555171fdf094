#pragma once
// The two recipient pickers of the SMS sending window (clients, suppliers): the active partners
// of the table Client with the client category tree beside them, found in four search modes,
// and three ways out besides cancelling: the current row, several rows at once, or a whole
// category. The client picker lets the user tick rows (the tick is kept in the Client row); the
// supplier picker's "several rows" are the rows it lists.
//
// Contract: the caller creates the picker, runs it through ui::DialogService::exec, reads
// PickResult (0 cancelled, 1 the current row, 2 several rows, 3 a category), then the picker's
// list (ADOQuery1) or CategoryKey, and releases it.

#include "framework/bases/uFindCode.h"
#include "framework/pickers/PartnerPickerQuery.h"

class QPushButton;
class QTreeWidget;

namespace sms
{

struct SmsPickerTraits {
    const char* objectName;
    const char* caption;
    const char* layoutCode;
    framework::PartnerRows rows;
    // The ModuleTable row whose OrderNo keeps the search mode, shared with the ordinary picker.
    const char* modeRow;
    bool ticks; // rows can be ticked (IsSelect) and "多选加入" takes the ticked ones
};

// The condition a search mode puts on the typed text: 0 code beginning with it or name, pinyin,
// wubi or stroke initials containing it; 1 contact containing it; 2 telephone and 3 address
// beginning with it. None for an empty text.
db::Condition SmsPickerModeCondition(int mode, const QString& text);

class SmsPartnerPicker : public framework::TFrmFindCode
{
    Q_OBJECT
public:
    int PickResult = 0;
    QString CategoryKey;
    QString SortColumn = QStringLiteral("Id");
    db::Condition CategoryFilter;

    void SetupForm() override;
    void Edit1Change() override;
    bool Edit1KeyDown(int key) override;
    void DBGrid1KeyPress(int key) override;
    void BtConfirmClick() override;
    void BtCancelClick() override;
    void SbtinterfaceClick() override;
    // The mode box: mode and sort column, the shown rows re-sorted; the mode is not remembered.
    void Cbx1Change();
    // F6 in the search edit: the shown rows sorted by the mode's column; the mode is remembered.
    void SortByMode();
    void TvtempClick();
    void BtMultiClick();
    void BtSortClick();
    // "增加(&A)": a new partner through the partner dialog (right RAdd on the partner list).
    void BtAddClick();

    // The rows "多选加入" takes: the ticked rows of the list, or every row without ticks.
    QList<int> PickedRows() const;

    QTreeWidget* Tvtemp;
    qv::TDBGridEh* DBGridEh1;
    QPushButton* BtMulti;
    QPushButton* BtSort;

protected:
    SmsPartnerPicker(const SmsPickerTraits& traits, QWidget* parent);

private:
    void OpenList(const db::Condition& where);
    void ApplyTickColumn();

    SmsPickerTraits m_traits;
    db::Condition m_shown; // what the list shows besides the partner kind, for a reload
};

} // namespace sms
