#pragma once
// "打印...": the print dialog of the preview. The system's printers with their state, type and
// place, the printer's properties, the range (all pages, the page shown, or from..to) and the
// copies, collated or not. OK keeps the choice; leaving otherwise puts the caller's printer back.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qv {

class TQRPrinter;

class TRptPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TRptPrintForm(TQRPrinter& printer, QWidget* parent = nullptr);

    QComboBox* CB1 = nullptr;
    QPushButton* PropButton = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblCommon = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QLineEdit* FromEdt = nullptr;
    QLineEdit* ToEdt = nullptr;
    QSpinBox* E1 = nullptr;
    QCheckBox* chkCollate = nullptr;
    QLabel* imgCollate = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // What OK chose: copies, and the range (0, 0 all pages; -1, -1 the page shown).
    int Copies() const { return m_copies; }
    int FromPage() const { return m_from; }
    int ToPage() const { return m_to; }
    bool Collate() const;
    QString PrinterName() const;

    void CB1Change();
    void PropButtonClick();
    void RangeEdited();
    void RB3Click();
    void FromEdtChange();
    void chkCollateClick();
    void Button1Click();

    // The printer's picture of the list and the two pictures of the collate box.
    static QPixmap PrinterPicture();
    static QPixmap CollatePicture(bool collate);

protected:
    void done(int result) override;

private:
    void refreshInformation();
    TQRPrinter& m_printer;
    QString m_openingPrinter;
    int m_copies = 1;
    int m_from = 0;
    int m_to = 0;
};

} // namespace qv
