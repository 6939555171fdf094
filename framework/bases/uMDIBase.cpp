/*
 * Supplies the frame of a document window: navigation, title, grid, footer and button bar, with an
 * add, edit and browse state. A button handler here tests the user's right, switches the buttons
 * and sets State; loading and storing a document is not done in these bodies, so a descendant's
 * override adds it. State is the value that matters on closing, as FormCloseQuery asks about
 * unsaved work unless it is 0. SetupForm must run first, because the rights tests use the
 * ModuleCode it takes from the object name.
 */
#include "framework/bases/uMDIBase.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace framework {

using namespace core;

namespace {

// Makes a button owned by parent and appended to layout, so the order of calls is the order on
// screen. The text is read as UTF-8 because the captions are Chinese. Auto-default is off so that
// Enter in an input field does not press a button.
QPushButton* button(QWidget* parent, QLayout* layout, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

} // namespace

// Builds the window from top to bottom and keeps the inner layouts in members, so that further
// widgets can be added to them later. Handlers are connected last, after the widgets they use
// exist.
TMDIBase::TMDIBase(QWidget* parent)
    : TFrmBaseD(parent), DBSumList1(std::make_unique<qv::TDBSumList>()), AdoqBillType(&DMData()->ADOConnection1),
      ADOqBillNo(&DMData()->ADOConnection1)
{
    // Only sets the statement; the query is not opened here, so it must be opened before its rows
    // are read.
    AdoqBillType.setSql(QStringLiteral("select * from BillType"));

    Panel1 = new QWidget(this);
    m_header = new QVBoxLayout(Panel1);
    auto* top = m_titleRow = new QHBoxLayout;
    m_header->addLayout(top);
    LbCaption = new QLabel(Panel1);
    QFont captionFont = ui::songTi(14);
    captionFont.setBold(true);
    LbCaption->setFont(captionFont);
    Lbstate = new QLabel(QStringLiteral("状态:"), Panel1);
    LbCheck = new QLabel(QStringLiteral("未审核"), Panel1);
    top->addWidget(Lbstate);
    top->addStretch();
    top->addWidget(LbCaption);
    top->addStretch();
    top->addWidget(LbCheck);

    Panel5 = new QWidget(this);
    auto* nav = new QHBoxLayout(Panel5);
    nav->setContentsMargins(4, 2, 4, 2);
    BtHelp = button(Panel5, nav, "帮助(&H)");
    BtInterface = new QToolButton(Panel5);
    BtInterface->setText(QStringLiteral("表格列"));
    PopupMenu6 = new QMenu(BtInterface);
    Nbgsave = PopupMenu6->addAction(QStringLiteral("表格保存"));
    Nbgshow = PopupMenu6->addAction(QStringLiteral("表格控制"));
    nav->addWidget(BtInterface);
    BtFirst = button(Panel5, nav, "首单");
    BtPrior = button(Panel5, nav, "前单");
    BtNext = button(Panel5, nav, "后单");
    BtLast = button(Panel5, nav, "末单");
    BtFind = button(Panel5, nav, "查单(&F)");
    nav->addStretch();
    // The first and last buttons exist but start hidden. A window that wants them only has to show
    // them, as their handlers are connected and the button states include them.
    BtFirst->setVisible(false);
    BtLast->setVisible(false);

    Panel3 = new QWidget(this);
    auto* gridLayout = m_gridArea = new QVBoxLayout(Panel3);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new qv::TDBGridEh(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1")); // names the import wizard's template
    gridLayout->addWidget(DBGrid1);
    Panel4 = new QWidget(this);
    m_footer = new QHBoxLayout(Panel4);
    m_footer->setContentsMargins(4, 2, 4, 2);

    PanelBt = new QWidget(this);
    auto* bar = m_buttonRow = new QHBoxLayout(PanelBt);
    bar->setContentsMargins(4, 2, 4, 2);
    LbOpr = new QLabel(QStringLiteral("制单人:"), PanelBt);
    // Room for the longest user name (eight characters) from the start: the name comes after the
    // window has taken its size, and the buttons beside would cover what did not fit.
    const QString longestOperator = QStringLiteral("制单人:") + QString(8, QChar(0x56FD));
    LbOpr->setMinimumWidth(LbOpr->fontMetrics().horizontalAdvance(longestOperator));
    bar->addWidget(LbOpr);
    bar->addStretch();
    BtAdd = button(PanelBt, bar, "新增(&A)");
    BtEdit = button(PanelBt, bar, "修改(&M)");
    BtSave = button(PanelBt, bar, "保存(&S)");
    BtClose = button(PanelBt, bar, "取消(&C)");
    BtDelete = button(PanelBt, bar, "删除(&D)");
    BtPrint = new QToolButton(PanelBt);
    BtPrint->setText(QStringLiteral("打印(&P)"));
    bar->addWidget(BtPrint);
    PopupMenu2 = new QMenu(BtPrint);
    PopupMenu2->addAction(QStringLiteral("报表预览"));
    PopupMenu2->addAction(QStringLiteral("报表修改"));
    BtCopy = button(PanelBt, bar, "复制(&Z)");
    BtExit = button(PanelBt, bar, "关闭(&E)");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel5);
    layout->addWidget(Panel1);
    // The grid area alone has a stretch, so it takes the extra height while the bars keep theirs.
    layout->addWidget(Panel3, 1);
    layout->addWidget(Panel4);
    layout->addWidget(PanelBt);
    resize(760, 480);

    ui::onEvent(BtAdd, &QPushButton::clicked, this, [this] { BtAddClick(); });
    ui::onEvent(BtCopy, &QPushButton::clicked, this, [this] { BtCopyClick(); });
    ui::onEvent(BtEdit, &QPushButton::clicked, this, [this] { BtEditClick(); });
    ui::onEvent(BtSave, &QPushButton::clicked, this, [this] { BtSaveClick(); });
    ui::onEvent(BtClose, &QPushButton::clicked, this, [this] { BtCloseClick(); });
    ui::onEvent(BtDelete, &QPushButton::clicked, this, [this] { BtDeleteClick(); });
    ui::onEvent(BtPrint, &QToolButton::clicked, this, [this] { BtPrintClick(); });
    ui::onEvent(BtFind, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtPrior, &QPushButton::clicked, this, [this] { BtPriorClick(); });
    ui::onEvent(BtNext, &QPushButton::clicked, this, [this] { BtNextClick(); });
    ui::onEvent(BtFirst, &QPushButton::clicked, this, [this] { BtFirstClick(); });
    ui::onEvent(BtLast, &QPushButton::clicked, this, [this] { BtLastClick(); });
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TMDIBase::BtExitClick);
    ui::onEvent(BtHelp, &QPushButton::clicked, this, &TMDIBase::BtHelpClick);
    // The right is tested first: if BtInterfaceClick aborts, the next line is not reached and no
    // menu appears. The point (0, height) puts the menu directly below the button's left edge.
    ui::onEvent(BtInterface, &QToolButton::clicked, this, [this] {
        BtInterfaceClick();
        PopupMenu6->popup(BtInterface->mapToGlobal(QPoint(0, BtInterface->height())));
    });
    ui::onEvent(PopupMenu2, &QMenu::aboutToShow, this, [this] {
        if (!PopupMenu2Popup()) PopupMenu2->close();
    });
}

