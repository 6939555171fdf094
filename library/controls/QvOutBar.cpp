/*
 * Lays out, paints and runs a column of tabs with one open panel of picture buttons. Panels and
 * buttons report their changes upwards through PanelsChanged; FullLayout then places the tabs and
 * the area between them, and LayoutButtons the buttons inside it. Painting and hit tests work from
 * these stored rectangles and the visible range, so the layout must be up to date before either. A
 * mouse press only notes what is held, the release acts on it, and a timer scrolls in between
 * while an arrow is held.
 */
#include "library/controls/QvOutBar.h"

#include "library/controls/Frame3D.h"
#include "library/controls/painters/PainterCanvas.h"
#include "library/controls/SystemColors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace qv {

namespace {

// Panels past this number stay in the list but are not laid out, painted or hit.
constexpr int MaxPanels = 128;
const QColor Gray(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);

} // namespace

void TSWOutButton::SetText(const QString& value)
{
    m_text = value;
    Changed();
}

void TSWOutButton::SetImageIndex(int value)
{
    m_imageIndex = value;
    Changed();
}

// Sets the fields directly rather than through the setters, so the bar is told once. The panel it
// belongs to and its rectangles stay its own.
void TSWOutButton::Assign(const TSWOutButton& source)
{
    m_text = source.m_text;
    m_imageIndex = source.m_imageIndex;
    onClick = source.onClick;
    Changed();
}

QString TSWOutButton::DisplayName() const
{
    return m_text.isEmpty() ? QStringLiteral("TSWOutButton") : m_text;
}

void TSWOutButton::Changed()
{
    if (m_panel) m_panel->Bar()->PanelsChanged(false);
}

// The list holds pointers, so the returned button keeps its address while the list grows, until
// Delete or Clear destroys it.
TSWOutButton* TSWOutButtons::Add()
{
    m_items.push_back(std::make_unique<TSWOutButton>(m_panel));
    m_panel->Bar()->PanelsChanged(true);
    return m_items.back().get();
}

// The index must be that of an existing button. The layout has to follow at once: with the old
// m_lastVisible, ButtonAt would ask for a button past the end.
void TSWOutButtons::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
    m_panel->Bar()->PanelsChanged(true);
}

void TSWOutButtons::Clear()
{
    m_items.clear();
    m_panel->Bar()->PanelsChanged(true);
}

void TSWOutPanel::SetText(const QString& value)
{
    m_text = value;
    m_bar->PanelsChanged(false);
}

void TSWOutPanel::SetSmallImages(bool value)
{
    m_smallImages = value;
    m_bar->PanelsChanged(true);
}

void TSWOutPanel::Assign(const TSWOutPanel& source)
{
    SetText(source.m_text);
}

QString TSWOutPanel::DisplayName() const
{
    return m_text.isEmpty() ? QStringLiteral("TSWOutPanel") : m_text;
}

TSWOutPanel* TSWOutPanels::Add()
{
    m_items.push_back(std::make_unique<TSWOutPanel>(m_bar));
    m_bar->PanelsChanged(true);
    return m_items.back().get();
}

// The panel takes its buttons with it. The open index stays the same number, so the panel that
// moves up into that place becomes the open one.
void TSWOutPanels::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
    m_bar->PanelsChanged(true);
}

void TSWOutPanels::Clear()
{
    m_items.clear();
    m_bar->PanelsChanged(true);
}

TQvOutBar::TQvOutBar(QWidget* parent) : QWidget(parent), m_panels(this), m_repeat(new QTimer(this))
{
    resize(150, height());
    // Without tracking, moves would arrive only while a mouse button is held, and the hot marks
    // would not follow the mouse.
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clr::BtnFace);
    setPalette(palette);
    m_repeat->setInterval(200);
    connect(m_repeat, &QTimer::timeout, this, &TQvOutBar::RepeatTick);
}

TQvOutBar::~TQvOutBar() = default;

void TQvOutBar::SetImages(ImageList* value)
{
    m_images = value;
    FullLayout();
    update();
}

void TQvOutBar::SetSmallImages(ImageList* value)
{
    m_smallImages = value;
    FullLayout();
    update();
}

// The hot marks go even when the index stays the same. The value is not checked: one without a
// panel, such as -1, leaves no panel open and all tabs together at the top.
void TQvOutBar::SetPanelIndex(int value)
{
    m_hotTab = -1;
    m_hotButton = -1;
    if (value == m_panelIndex) return;
    m_panelIndex = value;
    FullLayout();
    update();
}

