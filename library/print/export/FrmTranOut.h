#pragma once
// The export dialog "数据导出窗口" that the data grid's title menu opens with "数据输出": the user
// picks a format and, for the file formats, a file name, and the grid's rows go to a Word
// document, an Excel workbook, a delimited text file, an HTML page or a dBASE table. The unit
// also prints or previews a grid through the grid print engine (PrintDBGrid).
//
// What it keeps true: the file name is asked for only where a file is written (text, HTML,
// dBASE); without one nothing is written and the dialog stays open; an export that fails shows
// its error and leaves the dialog open.

#include "library/dialogs/FrmDlgBase.h"
#include "library/print/export/QvDataSetToDBF.h"
#include "library/print/export/QvDataSetToHTML.h"
#include "library/print/export/QvDatasetToPrinter.h"
#include "library/print/export/QvDatasetToText.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qv
{

class TQvDBGrid;

class TFrmTranOut : public TFrmDlgBase
{
    Q_OBJECT
public:
    // The entries of "导出格式" in their order.
    enum Format { fmWord, fmExcel, fmTxt, fmHtml, fmDbf };

    explicit TFrmTranOut(QWidget* parent = nullptr);

    TQvDBGrid* Grid = nullptr;

    QGroupBox* RgpFormat;
    QButtonGroup* Formats;
    QLineEdit* EdtFileName;
    QAction* EdtFileNameButton;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    TQvDatasetToText Text;
    TQvDataSetToHTML Html;
    TQvDataSetToDBF dbf;
    TQvDatasetToPrinter Printer;

    // The entry chosen; -1 for none.
    int SelectedFormat() const;
    void SelectFormat(int format);

    // The format rule: the file name is for the text, HTML and dBASE formats only.
    void RgpFormatClick();
    // The edit's button: the save dialog fills in the file name.
    void EdtFileNameButtonClick();
    void BtnOKClick();
    void BtnCancelClick();

private:
    QString FileFilter() const;
};

// Shows the export dialog for the grid (modal; it is freed when it closes).
void ShowExportDialog(TQvDBGrid* grid);
// Makes "数据输出" of every data grid's title menu open the export dialog.
void RegisterGridExportDialog();

// Previews (or prints) the grid through the grid print engine with two page titles and the
// foot lines; the engine lives for this one call.
void PrintDBGrid(TQvDBGrid* grid, const QString& pageTitle1, const QString& pageTitle2, bool preview,
                 const QStringList& footLines);

} // namespace qv
