/*
 * Runs a three-page dialog: the source file is read into tblImportData, previewed, and its columns
 * are mapped onto the target's columns in tblSetFields, after which the descendant's RunImport
 * works from both tables. The constructor builds the pages but no mapping rows, since these depend
 * on TargetGrid, which is set on the finished object; AfterLocalise loads them. BtNextClick drives
 * the way forward, reading the source when page one is left and importing on the last page.
 * RunImportWizard wraps the modal run and settles who frees the dialog.
 */
#include "framework/imports/ImportWizard.h"

#include "core/Artwork.h"
#include "core/uBaseD.h"
#include "core/uFunction.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/pads/QvEdit.h"
#include "platform/dbase/LoadDbfTable.h"
#include "platform/office/LoadExcelSheet.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace framework
{

namespace
{

// Digits only, with the calculator on its button.
qv::TQvEdit* numberEdit(QWidget* parent, int value)
{
    auto* edit = new qv::TQvEdit(parent);
    edit->SetDataType(qv::TEditDataType::edtNumber);
    edit->ValidChars = QStringLiteral("1234567890");
    edit->setText(QString::number(value));
    edit->setFixedWidth(76);
    return edit;
}

// Text that is empty, not a whole number or too large for an int gives the fallback, so a cleared
// edit behaves like its preset.
int numberOf(const QLineEdit* edit, int fallback)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : fallback;
}

qv::TQvColumn* addColumn(qv::TQvDBGrid* grid, const char* field, const QString& title, int width)
{
    qv::TQvColumn* c = grid->Columns()->Add();
    c->SetFieldName(QString::fromLatin1(field));
    c->Title()->SetCaption(title);
    c->SetWidth(width);
    return c;
}

} // namespace

