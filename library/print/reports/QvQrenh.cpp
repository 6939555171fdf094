#include "library/print/reports/QvQrenh.h"

#include "library/data/ComponentStream.h"
#include "platform/db/DataSet.h"
#include "platform/report/Expression.h"
#include "platform/report/FunctionLibrary.h"
#include "platform/sys/Format.h"
#include "platform/sys/Gbk.h"

#include <cmath>

namespace qv {

namespace {

constexpr double kPixelMm = 25.4 / 96; // one screen pixel

// Tenths of a millimetre, as the label rules count, rounded as they round.
double tenths(double mm)
{
    return std::round(mm * 10);
}

bool isBlankDigitsCommas(const QString& s)
{
    for (const QChar c : s)
        if (c != u' ' && c != u',' && !c.isDigit()) return false;
    return true;
}

QString blanks(qsizetype n)
{
    return QString(int(qMax<qsizetype>(0, n)), u' ');
}

} // namespace

double LabelMetrics::textWidth(const QString& text, const QFont& font) const
{
    return report::TextMeasure::textWidth(text, font);
}

double LabelMetrics::textHeight(const QFont& font) const
{
    return report::TextMeasure::textHeight(font);
}

const LabelMetrics& LabelMetrics::report()
{
    static const LabelMetrics metrics;
    return metrics;
}

TsQRCustomLabel::TsQRCustomLabel(const QString& name) : m_name(name)
{
    Font = QFont(QStringLiteral("宋体"));
    Font.setPointSize(9);
}

TsQRCustomLabel::~TsQRCustomLabel() = default;

void TsQRCustomLabel::SetName(const QString& name)
{
    m_name = name;
}

QFont TsQRCustomLabel::PrintFont() const
{
    if (m_printFontKnown && m_fontOf == Font) return m_printFont;
    report::PreparedItem p;
    p.fontFamily = Font.family();
    p.fontSize = Font.pointSizeF() > 0 ? Font.pointSizeF() : 9;
    p.bold = Font.bold();
    p.italic = Font.italic();
    p.underline = Font.underline();
    m_fontOf = Font;
    m_printFont = p.font();
    m_printFontKnown = true;
    return m_printFont;
}

void TsQRCustomLabel::FormatLines(const LabelMetrics& metrics, bool inReport)
{
    m_formatted.clear();
    const bool plain = UsesCaptionLines() && !m_printText.contains(u'\r') && !m_printText.contains(u'\n');
    if (plain) {
        splitPiece(m_printText, Rect.width(), metrics);
    } else {
        const QStringList sources = UsesCaptionLines() ? QStringList{m_printText} : m_memoLines;
        for (QString source : sources) {
            source.remove(u'\n');
            for (const QString& piece : source.split(u'\r')) splitPiece(piece, Rect.width(), metrics);
        }
    }
    if (!AutoSize || !inReport) return;
    const QFont font = PrintFont();
    double widest = 0;
    for (const QString& line : m_formatted) widest = qMax(widest, metrics.textWidth(line, font));
    const double frames = (Frame.DrawLeft ? Frame.widthMm() : 0) + (Frame.DrawRight ? Frame.widthMm() : 0);
    const double width = widest + frames;
    const double grow = width - Rect.width();
    if (Alignment & Qt::AlignRight) Rect.setLeft(Rect.left() - grow);
    else if (Alignment & Qt::AlignHCenter) Rect.moveLeft(Rect.left() - grow / 2);
    Rect.setWidth(width);
    const double minimum = metrics.textHeight(font) + kPixelMm;
    if (Rect.height() < minimum) Rect.setHeight(minimum);
}

// Words run up to and including the next blank or "-". Measuring works on whole characters,
// so a Chinese character is never cut in two.
void TsQRCustomLabel::splitPiece(const QString& piece, double width, const LabelMetrics& metrics)
{
    if (AutoSize) {
        m_formatted.append(piece);
        return;
    }
    const QFont font = PrintFont();
    auto w = [&](const QString& s) { return metrics.textWidth(s, font); };
    // A piece that fits is its own line, whatever its words.
    if (w(piece) <= width) {
        m_formatted.append(piece);
        return;
    }
    QString line;
    for (qsizetype i = 0; i < piece.size();) {
        qsizetype j = i;
        while (j < piece.size() && piece[j] != u' ' && piece[j] != u'-') ++j;
        if (j < piece.size()) ++j;
        const QString word = piece.mid(i, j - i);
        i = j;
        if (w(line + word) <= width) {
            line += word;
            continue;
        }
        if (!WordWrap) {
            // The word is dropped; the words after it fill a line of their own.
            if (!line.isEmpty()) m_formatted.append(line);
            line.clear();
            continue;
        }
        if (line.isEmpty()) {
            for (const QChar c : word) {
                if (w(line + c) >= width) break;
                line += c;
            }
            m_formatted.append(line);
            line.clear();
            continue;
        }
        m_formatted.append(line);
        line = word;
        if (w(word) > width) {
            while (!line.isEmpty() && w(line) > width) line.chop(1);
            m_formatted.append(line);
            line.clear();
        }
    }
    // A label that does not wrap still shows the words that fitted on its last line.
    if (WordWrap || !line.isEmpty()) m_formatted.append(line);
}

void TsQRCustomLabel::WriteFontSize(TQvValueWriter& writer) const
{
    writer.writeInteger(Font.pointSize() > 0 ? Font.pointSize() : 0);
}

void TsQRCustomLabel::ReadFontSize(TQvValueReader& reader)
{
    const qint32 size = reader.readInteger();
    if (size > 0) Font.setPointSize(size);
}

int TsQRCustomLabel::borders() const
{
    return (Frame.DrawLeft ? report::LeftBorder : 0) | (Frame.DrawTop ? report::TopBorder : 0) |
           (Frame.DrawRight ? report::RightBorder : 0) | (Frame.DrawBottom ? report::BottomBorder : 0);
}

report::ReportItem TsQRCustomLabel::ToItem() const
{
    report::ReportItem i;
    i.kind = report::ItemKind::Text;
    i.name = m_name;
    i.rect = Rect;
    i.fontFamily = Font.family();
    i.fontSize = Font.pointSizeF() > 0 ? Font.pointSizeF() : 9;
    i.bold = Font.bold();
    i.italic = Font.italic();
    i.underline = Font.underline();
    i.color = FontColor;
    if (!Transparent) i.fill = Color;
    i.alignment = (Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    i.wordWrap = WordWrap;
    i.stretch = AutoStretch;
    i.borders = borders();
    i.lineWidth = Frame.widthMm();
    return i;
}

void TsQRCustomLabel::Print(report::ItemPrint& print, bool textMode, const LabelMetrics& metrics)
{
    QString text = TextToPrint(print);
    if (OnPrint && !text.isEmpty()) OnPrint(*this, text);
    m_printText = text;
    FormatLines(metrics, true);

    QRectF r = Rect;
    if (AlignToBand) {
        if (Alignment & Qt::AlignRight) r.moveLeft(BandWidth - r.width());
        else if (Alignment & Qt::AlignHCenter) r.moveLeft((BandWidth - r.width()) / 2);
        else r.moveLeft(0);
    }
    if (!m_lineHeightKnown || m_lineHeightMetrics != &metrics || !(m_lineHeightFont == PrintFont())) {
        m_lineHeightFont = PrintFont();
        m_lineHeight = metrics.textHeight(m_lineHeightFont);
        m_lineHeightMetrics = &metrics;
        m_lineHeightKnown = true;
    }
    const double lineHeight = m_lineHeight;
    const qsizetype count = m_formatted.size();
    // Positions in tenths of a millimetre: the lines centred in the box, never above its top,
    // and below a top frame line.
    double top = std::trunc(std::round((r.height() - count * lineHeight) * 10) / 2);
    if (top < 0) top = 0;
    if (Frame.DrawTop) top += std::round(Frame.Width / 72.0 * 254);
    const double textTop = top / 10;
    qsizetype fits = 0;
    while (fits < count && (AutoStretch || tenths(textTop + fits * lineHeight) < tenths(r.height()) + 1)) ++fits;
    const QStringList shown = fits == count ? m_formatted : m_formatted.mid(0, fits);
    if (AutoStretch) r.setHeight(qMax(r.height(), textTop + count * lineHeight));

    // A frame is drawn inside its box: its right and bottom lines fall on the pixel the next
    // box (placed one pixel back) draws its left and top lines on, so neighbours share a line.
    if (Frame.any()) r.adjust(0, 0, -kPixelMm, -kPixelMm);
    report::PreparedItem& out = print.out;
    out.fontFamily = Font.family();
    out.fontSize = Font.pointSizeF() > 0 ? Font.pointSizeF() : 9;
    out.bold = Font.bold();
    out.italic = Font.italic();
    out.underline = Font.underline();
    out.color = FontColor;
    out.fill = Transparent ? QColor() : Color;
    out.borders = borders();
    out.lineWidth = Frame.widthMm();
    out.rect = r;
    out.text = text;
    out.lines = shown;
    out.lineHeight = lineHeight;
    out.placedText = true;
    out.textTop = textTop;
    out.textLeft = (Alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && Frame.DrawLeft ? 0.7 : 0;
    out.textRight = (Alignment & Qt::AlignRight) && Frame.DrawRight ? 1.1 : 0;
    out.clip = !AutoSize;
    out.alignment = (Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (textMode) out.textOuts = boxes(r, shown, lineHeight, textTop, metrics);
}

// Each line as a box of characters: a top line of dashes, the text between bars, a bottom
// line of dashes, as far as the frame draws them. The text is fitted to the box on whole
// characters.
QList<report::PreparedItem::TextOut> TsQRCustomLabel::boxes(const QRectF& r, const QStringList& lines,
                                                            double lineHeight, double textTop,
                                                            const LabelMetrics& metrics) const
{
    QList<report::PreparedItem::TextOut> out;
    const double charWidth = qMax(1.0, tenths(metrics.textWidth(QStringLiteral("X"), PrintFont())));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString t = lines[n].trimmed();
        if (t.isEmpty()) t = QStringLiteral(" ");
        if (t.contains(u'￥')) t += QStringLiteral("   ");
        const int width = AutoSize ? gbk::byteLength(t) : int(std::round(tenths(r.width()) / charWidth)) + ExtraBoxWidth(t);
        const int inner = qMax(0, width - (Frame.DrawLeft ? 1 : 0) - (Frame.DrawRight ? 1 : 0));
        t = gbk::truncateToBytes(t, inner);
        const int length = gbk::byteLength(t);
        if (length < inner) {
            if (Alignment & Qt::AlignRight) t = blanks(inner - length) + t;
            else if (Alignment & Qt::AlignHCenter) t = blanks((inner - length) / 2 - 1) + t;
            t += blanks(inner - gbk::byteLength(t));
        }
        QString box;
        const QString dashes(width + 1, u'-');
        if (Frame.DrawTop) box += dashes + QStringLiteral("\r\n");
        if (Frame.DrawLeft) box += u'|';
        box += t;
        if (Frame.DrawRight) box += u'|';
        if (Frame.DrawBottom) box += QStringLiteral("\r\n") + dashes;
        out.append({QPointF(r.left(), r.top() + textTop + n * lineHeight), box});
    }
    return out;
}

void TsQRLabel::SetCaption(const QString& caption)
{
    m_caption = caption;
    SetPrintText(caption);
}

void TsQRLabel::SetName(const QString& name)
{
    if (m_caption.isEmpty() || m_caption == m_name) SetCaption(name);
    TsQRCustomLabel::SetName(name);
}

report::ReportItem TsQRLabel::ToItem() const
{
    report::ReportItem i = TsQRCustomLabel::ToItem();
    i.text = QString(m_caption).replace(QStringLiteral("["), QStringLiteral("[["));
    return i;
}

QString TsQRLabel::TextToPrint(const report::ItemPrint&)
{
    return m_caption;
}

QString TsQRExpr::Caption() const
{
    return Expression.isEmpty() ? QStringLiteral("(none)") : Expression;
}

report::ReportItem TsQRExpr::ToItem() const
{
    report::ReportItem i = TsQRCustomLabel::ToItem();
    if (!Expression.trimmed().isEmpty()) i.text = QLatin1Char('[') + Expression + QLatin1Char(']');
    i.aggregateMaster = Master;
    i.resetAfterPrint = ResetAfterPrint;
    return i;
}

// A text with a mask that is no number prints as it stands: a text cell under a number mask
// must not stop the whole report.
QString TsQRExpr::FormatValue(const QVariant& v, const QString& mask)
{
    if (report::isError(v)) return report::errorText(v);
    if (v.isNull()) return QString();
    if (report::Expression::isNumber(v)) {
        if (!mask.isEmpty()) return sys::formatFloat(mask, v.toDouble());
        return report::ReportEngine::formatValue(v, QString());
    }
    if (v.metaType().id() != QMetaType::QString || mask.isEmpty()) return report::ReportEngine::formatValue(v, QString());
    const QString s = v.toString();
    if (isBlankDigitsCommas(s)) return s;
    double number = 0;
    if (!sys::tryStrToFloat(s, &number)) return s;
    qsizetype lead = 0, trail = s.size();
    while (lead < trail && s[lead] == u' ') ++lead;
    while (trail > lead && s[trail - 1] == u' ') --trail;
    return s.left(lead) + sys::formatFloat(mask, number) + s.mid(trail);
}

QString TsQRExpr::TextToPrint(const report::ItemPrint& print)
{
    return FormatValue(print.value, Mask);
}

bool TsQRDBText::UsesCaptionLines() const
{
    return !m_memo;
}

report::ReportItem TsQRDBText::ToItem() const
{
    // The label reads its field itself; the item carries no expression to evaluate.
    return TsQRCustomLabel::ToItem();
}

QString TsQRDBText::TextToPrint(const report::ItemPrint& print)
{
    m_memo = false;
    m_memoLines.clear();
    if (!DataSet || !DataSet->isActive()) return QString();
    // The field is looked up once, on the first print, and kept.
    if (m_fieldOf != DataSet || !m_field) {
        m_field = DataSet->findField(DataField);
        m_fieldOf = DataSet;
    }
    db::Field* field = m_field;
    if (!field) return QString();
    if (m_key.isEmpty()) m_key = DataSetName.toLower();
    const int row = print.control.currentRow(m_key);
    if (row < 0 || row >= DataSet->rowCount()) return QString();
    try {
        QString text;
        if (field->onGetText) {
            const int keep = DataSet->currentRow();
            DataSet->moveToRow(row);
            text = field->displayText();
            DataSet->moveToRow(keep);
        } else {
            text = field->formatValue(DataSet->rowValue(row, field->index()), field->displayFormat());
        }
        if (field->dataType() == db::FieldType::Memo || field->dataType() == db::FieldType::Blob) {
            m_memo = true;
            m_memoLines = text.split(QStringLiteral("\n"));
            return QString();
        }
        return text;
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace qv
