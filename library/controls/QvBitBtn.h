#pragma once
// The library's push button with an optional glyph (the wizards' "下一步>>", "<<上一步", "取消").
// Qt's push button already is what the library asks of it.

#include <QPushButton>

namespace qv {

class TQvBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TQvBitBtn(QWidget* parent = nullptr) : QPushButton(parent) {}
    explicit TQvBitBtn(const QString& caption, QWidget* parent = nullptr) : QPushButton(caption, parent) {}
};

} // namespace qv
