#pragma once
// The about box of the help menu: a borderless white window with the firm's name; a click or
// Esc closes it.

#include <QDialog>

class QLabel;

namespace core {

class Taboutform : public QDialog {
    Q_OBJECT
public:
    explicit Taboutform(QWidget* parent = nullptr);

    QLabel* LbDate;
    QLabel* LbName;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

void RunAboutDialog();

} // namespace core
