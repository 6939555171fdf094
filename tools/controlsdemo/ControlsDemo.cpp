// Shows the library's dialog base holding its standard controls over the main window of a
// throw-away account set: picture buttons in the bar (one with a drop-down part), a check list
// with images, grayed and disabled items, labels in their text styles and as a link, a check
// box, a group box, panels tiling one picture through a nested panel, a splitter panel and the
// wizards' buttons. After 5 seconds a message dialog with an icon opens over it. Run from the
// staging or installation folder: tools/screenshot.sh -s tools/screenshot-controls.steps --
// build/stage/controlsdemo
#include "library/controls/ImageList.h"
#include "library/controls/QvBitBtn.h"
#include "library/controls/QvButton.h"
#include "library/controls/QvCheckBox.h"
#include "library/controls/QvGroupBox.h"
#include "library/controls/QvLabel.h"
#include "library/controls/QvListBox.h"
#include "library/controls/QvPanel.h"
#include "library/controls/QvPopupMenu.h"
#include "library/dialogs/FrmDlgBase.h"
#include "library/dialogs/QvMsgdlg.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace qv;

// A 16 x 16 picture: a filled shape in colour on a transparent ground.
QImage glyph(const QColor& colour, bool round)
{
    // A new QImage holds undefined pixels, so the fill has to come before any drawing.
    QImage g(16, 16, QImage::Format_ARGB32);
    g.fill(Qt::transparent);
    QPainter p(&g);
    p.setRenderHint(QPainter::Antialiasing);
    // A factor of 150 divides the colour's brightness by 1.5, which gives the shape a darker
    // outline of its own hue.
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    if (round) p.drawEllipse(QRect(2, 2, 12, 12));
    else p.drawRoundedRect(QRect(2, 3, 12, 10), 2, 2);
    return g;
}

// A soft woven tile for the panels' background picture.
QPixmap weave()
{
    QImage tile(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Cells of 6 pixels alternate like a chessboard. Four cells fit each side, an even
            // number, so the pattern runs on without a seam when the tile repeats. Pixel (7, 2)
            // has cell sum 1 + 0, which is odd, so its shade is 236 - 2 = 234 and its colour (220,
            // 230, 255). Shades stay between 226 and 241, which keeps every channel in range.
            const bool warp = ((x / 6) + (y / 6)) % 2 == 0;
            const int shade = warp ? 226 + (y % 6) * 3 : 236 - (x % 6) * 2;
            tile.setPixelColor(x, y, QColor(shade - 14, shade - 4, 255));
        }
    return QPixmap::fromImage(tile);
}

// A style other than `sbsNormal` gets 9 more pixels of width, room for the drop-down part.
TQvButton* barButton(QWidget* parent, const QString& caption, const QImage& picture, TQvButtonStyle style)
{
    auto* b = new TQvButton(parent);
    b->SetCaption(caption);
    b->SetGlyph(picture);
    b->SetButtonStyle(style);
    b->setFixedSize(style == TQvButtonStyle::sbsNormal ? 54 : 63, 37);
    return b;
}

// Fills two panels of the dialog base: `Pnlcenter` takes the button bar and `PnlClient` the two
// columns. Widgets get a parent when they are created, so Qt deletes them with the dialog.
class TFrmControlsDemo : public TFrmDlgBase {
public:
    TFrmControlsDemo()
    {
        setWindowTitle(QStringLiteral("标准控件"));
        resize(640, 470);
        auto* left = new QHBoxLayout(Pnlcenter);
        // Without margins and spacing the buttons stand edge to edge; the stretch added last takes
        // the free width and keeps them at the left.
        left->setContentsMargins(0, 0, 0, 0);
        left->setSpacing(0);
        auto* print = barButton(Pnlcenter, QStringLiteral("打印"), glyph(QColor(0, 128, 128), false),
                                TQvButtonStyle::sbsRightButton);
        auto* menu = new TQvPopupMenu(this);
        menu->addAction(QStringLiteral("打印预览"));
        menu->addAction(QStringLiteral("直接打印"));
        print->SetPopupMenu(menu);
        left->addWidget(barButton(Pnlcenter, QStringLiteral("保存"), glyph(QColor(0, 0, 160), false), TQvButtonStyle::sbsNormal));
        left->addWidget(print);
        auto* off = barButton(Pnlcenter, QStringLiteral("删除"), glyph(QColor(192, 0, 0), true), TQvButtonStyle::sbsNormal);
        off->setEnabled(false);
        left->addWidget(off);
        left->addStretch(1);

        auto* client = new QHBoxLayout(PnlClient);
        client->setContentsMargins(8, 8, 8, 8);
        client->setSpacing(10);
        // Equal stretch factors share the spare width evenly. `addLayout` also takes ownership of
        // the column, which its method returns without a parent.
        client->addLayout(leftColumn(), 1);
        client->addLayout(rightColumn(), 1);
    }

private:
    QVBoxLayout* leftColumn()
    {
        auto* column = new QVBoxLayout;
        auto* caption = new TQvLabel(QStringLiteral("显示的列:"), PnlClient);
        caption->SetFrameStyle(fsBottom);
        column->addWidget(caption);
        auto* list = new TQvListBox(PnlClient);
        auto* images = new ImageList(16, 16, list);
        // The order of adding matters: the items below refer to these pictures by index, 0 for the
        // green circle and 1 for the orange rectangle.
        images->Add(QPixmap::fromImage(glyph(QColor(0, 128, 0), true)));
        images->Add(QPixmap::fromImage(glyph(QColor(200, 120, 0), false)));
        list->SetImageList(images);
        list->SetListBoxStyle(lbsCheckBox | lbsBitmap);
        list->SetAllowGrayed(true);
        const char* columns[] = {"商品编号", "商品名称", "规格型号", "计量单位", "进货价", "零售价", "库存数量", "备注"};
        // Items 2 and 5 get image 1, the others image 0. Items 0 to 4 are checked; after the loop
        // item 5 is grayed and item 7 disabled, which leaves item 6 as the plain unchecked case.
        for (int i = 0; i < 8; ++i) {
            list->addItem(QString::fromUtf8(columns[i]));
            list->SetItemImageIndex(i, i % 3 == 2 ? 1 : 0);
            if (i < 5) list->SetChecked(i, true);
        }
        list->SetState(5, TCheckBoxState::cbGrayed);
        list->SetItemEnabled(7, false);
        list->setCurrentRow(1);
        column->addWidget(list, 1);
        auto* cover = new TQvCheckBox(QStringLiteral("覆盖原有数据"), PnlClient);
        cover->setChecked(true);
        column->addWidget(cover);
        return column;
    }