ImportWizard::ImportWizard(QWidget* parent) : qv::TFrmDlgBase(parent)
{
    setWindowTitle(QStringLiteral("数据导入"));
    resize(620, 440);

    tblImportData.name = QStringLiteral("tblImportData");
    tblSetFields.name = QStringLiteral("tblSetFields");
    // These names tie three places together: the columns of DBGrid2, the fields AddMappingRow
    // writes, and the members of ImportField. Renaming one means renaming it in each of them.
    tblSetFields.addFieldDef(QStringLiteral("FieldName"), qv::TFieldType::ftString, 30);
    tblSetFields.addFieldDef(QStringLiteral("CFieldName"), qv::TFieldType::ftString, 30);
    tblSetFields.addFieldDef(QStringLiteral("PreValue"), qv::TFieldType::ftString, 20);
    tblSetFields.addFieldDef(QStringLiteral("SFieldName"), qv::TFieldType::ftString, 30);
    tblSetFields.addFieldDef(QStringLiteral("DefaultValue"), qv::TFieldType::ftString, 30);
    tblSetFields.open();
    DsImportData.setDataSet(&tblImportData);
    DsSetFields.setDataSet(&tblSetFields);

    auto* client = new QVBoxLayout(PnlClient);
    client->setContentsMargins(8, 8, 8, 8);
    Notebook1 = new QStackedWidget(PnlClient);
    client->addWidget(Notebook1, 1);

    // Page 1: the source.
    ImportType = new QWidget;
    ImportType->setObjectName(QStringLiteral("ImportType"));
    auto* typeLayout = new QVBoxLayout(ImportType);
    auto* kinds = new QGroupBox(ImportType);
    auto* kindRow = new QHBoxLayout(kinds);
    RbExcel = new QRadioButton(QStringLiteral("Excel"), kinds);
    RbDbf = new QRadioButton(QStringLiteral("DBF"), kinds);
    RbSystem = new QRadioButton(QStringLiteral("本系统格式"), kinds);
    RbExcel->setChecked(true);
    kindRow->addWidget(RbExcel);
    kindRow->addWidget(RbDbf);
    kindRow->addWidget(RbSystem);
    // These kinds are shown but disabled, so the checked button is one of the three above, and
    // readSource and BtFileClick need to tell only those apart.
    for (const char* other : {"Word", "HTML", "Txt"}) {
        auto* rb = new QRadioButton(QString::fromLatin1(other), kinds);
        rb->setEnabled(false);
        kindRow->addWidget(rb);
    }
    kindRow->addStretch(1);
    typeLayout->addWidget(kinds);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("选择源文件:"), ImportType));
    EditFile = new qv::TQvEdit(ImportType);
    EditFile->Button()->SetGlyph(core::ArtworkImage(QStringLiteral("import.folder")));
    EditFile->Button()->SetVisible(true);
    EditFile->Button()->Hint = QStringLiteral("请点击此按钮选定或设定数据...");
    EditFile->OnButtonClick = [this](qv::TQvEdit*) { BtFileClick(); };
    fileRow->addWidget(EditFile, 1);
    typeLayout->addLayout(fileRow);
    auto* excel = new QGroupBox(QStringLiteral("Excel"), ImportType);
    auto* excelGrid = new QGridLayout(excel);
    // The presets 1, 30, 1 and 20 are repeated as fallbacks in readSource; change them together.
    EditStartRow = numberEdit(excel, 1);
    EditRowCount = numberEdit(excel, 30);
    EditStartCol = numberEdit(excel, 1);
    EditColCount = numberEdit(excel, 20);
    excelGrid->addWidget(new QLabel(QStringLiteral("开始行："), excel), 0, 0);
    excelGrid->addWidget(EditStartRow, 0, 1);
    excelGrid->addWidget(new QLabel(QStringLiteral("估计行数:"), excel), 0, 2);
    excelGrid->addWidget(EditRowCount, 0, 3);
    excelGrid->addWidget(new QLabel(QStringLiteral("开始列："), excel), 1, 0);
    excelGrid->addWidget(EditStartCol, 1, 1);
    excelGrid->addWidget(new QLabel(QStringLiteral("估计列数："), excel), 1, 2);
    excelGrid->addWidget(EditColCount, 1, 3);
    excelGrid->setColumnStretch(4, 1);
    typeLayout->addWidget(excel);
    typeLayout->addStretch(1);
    Notebook1->addWidget(ImportType);

    // Page 2: the preview.
    PreData = new QWidget;
    PreData->setObjectName(QStringLiteral("PreData"));
    auto* preLayout = new QVBoxLayout(PreData);
    preLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new qv::TQvDBGrid(PreData);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DsImportData);
    preLayout->addWidget(DBGrid1);
    Notebook1->addWidget(PreData);

    // Page 3: the mapping.
    SetField = new QWidget;
    SetField->setObjectName(QStringLiteral("SetField"));
    auto* setLayout = new QVBoxLayout(SetField);
    setLayout->setContentsMargins(0, 0, 0, 0);
    auto* noteRow = new QHBoxLayout;
    LbNote = new QLabel(QStringLiteral("注意：请选择相应的导入字段对应字段描述列！"), SetField);
    ChkCover = new QCheckBox(QStringLiteral("覆盖"), SetField);
    noteRow->addWidget(LbNote, 1);
    noteRow->addWidget(ChkCover);
    setLayout->addLayout(noteRow);
    DBGrid2 = new qv::TQvDBGrid(SetField);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->Columns()->BeginUpdate();
    // The target column's name is hidden but must stay in the row, as the import finds the column
    // by it. The user sees the read-only title instead and edits the remaining three columns.
    addColumn(DBGrid2, "FieldName", QStringLiteral("字段名称"), 100)->SetVisible(false);
    addColumn(DBGrid2, "CFieldName", QStringLiteral("字段描述"), 140)->SetReadOnly(true);
    addColumn(DBGrid2, "PreValue", QStringLiteral("前导码"), 100);
    addColumn(DBGrid2, "SFieldName", QStringLiteral("导入字段"), 160);
    addColumn(DBGrid2, "DefaultValue", QStringLiteral("默认值"), 130);
    DBGrid2->Columns()->EndUpdate();
    DBGrid2->SetDataSource(&DsSetFields);
    setLayout->addWidget(DBGrid2, 1);
    Notebook1->addWidget(SetField);

    auto* buttons = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(PnlClient);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    BtPrior = new QPushButton(QStringLiteral("<<上一步"), PnlClient);
    BtNext = new QPushButton(QStringLiteral("下一步>>"), PnlClient);
    BtCancel = new QPushButton(QStringLiteral("取消"), PnlClient);
    buttons->addWidget(ProgressBar1, 1);
    buttons->addSpacing(12);
    buttons->addWidget(BtPrior);
    buttons->addWidget(BtNext);
    buttons->addWidget(BtCancel);
    client->addLayout(buttons);

    ui::onEvent(BtNext, &QPushButton::clicked, this, &ImportWizard::BtNextClick);
    ui::onEvent(BtPrior, &QPushButton::clicked, this, &ImportWizard::BtPriorClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &ImportWizard::BtCancelClick);
    showPage(ImportType);
}

