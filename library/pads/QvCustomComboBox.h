#pragma once
// The library's flat combo box: frame lines on chosen sides (only without the 3-D look), the
// tooltip colour while it has the keyboard, Enter to the next control, and the numeric pad's
// plus key to open and close its list.
//
// What it keeps true: the plus key only works the list, it never reaches the text; leaving
// the combo box gives it back its own colour.

#include "library/controls/QvLabel.h"

#include <QComboBox>

namespace qv {

class TQvCustomComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TQvCustomComboBox(QWidget* parent = nullptr);

    TFrameStyle FrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(TFrameStyle value);
    QColor LineColor() const { return m_lineColor; }
    void SetLineColor(const QColor& value);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool value);
    QColor Color() const;
    void SetColor(const QColor& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Paints the content (the platform's look); only while enabled.
    virtual void PaintContent(QPaintEvent* event);
    void DrawFrame(QPainter& p);
    static bool isPlusKey(const QKeyEvent* event);

private:
    TFrameStyle m_frameStyle;
    QColor m_lineColor;
    bool m_ctl3D = true;
    QColor m_savedColor;
};

} // namespace qv
