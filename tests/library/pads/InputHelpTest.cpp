// Input help: the candidate pad (what it paints, how wide it is, where it shows, how a line is
// picked), the data grid's IMEControl columns over a real client list, and the lookup dialog
// by initials over the library data module's tables (the fake module of the tests).

#include "library/controls/QvButton.h"
#include "library/data/DmDatabase.h"
#include "library/dialogs/LibraryDrawing.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/QvInplaceEdit.h"
#include "library/pads/FrmIME.h"
#include "library/pads/QvEdit.h"
#include "library/grids/QvIMEPad.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/library/pads/PadTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"
#include "tests/support/TestInstallation.h"

#include <QInputMethodEvent>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

using namespace qv;

namespace {

// Numbering starts at 1, so the text at list index i ends in i + 1: numbered(9) holds 候选9 at index
// 8, one past the eight lines a pad paints.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i) list << QStringLiteral("候选%1").arg(i);
    return list;
}

// Typed as a user types it: ASCII key by key, Chinese committed by the input method.
void typeText(QWidget* edit, const QString& text)
{
    // The loop goes by UTF-16 unit, so a character outside the basic plane would be sent as two
    // halves. The texts typed here have none.
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            // No key carries a character such as 华, so it arrives as a commit without preedit
            // text. sendEvent delivers before it returns, which lets the event live on the stack.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(edit, &commit);
        }
    }
}

// grab() renders a widget that was never shown, so pads can be compared as pictures without
// popping them up.
QImage painted(TQvIMEPad& pad)
{
    return pad.grab().toImage();
}

} // namespace

TEST(CandidatePad, PaintsEightLinesAtMostAndFitsTheWidestCandidate)
{
    // Declared before the pads so that it is destroyed after them. A parent destroyed first would
    // try to delete its stack children.
    QWidget owner;
    TQvIMEPad nine(&owner), eight(&owner);
    nine.Candidates = numbered(9);
    eight.Candidates = numbered(8);
    // The index counts from 0 and stops at the eighth line, so nine and eight candidates both give
    // 7.
    EXPECT_EQ(nine.LastIndex(), 7);
    EXPECT_EQ(eight.LastIndex(), 7);
    // Both pads are sized before they are grabbed, because images of different sizes compare
    // unequal whatever is painted on them.
    nine.FitWidth();
    eight.FitWidth();
    EXPECT_EQ(painted(nine), painted(eight)) << "the ninth candidate is not painted";
    TQvIMEPad three(&owner);
    three.Candidates = numbered(3);
    three.FitWidth();
    // Shows that the comparison can tell pads apart: pads that painted nothing would pass the
    // equality above.
    EXPECT_NE(painted(three), painted(eight));

    TQvIMEPad wide(&owner);
    EXPECT_EQ(wide.size(), QSize(200, 190));
    // The widest text stands in the middle, so a width taken from the first or the last candidate
    // would fail the check.
    wide.Candidates = {QStringLiteral("张"), QStringLiteral("华东商行有限公司"), QStringLiteral("ab")};
    wide.FitWidth();
    // The expected width is measured with the pad's own font, since it differs between machines:
    // the widest text plus 50 pixels. The height stays at its starting 190.
    EXPECT_EQ(wide.width(), TextWidthGBK(QFontMetrics(wide.font()), QStringLiteral("华东商行有限公司")) + 50);
    EXPECT_EQ(wide.height(), 190);
}

TEST(CandidatePad, ShowsAboveItsEditWhereThereIsNoRoomBelow)
{
    QWidget form;
    auto* edit = new TQvEdit(&form);
    edit->setGeometry(10, 10, 120, 22);
    form.resize(200, 50);
    const QRect screen = form.screen()->geometry();
    // The edit ends 32 pixels below the form's top, which leaves about 28 pixels of screen under
    // it, far less than the pad's height.
    form.move(20, screen.bottom() - 60);
    padtest::showActive(form, edit);
    TQvIMEPad pad(edit);
    pad.SetEditControl(edit);
    pad.PopupAt(0, edit->height());
    EXPECT_FALSE(pad.isVisible()) << "without candidates the pad stays hidden";
    pad.Candidates = numbered(3);
    // The same point just below the edit is asked for as before. With candidates the pad shows,
    // but its position is turned to the other side of the edit.
    pad.PopupAt(0, edit->height());
    ASSERT_TRUE(pad.isVisible());
    // The pad's lower edge meets the edit's upper edge, in screen coordinates.
    EXPECT_EQ(pad.pos(), edit->mapToGlobal(QPoint(0, -pad.height())));

    // The mouse selects the line under it; a press hides the pad and goes to its owner.
    int presses = 0;
    // The check inside the handler fixes the order: the pad is already hidden when its owner hears
    // of the press.
    pad.OnMouseDown = [&](TQvIMEPad* p) {
        ++presses;
        EXPECT_FALSE(p->isVisible());
    };
    QTest::mouseMove(&pad, QPoint(20, 3 * TQvIMEPad::LineHeight + 5));
    EXPECT_EQ(pad.Selected, 3);
    QTest::mouseMove(&pad, QPoint(20, 7 * TQvIMEPad::LineHeight));
    EXPECT_EQ(pad.Selected, 3) << "below the last line nothing changes";
    QTest::mouseClick(&pad, Qt::LeftButton, {}, QPoint(20, 2 * TQvIMEPad::LineHeight + 5));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(pad.isVisible());
}

