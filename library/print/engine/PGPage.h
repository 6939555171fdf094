#pragma once
// The grid printing's page settings: a paper size from the report pack's own table (or the
// page's own width and length for Default and Custom), the orientation and four margins, in
// millimetres. A table size sets width and length from the table, swapped in landscape.

#include "platform/report/ReportTemplate.h"

#include <QPageSize>
#include <QString>

namespace qv {

enum class TQRPaperSize {
    Default,
    Letter,
    LetterSmall,
    Tabloid,
    Ledger,
    Legal,
    Statement,
    Executive,
    A3,
    A4,
    A4Small,
    A5,
    B4,
    B5,
    Folio,
    Quarto,
    qr10X14,
    qr11X17,
    Note,
    Env9,
    Env10,
    Env11,
    Env12,
    Env14,
    CSheet,
    DSheet,
    ESheet,
    Custom,
};

enum class TPrinterOrientation { poPortrait, poLandscape };

class TPGPage {
public:
    // The indexes of the six lengths, in the report page's order.
    enum Index { BottomMarginIndex = 0, LengthIndex, TopMarginIndex, WidthIndex, LeftMarginIndex, RightMarginIndex };

    TPGPage();

    TQRPaperSize PaperSize() const { return m_paperSize; }
    void SetPaperSize(TQRPaperSize size);
    TPrinterOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TPrinterOrientation orientation);

    double GetValue(int index) const;
    // Width and Length take a value only while the paper size is Custom.
    void SetValue(int index, double value);
    double Width() const { return GetValue(WidthIndex); }
    void SetWidth(double mm) { SetValue(WidthIndex, mm); }
    double Length() const { return GetValue(LengthIndex); }
    void SetLength(double mm) { SetValue(LengthIndex, mm); }
    double TopMargin() const { return GetValue(TopMarginIndex); }
    void SetTopMargin(double mm) { SetValue(TopMarginIndex, mm); }
    double BottomMargin() const { return GetValue(BottomMarginIndex); }
    void SetBottomMargin(double mm) { SetValue(BottomMarginIndex, mm); }
    double LeftMargin() const { return GetValue(LeftMarginIndex); }
    void SetLeftMargin(double mm) { SetValue(LeftMarginIndex, mm); }
    double RightMargin() const { return GetValue(RightMarginIndex); }
    void SetRightMargin(double mm) { SetValue(RightMarginIndex, mm); }

    // Portrait width and length of a table size; false for Default and Custom.
    static bool PaperDimensions(TQRPaperSize size, double* width, double* length);
    // The paper as the printer knows it.
    QPageSize PageSize() const;
    // The page of a report template: paper, orientation and margins.
    report::PageSettings Settings() const;

private:
    void applyPaperSize();
    TQRPaperSize m_paperSize = TQRPaperSize::A4;
    TPrinterOrientation m_orientation = TPrinterOrientation::poPortrait;
    double m_values[6] = {20, 297, 20, 210, 15, 15};
};

} // namespace qv
