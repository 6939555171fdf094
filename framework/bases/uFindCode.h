#pragma once
// The base of the pickers: a small modal dialog in which the user chooses one record by typing
// part of its code or name. The caller may put an initial filter into SelectedId; after the
// dialog a non-empty SelectedId is the chosen code (and SelectedName its name when the grid shows
// more than one column); empty means nothing was chosen.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QComboBox;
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
    bool Edit1KeyDown(int key);
    void DBGrid1KeyPress(int key);
    void BtConfirmClick();
    void BtCancelClick();
    void DBGrid1TitleClick(qv::TQvColumn* column);
    void SbtinterfaceClick();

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
    void ChooseCurrentRow();
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_chosen = false;
};

} // namespace framework