namespace {

// A client list in a data grid whose name column helps with initials.
class ClientGrid : public testing::Test {
protected:
    void SetUp() override
    {
        fx.db->execute("INSERT INTO Client (Id, Name, PY) VALUES ('C01', '华东商行', 'HDSH')");
        query.setSql("SELECT AutoId, Id, Name FROM Client ORDER BY Id");
        query.open();
        for (const char* f : {"Id", "Name"}) {
            TQvColumn* c = grid->Columns()->Add();
            c->SetFieldName(QString::fromLatin1(f));
            c->SetWidth(120);
        }
        // Index 1 is the Name column. Id keeps the default and serves as the column that asks
        // nothing.
        grid->Columns()->GetColumn(1)->IMEControl = true;
        // The handler appends without clearing, so the grid has to empty the pad first. Three asks
        // would otherwise leave nine candidates instead of three.
        grid->OnCellTextChange = [this](QObject*, const QString& text, TQvIMEPad* pad) {
            typed << text;
            pad->SetCaption(QStringLiteral("客户"));
            for (const QString& name : {QStringLiteral("华东商行"), QStringLiteral("华东五金"), QStringLiteral("海达")})
                pad->Candidates << name;
        };
        grid->OnCellImeCode = [this](QObject*, int index, QString& code) {
            code = grid->ImePad()->Candidates.value(index - 1);
        };
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(grid);
        layout->addWidget(other);
        form.resize(400, 300);
        grid->SetDataSource(&source);
        padtest::showActive(form, grid);
    }

    void TearDown() override
    {
        // The handlers capture the fixture, and its list of typed texts is destroyed before the
        // form deletes the grid. Clearing them here keeps a late call from reaching a dead member.
        grid->OnCellTextChange = nullptr;
        grid->OnCellImeCode = nullptr;
    }

    // Members are destroyed in reverse order, so the form with its grid goes before the data
    // source, the query and the connection they depend on.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    QWidget form;
    TQvDBGrid* grid = new TQvDBGrid(&form);
    TQvEdit* other = new TQvEdit(&form);
    QStringList typed;
};

} // namespace

TEST_F(ClientGrid, TypingInAnImeColumnFillsThePadAndAClickWritesTheCode)
{
    grid->SetSelectedIndex(0);
    padtest::type(QStringLiteral("c9"));
    EXPECT_TRUE(typed.isEmpty()) << "a column without IMEControl asks nothing";
    padtest::key(Qt::Key_Escape);
    padtest::key(Qt::Key_Escape);

    grid->SetSelectedIndex(1);
    padtest::type(QStringLiteral("hd5"));
    // The handler gets the whole text so far, not the last letter, and the digit counts like a
    // letter.
    EXPECT_EQ(typed, QStringList({QStringLiteral("h"), QStringLiteral("hd"), QStringLiteral("hd5")}))
        << "every letter and digit asks again";
    TQvIMEPad* pad = grid->ImePad();
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->Candidates.size(), 3) << "the pad is emptied before each filling";
    QWidget* editor = grid->InplaceEditor();
    EXPECT_EQ(pad->EditControl(), editor);
    EXPECT_EQ(pad->pos(), editor->mapToGlobal(QPoint(0, editor->height()))) << "just below the editor";

    padtest::key(Qt::Key_Left);
    EXPECT_EQ(typed.size(), 3) << "moving keys ask nothing";
    // The pointer over the second line, as the window system hands it to the pad.
    QTest::mouseMove(pad->windowHandle(), QPoint(20, 2 * TQvIMEPad::LineHeight + 5));
    EXPECT_EQ(pad->Selected, 2);
    QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(20, 2 * TQvIMEPad::LineHeight + 5));
    EXPECT_FALSE(pad->isVisible());
    // The code replaces the typed hd5 as a whole, both in the record's field and in the open
    // editor.
    EXPECT_EQ(query.fieldByName("Name").asString(), QStringLiteral("华东五金"));
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("华东五金"));
    // Lines count from 1, so 0 means that none is selected. The pad is left empty for the next
    // typing.
    EXPECT_EQ(pad->Selected, 0);
    EXPECT_TRUE(pad->Candidates.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor());

    padtest::type(QStringLiteral("x"));
    ASSERT_TRUE(pad->isVisible());
    other->setFocus();
    EXPECT_FALSE(pad->isVisible()) << "the pad hides when the editor loses the keyboard";
}

