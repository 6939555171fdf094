/*
 * Exercises the UI services without a user: error handling around handlers, scripted dialogs,
 * moving the focus by keys, the choice of font, and asking the desktop for a program. Tests that
 * expect a box queue its answer before the call that opens it and then read what was shown. The
 * navigator tests show a form, make it the active window and follow the focus from control to
 * control.
 */
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

TEST(Handlers, SilentAbortShowsNothingAndOtherErrorsShowTheirText)
{
    test::DialogScript script;
    // An abort is a quiet stop: the result is false as for an error, but no box appears, so no
    // answer is queued.
    EXPECT_FALSE(ui::runHandler([] { sys::Abort(); }));
    EXPECT_TRUE(script.shown().isEmpty());

    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(ui::runHandler([] { throw sys::Error(QStringLiteral("存盘失败！")); }));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("存盘失败！"));
    EXPECT_EQ(script.shown()[0].caption, ui::applicationTitle());
    EXPECT_EQ(script.shown()[0].icon, QMessageBox::Critical);

    script.answer(QMessageBox::Ok);
    // A plain standard exception is caught too, and its what() text is shown.
    EXPECT_FALSE(ui::runHandler([] { throw std::runtime_error("disk full"); }));
    EXPECT_EQ(script.texts().last(), "disk full");
    EXPECT_TRUE(ui::runHandler([] {}));
}

TEST(Handlers, ConnectedHandlersNeverLetAnExceptionReachTheEventLoop)
{
    test::DialogScript script;
    QPushButton button;
    int runs = 0;
    // Qt does not support exceptions that pass through its event dispatch, so onEvent has to catch
    // this one and show it; otherwise it would come out of click below.
    ui::onEvent(&button, &QPushButton::clicked, &button, [&](bool) {
        ++runs;
        throw sys::Error(QStringLiteral("出错了"));
    });
    script.answer(QMessageBox::Ok);
    button.click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("出错了")}));
}

TEST(DialogService, ScriptedDialogsAreFilledAndTheirResultReturned)
{
    test::DialogScript script;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("用户登陆"));
    auto* edit = new QLineEdit(&dialog);
    // The callback runs while exec holds the dialog open, which is why the dialog is visible in
    // it. accept then ends exec with Accepted.
    script.dialog<QDialog>([&](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        edit->setText("Admin");
        d.accept();
    });
    EXPECT_EQ(ui::DialogService::exec(&dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "Admin");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(script.shown()[0].kind, ui::ShownBox::Dialog);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("用户登陆"));
}

TEST(DialogService, AnUnansweredBoxIsReportedAndRefused)
{
    QStringList unexpected;
    // No answers are queued, so both calls below are reported through this callback. It refers to
    // a local variable, so stopScript has to run before the test ends.
    ui::DialogService::startScript([&](const QString& what) { unexpected << what; });
    const auto b = ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("是否确定删除?"),
                                                 QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    // Without an answer the refusing choice is returned: No for the box and Rejected for the
    // dialog.
    EXPECT_EQ(b, QMessageBox::No);
    QDialog d;
    EXPECT_EQ(ui::DialogService::exec(&d), QDialog::Rejected);
    ui::DialogService::stopScript();
    ASSERT_EQ(unexpected.size(), 2);
    EXPECT_TRUE(unexpected[0].contains(QStringLiteral("是否确定删除?")));
}

TEST(FieldNavigator, EnterAndDownMoveOnUpMovesBack)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QLineEdit a, b, c;
    layout->addWidget(&a);
    layout->addWidget(&b);
    layout->addWidget(&c);
    // The list sets the order of the moves: from b, Down leads to c and Up would lead to a.
    ui::FieldNavigator::install(&form, {&a, &b, &c});
    form.show();
    QApplication::setActiveWindow(&form);
    a.setFocus();
    QTest::keyClick(&a, Qt::Key_Return);
    EXPECT_TRUE(b.hasFocus());
    QTest::keyClick(&b, Qt::Key_Down);
    EXPECT_TRUE(c.hasFocus());
    QTest::keyClick(&c, Qt::Key_Up);
    EXPECT_TRUE(b.hasFocus());
}

