// The library's edits as a user types into them: the characters they take, where Enter and the
// arrows go, the focus colour and key help, the candidate pad and its codes, the button and
// its keys, and the data edit that shows a name and edits a code of a real client record.

#include "library/controls/SystemColors.h"
#include "library/dialogs/SiblingMessages.h"
#include "library/pads/QvDBEdit.h"
#include "library/pads/QvEdit.h"
#include "library/grids/QvIMEPad.h"
#include "library/pads/QvNumPad.h"
#include "library/pads/SharedPads.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/sys/Errors.h"
#include "tests/library/pads/PadTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QHBoxLayout>
#include <QWindow>

using namespace qv;

namespace {

// Four edits in a row. The tests mostly work on the second or third, which have a neighbour on
// either side for the focus to come from or go to.
class EditRow : public testing::Test {
protected:
    void SetUp() override
    {
        auto* row = new QHBoxLayout(&form);
        // The loop variable is a reference to the pointer, so the array itself is filled.
        for (TQvEdit*& e : edits) {
            e = new TQvEdit(&form);
            row->addWidget(e);
        }
        form.resize(480, 40);
        padtest::showActive(form, edits[0]);
    }

    QWidget form;
    TQvEdit* edits[4];
};

// Counts the sibling messages a control receives.
class Listener : public QWidget {
public:
    using QWidget::QWidget;
    QList<int> messages;

protected:
    // The message type is compared before the cast, which makes the cast valid. The event still
    // goes on to QWidget, so the listener otherwise behaves like a plain widget.
    bool event(QEvent* e) override
    {
        if (e->type() == SiblingMessage::eventType()) messages << static_cast<SiblingMessage*>(e)->Msg;
        return QWidget::event(e);
    }
};

} // namespace

// An empty ValidChars lets everything through; otherwise characters outside it are dropped one by
// one and the rest still arrive, so "-12.5" with digits alone becomes "125". That last case leaves
// the text and filter which the keys after the loop work on.
TEST_F(EditRow, TakesOnlyItsValidCharactersAndNeverEnterOrEsc)
{
    struct Case {
        const char* valid;
        const char* typed;
        const char* text;
    } cases[] = {
        {"1234567890.", "1a2.b3", "12.3"},
        {"", "1a2.b3", "1a2.b3"},
        {"1234567890", "-12.5", "125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edits[0]->clear();
        edits[0]->ValidChars = QString::fromLatin1(c.valid);
        edits[0]->setFocus();
        padtest::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(edits[0]->text(), QString::fromLatin1(c.text));
    }
    padtest::key(Qt::Key_Backspace);
    EXPECT_EQ(edits[0]->text(), "12") << "editing keys are no typed characters";
    padtest::key(Qt::Key_Escape);
    padtest::key(Qt::Key_Return);
    EXPECT_EQ(edits[0]->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), edits[1]) << "Enter moves to the next control";
    padtest::key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), edits[2]);
    padtest::key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edits[1]);
}

TEST_F(EditRow, ShowsTheTooltipColourWhileFocusedAndTellsItsKeyHelp)
{
    edits[1]->SetColor(clr::Window);
    edits[1]->SetDataType(TEditDataType::edtNumber);
    QStringList hints;
    edits[1]->OnHotKeyHint = [&](QObject*, const QString& hint) { hints << hint; };
    edits[1]->setFocus();
    EXPECT_EQ(edits[1]->Color(), clr::InfoBk);
    edits[2]->setFocus();
    EXPECT_EQ(edits[1]->Color(), clr::Window);
    // Two hints are expected: the key help when the edit gets the focus, and an empty string that
    // clears it when the focus leaves.
    EXPECT_EQ(hints, QStringList({QStringLiteral(" [+键]: 弹出对话框选择 "), QString()}));
    edits[1]->SetDataType(TEditDataType::edtText);
    edits[1]->setFocus();
    EXPECT_EQ(hints.last(), QString()) << "no key help without a button";
    // The handler refers to the local list, while the edit lives on in the fixture and can still
    // lose the focus later. Detaching it keeps it from writing to a list that is gone.
    edits[1]->OnHotKeyHint = nullptr;
}

