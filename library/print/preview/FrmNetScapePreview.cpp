/*
 * Shows a report while the printer object is still making it, and lets the user page, zoom, stop,
 * print, open and save. The first showing starts the making through a zero timer; the printer then
 * reports back through its PageAvailable and ProgressUpdate signals while Generate is still
 * running. Paging, zooming and resizing end in showPage, which draws m_page at the density that
 * pageDpi works out from m_fit and m_zoom. The pages themselves stay in the printer object, so
 * opening a file replaces them there.
 */
#include "library/print/preview/FrmNetScapePreview.h"

#include "library/dialogs/QvMessageBoxes.h"
#include "library/print/preview/QRPrinter.h"
#include "library/print/preview/QvRptPrev.h"
#include "library/print/preview/RptPrintForm.h"
#include "platform/report/PageRenderer.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr double kScreenDpi = 96;
const QString kPageFilter = QStringLiteral("报表文件 (*.QRP)");

// The printer the pages of a cut or merged page file go to: the one the preview prints on.
void usePrinterOf(QPrinter& target, QPrinter& source)
{
    // A PDF target is known by its file name, a real printer by its printer name.
    if (source.outputFormat() == QPrinter::PdfFormat) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(source.outputFileName());
    } else {
        target.setPrinterName(source.printerName());
    }
}

} // namespace

