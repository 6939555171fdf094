/*
 * This is the editing dialog for one record of a data set reached through DSEdit, which must be
 * connected before the dialog is shown. FormShow puts the data set into append or edit state
 * according to EditMode, and controls made by the New... helpers are bound to it. Both save
 * buttons and the navigator go through SaveRecord, which leaves by an exception when the save
 * fails, so the steps after it run only on success. Cancelling or closing drops whatever has not
 * been posted. Picker keys and double clicks are caught by one event filter that looks the widget
 * up in two lists.
 */
#include "framework/bases/uBaseDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework {

using namespace core;

namespace {

// The keypad modifier separates the numeric pad's plus from the one on the main keyboard, which
// stays ordinary input.
bool isPickKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_F5 ||
           (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::KeypadModifier));
}

} // namespace

// Adoqtemp uses the same connection that SaveRecord opens its transaction on, so statements a
// descendant runs with it in UpdateRelated belong to that transaction.
TFrmBaseDataEdit::TFrmBaseDataEdit(QWidget* parent) : TFrmBaseD(parent), Adoqtemp(&DMData()->ADOConnection1)
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    BtSaveAdd = new QPushButton(QStringLiteral("保存增加(&A)"), this);
    BtSaveAdd->setToolTip(QStringLiteral("保存操作并新增一条记录"));
    BtSaveExit = new QPushButton(QStringLiteral("保存退出(&S)"), this);
    BtSaveExit->setToolTip(QStringLiteral("保存操作并退出"));
    BtCancelExit = new QPushButton(QStringLiteral("取消退出(&E)"), this);
    BtCancelExit->setToolTip(QStringLiteral("取消操作并退出"));
    DBNavigator1 = new ui::DBNavigator(this);
    DBNavigator1->setDataSource(&DSEdit);
    // The navigator is wrapped on both sides: the current record is saved before it acts, and the
    // record it reaches is put into edit state afterwards.
    DBNavigator1->beforeAction = [this](ui::DBNavigator::Button) { DBNavigator1BeforeAction(); };
    DBNavigator1->afterAction = [this](ui::DBNavigator::Button) { DBNavigator1Click(); };
    ui::onEvent(BtSaveAdd, &QPushButton::clicked, this, &TFrmBaseDataEdit::BtSaveAddClick);
    ui::onEvent(BtSaveExit, &QPushButton::clicked, this, &TFrmBaseDataEdit::BtSaveExitClick);
    ui::onEvent(BtCancelExit, &QPushButton::clicked, this, &TFrmBaseDataEdit::BtCancelExitClick);
    BuildFrame();
}

void TFrmBaseDataEdit::BuildFrame()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    buttons->addWidget(BtSaveAdd);
    buttons->addWidget(BtSaveExit);
    buttons->addWidget(BtCancelExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
}

ui::DBEdit* TFrmBaseDataEdit::NewFieldEdit(const char* field)
{
    auto* edit = new ui::DBEdit(Panel1);
    edit->setDataField(&DSEdit, QString::fromLatin1(field));
    return edit;
}

ui::DBCheckBox* TFrmBaseDataEdit::NewFieldCheckBox(const QString& caption, const char* field)
{
    auto* box = new ui::DBCheckBox(caption, Panel1);
    box->setDataField(&DSEdit, QString::fromLatin1(field));
    return box;
}

ui::DBComboBox* TFrmBaseDataEdit::NewFieldComboBox(const QStringList& items, const char* field)
{
    auto* box = new ui::DBComboBox(Panel1, false);
    box->addItems(items);
    box->setDataField(&DSEdit, QString::fromLatin1(field));
    return box;
}

ui::DBMemo* TFrmBaseDataEdit::NewRemarksMemo(int height)
{
    auto* memo = new ui::DBMemo(Panel1);
    memo->setDataField(&DSEdit, QStringLiteral("Remarks"));
    memo->setFixedHeight(height);
    memo->setTabChangesFocus(true);
    return memo;
}

void TFrmBaseDataEdit::EditNumberExit(ui::DBEdit* edit)
{
    db::DataSet* ds = EditDataSet();
    // The field may be written only while the data set is editing, and an edit may have no field
    // bound. Text of blanks alone counts as empty.
    if (!ds || !ds->isEditing() || !edit->field()) return;
    if (edit->text().trimmed().isEmpty()) edit->field()->setValue(0.0);
}

QToolButton* TFrmBaseDataEdit::NewPickButton()
{
    auto* button = new QToolButton(Panel1);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("点击按钮或按+/F5键选择设定数据"));
    return button;
}

QHBoxLayout* TFrmBaseDataEdit::BoxWithButton(QWidget* box, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
}

