#pragma once
// The base of the dialogs that add or edit one base-data record of a data set the caller hands
// over: save and stay for the next new record, save and leave, or leave without saving. A save
// is one transaction with whatever the descendant updates elsewhere (a changed code rewritten
// in every table that stores it); a failed save changes nothing and keeps the user's entries.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace ui {
class DBNavigator;
class DBEdit;
class DBMemo;
class DBCheckBox;
class DBComboBox;
} // namespace ui

namespace framework {

class TFrmBaseDataEdit : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmBaseDataEdit(QWidget* parent = nullptr);

    // 1 add (a new record is appended when shown), 2 edit (the current record).
    int EditMode = 1;

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;

    // Validation; false after the descendant's message abandons the save.
    virtual bool CheckBeforeSave() { return true; }
    // The save: CheckBeforeSave, then one transaction of UpdateRelated and the post.
    virtual void SaveRecord();
    // Runs inside the save transaction before the record is posted.
    virtual void UpdateRelated() {}

    // Descendants extend it with the defaults and proposals of the next new record.
    virtual void BtSaveAddClick();
    void BtSaveExitClick();
    void BtCancelExitClick();
    void DBNavigator1BeforeAction();
    virtual void DBNavigator1Click();

    // The data set being edited (DSEdit's).
    db::DataSet* EditDataSet() const { return DSEdit.dataSet(); }

    QWidget* Panel1;
    QPushButton* BtSaveAdd;
    QPushButton* BtSaveExit;
    QPushButton* BtCancelExit;
    ui::DBNavigator* DBNavigator1;
    db::DataSource DSEdit;
    db::Query Adoqtemp;

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lays the field panel out with the buttons under it; descendants fill Panel1.
    void BuildFrame();
    // Controls on Panel1 bound to a field of the edited row.
    ui::DBEdit* NewFieldEdit(const char* field);
    ui::DBCheckBox* NewFieldCheckBox(const QString& caption, const char* field);
    // A drop-down list that offers only its items.
    ui::DBComboBox* NewFieldComboBox(const QStringList& items, const char* field);
    // The memo of "Remarks"; Tab leaves it rather than typing a tab.
    ui::DBMemo* NewRemarksMemo(int height);
    // Leaving a number box empty sets its field to 0.
    void EditNumberExit(ui::DBEdit* edit);
    // The button "..." beside a box whose value is picked from the set-up data, and the box
    // with its button side by side.
    QToolButton* NewPickButton();
    static QHBoxLayout* BoxWithButton(QWidget* box, QToolButton* button);
    // F5, or "+" of the numeric keypad, in the box runs its picker.
    void OnPickKeys(QWidget* box, std::function<void()> pick);
    // A double click in the widget runs the handler.
    void OnDoubleClick(QWidget* widget, std::function<void()> handler);

private:
    QList<std::pair<QObject*, std::function<void()>>> m_pickBoxes;
    QList<std::pair<QObject*, std::function<void()>>> m_doubleClicks;
};

} // namespace framework