// The tables and data sources are members and are destroyed right after this body, while the grids
// are child widgets that the QWidget base destructor deletes later. Without the detaching, the
// grids would outlive the data they point to.
ImportWizard::~ImportWizard()
{
    // The grids let go of the tables before the tables go.
    DBGrid1->SetDataSource(nullptr);
    DBGrid2->SetDataSource(nullptr);
}

// TargetGrid must be set before this runs, because both the template's name and the rows of
// FillMapping come from it. FillMapping is also virtual and so could not reach the descendant from
// the base constructor.
void ImportWizard::AfterLocalise()
{
    qv::TFrmDlgBase::AfterLocalise();
    showPage(ImportType);
    TemplateFile = TemplateFileFor(TargetGrid);
    LoadImportTemplate();
}

QString ImportWizard::TemplateFileFor(const qv::TQvDBGrid* grid) const
{
    if (!grid) return QString();
    QString window;
    // Climbs from the grid to the nearest TFrmBaseD that has an object name; one without a name is
    // passed over. A grid "DBGrid1" in a form "FrmGoods" gives "Bmp/FrmGoods-DBGrid1" below the
    // program path. If no such form is found, the top-level window's name is used.
    for (QWidget* w = grid->parentWidget(); w && window.isEmpty(); w = w->parentWidget())
        if (qobject_cast<core::TFrmBaseD*>(w)) window = w->objectName();
    if (window.isEmpty()) window = grid->window()->objectName();
    return core::Session().ProgramPath + QStringLiteral("Bmp/") + window + u'-' + grid->objectName();
}

// Rows already in the mapping are dropped first. A null TargetGrid leaves TemplateFile empty,
// which leads to FillMapping just as a missing file does.
void ImportWizard::LoadImportTemplate()
{
    tblSetFields.EmptyTable();
    if (!TemplateFile.isEmpty() && QFileInfo(TemplateFile).isFile()) {
        tblSetFields.LoadFromFile(TemplateFile);
    } else {
        // Keeps the grid from following each appended row. The call has to be matched by
        // enableControls on the error path too, or the mapping grid would stay frozen.
        tblSetFields.disableControls();
        try {
            FillMapping();
        } catch (...) {
            tblSetFields.enableControls();
            throw;
        }
        tblSetFields.enableControls();
    }
    tblSetFields.first();
}

// Prefix, source column and default are left unset for the user to fill in, so a fresh row maps
// nothing yet.
void ImportWizard::AddMappingRow(const QString& fieldName, const QString& title)
{
    tblSetFields.append();
    tblSetFields.fieldByName(QStringLiteral("FieldName")).setAsString(fieldName);
    tblSetFields.fieldByName(QStringLiteral("CFieldName")).setAsString(title);
    tblSetFields.post();
}

void ImportWizard::showPage(QWidget* page)
{
    Notebook1->setCurrentWidget(page);
    BtPrior->setEnabled(page != ImportType);
}

