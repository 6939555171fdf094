/*
 * Lets the user choose which columns of a grid are shown and where the cursor stops, working on
 * two check lists that hold one row per column. FormShow fills the lists from the grid, the pop-up
 * menu changes ticks in the column list only, and Apply writes the ticks back when the OK button
 * is pressed. Row i stands for column i in both lists, so the grid's columns must keep their
 * number and order while the dialog is open. Without a grid the lists stay empty and Apply does
 * nothing.
 */
#include "library/grids/dialogs/FrmDBGridDlg.h"

#include "library/controls/ImageList.h"
#include "library/controls/QvButton.h"
#include "library/controls/QvLabel.h"
#include "library/controls/QvListBox.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>

namespace qv
{

namespace
{

// The row pictures of the two lists: 0 a shown column (a column of cells under a dark title),
// 3 a cursor stop (an arrow onto a bar); 1 and 2 are the column hidden and the stop skipped.
QPixmap rowPicture(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor ink = index == 1 || index == 2 ? QColor(160, 160, 160) : QColor(0, 0, 128);
    if (index < 2) {
        p.fillRect(QRect(4, 1, 8, 3), ink);
        p.setPen(ink);
        p.drawRect(QRect(4, 1, 7, 13));
        for (int y = 6; y < 14; y += 3)
            p.drawLine(5, y, 10, y);
    } else {
        p.setPen(QPen(ink, 2));
        p.drawLine(2, 8, 11, 8);
        p.drawLine(8, 5, 11, 8);
        p.drawLine(8, 11, 11, 8);
        p.drawLine(13, 3, 13, 13);
    }
    return pm;
}

TQvListBox* checkList(QWidget* parent, const char* name, ImageList* images)
{
    auto* list = new TQvListBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->SetListBoxStyle(lbsCheckBox | lbsBitmap);
    list->SetImageList(images);
    list->setToolTip(QStringLiteral("通过此功能，您可以设定那些数据显示，那些数据不显示.并可以设定输入时光标只在您选定的列上来回跳动。"));
    return list;
}

TQvButton* button(QWidget* parent, const QString& caption)
{
    auto* b = new TQvButton(parent);
    b->SetCaption(caption);
    b->SetButtonStyle(TQvButtonStyle::sbsNormal);
    b->setFixedSize(75, 25);
    return b;
}

} // namespace

TFrmDBGridDlg::TFrmDBGridDlg(QWidget* parent) : TFrmBase(parent)
{
    setObjectName(QStringLiteral("FrmDBGridDlg"));
    setWindowTitle(QStringLiteral("数据编辑框参数设定"));
    resize(420, 360);
    auto* images = new ImageList(16, 16, this);
    // The pictures are added in index order because the lists refer to them by number: FormShow
    // uses 0 for a column row and 3 for a stop row.
    for (int i = 0; i < 4; ++i)
        images->Add(rowPicture(i));
    LbxColumns = checkList(this, "LbxColumns", images);
    LbxTabStop = checkList(this, "LbxTabStop", images);

    PopupMenu1 = new QMenu(this);
    ui::onEvent(PopupMenu1->addAction(QStringLiteral("全部选定")), &QAction::triggered, this,
                &TFrmDBGridDlg::MenuSelectAllClick);
    ui::onEvent(PopupMenu1->addAction(QStringLiteral("设为默认值")), &QAction::triggered, this,
                &TFrmDBGridDlg::MenuDefaultClick);
    PopupMenu1->addSeparator();
    ui::onEvent(PopupMenu1->addAction(QStringLiteral("清除所选列表")), &QAction::triggered, this,
                &TFrmDBGridDlg::MenuClearClick);
    LbxColumns->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in its viewport's coordinates, so the viewport does
    // the mapping to the screen; mapping from the list itself would be off by its frame.
    connect(LbxColumns, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(LbxColumns->viewport()->mapToGlobal(at)); });

