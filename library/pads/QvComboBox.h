#pragma once
// The library's combo box with a picture before each item, drawn from an image list. Nothing
// sets an item's picture, so every item shows the list's first picture; a typed "+" never
// becomes text.

#include "library/controls/ImageList.h"
#include "library/pads/QvCustomComboBox.h"

#include <QPointer>
#include <QStringList>

class QStyleOptionViewItem;

namespace qv {

class TQvComboBox : public TQvCustomComboBox {
    Q_OBJECT
public:
    explicit TQvComboBox(QWidget* parent = nullptr);

    ImageList* Images() const { return m_images; }
    void SetImageList(ImageList* list);
    // The picture index of each item by position, as decimal numbers; filled up with "0" as
    // items are drawn.
    const QStringList& ImageIndexes() const { return m_indexes; }

    // Draws item index into rect: the brush's fill, the picture at the left, the text after it.
    void DrawItem(QPainter& p, int index, const QRect& rect, const QBrush& fill, const QColor& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void PaintContent(QPaintEvent* event) override;

private:
    QPointer<ImageList> m_images;
    QStringList m_indexes;
};

} // namespace qv
