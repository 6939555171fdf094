#pragma once
// The base of the base-data list windows (goods, partners, storages, departments, staff and the
// lists of later subsystems): one table listed in a grid whose columns come from the layout
// rows, a rights check before every command, the delete in one transaction, the condition
// builder, printing through the list's report template, the Excel export, the layout commands,
// title-click sorting and the usage-log rows. The descendants fill the list and open their edit
// dialogs.
//
// What it keeps true: a refused right changes nothing; a failed delete leaves every table and
// the list as they were; the current selection (WhereText) is what the print shows.

#include "core/uBaseD.h"
#include "platform/db/Condition.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace qv
{
class TQvDBGrid;
class TQvColumn;
} // namespace qv

namespace framework
{

class PopupButton;

class TMDIBaseData : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TMDIBaseData(QWidget* parent = nullptr);
    ~TMDIBaseData() override;

    QString ModuleCode;
    QString ModuleName;
    QString TableCode;
    QString KeyColumn;
    QString ReportFile; // a file of the folder "report" of the program folder
    QString SortField;
    // The current selection; empty for all rows. Printing lists the same rows.
    db::WhereText WhereText;

    void SetupForm() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    // False (after a message, or silently) keeps the record.
    virtual bool CheckBeforeDelete() { return true; }
    // Runs inside the delete transaction before the record goes.
    virtual void DeleteRelated() {}

    // Each checks its right first; a refusal shows the rights message and abandons the handler
    // (descendants call the inherited handler first and stop with it).
    virtual void BtAddClick();
    virtual void BtEditClick();
    void BtDeleteClick();
    virtual void BtFindClick();
    virtual void BtPrintClick();
    void PopupMenu2Popup();
    void NPrintClick();
    void N4Click();
    void N5Click();
    void Excel1Click();
    void BtInterfaceClick();
    void N1Click();
    void N2Click();
    void DBGrid1TitleClick(qv::TQvColumn* column);
    void BtExitClick();
    void BtHelpClick();

    // "记录数:" and the number of rows.
    void ShowRecordCount();
    // The key column's value in the current row; empty on an empty list.
    QString CurrentCode() const;

    db::Query ADOqData;
    db::DataSource DataSource1;
    db::Query AdoqPrint;
    db::Query Adoqtemp;
    report::Report Report1;

    QWidget* Panel1; // the search panel above the grid
    QWidget* Panel2; // the help button
    QWidget* Panel3; // below the grid
    QWidget* Panel4; // the grid (and a descendant's category tree at its left)
    QWidget* PanelBt;
    QLabel* LbFind;
    QLineEdit* EditFind;
    QPushButton* SbtFind;
    QPushButton* BtHelp;
    QLabel* Lbreco;
    QCheckBox* ChkAdd;
    qv::TQvDBGrid* DBGrid1;
    QPushButton* BtAdd;
    QPushButton* BtEdit;
    QPushButton* BtDelete;
    QPushButton* BtFind;
    PopupButton* BtPrint;
    PopupButton* BtInterface;
    QPushButton* BtExit;
    QMenu* PopupMenu2;
    QAction* NPrint;
    QAction* N4;
    QAction* N5;
    QAction* Excel1;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;

protected:
    void FormClose() override;
    // The rows of the print query at most (0: all); the goods list limits a limited list.
    virtual int PrintRowLimit() const { return 0; }
    // Reopens the list as every column of the table with the condition, ordered by Id.
    void OpenList(const db::Condition& where, const QString& tail = QStringLiteral(" order by Id"));
    // Makes the condition the current selection (which printing follows), lists its rows and
    // counts them.
    void ShowSelection(const db::WhereText& where,
                       const QString& tail = QStringLiteral(" order by Id"));
    // The rights message and a silent abandon when the user lacks the right.
    void RequireRight(const char* right) const;
    // Moves the list to the row whose key column holds the code (without regard to case).
    void LocateCode(const QString& code);
    // The print query of the shown columns under their print aliases over the current
    // selection, in the grid's order when the menu is opening and a title was clicked.
    void BuildPrintQuery(bool inGridOrder);
    // Adds a descendant's button to the button bar, before "关闭(E)".
    void AddBarButton(QPushButton* button);
    // The search panel's row (label, edit, "查询"); descendants add their own inputs.
    QHBoxLayout* SearchRow() const { return m_searchRow; }
    // The row below the grid (record count, the switch); descendants add their buttons.
    QHBoxLayout* FooterRow() const { return m_footerRow; }
    // Puts a pane (the category tree) at the left of the grid.
    void AddLeftPane(QWidget* pane);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadTemplate();
    QHBoxLayout* m_buttonRow;
    QHBoxLayout* m_searchRow;
    QHBoxLayout* m_footerRow;
    QHBoxLayout* m_bodyRow;
    bool m_printBuilt = false;
    // Keeps "记录数:" equal to the rows the list holds after every change of its rows.
    std::unique_ptr<db::DataLink> m_countLink;
};

} // namespace framework
