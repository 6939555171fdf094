/*
 * Runs a five-page wizard for entering the first data of a new account set. One table ties each
 * page button to an item of the main menu; the constructor makes the buttons from it and keeps
 * them enabled or greyed like their items. PressItem triggers the item and brings the wizard back
 * once the window it opened is gone. FinishClick records in AcctInfo whether the wizard's
 * first-use mark stays set, while ExitClick closes without writing.
 */
#include "core/uFirstIn.h"

#include "core/Artwork.h"
#include "core/MainMenuItems.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

namespace core {

namespace {

// One text for each page, in page order. The constructor's loop reads them by page index, so their
// number must match its five rounds.
const char* const PageTexts[5] = {
    "欢迎使用Velmo进销存管理系统！\n\n新建的帐套中还没有任何数据，请先设置帐套参数（公司名称、成本核算方法、"
    "小数位数等）。帐套参数以后还可以在【系统 】菜单的“帐套参数”中修改。\n\n按“下一步”继续，按“退出”结束向导。",
    "仓库是商品出入库和库存的关键。请按核算的需要建立仓库，仓库的多少以管理需要为准，"
    "不必按商品类别或货架位置各建一个。\n\n以后增加或修改仓库，请使用【资料】菜单中的“仓库资料”。",
    "商品类别和商品资料是整个系统的基础，商品编号应当有规律，便于查找和统计。\n\n"
    "请准确录入期初库存的数量和成本金额，它们是以后计算成本的起点。",
    "请录入客户和供应商资料及其期初欠款。\n\n注意：月结以后不能再在往来单位中录入期初欠款，"
    "只能通过【财务】菜单的“财务调帐”来调整应收应付款。",
    "期初现金银行：请建立现金和银行帐户，并录入各帐户的期初余额；还可以设置部门、费用类型和其他收支类型。\n\n"
    "设置完成后请按“完成”，然后就可以开始录入单据了。",
};

} // namespace

const std::vector<TFrmFirstIn::PageButton>& TFrmFirstIn::PageButtons()
{
    // A row gives the object name, the caption, the page counted from 0 and the menu item. Within
    // a page the order of the rows is the order of the buttons from left to right. The table is
    // built on the first call and shared afterwards.
    static const std::vector<PageButton> buttons = {
        {"SbtAcctset", "帐套参数", 0, "NParameter"},       {"BtStorage", "仓库信息", 1, "NStorageSet"},
        {"BtGoodsSort", "商品类别", 2, "NGoodsSort"},       {"BtGoods", "商品信息", 2, "NGoodsSet"},
        {"BtFirstStock", "期初库存", 2, "NFirstStock"},     {"BtClientSort", "往来单位类别", 3, "NClientSort"},
        {"BtClient", "往来单位信息", 3, "NClientSet"},      {"BtDept", "部门信息", 4, "NDepartmentData"},
        {"BtFareSort", "费用类型", 4, "NFareSet"},          {"SbtOtherType", "其他收支类型", 4, "NOtherTypeSet"},
        {"BtFirstBankSet", "期初现金银行", 4, "NAccountSet"},
    };
    return buttons;
}

QPushButton* TFrmFirstIn::makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them unasked.
    b->setAutoDefault(false);
    return b;
}

