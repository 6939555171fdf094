#pragma once
// What a form panel shows, as the grid printing copies it into a report band or into text
// lines: the texts of its visible labels, edits, combo boxes, check and radio buttons, date
// editors and radio groups, and (for bands) its frames as rectangles or lines and its pictures.
// Positions are the controls' own, in pixels within the panel.

#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

struct PanelText {
    enum Kind { Text, Shape } kind = Text;
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    QString text;
    QFont font;
    report::ReportItem shape; // its size in pixels; placed by the caller
};

// The controls whose top lies from startY to endY (every one when both are 0). For text lines
// combo boxes, date editors and radio groups stand 2 pixels lower, date editors give their date
// alone, and frames and pictures are left out.
QList<PanelText> PanelTexts(QWidget* panel, int startY, int endY, bool forLines);

// The texts joined into lines: those that start within the height of a line's first text share
// it, each at its column (its left edge over the height of "H"), in order from the top.
QStringList PanelTextLines(QWidget* panel, int startY, int endY);

} // namespace qv
