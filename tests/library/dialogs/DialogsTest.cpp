// The library's message dialog and boxes, its root form's keys and its dialog form's lifetime,
// all through the dialog service's script.

#include "library/controls/QvButton.h"
#include "library/controls/QvLabel.h"
#include "library/controls/QvPanel.h"
#include "library/controls/SystemColors.h"
#include "library/dialogs/FrmDlgBase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/dialogs/QvMsgdlg.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <optional>

using namespace qv;

namespace
{

// Answers the next message dialog by pressing a button, keeping what it showed.
struct Seen {
    QStringList buttons;
    QString text;
    QString title;
    QSize size;
    // Stays -1 if no button is the default.
    int defaultButton = -1;
};

// Queues the handler; the dialog itself opens later, so this must be called before Execute or the
// box function. The lambda copies the pointer, so the Seen object has to live until the dialog has
// run. A negative button records what was shown and presses nothing.
void pressNext(test::DialogScript& script, int button, Seen* seen = nullptr)
{
    script.dialog<TQvMsgdlgForm>([=](TQvMsgdlgForm& f) {
        if (seen) {
            seen->buttons = f.ButtonCaptions();
            seen->text = f.MessageText();
            seen->title = f.windowTitle();
            seen->size = f.size();
            // Button() returns null past the last button, which ends the loop. The field is
            // written when a default is found and is not reset otherwise.
            for (int i = 0; f.Button(i); ++i)
                if (f.Button(i)->isDefault()) seen->defaultButton = i;
        }
        if (button >= 0) f.Press(button);
    });
}

} // namespace

// Empty captions make no button, an empty list gives the single button 确定, and the result is the
// index of the pressed button.
TEST(QvMsgdlg, ButtonsComeFromTheCaptionsAndThePressedOneIsTheResult)
{
    struct Case {
        QStringList captions;
        int press;
        QStringList shown;
        int result;
    };
    const Case cases[] = {
        {{"是", "", ""}, 0, {"是"}, 0},
        {{}, 0, {"确定"}, 0},
        {{"是", "否", "取消"}, 1, {"是", "否", "取消"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.join(u',').toStdString());
        test::DialogScript script;
        TQvMsgdlg dlg;
        dlg.Buttons = c.captions;
        dlg.Message = QStringList{"继续吗?"};
        Seen seen;
        pressNext(script, c.press, &seen);
        EXPECT_EQ(dlg.Execute(), c.result);
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.text, "继续吗?");
    }
}

// -1 keeps a closed dialog apart from button 0. Execute must also reset the result on each run:
// the third run follows an answer of 2 and still has to give -1.
TEST(QvMsgdlg, ClosingWithoutAButtonReturnsNoButton)
{
    test::DialogScript script;
    TQvMsgdlg dlg;
    dlg.Buttons = QStringList{"是", "否", "取消"};
    // Queues one closing per call, so it is repeated before each Execute that should end this way.
    const auto closeBox = [&] {
        script.dialog<TQvMsgdlgForm>([](TQvMsgdlgForm& f) { f.close(); });
    };
    closeBox();
    EXPECT_EQ(dlg.Execute(), -1) << "a new dialog closed by its close box is no press of \"是\"";
    pressNext(script, 2);
    EXPECT_EQ(dlg.Execute(), 2);
    closeBox();
    EXPECT_EQ(dlg.Execute(), -1) << "nor does it repeat the previous answer";
}

// The height starts from the 32 pixel icon, giving 32 + 40 + 60 = 132 for a short text. The width
// stops at 60 percent of the screen, and longer text wraps into more lines instead.
TEST(QvMsgdlg, SizesFollowTheTextTheIconAndTheScreen)
{
    test::DialogScript script;
    TQvMsgdlg dlg;
    dlg.Icon = TDefaultIcons::icInformation;
    dlg.Message = QStringList{"好"};
    Seen seen;
    pressNext(script, 0, &seen);
    dlg.Execute();
    EXPECT_EQ(seen.size.height(), 32 + 40 + 60) << "image height + 40, then the button row";

    const int limit = int(QApplication::primaryScreen()->geometry().width() * 0.6);
    TQvMsgdlg wide;
    wide.Message = QStringList{QString(400, QChar(u'长'))};
    pressNext(script, 0, &seen);
    wide.Execute();
    EXPECT_EQ(seen.size.width(), limit);
    EXPECT_GT(seen.size.height(), 2 * QFontMetrics(wide.Font).height() + 60) << "the text wraps";

    TQvMsgdlg five;
    five.Buttons = QStringList{"一", "二"};
    // There are two buttons, so index 5 matches neither and no default is set.
    five.Default = 5;
    pressNext(script, 0, &seen);
    // Clears what the earlier dialogs left in seen; the handler leaves this field alone when it
    // finds no default.
    seen.defaultButton = -1;
    five.Execute();
    EXPECT_EQ(seen.defaultButton, -1) << "no button is focused explicitly";
}

