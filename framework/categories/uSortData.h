#pragma once
// The base of the three category dialogs (goods, partners, suppliers): the tree with the root
// "全部", adding a sub-category, renaming and deleting a category with everything below it, and
// choosing a category when opened as a picker. The rules (keys, limits, the items' names, the
// delete guard) are the category tree's; the dialog shows its refusals and keeps the tree in
// step with the table.

#include "core/uBaseD.h"
#include "framework/categories/CategoryTree.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv
{
class TQvDBGrid;
}

namespace framework
{

class TFrmSortData : public core::TFrmBaseD
{
    Q_OBJECT
public:
    TFrmSortData(CategoryKind kind, QWidget* parent = nullptr);

    QString ModuleCode; // set by the descendant
    QString TableCode;
    QString KeyColumn;
    QString NameColumn;
    // 1: opened as a picker (adding, renaming and deleting are off).
    int PickOnly = 0;
    // Out: the chosen node's key and text, empty when none was chosen.
    QString SelectedKey;
    QString SelectedName;

    void SetupForm() override;
    void FormShow() override;
    // Refuses (after its message) while items use the selected category or one below it.
    virtual void CheckBeforeDelete();

    void TvtempClick();
    // A double click, Enter on the tree or "确定(&O)".
    void TbtOkClick();
    void TbtAddClick();
    void TbtEditClick();
    void TbtDeleteClick();
    void TbtExitClick();
    void TbtHelpClick();

    CategoryKind Kind() const { return m_kind; }

    QWidget* ToolBar1;
    QToolButton* TbtAdd;
    QToolButton* TbtEdit;
    QToolButton* TbtDelete;
    QToolButton* TbtOk;
    QToolButton* TbtExit;
    QToolButton* TbtHelp;
    QTreeWidget* Tvtemp;
    qv::TQvDBGrid* DBGrid1;
    QLabel* Label1;
    db::Query AdoqSortList;
    db::DataSource DataSource1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CategoryTree Tree() const;
    // The lower grid: the categories directly below the key.
    void ListChildren(const QString& key);
    CategoryKind m_kind;
};

} // namespace framework
