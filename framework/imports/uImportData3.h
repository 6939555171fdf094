#pragma once
// The bill-line import wizard "数据导入": reads a workbook or a dBASE table and appends one line
// per row to a bill's line grid, each value through the line field's own text handling (see
// BillLineImport). The mapping rows are the visible layout columns of the bill's detail table;
// the prefix column is hidden and "覆盖" has no meaning here.

#include "framework/imports/ImportWizard.h"

namespace framework
{

class TFrmImportData3 : public ImportWizard
{
    Q_OBJECT
public:
    explicit TFrmImportData3(QWidget* parent = nullptr);

    QString DetailTableCode;
    // Lines the last import appended.
    int Appended = 0;

protected:
    void FillMapping() override;
    void RunImport() override;
};

// The wizard over a bill's line grid, modal, on its first page.
void RunBillImportDialog(qv::TQvDBGrid* grid, const QString& detailTableCode);

} // namespace framework
