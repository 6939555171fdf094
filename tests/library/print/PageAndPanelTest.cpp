// The grid printing's page settings and paper table, and what it copies of a form panel: the
// texts of its controls into a report band or into text lines, its frames as shapes.

#include "library/print/engine/GridReport.h"
#include "library/print/engine/PGPage.h"
#include "library/print/engine/PanelTexts.h"
#include "library/print/engine/QvPrintGrid.h"
#include "platform/db/DataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using qv::TPGPage;
using qv::TQRPaperSize;

// Sizes are in millimetres. The paper size is set first and then turned, so A4 gives 210 by 297
// upright and 297 by 210 in landscape; Env10 in landscape gives 241.3 by 104.8 in the same way.
TEST(PGPage, TableSizesSetWidthAndLengthAndTurnWithTheOrientation)
{
    const struct {
        TQRPaperSize size;
        bool landscape;
        double width, length;
    } cases[] = {
        {TQRPaperSize::A4, false, 210, 297},      {TQRPaperSize::A4, true, 297, 210},
        {TQRPaperSize::Letter, false, 215.9, 279.4}, {TQRPaperSize::B5, false, 182, 257},
        {TQRPaperSize::Env10, true, 241.3, 104.8}, {TQRPaperSize::ESheet, false, 100, 100},
    };
    for (const auto& c : cases) {
        TPGPage page;
        page.SetPaperSize(c.size);
        page.SetOrientation(c.landscape ? qv::TPrinterOrientation::poLandscape : qv::TPrinterOrientation::poPortrait);
        EXPECT_DOUBLE_EQ(page.Width(), c.width) << int(c.size);
        EXPECT_DOUBLE_EQ(page.Length(), c.length) << int(c.size);
        // The template keeps the paper upright and turns it by its flag.
        const report::PageSettings s = page.Settings();
        EXPECT_EQ(s.landscape, c.landscape);
        // size() is the size after turning: for A4 in landscape its width is 297 and agrees with
        // page.Width(), so a caller must not swap the sides a second time.
        EXPECT_DOUBLE_EQ(s.size().width(), c.width);
    }
    // A page on which nothing has been set is upright A4 with its own default margins.
    TPGPage a4;
    EXPECT_EQ(a4.PageSize().id(), QPageSize::A4);
    EXPECT_DOUBLE_EQ(a4.TopMargin(), 20);
    EXPECT_DOUBLE_EQ(a4.LeftMargin(), 15);
    // The lengths in the report page's index order.
    EXPECT_DOUBLE_EQ(a4.GetValue(TPGPage::BottomMarginIndex), 20);
    EXPECT_DOUBLE_EQ(a4.GetValue(TPGPage::LengthIndex), 297);
    EXPECT_DOUBLE_EQ(a4.GetValue(TPGPage::WidthIndex), 210);
}

TEST(PGPage, WidthAndLengthTakeAValueOnlyOnCustomPaper)
{
    TPGPage page;
    // On a table size such as the A4 of a new page the setter has no effect: the width stays 210.
    page.SetWidth(100);
    EXPECT_DOUBLE_EQ(page.Width(), 210);
    page.SetPaperSize(TQRPaperSize::Default);
    page.SetLength(100);
    EXPECT_DOUBLE_EQ(page.Length(), 297); // Default keeps the size it had
    // Custom has to be chosen before the two lengths are given; the 100 passed to SetWidth on A4
    // had no effect.
    page.SetPaperSize(TQRPaperSize::Custom);
    page.SetWidth(100);
    page.SetLength(150);
    EXPECT_DOUBLE_EQ(page.Width(), 100);
    EXPECT_DOUBLE_EQ(page.Length(), 150);
    double w = 0, l = 0;
    // Custom has no dimensions of its own, so the lookup answers false; test the result before
    // using w and l.
    EXPECT_FALSE(TPGPage::PaperDimensions(TQRPaperSize::Custom, &w, &l));
}