TMDIBase::~TMDIBase() = default;

// 1 means adding, 2 editing, and other values show as browsing. Use 0 for browsing, since
// FormCloseQuery treats just that value as having nothing to save. The buttons are not touched
// here, so callers switch them separately.
void TMDIBase::SetState(int state)
{
    State = state;
    Lbstate->setText(state == 1   ? QStringLiteral("    状态:增加")
                     : state == 2 ? QStringLiteral("    状态:修改")
                                  : QStringLiteral("    状态:浏览"));
}

// The object name must be set beforehand, as it becomes the module code. LbCaption copies the
// window title, so it is filled after ApplyModuleCaption.
void TMDIBase::SetupForm()
{
    TFrmBaseD::SetupForm();
    SetState(0);
    for (QWidget* w : {Panel1, Panel4, Panel5}) Paint(w, ui::colors::Panel);
    Paint(PanelBt, ui::colors::ButtonBar);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    ModuleCode = objectName();
    ModuleName = ApplyModuleCaption(this, ModuleCode);
    LbCaption->setText(windowTitle());
    LogModuleEntry(ModuleName);
    HandImeName(this, Session().CurImeName);
}

// Widgets in neither list keep their state. The off list is applied second, so a widget named in
// both ends up disabled.
void TMDIBase::setButtons(std::initializer_list<QWidget*> on, std::initializer_list<QWidget*> off)
{
    for (QWidget* w : on) w->setEnabled(true);
    for (QWidget* w : off) w->setEnabled(false);
}

// While browsing, saving is the one action switched off, as there is nothing pending.
void TMDIBase::SetBrowseControls()
{
    setButtons({BtAdd, BtDelete, BtEdit, BtFind, BtPrior, BtNext, BtFirst, BtLast, BtClose, BtPrint, BtCopy}, {BtSave});
}

// Resets the state and drops the operator's name from the label. The buttons are left alone, so
// BtCloseClick follows it with SetBrowseControls.
void TMDIBase::ResetToBrowse()
{
    SetState(0);
    LbOpr->setText(QStringLiteral("制单人:"));
}