void TFrmBaseDataEdit::OnPickKeys(QWidget* box, std::function<void()> pick)
{
    // The box is stored as a plain pointer and only compared with the sender of an event.
    // Registering the same box twice has no added effect, since the first entry found is the one
    // run.
    m_pickBoxes.append({box, std::move(pick)});
    box->installEventFilter(this);
}

void TFrmBaseDataEdit::OnDoubleClick(QWidget* widget, std::function<void()> handler)
{
    m_doubleClicks.append({widget, std::move(handler)});
    widget->installEventFilter(this);
}

// Returning true consumes the event, so a picker's "+" is not typed into the box as well. Events
// without a registered handler go on to the base class.
bool TFrmBaseDataEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto run = [watched](const QList<std::pair<QObject*, std::function<void()>>>& handlers) {
        for (const auto& [object, handler] : handlers) {
            if (object != watched) continue;
            ui::runHandler(handler);
            return true;
        }
        return false;
    };
    if (event->type() == QEvent::KeyPress && isPickKey(static_cast<QKeyEvent*>(event)) &&
        run(m_pickBoxes))
        return true;
    if (event->type() == QEvent::MouseButtonDblClick && run(m_doubleClicks)) return true;
    return TFrmBaseD::eventFilter(watched, event);
}

void TFrmBaseDataEdit::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::EditDialog);
    Paint(Panel1, ui::colors::EditDialog);
    HandImeName(this, core::Session().CurImeName);
}

void TFrmBaseDataEdit::FormShow()
{
    TFrmBaseD::FormShow();
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (!ds->isActive()) ds->open();
    // Any mode other than 1 edits the current record.
    if (EditMode == 1) ds->append();
    else ds->edit();
}

bool TFrmBaseDataEdit::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // The base class has the first say on the key; what it handles does not move the focus.
    if (TFrmBaseD::FormKeyDown(key, shift)) return true;
    QWidget* focus = QApplication::focusWidget();
    // The focus may be in another window, such as one opened from this dialog, and must not be
    // moved from here.
    if (!focus || focus->window() != this) return false;
    // Buttons take Enter themselves; multi-line text keeps its keys.
    if (qobject_cast<QAbstractButton*>(focus) || qobject_cast<QPlainTextEdit*>(focus)) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    default:
        return false;
    }
}

// The order is: take over typed text, validate, open the connection if needed, then write.
// Validation comes before the transaction, so a refusal has nothing to undo.
void TFrmBaseDataEdit::SaveRecord()
{
    db::DataSet* ds = EditDataSet();
    // A save by its shortcut leaves the focus in an edit: what was typed there is taken first.
    if (ds && ds->isActive()) ds->updateRecord();
    if (!CheckBeforeSave()) sys::Abort();
    db::Connection& c = DMData()->ADOConnection1;
    if (!c.isOpen()) DMData()->OpenFolder(Session().DataPath);
    // This tells a failure before or during the post, where the record is still being edited, from
    // one at the commit, where the data set already counts it as posted and must be reopened.
    bool posted = false;
    try {
        // The transaction lives inside the try block, so it has ended before a handler calls
        // reopenLastPost.
        db::Transaction tx(c);
        // If a related update throws, the record itself has not been posted yet and posted is
        // still false.
        UpdateRelated();
        ds->post();
        posted = true;
        tx.commit();
    } catch (const sys::EAbort&) {
        // A deliberate abort passes on without the failure message that other exceptions get.
        if (posted) ds->reopenLastPost();
        throw;
    } catch (const std::exception&) {
        if (posted) ds->reopenLastPost();
        ShowInfo(QStringLiteral("存盘失败！"));
        // Aborting after the message keeps the caller from going on to append a record or close
        // the dialog.
        sys::Abort();
    }
}

void TFrmBaseDataEdit::BtSaveAddClick()
{
    SaveRecord();
    // A dialog opened to edit turns into an adding one here, because the next record is new.
    EditMode = 1;
    EditDataSet()->append();
}

void TFrmBaseDataEdit::BtSaveExitClick()
{
    SaveRecord();
    SetModalResult(QDialog::Accepted);
}

void TFrmBaseDataEdit::BtCancelExitClick()
{
    // Pending entries are cancelled before closing; FormClose repeats this for dialogs closed in
    // another way.
    if (db::DataSet* ds = EditDataSet(); ds && ds->isActive()) ds->cancel();
    Close();
}

void TFrmBaseDataEdit::DBNavigator1BeforeAction()
{
    SaveRecord();
    // A dialog opened to add changes to edit mode once its record is stored and the user moves on
    // with the navigator.
    EditMode = 2;
}

void TFrmBaseDataEdit::DBNavigator1Click()
{
    // SaveRecord's post ended the editing state, so it is entered again for the record now
    // current.
    EditDataSet()->edit();
}

void TFrmBaseDataEdit::FormClose()
{
    if (db::DataSet* ds = EditDataSet(); ds && ds->isActive()) ds->cancel();
}

} // namespace framework