namespace {

// The library data module with the lookup tables of its business database.
class ImeLookup : public testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = module.BusinessConnection();
        // The two tables differ in the first letter of their code and name columns, while Py, WB
        // and WBH are named alike in both.
        c.execute("CREATE TABLE tSupplier (SCode TEXT, SName TEXT, SJName TEXT, Py TEXT, WB TEXT, WBH TEXT)");
        c.execute("CREATE TABLE tClient (CCode TEXT, CName TEXT, CJName TEXT, Py TEXT, WB TEXT, WBH TEXT)");
        c.execute("INSERT INTO tSupplier VALUES ('S01', '华东商行', '华东', 'HDSH', 'WYUT', '3411')");
        c.execute("INSERT INTO tSupplier VALUES ('S02', '海达五金', '海达', 'HDWJ', 'IDGQ', '4421')");
        c.execute("INSERT INTO tSupplier VALUES ('A03', '安华', '安华', 'AH', 'PVWX', '4453')");
        c.execute("INSERT INTO tClient VALUES ('C01', '东方', '东方', 'DF', 'AYY', '1412')");
        module.SysControl().ImeType = 0;
        // The result is a global that outlives a lookup. This marker lets a test tell a cleared
        // result from an untouched one.
        ImeLookupResult = QStringLiteral("上次");
    }

    // Runs the lookup; the dialog, shown and active, is handed to act.
    bool lookup(const QString& name, const QString& start, const std::function<void(TFrmIME&)>& act)
    {
        // The step is registered before the call because the dialog is up only while ShowImeLookup
        // runs. Each act has to end with a key that closes it.
        script.dialog<TFrmIME>([&](TFrmIME& d) {
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            d.EdtIME->setFocus();
            act(d);
        });
        return ShowImeLookup(name, QString(), start);
    }

    // Column 0 holds the value that a pick would return, so these are the possible results in list
    // order.
    static QStringList rows(TFrmIME& d)
    {
        QStringList values;
        for (int i = 0; i < d.QryIME.recordCount(); ++i) values << d.QryIME.rowValue(i, 0).toString();
        return values;
    }

    test::FakeLibraryModule module;
    test::DialogScript script;
};

} // namespace

TEST_F(ImeLookup, SearchesTheLookupsColumnForTheInputMode)
{
    // Modes 0, 1 and 2 search Py, WB and WBH, and mode 3 searches the column the lookup is named
    // after. For 44 the later inserted 安华 comes before 海达五金, so the list is not in insertion
    // order.
    struct Case {
        const char* lookup;
        int mode;
        const char* typed;
        const char* column;
        const char* found;
    } cases[] = {
        {"ISName", 0, "HD", "Py", "华东商行,海达五金"},
        {"ISName", 1, "ID", "WB", "海达五金"},
        {"ISName", 2, "44", "WBH", "安华,海达五金"},
        {"ISCode", 3, "S0", "SCode", "S01,S02"},
        {"iscode", 3, "A", "SCode", "A03"},
        {"ISJName", 3, "华", "SJName", "华东"},
        {"ICCode", 0, "D", "Py", "C01"},
        {"ISName", 0, "h'd", "Py", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup + std::string(" ") + c.typed);
        module.SysControl().ImeType = c.mode;
        QStringList found;
        QString column;
        EXPECT_TRUE(lookup(QString::fromLatin1(c.lookup), QString(), [&](TFrmIME& d) {
            // padtest::type sends Latin-1 keys and could not enter 华, so this case table needs
            // typeText.
            typeText(d.EdtIME, QString::fromUtf8(c.typed));
            // Copied while the dialog is up, since the query is a member of the dialog.
            found = rows(d);
            column = d.SearchColumn();
            // The bound pattern is the typed text and a percent sign, as in HD%. The quote in h'd
            // therefore stays part of the value and simply matches nothing.
            EXPECT_EQ(d.QryIME.params().value(0).second.toString(), QString::fromUtf8(c.typed) + u'%')
                << "the typed text goes to the database as a value";
            padtest::key(Qt::Key_Escape);
        }));
        EXPECT_EQ(column, QString::fromLatin1(c.column));
        EXPECT_EQ(found.join(u','), QString::fromUtf8(c.found));
    }
}