// CheckEditable comes first, so if it ends the handler the buttons and State are still those of
// browsing. Deleting, printing and copying are then switched off until the edit is over.
void TMDIBase::BeginEdit()
{
    CheckEditable();
    setButtons({BtAdd, BtSave, BtEdit, BtFind, BtPrior, BtNext, BtFirst, BtLast, BtClose},
               {BtDelete, BtPrint, BtCopy});
}

// Opens the header, footer and grid for input. BtEdit is switched off as well, unlike in
// BeginEdit, so a new document cannot be turned into an edit halfway.
void TMDIBase::BeginAdd()
{
    Panel1->setEnabled(true);
    Panel4->setEnabled(true);
    DBGrid1->SetReadOnly(false);
    setButtons({BtAdd, BtSave, BtFind, BtPrior, BtNext, BtFirst, BtLast, BtClose},
               {BtDelete, BtEdit, BtPrint, BtCopy});
}

// Abort leaves the calling handler, so this belongs before the first change: a refused user then
// finds the window as it was.
void TMDIBase::RequireRight(const char* right)
{
    if (!CheckRight(ModuleCode, QString::fromLatin1(right), true)) sys::Abort();
}

// The state changes only after the right is confirmed and the controls are open. The label then
// names the current user as the one who makes out the document.
void TMDIBase::BtAddClick()
{
    RequireRight("RAdd");
    BeginAdd();
    SetState(1);
    LbOpr->setText(QStringLiteral("制单人:") + Session().CurUserName);
}

// A copy counts as a new document: it needs the right to add, not to edit, and State 1 makes
// closing ask about unsaved work.
void TMDIBase::BtCopyClick()
{
    RequireRight("RAdd");
    BeginAdd();
    SetState(1);
}

// SetState comes last, so a refused right or an abort in BeginEdit leaves State unchanged.
void TMDIBase::BtEditClick()
{
    RequireRight("REdit");
    BeginEdit();
    SetState(2);
}

// BeginSave is reached only after the number boxes have been checked.
void TMDIBase::BtSaveClick()
{
    // An amount or quantity typed as no number is corrected before anything is checked or saved.
    ui::CheckNumberBoxes(this);
    BeginSave();
}

// Returns to browsing without asking; a descendant that must restore the stored document does so
// in its override.
void TMDIBase::BtCloseClick()
{
    ResetToBrowse();
    SetBrowseControls();
}

void TMDIBase::BtDeleteClick()
{
    RequireRight("RDelete");
}

void TMDIBase::BtPrintClick()
{
    RequireRight("RPrint");
}

void TMDIBase::BtFindClick()
{
    RequireRight("RBrow");
}

// Tests the right and switches printing back on, which BeginAdd and BeginEdit had switched off.
// The other three navigation handlers do the same.
void TMDIBase::BtPriorClick()
{
    RequireRight("RBrow");
    BtPrint->setEnabled(true);
}

void TMDIBase::BtNextClick()
{
    RequireRight("RBrow");
    BtPrint->setEnabled(true);
}

void TMDIBase::BtFirstClick()
{
    RequireRight("RBrow");
    BtPrint->setEnabled(true);
}

void TMDIBase::BtLastClick()
{
    RequireRight("RBrow");
    BtPrint->setEnabled(true);
}

void TMDIBase::BtInterfaceClick()
{
    RequireRight("RFace");
}

bool TMDIBase::PopupMenu2Popup()
{
    return CheckRight(ModuleCode, QStringLiteral("RDelete"), true);
}

void TMDIBase::BtExitClick()
{
    Close();
}

// Opens the help file, at a given page if HelpFile names one: "a.htm" gives the fragment
// "xchm:/a.htm". ProgramPath must end with a separator, since the file name is appended directly.
void TMDIBase::BtHelpClick()
{
    QUrl help = QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmotekkvd.chm"));
    // A page inside the help file in the form the CHM viewers of the desktop open at that page.
    if (!HelpFile.isEmpty()) help.setFragment(QStringLiteral("xchm:/") + HelpFile);
    ui::DialogService::openExternal(help);
}

// The base sees F1 first, but its answer is ignored: the key counts as handled once help has been
// opened.
bool TMDIBase::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F1) {
        TFrmBaseD::FormKeyDown(key, shift);
        BtHelpClick();
        return true;
    }
    return TFrmBaseD::FormKeyDown(key, shift);
}

// While browsing the window closes without a question, as the second test is then not evaluated.
// In state 1 or 2 the answer to ConfirmExitUnsaved decides.
void TMDIBase::FormCloseQuery(bool& canClose)
{
    canClose = State == 0 || ConfirmExitUnsaved();
}

// Stops the summing before the window goes away, then writes the exit row matching the entry row
// from SetupForm.
void TMDIBase::FormClose()
{
    DBSumList1->SetActive(false);
    LogModuleExit(ModuleName);
}

} // namespace framework