    QVBoxLayout* rightColumn()
    {
        auto* column = new QVBoxLayout;
        // The array holds narrow literals, hence the conversion with `fromUtf8` in the loop. Only
        // the shadow style gets a depth of 2.
        const std::pair<const char*, TTextStyle> styles[] = {{"凸起的文字", TTextStyle::tsRaised},
                                                             {"凹下的文字", TTextStyle::tsRecessed},
                                                             {"带阴影的文字", TTextStyle::tsShadow}};
        for (const auto& [text, style] : styles) {
            auto* l = new TQvLabel(QString::fromUtf8(text), PnlClient);
            l->SetTextStyle(style);
            l->SetShadowDepth(style == TTextStyle::tsShadow ? 2 : 1);
            column->addWidget(l);
        }
        auto* link = new TQvLabel(QStringLiteral("访问Velmo网站"), PnlClient);
        link->SetLinkControl(true);
        link->setCursor(Qt::PointingHandCursor);
        // `palette()` returns a constant reference, so the colour is changed in a copy and set
        // back. Only the text role differs from the other labels.
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
        link->setPalette(blue);
        column->addWidget(link);

        auto* group = new TQvGroupBox(QStringLiteral("导入来源"), PnlClient);
        auto* inGroup = new QVBoxLayout(group);
        inGroup->addWidget(new QRadioButton(QStringLiteral("Excel 工作簿"), group));
        inGroup->addWidget(new QRadioButton(QStringLiteral("DBF 数据表"), group));
        // `findChild` gives the first match among the children, here the Excel button because it
        // was created first. The two buttons exclude each other since they share the group as
        // parent.
        group->findChild<QRadioButton*>()->setChecked(true);
        column->addWidget(group);

        // Only the outer panel is given a picture. The layout margins of 14 and 12 pixels leave a
        // strip of it visible around the nested panel, so one can see whether the pattern runs on
        // across the border.
        auto* picture = new TQvPanel(PnlClient);
        picture->SetPicture(weave());
        picture->SetBevelOuter(TPanelBevel::bvLowered);
        picture->setMinimumHeight(96);
        auto* inPicture = new QVBoxLayout(picture);
        inPicture->setContentsMargins(14, 12, 14, 12);
        auto* nested = new TQvPanel(picture);
        nested->SetCaption(QStringLiteral("嵌套的面板接着平铺外层的图案"));
        nested->SetBevelInner(TPanelBevel::bvLowered);
        inPicture->addWidget(nested);
        // With a stretch factor of 1 this panel takes the spare height of the column.
        column->addWidget(picture, 1);

        auto* splitter = new TQvPanel(PnlClient);
        splitter->SetAlign(TAlign::alTop);
        splitter->SetBevelOuter(TPanelBevel::bvNone);
        splitter->SetSplitter(true);
        splitter->SetCaption(QStringLiteral("拖动下边缘可改变高度"));
        splitter->setFixedHeight(34);
        column->addWidget(splitter);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (const char* caption : {"<<上一步", "下一步>>", "取消"})
            buttons->addWidget(new TQvBitBtn(QString::fromUtf8(caption), PnlClient));
        column->addLayout(buttons);
        return column;
    }
};

void open(core::TFrmMain& main, const QString&)
{
    auto* dlg = new TFrmControlsDemo;
    // Setting the parent alone would reset the window flags and embed the dialog in the main
    // window as a plain child, so its own flags are passed along. From here on the main window
    // deletes it.
    dlg->setParent(&main, dlg->windowFlags());
    // Puts the centre of the dialog on the centre of the main window. At 640 by 470 its own centre
    // is (319, 234), so a main window centred on (600, 400) places it at (281, 166).
    dlg->move(main.geometry().center() - dlg->rect().center());
    // `setParent` hides a widget, so showing it has to come afterwards.
    dlg->show();
    // With `dlg` as the context the timer is dropped if the dialog is destroyed within the 5
    // seconds. The answer to the message is not used.
    QTimer::singleShot(5000, dlg, [] {
        TQvMsgdlg box;
        box.Title = QStringLiteral("提示");
        box.Icon = TDefaultIcons::icConfirmation;
        box.Message = QStringList{QStringLiteral("商品资料已经修改。"), QStringLiteral("是否保存修改后的商品资料?")};
        box.Buttons = QStringList{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")};
        box.WAV = TWAV::wavQuestion;
        box.Execute();
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Only the `open` step is given, as the controls need no rows in the account set.
    return demo::RunDemo(argc, argv, {.open = open});
}
