#pragma once
// Helpers the grid tests share: showing a widget as the active window so it can take the
// keyboard on the offscreen platform, and sending keys the way a user types them.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace gridtest
{

// Shows the widget, makes its window active and gives it the keyboard.
inline void showActive(QWidget& w, QWidget* focus = nullptr)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(w.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    (focus ? focus : &w)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// A key typed into whatever has the keyboard.
inline void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard";
    QTest::keyClick(target, Qt::Key(key), mods);
}

inline void type(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c.toLatin1());
    }
}

} // namespace gridtest