// The window keeps a pointer to the printer without owning it. The destructor still calls it, so
// the printer has to outlive the window.
TfrmNetScapePreview::TfrmNetScapePreview(TQRPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(&printer)
{
    setWindowTitle(printer.Title.isEmpty() ? QStringLiteral("无标题") : printer.Title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setFont(ui::songTi(9));
    resize(1000, 760);
    setWindowState(Qt::WindowMaximized);
    printer.SetPreviewOpen();

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(20, 20));
    auto button = [this](const QString& caption, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(ToolBar1);
        b->setText(caption);
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        return b;
    };
    ProcMenu = new QMenu(this);
    m_zoomItems = new QActionGroup(this);
    const std::pair<const char*, int> items[] = {{"200%", 200}, {"150%", 150}, {"100%", 100}, {"75%", 75}, {"50%", 50},
                                                 {"25%", 25},   {"10%", 10},   {"页宽", 1},   {"整页", 2}};
    for (const auto& [caption, tag] : items) {
        QAction* a = ProcMenu->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setData(tag);
        m_zoomItems->addAction(a);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const int t = tag;
        ui::onEvent(a, &QAction::triggered, this, [this, t] { ZoomMenuClick(t); });
    }
    tbLine = button(QStringLiteral("缩放"), QStringLiteral("按比例缩放"), QStyle::SP_FileDialogContentsView);
    tbLine->setMenu(ProcMenu);
    tbLine->setPopupMode(QToolButton::InstantPopup);
    btn100 = button(QStringLiteral("100%"), QStringLiteral("缩放到100%"), QStyle::SP_FileDialogDetailedView);
    btnOnePage = button(QStringLiteral("整页"), QStringLiteral("缩放到整页"), QStyle::SP_FileDialogListView);
    btnPageWidth = button(QStringLiteral("页宽"), QStringLiteral("缩放到页宽"), QStyle::SP_ToolBarHorizontalExtensionButton);
    for (QToolButton* b : {btn100, btnOnePage, btnPageWidth}) b->setCheckable(true);
    ToolBar1->addSeparator();
    btnPrint = button(QStringLiteral("打印"), QStringLiteral("输出到打印机"), QStyle::SP_DialogSaveButton);
    ToolBar1->addSeparator();
    btnTop = button(QStringLiteral("首页"), QStringLiteral("第一页"), QStyle::SP_MediaSkipBackward);
    btnPrevPage = button(QStringLiteral("前页"), QStringLiteral("上一页"), QStyle::SP_MediaSeekBackward);
    btnNextPage = button(QStringLiteral("后页"), QStringLiteral("下一页"), QStyle::SP_MediaSeekForward);
    btnLast = button(QStringLiteral("末页"), QStringLiteral("最后一页"), QStyle::SP_MediaSkipForward);
    ToolBar1->addSeparator();
    ToolButton1 = button(QStringLiteral("打开"), QStringLiteral("打开已存的报表文件 "), QStyle::SP_DialogOpenButton);
    btnSave = button(QStringLiteral("保存"), QStringLiteral("报表另存为：\r\n    *.QRP   ---- 报表文件"),
                     QStyle::SP_DriveFDIcon);
    ToolBar1->addSeparator();
    btnClose = button(QStringLiteral("退出"), QStringLiteral("关闭预览窗口"), QStyle::SP_DialogCloseButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setContextMenuPolicy(Qt::CustomContextMenu);
    m_canvas = new QLabel;
    m_canvas->setContentsMargins(8, 8, 8, 8);
    // The scroll area takes ownership of the label but does not resize it; showPage fits the label
    // to its picture.
    m_scroll->setWidget(m_canvas);
    connect(m_scroll, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ProcMenu->popup(m_scroll->mapToGlobal(at)); });

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    StatusText = new QLabel(status);
    PageText = new QLabel(status);
    ProgressBar = new QProgressBar(status);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumWidth(220);
    status->addWidget(StatusText, 2);
    status->addWidget(PageText, 2);
    status->addWidget(ProgressBar, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(status);

    ui::onEvent(btn100, &QToolButton::clicked, this, &TfrmNetScapePreview::btn100Click);
    ui::onEvent(btnOnePage, &QToolButton::clicked, this, &TfrmNetScapePreview::btnOnePageClick);
    ui::onEvent(btnPageWidth, &QToolButton::clicked, this, &TfrmNetScapePreview::btnPageWidthClick);
    ui::onEvent(btnPrint, &QToolButton::clicked, this, &TfrmNetScapePreview::btnPrintClick);
    ui::onEvent(btnTop, &QToolButton::clicked, this, &TfrmNetScapePreview::btnTopClick);
    ui::onEvent(btnPrevPage, &QToolButton::clicked, this, &TfrmNetScapePreview::btnPrevPageClick);
    ui::onEvent(btnNextPage, &QToolButton::clicked, this, &TfrmNetScapePreview::btnNextPageClick);
    ui::onEvent(btnLast, &QToolButton::clicked, this, &TfrmNetScapePreview::btnLastClick);
    ui::onEvent(ToolButton1, &QToolButton::clicked, this, &TfrmNetScapePreview::ToolButton1Click);
    ui::onEvent(btnSave, &QToolButton::clicked, this, &TfrmNetScapePreview::btnSaveClick);
    ui::onEvent(btnClose, &QToolButton::clicked, this, &TfrmNetScapePreview::btnCloseClick);
    connect(m_printer, &TQRPrinter::PageAvailable, this, [this](int page) { PageAvailable(page); });
    connect(m_printer, &TQRPrinter::ProgressUpdate, this, [this](int percent) { ProgressUpdate(percent); });

    // The starting zoom is set piece by piece because btn100Click would also draw; the first
    // drawing is left to StartGeneration and PageAvailable. The first page to come in changes the
    // zoom to page width.
    m_zoom = 100;
    checkZoomItem(100);
    pressZoomButton(btn100);
    setBusyButtons(m_printer->HasReport() && m_printer->Status() != TQRPrinter::mpFinished);
    m_status = m_printer->HasReport() ? QStringLiteral(" 正在准备...") : QString();
    updateStatus();
}

TfrmNetScapePreview::~TfrmNetScapePreview()
{
    m_printer->PreviewClosed();
}

void TfrmNetScapePreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets the window finish showing before Generate takes over the thread. A
    // second showing can pass here before the timer has run, so StartGeneration checks m_started
    // again.
    if (!m_started) QTimer::singleShot(0, this, [this] { ui::runHandler([this] { StartGeneration(); }); });
}

void TfrmNetScapePreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A fixed percentage gives the same picture at any window size. The delay lets the viewport,
    // which pageDpi measures, take its new size first.
    if (m_fit != Fit::None) QTimer::singleShot(0, this, [this] { showPage(m_page); });
}

void TfrmNetScapePreview::StartGeneration()
{
    if (m_started) return;
    // Set before Generate, which handles events while it runs: a second timer from showEvent could
    // otherwise start the making again inside the first.
    m_started = true;
    if (!m_printer->HasReport() || m_printer->Status() != TQRPrinter::mpReady) {
        showPage(1);
        return;
    }
    m_printer->Generate();
}

// Changes the look of the close button, not what it does: btnCloseClick decides between stopping
// and closing by the printer's status, not by the caption set here.
void TfrmNetScapePreview::setBusyButtons(bool busy)
{
    btnPrint->setEnabled(!busy);
    btnClose->setText(busy ? QStringLiteral("停止") : QStringLiteral("退出"));
    btnClose->setToolTip(busy ? QStringLiteral("终止预览处理") : QStringLiteral("关闭预览窗口"));
    btnClose->setIcon(style()->standardIcon(busy ? QStyle::SP_BrowserStop : QStyle::SP_DialogCloseButton));
}

