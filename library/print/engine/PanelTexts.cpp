/*
 * Walks the direct children of a panel and turns each control it knows into a text or a shape; for
 * text output it then merges the texts into lines. A control that no type test accepts is skipped
 * along with its children. PanelTextLines calls PanelTexts with forLines set, sorts the result by
 * position and gathers neighbours into rows padded to columns.
 */
#include "library/print/engine/PanelTexts.h"

#include "library/print/engine/GridReport.h"
#include "platform/sys/Format.h"
#include "platform/sys/Gbk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

int centredTop(const QWidget* control)
{
    const int text = int(std::lround(ScreenMetrics::textHeight(control->font())));
    return control->y() + (control->height() - text) / 2;
}

QString dateText(const QDateTimeEdit* edit, bool dateOnly)
{
    const bool hasDate = edit->displayedSections() & QDateTimeEdit::DateSections_Mask;
    // The time comes out just for an editor without date sections, and not when dateOnly is set;
    // an editor showing both gives its date without the time.
    if (!hasDate && !dateOnly) return sys::timeToStr(edit->time());
    const QDateTime value = edit->dateTime();
    if (!dateOnly && edit->displayFormat().contains(u'年'))
        return sys::formatDateTime(QStringLiteral("yyyy\"年\"m\"月\"d\"日\""), value);
    return sys::dateToStr(value.date());
}

// A group box holding radio buttons is a radio group: its caption and the chosen item.
bool radioGroupText(const QGroupBox* box, QString* text)
{
    const QList<QRadioButton*> items = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Without a radio button the text stays untouched and the caller goes on to its other type
    // tests.
    if (items.isEmpty()) return false;
    QString chosen;
    for (const QRadioButton* r : items)
        if (r->isChecked()) chosen = r->text();
    *text = box->title() + QStringLiteral(" ") + chosen;
    return true;
}

bool inWindow(int top, int startY, int endY)
{
    return (startY == 0 && endY == 0) || (startY <= top && top <= endY);
}

} // namespace

QList<PanelText> PanelTexts(QWidget* panel, int startY, int endY, bool forLines)
{
    QList<PanelText> out;
    if (!panel) return out;
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo does not ask whether the panel itself is on screen, so a panel that was
        // never shown still gives its controls.
        if (!w->isVisibleTo(panel) || !inWindow(w->y(), startY, endY)) continue;
        PanelText t;
        t.left = w->x();
        t.top = w->y();
        t.height = w->height();
        t.width = w->width();
        t.font = w->font();
        QString radioGroup;
        if (auto* check = qobject_cast<QCheckBox*>(w)) {
            t.text = (check->isChecked() ? QStringLiteral("√ ") : QStringLiteral("□ ")) + check->text();
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            t.text = (radio->isChecked() ? QStringLiteral("⊙ ") : QStringLiteral("○ ")) + radio->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(w); box && radioGroupText(box, &radioGroup)) {
            t.text = radioGroup;
            t.top += forLines ? 2 : 3;
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            t.text = combo->currentText();
            t.top = forLines ? t.top + 2 : centredTop(w);
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            t.text = dateText(date, forLines);
            t.top = forLines ? t.top + 2 : centredTop(w);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            t.text = edit->text();
            if (!forLines) t.top = centredTop(w);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->pixmap().isNull()) {
                if (forLines) continue;
                t.kind = PanelText::Shape;
                t.shape.kind = report::ItemKind::Picture;
                t.shape.picture = label->pixmap().toImage();
                t.shape.keepAspect = label->hasScaledContents() ? false : true;
                t.shape.rect = QRectF(0, 0, w->width(), w->height());
            } else {
                t.text = label->text();
            }
        } else if (auto* frame = qobject_cast<QFrame*>(w); frame && w->metaObject() == &QFrame::staticMetaObject) {
            // Just a plain QFrame gets here; the class comparison keeps out subclasses such as
            // scroll areas, which would otherwise come out as boxes.
            if (forLines) continue;
            t.kind = PanelText::Shape;
            const QFrame::Shape shape = frame->frameShape();
            if (shape == QFrame::HLine) {
                t.shape.kind = report::ItemKind::Line;
                t.shape.rect = QRectF(0, w->height() / 2.0, w->width(), 0);
            } else if (shape == QFrame::NoFrame) {
                continue;
            } else {
                t.shape.kind = report::ItemKind::Frame;
                t.shape.rect = QRectF(0, 0, w->width(), w->height());
            }
            t.shape.color = frame->palette().color(QPalette::WindowText);
            // Already in millimetres, unlike the rectangle: GridReport::toTemplate converts a
            // shape's rect but not its lineWidth. A width of 0 counts as one pixel, about 0.26 mm.
            t.shape.lineWidth = ScreenMetrics::toMm(qMax(1, frame->lineWidth()));
        } else {
            continue;
        }
        // Check boxes, radio buttons and radio groups pass even without a caption, as their mark
        // or blank is part of the text.
        if (t.kind == PanelText::Text && t.text.isEmpty()) continue;
        out.append(t);
    }
    return out;
}

QStringList PanelTextLines(QWidget* panel, int startY, int endY)
{
    QStringList lines;
    if (!panel) return lines;
    QList<PanelText> items = PanelTexts(panel, startY, endY, true);
    std::stable_sort(items.begin(), items.end(), [](const PanelText& a, const PanelText& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    // At least 1, because left edges are divided by it.
    const double columnWidth = qMax(1.0, std::round(ScreenMetrics::textHeight(panel->font())));
    while (!items.isEmpty()) {
        const int top = items.first().top;
        const int height = items.first().height;
        QList<std::pair<int, QString>> joined{{int(items.first().left / columnWidth), items.first().text}};
        items.removeFirst();
        for (qsizetype i = 0; i < items.size();) {
            // The limit is set by the row's first text and does not grow: top 10 and height 20
            // take in tops up to 29, and 30 opens the next line.
            if (items[i].top < top + height) {
                joined.append({int(items[i].left / columnWidth), items[i].text});
                items.removeAt(i);
            } else {
                ++i;
            }
        }
        // Tops within a row may differ, so a right-hand text can stand first until this sort;
        // texts in the same column keep their order.
        std::stable_sort(joined.begin(), joined.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QString line;
        for (const auto& [column, text] : joined) {
            // Counts GBK bytes, where a Chinese character takes two. With 4 bytes so far and
            // column 7, four blanks follow and the text starts after byte 8; a line already at or
            // past the column gets a single blank.
            const int length = gbk::byteLength(line);
            if (length < column) line += QString(column - length + 1, u' ');
            else if (!line.isEmpty()) line += u' ';
            line += text;
        }
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

} // namespace qv
