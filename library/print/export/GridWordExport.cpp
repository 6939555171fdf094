/*
 * Builds an RTF document from a grid and hands it to the desktop. ExportToWord chooses the path
 * and owns the file, while WriteWordDocument fills whatever device it is given, so the document
 * can also be produced without a file or a viewer. Title, table and footer go through one
 * RtfWriter, whose header has to come before the first text and whose closing brace has to come
 * last.
 */
#include "library/print/export/GridWordExport.h"

#include "library/grids/QvDBGrid.h"
#include "library/print/export/ExportFiles.h"
#include "library/print/export/GridSnapshots.h"
#include "library/print/export/QvExcelExport.h"
#include "library/print/export/RtfWriter.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/office/ExcelGridExport.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

namespace qv
{

namespace
{

// A4 upright with Word's default margins; the table fills the width between them.
constexpr double kPaperWidth = 210, kPaperLength = 297, kSide = 31.75, kTopBottom = 25.4;
constexpr int kA4 = 9;

QString cellText(const db::Field* f)
{
    // A column without a field still yields an empty cell, so the later cells stay under their
    // headings.
    if (!f) return QString();
    if (f->dataType() == db::FieldType::Boolean) return f->asBoolean() ? QStringLiteral("是") : QStringLiteral("否");
    return f->asString();
}

} // namespace

void WriteWordDocument(QIODevice& out, const QString& title, const QString& footer, TQvDBGrid& grid)
{
    db::DataSet* ds = grid.DataSet();
    const QList<TQvColumn*> shown = ShownColumns(grid);

    const QFont font = grid.font();
    RtfWriter rtf(out);
    RtfPage page;
    page.paperWidth = kPaperWidth;
    page.paperLength = kPaperLength;
    page.paperSizeCode = kA4;
    page.left = page.right = kSide;
    page.top = page.bottom = kTopBottom;
    rtf.WriteHeader(page, RtfWriter::FontListWith({}, {font}));
    rtf.WriteParagraph(title, font);

    // The columns share the width between the margins as they share the grid's width.
    int gridWidth = 0;
    for (TQvColumn* c : shown)
        gridWidth += qMax(1, c->Width());
    // The width between the margins in twips: (210 - 63.5) mm / 25.4 * 1440 is about 8305.
    const double available = (kPaperWidth - 2 * kSide) / 25.4 * 1440;
    QByteArray definition = "\\trowd\\trgaph108\\trleft-108";
    int right = 0;
    for (TQvColumn* c : shown) {
        // \cellx takes a cell's right edge, not its width, so the shares add up: columns of 100
        // and 200 pixels end at 2768 and 8305.
        right += int(available * qMax(1, c->Width()) / qMax(1, gridWidth));
        definition += RtfWriter::CellDefinition(right);
    }
    // Each row repeats the whole definition because RTF keeps it per row. The space or \cell that
    // starts a cell also ends the last control word of the font spec.
    auto row = [&](const QStringList& cells) {
        QByteArray line = definition + "\r\n\\pard\\intbl" + rtf.FontSpec(font);
        for (const QString& text : cells)
            line += RtfWriter::Cell(text);
        rtf.WriteControl(line + "\\row");
    };
    if (!shown.isEmpty()) {
        QStringList header;
        for (TQvColumn* c : shown)
            header << PrintedTitle(*c);
        row(header);
        // Without an open data set the table consists of its header row.
        if (ds && ds->isActive())
            ForEachRecord(*ds, [&] {
                QStringList cells;
                for (TQvColumn* c : shown)
                    cells << cellText(c->Field());
                row(cells);
            });
    }
    // \pard drops \intbl, so the footer stands below the table and not inside it.
    rtf.WriteControl("\\pard\\par");
    rtf.WriteParagraph(footer, font);
    rtf.Finish();
}

bool ExportToWord(const QString& title, const QString& footer, TQvDBGrid* grid)
{
    if (!grid) return false;
    const QString path = office::ExcelGridExport::newExportPath(WindowCaption(*grid), QStringLiteral("rtf"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw sys::Error(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // QSaveFile puts the file in place at commit(), so an exception thrown while writing leaves no
    // partial document under this name.
    WriteWordDocument(file, title, footer, *grid);
    if (!file.commit())
        throw sys::Error(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    if (ui::DialogService::openExternal(QUrl::fromLocalFile(path))) return true;
    ui::DialogService::messageBox(QStringLiteral("信息"),
                                  QStringLiteral("WORD没有正确安装！\n文档已保存在: ") + QDir::toNativeSeparators(path),
                                  QMessageBox::Information);
    return false;
}

} // namespace qv
