#pragma once
// The list import wizard "数据导入" of the goods, partner and staff lists: reads a workbook or a
// dBASE table and writes its rows into the list's table by code (see ListImport), then shows
// the list again. The mapping rows are the list grid's columns.

#include "framework/imports/ImportWizard.h"
#include "framework/imports/ListImport.h"

namespace framework
{

class TFrmImportData : public ImportWizard
{
    Q_OBJECT
public:
    explicit TFrmImportData(QWidget* parent = nullptr);

    QString ImportMode; // "Share": into the database table by code
    QString TargetTable;
    // What the last import did.
    ListImportResult Result;

protected:
    void FillMapping() override;
    void RunImport() override;
};

// The wizard over a list grid, modal, on its first page. The list's data set is reopened after
// an import. The last argument is unused and kept for callers that pass one.
void RunListImportDialog(qv::TQvDBGrid* grid, const QString& mode, const QString& table,
                         const QString& unused = QString());

} // namespace framework
