/*
 * The tree is built bottom up: CreateFieldTree hangs one leaf per visible column under the root,
 * then repeatedly finds a run of equal first words and lets Union slide a band between the run and
 * its host. The leaves keep their addresses throughout, so the returned vector stays valid until
 * the root's children are freed. MeasureTitleTree runs afterwards and replaces the provisional
 * heights with measured ones.
 */
#include "library/grids/titles/HeadTreeNode.h"

#include "platform/sys/Errors.h"

#include <algorithm>

namespace qv
{

namespace
{

[[noreturn]] void notInTree()
{
    throw sys::Error(QStringLiteral("Node not in Tree"));
}

} // namespace

THeadTreeNode::THeadTreeNode(const QString& text, int height, int width)
    : Text(text), Height(height), Width(width)
{
}

THeadTreeNode::~THeadTreeNode()
{
    FreeAllChild();
}

void THeadTreeNode::FreeAllChild()
{
    // The ring is listed before anything is freed, so each child goes once.
    const QList<THeadTreeNode*> children = Children();
    // Each deleted child frees its own children in its destructor, so the whole subtree goes.
    Child = nullptr;
    for (THeadTreeNode* n : children)
        delete n;
}

bool THeadTreeNode::Find(const THeadTreeNode* node) const
{
    if (node == this) return true;
    if (!Child) return false;
    const THeadTreeNode* n = Child;
    do {
        if (n->Find(node)) return true;
        n = n->Next;
    } while (n != Child);
    return false;
}

QList<THeadTreeNode*> THeadTreeNode::Children() const
{
    QList<THeadTreeNode*> list;
    if (!Child) return list;
    THeadTreeNode* n = Child;
    do {
        list.append(n);
        n = n->Next;
    } while (n != Child);
    return list;
}

THeadTreeNode* THeadTreeNode::Previous() const
{
    // The ring has no back links, so this walks once around it; a node alone is returned itself.
    const THeadTreeNode* n = this;
    while (n->Next != this)
        n = n->Next;
    return const_cast<THeadTreeNode*>(n);
}

THeadTreeNode* THeadTreeNode::AddChild(THeadTreeNode* node, const QString& text, int height, int width)
{
    if (!node || !Find(node)) notInTree();
    auto* added = new THeadTreeNode(text, height, width);
    added->Host = node;
    if (!node->Child) {
        node->Child = added;
    } else {
        // The first child's predecessor in the ring is the last child, so the new node goes in
        // there and closes the ring again.
        THeadTreeNode* last = node->Child->Previous();
        last->Next = added;
        added->Next = node->Child;
    }
    return added;
}

THeadTreeNode* THeadTreeNode::Add(THeadTreeNode* after, const QString& text, int height, int width)
{
    // The root is refused because it has no host and so can have no siblings.
    if (!after || !Find(after) || after == this)
        throw sys::Error((after ? after->Text : QString()) + QStringLiteral("结点不存在"));
    auto* added = new THeadTreeNode(text, height, width);
    added->Host = after->Host;
    added->Next = after->Next;
    after->Next = added;
    return added;
}

// All checks come before the first change to a link. The same node as `from` and `to` gives a band
// over one child.
THeadTreeNode* THeadTreeNode::Union(THeadTreeNode* from, THeadTreeNode* to, const QString& text, int height)
{
    if (!from || !Find(from) || from == this) notInTree();
    THeadTreeNode* host = from->Host;
    // `to` must follow `from` among the same siblings, before the walk comes round again.
    THeadTreeNode* last = from;
    while (last != to) {
        last = last->Next;
        if (last == host->Child || !to) throw sys::Error((to ? to->Text : QString()) + QStringLiteral("结点没找到"));
    }
    auto* group = new THeadTreeNode(text, height, 0);
    group->Host = host;
    THeadTreeNode* after = to->Next;
    // When the node after `to` is `from` again, the run is the whole ring and the band becomes its
    // host's only child.
    const bool all = after == from;
    THeadTreeNode* before = from->Previous();
    if (all) {
        group->Next = group;
    } else {
        before->Next = group;
        group->Next = after;
    }
    if (host->Child == from || all) host->Child = group;

    group->Child = from;
    // This closes the run into a ring of its own, which the loop below needs in order to stop.
    to->Next = from;
    int width = 0;
    THeadTreeNode* n = from;
    do {
        n->Host = group;
        n->Height -= height;
        width += n->Width + 1;
        n = n->Next;
    } while (n != from);
    // Each child added one pixel for a line and the last has none after it: widths 50 and 60 give
    // 51 + 61 - 1 = 111.
    group->Width = width - 1;
    return group;
}

// For "进货__数量" the first word is "进货" and the result 4. "进货_" has a first word too but gives -1,
// as nothing follows the separators.
int SecondWordStart(const QString& caption, QString* firstWord, QChar separator)
{
    const qsizetype n = caption.size();
    qsizetype i = 0;
    while (i < n && caption[i] == separator)
        ++i;
    const qsizetype start = i;
    while (i < n && caption[i] != separator)
        ++i;
    if (firstWord) *firstWord = caption.mid(start, i - start);
    while (i < n && caption[i] == separator)
        ++i;
    return i < n && start < n ? int(i) : -1;
}

QVector<THeadTreeNode*> CreateFieldTree(THeadTreeNode& root, const QList<TitleTreeColumn>& columns, int height,
                                        bool group, QChar separator)
{
    root.FreeAllChild();
    root.Drawn = false;
    QVector<THeadTreeNode*> leaves(columns.size(), nullptr);
    QList<int> shown; // visible columns in order
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible) continue;
        leaves[i] = root.AddChild(&root, columns[i].caption, height, columns[i].width);
        shown.append(int(i));
    }
    if (!group) return leaves;
    // Every pass makes one band and starts again from the first column, since the shortened
    // captions may share a further word. "进货_数量" and "进货_金额" become "数量" and "金额" under "进货". It
    // ends because each band takes a word from a caption that had two.
    for (bool grouped = true; grouped;) {
        grouped = false;
        for (qsizetype k = 0; k < shown.size(); ++k) {
            THeadTreeNode* first = leaves[shown[k]];
            QString word;
            if (SecondWordStart(first->Text, &word, separator) < 0) continue;
            qsizetype last = k;
            QString next;
            while (last + 1 < shown.size()) {
                SecondWordStart(leaves[shown[last + 1]]->Text, &next, separator);
                if (next != word) break;
                ++last;
            }
            // Each caption of the run gives up its first word and the "_" after it, however
            // many there are.
            for (qsizetype i = k; i <= last; ++i) {
                QString& text = leaves[shown[i]]->Text;
                const int own = SecondWordStart(text, nullptr, separator);
                // A caption that is only the shared word has no second word and is left empty
                // under the band.
                text.remove(0, own < 0 ? text.size() : own);
            }
            root.Union(first, leaves[shown[last]], word, 20);
            grouped = true;
            break;
        }
    }
    return leaves;
}

int MeasureTitleTree(THeadTreeNode& node, const std::function<int(const THeadTreeNode&)>& textHeight)
{
    const QList<THeadTreeNode*> children = node.Children();
    QList<int> below; // each child's own children's total
    int total = 0;
    for (THeadTreeNode* c : children) {
        const int own = textHeight(*c);
        const int under = c->IsLeaf() ? 0 : MeasureTitleTree(*c, textHeight);
        below.append(under);
        total = std::max(total, (own > 0 ? own + TitleLineMargin : 0) + under);
    }
    // A leaf with text 15 high needs 20. A group with the same text over a level of 20 needs 40,
    // so the total is 40: the leaf gets 40 and the group 40 - 20 = 20. This overwrites the height
    // the recursive call stored in the group.
    for (qsizetype i = 0; i < children.size(); ++i)
        children[i]->Height = children[i]->IsLeaf() ? total : total - below[i];
    node.Height = total;
    return total;
}

} // namespace qv
