/*
 * Lets the user edit a copy of a report template in a window with a toolbar, a drawing canvas and
 * a two-column property grid, then write it to disk. The canvas holds a reference to the same
 * template, so toolbar commands, mouse drags and grid edits all work on one object. What a command
 * acts on comes from the canvas's selection, a pair of band and item indices. After adding or
 * removing something, the code tells the canvas first, then selects, then marks the template
 * changed. The grid is filled by properties() and written back by setProperty(), which are tied
 * together by the row captions. Bad input is raised as sys::Error, and the modified flag decides
 * whether closing asks to save.
 */
#include "platform/report/DesignerDialog.h"

#include "platform/report/DesignCanvas.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportFile.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

QString yesNo(bool b)
{
    return b ? QStringLiteral("是") : QStringLiteral("否");
}

// Reads back what yesNo() shows, and also takes true/false in either case and 1/0, so " TRUE "
// gives true. Other text, empty included, throws, which happens before the caller assigns its
// flag.
bool parseYesNo(const QString& v)
{
    const QString t = v.trimmed();
    if (t == u"是" || t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || t == u"1") return true;
    if (t == u"否" || t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || t == u"0") return false;
    throw sys::Error(QStringLiteral("请填“是”或“否”。"));
}

// Both limits are allowed values. The number is read in the C locale whatever the system's
// settings, so "1.5" passes and "1,5" is refused. The font size and line width use it too, with
// their own limits.
double parseMm(const QString& v, double lo = 0, double hi = 5000)
{
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok || d < lo || d > hi) throw sys::Error(QStringLiteral("“%1”不是%2到%3之间的数。").arg(v).arg(lo).arg(hi));
    return d;
}

QString num(double d)
{
    // Eight significant digits without trailing zeros: 210.0 shows as "210" and 12.300000000000001
    // as "12.3", so rounding noise from drags and sums stays out of the grid.
    return QString::number(d, 'g', 8);
}

// Left is the fallback, so an alignment with no horizontal flag also reads as left. The three
// words are the ones setProperty() accepts.
QString hAlign(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return QStringLiteral("中");
    if (a & Qt::AlignRight) return QStringLiteral("右");
    return QStringLiteral("左");
}

// Here the middle is the fallback, covering both AlignVCenter and an alignment with no vertical
// flag.
QString vAlign(Qt::Alignment a)
{
    if (a & Qt::AlignTop) return QStringLiteral("上");
    if (a & Qt::AlignBottom) return QStringLiteral("下");
    return QStringLiteral("中");
}

// The letters come out in the fixed order l, t, r, b, however they were typed: "br" is shown as
// "rb". No borders gives an empty string.
QString borders(int b)
{
    QString s;
    if (b & LeftBorder) s += u'l';
    if (b & TopBorder) s += u't';
    if (b & RightBorder) s += u'r';
    if (b & BottomBorder) s += u'b';
    return s;
}

// With allowNone, empty text gives an invalid QColor, which stands for no fill. The leading # is
// demanded because QColor::fromString also knows names such as "red"; the short form "#f00" passes
// and shows afterwards as "#ff0000".
QColor parseColor(const QString& v, bool allowNone)
{
    const QString t = v.trimmed();
    if (t.isEmpty() && allowNone) return QColor();
    const QColor c = QColor::fromString(t);
    if (!t.startsWith(u'#') || !c.isValid()) throw sys::Error(QStringLiteral("颜色请写成#RRGGBB，例如#000000。"));
    return c;
}

// The text editor of a text item: a multi-line edit with OK and Cancel.
class TextEditDialog : public QDialog {
public:
    explicit TextEditDialog(const QString& text, QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("编辑文本"));
        edit = new QPlainTextEdit(text, this);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // Set by hand so that the captions stay the same whichever Qt translation is loaded.
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        auto* hint = new QLabel(QStringLiteral("字段写成[数据集.\"字段\"]，表达式写在[ ]中，如[SUM(Rprintdlt.\"金额\")]、[PAGE#]。"), this);
        hint->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(hint);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        resize(420, 240);
    }
    // Owned by the dialog through its parent. The caller reads the text after exec() returns,
    // while the dialog object still exists.
    QPlainTextEdit* edit;
};

} // namespace