// A panel as a form shows it: a label, an edit, a check box, a radio button, a combo box, a
// date, a radio group, a frame, a line, and a hidden label.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(600, 120);
        auto place = [this](QWidget* w, int x, int y, int width = 100, int height = 22) {
            // The parent is set before the geometry because setParent moves a widget to (0, 0).
            // The panel, a member by value, then deletes its children, so nothing made with new
            // below needs a delete.
            w->setParent(&panel);
            w->setGeometry(x, y, width, height);
        };
        place(new QLabel(QStringLiteral("备注:")), 10, 10, 40);
        auto* edit = new QLineEdit(QStringLiteral("月底结清"));
        place(edit, 60, 8);
        auto* check = new QCheckBox(QStringLiteral("含税"));
        check->setChecked(true);
        place(check, 200, 10);
        place(new QRadioButton(QStringLiteral("现金")), 320, 10);
        auto* combo = new QComboBox;
        // The first item added to an empty combo box becomes the current one, so its text is 总仓.
        combo->addItems({QStringLiteral("总仓"), QStringLiteral("门市")});
        place(combo, 10, 50);
        auto* date = new QDateEdit(QDate(2024, 3, 1));
        place(date, 130, 50);
        // The two buttons are children of the group, not of the panel. They come out as one text
        // with the group's title, 付款 支票, in which the unchecked button does not appear.
        auto* group = new QGroupBox(QStringLiteral("付款"));
        auto* cash = new QRadioButton(QStringLiteral("现金"), group);
        auto* cheque = new QRadioButton(QStringLiteral("支票"), group);
        cash->move(5, 15);
        cheque->move(60, 15);
        cheque->setChecked(true);
        place(group, 260, 45, 150, 40);
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::Box);
        place(frame, 450, 40, 100, 60);
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        place(line, 10, 100, 580, 4);
        auto* hidden = new QLabel(QStringLiteral("看不见"));
        place(hidden, 500, 10);
        // Nothing here shows the panel, so isVisible() would be false for every control alike; the
        // explicit hide() is what sets this label apart.
        hidden->hide();
    }
    QWidget panel;
};

TEST_F(PanelTest, ControlsGiveTheirTextsAndFramesTheirShapes)
{
    QStringList texts;
    int shapes = 0;
    // A window from 0 to 0 means the whole panel, not an empty range.
    for (const qv::PanelText& t : qv::PanelTexts(&panel, 0, 0, false)) {
        if (t.kind == qv::PanelText::Text) texts << t.text;
        else ++shapes;
    }
    // The check box and the single radio button carry a mark for their state before the text. The
    // label at top 10 precedes the edit at top 8, so the order is not one of tops alone.
    EXPECT_EQ(texts, QStringList({"备注:", "月底结清", "√ 含税", "○ 现金", "总仓", "2024-03-01", "付款 支票"}));
    // The box and the horizontal line. A QLabel is a QFrame by class too, but it counts as a text
    // here.
    EXPECT_EQ(shapes, 2);
    // A window of the panel: the controls whose top lies from 40 to 60.
    texts.clear();
    for (const qv::PanelText& t : qv::PanelTexts(&panel, 40, 60, false))
        if (t.kind == qv::PanelText::Text) texts << t.text;
    EXPECT_EQ(texts, QStringList({"总仓", "2024-03-01", "付款 支票"}));
}

TEST_F(PanelTest, TextLinesJoinTheControlsOfALineAtTheirColumns)
{
    // Tops that differ a little share a line: 8 and 10 make the first, 45 and 50 the second. The
    // box and the line add no text line of their own.
    const QStringList lines = qv::PanelTextLines(&panel, 0, 0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("备注:"))) << lines[0].toStdString();
    EXPECT_LT(lines[0].indexOf(QStringLiteral("月底结清")), lines[0].indexOf(QStringLiteral("√ 含税")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("○ 现金")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("总仓"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("2024-03-01")) && lines[1].endsWith(QStringLiteral("付款 支票")));
}

TEST_F(PanelTest, APanelAboveTheGridIsCopiedIntoTheReportsBand)
{
    // The engine gets a bare pointer, so the data set is declared before it and outlives it.
    auto data = std::make_unique<db::DataSet>();
    data->addFieldDef(QStringLiteral("Name"), db::FieldType::String, 20);
    data->open();
    data->appendRecord({QStringLiteral("甲")});
    qv::TQvPrintGrid engine;
    engine.SetDataSet(data.get());
    engine.GridHeadPanel = &panel;
    // The data set and the panel must be in place before this call, which builds the report whose
    // page header is read below.
    engine.SetPrepared(true);
    ASSERT_TRUE(engine.Prepared());
    const qv::GridBand* header = engine.Report()->pageHeader;
    QStringList captions;
    // The band's list holds labels by their base class; the cast picks the ones with a fixed
    // caption and passes over other kinds.
    for (const qv::TsQRCustomLabel* l : header->labels)
        if (auto* label = dynamic_cast<const qv::TsQRLabel*>(l)) captions << label->Caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("√ 含税")) && captions.contains(QStringLiteral("付款 支票")));
    EXPECT_EQ(header->shapes.size(), 2);
    EXPECT_EQ(header->height, 120); // the whole panel
    engine.SetPrepared(false);
}

} // namespace
