// The library's message dialog and boxes, its root form's keys and its dialog form's lifetime,
// all through the dialog service's script.

#include "library/dialogs/FrmDlgBase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/dialogs/QvMsgdlg.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace qv;

namespace
{

// Answers the next message dialog by pressing a button, keeping what it showed.
struct Seen {
    QStringList buttons;
    QString text;
    QString title;
    QSize size;
    int defaultButton = -1;
};

void pressNext(test::DialogScript& script, int button, Seen* seen = nullptr)
{
    script.dialog<TQvMsgdlgForm>([=](TQvMsgdlgForm& f) {
        if (seen) {
            seen->buttons = f.ButtonCaptions();
            seen->text = f.MessageText();
            seen->title = f.windowTitle();
            seen->size = f.size();
            for (int i = 0; f.Button(i); ++i)
                if (f.Button(i)->isDefault()) seen->defaultButton = i;
        }
        if (button >= 0) f.Press(button);
    });
}

} // namespace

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

TEST(QvMsgdlg, ClosingWithoutAButtonReturnsNoButton)
{
    test::DialogScript script;
    TQvMsgdlg dlg;
    dlg.Buttons = QStringList{"是", "否", "取消"};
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
    five.Default = 5;
    pressNext(script, 0, &seen);
    seen.defaultButton = -1;
    five.Execute();
    EXPECT_EQ(seen.defaultButton, -1) << "no button is focused explicitly";
}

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
    EXPECT_EQ(TQvMsgdlg::QuestionBox("保存吗?", "", 2), 7);
    EXPECT_EQ(script.shown()[2].caption, ui::applicationTitle())
        << "an empty title takes the program's";
    EXPECT_EQ(script.shown()[2].defaultButton, QMessageBox::No);
    EXPECT_EQ(TQvMsgdlg::QuestionBox("保存吗?", "", 0), 0);

    script.answer(QMessageBox::Ok);
    TQvMsgdlg::ErrorBox("出错", "错误");
    EXPECT_EQ(script.shown().last().icon, QMessageBox::Critical);
}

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
    explicit Greedy(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++keys;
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
        EXPECT_EQ(hook("标题"), "标题");
    }
};

} // namespace

TEST(LibraryForms, EscInAnyControlClosesTheFormAndShowLocalises)
{
    test::DialogScript script;
    TFrmBase form;
    auto* greedy = new Greedy(&form);
    auto* loc = new Localised(&form);
    auto* label = new QLabel("名称", &form);
    form.show();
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

TEST(LibraryForms, ADialogFormFreesItselfWhenClosed)
{
    test::DialogScript script;
    QPointer<TFrmDlgBase> dlg = new TFrmDlgBase;
    EXPECT_EQ(dlg->BtnClose->text(), "退出");
    EXPECT_EQ(dlg->BtnClose->toolTip(), "退出当前模块");
    EXPECT_EQ(dlg->PnlTop->height(), 39);
    dlg->show();
    dlg->BtnClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}
