/*
 * Shows a prepared report one page at a time as an image in a scroll area, under a bar of buttons
 * for paging, zoom, printing and export. Paging, zooming and resizing at a fitted zoom all end in
 * showPage, which limits the page number, sets label and buttons and draws the page anew from the
 * report. The state is m_page and m_zoom, where a positive zoom is a scale and 0 and -1 are fitted
 * to the window by effectiveDpi. Printing and export are handed to the report.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/Report.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Zoom 1.0 renders at this resolution whatever the real screen has, so an A4 page is 794 pixels
// wide at 100%.
constexpr double kScreenDpi = 96;

struct ZoomChoice {
    const char* text;
    double zoom;
};
// Zero (whole page) and -1 (page width) are markers, not factors; effectiveDpi tests for them and
// the resize and show handlers for zoom <= 0.
const ZoomChoice kZooms[] = {{"整页", 0},      {"页宽", -1},     {"50%", 0.5},  {"75%", 0.75},
                             {"100%", 1.0},    {"150%", 1.5},    {"200%", 2.0}};

QToolButton* button(QWidget* parent, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

PreviewDialog::PreviewDialog(Report& report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setFont(ui::songTi(9));
    resize(1000, 760);
    // The size set before is the one the window returns to when it leaves the maximised state.
    setWindowState(Qt::WindowMaximized);

    auto* bar = new QWidget(this);
    // A plain child widget does not paint its palette's window colour unless this is set.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, ui::colors::ButtonBar);
    bar->setPalette(pal);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    m_first = button(bar, QStringLiteral("首页"));
    m_prior = button(bar, QStringLiteral("上页"));
    m_next = button(bar, QStringLiteral("下页"));
    m_last = button(bar, QStringLiteral("末页"));
    m_pageLabel = new QLabel(bar);
    m_zoomBox = new QComboBox(bar);
    for (const auto& z : kZooms) m_zoomBox->addItem(QString::fromUtf8(z.text), z.zoom);
    // Selects page width. This does not raise activated, so nothing is redrawn and m_zoom has to
    // start with the matching value.
    m_zoomBox->setCurrentIndex(1);
    auto* print = button(bar, QStringLiteral("打印"));
    auto* setup = button(bar, QStringLiteral("页面设置"));
    auto* pdf = button(bar, QStringLiteral("另存为PDF"));
    auto* excel = button(bar, QStringLiteral("导出Excel"));
    auto* close = button(bar, QStringLiteral("关闭"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_prior, m_next, m_last, m_pageLabel})
        barLayout->addWidget(w);
    barLayout->addSpacing(12);
    barLayout->addWidget(new QLabel(QStringLiteral("缩放:"), bar));
    barLayout->addWidget(m_zoomBox);
    barLayout->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{print, setup, pdf, excel}) barLayout->addWidget(w);
    barLayout->addStretch();
    barLayout->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    m_canvas->setAlignment(Qt::AlignCenter);
    m_canvas->setContentsMargins(8, 8, 8, 8);
    m_scroll->setWidget(m_canvas);
    // The canvas keeps the size showPage gives it, so a page larger than the view can be scrolled.
    m_scroll->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    ui::onEvent(m_first, &QToolButton::clicked, this, &PreviewDialog::FirstPageClick);
    ui::onEvent(m_prior, &QToolButton::clicked, this, &PreviewDialog::PriorPageClick);
    ui::onEvent(m_next, &QToolButton::clicked, this, &PreviewDialog::NextPageClick);
    ui::onEvent(m_last, &QToolButton::clicked, this, &PreviewDialog::LastPageClick);
    ui::onEvent(print, &QToolButton::clicked, this, &PreviewDialog::PrintClick);
    ui::onEvent(setup, &QToolButton::clicked, this, &PreviewDialog::PageSetupClick);
    ui::onEvent(pdf, &QToolButton::clicked, this, &PreviewDialog::SavePdfClick);
    ui::onEvent(excel, &QToolButton::clicked, this, &PreviewDialog::ExportExcelClick);
    ui::onEvent(close, &QToolButton::clicked, this, &PreviewDialog::CloseClick);
    // activated comes only from the user's choice, so setCurrentIndex inside setZoom does not lead
    // back here.
    ui::onEvent(m_zoomBox, qOverload<int>(&QComboBox::activated), this, [this](int i) { zoomChosen(i); });

    // The layout has not run yet, so a fitted zoom is only provisional here; showEvent draws it
    // again.
    showPage(0);
}

int PreviewDialog::pageCount() const
{
    return m_report.prepared().pageCount();
}

void PreviewDialog::zoomChosen(int index)
{
    setZoom(m_zoomBox->itemData(index).toDouble());
}

void PreviewDialog::setZoom(double zoom)
{
    m_zoom = zoom;
    // qFuzzyCompare is relative and unreliable near zero; adding 2 moves the markers -1 and 0 to 1
    // and 2. A zoom that is not in the list leaves the box's selection as it was.
    for (int i = 0; i < m_zoomBox->count(); ++i)
        if (qFuzzyCompare(m_zoomBox->itemData(i).toDouble() + 2, zoom + 2)) m_zoomBox->setCurrentIndex(i);
    showPage(m_page);
}

double PreviewDialog::effectiveDpi() const
{
    const PreparedReport& r = m_report.prepared();
    const QSizeF size = r.pages.isEmpty() ? r.page.size() : r.pages.value(m_page).size;
    // Of the 24 pixels, 16 are the canvas's margins of 8 on either side; the rest is slack against
    // needless scroll bars.
    const QSize view = m_scroll->viewport()->size() - QSize(24, 24);
    // A view 1000 pixels wide and a page of 210 mm give 1000 * 25.4 / 210, about 121 dpi. The
    // minimum of 20 covers a window so small that the width left is tiny or negative.
    if (m_zoom == -1) return qMax(20.0, view.width() * 25.4 / size.width());
    // The tighter direction decides: for A4 in 1000 by 700 pixels, width allows 121 dpi but height
    // only 60, so 60 is used.
    if (m_zoom == 0)
        return qMax(20.0, qMin(view.width() * 25.4 / size.width(), view.height() * 25.4 / size.height()));
    return kScreenDpi * m_zoom;
}

// Indexes pages with m_page directly and so depends on showPage having limited it to the current
// page count.
QImage PreviewDialog::pageImage() const
{
    const PreparedReport& r = m_report.prepared();
    if (r.pages.isEmpty()) return QImage();
    return PageRenderer::renderImage(r.pages[m_page], effectiveDpi());
}

void PreviewDialog::showPage(int page)
{
    const int count = pageCount();
    const int before = m_page;
    // Callers may pass a number past either end, such as -1 from the first page. With no pages the
    // upper limit is still 0, so m_page never becomes negative.
    m_page = qBound(0, page, qMax(0, count - 1));
    // Pages are shown from 1, but an empty report reads 0 / 0.
    m_pageLabel->setText(QStringLiteral("第 %1 / %2 页").arg(count ? m_page + 1 : 0).arg(count));
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    const QImage img = pageImage();
    // With no pages the image is null, which clears the canvas.
    m_canvas->setPixmap(QPixmap::fromImage(img));
    // Needed after every new image, as the scroll area does not resize the canvas itself.
    m_canvas->adjustSize();
    // Only a real change of page returns to the top; zooming or resizing leaves the scroll
    // position alone.
    if (m_page != before) m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewDialog::FirstPageClick()
{
    showPage(0);
}

void PreviewDialog::PriorPageClick()
{
    showPage(m_page - 1);
}

void PreviewDialog::NextPageClick()
{
    showPage(m_page + 1);
}

void PreviewDialog::LastPageClick()
{
    showPage(pageCount() - 1);
}

void PreviewDialog::PrintClick()
{
    m_report.printPreparedReport(this, true);
}

void PreviewDialog::PageSetupClick()
{
    // The page is drawn again only when the setup reports true; should the report then have fewer
    // pages, showPage moves to the last one.
    if (m_report.pageSetup(this)) showPage(m_page);
}

void PreviewDialog::SavePdfClick()
{
    // Proposes the report's own file name, losing only its last suffix: "sales.v2.x" gives
    // "sales.v2.pdf".
    const QString base = m_report.fileName().isEmpty() ? QStringLiteral("report")
                                                        : QFileInfo(m_report.fileName()).completeBaseName();
    QString path = ui::DialogService::getSaveFileName(this, QStringLiteral("另存为PDF"), base + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF文件 (*.pdf)"));
    if (path.isEmpty()) return;
    // A name typed without a suffix gets one; a suffix the user typed is kept, even a different
    // one.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    m_report.exportPdf(path);
}

void PreviewDialog::ExportExcelClick()
{
    const QString base = m_report.fileName().isEmpty() ? QStringLiteral("report")
                                                        : QFileInfo(m_report.fileName()).completeBaseName();
    QString path = ui::DialogService::getSaveFileName(this, QStringLiteral("导出Excel"), base + QStringLiteral(".xlsx"),
                                                      QStringLiteral("Excel工作簿 (*.xlsx)"));
    // An empty path ends the action before anything is exported.
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    m_report.exportExcel(path);
}

void PreviewDialog::CloseClick()
{
    accept();
}

// Calls the same handlers as the buttons. At the first or last page the keys do no harm, because
// showPage limits the number.
void PreviewDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        NextPageClick();
        return;
    case Qt::Key_PageUp:
        PriorPageClick();
        return;
    case Qt::Key_Home:
        // Home and End turn pages only together with Ctrl; alone they break out to the dialog's
        // own handling.
        if (event->modifiers() & Qt::ControlModifier) {
            FirstPageClick();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            LastPageClick();
            return;
        }
        break;
    default:
        break;
    }
    // Must stay reachable for unhandled keys, since QDialog closes on Escape here.
    QDialog::keyPressEvent(event);
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The fitted zooms follow the window; the scroll area has its new size only once the
    // layout has run, so redraw after that.
    if (m_zoom <= 0) QTimer::singleShot(0, this, [this] { showPage(m_page); });
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewport gets its real size only with the first layout, so the page drawn by the
    // constructor is fitted again once pending events are done. With this as context, the call is
    // dropped if the dialog is destroyed first.
    if (m_zoom <= 0) QTimer::singleShot(0, this, [this] { showPage(m_page); });
}

} // namespace report
