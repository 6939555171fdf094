#pragma once
// The family of the three partner pickers (clients, suppliers, either): the partners of the
// table Client with the client category tree, four search modes with a remembered mode, and
// "增加(&A)" through the partner dialog. What differs between the three is given by their
// PartnerPickerTraits.
//
// Contract: the caller creates the picker, may put the typed text into SelectedId, runs it
// through ui::DialogService::exec and reads SelectedId (the partner's code; empty: nothing chosen)
// and SelectedName (its name).

#include "framework/bases/uFindCode.h"
#include "framework/pickers/PartnerPickerQuery.h"

class QPushButton;
class QTreeWidget;

namespace framework
{

struct PartnerPickerTraits {
    const char* caption;
    const char* layoutCode;
    PartnerRows rows;
    // The ModuleTable row that keeps the search mode: read at opening, written by the mode box
    // and by F6.
    const char* modeRow;
    PartnerMatch match;
    bool f6InList;       // F6 also works in the list
    bool categoryButton; // "选择类别(&S)" keeps a category for the typed searches
};

class PartnerPicker : public TFrmFindCode
{
    Q_OBJECT
public:
    void SetupForm() override;
    void Edit1Change() override;
    bool Edit1KeyDown(int key) override;
    // The mode box: the shown rows sorted by the mode's column, which orders the later queries;
    // the mode is remembered; the new condition applies from the next change of the text.
    void Cbx1Change();
    // F6: the shown rows sorted by the mode's F6 column; the mode is remembered.
    void SortByF6();
    // The category tree: the partners of the category, without the typed text.
    void TvtempClick();
    // "选择类别(&S)" / "取消类别(&S)" (supplier picker only).
    void SpeedButton1Click();
    // "增加(&A)": a new partner through the partner dialog (right RAdd on the partner list).
    void BtAddClick();

    QTreeWidget* Tvtemp;
    QPushButton* SpeedButton1; // null where the picker has no category button

    const QString& OrderColumn() const { return m_orderColumn; }
    const QString& CategoryKey() const { return m_categoryKey; }
    // Set by the category button: typed searches keep the category.
    bool KeepsCategory() const { return m_keepCategory; }

protected:
    PartnerPicker(const PartnerPickerTraits& traits, QWidget* parent);

private:
    void RunList(const db::Condition& where);
    void RestrictShownRows(const QString& key);

    PartnerPickerTraits m_traits;
    QString m_orderColumn = QStringLiteral("Id");
    QString m_categoryKey;
    bool m_keepCategory = false;
};

} // namespace framework