void ImportWizard::BtFileClick()
{
    QString filter;
    if (RbExcel->isChecked()) filter = QStringLiteral("Excel文件 (*.xls *.xlsx);;所有文件 (*)");
    else if (RbDbf->isChecked()) filter = QStringLiteral("DBF文件 (*.dbf);;所有文件 (*)");
    else filter = QStringLiteral("所有文件 (*)");
    const QString file = ui::DialogService::getOpenFileName(this, QStringLiteral("打开"), EditFile->text(), filter);
    // A cancelled dialog returns an empty name, and the path chosen earlier stays.
    if (!file.isEmpty()) EditFile->setText(file);
}

// Fills tblImportData and sets the row number that error messages start from. For "本系统格式" both
// keep their values from the last read.
void ImportWizard::readSource()
{
    const QString file = EditFile->text();
    if (RbExcel->isChecked()) {
        // The start row is the header row, so the first data row lies one below it: start row 1
        // gives first row number 2, and start row 3 gives 4. Zero or an unreadable entry counts as
        // 1.
        const int startRow = qMax(numberOf(EditStartRow, 1), 1);
        office::LoadExcelSheet(file, startRow, numberOf(EditStartCol, 1), tblImportData,
                               numberOf(EditRowCount, 30), numberOf(EditColCount, 20));
        m_firstRowNumber = startRow + 1;
    } else if (RbDbf->isChecked()) {
        dbase::LoadDbfTable(file, tblImportData);
        m_firstRowNumber = 1;
    }
    // "本系统格式" keeps what the table holds.
}

void ImportWizard::BtNextClick()
{
    QWidget* page = Notebook1->currentWidget();
    if (page == ImportType) {
        const QString file = EditFile->text();
        // Without an existing file the click does nothing and the wizard stays on page one, with
        // the table as it was.
        if (file.isEmpty() || !QFileInfo(file).isFile()) return;
        readSource();
        // The pick list has to follow readSource, since it offers the field names of the table
        // just read. An inactive table clears the list, so no names of an earlier source remain on
        // offer.
        if (qv::TQvColumn* c = qv::FindGridColumn(DBGrid2, QStringLiteral("SFieldName")))
            c->SetPickList(tblImportData.isActive() ? tblImportData.fieldNames() : QStringList());
        for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) DBGrid1->Columns()->GetColumn(i)->SetWidth(130);
        showPage(PreData);
    } else if (page == PreData) {
        showPage(SetField);
    } else {
        // Settles a mapping row still being edited before RunImport reads the table. If RunImport
        // throws, close() is not reached and the wizard stays on the mapping page with its rows
        // intact.
        tblSetFields.checkBrowseMode();
        RunImport();
        close();
    }
}

// Going back discards nothing: the mapping rows stay as they are, and the source is read again
// only when page one is left with the next button.
void ImportWizard::BtPriorClick()
{
    QWidget* page = Notebook1->currentWidget();
    if (page == SetField) showPage(PreData);
    else if (page == PreData) showPage(ImportType);
}

void ImportWizard::BtCancelClick()
{
    close();
}

void ImportWizard::ShowProgress(int position, int count)
{
    // With a count of 0 the maximum becomes 1, because a QProgressBar whose minimum and maximum
    // are both 0 shows a busy animation instead of a position.
    if (ProgressBar1->maximum() != count) ProgressBar1->setMaximum(qMax(count, 1));
    ProgressBar1->setValue(position);
}

void RunImportWizard(ImportWizard* wizard)
{
    // The guard turns null when the wizard has already been destroyed during exec, and deleting
    // null does nothing. A plain pointer would be deleted twice in that case. The error path frees
    // the wizard the same way before passing the exception on.
    QPointer<ImportWizard> guard(wizard);
    try {
        ui::DialogService::exec(wizard);
    } catch (...) {
        delete guard.data();
        throw;
    }
    delete guard.data();
}

} // namespace framework
