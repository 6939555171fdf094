/*
 * Loads the chart dialog from a caller's rows and keeps the charted column in step with the item
 * box. Set-up stores the row source, the label column and the item columns in the dialog, and a
 * later change of the item text turns the entry's position back into one of those columns and
 * rebuilds the series. Set-up has to come before showing, since showing starts from the stored
 * columns.
 */
#include "queries/common/uGoodsStatChart.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QLineEdit>

namespace queries {

TFrmGoodsStatChart::TFrmGoodsStatChart(QWidget* parent) : TFrmBaseChart(parent)
{
    ui::onEvent(CmbItem, &QComboBox::activated, this, &TFrmGoodsStatChart::CmbItemChange);
    // Needs an editable combo box, as lineEdit() is null otherwise. Both signals fire on user
    // action alone, so the clear() and addItem() calls of the set-up do not rebuild the chart.
    ui::onEvent(CmbItem->lineEdit(), &QLineEdit::textEdited, this, &TFrmGoodsStatChart::CmbItemChange);
}

void TFrmGoodsStatChart::CmbItemChange()
{
    // An entry is chosen when the text is one of the entries; typed text that is none keeps the
    // column charted now.
    switch (CmbItem->findText(CmbItem->currentText(), Qt::MatchExactly)) {
    case 0:
        ValueField = ItemField1;
        break;
    case 1:
        ValueField = ItemField2;
        break;
    case 2:
        ValueField = ItemField3;
        break;
    default:
        break;
    }
    BuildSeries(ChartKind);
}

void SetUpStatChart(TFrmGoodsStatChart& chart, db::DataSet& rows, const QString& labelField,
                    const QList<ChartEntry>& entries)
{
    chart.DsChart.setDataSet(&rows);
    chart.LabelField = labelField;
    // QList::value() gives a default entry past the end, so two entries leave ItemField3 empty
    // instead of reading out of range.
    chart.ValueField = entries.value(0).column;
    chart.ItemField1 = entries.value(0).column;
    chart.ItemField2 = entries.value(1).column;
    chart.ItemField3 = entries.value(2).column;
    chart.CmbItem->clear();
    for (const ChartEntry& e : entries) chart.CmbItem->addItem(e.text);
}

void ShowStatChart(QWidget* owner, db::DataSet& rows, const QString& labelField, const QList<ChartEntry>& entries)
{
    TFrmGoodsStatChart chart(owner);
    SetUpStatChart(chart, rows, labelField, entries);
    ui::DialogService::exec(&chart);
}

} // namespace queries