TFrmFirstIn::TFrmFirstIn(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmFirstIn"));
    setWindowTitle(QStringLiteral("数据初始化向导"));
    setFixedSize(407, 294);
    Note1 = new QStackedWidget(this);
    Note1->setObjectName(QStringLiteral("Note1"));
    Note1->setGeometry(0, 0, 407, 294);
    const QImage header = ArtworkImage(QStringLiteral("firstin.header"));
    // The first page has no way back and keeps its next button in Btnext, so slot 0 of both arrays
    // stays null.
    for (QPushButton*& b : BtLast) b = nullptr;
    for (QPushButton*& b : BtNext) b = nullptr;
    std::vector<QWidget*> panels;
    for (int i = 0; i < 5; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("pg%1").arg(i + 1));
        auto* picture = new QLabel(page);
        picture->setPixmap(QPixmap::fromImage(header));
        picture->setGeometry(0, 0, 406, 56);
        auto* panel = new QFrame(page);
        panel->setFrameShape(QFrame::Box);
        // A QLabel is a QFrame too, so without the object name in the selector the text inside
        // would also get the border. The name set on the next line must stay the same as this one.
        panel->setStyleSheet(QStringLiteral("QFrame#panel{background:white;border:1px solid #a0a0a0;}"));
        panel->setObjectName(QStringLiteral("panel"));
        panel->setGeometry(8, 62, 391, 186);
        auto* text = new QLabel(QString::fromUtf8(PageTexts[i]), panel);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setGeometry(10, 8, 371, 128);
        panels.push_back(panel);

        // The numbering differs by kind: pages and help buttons count from 1, the others from 0.
        // The page at i = 2 is pg3 and carries Bthelp3, BtExit2, BtLast2 and BtNext2.
        Bthelp[i + 1] = makeButton(page, QStringLiteral("Bthelp%1").arg(i + 1), QStringLiteral("帮助"));
        Bthelp[i + 1]->setGeometry(8, 258, 64, 26);
        ui::onEvent(Bthelp[i + 1], &QPushButton::clicked, this, [this] { HelpClick(); });
        BtExit[i] = makeButton(page, i == 0 ? QStringLiteral("Btexit") : QStringLiteral("BtExit%1").arg(i),
                               QStringLiteral("退出"));
        BtExit[i]->setGeometry(335, 258, 64, 26);
        ui::onEvent(BtExit[i], &QPushButton::clicked, this, [this] { ExitClick(); });
        if (i > 0) {
            BtLast[i] = makeButton(page, QStringLiteral("BtLast%1").arg(i), QStringLiteral("上一步"));
            BtLast[i]->setGeometry(185, 258, 68, 26);
            ui::onEvent(BtLast[i], &QPushButton::clicked, this, [this] { LastClick(); });
        }
        QPushButton* next = makeButton(page, i == 0 ? QStringLiteral("Btnext") : QStringLiteral("BtNext%1").arg(i),
                                       i == 4 ? QStringLiteral("完成") : QStringLiteral("下一步"));
        next->setGeometry(259, 258, 68, 26);
        if (i == 0) Btnext = next;
        else BtNext[i] = next;
        // On the last page the same button reads "完成" and must save the choice instead of turning
        // the page.
        if (i == 4) ui::onEvent(next, &QPushButton::clicked, this, [this] { FinishClick(); });
        else ui::onEvent(next, &QPushButton::clicked, this, [this] { NextClick(); });
        // The stack takes ownership of the page. Pages are added in loop order, so the stack's
        // index equals i and the page numbers of the button table.
        Note1->addWidget(page);
    }
    Chk1 = new QCheckBox(QStringLiteral("完成后不再出现"), panels[4]);
    Chk1->setObjectName(QStringLiteral("Chk1"));
    Chk1->setGeometry(10, 158, 200, 22);

    // Counts the buttons already placed on each page.
    int column[5] = {0, 0, 0, 0, 0};
    for (const PageButton& pb : PageButtons()) {
        QPushButton* b = makeButton(panels[size_t(pb.page)], QString::fromLatin1(pb.name), QString::fromUtf8(pb.caption));
        const int c = column[pb.page]++;
        // Four columns fit: x is 10, 104, 198 or 292, and the last button ends at 382 of the
        // panel's 391. A fifth button on a page would land on the first. The last page puts its
        // row at 128, so it ends at 154, above the check box at 158.
        b->setGeometry(10 + (c % 4) * 94, pb.page == 4 ? 128 : 150, 90, 26);
        const QString item = QString::fromLatin1(pb.item);
        // Exactly the menu item: its rights test and its window, beside the wizard.
        ui::onEvent(b, &QPushButton::clicked, this, [this, item] { PressItem(item); });
    }
    // The members are found by object name, so a name changed in the table alone would leave its
    // member null.
    SbtAcctset = PageButtonNamed(QStringLiteral("SbtAcctset"));
    BtStorage = PageButtonNamed(QStringLiteral("BtStorage"));
    BtGoodsSort = PageButtonNamed(QStringLiteral("BtGoodsSort"));
    BtGoods = PageButtonNamed(QStringLiteral("BtGoods"));
    BtFirstStock = PageButtonNamed(QStringLiteral("BtFirstStock"));
    BtClientSort = PageButtonNamed(QStringLiteral("BtClientSort"));
    BtClient = PageButtonNamed(QStringLiteral("BtClient"));
    BtDept = PageButtonNamed(QStringLiteral("BtDept"));
    BtFareSort = PageButtonNamed(QStringLiteral("BtFareSort"));
    SbtOtherType = PageButtonNamed(QStringLiteral("SbtOtherType"));
    BtFirstBankSet = PageButtonNamed(QStringLiteral("BtFirstBankSet"));
    // A button whose item waits for its window is greyed like the item.
    for (const PageButton& pb : PageButtons()) {
        QAction* a = FrmMain() ? FrmMain()->Item(QString::fromLatin1(pb.item)) : nullptr;
        QPushButton* b = PageButtonNamed(QString::fromLatin1(pb.name));
        // Without a main window or a matching item the button stays enabled, but PressItem then
        // does nothing.
        if (!a) continue;
        b->setEnabled(a->isEnabled());
        // The button is the connection's context object, so the connection ends with either the
        // action or the button and neither captured pointer is used after its object is gone.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    }
    Note1->setCurrentIndex(0);
}

