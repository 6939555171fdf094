// The flat combo boxes and the labelled data controls: focus colour, the plus key and the list,
// frame lines, the data combo box over a real client record, the label's place and the theme
// the form set-up gives them.

#include "library/controls/ImageList.h"
#include "library/controls/SystemColors.h"
#include "library/data/DmDatabase.h"
#include "library/pads/QvComboBox.h"
#include "library/pads/QvLabelEdit.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/library/pads/PadTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"
#include "tests/support/TestInstallation.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace qv;

namespace {

// The combo box stands between two line edits, so the focus can come from one side and Enter can
// move on to the other.
class ComboRow : public testing::Test {
protected:
    void SetUp() override
    {
        auto* row = new QHBoxLayout(&form);
        before = new QLineEdit(&form);
        combo = new TQvComboBox(&form);
        combo->addItems({QStringLiteral("现金"), QStringLiteral("支票"), QStringLiteral("汇票")});
        after = new QLineEdit(&form);
        row->addWidget(before);
        row->addWidget(combo);
        row->addWidget(after);
        form.resize(360, 40);
        padtest::showActive(form, combo);
    }

    QWidget form;
    QLineEdit* before;
    TQvComboBox* combo;
    QLineEdit* after;
};

// Renders the widget and reads one pixel in its leftmost column at half height. It answers for the
// left frame line alone and says nothing of the other sides.
QColor edgePixel(QWidget& w)
{
    return w.grab().toImage().pixelColor(0, w.height() / 2);
}

} // namespace

TEST_F(ComboRow, ShowsTheFocusColourAndEnterMovesOn)
{
    // The focus is moved away first so that the colour is set on an idle combo box; that is the
    // colour which must come back after Enter.
    before->setFocus();
    combo->SetColor(clr::Window);
    combo->setFocus();
    EXPECT_EQ(combo->Color(), clr::InfoBk);
    padtest::key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(combo->Color(), clr::Window);
}

TEST_F(ComboRow, ThePlusKeyOpensAndClosesTheListAndIsNeverTyped)
{
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(combo->view()->isVisible());
    padtest::key(Qt::Key_Down);
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FALSE(combo->view()->isVisible());
    // An editable combo box has a text line that could take the plus, so the rule is checked there
    // too: of "a+b" the letters arrive and the plus does not.
    combo->setEditable(true);
    combo->setEditText(QString());
    combo->setFocus();
    padtest::type(QStringLiteral("a+b"));
    EXPECT_EQ(combo->currentText(), "ab");
}

TEST_F(ComboRow, DrawsFrameLinesOnlyWithoutTheThreeDLook)
{
    combo->SetFrameStyle(fsLeft | fsRight | fsTop | fsBottom);
    combo->SetLineColor(Qt::red);
    EXPECT_NE(edgePixel(*combo), QColor(Qt::red)) << "3-D: no frame lines whatever FrameStyle says";
    combo->SetCtl3D(false);
    EXPECT_EQ(edgePixel(*combo), QColor(Qt::red));
    // With the top line alone the pixel at the left edge is no longer red, so the left line
    // depends on its own flag.
    combo->SetFrameStyle(fsTop);
    EXPECT_NE(edgePixel(*combo), QColor(Qt::red));
}

TEST_F(ComboRow, DrawsTheFirstPictureBeforeEveryItem)
{
    ImageList images(16, 16);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    images.Add(blue);
    combo->SetImageList(&images);
    QImage item(120, 20, QImage::Format_RGB32);
    QPainter p(&item);
    // The picture is 16 pixels wide and the item 20 high, so (8, 10) lies inside a picture drawn
    // at the left end. Index 2 is the third item, and it still gets picture 0, as the index list
    // below says for all three.
    combo->DrawItem(p, 2, item.rect(), Qt::white, Qt::black);
    p.end();
    EXPECT_EQ(item.pixelColor(8, 10), QColor(Qt::blue));
    EXPECT_EQ(combo->ImageIndexes(), QStringList({"0", "0", "0"}));
}

namespace {

// A client record with a payment kind, shown in a data combo box and a labelled data edit.
class ClientCombo : public testing::Test {
protected:
    // The row is inserted before the query opens, so there is a record to bind to. Its Contact
    // equals the first of the three items, so one Down gives the second and two give the third.
    void SetUp() override
    {
        fx.db->execute("INSERT INTO Client (Id, Name, Contact) VALUES ('C01', '华东商行', '现金')");
        query.setSql("SELECT AutoId, Id, Name, Contact FROM Client WHERE Id = 'C01'");
        query.open();
        auto* row = new QHBoxLayout(&form);
        before = new QLineEdit(&form);
        kind = new TQvDBLabelComboBox(&form);
        kind->SetStyle(TComboBoxStyle::csDropDownList);
        kind->SetItems({QStringLiteral("现金"), QStringLiteral("支票"), QStringLiteral("汇票")});
        kind->SetDataSource(&source);
        kind->SetDataField(QStringLiteral("Contact"));
        kind->SetLabelCaption(QStringLiteral("结算方式"));
        after = new QLineEdit(&form);
        row->addWidget(before);
        row->addWidget(kind);
        row->addWidget(after);
        form.resize(420, 40);
        padtest::showActive(form, before);
    }

