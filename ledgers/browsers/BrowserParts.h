#pragma once
// What the two bill browsers (goods bills and money bills) share of their window: the toolbar's
// drop-down buttons, the printed list with its page header, the Excel export and the layouts of
// their two grids, so that both print, export and keep their columns alike.
//
// What it keeps true:
// - Printing and exporting ask RPrint, saving and choosing columns RFace on the browser's own
//   module; a refusal shows the rights message and abandons the handler.

#include <QString>

class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace qv {
class TDBGridEh;
}
namespace report {
class FormReport;
}

namespace ledgers::browser {

// A toolbar button that drops its own menu at once.
QToolButton* MenuButton(QToolBar* bar, const QString& text, QMenu*& menu);

// The master list printed (or previewed) under the report title, the print title and the date
// caption.
void PrintList(const QString& module, report::FormReport& printer, qv::TDBGridEh& grid, const QString& title,
               const QString& dateCaption, bool preview, QWidget* parent);
// "导入Excel": the master list into a workbook.
void ExportList(const QString& module, qv::TDBGridEh& grid);
// "界面保存": each grid's widths and order under its own layout code (an empty code: none).
void SaveLayouts(const QString& module, const qv::TDBGridEh& master, const QString& masterLayout,
                 const qv::TDBGridEh& lines, const QString& lineLayout);
// "上表格控制" / "下表格控制": the layout's columns chosen, the grid rebuilt when they were saved.
void ChooseColumns(const QString& module, qv::TDBGridEh& grid, const QString& layout);
// The grid's columns from its layout.
void BuildColumns(qv::TDBGridEh& grid, const QString& layout);

} // namespace ledgers::browser