TEST_F(EditRow, ReplacesTheTypedTextByTheCodeOfItsCandidatePadOnEnter)
{
    TQvEdit* name = edits[1];
    name->ImePadVisible = true;
    QStringList asked;
    // Runs once for each typed character, with the text so far. The pad is made on the first call
    // and reused while it exists; as a QPointer it reads null once the pad has been freed, so a
    // later call makes a new one.
    name->OnImeTextChange = [&](TQvCustomEdit*, const QString& text, QPointer<TQvIMEPad>& pad) {
        asked << text;
        if (!pad) pad = new TQvIMEPad(name);
        pad->Candidates = text == u"zs" ? QStringList{QStringLiteral("张三"), QStringLiteral("张生")} : QStringList();
    };
    // Selected counts from 1 and the list from 0, hence the - 1; value() gives an empty string for
    // an index outside the list. For other typed text the code is not touched, which is how "xy"
    // below stays as typed.
    name->OnImeCode = [&](TQvCustomEdit*, const QString& typed, QString& code) {
        if (typed == u"zs") code = SharedImePad()->Candidates.value(SharedImePad()->Selected - 1);
    };
    name->setFocus();
    padtest::type(QStringLiteral("zs"));
    EXPECT_EQ(asked, QStringList({QStringLiteral("z"), QStringLiteral("zs")}));
    TQvIMEPad* pad = SharedImePad();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->EditControl(), name);
    EXPECT_EQ(pad->pos(), name->mapToGlobal(QPoint(0, name->height()))) << "just below the edit";
    padtest::key(Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("张三"));
    EXPECT_EQ(QApplication::focusWidget(), edits[2]);
    EXPECT_EQ(SharedImePad(), nullptr) << "leaving the edit frees the candidate pad";

    name->setFocus();
    name->clear();
    padtest::type(QStringLiteral("xy"));
    padtest::key(Qt::Key_Return);
    EXPECT_EQ(name->text(), "xy") << "no code leaves the text";
}

// The edit is tried by key, by a click on the button and by a double click on the text, and none
// of them may open the calculator while it is read-only.
TEST_F(EditRow, AReadOnlyEditIgnoresItsButtonYetNeverTypesAPlus)
{
    TQvEdit* amount = edits[1];
    amount->SetDataType(TEditDataType::edtNumber);
    amount->setText(QStringLiteral("5"));
    amount->setFocus();
    padtest::type(QStringLiteral("+"));
    EXPECT_EQ(amount->text(), "5") << "a plus is the button's key while the button shows";
    amount->setReadOnly(true);
    padtest::key(Qt::Key_Plus, Qt::KeypadModifier);
    QTest::mouseClick(amount, Qt::LeftButton, {}, amount->ButtonRect().center());
    QTest::mouseDClick(amount, Qt::LeftButton, {}, amount->rect().center());
    // The shared pad may not have been created at all, so the pointer is checked before its
    // visibility.
    EXPECT_FALSE(SharedNumPad() && SharedNumPad()->isVisible()) << "no pad for a read-only edit";
    EXPECT_FALSE(amount->PadVisible());

    int clicks = 0;
    amount->setReadOnly(false);
    // With a handler attached, the click goes to it and the calculator stays closed, although the
    // edit takes input again.
    amount->OnButtonClick = [&](TQvEdit*) { ++clicks; };
    QTest::mouseClick(amount, Qt::LeftButton, {}, amount->ButtonRect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(SharedNumPad() && SharedNumPad()->isVisible()) << "OnButtonClick replaces the calculator";

    TQvEdit* find = edits[2];
    find->SetDataType(TEditDataType::edtFind);
    find->setText(QStringLiteral("x"));
    QTest::mouseClick(find, Qt::LeftButton, {}, find->ButtonRect().center());
    QTest::mouseDClick(find, Qt::LeftButton, {}, find->rect().center());
    EXPECT_EQ(find->text(), "x") << "a find edit without a lookup code does nothing";
}

// Being visible and having an area are separate things for the button. Enabling the edit makes the
// button visible, but until it has a glyph its rectangle is empty, so the click near the right
// edge reaches no handler.
TEST_F(EditRow, AnEditDisabledAndEnabledAgainShowsItsButton)
{
    TQvEdit* text = edits[1];
    int clicks = 0;
    text->OnButtonClick = [&](TQvEdit*) { ++clicks; };
    EXPECT_FALSE(text->Button()->Visible());
    text->setEnabled(false);
    text->setEnabled(true);
    EXPECT_TRUE(text->Button()->Visible());
    EXPECT_TRUE(text->ButtonRect().isEmpty()) << "a button without a glyph has no area";
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 4, text->height() / 2));
    EXPECT_EQ(clicks, 0);
    QImage glyph(14, 12, QImage::Format_RGB32);
    glyph.fill(Qt::black);
    text->Button()->SetGlyph(glyph);
    ASSERT_FALSE(text->ButtonRect().isEmpty());
    // The button is three pixels wider than its glyph: 14 + 3 = 17.
    EXPECT_EQ(text->ButtonRect().width(), 14 + 3);
    QRect textArea;
    text->GetEditRect(textArea);
    EXPECT_LE(textArea.right(), text->ButtonRect().left()) << "the text stops at the button";
    QTest::mouseClick(text, Qt::LeftButton, {}, text->ButtonRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EditRow, TellsItsSiblingsWhenTheMouseComesAndGoes)
{
    auto* listener = new Listener(&form);
    // One pixel in the corner keeps the listener away from the path of the mouse. It is a child of
    // the same form as the edits, and so one of their siblings.
    listener->setGeometry(0, 0, 1, 1);
    const QPoint inside = edits[2]->mapTo(&form, edits[2]->rect().center());
    // The moves go to the window, so entering and leaving follow from the pointer's position. The
    // second point is the form's last pixel, beyond the edits, and the messages must come once
    // each and in this order.
    QTest::mouseMove(form.windowHandle(), inside);
    QTest::mouseMove(form.windowHandle(), QPoint(form.width() - 1, form.height() - 1));
    QApplication::processEvents();
    EXPECT_EQ(listener->messages, QList<int>({QvMsgMouseEntered, QvMsgMouseLeft}));
}