// The kind picks the default button: 1 puts it on OK and 2 on Cancel, while 3 shows no box and
// returns false. In a question box kind 2 puts it on No, and kind 0 returns 0. The list of shown
// boxes keeps growing, hence the indexes 0, 1 and 2.
TEST(MessageBoxes, ConfirmAndQuestionBoxesByKind)
{
    test::DialogScript script;
    EXPECT_FALSE(ConfirmBox("询问", "您是否确定删除?", 3)) << "kind 3 shows nothing";
    EXPECT_TRUE(script.shown().isEmpty());

    script.answer(QMessageBox::Ok);
    EXPECT_TRUE(ConfirmBox("询问", "您是否确定删除?", 2));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].caption, "询问");
    EXPECT_EQ(script.shown()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(script.shown()[0].defaultButton, QMessageBox::Cancel);
    script.answer(QMessageBox::Cancel);
    EXPECT_FALSE(ConfirmBox("询问", "您是否确定删除?", 1));
    EXPECT_EQ(script.shown()[1].defaultButton, QMessageBox::Ok);

    script.answer(QMessageBox::No);
    // The result is the Windows number for No, which is 7, and not the Qt button value.
    EXPECT_EQ(TQvMsgdlg::QuestionBox("保存吗?", "", 2), 7);
    EXPECT_EQ(script.shown()[2].caption, ui::applicationTitle())
        << "an empty title takes the program's";
    EXPECT_EQ(script.shown()[2].defaultButton, QMessageBox::No);
    EXPECT_EQ(TQvMsgdlg::QuestionBox("保存吗?", "", 0), 0);

    script.answer(QMessageBox::Ok);
    TQvMsgdlg::ErrorBox("出错", "错误");
    EXPECT_EQ(script.shown().last().icon, QMessageBox::Critical);
}

// This box runs through the library's own dialog form, so it is answered by pressing a button and
// not by a queued message box answer.
TEST(MessageBoxes, ShowInfoBoxHasOneOkButton)
{
    test::DialogScript script;
    Seen seen;
    pressNext(script, 0, &seen);
    ShowInfoBox(TDefaultIcons::icInformation, "提示", "请输入数量");
    EXPECT_EQ(seen.title, "提示");
    EXPECT_EQ(seen.text, "请输入数量");
    EXPECT_EQ(seen.buttons, QStringList{"确定"});
    EXPECT_EQ(ConvertCaption("原样"), "原样");
}

namespace
{

// A control that takes every key, so only the form's preview can see Esc.
class Greedy : public QWidget
{
public:
    // Strong focus lets the control take the keyboard, which the key test depends on.
    explicit Greedy(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++keys;
        // An accepted key is not passed on to the parent, so the form cannot learn of it that way.
        e->accept();
    }
};

class Localised : public QWidget, public Localisable
{
public:
    explicit Localised(QWidget* parent) : QWidget(parent) {}
    int calls = 0;
    void Localise(const std::function<QString(const QString&)>& hook) override
    {
        ++calls;
        // The hook hands back the caption it was given.
        EXPECT_EQ(hook("标题"), "标题");
    }
};

} // namespace

// The form must see Esc before the focused control does. Greedy accepts whatever reaches it, so a
// count that stays at 1 after Esc proves the key was taken earlier, while the letter A still gets
// through.
TEST(LibraryForms, EscInAnyControlClosesTheFormAndShowLocalises)
{
    test::DialogScript script;
    TFrmBase form;
    // The controls are added before show(), because showing is what runs the caption hook over
    // them. The form owns and deletes them.
    auto* greedy = new Greedy(&form);
    auto* loc = new Localised(&form);
    auto* label = new QLabel("名称", &form);
    form.show();
    // Keyboard focus needs an active window, so the test waits for that before setFocus().
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(loc->calls, 1) << "showing runs the caption hook over the controls";
    EXPECT_EQ(label->text(), "名称");
    greedy->setFocus();
    QTest::keyClick(greedy, Qt::Key_A);
    EXPECT_EQ(greedy->keys, 1);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(greedy, Qt::Key_Escape);
    EXPECT_EQ(greedy->keys, 1) << "the form took Esc first";
    EXPECT_FALSE(form.isVisible());
}

