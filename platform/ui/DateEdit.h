#pragma once
// The date edit of every window ("yyyy-MM-dd" with a calendar drop-down), typed as a clerk
// types a date: digits fill the field under the cursor (year, month, day) and move on to the
// next field when it is full; "-", "/" or "." moves on too, unless the field was just left by
// filling it.
//
// What it keeps true:
// - A typed date that does not exist (2026-02-30, month 13) is never turned into another date:
//   it is refused with "您输入的日期不合法" and the edit keeps the date it had and the focus.
//   While the clerk types, the wrong field is selected to be typed again (the fields before it
//   stay); when he leaves the edit, it shows its date again, so that leaving once more works.
// - Year, month and day are taken together once the day is typed or the edit is left, so a
//   date may pass through an impossible combination while it is typed (2026-02-31 on the way
//   from 2025-07-31 to 2026-02-28).
// - Whatever happened before (a refusal, a message of the window, a click anywhere in the
//   text), the edit takes typed digits.

#include <QDateEdit>

namespace ui {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Takes what was typed but not yet taken; false (after the message) when it is no date.
    bool settle();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Section { Year, Month, Day };
    Section sectionAtCursor() const;
    void selectSection(int section);
    void typeDigit(int digit);
    // The field being typed is complete: keep it and move on (or take the date after the day).
    // False when it was refused.
    bool completeField(Section section);
    void showTyped();
    // Takes the typed fields as the date; typing says whether the clerk is still typing (the
    // day was just completed) or is leaving the edit.
    bool take(bool typing);
    void refuse(Section section, bool typing);
    // Back to the date's own text; what was typed and not taken is gone.
    void endTyping();
    // The date the typing starts from (today while the edit shows its "no date" text).
    QDate baseDate() const;
    bool showsSpecialText() const;

    int m_parts[3] = {0, 0, 0};
    bool m_typing = false;   // m_parts hold typed fields not yet taken
    QString m_pending;       // digits of the field under the cursor, not yet complete
    int m_pendingSection = -1;
    bool m_justAdvanced = false;
    const QValidator* m_validator = nullptr;
    bool m_validatorAside = false;
};

} // namespace ui
