/*
 * Places fields with a cursor of row and pair, where pair p occupies grid columns 2p for the label
 * and 2p+1 for the field. Each adding method first wraps if its span does not fit, then places its
 * widgets at the cursor and moves it on.
 */
#include "framework/bases/FieldGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace framework
{

FieldGrid::FieldGrid(QWidget* group, int pairsPerRow)
    : m_group(group), m_layout(new QGridLayout(group)), m_pairsPerRow(pairsPerRow)
{
    m_layout->setHorizontalSpacing(6);
    m_layout->setVerticalSpacing(4);
    // Only the field columns stretch, so extra width goes to the fields and the labels stay
    // narrow.
    for (int p = 0; p < pairsPerRow; ++p)
        m_layout->setColumnStretch(2 * p + 1, 1);
}

void FieldGrid::advance(int pairs)
{
    // With two pairs to a row and one used, a span of 2 gives 3 > 2 and wraps. On an empty row
    // newRow does nothing, so an oversized span stays there.
    if (m_pair + pairs > m_pairsPerRow) newRow();
}

void FieldGrid::newRow()
{
    if (m_pair == 0) return;
    ++m_row;
    m_pair = 0;
}

QLabel* FieldGrid::add(const QString& label, QWidget* field, int pairs)
{
    advance(pairs);
    auto* l = new QLabel(label, m_group);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(field);
    m_layout->addWidget(l, m_row, 2 * m_pair);
    // The field also covers the label columns of the further pairs it spans: pairs = 2 gives 3
    // columns.
    m_layout->addWidget(field, m_row, 2 * m_pair + 1, 1, 2 * pairs - 1);
    m_pair += pairs;
    return l;
}

QLabel* FieldGrid::add(const QString& label, QLayout* field, int pairs)
{
    advance(pairs);
    auto* l = new QLabel(label, m_group);
    // No buddy is set here, since a QLabel's buddy must be a widget and this field is a layout.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layout->addWidget(l, m_row, 2 * m_pair);
    m_layout->addLayout(field, m_row, 2 * m_pair + 1, 1, 2 * pairs - 1);
    m_pair += pairs;
    return l;
}

void FieldGrid::addWide(QWidget* widget, int pairs)
{
    advance(pairs);
    m_layout->addWidget(widget, m_row, 2 * m_pair, 1, 2 * pairs);
    m_pair += pairs;
}

void ChainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace framework
