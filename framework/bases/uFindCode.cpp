/*
 * Lets a user narrow a list by typing and hands one row back through SelectedId and SelectedName.
 * Typing runs the descendant's Edit1Change, which is expected to fill ADOQuery1; Enter in the edit
 * moves to the list, and Enter, a double click or the confirm button there ends in
 * ChooseCurrentRow. SelectedId serves both ways, as the caller's filter text going in and the
 * chosen code coming out. For that reason m_chosen records whether a row was really taken, and
 * FormClose clears both results when it was not.
 */
#include "framework/bases/uFindCode.h"

#include "core/uDMData.h"
#include "framework/layouts/GridLayout.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvColumn.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework {

using namespace core;

// Creates the widgets and routes edit, list and buttons to the virtual handlers, so a descendant
// changes behaviour by overriding them. LayoutTableCode is still empty here, so the columns wait
// for SetupForm.
TFrmFindCode::TFrmFindCode(QWidget* parent)
    : TFrmBaseD(parent), ADOQuery1(&DMData()->ADOConnection1), DataSource1(&ADOQuery1)
{
    SetSizeable(true); // a list to pick from
    Panel2 = new QWidget(this);
    auto* search = new QHBoxLayout(Panel2);
    Edit1 = new QLineEdit(Panel2);
    Cbx1 = new QComboBox(Panel2);
    Cbx1->addItem(QStringLiteral("按编码名称查"));
    Sbtinterface = new QToolButton(Panel2);
    Sbtinterface->setText(QStringLiteral("▦"));
    Sbtinterface->setToolTip(QStringLiteral("表格列设置"));
    search->addWidget(Edit1, 1);
    search->addWidget(Cbx1);
    search->addWidget(Sbtinterface);
    PopupMenu1 = new QMenu(this);

    Panel1 = new QWidget(this);
    auto* gridLayout = new QVBoxLayout(Panel1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new qv::TDBGridEh(Panel1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DataSource1);
    gridLayout->addWidget(DBGrid1);

    BtAdd = new QPushButton(QStringLiteral("增加(&A)"), this);
    BtConfirm = new QPushButton(QStringLiteral("确定(&C)"), this);
    BtCancel = new QPushButton(QStringLiteral("取消(&E)"), this);
    // In a QDialog an auto-default button can be pressed by Enter. Turning this off leaves Enter
    // to the edit and the list, which give it their own meaning.
    for (QPushButton* b : {BtAdd, BtConfirm, BtCancel}) b->setAutoDefault(false);
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(BtAdd);
    m_buttons->addStretch();
    m_buttons->addWidget(BtConfirm);
    m_buttons->addWidget(BtCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addWidget(Panel1, 1);
    layout->addLayout(m_buttons);
    resize(560, 400);

    // Routes the edit's key presses through eventFilter, so Enter, Down and Esc are seen before
    // the edit handles them.
    Edit1->installEventFilter(this);
    ui::onEvent(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    ui::onEvent(BtConfirm, &QPushButton::clicked, this, &TFrmFindCode::BtConfirmClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmFindCode::BtCancelClick);
    ui::onEvent(Sbtinterface, &QToolButton::clicked, this, &TFrmFindCode::SbtinterfaceClick);
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtConfirmClick(); }); };
    // The key comes by reference, and setting it to 0 marks it as used up, so the grid does not
    // act on it as well.
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // The list would take Esc for its own editing; in a picker Esc closes, as from the filter.
        if (key == Qt::Key_Escape) {
            key = 0;
            ui::runHandler([this] { BtCancelClick(); });
            return;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // The copy is needed because key is zeroed before the handler runs; the handler still has
        // to learn which key it was.
        const int k = key;
        key = 0;
        ui::runHandler([this, k] { DBGrid1KeyPress(k); });
    };
    DBGrid1->OnTitleClick = [this](qv::TQvColumn* c) { ui::runHandler([&] { DBGrid1TitleClick(c); }); };
}

// Starts each use with no choice made. SearchMode is reset too, so a descendant sets its own mode
// after calling this, but LayoutTableCode before. Without a layout code there is nothing to
// configure, so the column button is hidden and the columns are left alone.
void TFrmFindCode::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::Panel);
    Paint(Panel2, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    SearchMode = 0;
    m_chosen = false;
    if (LayoutTableCode.isEmpty()) {
        Sbtinterface->hide();
    } else {
        BuildGridColumns(*DBGrid1, DMData()->ADOConnection1, LayoutTableCode, LayoutFilter::VisibleAndShown);
    }
    Edit1->setFocus();
}

