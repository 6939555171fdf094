/*
 * Keeps width, length and margins in one array of six millimetre values and takes the first two
 * from the paper table whenever size or orientation changes. For table sizes they are stored as
 * the sheet lies, already swapped in landscape; Settings swaps them back because the template
 * wants upright paper plus a flag, and PageSize builds on Settings.
 */
#include "library/print/engine/PGPage.h"

namespace qv {

namespace {

struct Paper {
    double width, length;
};

// Portrait width × length in mm, by paper size from Letter on (the report pack's own values,
// which the row estimate and the RTF page size read).
const Paper kPapers[] = {
    {215.9, 279.4}, {215.9, 279.4}, {279.4, 431.8}, {431.8, 279.4}, {215.9, 355.6}, {139.7, 215.9},
    {190.5, 254},   {297, 420},     {210, 297},     {210, 297},     {148, 210},     {250, 354},
    {182, 257},     {215.9, 330.2}, {215, 275},     {254, 355.6},   {279.4, 431.8}, {215.9, 279},
    {98.43, 225.4}, {104.8, 241.3}, {114.3, 263.5}, {101.6, 279.4}, {127, 292.1},   {100, 100},
    {100, 100},     {100, 100},
};

} // namespace

TPGPage::TPGPage()
{
    applyPaperSize();
}

bool TPGPage::PaperDimensions(TQRPaperSize size, double* width, double* length)
{
    if (size == TQRPaperSize::Default || size == TQRPaperSize::Custom) return false;
    // The table has no entry for Default and must keep the enum's order: A4 is 9 in the enum and
    // reads entry 8, 210 by 297.
    const Paper& p = kPapers[int(size) - 1];
    *width = p.width;
    *length = p.length;
    return true;
}

void TPGPage::applyPaperSize()
{
    double w = 0, l = 0;
    // For Default and Custom the old width and length stay, so a change of orientation does not
    // swap them.
    if (!PaperDimensions(m_paperSize, &w, &l)) return;
    if (m_orientation == TPrinterOrientation::poLandscape) std::swap(w, l);
    m_values[WidthIndex] = w;
    m_values[LengthIndex] = l;
}

void TPGPage::SetPaperSize(TQRPaperSize size)
{
    m_paperSize = size;
    applyPaperSize();
}

void TPGPage::SetOrientation(TPrinterOrientation orientation)
{
    m_orientation = orientation;
    applyPaperSize();
}

double TPGPage::GetValue(int index) const
{
    return index >= 0 && index < 6 ? m_values[index] : 0;
}

void TPGPage::SetValue(int index, double value)
{
    if (index < 0 || index >= 6) return;
    // The value is dropped without notice, so SetPaperSize(Custom) has to come first.
    if ((index == WidthIndex || index == LengthIndex) && m_paperSize != TQRPaperSize::Custom) return;
    m_values[index] = value;
}

QPageSize TPGPage::PageSize() const
{
    const report::PageSettings s = Settings();
    return QPageSize(QSizeF(s.width, s.height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

report::PageSettings TPGPage::Settings() const
{
    report::PageSettings s;
    s.landscape = m_orientation == TPrinterOrientation::poLandscape;
    // The template keeps the paper upright and turns it by its landscape flag.
    s.width = s.landscape ? Length() : Width();
    // A4 in landscape is held as 297 by 210 and leaves here as 210 by 297.
    s.height = s.landscape ? Width() : Length();
    s.left = LeftMargin();
    s.right = RightMargin();
    s.top = TopMargin();
    s.bottom = BottomMargin();
    return s;
}

} // namespace qv