    // Declared in order of dependence: the source refers to the query and the query to the
    // database. Destruction runs backwards, so the form with its bound controls goes first and the
    // database last.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    QWidget form;
    QLineEdit* before;
    TQvDBLabelComboBox* kind;
    QLineEdit* after;
};

} // namespace

TEST_F(ClientCombo, ChoosesAValueForTheFieldAndEscBringsTheFieldsBack)
{
    EXPECT_EQ(kind->Value(), QStringLiteral("现金"));
    kind->setFocus();
    padtest::key(Qt::Key_Down);
    EXPECT_EQ(kind->Value(), QStringLiteral("支票"));
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
    padtest::key(Qt::Key_Escape);
    EXPECT_EQ(kind->Value(), QStringLiteral("现金")) << "Esc shows the field's value again";
    // Esc put the combo box back on the first item, so two steps down end on the third. The field
    // is read after the focus has left, since that is when the value must have arrived.
    padtest::key(Qt::Key_Down);
    padtest::key(Qt::Key_Down);
    after->setFocus();
    EXPECT_EQ(query.fieldByName("Contact").asString(), QStringLiteral("汇票")) << "leaving writes the value";

    // Posting ends the edit state. Without it, the check for Browse at the end could not show that
    // a read-only combo box leaves the record alone.
    query.post();
    kind->SetReadOnly(true);
    kind->setFocus();
    padtest::key(Qt::Key_Down);
    EXPECT_EQ(kind->Value(), QStringLiteral("汇票")) << "a read-only combo box keeps its value";
    EXPECT_EQ(query.state(), db::DataSetState::Browse);
}

TEST_F(ClientCombo, ItsLabelStandsLeftOfItAndTakesTheTheme)
{
    // The panel has no layout, so positions stay as set. The label, 60 wide, ends where the edit
    // begins: 100 - 60 = 40. It stands two pixels lower than the edit, 30 + 2 = 32, with the same
    // height of 22.
    QWidget panel;
    auto* edit = new tQvDBLabelEdit(&panel);
    edit->SetLabelCaption(QStringLiteral("名称"));
    edit->EditLabel()->setFixedWidth(60);
    edit->setGeometry(100, 30, 120, 22);
    panel.resize(300, 100);
    panel.show();
    EXPECT_EQ(edit->EditLabel()->geometry(), QRect(40, 32, 60, 22));
    EXPECT_EQ(edit->EditLabel()->buddy(), edit);
    edit->setEnabled(false);
    EXPECT_FALSE(edit->EditLabel()->isEnabled()) << "the label follows the control";
    edit->setEnabled(true);

    EXPECT_EQ(edit->LabelColor(), clr::Green);
    LocaliseForm(&panel);
    EXPECT_EQ(edit->LabelColor(), clr::Green) << "without a library data module the colours stay";

    // From here on a library module exists, and its colours replace the defaults. LocaliseForm is
    // given one form at a time, so both are passed: panel holds edit, and form holds kind.
    test::FakeLibraryModule module;
    module.SysControl().FontColor = QColor(0, 0, 160);
    module.SysControl().LineColor = QColor(128, 0, 0);
    LocaliseForm(&form);
    LocaliseForm(&panel);
    EXPECT_EQ(edit->LabelColor(), QColor(0, 0, 160));
    EXPECT_EQ(edit->LineColor(), QColor(128, 0, 0));
    EXPECT_EQ(kind->LabelColor(), QColor(0, 0, 160));
    EXPECT_EQ(kind->LineColor(), QColor(128, 0, 0));
    EXPECT_EQ(kind->LabelCaption(), QStringLiteral("结算方式"));

    // Deleting the label from outside must leave the edit usable: the pointer reads null, the
    // colour falls back, and the move on the last line has to get through with no label to place.
    delete edit->EditLabel();
    EXPECT_EQ(edit->EditLabel(), nullptr);
    EXPECT_EQ(edit->LabelColor(), clr::Green) << "a control without label reads the marker green";
    edit->setGeometry(90, 30, 120, 22);
}
