#pragma once
// What the year-closing and carry-forward windows share: the cream note, the progress bar and
// the run of a new set's creation with its messages.

#include "periods/NewSetFromBooks.h"

#include <functional>

class QPlainTextEdit;
class QProgressBar;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace periods {

// The cream read-only note of the two windows.
QPlainTextEdit* MakeNote(QWidget* parent, const QString& text);
// The hidden progress bar 0..100.
QProgressBar* MakeProgress(QWidget* parent);

// The progress bar across the window's three columns at `row`, the two buttons at the right below.
void AddProgressAndButtons(QGridLayout* layout, int row, QProgressBar* progress, QPushButton* ok, QPushButton* cancel);

// Runs `create` for the code and name of the edits, with the hourglass and the progress bar
// shown while it runs: a code already listed gives "冲突,请重新输入帐套编码!" (focus to the
// code), a failed creation "创建不成功!"; a database error is passed on. True when the set was
// made.
bool RunNewSetCreation(QLineEdit* editCode, QProgressBar* progress,
                       const std::function<core::CreateResult(db::Connection& current, db::Connection& index,
                                                              const NewSetTarget& target, const PercentProgress&)>& create,
                       const QString& name);

} // namespace periods
