/*
 * Builds a fixed-size picture page from two tables, one of page names and one of button places,
 * and turns clicks on it into presses of main-menu items. The constructor fills two stacked
 * notebooks page by page in the same order, so a single index turns both together. It then creates
 * the buttons and ties the enabled state of those with a caption to the matching menu action. A
 * click looks the caption up again and triggers that action. The six buttons without a caption get
 * their handlers after the loop: five turn the notebooks and one opens the first-run window.
 */
#include "core/uMainIDE1.h"

#include "core/Artwork.h"
#include "core/MainMenuItems.h"
#include "core/uFirstIn.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "library/controls/QvGifButton.h"
#include "library/controls/QvNavImage.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>

namespace core {

namespace {
// Background of the lower strip of report buttons; FormShow puts it on.
const QColor NoteBook2Colour(237, 221, 197);
}

// The order here is the page index in both notebooks and must match the section buttons listed in
// the constructor: "kcgl" is index 2, the page that Gbtkcgl turns to.
const QStringList& TFrmMainIDE1::PageNames()
{
    static const QStringList names = {QStringLiteral("xsgl"), QStringLiteral("jhgl"), QStringLiteral("kcgl"),
                                      QStringLiteral("cwgl"), QStringLiteral("xtwh")};
    return names;
}

// Coordinates are relative to the parent that the notebook number selects. SBtOutBack at 200, 150
// lies in Notebook1, which starts at 78, 114, so it appears at 278, 264 on the form. The lower
// strip is a grid with columns at 6, 204 and 402 and rows at 3 and 25.
const std::vector<TFrmMainIDE1::ButtonPlace>& TFrmMainIDE1::Buttons()
{
    // A name must be unique, because it is the key in m_buttons and also the stem of the artwork
    // names. Captions may repeat: "收款单" stands on both the sales and the finance page, and both
    // buttons press the same menu item.
    static const std::vector<ButtonPlace> buttons = {
        {"Gbtxsgl", "", 0, "", 78, 64},
        {"Gbtjhgl", "", 0, "", 192, 64},
        {"Gbtkcgl", "", 0, "", 306, 64},
        {"Gbtcwgl", "", 0, "", 420, 64},
        {"Gbtxtwh", "", 0, "", 534, 64},
        {"SbtGoods", "", 0, "商品资料", 279, 15},
        {"tQvGifButton25", "", 0, "往来单位", 365, 15},
        {"SBtStorage", "", 0, "仓库资料", 451, 15},
        {"GbtOperationer", "", 0, "员工资料", 537, 15},
        {"SbtFirstIn", "", 0, "", 623, 15},
        {"SbtOutOrder", "xsgl", 1, "销售订单", 40, 30},
        {"SBtOut", "xsgl", 1, "销售出库", 200, 30},
        {"SBtOutGet", "xsgl", 1, "收款单", 360, 30},
        {"SBtOutBack", "xsgl", 1, "销售退货", 200, 150},
        {"SbtInOrder", "jhgl", 1, "进货订单", 40, 30},
        {"SBtIn", "jhgl", 1, "进货入库", 200, 30},
        {"SBtInPay", "jhgl", 1, "付款单", 360, 30},
        {"SBtInBack", "jhgl", 1, "进货退货", 200, 150},
        {"SBtOtherInk", "kcgl", 1, "其他入库", 60, 30},
        {"SBtOtherOut", "kcgl", 1, "其他出库", 430, 30},
        {"SBtStock", "kcgl", 1, "实时库存明细(分仓)", 245, 82},
        {"SBtMove", "kcgl", 1, "调拨单", 60, 134},
        {"SBtCheck", "kcgl", 1, "盘点单", 430, 134},
        {"tQvGifButton17", "cwgl", 1, "收款单", 90, 30},
        {"tQvGifButton19", "cwgl", 1, "付款单", 245, 30},
        {"SBtOtherFare", "cwgl", 1, "费用单", 400, 30},
        {"SBtOtherIn", "cwgl", 1, "其他收入", 90, 118},
        {"SBtOtherOutCome", "cwgl", 1, "其他支出", 245, 118},
        {"SBtBank", "cwgl", 1, "银行存取款", 400, 118},
        {"SBtBackup", "xtwh", 1, "数据备份", 110, 70},
        {"SBtRestore", "xtwh", 1, "数据恢复", 245, 70},
        {"SBtChgAcct", "xtwh", 1, "重新登录", 380, 70},
        {"SBtOutClient", "xsgl", 2, "客户销售汇总", 6, 3},
        {"SBtOutGoods", "xsgl", 2, "商品销售汇总", 204, 3},
        {"SbtOutClientList", "xsgl", 2, "客户销售排行榜", 402, 3},
        {"SbtOutGoodsList", "xsgl", 2, "商品销售排行榜", 6, 25},
        {"SbtOutOperationerList", "xsgl", 2, "业务员销售排行榜", 204, 25},
        {"SbtOutClientGain", "xsgl", 2, "客户销售毛利", 402, 25},
        {"SBtInSupplierDlt", "jhgl", 2, "供应商进货明细", 6, 3},
        {"SBtInSupplier", "jhgl", 2, "供应商进货汇总", 204, 3},
        {"SBtInGoodsDlt", "jhgl", 2, "商品进货明细", 402, 3},
        {"SBtInGoods", "jhgl", 2, "商品进货汇总", 6, 25},
        {"SBtInOptDlt", "jhgl", 2, "业务员进货明细", 204, 25},
        {"SBtInOpt", "jhgl", 2, "业务员进货汇总", 402, 25},
        {"SBtStockQuick", "kcgl", 2, "实时库存明细(分仓)", 6, 3},
        {"SBtStockZong", "kcgl", 2, "实时库存查询(总仓)", 204, 3},
        {"SBtQryStockfb", "kcgl", 2, "库存状况分布", 402, 3},
        {"SBtStockDlt", "kcgl", 2, "进销存明细帐", 6, 25},
        {"SBtStockTotal", "kcgl", 2, "进销存汇总帐", 204, 25},
        {"SBtGoodsMatOut", "kcgl", 2, "领料出库汇总", 402, 25},
        {"SBtGetTotal", "cwgl", 2, "客户应收款汇总", 6, 3},
        {"SBtPayTotal", "cwgl", 2, "供应商应付款汇总", 204, 3},
        {"SBtQryBank", "cwgl", 2, "现金银行余额", 402, 3},
        {"SbtQryFareType", "cwgl", 2, "费用类型汇总", 6, 25},
        {"SbtQryGainStat", "cwgl", 2, "经营状况分析(时间段)", 204, 25},
        {"SbtQryAcctStat", "cwgl", 2, "资产负债分析(时间段)", 402, 25},
    };
    return buttons;
}

// Builds the whole page in one pass: background, notebooks, flow pictures, then buttons. The
// buttons come last because they need their notebook pages as parents and, for the enabled state,
// the menu items of the main window.
TFrmMainIDE1::TFrmMainIDE1(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmMainIDE1"));
    setWindowTitle(QStringLiteral("导航图"));
    // The size equals that of the background label, and the children are placed by fixed
    // coordinates with no layout, so the page cannot be resized without moving them.
    setFixedSize(717, 513);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240)); // clCream
    setPalette(pal);
    setAutoFillBackground(true);

    // Created before the notebooks and the top buttons, since later siblings are stacked above
    // earlier ones; created after them, it would cover them.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 717, 513);
    Image1->setPixmap(QPixmap::fromImage(ArtworkImage(QStringLiteral("nav.background"))));

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(78, 114, 562, 228);
    NoteBook2 = new QStackedWidget(this);
    NoteBook2->setObjectName(QStringLiteral("NoteBook2"));
    NoteBook2->setGeometry(58, 356, 602, 50);
    NoteBook2->setAutoFillBackground(true);

    // These start without a parent; the page loop below hands each one to its page, which then
    // owns it.
    QvNavImage1 = new TQvNavImage(QStringLiteral("QvNavImage1"));
    QvNavImage2 = new TQvNavImage(QStringLiteral("QvNavImage2"));
    QvNavImage3 = new TQvNavImage(QStringLiteral("QvNavImage3"));
    QvNavImage2->SetPicture(ArtworkImage(QStringLiteral("nav.flow.xsgl")));
    QvNavImage3->SetPicture(ArtworkImage(QStringLiteral("nav.flow.jhgl")));
    QvNavImage1->SetPicture(ArtworkImage(QStringLiteral("nav.flow.kcgl")));
    const QHash<QString, TQvNavImage*> flows = {
        {QStringLiteral("xsgl"), QvNavImage2}, {QStringLiteral("jhgl"), QvNavImage3}, {QStringLiteral("kcgl"), QvNavImage1}};
    QHash<QString, QWidget*> pages1, pages2;
    // Each name adds one page to either notebook, which keeps the two sets of indexes equal.
    // ShowPage relies on this.
    for (const QString& name : PageNames()) {
        auto* page1 = new QWidget;
        page1->setObjectName(name);
        page1->setAutoFillBackground(true);
        QPalette white = page1->palette();
        white.setColor(QPalette::Window, Qt::white);
        page1->setPalette(white);
        // Null for "cwgl" and "xtwh", which have no flow picture; they get a plain label with the
        // artwork "nav.page.cwgl" or "nav.page.xtwh" instead.
        QWidget* picture = flows.value(name);
        if (picture) {
            picture->setParent(page1);
        } else {
            auto* plain = new QLabel(page1);
            plain->setPixmap(QPixmap::fromImage(ArtworkImage(QStringLiteral("nav.page.") + name)));
            picture = plain;
        }
        picture->setGeometry(0, 0, 562, 228);
        Notebook1->addWidget(page1);
        pages1.insert(name, page1);
        // Unlike page1, this page does not fill its own background, so the colour of NoteBook2
        // shows through.
        auto* page2 = new QWidget;
        page2->setObjectName(name);
        NoteBook2->addWidget(page2);
        pages2.insert(name, page2);
    }
    // The stock, sales and purchase pictures may be replaced by the installation's files.
    for (TQvNavImage* image : flows) image->Loaded(Session().ProgramPath);

    for (const ButtonPlace& b : Buttons()) {
        // The page name must be one of PageNames; for any other the lookup gives null, and the
        // button would become a window of its own.
        QWidget* parentWidget = b.notebook == 0 ? static_cast<QWidget*>(this)
                                : b.notebook == 1 ? pages1.value(QString::fromLatin1(b.page))
                                                  : pages2.value(QString::fromLatin1(b.page));
        auto* button = new tQvGifButton(parentWidget);
        const QString name = QString::fromLatin1(b.name);
        button->setObjectName(name);
        button->SetUpGlyph(ArtworkImage(name + QStringLiteral(".up")));
        button->SetActiveGlyph(ArtworkImage(name + QStringLiteral(".hover")));
        button->SetTransparent(true);
        button->SetGlyphsTransparent(true);
        button->SetInterval(b.notebook == 0 ? 2 : 1);
        button->setCursor(Qt::PointingHandCursor);
        // The size comes from the normal picture, so the glyph has to be set before this line.
        button->setGeometry(b.x, b.y, button->UpGlyph().width(), button->UpGlyph().height());
        // The captions hold Chinese text and need UTF-8 decoding; names and page names are plain
        // ASCII.
        const QString presses = QString::fromUtf8(b.presses);
        button->setToolTip(presses);
        m_buttons.insert(name, button);
        if (!presses.isEmpty()) {
            button->OnClick = [presses] { PressMenuItem(presses); };
            // A button follows its item: greyed while the item waits for its window.
            const MenuEntry* entry = FindMenuEntryByCaption(presses);
            // Null when no menu entry has the caption, when there is no main window yet, or when
            // the item is not found; the button then keeps its own enabled state.
            QAction* action = entry && FrmMain() ? FrmMain()->Item(entry->name) : nullptr;
            if (action) {
                // The signal reports later changes only, so the present state is copied first.
                // With the button as context object, the connection ends when the button is
                // destroyed.
                button->setEnabled(action->isEnabled());
                connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
            }
        }
    }
    const QStringList sections = {QStringLiteral("Gbtxsgl"), QStringLiteral("Gbtjhgl"), QStringLiteral("Gbtkcgl"),
                                  QStringLiteral("Gbtcwgl"), QStringLiteral("Gbtxtwh")};
    for (int i = 0; i < sections.size(); ++i) {
        // The index is captured by value, so each button keeps its own page. The names used here
        // and below must exist in Buttons(), because the looked-up pointer is used without a test.
        m_buttons.value(sections[i])->OnClick = [this, i] { ShowPage(PageNames()[i]); };
        m_buttons.value(sections[i])->setToolTip(QString());
    }
    m_buttons.value(QStringLiteral("SbtFirstIn"))->OnClick = [this] { SbtFirstInClick(); };
    m_buttons.value(QStringLiteral("SbtFirstIn"))->setToolTip(QStringLiteral("首次进入"));
}