void TQvOutBar::SetTabHeight(int value)
{
    if (value == m_tabHeight) return;
    m_tabHeight = value;
    FullLayout();
    update();
}

// With relayout the rectangles are right on return, as needed when the number of panels or buttons
// changes. Without it they wait for the paint: update() asks for the whole bar, and such a paint
// lays it out as well.
void TQvOutBar::PanelsChanged(bool relayout)
{
    if (relayout) FullLayout();
    update();
}

int TQvOutBar::PanelCount() const
{
    return std::min(m_panels.Count(), MaxPanels);
}

TSWOutPanel* TQvOutBar::OpenPanel() const
{
    return m_panelIndex >= 0 && m_panelIndex < PanelCount() ? m_panels.Items(m_panelIndex) : nullptr;
}

ImageList* TQvOutBar::ListOf(const TSWOutPanel* panel) const
{
    return panel && panel->SmallImages() ? m_smallImages.data() : m_images.data();
}

// For a height of 300 and three tabs of 23 with panel 1 open, the area height is 300 - 69 - 2 =
// 229. The tabs start at 1, 24 and 276, the area at 47, and the last tab's bottom is 298, leaving
// the frame's pixel free at either end.
void TQvOutBar::FullLayout()
{
    const int count = PanelCount();
    m_areaHeight = height() - count * m_tabHeight - 2;
    int y = 1;
    int openBottom = -1;
    for (int i = 0; i < count; ++i) {
        TSWOutPanel* panel = m_panels.Items(i);
        panel->TabRect = TRect(1, y, width() - 2, y + m_tabHeight - 1).toQRect();
        y += m_tabHeight;
        if (i == m_panelIndex) {
            openBottom = y - 1;
            y += m_areaHeight;
        }
    }
    // With no panel open the area is null and the arrow rectangles below mean nothing;
    // LayoutButtons then keeps both arrows off.
    m_area = openBottom < 0 ? QRect() : TRect(1, openBottom + 1, width() - 2, openBottom + m_areaHeight).toQRect();
    const TRect area(m_area);
    m_upRect = TRect(area.Right - 25, area.Top + 5, area.Right - 6, area.Top + 24).toQRect();
    m_downRect = TRect(area.Right - 25, area.Bottom - 25, area.Right - 6, area.Bottom - 6).toQRect();
    // Must come before LayoutButtons, which counts the visible buttons from here.
    m_firstVisible = 0;
    m_hotTab = -1;
    m_hotButton = -1;
    LayoutButtons();
}

// Fills the rectangles of the visible buttons and empties the others, so that no stale one is
// left. The range is reset before the early return: without a panel, picture list or buttons,
// m_lastVisible stays -1 and nothing is painted or hit.
void TQvOutBar::LayoutButtons()
{
    TSWOutPanel* panel = OpenPanel();
    ImageList* list = ListOf(panel);
    m_lastVisible = -1;
    m_upVisible = false;
    m_downVisible = false;
    if (!panel || !list || panel->Buttons().Count() == 0) return;
    const TRect area(m_area);
    const int w = list->Width();
    const int h = list->Height();
    const bool small = panel->SmallImages();
    const int C = small ? h + 9 : h + 28;
    const int count = panel->Buttons().Count();
    // Large pictures 32 high give C = 60; an area height of 229 then holds 230 / 60 = 3 buttons,
    // so from the first button the last visible is 2, and after one scroll step 3. The end of the
    // list caps it.
    m_lastVisible = std::min((m_areaHeight + 1) / C + m_firstVisible - 1, count - 1);
    for (int i = 0; i < count; ++i) {
        TSWOutButton* button = panel->Buttons().Items(i);
        if (i < m_firstVisible || i > m_lastVisible) {
            button->ItemRect = QRect();
            button->ImageRect = QRect();
            continue;
        }
        const int y = area.Top + 2 + (i - m_firstVisible) * C;
        const TRect item(area.Left + 2, y, area.Right - 2, y + C - 1);
        button->ItemRect = item.toQRect();
        if (small) {
            button->ImageRect = TRect(item.Left + 2, item.Top + 2, item.Left + w + 6, item.Top + h + 6).toQRect();
        } else {
            const int left = item.Left + (area.Width() - w - 10) / 2;
            // The frame is 10 wider and 8 taller than the picture, which PaintButtons centres in
            // it.
            button->ImageRect = TRect(left, item.Top + 4, left + w + 10, item.Top + h + 12).toQRect();
        }
    }
    m_upVisible = m_firstVisible > 0;
    m_downVisible = m_lastVisible < count - 1;
}

