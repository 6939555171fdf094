/*
 * Lets the user browse, change or pick categories in a tree, with a grid below listing the direct
 * children of one node. SetupForm resolves the table and fills both, and FormShow then applies
 * PickOnly. Adding, renaming and deleting run against the database through a CategoryTree first
 * and touch the widget only after that succeeded, so a failure leaves the tree as it was. The
 * button handlers for these start from the selected node.
 */
#include "framework/categories/uSortData.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/categories/uSortSetEdit.h"
#include "library/grids/QvDBGrid.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace framework
{

using core::DMData;

namespace
{

// The tree's refusals and failures are the dialog's information boxes.
template <typename Fn> auto informOnError(Fn fn)
{
    // The abort after the message unwinds the calling handler, so the widget updates that follow
    // the call are skipped; exceptions other than sys::Error pass through unchanged.
    try {
        return fn();
    } catch (const sys::Error& e) {
        core::ShowInfo(e.message());
        sys::Abort();
    }
}

} // namespace

// AdoqSortList is declared before DataSource1, so the query exists when the data source is built
// on it; that order has to stay.
TFrmSortData::TFrmSortData(CategoryKind kind, QWidget* parent)
    : TFrmBaseD(parent), AdoqSortList(&DMData()->ADOConnection1), DataSource1(&AdoqSortList),
      m_kind(kind)
{
    ToolBar1 = new QWidget(this);
    auto tool = [this](const char* text) {
        auto* b = new QToolButton(ToolBar1);
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    };
    TbtAdd = tool("新增(&A)");
    TbtEdit = tool("修改(&E)");
    TbtDelete = tool("删除(&D)");
    TbtOk = tool("确定(&O)");
    TbtExit = tool("退出(&E)");
    TbtHelp = tool("帮助(&H)");
    auto* tools = new QHBoxLayout(ToolBar1);
    tools->setContentsMargins(4, 2, 4, 2);
    for (QToolButton* b : {TbtAdd, TbtEdit, TbtDelete, TbtOk, TbtExit, TbtHelp})
        tools->addWidget(b);
    tools->addStretch();

    Tvtemp = new QTreeWidget(this);
    Tvtemp->setHeaderHidden(true);
    Tvtemp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees key presses before the tree does, which lets eventFilter take Enter and
    // Escape.
    Tvtemp->installEventFilter(this);
    DBGrid1 = new qv::TQvDBGrid(this);
    DBGrid1->SetReadOnly(true);
    qv::TQvColumn* name = DBGrid1->Columns()->Add();
    name->SetFieldName(QStringLiteral("SortName"));
    name->Title()->SetCaption(QStringLiteral("分类名称"));
    name->Title()->SetAlignment(Qt::AlignHCenter);
    name->SetWidth(220);
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->setMaximumHeight(150);
    Label1 = new QLabel(QStringLiteral("说明：双击所选类别或按确定选定退出！"), this);
    Label1->setContentsMargins(6, 2, 6, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(ToolBar1);
    layout->addWidget(Tvtemp, 1);
    layout->addWidget(DBGrid1);
    layout->addWidget(Label1);
    resize(360, 480);

    ui::onEvent(TbtAdd, &QToolButton::clicked, this, &TFrmSortData::TbtAddClick);
    ui::onEvent(TbtEdit, &QToolButton::clicked, this, &TFrmSortData::TbtEditClick);
    ui::onEvent(TbtDelete, &QToolButton::clicked, this, &TFrmSortData::TbtDeleteClick);
    ui::onEvent(TbtOk, &QToolButton::clicked, this, &TFrmSortData::TbtOkClick);
    ui::onEvent(TbtExit, &QToolButton::clicked, this, &TFrmSortData::TbtExitClick);
    ui::onEvent(TbtHelp, &QToolButton::clicked, this, &TFrmSortData::TbtHelpClick);
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &TFrmSortData::TvtempClick);
    ui::onEvent(Tvtemp, &QTreeWidget::itemDoubleClicked, this, &TFrmSortData::TbtOkClick);
}

CategoryTree TFrmSortData::Tree() const
{
    return CategoryTree(DMData()->ADOConnection1, m_kind);
}

void TFrmSortData::SetupForm()
{
    TFrmBaseD::SetupForm();
    db::Connection& c = DMData()->ADOConnection1;
    // ModuleCode has to be set by now, which the descendants do in their constructors. When the
    // lookup gives no table, the kind's own table is used.
    TableCode = ModuleTableCode(c, ModuleCode);
    if (TableCode.isEmpty()) TableCode = Tree().table();
    KeyColumn = framework::KeyColumn(c, TableCode);
    const QList<LayoutColumn> shown = LayoutColumns(c, TableCode, LayoutFilter::Visible);
    // The first visible layout column supplies the name column; with none visible it is SortName.
    NameColumn = shown.isEmpty() ? QStringLiteral("SortName") : shown.first().code;
    FillCategoryTree(*Tvtemp, c, m_kind);
    ListChildren(CategoryTree::rootKey());
}

void TFrmSortData::FormShow()
{
    TFrmBaseD::FormShow();
    // PickOnly is read here, so a caller has to set it before the dialog is shown.
    for (QToolButton* b : {TbtAdd, TbtEdit, TbtDelete})
        b->setEnabled(PickOnly != 1);
    Paint(this, ui::colors::Panel);
    Paint(ToolBar1, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    if (QTreeWidgetItem* root = Tvtemp->topLevelItem(0)) root->setExpanded(true);
    Tvtemp->setFocus();
}

bool TFrmSortData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tvtemp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runHandler([this] { TbtOkClick(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            ui::runHandler([this] { Close(); });
            return true;
        }
    }
    return TFrmBaseD::eventFilter(watched, event);
}

void TFrmSortData::ListChildren(const QString& key)
{
    // The key is bound as a parameter. With two digits per level, text order equals numeric order
    // among siblings: "0002" sorts before "0010".
    AdoqSortList.close();
    AdoqSortList.setSql(QStringLiteral("select * from ") + Tree().table() +
                            QStringLiteral(" where ParentKey = :parent order by sKey"),
                        {{QStringLiteral(":parent"), key}});
    AdoqSortList.open();
}

void TFrmSortData::TvtempClick()
{
    if (QTreeWidgetItem* node = SelectedCategoryNode(*Tvtemp)) ListChildren(CategoryNodeKey(node));
}

void TFrmSortData::TbtOkClick()
{
    QTreeWidgetItem* node = SelectedCategoryNode(*Tvtemp);
    SelectedKey = CategoryNodeKey(node);
    SelectedName = node ? node->text(0) : QString();
    // Outside picker mode the choice is only recorded and the dialog stays open. A picker is
    // accepted even with nothing selected, so its caller has to expect an empty SelectedKey.
    if (PickOnly == 1) SetModalResult(QDialog::Accepted);
}

void TFrmSortData::TbtAddClick()
{
    QTreeWidgetItem* parent = SelectedCategoryNode(*Tvtemp);
    if (!parent) {
        core::ShowInfo(QStringLiteral("请选择左边父类别名称!"));
        return;
    }
    TFrmSortSetEdit ask(this);
    ask.NewName.clear();
    // Cancel or an empty name ends here, before the database is touched.
    if (ui::DialogService::exec(&ask) != QDialog::Accepted || ask.NewName.isEmpty()) return;
    const QString parentKey = CategoryNodeKey(parent);
    const Category added = informOnError([&] { return Tree().add(parentKey, ask.NewName); });
    // A new key is the highest sibling key plus one, so appending the node keeps key order: after
    // "0001" and "0003" comes "0004".
    AddCategoryNode(*Tvtemp, parent, added);
    parent->setExpanded(true);
    ListChildren(parentKey);
}

void TFrmSortData::TbtEditClick()
{
    QTreeWidgetItem* node = SelectedCategoryNode(*Tvtemp);
    const QString key = CategoryNodeKey(node);
    if (!node || key == CategoryTree::rootKey()) return;
    TFrmSortSetEdit ask(this);
    ask.NewName = node->text(0);
    if (ui::DialogService::exec(&ask) != QDialog::Accepted) return;
    informOnError([&] { Tree().rename(key, ask.NewName); });
    node->setText(0, ask.NewName);
    ListChildren(key);
}

void TFrmSortData::CheckBeforeDelete()
{
    // Checks the same selection TbtDeleteClick works on; the abort is what stops that method,
    // since nothing is returned to it.
    const QString refusal = Tree().deleteRefusal(SelectedCategoryKey(*Tvtemp));
    if (refusal.isEmpty()) return;
    core::ShowInfo(refusal);
    sys::Abort();
}

void TFrmSortData::TbtDeleteClick()
{
    QTreeWidgetItem* node = SelectedCategoryNode(*Tvtemp);
    if (!node) return;
    CheckBeforeDelete();
    const QString key = CategoryNodeKey(node);
    if (key == CategoryTree::rootKey()) return;
    // Cancel is the default button, so a stray Enter does not delete a subtree.
    if (ui::DialogService::messageBox(
            QStringLiteral("提示！"),
            QStringLiteral("请不要随意删除,否则会影响正常运行,是否确定删除此类及其所有子类？"),
            QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
            this) != QMessageBox::Ok)
        return;
    // removeSubtree raises the refusal itself too, which covers items filed under the category
    // while the question was open.
    informOnError([&] { return Tree().removeSubtree(key); });
    // The parent is read before the delete, which destroys the node and its child items. After
    // removing "000101" the grid lists the children of "0001"; a top-level node has no parent, so
    // the root's children are listed.
    QTreeWidgetItem* parent = node->parent();
    delete node;
    ListChildren(parent ? CategoryNodeKey(parent) : CategoryTree::rootKey());
}

void TFrmSortData::TbtExitClick()
{
    Close();
}

void TFrmSortData::TbtHelpClick()
{
    // The file name is joined without a separator, so ProgramPath has to end with one.
    ui::DialogService::openExternal(
        QUrl::fromLocalFile(core::Session().ProgramPath + QStringLiteral("Velmosoft.chm")));
}

} // namespace framework
