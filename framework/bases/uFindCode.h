#pragma once
// The base of the pickers: a small modal dialog in which the user chooses one record by typing
// part of its code or name. The caller may put an initial filter into SelectedId; after the
// dialog a non-empty SelectedId is the chosen code (and SelectedName its name when the grid shows
// more than one column); empty means nothing was chosen.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace qv {
class TDBGridEh;
class TQvColumn;
} // namespace qv

namespace framework {

class TFrmFindCode : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmFindCode(QWidget* parent = nullptr);

    QString SelectedId;
    QString SelectedName;
    int SearchMode = 0;
    QString LayoutTableCode; // set by the descendant before the base set-up

    void SetupForm() override;
    // The descendant's filter: runs when the typed text changes.
    virtual void Edit1Change() {}
    // The handlers are virtual so that a picker's own buttons and keys replace the base's.
    virtual bool Edit1KeyDown(int key);
    virtual void DBGrid1KeyPress(int key);
    virtual void BtConfirmClick();
    virtual void BtCancelClick();
    virtual void DBGrid1TitleClick(qv::TQvColumn* column);
    virtual void SbtinterfaceClick();

    // The remembered search mode of a picker module (ModuleTable.OrderNo of its row).
    static int ReadSearchMode(const QString& moduleCode);
    static void StoreSearchMode(const QString& moduleCode, int mode);

    QWidget* Panel2;
    QLineEdit* Edit1;
    QComboBox* Cbx1;
    QToolButton* Sbtinterface;
    QWidget* Panel1;
    qv::TDBGridEh* DBGrid1;
    QPushButton* BtConfirm;
    QPushButton* BtCancel;
    QPushButton* BtAdd;
    QMenu* PopupMenu1;
    db::Query ADOQuery1;
    db::DataSource DataSource1;

protected:
    // The row of buttons under the list (增加 at the left, 确定 and 取消 at the right), for a
    // picker's own buttons.
    QHBoxLayout* ButtonRow() const { return m_buttons; }
    // Takes the current row as the choice and closes; a picker with more results extends it.
    virtual void ChooseCurrentRow();
    // The caller's text (SelectedId) into the filter edit; a non-empty text is searched at once.
    void TakeCallerText();
    // The fetched rows sorted by a column, without a new query.
    void SortShownRows(const QString& column);
    // A key of the list runs the handler (other keys go on to what the list did before).
    void OnListKey(int key, std::function<void()> handler);
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* m_buttons;
    bool m_chosen = false;
};

} // namespace framework
