#pragma once
// The data grid's multi-level titles. A caption written as words joined by "_" ("进货_数量"; the
// grid pack's grid joins them by "|": "进货|数量") puts its column under a band with the first
// word ("进货") that the neighbouring columns whose captions begin with the same word share; the
// rest of the caption goes on the same way one level down. The grid keeps the result as a tree: the root, the group bands below it and one
// leaf per visible column with what is left of its caption.
//
// What it keeps true:
// - Siblings form a ring (the last one's Next is the host's first child; a node alone is its
//   own Next), so every walk over siblings stops when it comes back to the host's Child.
// - A group's width is its children's widths with one pixel of line between each two.
// - A group is only ever made over siblings: a run of columns that reaches into another group
//   raises "…结点没找到" and leaves the tree as it was.

#include <QList>
#include <QString>
#include <QVector>
#include <functional>

namespace qv
{

class THeadTreeNode
{
public:
    THeadTreeNode() = default;
    THeadTreeNode(const QString& text, int height, int width);
    ~THeadTreeNode();
    THeadTreeNode(const THeadTreeNode&) = delete;
    THeadTreeNode& operator=(const THeadTreeNode&) = delete;

    THeadTreeNode* Host = nullptr;
    THeadTreeNode* Child = nullptr;
    THeadTreeNode* Next = this;
    QString Text;
    int Height = 0;
    int Width = 0;
    // Set once a part of the node's band has been painted since the tree was built.
    bool Drawn = false;

    // A new last child of node (which must be this node or lie below it: "Node not in Tree").
    THeadTreeNode* AddChild(THeadTreeNode* node, const QString& text, int height, int width);
    // A new sibling right after `after` ("…结点不存在" when after is not in the tree).
    THeadTreeNode* Add(THeadTreeNode* after, const QString& text, int height, int width);
    // Puts the siblings from `from` to `to` under a new node that takes their place; each of
    // them gives up `height` to it. Raises "Node not in Tree" or to's text and "结点没找到".
    THeadTreeNode* Union(THeadTreeNode* from, THeadTreeNode* to, const QString& text, int height);
    void FreeAllChild();
    // Whether node is this node or lies below it.
    bool Find(const THeadTreeNode* node) const;

    // The children in order.
    QList<THeadTreeNode*> Children() const;
    bool IsLeaf() const { return Child == nullptr; }

private:
    // The sibling whose Next is this node.
    THeadTreeNode* Previous() const;
};

// A column as the title tree sees it.
struct TitleTreeColumn {
    QString caption;
    int width = 0;
    bool visible = true;
};

// Builds the title tree of the columns under root (its old children are freed): a leaf per
// visible column with its caption, width and the given height, then, with `group`, the bands
// of equal first words (each 20 high) until no caption has two words left. Returns each
// column's leaf, none for a hidden column. A hidden column between columns of one band is
// passed over.
QVector<THeadTreeNode*> CreateFieldTree(THeadTreeNode& root, const QList<TitleTreeColumn>& columns,
                                        int height, bool group, QChar separator = u'_');

// The title line margin below every level's text.
constexpr int TitleLineMargin = 5;

// Measures the tree below node: textHeight gives a node's own text height wrapped in its width.
// Every child of a node gets the greatest level total of the children; a leaf takes that
// total, a group the part of it above its own children. Returns the total (for the root the
// title row's height + 1).
int MeasureTitleTree(THeadTreeNode& node, const std::function<int(const THeadTreeNode&)>& textHeight);

// The first word of a caption and the position (from 0) where its second word starts; -1 when
// the caption has no second word. Words are runs of characters other than "_".
int SecondWordStart(const QString& caption, QString* firstWord = nullptr);

} // namespace qv
