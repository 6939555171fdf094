#pragma once
// The library's shortcut bar: a column of panel tabs, one of them open with its buttons (a
// picture with a caption each, large or small) in the space between the tabs, and scroll arrows
// when the buttons do not fit. A click on a tab opens its panel, a click on a button's picture
// runs the button's click; holding an arrow scrolls one button every 200 ms.
//
// What it keeps true: the tabs up to the open one sit at the top and the others at the bottom;
// every full layout (a new open panel, a resize, a paint of the whole bar) starts the buttons
// from the first again and forgets the hot marks; only arrows that can scroll are shown.

#include "library/controls/ImageList.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace qv {

class TQvOutBar;
class TSWOutPanel;

class TSWOutButton {
public:
    explicit TSWOutButton(TSWOutPanel* panel) : m_panel(panel) {}

    QString Text() const { return m_text; }
    void SetText(const QString& value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    std::function<void()> onClick;
    // Text, picture and click of source.
    void Assign(const TSWOutButton& source);
    QString DisplayName() const;

    QRect ItemRect;
    QRect ImageRect;

private:
    void Changed();
    TSWOutPanel* m_panel;
    QString m_text;
    int m_imageIndex = -1;
};

class TSWOutButtons {
public:
    explicit TSWOutButtons(TSWOutPanel* panel) : m_panel(panel) {}

    TSWOutButton* Add();
    int Count() const { return int(m_items.size()); }
    TSWOutButton* Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    void Delete(int index);
    void Clear();

private:
    TSWOutPanel* m_panel;
    std::vector<std::unique_ptr<TSWOutButton>> m_items;
};

class TSWOutPanel {
public:
    explicit TSWOutPanel(TQvOutBar* bar) : m_bar(bar), m_buttons(this) {}

    QString Text() const { return m_text; }
    void SetText(const QString& value);
    TSWOutButtons& Buttons() { return m_buttons; }
    const TSWOutButtons& Buttons() const { return m_buttons; }
    std::function<void()> onClick;
    // Small layout: picture at the left, caption at its right; large: caption under the picture.
    bool SmallImages() const { return m_smallImages; }
    void SetSmallImages(bool value);
    // The caption of source.
    void Assign(const TSWOutPanel& source);
    QString DisplayName() const;

    QRect TabRect;
    TQvOutBar* Bar() const { return m_bar; }

private:
    TQvOutBar* m_bar;
    QString m_text;
    TSWOutButtons m_buttons;
    bool m_smallImages = false;
};

class TSWOutPanels {
public:
    explicit TSWOutPanels(TQvOutBar* bar) : m_bar(bar) {}

    TSWOutPanel* Add();
    int Count() const { return int(m_items.size()); }
    TSWOutPanel* Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    void Delete(int index);
    void Clear();

private:
    TQvOutBar* m_bar;
    std::vector<std::unique_ptr<TSWOutPanel>> m_items;
};

class TQvOutBar : public QWidget {
    Q_OBJECT
public:
    explicit TQvOutBar(QWidget* parent = nullptr);
    ~TQvOutBar() override;

    ImageList* Images() const { return m_images; }
    void SetImages(ImageList* value);
    ImageList* SmallImages() const { return m_smallImages; }
    void SetSmallImages(ImageList* value);
    TSWOutPanels& Panels() { return m_panels; }
    int PanelIndex() const { return m_panelIndex; }
    void SetPanelIndex(int value);
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int value);
    std::function<void()> OnResize;

    // The layout of the open panel: the height between the tabs, the area its buttons use, the
    // buttons shown and the arrows.
    int AreaHeight() const { return m_areaHeight; }
    QRect ButtonArea() const { return m_area; }
    int FirstVisible() const { return m_firstVisible; }
    int LastVisible() const { return m_lastVisible; }
    bool UpArrowVisible() const { return m_upVisible; }
    bool DownArrowVisible() const { return m_downVisible; }
    QRect UpArrowRect() const { return m_upRect; }
    QRect DownArrowRect() const { return m_downRect; }
    int HotTab() const { return m_hotTab; }
    int HotButton() const { return m_hotButton; }
    // The repeat timer of a held arrow, and what one of its ticks does.
    QTimer* RepeatTimer() const { return m_repeat; }
    void RepeatTick();

    // The bar lays itself out again after a change of its panels or buttons.
    void PanelsChanged(bool relayout);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FullLayout();
    void LayoutButtons();
    int PanelCount() const;
    TSWOutPanel* OpenPanel() const;
    ImageList* ListOf(const TSWOutPanel* panel) const;
    int TabAt(const QPoint& point) const;
    int ButtonAt(const QPoint& point, bool imageOnly) const;
    void Scroll(int step);
    void PaintTab(QPainter& painter, int index);
    void PaintButtons(QPainter& painter);
    void PaintArrow(QPainter& painter, const QRect& rect, bool down, bool pressed);

    QPointer<ImageList> m_images;
    QPointer<ImageList> m_smallImages;
    TSWOutPanels m_panels;
    int m_panelIndex = 0;
    int m_tabHeight = 23;
    int m_areaHeight = 0;
    QRect m_area;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    QRect m_upRect;
    QRect m_downRect;
    bool m_upVisible = false;
    bool m_downVisible = false;
    bool m_upPressed = false;
    bool m_downPressed = false;
    int m_pressedTab = -1;
    int m_pressedButton = -1;
    int m_hotTab = -1;
    int m_hotButton = -1;
    QTimer* m_repeat;
};

} // namespace qv