void TFrmMainIDE1::SetupForm()
{
    TFrmBaseD::SetupForm();
}

// Opens on the sales page after the base class has done its part, then colours the lower strip.
void TFrmMainIDE1::FormShow()
{
    TFrmBaseD::FormShow();
    ShowPage(QStringLiteral("xsgl"));
    QPalette pal = NoteBook2->palette();
    pal.setColor(QPalette::Window, NoteBook2Colour);
    NoteBook2->setPalette(pal);
}

// An unknown name leaves both notebooks as they are.
void TFrmMainIDE1::ShowPage(const QString& page)
{
    const int index = int(PageNames().indexOf(page));
    if (index < 0) return;
    Notebook1->setCurrentIndex(index);
    NoteBook2->setCurrentIndex(index);
}

// Reads the upper notebook alone, as ShowPage keeps both on the same index; an index outside the
// list gives an empty string.
QString TFrmMainIDE1::CurrentPage() const
{
    return PageNames().value(Notebook1->currentIndex());
}

// Looks the item up at the time of the press, so a handler set after the page was built is used
// too. A caption without a menu item does nothing.
void TFrmMainIDE1::PressMenuItem(const QString& caption)
{
    const MenuEntry* entry = FindMenuEntryByCaption(caption);
    QAction* action = entry && FrmMain() ? FrmMain()->Item(entry->name) : nullptr;
    if (action) action->trigger();
}

// Brings an open wizard forward instead of creating a second one. It needs the main window, whose
// MDI area ShowMdiChild uses.
void TFrmMainIDE1::SbtFirstInClick()
{
    ShowMdiChild<TFrmFirstIn>();
}

// Moves the state off 1, the value that stands for an open page, so that the next "快捷导航" opens the
// page again.
void TFrmMainIDE1::FormClose()
{
    if (TFrmMain* main = FrmMain()) main->NavPageState = 2;
}

} // namespace core
