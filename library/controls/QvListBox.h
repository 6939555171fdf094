#pragma once
// The library's check list: a list box whose items may carry a check square (unchecked, checked
// or grayed), a picture from an image list, item data and a disabled flag. The user toggles an
// item by clicking its check square, double-clicking it, pressing Space, the keypad's plus key or
// Ctrl; Enter moves the focus to the next control.
//
// What it keeps true: a toggle touches only an existing, enabled item and fires OnClickCheck
// once; an item never written reads as unchecked, enabled, data 0; image indices are kept by
// position, apart from the items (inserting or deleting items does not move them).

#include <QFlags>
#include <QListWidget>
#include <QPointer>
#include <functional>

namespace qv {

class ImageList;

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

enum TListBoxStyleFlag { lbsCheckBox = 1, lbsBitmap = 2 };
Q_DECLARE_FLAGS(TListBoxStyle, TListBoxStyleFlag)

// What an item keeps beside its caption.
struct TCheckListBoxDataWrapper {
    int Data = 0;
    TCheckBoxState State = TCheckBoxState::cbUnchecked;
    bool Disabled = false;
};

class TQvListBox : public QListWidget {
    Q_OBJECT
public:
    // The width of the check square at the left of every item.
    static constexpr int CheckWidth = 15;

    explicit TQvListBox(QWidget* parent = nullptr);

    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool value) { m_allowGrayed = value; }
    TListBoxStyle ListBoxStyle() const { return m_style; }
    void SetListBoxStyle(TListBoxStyle value);
    ImageList* Images() const { return m_imageList; }
    void SetImageList(ImageList* value);
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);

    std::function<void()> OnClickCheck;

    bool GetChecked(int index) const;
    void SetChecked(int index, bool checked);
    TCheckBoxState GetState(int index) const;
    void SetState(int index, TCheckBoxState state);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    int ItemData(int index) const;
    void SetItemData(int index, int data);
    // Fills the stored indices up with 0 to index first.
    int GetItemImageIndex(int index) const;
    void SetItemImageIndex(int index, int imageIndex);
    // The unchecked → (grayed →) checked → unchecked step the user's toggles take.
    void ToggleItemCheck(int index);

    // Where item index and its check square are on the screen of the list.
    QRect ItemRect(int index) const;
    QRect CheckArea(int index) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class QvListBoxDelegate;
    TCheckListBoxDataWrapper Wrapper(int index) const;
    void WriteWrapper(int index, const TCheckListBoxDataWrapper& wrapper);
    void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void DrawItemCheck(QPainter& painter, const QRect& area, TCheckBoxState state, bool enabled) const;
    int ItemHeight() const;

    bool m_allowGrayed = false;
    TListBoxStyle m_style;
    QPointer<ImageList> m_imageList;
    bool m_flat = true;
    mutable QStringList m_imageIndices;
};

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TListBoxStyle)
Q_DECLARE_METATYPE(qv::TCheckListBoxDataWrapper)