TEST_F(ImeLookup, ShowsTwentyRowsAtMostAndPicksWithEnter)
{
    db::Connection& c = module.BusinessConnection();
    // 25 rows are five more than the list shows, and two-digit codes from Z00 to Z24 make text
    // order equal number order.
    for (int i = 0; i < 25; ++i)
        c.execute("INSERT INTO tSupplier (SCode, SName, Py) VALUES (:c, :n, 'ZZ')",
                  {{":c", QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'))},
                   {":n", QStringLiteral("供应商%1").arg(i, 2, 10, QLatin1Char('0'))}});
    int shown = 0;
    EXPECT_TRUE(lookup(QStringLiteral("ISCode"), QStringLiteral("ZZ"), [&](TFrmIME& d) {
        EXPECT_EQ(d.EdtIME->text(), "ZZ") << "the start text is typed in";
        shown = d.QryIME.recordCount();
        // Rows count from 0, so this is Z01. Leaving the first row proves that Enter takes the
        // current row.
        d.QryIME.moveToRow(1);
        padtest::key(Qt::Key_Return);
    }));
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(ImeLookupResult, "Z01") << "the first column of the current row";
}

TEST_F(ImeLookup, EscOrAnEmptyListLeaveNoPick)
{
    // HD finds two suppliers, so the empty result comes from Esc and not from an empty list. The
    // call still returns true, which means that the lookup ran, not that something was picked.
    EXPECT_TRUE(lookup(QStringLiteral("ISName"), QStringLiteral("HD"), [](TFrmIME&) { padtest::key(Qt::Key_Escape); }));
    EXPECT_EQ(ImeLookupResult, "");
    ImeLookupResult = QStringLiteral("上次");
    EXPECT_TRUE(lookup(QStringLiteral("ISName"), QStringLiteral("QQQ"), [](TFrmIME& d) {
        EXPECT_EQ(d.QryIME.recordCount(), 0);
        padtest::key(Qt::Key_Return);
    }));
    EXPECT_EQ(ImeLookupResult, "");
    ImeLookupResult = QStringLiteral("上次");
    // An unknown name returns false and leaves the last result alone, unlike a lookup that ran and
    // was given up.
    EXPECT_FALSE(ShowImeLookup(QStringLiteral("IGoods"), QString(), QString())) << "not a lookup name";
    EXPECT_EQ(ImeLookupResult, QStringLiteral("上次"));
}

TEST_F(ImeLookup, F6StepsTheModeAndRelabelsTheMainWindowsButton)
{
    QMainWindow main;
    auto* button = new TQvButton(&main);
    // The lookup is handed neither window nor button. The test ties them to it by this object name
    // alone.
    button->setObjectName(QStringLiteral("BtnIme"));
    button->SetCaption(QStringLiteral("拼音"));
    QStringList captions;
    EXPECT_TRUE(lookup(QStringLiteral("ISName"), QString(), [&](TFrmIME&) {
        // Four steps go once round the modes, 0 to 1, 2, 3 and back to 0, so the last caption
        // equals the first and ImeType ends where SetUp put it.
        for (int i = 0; i < 4; ++i) {
            padtest::key(Qt::Key_F6);
            captions << button->Caption();
        }
        padtest::key(Qt::Key_Escape);
    }));
    EXPECT_EQ(captions, QStringList({QStringLiteral("五笔"), QStringLiteral("五笔划"), QStringLiteral("标准"),
                                     QStringLiteral("拼音")}));
    EXPECT_EQ(module.SysControl().ImeType, 0);
}

TEST_F(ImeLookup, AFindEditTakesThePickedValue)
{
    QWidget form;
    auto* find = new TQvEdit(&form);
    find->SetDataType(TEditDataType::edtFind);
    find->InPutType = QStringLiteral("bpywb");
    // The field SName leads to the lookup named ISName.
    find->InPutField = QStringLiteral("SName");
    find->setText(QStringLiteral("旧"));
    padtest::showActive(form, find);
    // Registered before the key below, which opens the dialog.
    script.dialog<TFrmIME>([](TFrmIME& d) {
        EXPECT_EQ(d.LookupName, "ISName");
        QApplication::setActiveWindow(&d);
        d.EdtIME->setFocus();
        // HDW matches HDWJ alone, so the one row in the list is current when Enter is pressed.
        padtest::type(QStringLiteral("HDW"));
        padtest::key(Qt::Key_Return);
    });
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(find->text(), QStringLiteral("海达五金"));
}
