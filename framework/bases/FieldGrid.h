#pragma once
// Lays out the labelled fields of an edit dialog's group: label and field side by side, a given
// number of pairs to a row, filled left to right and top to bottom.

#include <QString>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLayout;
class QWidget;

namespace framework
{

class FieldGrid
{
public:
    FieldGrid(QWidget* group, int pairsPerRow);

    // Adds a labelled field spanning `pairs` pairs; returns the label.
    QLabel* add(const QString& label, QWidget* field, int pairs = 1);
    QLabel* add(const QString& label, QLayout* field, int pairs = 1);
    // A field (or a note) without a label of its own, spanning `pairs` pairs.
    void addWide(QWidget* widget, int pairs);
    // Ends the current row.
    void newRow();
    QGridLayout* layout() const { return m_layout; }

private:
    void advance(int pairs);
    QWidget* m_group;
    QGridLayout* m_layout;
    int m_pairsPerRow;
    int m_row = 0;
    int m_pair = 0;
};

// Enter, Tab and the arrows move through the fields in the order they are laid out.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);

} // namespace framework
