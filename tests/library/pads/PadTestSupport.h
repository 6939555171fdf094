#pragma once
// What the pad and edit tests share: a form with a row of edits shown as the active window so
// the keyboard works on the offscreen platform, and keys sent to whatever has the keyboard
// (the open pad while one is up, as the window system routes them).

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace padtest {

inline void showActive(QWidget& w, QWidget* focus = nullptr)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(w.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    if (focus) focus->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The widget that takes typed keys: the open pop-up's focus, else the focus widget.
inline QWidget* keyboard()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// A key pressed and released: the release goes to whatever has the keyboard after the press
// (a grid that opened its cell editor on the press hands the release to the editor).
inline void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = keyboard();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard";
    QTest::keyPress(target, Qt::Key(key), mods);
    if (QWidget* after = keyboard()) QTest::keyRelease(after, Qt::Key(key), mods);
}

inline void type(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = keyboard();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, c.toLatin1());
        if (QWidget* after = keyboard()) QTest::keyRelease(after, c.toLatin1());
    }
}

} // namespace padtest