// m_t is a copy, so the caller's template stays as it was whatever is done here; edits leave the
// dialog through saveTo().
DesignerDialog::DesignerDialog(const ReportTemplate& t, const QString& fileName, QWidget* parent)
    : QDialog(parent), m_t(t), m_fileName(fileName)
{
    // Must come before the canvas is used: a selection is an index into the band list, and sorting
    // later would make it point at another band.
    m_t.sortBands();
    setFont(ui::songTi(9));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1100, 720);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setStyleSheet(QStringLiteral("QToolBar { background: %1; border: none; }").arg(ui::colors::ButtonBar.name()));
    // The handlers throw sys::Error, and Qt doesn't support exceptions passing through its signal
    // code, hence ui::onEvent in place of a plain connect.
    auto action = [this, bar](const QString& text, void (DesignerDialog::*handler)()) {
        QAction* a = bar->addAction(text);
        ui::onEvent(a, &QAction::triggered, this, handler);
        return a;
    };
    action(QStringLiteral("保存"), &DesignerDialog::SaveClick);
    action(QStringLiteral("另存为"), &DesignerDialog::SaveAsClick);
    bar->addSeparator();
    action(QStringLiteral("文本"), &DesignerDialog::AddTextClick);
    action(QStringLiteral("线条"), &DesignerDialog::AddLineClick);
    action(QStringLiteral("方框"), &DesignerDialog::AddFrameClick);
    action(QStringLiteral("图片"), &DesignerDialog::AddPictureClick);
    auto* bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("带区"));
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto* bandMenu = new QMenu(bandButton);
    // Relies on the band types being numbered without gaps from ReportTitle to PageFooter; a type
    // outside that range gets no menu entry. The type is captured by value because the action
    // fires long after the loop has ended.
    for (int type = int(BandType::ReportTitle); type <= int(BandType::PageFooter); ++type) {
        QAction* a = bandMenu->addAction(bandTypeCaption(BandType(type)));
        ui::onEvent(a, &QAction::triggered, this, [this, type] { AddBand(BandType(type)); });
    }
    bandButton->setMenu(bandMenu);
    bar->addWidget(bandButton);
    action(QStringLiteral("编辑文本"), &DesignerDialog::EditTextClick);
    action(QStringLiteral("删除"), &DesignerDialog::DeleteClick);
    bar->addSeparator();
    action(QStringLiteral("关闭"), &DesignerDialog::CloseClick);

    // Created without a parent: the scroll area takes ownership in setWidget(), and the splitter
    // then takes the scroll area and the table.
    m_canvas = new DesignCanvas(m_t);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Mid);

    m_props = new QTableWidget(0, 2);
    m_props->setHorizontalHeaderLabels({QStringLiteral("属性"), QStringLiteral("值")});
    m_props->verticalHeader()->hide();
    m_props->horizontalHeader()->setStretchLastSection(true);
    m_props->setColumnWidth(0, 80);
    m_props->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* split = new QSplitter;
    split->addWidget(scroll);
    split->addWidget(m_props);
    // The canvas side takes the extra width when the window grows; the property side has stretch 0
    // and keeps its size.
    split->setStretchFactor(0, 1);
    split->setSizes({820, 280});

    m_status = new QLabel(QStringLiteral("拖动项目可移动，拖动控制点可改变大小，拖动带区下边可改变带区高度；双击文本可编辑。"));
    m_status->setContentsMargins(6, 2, 6, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    connect(m_canvas, &DesignCanvas::selectionChanged, this, [this] { refreshProperties(); });
    // The canvas has already written the drag into m_t by now, so what remains is to set the flag
    // and show the new numbers.
    connect(m_canvas, &DesignCanvas::changed, this, [this] {
        markChanged();
        refreshProperties();
    });
    // The signal's indices are dropped because EditTextClick() works on the canvas's selection;
    // the item has to be selected before this fires.
    ui::onEvent(m_canvas, &DesignCanvas::itemDoubleClicked, this, [this](int, int) { EditTextClick(); });
    // Also fires while refreshProperties() fills the table; propertyEdited() sorts those calls out
    // by m_filling.
    connect(m_props, &QTableWidget::cellChanged, this, [this](int row, int column) {
        ui::runHandler([&] { propertyEdited(row, column); });
    });
    refreshProperties();
    updateCaption();
}

