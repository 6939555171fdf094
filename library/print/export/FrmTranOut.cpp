/*
 * Lets the user pick an export format and hands the grid to the matching exporter. The constructor
 * builds the controls, and the checked button's id, read as a Format value, then drives
 * everything: whether the name edit is enabled, which filter the save dialog offers and which
 * exporter OK calls. Grid is set after construction, as ShowExportDialog does, and may be null.
 * Apart from the dialog, the code registers it with the data grid and prints a grid through a
 * short-lived print engine.
 */
#include "library/print/export/FrmTranOut.h"

#include "library/controls/QvPanel.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/QvDBGrid.h"
#include "library/print/engine/QvPrintGrid.h"
#include "library/print/export/GridWordExport.h"
#include "library/print/export/QvExcelExport.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qv
{

TFrmTranOut::TFrmTranOut(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmTranOut"));
    setWindowTitle(QStringLiteral("数据导出窗口"));
    PnlTop->hide();
    resize(420, 230);

    RgpFormat = new QGroupBox(QStringLiteral("导出格式"), PnlClient);
    RgpFormat->setObjectName(QStringLiteral("RgpFormat"));
    Formats = new QButtonGroup(this);
    auto* entries = new QGridLayout(RgpFormat);
    const char* captions[] = {"Word     OFFICE的Word格式", "Excel    OFFICE的Excel格式", "Txt      本文格式",
                              "Html     网页格式", "DBF      文件数据库格式"};
    // The index becomes the button id and is later compared with the Format values, so the
    // captions must keep the enum's order. Two entries go on a row: index 3 (HTML) lands in row 1,
    // column 1.
    for (int i = 0; i < 5; ++i) {
        auto* entry = new QRadioButton(QString::fromUtf8(captions[i]), RgpFormat);
        Formats->addButton(entry, i);
        entries->addWidget(entry, i / 2, i % 2);
    }
    ui::onEvent(Formats, &QButtonGroup::idClicked, this, &TFrmTranOut::RgpFormatClick);

    EdtFileName = new QLineEdit(PnlClient);
    EdtFileName->setObjectName(QStringLiteral("EdtFileName"));
    EdtFileNameButton = EdtFileName->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    EdtFileNameButton->setToolTip(QStringLiteral("请点击此按钮选定或设定数据..."));
    ui::onEvent(EdtFileNameButton, &QAction::triggered, this, &TFrmTranOut::EdtFileNameButtonClick);

    BtnOK = new QPushButton(QStringLiteral("确定"), PnlClient);
    BtnCancel = new QPushButton(QStringLiteral("取消"), PnlClient);
    ui::onEvent(BtnOK, &QPushButton::clicked, this, &TFrmTranOut::BtnOKClick);
    ui::onEvent(BtnCancel, &QPushButton::clicked, this, &TFrmTranOut::BtnCancelClick);

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("导出文件名："), PnlClient));
    name->addWidget(EdtFileName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(PnlClient);
    layout->addWidget(RgpFormat);
    layout->addLayout(name);
    layout->addStretch(1);
    layout->addLayout(buttons);

    Text.Delimiter = u'\t';
    // No entry is checked yet, so this takes the default branch and the name edit stays enabled
    // until a format is chosen.
    RgpFormatClick();
}

int TFrmTranOut::SelectedFormat() const
{
    return Formats->checkedId();
}

void TFrmTranOut::SelectFormat(int format)
{
    // setChecked() doesn't emit idClicked, so the format rule has to be applied by hand
    // afterwards. An unknown format leaves the choice as it was.
    if (QAbstractButton* b = Formats->button(format)) b->setChecked(true);
    RgpFormatClick();
}

void TFrmTranOut::RgpFormatClick()
{
    switch (SelectedFormat()) {
    // These two don't read the edit: Word is given no file name, and Excel asks for its path when
    // OK is pressed.
    case fmWord:
    case fmExcel:
        EdtFileName->setEnabled(false);
        break;
    case fmTxt:
    case fmHtml:
    case fmDbf:
        EdtFileName->setEnabled(true);
        break;
    default:
        break; // nothing chosen: the edit keeps its state
    }
}

