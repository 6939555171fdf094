/*
 * Builds a small entry form over the current record of a grid's data set and posts that record on
 * confirmation. FormShow attaches dsItem to the grid's data set and has placeEdit create one bound
 * edit for each listed field that has a grid column. BtnOkClick, reached by button or key, posts
 * and sets m_posted, which closeEvent reads to decide whether a record still being edited is
 * cancelled. Grid must be set before the dialog is shown.
 */
#include "library/layouts/FrmAddItemRct.h"

#include "library/controls/QvButton.h"
#include "library/controls/QvPanel.h"
#include "library/controls/SystemColors.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/pads/QvLabelEdit.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Handlers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTimer>

namespace qv {

TFrmAddItemRct::TFrmAddItemRct(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmAddItemRct"));
    setWindowTitle(QStringLiteral("请输入数量"));
    resize(300, 330);
    BtnOk = new TQvButton(Pnlcenter);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->SetCaption(QStringLiteral("确定[F2]"));
    BtnOk->setToolTip(QStringLiteral("确定退出"));
    BtnOk->setFixedSize(70, 37);
    auto* bar = new QHBoxLayout(Pnlcenter);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->addWidget(BtnOk);
    bar->addStretch(1);
    BtnOk->OnClick = [this] { ui::runHandler([this] { BtnOkClick(); }); };
}

tQvDBLabelEdit* TFrmAddItemRct::placeEdit(const QString& field, int top)
{
    auto* edit = new tQvDBLabelEdit(this);
    edit->setObjectName(QStringLiteral("Edt") + field);
    edit->SetDataSource(&dsItem);
    edit->SetDataField(field);
    edit->setGeometry(80, top, 150, 20);
    if (TQvColumn* c = FindGridColumn(Grid, field)) edit->SetLabelCaption(c->Title()->GetCaption());
    edit->SetLabelColor(clr::WindowText);
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    edit->show();
    Edits << edit;
    LastEdit = edit;
    return edit;
}

void TFrmAddItemRct::FormShow()
{
    TFrmDlgBase::FormShow();
    dsItem.setDataSet(Grid ? Grid->DataSet() : nullptr);
    TQvColumn* current = Grid ? Grid->SelectedColumn() : nullptr;
    FieldName = current ? current->FieldName() : QString();
    // Without a grid or a selected column the name is empty and also ends here, so the code below
    // can use Grid without a test.
    if (FieldName.compare(QStringLiteral("ItemCode"), Qt::CaseInsensitive) != 0) {
        // Nothing to ask for: the dialog goes as soon as it is shown.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    placeEdit(QStringLiteral("ItemCode"), 65)->setEnabled(false);
    struct Row {
        const char* field;
        bool readOnlyLikeGrid;
        bool focus;
    };
    // The order sets both the layout and the focus: the last focus row found wins, so MaxQty takes
    // it from Qty when the grid has both.
    static const Row rows[] = {
        {"ItemName", false, false}, {"Model", true, false},     {"Qty", false, true},
        {"MaxQty", false, true},    {"minQty", false, false},   {"DisCount", true, false},
        {"Price", true, false},     {"Bprice", true, false},
    };
    int top = 87;
    tQvDBLabelEdit* focus = nullptr;
    for (const Row& r : rows) {
        const QString field = QString::fromLatin1(r.field);
        TQvColumn* c = FindGridColumn(Grid, field);
        // A field without a column takes no space: if ItemName and Qty exist but Model does not,
        // they sit at 87 and 109.
        if (!c) continue;
        tQvDBLabelEdit* edit = placeEdit(field, top);
        top += 22;
        if (field == u"ItemName") edit->setEnabled(false);
        if (r.readOnlyLikeGrid && c->ReadOnly()) edit->SetReadOnly(true);
        if (r.focus) focus = edit;
    }
    if (Grid->window()->objectName() == u"FrmRpSOutItem") {
        for (const char* field : {"Charger", "Class"}) {
            if (!FindGridColumn(Grid, QString::fromLatin1(field))) continue;
            tQvDBLabelEdit* edit = placeEdit(QString::fromLatin1(field), top);
            top += 22;
            edit->Button()->SetVisible(true);
        }
    }
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void TFrmAddItemRct::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The form sees keys before its edits: Enter in the last edit confirms like F2.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_F2 || (enter && LastEdit && focusWidget() == LastEdit)) {
        key = 0;
        BtnOkClick();
        return;
    }
    TFrmDlgBase::FormKeyDown(key, shift);
}

void TFrmAddItemRct::BtnOkClick()
{
    if (db::DataSet* ds = dsItem.dataSet(); ds && ds->isEditing()) {
        // Text still in an edit has to reach the record before it is posted.
        ds->updateRecord();
        ds->post();
    }
    // Set after the post, so if that throws, the flag stays false and closeEvent still cancels the
    // record.
    m_posted = true;
    accept();
    close();
}

void TFrmAddItemRct::closeEvent(QCloseEvent* event)
{
    if (!m_posted)
        if (db::DataSet* ds = dsItem.dataSet(); ds && ds->isEditing()) ds->cancel();
    TFrmDlgBase::closeEvent(event);
}

int ShowQuantityDialog(TQvDBGrid* grid)
{
    auto* dialog = new TFrmAddItemRct();
    // FormShow reads Grid, so it is set before the dialog runs.
    dialog->Grid = grid;
    return ExecAndFree(dialog);
}

} // namespace qv
