#pragma once
// The library's group box: Enter or the Right arrow moves the focus to the next control and the
// Left arrow to the previous one, also when the key comes from a control inside the box that
// leaves it unused.

#include <QGroupBox>

namespace qv {

class TQvGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TQvGroupBox(QWidget* parent = nullptr);
    explicit TQvGroupBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qv
