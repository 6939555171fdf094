#include "library/print/preview/RptPrintForm.h"

#include "library/dialogs/QvMessageBoxes.h"
#include "library/print/preview/QRPrinter.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace qv {

namespace {

// The printer list draws each printer with its picture before the name.
class PrinterItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString name = o.text;
        o.text.clear();
        o.icon = QIcon();
        QStyledItemDelegate::paint(painter, o, index);
        painter->drawPixmap(o.rect.left() + 2, o.rect.top() + (o.rect.height() - 16) / 2, TRptPrintForm::PrinterPicture());
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(o.rect.adjusted(24, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        return QSize(s.width() + 24, qMax(s.height(), 18));
    }
};

QString statusText(TQRPrinter::TQRPrinterStatus status)
{
    switch (status) {
    case TQRPrinter::mpReady:
        return QStringLiteral("空闲");
    case TQRPrinter::mpBusy:
        return QStringLiteral("正在打印");
    case TQRPrinter::mpFinished:
        return QStringLiteral("就绪");
    }
    return QString();
}

bool isWholeNumber(const QString& text, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

QPixmap TRptPrintForm::PrinterPicture()
{
    QPixmap pix(18, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(5, 1, 8, 5);  // the paper
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(1, 6, 16, 6); // the body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 10, 5); // the printed sheet
    p.setPen(QColor(0x00, 0x80, 0x00));
    p.drawPoint(14, 8);
    return pix;
}

QPixmap TRptPrintForm::CollatePicture(bool collate)
{
    // Two stacks of sheets: 1 2 3 and 1 2 3 collated, 1 1 2 and 2 3 3 not.
    const QString order = collate ? QStringLiteral("123123") : QStringLiteral("112233");
    QPixmap pix(64, 36);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setFont(ui::songTi(8));
    for (int stack = 0; stack < 2; ++stack)
        for (int n = 2; n >= 0; --n) {
            const QRect sheet(stack * 32 + n * 5, 14 - n * 6, 13, 17);
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(sheet);
            p.drawText(sheet, Qt::AlignCenter, order.mid(stack * 3 + n, 1));
        }
    return pix;
}

TRptPrintForm::TRptPrintForm(TQRPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer)
{
    setWindowTitle(ConvertCaption(QStringLiteral("打印...")));
    setFont(ui::songTi(9));

    auto* printerBox = new QGroupBox(QStringLiteral("打印机"), this);
    CB1 = new QComboBox(printerBox);
    CB1->setItemDelegate(new PrinterItemDelegate(CB1));
    CB1->setMinimumWidth(260);
    PropButton = new QPushButton(QStringLiteral("属性(&P)"), printerBox);
    lblStatus = new QLabel(printerBox);
    lblType = new QLabel(printerBox);
    lblPosition = new QLabel(printerBox);
    lblCommon = new QLabel(printerBox);
    auto* pg = new QGridLayout(printerBox);
    auto* nameLabel = new QLabel(QStringLiteral("名称(&N):"), printerBox);
    nameLabel->setBuddy(CB1);
    pg->addWidget(nameLabel, 0, 0);
    pg->addWidget(CB1, 0, 1);
    pg->addWidget(PropButton, 0, 2);
    const std::pair<const char*, QLabel*> info[] = {
        {"状态:", lblStatus}, {"型号:", lblType}, {"位置:", lblPosition}, {"备注:", lblCommon}};
    for (int i = 0; i < 4; ++i) {
        pg->addWidget(new QLabel(QString::fromUtf8(info[i].first), printerBox), i + 1, 0);
        pg->addWidget(info[i].second, i + 1, 1, 1, 2);
    }

    auto* rangeBox = new QGroupBox(QStringLiteral("打印范围"), this);
    RB1 = new QRadioButton(QStringLiteral("所有页"), rangeBox);
    RB2 = new QRadioButton(QStringLiteral("当前页"), rangeBox);
    RB3 = new QRadioButton(QStringLiteral("指定范围:"), rangeBox);
    FromEdt = new QLineEdit(rangeBox);
    ToEdt = new QLineEdit(rangeBox);
    FromEdt->setMaximumWidth(48);
    ToEdt->setMaximumWidth(48);
    auto* rl = new QVBoxLayout(rangeBox);
    rl->addWidget(RB1);
    rl->addWidget(RB2);
    auto* fromTo = new QHBoxLayout;
    fromTo->addWidget(RB3);
    fromTo->addWidget(FromEdt);
    fromTo->addWidget(new QLabel(QStringLiteral("->"), rangeBox));
    fromTo->addWidget(ToEdt);
    fromTo->addStretch();
    rl->addLayout(fromTo);

    auto* copyBox = new QGroupBox(QStringLiteral("副本"), this);
    E1 = new QSpinBox(copyBox);
    E1->setRange(1, 50);
    E1->setValue(1);
    chkCollate = new QCheckBox(QStringLiteral("逐份打印(&T)"), copyBox);
    imgCollate = new QLabel(copyBox);
    auto* cl = new QGridLayout(copyBox);
    auto* copiesLabel = new QLabel(QStringLiteral("份数(&C):"), copyBox);
    copiesLabel->setBuddy(E1);
    cl->addWidget(copiesLabel, 0, 0);
    cl->addWidget(E1, 0, 1);
    cl->addWidget(imgCollate, 1, 0);
    cl->addWidget(chkCollate, 1, 1);

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QGridLayout(this);
    layout->addWidget(printerBox, 0, 0, 1, 2);
    layout->addWidget(rangeBox, 1, 0);
    layout->addWidget(copyBox, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);

    // The system's printers, the default one chosen for the dialog and for the caller.
    m_openingPrinter = m_printer.Printer().printerName();
    CB1->addItems(QPrinterInfo::availablePrinterNames());
    const int defaultIndex = CB1->findText(QPrinterInfo::defaultPrinterName());
    if (defaultIndex >= 0) {
        CB1->setCurrentIndex(defaultIndex);
        m_printer.Printer().setPrinterName(CB1->currentText());
    }
    RB1->setChecked(true);
    FromEdt->setText(QStringLiteral("1"));
    ToEdt->setText(QString::number(m_printer.PageCount()));
    imgCollate->setPixmap(CollatePicture(chkCollate->isChecked()));
    refreshInformation();

    ui::onEvent(CB1, qOverload<int>(&QComboBox::activated), this, [this](int) { CB1Change(); });
    ui::onEvent(PropButton, &QPushButton::clicked, this, &TRptPrintForm::PropButtonClick);
    ui::onEvent(FromEdt, &QLineEdit::textEdited, this, [this](const QString&) { FromEdtChange(); });
    ui::onEvent(ToEdt, &QLineEdit::textEdited, this, [this](const QString&) { RangeEdited(); });
    ui::onEvent(RB3, &QRadioButton::clicked, this, &TRptPrintForm::RB3Click);
    ui::onEvent(chkCollate, &QCheckBox::clicked, this, &TRptPrintForm::chkCollateClick);
    ui::onEvent(Button1, &QPushButton::clicked, this, &TRptPrintForm::Button1Click);
    ui::onEvent(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

bool TRptPrintForm::Collate() const
{
    return chkCollate->isChecked();
}

QString TRptPrintForm::PrinterName() const
{
    return CB1->currentText();
}

void TRptPrintForm::refreshInformation()
{
    const QString name = CB1->currentText();
    if (name.isEmpty()) {
        lblType->clear();
        lblPosition->clear();
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        lblType->setText(info.makeAndModel().isEmpty() ? name : info.makeAndModel());
        lblPosition->setText(info.location());
    }
    lblCommon->setText(m_printer.PrinterOK() ? QStringLiteral("连接正常") : QStringLiteral("不能连接"));
    lblStatus->setText(statusText(m_printer.Status()));
}

void TRptPrintForm::CB1Change()
{
    if (!CB1->currentText().isEmpty()) m_printer.Printer().setPrinterName(CB1->currentText());
    refreshInformation();
}

void TRptPrintForm::PropButtonClick()
{
    QPageSetupDialog setup(&m_printer.Printer(), this);
    ui::DialogService::exec(&setup);
    refreshInformation();
    const int index = CB1->findText(m_printer.Printer().printerName());
    if (index >= 0) CB1->setCurrentIndex(index);
}

void TRptPrintForm::RangeEdited()
{
    RB3->setChecked(true);
}

void TRptPrintForm::FromEdtChange()
{
    for (const QChar c : FromEdt->text())
        if (!c.isDigit() || c.unicode() > 0x7F) {
            FromEdt->clear();
            break;
        }
    RangeEdited();
}

void TRptPrintForm::RB3Click()
{
    FromEdt->setFocus();
}

void TRptPrintForm::chkCollateClick()
{
    imgCollate->setPixmap(CollatePicture(chkCollate->isChecked()));
}

// A range that is empty or no number is refused here, so that nothing is printed from it.
void TRptPrintForm::Button1Click()
{
    m_copies = E1->value();
    if (RB1->isChecked()) {
        m_from = m_to = 0;
    } else if (RB2->isChecked()) {
        m_from = m_to = -1;
    } else {
        int from = 0, to = 0;
        if (!isWholeNumber(FromEdt->text(), &from) || !isWholeNumber(ToEdt->text(), &to)) {
            ui::DialogService::messageBox(ConvertCaption(QStringLiteral("提示")),
                                          ConvertCaption(QStringLiteral("打印范围不正确!")), QMessageBox::Warning,
                                          QMessageBox::Ok, QMessageBox::NoButton, this);
            return;
        }
        m_from = from;
        m_to = to;
    }
    accept();
}

void TRptPrintForm::done(int result)
{
    if (result != QDialog::Accepted && m_printer.Printer().printerName() != m_openingPrinter)
        m_printer.Printer().setPrinterName(m_openingPrinter);
    QDialog::done(result);
}

} // namespace qv