// Checks the fixed sizes and places in the bar, then that the exit button closes the dialog and
// deletes it.
TEST(LibraryForms, TheDialogBarHasItsSizesAndItsExitButtonClosesAndFreesTheDialog)
{
    test::DialogScript script;
    // Created on the heap because the dialog deletes itself on closing; the QPointer turns null
    // when that happens.
    QPointer<TFrmDlgBase> dlg = new TFrmDlgBase;
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    EXPECT_EQ(dlg->PnlTop->height(), 39);
    EXPECT_EQ(dlg->PnlTop->width(), dlg->width());
    EXPECT_EQ(dlg->PnlLeft->width(), 56);
    EXPECT_EQ(dlg->PnlRight->width(), 73);
    EXPECT_EQ(dlg->PnlLeft->BevelOuter(), TPanelBevel::bvNone);
    // In Qt right() is x + width - 1, so the next free pixel is one further.
    EXPECT_EQ(dlg->Pnlcenter->x(), dlg->PnlLeft->geometry().right() + 1) << "the centre fills the rest";
    EXPECT_EQ(dlg->BtnClose->size(), QSize(54, 37));
    EXPECT_EQ(dlg->BtnClose->parentWidget(), dlg->PnlRight);
    EXPECT_EQ(dlg->BtnClose->geometry().right(), dlg->PnlRight->width() - 1) << "the exit button sits at the right";
    EXPECT_EQ(dlg->BtnClose->Caption(), "退出");
    EXPECT_EQ(dlg->BtnClose->toolTip(), "退出当前模块");
    EXPECT_EQ(dlg->BtnClose->Layout(), TSWLayOut::GlyphTop);
    EXPECT_EQ(dlg->BtnClose->ButtonStyle(), TQvButtonStyle::sbsNormal);
    EXPECT_FALSE(dlg->BtnClose->Glyph().isNull());
    EXPECT_GE(dlg->PnlClient->y(), 39) << "the working area lies below the bar";

    // The middle of the 54 by 37 button.
    QTest::mouseClick(dlg->BtnClose, Qt::LeftButton, {}, QPoint(27, 18));
    // The deletion is deferred to the event loop, which is not running here, so the pending delete
    // events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}

namespace
{

// A control with theme colours of its own, as the grids and label edits have.
class Themed : public QWidget, public Localisable
{
public:
    explicit Themed(QWidget* parent) : QWidget(parent) {}
    // Empty until ApplyTheme is called, which tells "no theme applied" apart from any colour.
    std::optional<QColor> line;
    void Localise(const std::function<QString(const QString&)>&) override {}
    void ApplyTheme(const TQvSysControl& theme) override { line = theme.LineColor; }
};

// A form with two labels in the marker colour, one in the default colour and one control that
// takes the theme itself. The form comes first because the other members are created as its
// children, and it deletes them.
struct ThemeForm {
    TFrmBase form;
    QLabel* green = new QLabel("名称", &form);
    TQvLabel* greenQv = new TQvLabel("编号", &form);
    QLabel* black = new QLabel("备注", &form);
    Themed* themed = new Themed(&form);
    ThemeForm()
    {
        for (QLabel* l : {green, static_cast<QLabel*>(greenQv)}) {
            QPalette p = l->palette();
            // clr::Green is the marker: a label in this colour gets the theme's label colour when
            // the form is shown.
            p.setColor(QPalette::WindowText, clr::Green);
            l->setPalette(p);
        }
    }
    QColor colour(QLabel* l) const { return l->palette().color(QPalette::WindowText); }
    // A failed wait ends this function but not the calling test, because the assertion returns
    // from here.
    void show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};

} // namespace

// Runs the same form with and without a library module. The inner block removes the module before
// the second half, and the theme colours are set before show(), when they are applied.
TEST(LibraryForms, ShowingAFormGivesMarkerColouredLabelsTheThemeColourOnlyWithALibraryModule)
{
    const QColor themeLabel(0, 0, 160), themeLine(128, 0, 128);
    {
        test::FakeLibraryModule module;
        module.SysControl().FontColor = themeLabel;
        module.SysControl().LineColor = themeLine;
        ThemeForm f;
        f.show();
        EXPECT_EQ(f.colour(f.green), themeLabel);
        EXPECT_EQ(f.colour(f.greenQv), themeLabel);
        EXPECT_EQ(f.colour(f.black), QColor(Qt::black)) << "only the marker colour is replaced";
        EXPECT_EQ(f.themed->line, themeLine);
    }
    ThemeForm f;
    f.show();
    EXPECT_EQ(f.colour(f.green), clr::Green) << "without a module every colour stays";
    EXPECT_EQ(f.colour(f.greenQv), clr::Green);
    EXPECT_FALSE(f.themed->line.has_value());
}

// Without a module repeated calls return one shared dialog. Once a module exists its own dialog is
// returned, so the choice is made on each call and not remembered from the first.
TEST(LibraryForms, GetMsgBoxIsTheModulesMessageDialogOrTheLibrarysOwn)
{
    TQvMsgdlg& shared = TFrmBase::GetMsgBox();
    EXPECT_EQ(&shared, &TFrmBase::GetMsgBox());
    test::FakeLibraryModule module;
    EXPECT_EQ(&TFrmBase::GetMsgBox(), &module.msgbox());
}