void TfrmNetScapePreview::PageAvailable(int page)
{
    // The first real page switches the window to page width, once, so a zoom chosen later stays.
    // An empty report ends with page 0 and leaves the switch open for a later one.
    if (m_firstPage && page > 0) {
        m_firstPage = false;
        btnPageWidthClick();
    }
    setWindowTitle((m_printer->Title.isEmpty() ? QStringLiteral("无标题") : m_printer->Title) +
                   QStringLiteral(" - 共 %1 页").arg(page));
    switch (m_printer->Status()) {
    case TQRPrinter::mpReady:
        m_status = QStringLiteral(" 正在准备...");
        setBusyButtons(true);
        break;
    case TQRPrinter::mpBusy:
        // Pages can still come in after a stop, until the generator notices it. They must not put
        // the stop button back or write over the text that tells of the stop.
        if (!m_printer->Cancelled()) {
            m_status = QStringLiteral(" 正在生成...");
            setBusyButtons(true);
        }
        break;
    case TQRPrinter::mpFinished:
        if (!m_printer->Cancelled()) m_status = QStringLiteral(" 预览处理完成");
        ProgressBar->setValue(0);
        setBusyButtons(false);
        break;
    }
    if (m_page < 1 || m_page > m_printer->PageCount()) m_page = 1;
    // With page 3 on show, the arrival of page 12 leaves the picture alone and merely updates the
    // count and the buttons. This spares a long report from being drawn again with each new page.
    if (page == 1 || page == m_page) showPage(m_page);
    updateStatus();
}

void TfrmNetScapePreview::ProgressUpdate(int percent)
{
    ProgressBar->setValue(percent);
    if (percent == 100) {
        m_status = QStringLiteral(" 预览处理完成");
        setBusyButtons(false);
        // The generator can report 100 before it has returned, while the status is still mpBusy.
        // Printing, just turned on by setBusyButtons, then goes off again until Generate sends its
        // own 100 after setting mpFinished.
        btnPrint->setEnabled(m_printer->Status() != TQRPrinter::mpBusy);
    }
    if (percent == 0 || percent == 100) ProgressBar->setValue(0);
    updateStatus();
}

void TfrmNetScapePreview::updateStatus()
{
    // Without pages this shows page 1 of 0 with the four paging buttons off, since 1 is neither
    // above 1 nor below 0.
    const int count = m_printer->PageCount();
    btnPrevPage->setEnabled(m_page > 1);
    btnTop->setEnabled(m_page > 1);
    btnNextPage->setEnabled(m_page < count);
    btnLast->setEnabled(m_page < count);
    StatusText->setText(m_status);
    PageText->setText(QStringLiteral("    第 %1 页 / 共 %2 页").arg(m_page).arg(count));
}

double TfrmNetScapePreview::pageDpi() const
{
    // Page sizes are in mm, so pixels times 25.4 over mm gives dots per inch: 1000 pixels for a
    // page 210 mm wide give about 121. The 24 pixels taken off leave room for the label's margins
    // of 8 on each side. The floor of 10 keeps a tiny window from giving a density of zero or
    // less.
    const report::PreparedReport& r = m_printer->Pages();
    const QSizeF size = r.pages.isEmpty() ? r.page.size() : r.pages.value(m_page - 1).size;
    const QSize view = m_scroll->viewport()->size() - QSize(24, 24);
    if (m_fit == Fit::Width) return qMax(10.0, view.width() * 25.4 / size.width());
    if (m_fit == Fit::Page)
        return qMax(10.0, qMin(view.width() * 25.4 / size.width(), view.height() * 25.4 / size.height()));
    return kScreenDpi * m_zoom / 100.0;
}

QImage TfrmNetScapePreview::PageImage() const
{
    const report::PreparedReport& r = m_printer->Pages();
    if (m_page < 1 || m_page > r.pageCount()) return QImage();
    return report::PageRenderer::renderImage(r.pages[m_page - 1], pageDpi());
}