void DesignerDialog::updateCaption()
{
    QString caption = QStringLiteral("报表设计");
    if (!m_fileName.isEmpty()) caption += QStringLiteral(" - ") + QFileInfo(m_fileName).fileName();
    if (m_modified) caption += QStringLiteral(" *");
    setWindowTitle(caption);
}

void DesignerDialog::markChanged()
{
    m_modified = true;
    updateCaption();
}

// Picks the band for a new item: the selected one, also when an item inside it is selected, else
// the first data band, else the first band. Returns -1 when there are no bands at all.
int DesignerDialog::targetBand() const
{
    if (m_canvas->selectedBand() >= 0) return m_canvas->selectedBand();
    for (int b = 0; b < m_t.bands.size(); ++b)
        if (isDataBand(m_t.bands[b].type)) return b;
    return m_t.bands.isEmpty() ? -1 : 0;
}

void DesignerDialog::addItem(ReportItem item)
{
    int band = targetBand();
    // An empty template gets a master data band first. AddBand() also selects it, so the second
    // call to targetBand() returns its index.
    if (band < 0) {
        AddBand(BandType::MasterData);
        band = targetBand();
    }
    // Indexed by the value of ItemKind, so the order must match the enum, and a new kind needs an
    // entry here or the lookup reads past the end.
    static const char* prefixes[] = {"Text", "Line", "Frame", "Picture"};
    item.name = m_t.uniqueName(QString::fromLatin1(prefixes[int(item.kind)]));
    m_t.bands[band].items.append(item);
    // The canvas hears of the new item before it is asked to select it. The item was appended, so
    // its index is the size less one.
    m_canvas->templateChanged();
    m_canvas->select(band, int(m_t.bands[band].items.size()) - 1);
    markChanged();
}

void DesignerDialog::AddTextClick()
{
    ReportItem i;
    i.kind = ItemKind::Text;
    i.rect = QRectF(2, 1, 30, 6);
    i.text = QStringLiteral("文本");
    addItem(i);
}

void DesignerDialog::AddLineClick()
{
    ReportItem i;
    i.kind = ItemKind::Line;
    // Zero height makes a horizontal line, 40 mm long.
    i.rect = QRectF(2, 1, 40, 0);
    addItem(i);
}

void DesignerDialog::AddFrameClick()
{
    ReportItem i;
    i.kind = ItemKind::Frame;
    i.rect = QRectF(2, 1, 30, 10);
    addItem(i);
}

// Cancelling the file dialog, an unreadable file and an undecodable picture all leave before
// addItem(), so the template is unchanged in those cases.
void DesignerDialog::AddPictureClick()
{
    const QString path = ui::DialogService::getOpenFileName(this, QStringLiteral("选择图片"), QString(),
                                                            QStringLiteral("图片 (*.jpg *.jpeg *.bmp *.png)"));
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw sys::Error(QStringLiteral("无法打开图片“%1”。").arg(path));
    ReportItem i;
    i.kind = ItemKind::Picture;
    // The file's own bytes are kept beside the decoded picture.
    i.pictureData = f.readAll();
    if (!i.picture.loadFromData(i.pictureData)) throw sys::Error(QStringLiteral("“%1”不是JPEG、BMP或PNG图片。").arg(path));
    // Pixels become millimetres at 96 per inch, then the size is fitted into 40 by 30 with its
    // proportions kept. 960x480 pixels is 254x127 mm and becomes 40x20; small pictures are
    // enlarged, so 96x96 pixels becomes 30x30.
    const QSizeF mm = QSizeF(i.picture.size()) * 25.4 / 96.0;
    i.rect = QRectF(QPointF(2, 1), mm.scaled(QSizeF(40, 30), Qt::KeepAspectRatio));
    addItem(i);
}

