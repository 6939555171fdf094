#pragma once
// The pages, sources and mapping the two import wizards share: choose a source (an Excel
// workbook, a dBASE table, or what the wizard read last), preview it, map its columns onto the
// target's columns with a prefix and a default, then let the descendant import. The mapping
// comes from a template file in the program's "Bmp" folder when one is there for the target
// grid, otherwise from the target's columns; no command of the wizard writes a template.
//
// The wizard frees itself when it closes (the library's dialog base); its runners delete it when
// a scripted run leaves it open.

#include "library/data/QvMemTable.h"
#include "library/dialogs/FrmDlgBase.h"
#include "library/pads/QvEdit.h"
#include "platform/db/DataLink.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace qv
{
class TQvDBGrid;
}

namespace framework
{

class ImportWizard : public qv::TFrmDlgBase
{
    Q_OBJECT
public:
    explicit ImportWizard(QWidget* parent = nullptr);
    ~ImportWizard() override;

    qv::TQvDBGrid* TargetGrid = nullptr;
    QString TemplateFile;

    // Source table and mapping table.
    qv::TQvMemTable tblImportData;
    qv::TQvMemTable tblSetFields;
    db::DataSource DsImportData;
    db::DataSource DsSetFields;

    QStackedWidget* Notebook1;
    QWidget* ImportType;
    QWidget* PreData;
    QWidget* SetField;
    QRadioButton* RbExcel;
    QRadioButton* RbDbf;
    QRadioButton* RbSystem;
    // The source file, chosen with the edit's button (BtFileClick).
    qv::TQvEdit* EditFile;
    qv::TQvEdit* EditStartRow;
    qv::TQvEdit* EditRowCount;
    qv::TQvEdit* EditStartCol;
    qv::TQvEdit* EditColCount;
    qv::TQvDBGrid* DBGrid1; // preview
    QLabel* LbNote;
    QCheckBox* ChkCover;    // "覆盖"
    qv::TQvDBGrid* DBGrid2; // mapping
    QProgressBar* ProgressBar1;
    QPushButton* BtPrior;
    QPushButton* BtNext;
    QPushButton* BtCancel;

    void BtFileClick();
    void BtNextClick();
    void BtPriorClick();
    void BtCancelClick();
    // Empties the mapping; a template file replaces it, otherwise the descendant fills it.
    void LoadImportTemplate();

    // The number the user sees for the first source row: the sheet row below the header, or 1.
    int FirstRowNumber() const { return m_firstRowNumber; }

protected:
    void AfterLocalise() override;
    // One mapping row per target column (no template file).
    virtual void FillMapping() = 0;
    // "下一步>>" on the mapping page; the wizard closes after it.
    virtual void RunImport() = 0;
    void AddMappingRow(const QString& fieldName, const QString& title);
    // The progress bar follows the rows.
    void ShowProgress(int position, int count);
    // "<window>-<grid>" of the program's "Bmp" folder for the target grid.
    QString TemplateFileFor(const qv::TQvDBGrid* grid) const;

private:
    void showPage(QWidget* page);
    void readSource();
    int m_firstRowNumber = 1;
};

// Runs the wizard modally and frees it, whether it closed itself or not.
void RunImportWizard(ImportWizard* wizard);

} // namespace framework
