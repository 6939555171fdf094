#pragma once
// The library's panel: bevels and a border like the platform's panel, a background picture
// tiled so that it runs on without a seam through nested panels that have none of their own,
// and, as a splitter, a draggable edge on the side that faces the form's inside (the bottom of
// a panel at the top, the right of one at the left...).
//
// What it keeps true: a panel is placed by its parent's layout; its Align says which edge faces
// inwards. Children are laid out inside the frames (the contents margins); a splitter keeps one
// pixel on its edge for every frame it lacks, where a line is drawn instead.

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace qv {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TPanelBevel { bvNone, bvLowered, bvRaised };
// Where a point of a panel lies: inside, or on the splitter edge that can be dragged.
enum class TPanelHit { Client, TopEdge, BottomEdge, LeftEdge, RightEdge };

class TQvPanel : public QWidget {
    Q_OBJECT
public:
    explicit TQvPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    TPanelBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TPanelBevel value);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);
    // The colour of the border between the bevels.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);
    const QPixmap& Picture() const { return m_picture; }
    void SetPicture(const QPixmap& value);
    bool Splitter() const { return m_splitter; }
    void SetSplitter(bool value);
    // Stored with the panel; nothing reads it.
    QString ParentName;

    // The splitter edge under point, or Client.
    TPanelHit HitTest(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The edge a splitter works on, or Client when the panel is no splitter or faces no side.
    TPanelHit SplitterEdge() const;
    void PaintBackground(QPainter& p);
    void PaintFrames(QPainter& p, QRect& r);
    void PaintSplitterFrames(QPainter& p, QRect& r, TPanelHit edge);
    int FrameCount() const;
    void Realign();
    void DragTo(const QPoint& globalPos);

    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    TAlign m_align = TAlign::alNone;
    TPanelBevel m_bevelOuter = TPanelBevel::bvRaised;
    TPanelBevel m_bevelInner = TPanelBevel::bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    QColor m_color;
    QPixmap m_picture;
    bool m_splitter = false;
    // A drag of the splitter edge: where it started and the panel's extent then.
    bool m_dragging = false;
    QPoint m_dragStart;
    int m_dragExtent = 0;
};

} // namespace qv