// Returning true keeps the key from the edit; false lets it type as usual. The answer comes back
// through the captured variable because the handler runs inside runHandler.
bool TFrmFindCode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        bool handled = false;
        ui::runHandler([&] { handled = Edit1KeyDown(static_cast<QKeyEvent*>(event)->key()); });
        return handled;
    }
    return TFrmBaseD::eventFilter(watched, event);
}

// Enter only moves the focus to the list, so from the edit it takes two presses to choose: the
// first reaches the list, the second takes the current row.
bool TFrmFindCode::Edit1KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DBGrid1->setFocus();
        return true;
    default:
        return false;
    }
}

// With no open query or no rows Enter does nothing and the dialog stays open, whereas
// BtConfirmClick closes it in that case.
void TFrmFindCode::DBGrid1KeyPress(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ADOQuery1.isActive() && !ADOQuery1.isEmpty())
        ChooseCurrentRow();
}

void TFrmFindCode::ChooseCurrentRow()
{
    SelectedId = ADOQuery1.fieldByName(QStringLiteral("Id")).asString();
    // The name is read only if the grid shows at least two columns and the query has a Name field;
    // with a single column SelectedName stays empty even if the field exists.
    SelectedName = DBGrid1->Columns()->Count() > 1 && ADOQuery1.findField(QStringLiteral("Name"))
                       ? ADOQuery1.fieldByName(QStringLiteral("Name")).asString()
                       : QString();
    // Has to be set before the dialog closes, because FormClose wipes both results while it is
    // false.
    m_chosen = true;
    SetModalResult(QDialog::Accepted);
}

// Without the blocker, setText would fire textChanged and search once, and the call below would
// search again. The inner braces end the blocking before that call, and an empty text starts no
// search.
void TFrmFindCode::TakeCallerText()
{
    {
        const QSignalBlocker quiet(Edit1);
        Edit1->setText(SelectedId);
    }
    if (!SelectedId.isEmpty()) Edit1Change();
}

void TFrmFindCode::SortShownRows(const QString& column)
{
    if (ADOQuery1.isActive()) ADOQuery1.setSort(column + QStringLiteral(" ASC"));
}

// Wraps the present key handler, so the key registered last is tested first. After calls for F2
// and then F3, a press of F2 passes the F3 wrapper and is caught by the earlier one. Registering
// Enter or Esc overrides what the constructor set up for it.
void TFrmFindCode::OnListKey(int key, std::function<void()> handler)
{
    auto before = DBGrid1->OnKeyDown;
    DBGrid1->OnKeyDown = [key, handler, before](QObject* sender, int& pressed, Qt::KeyboardModifiers shift) {
        if (pressed == key) {
            pressed = 0;
            ui::runHandler(handler);
            return;
        }
        if (before) before(sender, pressed, shift);
    };
}

void TFrmFindCode::BtConfirmClick()
{
    if (ADOQuery1.isActive() && !ADOQuery1.isEmpty()) ChooseCurrentRow();
    else Close();
}

// Clears the results first, since SelectedId may still hold the caller's filter text, which would
// look like a choice.
void TFrmFindCode::BtCancelClick()
{
    SelectedId.clear();
    SelectedName.clear();
    Close();
    ADOQuery1.close();
}

// Sorts the fetched rows, ascending on each click; a click without a column or before a query is
// ignored.
void TFrmFindCode::DBGrid1TitleClick(qv::TQvColumn* column)
{
    if (column && ADOQuery1.isActive()) ADOQuery1.setSort(column->FieldName() + QStringLiteral(" ASC"));
}

void TFrmFindCode::SbtinterfaceClick()
{
    if (!ChooseTableColumns(LayoutTableCode)) sys::Abort();
    BuildGridColumns(*DBGrid1, DMData()->ADOConnection1, LayoutTableCode, LayoutFilter::VisibleAndShown);
}

// Catches the ways of closing that bypass BtCancelClick, such as Esc in the edit, where the
// caller's text would otherwise remain in SelectedId.
void TFrmFindCode::FormClose()
{
    if (!m_chosen) {
        SelectedId.clear();
        SelectedName.clear();
    }
}

// If a module has several rows, the one with the lowest Id decides. StoreSearchMode writes all
// rows of the module, so the two agree.
int TFrmFindCode::ReadSearchMode(const QString& moduleCode)
{
    return DMData()
        ->ADOConnection1
        .scalar(QStringLiteral("select OrderNo from ModuleTable where ModuleCode=:m order by Id limit 1"),
                {{QStringLiteral(":m"), moduleCode}})
        .toInt();
}

void TFrmFindCode::StoreSearchMode(const QString& moduleCode, int mode)
{
    DMData()->ADOConnection1.execute(QStringLiteral("update ModuleTable set OrderNo=:mode where ModuleCode=:m"),
                                     {{QStringLiteral(":mode"), mode}, {QStringLiteral(":m"), moduleCode}});
}

} // namespace framework