void TfrmNetScapePreview::showPage(int page)
{
    const int count = m_printer->PageCount();
    const int before = m_page;
    // Keeps the page inside the report, so callers can pass m_page - 1 or m_page + 1 unchecked. An
    // empty report is handled apart because qBound needs an upper limit that is not below the
    // lower one.
    m_page = count == 0 ? 1 : qBound(1, page, count);
    m_canvas->setPixmap(QPixmap::fromImage(PageImage()));
    m_canvas->adjustSize();
    // Turning to another page starts at its top; a new zoom or window size keeps the position.
    if (m_page != before) m_scroll->verticalScrollBar()->setValue(0);
    updateStatus();
}

void TfrmNetScapePreview::btnTopClick()
{
    showPage(1);
}

void TfrmNetScapePreview::btnPrevPageClick()
{
    showPage(m_page - 1);
}

void TfrmNetScapePreview::btnNextPageClick()
{
    showPage(m_page + 1);
}

void TfrmNetScapePreview::btnLastClick()
{
    showPage(m_printer->PageCount());
}

void TfrmNetScapePreview::checkZoomItem(int tag)
{
    // setChecked sends toggled and not triggered, so marking an item here does not run
    // ZoomMenuClick again.
    for (QAction* a : m_zoomItems->actions()) a->setChecked(a->data().toInt() == tag);
}

void TfrmNetScapePreview::pressZoomButton(QToolButton* button)
{
    // A click on a pressed checkable button releases it; setting the three afterwards keeps the
    // current mode pressed. With nullptr none is pressed, as for 75%.
    for (QToolButton* b : {btn100, btnOnePage, btnPageWidth}) b->setChecked(b == button);
}

void TfrmNetScapePreview::btn100Click()
{
    m_fit = Fit::None;
    m_zoom = 100;
    checkZoomItem(100);
    pressZoomButton(btn100);
    showPage(m_page);
}

void TfrmNetScapePreview::btnOnePageClick()
{
    m_fit = Fit::Page;
    checkZoomItem(2);
    pressZoomButton(btnOnePage);
    showPage(m_page);
}

void TfrmNetScapePreview::btnPageWidthClick()
{
    m_fit = Fit::Width;
    checkZoomItem(1);
    pressZoomButton(btnPageWidth);
    showPage(m_page);
}

void TfrmNetScapePreview::ZoomMenuClick(int tag)
{
    if (tag == 1) {
        btnPageWidthClick();
        return;
    }
    if (tag == 2) {
        btnOnePageClick();
        return;
    }
    m_fit = Fit::None;
    m_zoom = tag;
    pressZoomButton(tag == 100 ? btn100 : nullptr);
    checkZoomItem(tag);
    showPage(m_page);
}

// While pages are being made the button stops the making and the window stays; afterwards it
// closes the window.
void TfrmNetScapePreview::btnCloseClick()
{
    if (m_printer->Status() == TQRPrinter::mpBusy) {
        // Generate is still running below this click and ends once its generator asks whether it
        // was cancelled. The pages made so far stay on show.
        m_printer->Cancel();
        setBusyButtons(false);
        m_status = QStringLiteral(" 用户终止");
        updateStatus();
        return;
    }
    accept();
}

