#pragma once
// The drawing surface of the report designer: the template's bands stacked down the page, each
// under a caption strip, with their items. The mouse selects an item or a band, drags an item
// (into another band too), sizes it by its handles and sizes a band by its lower edge. Every
// change goes straight into the template the designer owns, snapped to half millimetres.

#include "platform/report/ReportTemplate.h"

#include <QWidget>

namespace report {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(ReportTemplate& t, QWidget* parent = nullptr);

    // Selection: band -1 is the page; item -1 is the band itself.
    int selectedBand() const { return m_band; }
    int selectedItem() const { return m_item; }
    void select(int band, int item);
    void templateChanged(); // bands or items added or removed outside

    double scale() const { return m_scale; } // pixels per millimetre
    // Where a band's area and an item are drawn, in widget pixels.
    QRectF bandRect(int band) const;
    QRectF itemRect(int band, int item) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged();
    void changed();
    void itemDoubleClicked(int band, int item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    double bandTop(int band) const;
    int bandAt(double y) const;
    bool hitItem(const QPointF& pos, int* band, int* item) const;
    int handleAt(const QPointF& pos) const;
    QList<QRectF> handles() const;
    void paintItem(QPainter& p, const ReportItem& item, const QRectF& r) const;
    static double snap(double mm);

    ReportTemplate& m_t;
    double m_scale;
    int m_band = -1;
    int m_item = -1;
    Drag m_drag = Drag::None;
    int m_handle = -1;
    QPointF m_pressPos;
    QRectF m_startRect;
    double m_startHeight = 0;
    bool m_moved = false;
};

} // namespace report