void TFrmFirstIn::PressItem(const QString& item)
{
    TFrmMain* main = FrmMain();
    QAction* a = main ? main->Item(item) : nullptr;
    if (!a) return;
    // Remembered before the trigger, because a change of the active sub-window is how the code
    // tells that the item brought up a window.
    QMdiSubWindow* before = main->MdiArea->activeSubWindow();
    a->trigger();
    QMdiSubWindow* opened = main->MdiArea->activeSubWindow();
    // With no newly active window, or with the wizard itself in front, there is nothing to wait
    // for.
    if (!opened || opened == before || opened == SubWindow()) return;
    // The clerk comes back to the next step when the window is done with; the frame by itself
    // would bring forward the window activated before, the navigation page.
    connect(opened, &QObject::destroyed, this, [this] {
        // The signal comes while the window is still being destroyed. The queued call waits until
        // control is back in the event loop, and it is dropped if the wizard goes first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMdiSubWindow* own = SubWindow();
                // Both are looked up again here, since the wizard may have no sub-window or the
                // main window may be gone by the time the call runs.
                if (!own || !FrmMain()) return;
                FrmMain()->MdiArea->setActiveSubWindow(own);
                own->raise();
            },
            Qt::QueuedConnection);
    });
}

QPushButton* TFrmFirstIn::PageButtonNamed(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TFrmFirstIn::NextClick()
{
    // Held at the last page: from index 3 it goes to 4, and from 4 it stays there. LastClick holds
    // at 0 in the same way.
    Note1->setCurrentIndex(std::min(Note1->currentIndex() + 1, 4));
}

void TFrmFirstIn::LastClick()
{
    Note1->setCurrentIndex(std::max(Note1->currentIndex() - 1, 0));
}

void TFrmFirstIn::HelpClick()
{
    // Not the file that TFrmBaseD::FormKeyDown opens on F1.
    ui::DialogService::openExternal(QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmotekkvd.chm")));
}

void TFrmFirstIn::ExitClick()
{
    Close();
}

void TFrmFirstIn::FinishClick()
{
    db::Query& q = DMData()->ADOqSQL;
    q.close();
    q.setSql(QStringLiteral("Select * from AcctInfo"));
    q.open();
    // Without an AcctInfo row there is nowhere to keep the choice, and the wizard just closes.
    if (!q.isEmpty()) {
        q.edit();
        // The box asks the opposite of what the field holds: ticked stores false, unticked stores
        // true.
        q.fieldByName(QStringLiteral("IsFirstIn")).setAsBoolean(!Chk1->isChecked());
        q.post();
    }
    // ADOqSQL is shared with other windows, so it is not left open.
    q.close();
    Close();
}

} // namespace core