void DesignerDialog::AddBand(BandType type)
{
    // Group bands may occur several times, other types once. The check comes before the template
    // is touched.
    const bool single = !isGroupBand(type);
    if (single && m_t.band(type)) throw sys::Error(QStringLiteral("报表中已有%1带区。").arg(bandTypeCaption(type)));
    ReportBand b;
    b.type = type;
    b.name = m_t.uniqueName(bandTypeName(type).left(1).toUpper() + bandTypeName(type).mid(1));
    b.height = isDataBand(type) ? 7 : 10;
    // setProperty() refuses a blank condition, so a new group header starts with one filled in.
    if (type == BandType::MasterGroupHeader || type == BandType::DetailGroupHeader) b.condition = QStringLiteral("''");
    m_t.bands.append(b);
    m_t.sortBands();
    // Sorting may have moved the new band away from the end, so its index is looked up by the name
    // uniqueName() just gave it.
    int index = 0;
    for (int i = 0; i < m_t.bands.size(); ++i)
        if (m_t.bands[i].name == b.name) index = i;
    m_canvas->templateChanged();
    m_canvas->select(index, -1);
    markChanged();
}

// Removes an item at once and an empty band at once, but asks before removing a band that still
// has items, with Cancel as the default button. With the page selected it does nothing.
void DesignerDialog::DeleteClick()
{
    const int band = m_canvas->selectedBand();
    const int item = m_canvas->selectedItem();
    if (band < 0) return;
    if (item >= 0) {
        m_t.bands[band].items.removeAt(item);
        m_canvas->templateChanged();
        // The old item index now belongs to the next item or lies past the end, so the selection
        // falls back to the band.
        m_canvas->select(band, -1);
    } else {
        if (!m_t.bands[band].items.isEmpty() &&
            ui::DialogService::messageBox(QStringLiteral("提示！"),
                                          QStringLiteral("是否删除带区“%1”及其中的项目？").arg(m_t.bands[band].name),
                                          QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                                          QMessageBox::Cancel, this) != QMessageBox::Ok)
            return;
        m_t.bands.removeAt(band);
        m_canvas->templateChanged();
        m_canvas->select(-1, -1);
    }
    markChanged();
}

void DesignerDialog::EditTextClick()
{
    const int band = m_canvas->selectedBand();
    const int item = m_canvas->selectedItem();
    // The indices are tested first, since -1 for the page or the band itself must not reach the
    // lists.
    if (band < 0 || item < 0 || m_t.bands[band].items[item].kind != ItemKind::Text) return;
    TextEditDialog dialog(m_t.bands[band].items[item].text, this);
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    // Goes through setProperty() so that text typed here gets the same check, repaint and grid
    // refresh as text typed in the grid.
    setProperty(QStringLiteral("文本"), dialog.edit->toPlainText());
}

// Reports failure by exception; when it returns, the result is true. The name and flags change
// after both calls have succeeded, so a failed save leaves the template marked as modified under
// its old name.
bool DesignerDialog::saveTo(const QString& path)
{
    ReportFile::validate(m_t, QFileInfo(path).fileName());
    ReportFile::save(m_t, path);
    m_fileName = path;
    m_modified = false;
    // Stays set through later edits, unlike m_modified. The Close button ends in reject() even
    // after a save, so the dialog's result code doesn't show that one took place.
    m_savedOnce = true;
    updateCaption();
    return true;
}

void DesignerDialog::SaveClick()
{
    if (m_fileName.isEmpty()) {
        // Cancelling there returns normally with m_modified still set, which done() uses to notice
        // it.
        SaveAsClick();
        return;
    }
    saveTo(m_fileName);
}

void DesignerDialog::SaveAsClick()
{
    QString path = ui::DialogService::getSaveFileName(this, QStringLiteral("保存报表"), m_fileName,
                                                      QStringLiteral("报表文件 (*.rmf)"));
    if (path.isEmpty()) return;
    // Added when the name has no suffix: "a" becomes "a.rmf", while "a.txt" is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".rmf");
    saveTo(path);
}

void DesignerDialog::CloseClick()
{
    reject();
}

