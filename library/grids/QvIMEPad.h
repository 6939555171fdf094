#pragma once
// The input-help pad: a small list of candidates (names or codes found by their initials) that
// an edit or a grid's cell editor fills while the user types and shows just under the field.
// It never takes the keyboard, so typing goes on in the field; a press on it hides it and is
// handed to its owner, which takes the selected line.
//
// What it keeps true: at most eight lines are painted however many candidates there are; the
// pad lies on the screen, above its edit where there is no room below.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace qv {

class TQvIMEPad : public QWidget {
    Q_OBJECT
public:
    explicit TQvIMEPad(QWidget* parent = nullptr);

    static constexpr int Margin = 3;
    static constexpr int LineHeight = 20;
    static constexpr int MaxLines = 8;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    // The edit the pad serves; the pad shows above it when there is no room below.
    QLineEdit* EditControl() const { return m_editControl; }
    void SetEditControl(QLineEdit* edit) { m_editControl = edit; }

    // Filled by the owner's handler.
    QStringList Candidates;
    // The selected line, from 1; 0 after a pick.
    int Selected = 1;
    // Index of the last painted line: 7 with more than eight candidates, else count - 1.
    int LastIndex() const;

    // Width: the widest candidate plus 50 (kept without candidates).
    void FitWidth();
    // X, Y in the parent's coordinates. A shown pad stays where it is; otherwise with
    // candidates it is shown there, without them hidden.
    void PopupAt(int x, int y);

    // A press on the pad (it is already hidden).
    std::function<void(TQvIMEPad* pad)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    QPointer<QLineEdit> m_editControl;
};

// Whether a released key asks for input help: Insert, Delete, digits, letters, the numeric pad
// and F1 to F11.
bool IsInputHelpKey(const QKeyEvent* event);

} // namespace qv
