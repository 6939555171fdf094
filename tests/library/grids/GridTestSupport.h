#pragma once
// Helpers the grid tests share: showing a widget as the active window so it can take the
// keyboard on the offscreen platform, and sending keys the way a user types them.

#include "library/grids/QvDBGrid.h"

#include <QApplication>
#include <QMenu>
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

// The right button pressed and released on the title of a data column (from 0).
inline void rightClickTitle(qv::TQvDBGrid& grid, int dataCol)
{
    const QPoint at = grid.CellRect(dataCol + 1, 0).center();
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, at);
}

// The title menu opened over the first column and one of its items picked.
inline void pickTitleMenuItem(qv::TQvDBGrid& grid, const char* caption)
{
    rightClickTitle(grid, 0);
    ASSERT_NE(grid.TitleMenu(), nullptr);
    grid.TitleMenu()->hide();
    for (QAction* a : grid.TitleMenu()->actions())
        if (a->text() == QString::fromUtf8(caption)) return a->trigger();
    FAIL() << "no menu item " << caption;
}

} // namespace gridtest