TEST(Appearance, SongTiMapsToAnInstalledChineseFace)
{
    ui::initAppearance();
    ASSERT_FALSE(ui::cjkFamily().isEmpty()) << "fonts-noto-cjk is not installed";
    // QFontInfo tells which font was really matched, not which was asked for, so a fallback to
    // some other face shows here.
    const QFontInfo info(ui::songTi(9));
    EXPECT_TRUE(info.family().contains("CJK", Qt::CaseInsensitive) || info.family() == ui::cjkFamily())
        << info.family().toStdString();
}

TEST(FieldNavigator, DateEditsAndEditableComboBoxesMoveOnToo)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QDateEdit date;
    QComboBox combo;
    combo.setEditable(true);
    QPushButton ok("OK");
    layout->addWidget(&date);
    layout->addWidget(&combo);
    layout->addWidget(&ok);
    ui::FieldNavigator::install(&form, {&date, &combo});
    form.show();
    QApplication::setActiveWindow(&form);
    date.setFocus();
    // The key goes to whatever has the focus, since a composite control may hold it in an inner
    // line edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(combo.hasFocus() || combo.isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The button is not in the installed list, yet Return in the last listed control has to reach
    // it.
    EXPECT_TRUE(ok.hasFocus());
}

TEST(DialogService, AFileOfATypeNoDesktopProgramOpensIsNotHandedOn)
{
    // A desktop of our own: no program for workbooks, then one named in the user's associations.
    QTemporaryDir home;
    // The file types are known before the desktop's folders are swapped for ours.
    ASSERT_EQ(QMimeDatabase().mimeTypeForFile("x.xlsx").name(),
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    // These variables steer where associations are looked up and which desktop is detected. They
    // belong to the whole test process, so they are saved here and put back at the end.
    const QStringList variables = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                   "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                   "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"};
    // nullopt marks a variable that was not set, which has to be unset again and not restored as
    // an empty one.
    QHash<QString, std::optional<QByteArray>> saved;
    for (const QString& v : variables)
        saved.insert(v, qEnvironmentVariableIsSet(v.toLatin1().constData())
                            ? std::optional<QByteArray>(qgetenv(v.toLatin1().constData()))
                            : std::nullopt);
    for (const QString& v : variables) qunsetenv(v.toLatin1().constData());
    // All five folders point to the temporary home, which holds no associations yet, so those of
    // the machine running the test are not found.
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
        qputenv(v, QFile::encodeName(home.path()));
    const QString workbook = home.filePath("Book.xlsx");
    EXPECT_FALSE(ui::DialogService::desktopOpensFile(workbook));
    EXPECT_FALSE(ui::DialogService::openExternal(QUrl::fromLocalFile(workbook)));

    QDir(home.path()).mkpath("applications");
    QFile desktop(home.filePath("applications/sheets.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Sheets\nExec=true %f\n");
    desktop.close();
    // The temporary home serves as both the config and the data folder: the association list lies
    // directly in it, the program entry under applications.
    QFile list(home.filePath("mimeapps.list"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\n"
               "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=sheets.desktop\n");
    list.close();
    EXPECT_TRUE(ui::DialogService::desktopOpensFile(workbook));

    for (const QString& v : variables) {
        if (!saved.value(v)) qunsetenv(v.toLatin1().constData());
        else qputenv(v.toLatin1().constData(), *saved.value(v));
    }
}

TEST(DialogService, AMessageBoxLeavesRoomForItsCaption)
{
    struct Case {
        const char* caption;
        const char* text;
    } cases[] = {{"信息", "创建成功!"}, {"Velmo进销存管理系统8.1", "请选择一个帐套!"}, {"提示！", "确定退出Velmo进销存管理系统？"}};
    for (const Case& c : cases) {
        auto box = ui::DialogService::createMessageBox(QString::fromUtf8(c.caption), QString::fromUtf8(c.text),
                                                       QMessageBox::Information, QMessageBox::Ok,
                                                       QMessageBox::NoButton, nullptr);
        // The box is shown and its events processed first, because its final width is settled only
        // then.
        box->show();
        QApplication::processEvents();
        // The second case matters most: its text is shorter than its caption, so a width taken
        // from the text alone could cut the caption off.
        EXPECT_GE(box->width(), ui::DialogService::captionWidth(QString::fromUtf8(c.caption))) << c.caption;
        box->hide();
    }
}