int TQvOutBar::TabAt(const QPoint& point) const
{
    for (int i = 0; i < PanelCount(); ++i)
        if (m_panels.Items(i)->TabRect.contains(point)) return i;
    return -1;
}

// A press must hit the picture, while the hot mark follows the whole item; imageOnly chooses
// between them.
int TQvOutBar::ButtonAt(const QPoint& point, bool imageOnly) const
{
    TSWOutPanel* panel = OpenPanel();
    if (!panel || m_lastVisible < 0) return -1;
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        const TSWOutButton* button = panel->Buttons().Items(i);
        if ((imageOnly ? button->ImageRect : button->ItemRect).contains(point)) return i;
    }
    return -1;
}

// Calls LayoutButtons and repaints only the area, because FullLayout, which a paint of the whole
// bar also runs, would go back to the first button. Only the lower end is held here; callers test
// m_downVisible before a step down.
void TQvOutBar::Scroll(int step)
{
    m_firstVisible = std::max(0, m_firstVisible + step);
    LayoutButtons();
    update(m_area);
}

void TQvOutBar::RepeatTick()
{
    if (m_upPressed && m_upVisible) Scroll(-1);
    else if (m_downPressed && m_downVisible) Scroll(1);
    // Tested again after the step, since that step may have reached the end and hidden the arrow.
    if ((m_upPressed && !m_upVisible) || (m_downPressed && !m_downVisible) || (!m_upPressed && !m_downPressed))
        m_repeat->stop();
}

void TQvOutBar::resizeEvent(QResizeEvent* event)
{
    // Runs before the new layout, so a handler reading the area or the visible range gets the
    // values from before the resize.
    if (OnResize) OnResize();
    QWidget::resizeEvent(event);
    FullLayout();
}

void TQvOutBar::paintEvent(QPaintEvent* event)
{
    // A paint of the whole bar lays it out anew; a paint of a part keeps the scroll position.
    if (event->rect().contains(rect())) FullLayout();
    QPainter painter(this);
    painter.setFont(font());
    painter.fillRect(rect(), Gray);
    QRect frame = rect();
    Frame3D(painter, frame, Qt::black, clr::BtnHighlight);
    for (int i = 0; i < PanelCount(); ++i) PaintTab(painter, i);
    if (m_area.isEmpty()) return;
    painter.fillRect(m_area, Gray);
    PaintButtons(painter);
    if (m_upVisible) PaintArrow(painter, m_upRect, false, m_upPressed);
    if (m_downVisible) PaintArrow(painter, m_downRect, true, m_downPressed);
}

void TQvOutBar::PaintTab(QPainter& painter, int index)
{
    const TSWOutPanel* panel = m_panels.Items(index);
    QRect r = panel->TabRect;
    painter.fillRect(r, Silver);
    // Pressed comes before hot, as a tab under the mouse is usually both.
    if (index == m_pressedTab) Frame3D(painter, r, clr::BtnShadow, clr::BtnHighlight, 2);
    else if (index == m_hotTab) Frame3D(painter, r, clr::BtnHighlight, Qt::black);
    else Frame3D(painter, r, clr::Light3D, clr::BtnShadow);
    painter.setPen(Qt::black);
    painter.drawText(panel->TabRect, Qt::AlignCenter | Qt::TextSingleLine, panel->Text());
}

void TQvOutBar::PaintButtons(QPainter& painter)
{
    TSWOutPanel* panel = OpenPanel();
    ImageList* list = ListOf(panel);
    if (!panel || !list || m_lastVisible < 0) return;
    const QFontMetrics metrics(font());
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        const TSWOutButton* button = panel->Buttons().Items(i);
        const QRect image = button->ImageRect;
        list->Draw(painter, image.left() + (image.width() - list->Width()) / 2,
                   image.top() + (image.height() - list->Height()) / 2, button->ImageIndex());
        QRect frame = image;
        if (i == m_pressedButton) Frame3D(painter, frame, Qt::black, Silver);
        else if (i == m_hotButton) Frame3D(painter, frame, Silver, Qt::black);
        else Frame3D(painter, frame, Gray, Gray);
        painter.setPen(Qt::white);
        const QRect item = button->ItemRect;
        if (panel->SmallImages()) {
            // Starts 4 pixels after the picture's frame and ends with the item: a frame ending at
            // 30 in an item ending at 145 gives a left of 35 and a width of 111.
            const QRect line(image.right() + 1 + 4, item.top(), item.right() - image.right() - 4, item.height());
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, button->Text());
        } else {
            const QRect under(item.left(), image.bottom() + 1 + 2, item.width(), metrics.height());
            painter.drawText(under, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, button->Text());
        }
    }
}

