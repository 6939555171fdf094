/*
 * Carries out the list commands of the browser windows as free functions without state of their
 * own: the caller hands in its module, grids and layout codes on each call. Printing, export and
 * layout commands ask for their right before touching anything, and layouts are stored and read
 * over the business connection.
 */
#include "ledgers/browsers/BrowserParts.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/DBGridEh.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/export/QvExcelExport.h"
#include "platform/report/FormReport.h"
#include "platform/sys/Errors.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace ledgers::browser {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

// A refusal leaves by exception, so callers have no result to test and nothing after the call
// runs.
void requireRight(const QString& module, const char* right)
{
    if (!core::CheckRight(module, QString::fromLatin1(right), true)) sys::Abort();
}

} // namespace

// The bar owns the button and the button owns the menu, so the caller deletes neither. The new
// menu comes back through the reference, ready to be filled with actions.
QToolButton* MenuButton(QToolBar* bar, const QString& text, QMenu*& menu)
{
    auto* button = new QToolButton(bar);
    button->setText(text);
    button->setPopupMode(QToolButton::InstantPopup);
    menu = new QMenu(button);
    button->setMenu(menu);
    bar->addWidget(button);
    return button;
}

void PrintList(const QString& module, report::FormReport& printer, qv::TDBGridEh& grid, const QString& title,
               const QString& dateCaption, bool preview, QWidget* parent)
{
    requireRight(module, "RPrint");
    QFont header(QStringLiteral("宋体"));
    header.setPixelSize(16);
    const QFont plain = grid.font();
    // A4 upright, in millimetres.
    printer.page().width = 210;
    printer.page().height = 297;
    // The two empty lines keep a gap between the centred titles and the date caption.
    printer.headerLines = {
        {core::Session().AcctSettings.ReportTitle, header, Qt::AlignHCenter},
        {title, header, Qt::AlignHCenter},
        {QString(), plain, Qt::AlignLeft},
        {QString(), plain, Qt::AlignLeft},
        {dateCaption, plain, Qt::AlignLeft},
    };
    printer.setGrid(qv::SnapshotOf(grid));
    if (preview)
        printer.preview(parent);
    else
        printer.print(parent);
}

void ExportList(const QString& module, qv::TDBGridEh& grid)
{
    requireRight(module, "RPrint");
    qv::TQvExcelExport().ExportGridEh(QString(), QString(), grid);
}

void SaveLayouts(const QString& module, const qv::TDBGridEh& master, const QString& masterLayout,
                 const qv::TDBGridEh& lines, const QString& lineLayout)
{
    requireRight(module, "RFace");
    framework::SaveLayout(business(), masterLayout, framework::ShownColumnsOf(master));
    if (!lineLayout.isEmpty()) framework::SaveLayout(business(), lineLayout, framework::ShownColumnsOf(lines));
}

void ChooseColumns(const QString& module, qv::TDBGridEh& grid, const QString& layout)
{
    requireRight(module, "RFace");
    // Without a layout code, or when the chooser is left without saving, the grid keeps its
    // columns; unlike a refused right, this returns normally.
    if (layout.isEmpty() || !framework::ChooseTableColumns(layout)) return;
    BuildColumns(grid, layout);
}

void BuildColumns(qv::TDBGridEh& grid, const QString& layout)
{
    framework::BuildGridColumns(grid, business(), layout, framework::LayoutFilter::VisibleAndShown);
}

} // namespace ledgers::browser