QString TFrmTranOut::FileFilter() const
{
    switch (SelectedFormat()) {
    case fmExcel:
        return QStringLiteral("Excel 工作簿 (*.xlsx)");
    case fmTxt:
        return QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)");
    case fmHtml:
        return QStringLiteral("网页文件 (*.htm *.html);;所有文件 (*)");
    case fmDbf:
        return QStringLiteral("dBASE表 (*.dbf);;所有文件 (*)");
    default:
        return QStringLiteral("所有文件 (*)");
    }
}

void TFrmTranOut::EdtFileNameButtonClick()
{
    const QString chosen =
        ui::DialogService::getSaveFileName(this, QStringLiteral("导出文件名"), EdtFileName->text(), FileFilter());
    // An empty answer keeps the name already typed.
    if (!chosen.isEmpty()) EdtFileName->setText(chosen);
}

// A case that breaks out of the switch goes on to close(); returning, or an exception from an
// exporter, skips it and leaves the dialog open. With no format chosen the dialog just closes.
void TFrmTranOut::BtnOKClick()
{
    const QString fileName = EdtFileName->text().trimmed();
    switch (SelectedFormat()) {
    case fmWord:
        ExportToWord(QString(), QString(), Grid);
        break;
    case fmExcel: {
        // The suffix is checked after the dialog and appended, not replaced: "a.xls" becomes
        // "a.xls.xlsx", while "a.XLSX" is kept.
        QString path = ui::DialogService::getSaveFileName(this, QStringLiteral("导出文件名"), QString(), FileFilter());
        if (path.isEmpty()) break;
        // Saved as what it is: an .xlsx workbook.
        if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".xlsx");
        if (Grid) ExportGridToExcel(QString(), QString(), *Grid, path);
        break;
    }
    case fmTxt:
    case fmHtml:
    case fmDbf:
        // The name was trimmed above, so one made of blanks counts as empty too.
        if (fileName.isEmpty()) {
            ShowInfoBox(TDefaultIcons::icInformation, QStringLiteral("提示"), QStringLiteral("文件名不能为空"));
            return;
        }
        if (SelectedFormat() == fmTxt) {
            ExportGridToText(Text, Grid, fileName);
        } else if (SelectedFormat() == fmHtml) {
            ExportGridToHtml(Html, Grid, fileName);
        } else {
            // The dBASE exporter takes a data set instead of a grid, so it is pointed at the
            // grid's current one right before the export.
            dbf.DataSet = Grid ? Grid->DataSet() : nullptr;
            dbf.ExportToFile(fileName);
        }
        break;
    default:
        break;
    }
    close();
}

void TFrmTranOut::BtnCancelClick()
{
    close();
}

void ShowExportDialog(TQvDBGrid* grid)
{
    // Created on the heap because ExecAndFree frees it; the pointer must not be used after that
    // call. Without a grid the active window becomes the parent.
    auto* dialog = new TFrmTranOut(grid ? grid->window() : QApplication::activeWindow());
    dialog->Grid = grid;
    dialog->RgpFormatClick();
    ExecAndFree(dialog);
}

void RegisterGridExportDialog()
{
    TQvDBGrid::SetExportDialog([](TQvDBGrid* grid) { ShowExportDialog(grid); });
}

void PrintDBGrid(TQvDBGrid* grid, const QString& pageTitle1, const QString& pageTitle2, bool preview,
                 const QStringList& footLines)
{
    // The engine is local, so the titles, foot lines and grid must be set before PreviewOrPrint,
    // and nothing may hold on to the engine once this returns.
    TQvPrintGrid engine;
    engine.PageTitle1 = pageTitle1;
    engine.PageTitle2 = pageTitle2;
    engine.PageFootExpr = footLines;
    engine.SetDBGrid(grid);
    engine.PreviewOrPrint(preview);
}

} // namespace qv