void TQvOutBar::PaintArrow(QPainter& painter, const QRect& rect, bool down, bool pressed)
{
    painter.fillRect(rect, Silver);
    QRect edge = rect;
    if (pressed) Frame3D(painter, edge, clr::BtnShadow, clr::BtnHighlight, 2);
    else Frame3D(painter, edge, clr::BtnHighlight, clr::BtnShadow, 2);
    // Five black lines, each two pixels shorter than the one before, pointing the arrow's way.
    const int shift = pressed ? 1 : 0;
    const int cx = rect.left() + rect.width() / 2 + shift;
    const int top = rect.top() + (rect.height() - 5) / 2 + shift;
    for (int i = 0; i < 5; ++i) {
        // Down gives lines of 9, 7, 5, 3 and 1 pixels; up gives the same lines starting from the
        // tip.
        const int half = down ? 4 - i : i;
        painter.fillRect(QRect(cx - half, top + i, 2 * half + 1, 1), Qt::black);
    }
}

// The arrows are tested first because they lie over the buttons. Pressing one does not scroll yet:
// the first step comes with a timer tick or the release.
void TQvOutBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (m_upVisible && m_upRect.contains(at)) {
        m_upPressed = true;
        m_repeat->start();
        update(m_upRect);
        return;
    }
    if (m_downVisible && m_downRect.contains(at)) {
        m_downPressed = true;
        m_repeat->start();
        update(m_downRect);
        return;
    }
    if (const int tab = TabAt(at); tab >= 0) {
        m_pressedTab = tab;
        update(m_panels.Items(tab)->TabRect);
        return;
    }
    if (const int button = ButtonAt(at, true); button >= 0) {
        m_pressedButton = button;
        update(OpenPanel()->Buttons().Items(button)->ImageRect);
    }
}

void TQvOutBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int tab = TabAt(at);
    setCursor(tab >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // While the left button is held the hot marks stay as they are; only the cursor follows.
    if (event->buttons() & Qt::LeftButton) return;
    if (tab != m_hotTab) {
        m_hotTab = tab;
        for (int i = 0; i < PanelCount(); ++i) update(m_panels.Items(i)->TabRect);
    }
    // Brings the open index back after panels were deleted: with three left, 4 becomes 2; with
    // none left it becomes -1.
    if (m_panelIndex > PanelCount() - 1) SetPanelIndex(PanelCount() - 1);
    TSWOutPanel* panel = OpenPanel();
    if (panel && panel->Buttons().Count() > 0) {
        const int button = ButtonAt(at, false);
        if (button != m_hotButton) {
            m_hotButton = button;
            update(m_area);
        }
    }
}

void TQvOutBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (m_upPressed || m_downPressed) {
        m_repeat->stop();
        const bool up = m_upPressed;
        // A click too short for a tick still scrolls one button; holding for two ticks and letting
        // go scrolls three, if there are that many to go.
        if (up ? m_upVisible : m_downVisible) Scroll(up ? -1 : 1);
        m_upPressed = false;
        m_downPressed = false;
        update(m_area);
        return;
    }
    // What was pressed decides what runs, not where the mouse is by now. The mark is cleared
    // first, so it is gone when the handler runs.
    if (m_pressedTab >= 0) {
        const int tab = m_pressedTab;
        m_pressedTab = -1;
        // Panels may have been deleted between press and release.
        if (tab < PanelCount()) {
            update(m_panels.Items(tab)->TabRect);
            // The panel opens before its handler runs, and the handler runs even if the panel was
            // open already.
            SetPanelIndex(tab);
            if (m_panels.Items(tab)->onClick) m_panels.Items(tab)->onClick();
        }
        return;
    }
    if (m_pressedButton >= 0) {
        const int index = m_pressedButton;
        m_pressedButton = -1;
        TSWOutPanel* panel = OpenPanel();
        // Checked against the panel open now, which may have changed since the press.
        if (panel && index < panel->Buttons().Count()) {
            update(m_area);
            if (panel->Buttons().Items(index)->onClick) panel->Buttons().Items(index)->onClick();
        }
    }
}

} // namespace qv
