// Shows the library's flat look over the main window of a throw-away account set: the main
// window's menus and tool bar drawn by its painter, and a form carrying a painter of its own with
// a shortcut bar (three panels, large and small buttons) beside controls in the painter's faces:
// rounded and flat buttons, a bit button and a speed button, check boxes, radio buttons in a group
// box, an edit, a combo box and a panel. Run from the staging or installation folder:
// tools/screenshot.sh -s tools/screenshot-painters.steps -- build/stage/paintersdemo
#include "library/controls/painters/ControlSubClass.h"
#include "library/controls/ImageList.h"
#include "library/controls/QvBitBtn.h"
#include "library/controls/QvOutBar.h"
#include "library/controls/QvPanel.h"
#include "library/controls/painters/QvXPMenu.h"
#include "tools/demosupport/DemoSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace qv;

// The pictures of the bar's buttons: the style's standard icons at the list's size.
ImageList* pictures(QWidget* owner, int size)
{
    auto* list = new ImageList(size, size, owner);
    const QStyle::StandardPixmap kinds[] = {QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon, QStyle::SP_DriveHDIcon,
                                            QStyle::SP_ComputerIcon, QStyle::SP_FileDialogDetailedView,
                                            QStyle::SP_DialogSaveButton};
    for (QStyle::StandardPixmap kind : kinds) list->Add(owner->style()->standardIcon(kind).pixmap(size, size));
    return list;
}

TQvOutBar* shortcutBar(QWidget* owner)
{
    auto* bar = new TQvOutBar(owner);
    bar->SetImages(pictures(bar, 32));
    bar->SetSmallImages(pictures(bar, 16));
    const std::pair<const char*, std::vector<const char*>> panels[] = {
        {"进货管理", {"采购订单", "采购入仓单", "采购退货单", "供应商资料", "应付款汇总", "进货统计"}},
        {"销售管理", {"销售订单", "销售出仓单", "销售退货单", "客户资料"}},
        {"库存管理", {"库存明细", "调拨单", "盘点单", "报损单"}},
    };
    for (const auto& [caption, buttons] : panels) {
        TSWOutPanel* panel = bar->Panels().Add();
        panel->SetText(QString::fromUtf8(caption));
        panel->SetSmallImages(bar->Panels().Count() == 3);
        int image = 0;
        for (const char* text : buttons) {
            TSWOutButton* button = panel->Buttons().Add();
            button->SetText(QString::fromUtf8(text));
            button->SetImageIndex(image++ % 6);
        }
    }
    bar->setFixedWidth(150);
    return bar;
}

QWidget* controls(QWidget* owner)
{
    auto* area = new QWidget(owner);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("供应商:"), area), 0, 0);
    auto* supplier = new QLineEdit(QStringLiteral("华南电器批发部"), area);
    grid->addWidget(supplier, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("仓库:"), area), 1, 0);
    auto* storage = new QComboBox(area);
    storage->addItems({QStringLiteral("总仓"), QStringLiteral("门市仓"), QStringLiteral("退货仓")});
    grid->addWidget(storage, 1, 1);

    auto* pay = new QGroupBox(QStringLiteral("付款方式"), area);
    auto* inPay = new QVBoxLayout(pay);
    auto* cash = new QRadioButton(QStringLiteral("现金"), pay);
    cash->setChecked(true);
    inPay->addWidget(cash);
    inPay->addWidget(new QRadioButton(QStringLiteral("银行转帐"), pay));
    grid->addWidget(pay, 2, 0, 1, 2);

    auto* print = new QCheckBox(QStringLiteral("保存后打印单据"), area);
    print->setChecked(true);
    grid->addWidget(print, 3, 0, 1, 2);
    auto* flatBox = new QCheckBox(QStringLiteral("审核后记帐(平面)"), area);
    flatBox->setChecked(true);
    SetTag(flatBox, TControlSubClass::FlatTag);
    grid->addWidget(flatBox, 4, 0, 1, 2);

    auto* note = new TQvPanel(area);
    note->SetCaption(QStringLiteral("面板的边框由画笔重画"));
    note->SetBevelInner(TPanelBevel::bvLowered);
    note->setMinimumHeight(40);
    grid->addWidget(note, 5, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("保存"), area);
    save->setDefault(true);
    buttons->addWidget(save);
    auto* flat = new QPushButton(QStringLiteral("取消(平面)"), area);
    SetTag(flat, TControlSubClass::FlatTag);
    buttons->addWidget(flat);
    auto* printButton = new TQvBitBtn(QStringLiteral("打印"), area);
    printButton->setIcon(area->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    buttons->addWidget(printButton);
    auto* find = new QToolButton(area);
    find->setText(QStringLiteral("查找"));
    find->setIcon(area->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    find->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    find->setAutoRaise(true);
    buttons->addWidget(find);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    return area;
}

void open(core::TFrmMain& main, const QString&)
{
    auto* form = new QWidget(&main, Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(QStringLiteral("界面风格"));
    auto* layout = new QHBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(shortcutBar(form));
    layout->addWidget(controls(form), 1);
    auto* painter = new TQvXPMenu(form);
    painter->SetActive(true);
    form->resize(560, 420);
    form->move(main.geometry().topLeft() + QPoint(420, 140));
    form->show();
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.open = open});
}