void TfrmNetScapePreview::closeEvent(QCloseEvent* event)
{
    // Closing by the title bar during the making counts as a stop. The window must not go while
    // Generate, which it started, is still running beneath this event.
    if (m_printer->Status() == TQRPrinter::mpBusy) {
        event->ignore();
        btnCloseClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmNetScapePreview::keyPressEvent(QKeyEvent* event)
{
    auto scroll = [](QScrollBar* bar, int direction) {
        // A tenth of the range per key press: 73 for a bar from 0 to 730. setValue keeps the
        // result inside the range.
        bar->setValue(bar->value() + direction * (bar->maximum() - bar->minimum()) / 10);
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        // Handled here because QDialog would close the window on Escape; this way the key first
        // stops a running report.
        ui::runHandler([this] { btnCloseClick(); });
        return;
    case Qt::Key_PageUp:
        // Waiting events, such as the repaint of the last page, run first; the page number is read
        // after them.
        QCoreApplication::processEvents();
        btnPrevPageClick();
        return;
    case Qt::Key_PageDown:
        QCoreApplication::processEvents();
        btnNextPageClick();
        return;
    case Qt::Key_Home:
        QCoreApplication::processEvents();
        btnTopClick();
        return;
    case Qt::Key_End:
        QCoreApplication::processEvents();
        btnLastClick();
        return;
    case Qt::Key_Left:
        scroll(m_scroll->horizontalScrollBar(), -1);
        return;
    case Qt::Key_Right:
        scroll(m_scroll->horizontalScrollBar(), 1);
        return;
    case Qt::Key_Up:
        scroll(m_scroll->verticalScrollBar(), -1);
        return;
    case Qt::Key_Down:
        scroll(m_scroll->verticalScrollBar(), 1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmNetScapePreview::ToolButton1Click()
{
    const QString file =
        ui::DialogService::getOpenFileName(this, QStringLiteral("打开报表"), QString(), kPageFilter);
    if (file.isEmpty()) return;
    if (!QFileInfo::exists(file)) {
        ui::DialogService::messageBox(ConvertCaption(QStringLiteral("提示")), ConvertCaption(QStringLiteral("文件不存在！")),
                                      QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    m_printer->Load(file);
    m_status = QString();
    setBusyButtons(false);
    showPage(1);
    setWindowTitle(QStringLiteral("查看已保存文件 - %1 - 共 %2 页")
                       .arg(QDir::toNativeSeparators(file))
                       .arg(m_printer->PageCount()));
}

// The first filter saves the pages as a page file; any other exports through the filter of
// the file's extension.
void TfrmNetScapePreview::btnSaveClick()
{
    QStringList filters{kPageFilter};
    const QList<report::ExportFilterEntry> entries = report::ExportFilterLibrary::all();
    for (const report::ExportFilterEntry& e : entries) filters << e.dialogFilter();
    const QString base = m_printer->Title.isEmpty() ? QStringLiteral("report") : m_printer->Title;
    QString file = ui::DialogService::getSaveFileName(this, QStringLiteral("保存报表"), base + QStringLiteral(".QRP"),
                                                      filters.join(QStringLiteral(";;")));
    if (file.isEmpty()) return;
    // The file name decides, not the filter picked in the dialog: "sales.PDF" goes to an entry
    // whose extension is pdf. A name without an extension becomes a page file, and so does one
    // whose extension no entry has, under the name as typed.
    const QString suffix = QFileInfo(file).suffix();
    if (suffix.isEmpty()) file += QStringLiteral(".QRP");
    for (const report::ExportFilterEntry& e : entries)
        if (!suffix.isEmpty() && suffix.compare(e.extension, Qt::CaseInsensitive) == 0 &&
            suffix.compare(QStringLiteral("QRP"), Qt::CaseInsensitive) != 0) {
            std::unique_ptr<report::ExportFilter> filter = e.create(file);
            m_printer->ExportToFilter(*filter);
            return;
        }
    m_printer->Save(file);
}

// One copy of the whole report prints the report itself; a range, the page shown or copies
// that are not collated print a page file cut (and, for collated copies, merged) from the
// pages, whose temporary files go again afterwards.
void TfrmNetScapePreview::btnPrintClick()
{
    TRptPrintForm dialog(*m_printer, this);
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    const int copies = qMax(1, dialog.Copies());
    int from = dialog.FromPage();
    int to = dialog.ToPage();
    // The dialog gives -1 for the page on show. Zero or less after this line stands for the whole
    // report.
    if (from == -1) from = to = m_page;
    const bool collate = copies == 1 ? true : dialog.Collate();
    // Uncollated copies need the cut file, so the whole report is turned into the range from 1 to
    // the last page and passes by the direct printing below.
    if (!collate && from <= 0) {
        from = 1;
        to = m_printer->PageCount();
    }
    if (from <= 0 && m_printer->HasReport()) {
        m_printer->Copies = copies;
        m_printer->Print();
        return;
    }
    // The directory is removed when this object goes at the end of the function, after the job has
    // loaded and printed.
    QTemporaryDir temp;
    const QString pages = temp.filePath(QStringLiteral("pages.QRP"));
    const QString cut = temp.filePath(QStringLiteral("cut.QRP"));
    const QString merged = temp.filePath(QStringLiteral("merged.QRP"));
    m_printer->Save(pages);
    ExtractReportPages(pages, cut, qMax(0, from), collate, copies, to);
    // A separate printer object, because Load would replace the pages and drop the generator of
    // the report on show.
    TQRPrinter job;
    job.Title = m_printer->Title;
    usePrinterOf(job.Printer(), m_printer->Printer());
    // Two collated copies of pages 2 to 3 merge the cut file with itself, giving 2, 3, 2, 3. The
    // copies are then pages of the file, and the job's own Copies is left alone.
    if (collate && copies > 1) {
        const QStringList list(copies, cut);
        MergeReportFiles(merged, &list);
        job.Load(merged);
    } else {
        job.Load(cut);
    }
    job.Print();
}

} // namespace qv
