#include "framework/pickers/uFindGoods.h"

#include "library/grids/DBGridEh.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>

namespace framework
{

TFrmFindGoods::TFrmFindGoods(QWidget* parent) : GoodsPicker(QStringLiteral("FindGoods"), parent)
{
    setObjectName(QStringLiteral("FrmFindGoods"));
    BtAdd->hide();
    DBGrid1->setToolTip(QStringLiteral("点鼠标右键查看库存"));
    NShowStock = PopupMenu1->addAction(QStringLiteral("查看仓库"));
    ui::onEvent(NShowStock, &QAction::triggered, this, &TFrmFindGoods::ShowStockClick);
    DBGrid1->OnMouseDown = [this](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton) ui::runHandler([this] { ShowStockClick(); });
    };
    // F6 works in the list as in the filter edit.
    OnListKey(Qt::Key_F6, [this] { SortByF6(); });
    // The menu comes from the keyboard's menu key; the right mouse button shows the stock at once.
    DBGrid1->installEventFilter(this);
}

GoodsPickerQuery TFrmFindGoods::ListHead() const
{
    return GoodsPickerQuery();
}

void TFrmFindGoods::ShowStockClick()
{
    ShowStockOfCurrentRow();
}

bool TFrmFindGoods::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() != QContextMenuEvent::Mouse) PopupMenu1->popup(menuEvent->globalPos());
        return true;
    }
    return GoodsPicker::eventFilter(watched, event);
}

} // namespace framework