    BtnOK = button(this, QStringLiteral("确定"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->OnClick = [this] { ui::runHandler([this] { BtnOKClick(); }); };
    BtnCancel = button(this, QStringLiteral("取消"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->OnClick = [this] { ui::runHandler([this] { BtnCancelClick(); }); };

    auto* grid = new QGridLayout(this);
    grid->addWidget(new TQvLabel(QStringLiteral("显示字段设定："), this), 0, 0);
    grid->addWidget(new TQvLabel(QStringLiteral("列跳转设定："), this), 0, 1);
    grid->addWidget(LbxColumns, 1, 0);
    grid->addWidget(LbxTabStop, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
}

void TFrmDBGridDlg::FormShow()
{
    TFrmBase::FormShow();
    // The rows are rebuilt on every showing, so ticks from an earlier one don't carry over.
    LbxColumns->clear();
    LbxTabStop->clear();
    if (!Grid) return;
    TQvDBGridColumns* columns = Grid->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const QString caption = columns->GetColumn(i)->Title()->GetCaption();
        LbxColumns->addItem(caption);
        LbxColumns->SetItemImageIndex(i, 0);
        LbxTabStop->addItem(caption);
        LbxTabStop->SetItemImageIndex(i, 3);
    }
    // A shown column ticks the first row with its caption.
    for (int i = 0; i < columns->Count(); ++i) {
        TQvColumn* c = columns->GetColumn(i);
        if (!c->Visible()) continue;
        const auto found = LbxColumns->findItems(c->Title()->GetCaption(), Qt::MatchExactly);
        if (!found.isEmpty()) LbxColumns->SetChecked(LbxColumns->row(found.first()), true);
    }
}

void TFrmDBGridDlg::BtnOKClick()
{
    OK = true;
    // Apply runs before accept(), so if it throws, the dialog is not accepted.
    Apply();
    accept();
}

void TFrmDBGridDlg::BtnCancelClick()
{
    reject();
}

void TFrmDBGridDlg::MenuSelectAllClick()
{
    CheckAllColumns(true);
}

void TFrmDBGridDlg::CheckAllColumns(bool checked)
{
    for (int i = 0; i < LbxColumns->count(); ++i)
        LbxColumns->SetChecked(i, checked);
}

// Ticks the row found for each grid column, whether that column is visible now or not; like the
// other menu items it changes no column until Apply.
void TFrmDBGridDlg::MenuDefaultClick()
{
    if (!Grid) return;
    TQvDBGridColumns* columns = Grid->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const auto found = LbxColumns->findItems(columns->GetColumn(i)->Title()->GetCaption(), Qt::MatchExactly);
        if (!found.isEmpty()) LbxColumns->SetChecked(LbxColumns->row(found.first()), true);
    }
}

void TFrmDBGridDlg::MenuClearClick()
{
    CheckAllColumns(false);
}

void TFrmDBGridDlg::Apply()
{
    if (!Grid) return;
    QWidget* form = Grid->window();
    // The window's earlier update state is kept and put back by the destructor, so an exception
    // cannot leave the window frozen, and a window whose updates were already off stays that way.
    const bool updates = form->updatesEnabled();
    form->setUpdatesEnabled(false);
    struct Restore {
        QWidget* form;
        bool updates;
        ~Restore() { form->setUpdatesEnabled(updates); }
    } restore{form, updates};
    TQvDBGridColumns* columns = Grid->Columns();
    // With no stop ticked, anyStop is false and each column gets TabStop true. With three columns
    // and only the second ticked the result is false, true, false.
    bool anyStop = false;
    for (int j = 0; j < LbxTabStop->count(); ++j)
        anyStop = anyStop || LbxTabStop->GetChecked(j);
    // One layout for every change, which sets the tab stops and widths anew.
    Grid->BeginLayout();
    try {
        for (int j = 0; j < columns->Count(); ++j) {
            TQvColumn* c = columns->GetColumn(j);
            // The row count is checked first, so a column without a row is hidden instead of
            // reading past the list.
            c->SetVisible(j < LbxColumns->count() && LbxColumns->GetChecked(j));
            c->TabStop = !anyStop || (j < LbxTabStop->count() && LbxTabStop->GetChecked(j));
        }
    } catch (...) {
        // BeginLayout and EndLayout must pair up on the failing path too; the exception then goes
        // on to the caller.
        Grid->EndLayout();
        throw;
    }
    Grid->EndLayout();
}

void ShowGridColumnDialog(TQvDBGrid* grid, int mode)
{
    auto* dialog = new TFrmDBGridDlg(grid ? grid->window() : nullptr);
    // Set before the dialog runs, because FormShow reads the grid to fill the lists.
    dialog->Grid = grid;
    dialog->Mode = mode;
    ExecAndFree(dialog);
}

} // namespace qv