namespace {

// One client of a real account set, bound to a data edit that shows the name and edits the code.
class ClientEdit : public testing::Test {
protected:
    // The record exists before the query opens and the query is open before the edit is bound. The
    // edit rests on Name, while its lookup names Id as the field to edit.
    void SetUp() override
    {
        fx.db->execute("INSERT INTO Client (Id, Name) VALUES ('C01', '华东商行')");
        query.setSql("SELECT AutoId, Id, Name FROM Client WHERE Id = 'C01'");
        query.open();
        auto* row = new QHBoxLayout(&form);
        before = new TQvEdit(&form);
        client = new TQvDBEDIT(&form);
        after = new TQvEdit(&form);
        row->addWidget(before);
        row->addWidget(client);
        row->addWidget(after);
        client->SetDataSource(&source);
        client->SetDataField(QStringLiteral("Name"));
        client->SetLookupField({QStringLiteral("Id"), QStringLiteral("Name"), true});
        form.resize(420, 40);
        padtest::showActive(form, before);
    }

    // The order matters as in any chain of references: the form is destroyed before the source,
    // the source before the query and the query before the database.
    test::AccountSetFixture fx;
    test::DialogScript script;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    QWidget form;
    TQvEdit* before;
    TQvDBEDIT* client;
    TQvEdit* after;
};

} // namespace

TEST_F(ClientEdit, ShowsTheNameIdleAndTheCodeWhileEdited)
{
    EXPECT_EQ(client->text(), QStringLiteral("华东商行"));
    padtest::key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), client);
    EXPECT_EQ(client->DataField(), "Id");
    EXPECT_EQ(client->text(), "C01");
    // Typing replaces C01 rather than adding to it, so the code must be selected when the edit is
    // entered.
    padtest::type(QStringLiteral("C02"));
    EXPECT_EQ(query.state(), db::DataSetState::Edit) << "typing puts the record into edit state";
    padtest::key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // Leaving has written the code to the field and switched the edit back to Name, but the table
    // changes with the post below; the last line reads it back from the database.
    EXPECT_EQ(query.fieldByName("Id").asString(), "C02");
    EXPECT_EQ(client->DataField(), "Name");
    EXPECT_EQ(client->text(), QStringLiteral("华东商行"));
    query.post();
    EXPECT_EQ(fx.db->scalar("SELECT Id FROM Client WHERE Name = '华东商行'").toString(), "C02");
}

TEST_F(ClientEdit, ARefusedCodeKeepsTheKeyboardWithoutAMessage)
{
    // The validator throws when the field is given a code starting with X, which happens as the
    // edit is left. The exit then has to be undone: focus, code field and typed text stay, and no
    // dialog appears.
    query.fieldByName("Id").onValidate = [](db::Field& f) {
        if (f.asString().startsWith(u'X')) throw sys::Error(QStringLiteral("编号不能以X开头"));
    };
    client->setFocus();
    padtest::type(QStringLiteral("X9"));
    padtest::key(Qt::Key_Return);
    // Lets queued events run before the focus is checked, so that the result is the settled one.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), client) << "the exit did not complete";
    EXPECT_EQ(client->text(), "X9");
    EXPECT_EQ(client->selectedText(), "X9");
    EXPECT_EQ(client->DataField(), "Id");
    EXPECT_TRUE(script.shown().isEmpty()) << "the error is not shown";
    // The refused text was left selected, so typing replaces it, and a valid code lets the same
    // key leave the edit.
    padtest::type(QStringLiteral("C03"));
    padtest::key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(query.fieldByName("Id").asString(), "C03");
}
