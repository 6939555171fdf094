#pragma once
// The frame of every bill window: browse, add and edit states shown in a status label, one
// button bar whose buttons check the user's right on the window's module before anything
// happens, the usage-log rows, and the question before a window with unsaved entries closes.
// It decides no bill logic: descendants override the hooks and call the inherited handlers
// first (a refused right abandons those too).

#include "core/uBaseD.h"
#include "platform/db/Query.h"

#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QVBoxLayout;
class QPushButton;
class QToolButton;

namespace qv {
class TDBGridEh;
class TDBSumList;
} // namespace qv

namespace framework {

class TMDIBase : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TMDIBase(QWidget* parent = nullptr);
    ~TMDIBase() override;

    int State = 0; // 0 browse, 1 add, 2 edit
    QString ModuleCode;
    QString ModuleName;
    // The window's page in the help file ("jhthd.htm"); empty: the help file opens at its start.
    QString HelpFile;

    void SetState(int state);

    // Hooks, in the order the frame calls them.
    void SetupForm() override;
    virtual void SetBrowseControls();
    virtual void CheckEditable() {}
    virtual void BeginSave() {}
    virtual void ResetToBrowse();
    virtual void DeleteMoneyRecords() {}
    virtual void BeginEdit();
    virtual void BeginAdd();

    // Handlers.
    virtual void BtAddClick();
    virtual void BtCopyClick();
    virtual void BtEditClick();
    virtual void BtSaveClick();
    virtual void BtCloseClick();
    virtual void BtDeleteClick();
    virtual void BtPrintClick();
    virtual void BtFindClick();
    virtual void BtPriorClick();
    virtual void BtNextClick();
    virtual void BtFirstClick();
    virtual void BtLastClick();
    virtual void BtInterfaceClick();
    // Before the report menu opens; false keeps it closed.
    virtual bool PopupMenu2Popup();
    void BtExitClick();
    void BtHelpClick();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    QWidget* Panel1;
    QLabel* LbCaption;
    QLabel* Lbstate;
    QLabel* LbCheck;
    QWidget* Panel5;
    QPushButton* BtHelp;
    QToolButton* BtInterface;
    QMenu* PopupMenu6;
    QAction* Nbgsave;
    QAction* Nbgshow;
    QPushButton* BtPrior;
    QPushButton* BtNext;
    QPushButton* BtFind;
    QPushButton* BtFirst;
    QPushButton* BtLast;
    QWidget* Panel3;
    qv::TDBGridEh* DBGrid1;
    QWidget* Panel4;
    QWidget* PanelBt;
    QLabel* LbOpr;
    QPushButton* BtAdd;
    QPushButton* BtEdit;
    QPushButton* BtSave;
    QPushButton* BtClose;
    QPushButton* BtDelete;
    QToolButton* BtPrint;
    QMenu* PopupMenu2;
    QPushButton* BtExit;
    QPushButton* BtCopy;
    std::unique_ptr<qv::TDBSumList> DBSumList1;
    db::Query AdoqBillType;
    db::Query ADOqBillNo;

    // Where the descendants put their controls: the header (Panel1: the title row, then rows of
    // bill fields), the grid area (Panel3: the line grid, a second grid may be added), the footer
    // (Panel4) and the bottom button row (PanelBt: the operator label, then the buttons).
    QVBoxLayout* HeaderLayout() const { return m_header; }
    QHBoxLayout* TitleRow() const { return m_titleRow; }
    QVBoxLayout* GridArea() const { return m_gridArea; }
    QHBoxLayout* FooterLayout() const { return m_footer; }
    QHBoxLayout* ButtonRow() const { return m_buttonRow; }

protected:
    void FormCloseQuery(bool& canClose) override;
    void FormClose() override;
    // Refuses with the right's message and abandons the running handler.
    void RequireRight(const char* right);

private:
    QVBoxLayout* m_header;
    QHBoxLayout* m_titleRow;
    QVBoxLayout* m_gridArea;
    QHBoxLayout* m_footer;
    QHBoxLayout* m_buttonRow;
    void setButtons(std::initializer_list<QWidget*> on, std::initializer_list<QWidget*> off);
};

} // namespace framework