// Accept, reject, Escape and the window's close button all end up here, so the question is asked
// in one place. Returning without calling QDialog::done() keeps the window open.
void DesignerDialog::done(int result)
{
    if (m_modified) {
        const auto answer = ui::DialogService::messageBox(
            QStringLiteral("提示！"), QStringLiteral("报表格式已修改，是否保存？"), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, this);
        if (answer == QMessageBox::Cancel) return;
        // A save that throws makes runHandler return false, and the window stays open with the
        // edits intact.
        if (answer == QMessageBox::Yes && !ui::runHandler([this] { SaveClick(); })) return;
        if (answer == QMessageBox::Yes && m_modified) return; // the save dialog was cancelled
    }
    QDialog::done(result);
}

void DesignerDialog::keyPressEvent(QKeyEvent* event)
{
    // The focus test keeps Delete pressed in the property grid from removing the selected item.
    // Other keys go on to QDialog, which closes on Escape.
    if (event->key() == Qt::Key_Delete && m_canvas->hasFocus()) {
        ui::runHandler([this] { DeleteClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Builds the grid rows for the selected page, band or item afresh from the template on each call.
// The captions serve as keys: a new row needs a branch with the same caption in setProperty().
QList<std::pair<QString, QString>> DesignerDialog::properties() const
{
    QList<std::pair<QString, QString>> p;
    const int band = m_canvas->selectedBand();
    const int item = m_canvas->selectedItem();
    if (band < 0) {
        const PageSettings& g = m_t.page;
        p = {{QStringLiteral("标题"), m_t.title},
             {QStringLiteral("纸宽"), num(g.width)},
             {QStringLiteral("纸高"), num(g.height)},
             {QStringLiteral("方向"), g.landscape ? QStringLiteral("横向") : QStringLiteral("纵向")},
             {QStringLiteral("左边距"), num(g.left)},
             {QStringLiteral("上边距"), num(g.top)},
             {QStringLiteral("右边距"), num(g.right)},
             {QStringLiteral("下边距"), num(g.bottom)}};
        return p;
    }
    const ReportBand& b = m_t.bands[band];
    if (item < 0) {
        p = {{QStringLiteral("名称"), b.name}, {QStringLiteral("类型"), bandTypeCaption(b.type)},
             {QStringLiteral("高度"), num(b.height)}};
        // From here on the rows depend on the band type, so the grid offers just the settings
        // listed for that type.
        if (isDataBand(b.type)) p.append({QStringLiteral("数据集"), b.dataSet});
        if (b.type == BandType::DetailData) {
            p.append({QStringLiteral("主字段"), b.masterField});
            p.append({QStringLiteral("明细字段"), b.detailField});
        }
        if (b.type == BandType::MasterGroupHeader || b.type == BandType::DetailGroupHeader) {
            p.append({QStringLiteral("分组条件"), b.condition});
            p.append({QStringLiteral("分组换页"), yesNo(b.startNewPage)});
        }
        if (b.type == BandType::MasterHeader || b.type == BandType::DetailHeader)
            p.append({QStringLiteral("每页重复"), yesNo(b.repeatOnNewPage)});
        if (b.type == BandType::PageHeader || b.type == BandType::PageFooter)
            p.append({QStringLiteral("首页打印"), yesNo(b.printOnFirstPage)});
        return p;
    }
    const ReportItem& i = b.items[item];
    p = {{QStringLiteral("名称"), i.name},
         {QStringLiteral("左"), num(i.rect.x())},
         {QStringLiteral("上"), num(i.rect.y())},
         {QStringLiteral("宽"), num(i.rect.width())},
         {QStringLiteral("高"), num(i.rect.height())}};
    if (i.kind == ItemKind::Text) {
        p.append({QStringLiteral("文本"), i.text});
        p.append({QStringLiteral("字体"), i.fontFamily});
        p.append({QStringLiteral("字号"), num(i.fontSize)});
        p.append({QStringLiteral("粗体"), yesNo(i.bold)});
        p.append({QStringLiteral("斜体"), yesNo(i.italic)});
        p.append({QStringLiteral("下划线"), yesNo(i.underline)});
        p.append({QStringLiteral("对齐"), hAlign(i.alignment)});
        p.append({QStringLiteral("垂直对齐"), vAlign(i.alignment)});
        p.append({QStringLiteral("自动换行"), yesNo(i.wordWrap)});
        p.append({QStringLiteral("可伸展"), yesNo(i.stretch)});
        p.append({QStringLiteral("格式"), i.format});
        p.append({QStringLiteral("边框"), borders(i.borders)});
        // No fill shows as an empty cell, and emptying the cell sets no fill again through
        // parseColor().
        p.append({QStringLiteral("背景色"), i.fill.isValid() ? i.fill.name() : QString()});
    }
    if (i.kind == ItemKind::Picture) p.append({QStringLiteral("保持比例"), yesNo(i.keepAspect)});
    if (i.kind != ItemKind::Picture) {
        p.append({QStringLiteral("线宽"), num(i.lineWidth)});
        p.append({QStringLiteral("颜色"), i.color.name()});
    }
    return p;
}

// Returns an empty string both for a caption the selection doesn't have and for a property that is
// blank.
QString DesignerDialog::property(const QString& caption) const
{
    for (const auto& [name, value] : properties())
        if (name == caption) return value;
    return QString();
}

void DesignerDialog::refreshProperties()
{
    // Setting cells fires cellChanged. Without this flag, filling the grid would be taken for user
    // edits, and setProperty() would start another refresh.
    m_filling = true;
    const auto props = properties();
    m_props->setRowCount(int(props.size()));
    for (int r = 0; r < props.size(); ++r) {
        auto* name = new QTableWidgetItem(props[r].first);
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(ui::colors::ButtonBar);
        auto* value = new QTableWidgetItem(props[r].second);
        // The band type has no branch in setProperty(), so its cell can't be edited.
        if (props[r].first == u"类型") value->setFlags(Qt::ItemIsEnabled);
        // The table takes ownership of the new cells and deletes the ones they replace.
        m_props->setItem(r, 0, name);
        m_props->setItem(r, 1, value);
    }
    m_filling = false;
}

void DesignerDialog::propertyEdited(int row, int column)
{
    if (m_filling || column != 1) return;
    // Both texts are copied out first, because setProperty() refreshes the grid and that deletes
    // these cells.
    const QString caption = m_props->item(row, 0)->text();
    const QString value = m_props->item(row, 1)->text();
    try {
        setProperty(caption, value);
    } catch (...) {
        // Puts the stored value back in place of the rejected text, then passes the error on to
        // runHandler.
        refreshProperties();
        throw;
    }
}

// Both the grid and EditTextClick() change properties here. The parse helpers throw before their
// value is assigned, and an exception also skips the three calls at the end, so a refused value
// doesn't mark the template as changed.
void DesignerDialog::setProperty(const QString& caption, const QString& value)
{
    const int band = m_canvas->selectedBand();
    const int item = m_canvas->selectedItem();
    const QString& c = caption;
    if (band < 0) {
        // Size, direction and margins are changed in a copy, because a value fine by itself may
        // leave no printable area together with the others. The copy is stored after that check.
        PageSettings g = m_t.page;
        if (c == u"标题") m_t.title = value;
        else if (c == u"纸宽") g.width = parseMm(value, 10);
        else if (c == u"纸高") g.height = parseMm(value, 10);
        else if (c == u"方向") {
            if (value != u"横向" && value != u"纵向") throw sys::Error(QStringLiteral("请填“纵向”或“横向”。"));
            g.landscape = value == u"横向";
        } else if (c == u"左边距") g.left = parseMm(value, 0, 500);
        else if (c == u"上边距") g.top = parseMm(value, 0, 500);
        else if (c == u"右边距") g.right = parseMm(value, 0, 500);
        else if (c == u"下边距") g.bottom = parseMm(value, 0, 500);
        if (g.printableWidth() < 10 || g.printableHeight() < 10) throw sys::Error(QStringLiteral("页边距太大，没有可打印的区域。"));
        m_t.page = g;
    } else if (item < 0) {
        ReportBand& b = m_t.bands[band];
        if (c == u"名称") {
            if (value.trimmed().isEmpty()) throw sys::Error(QStringLiteral("带区名称不能为空。"));
            b.name = value.trimmed();
        } else if (c == u"高度") b.height = parseMm(value);
        else if (c == u"数据集") b.dataSet = value.trimmed();
        else if (c == u"主字段") b.masterField = value.trimmed();
        else if (c == u"明细字段") b.detailField = value.trimmed();
        else if (c == u"分组条件") {
            if (value.trimmed().isEmpty()) throw sys::Error(QStringLiteral("分组条件不能为空。"));
            // Parsed as a check, with the result dropped; if this throws, the old condition stays.
            Expression::parse(value.trimmed());
            b.condition = value.trimmed();
        } else if (c == u"分组换页") b.startNewPage = parseYesNo(value);
        else if (c == u"每页重复") b.repeatOnNewPage = parseYesNo(value);
        else if (c == u"首页打印") b.printOnFirstPage = parseYesNo(value);
    } else {
        ReportItem& i = m_t.bands[band].items[item];
        if (c == u"名称") i.name = value.trimmed();
        else if (c == u"左") i.rect.moveLeft(parseMm(value));
        else if (c == u"上") i.rect.moveTop(parseMm(value));
        else if (c == u"宽") i.rect.setWidth(parseMm(value));
        else if (c == u"高") i.rect.setHeight(parseMm(value));
        else if (c == u"文本") {
            // As with the group condition, the result is dropped and an exception leaves the old
            // text in place.
            parseTextTemplate(value);
            i.text = value;
        }
        else if (c == u"字体") i.fontFamily = value.trimmed().isEmpty() ? QStringLiteral("宋体") : value.trimmed();
        else if (c == u"字号") i.fontSize = parseMm(value, 1, 200);
        else if (c == u"粗体") i.bold = parseYesNo(value);
        else if (c == u"斜体") i.italic = parseYesNo(value);
        else if (c == u"下划线") i.underline = parseYesNo(value);
        else if (c == u"对齐") {
            // An unknown word falls to AlignLeft here, but the next line throws before it can be
            // stored.
            Qt::Alignment h = value == u"中" ? Qt::AlignHCenter : value == u"右" ? Qt::AlignRight : Qt::AlignLeft;
            if (value != u"左" && value != u"中" && value != u"右") throw sys::Error(QStringLiteral("请填“左”、“中”或“右”。"));
            // The mask keeps the vertical half: bottom right with "中" entered becomes bottom
            // centre.
            i.alignment = (i.alignment & Qt::AlignVertical_Mask) | h;
        } else if (c == u"垂直对齐") {
            Qt::Alignment v = value == u"上" ? Qt::AlignTop : value == u"下" ? Qt::AlignBottom : Qt::AlignVCenter;
            if (value != u"上" && value != u"中" && value != u"下") throw sys::Error(QStringLiteral("请填“上”、“中”或“下”。"));
            i.alignment = (i.alignment & Qt::AlignHorizontal_Mask) | v;
        } else if (c == u"自动换行") i.wordWrap = parseYesNo(value);
        else if (c == u"可伸展") i.stretch = parseYesNo(value);
        else if (c == u"格式") i.format = value.trimmed();
        else if (c == u"边框") {
            // Collected in a local so that a wrong letter midway, as in "ltx", leaves the old
            // borders alone. Repeats do no harm, capitals are refused and empty text clears all
            // four.
            int b = NoBorder;
            for (const QChar ch : value.trimmed()) {
                if (ch == u'l') b |= LeftBorder;
                else if (ch == u't') b |= TopBorder;
                else if (ch == u'r') b |= RightBorder;
                else if (ch == u'b') b |= BottomBorder;
                else throw sys::Error(QStringLiteral("边框用l、t、r、b表示左、上、右、下，例如ltrb。"));
            }
            i.borders = b;
        } else if (c == u"背景色") i.fill = parseColor(value, true);
        else if (c == u"线宽") i.lineWidth = parseMm(value, 0, 20);
        else if (c == u"颜色") i.color = parseColor(value, false);
        else if (c == u"保持比例") i.keepAspect = parseYesNo(value);
    }
    // The sizes on the canvas may have changed, but no index has, so the selection stays as it is.
    m_canvas->templateChanged();
    markChanged();
    // Shows the value as stored rather than as typed: "true" turns into "是" and "12.50" into
    // "12.5".
    refreshProperties();
}

} // namespace report
