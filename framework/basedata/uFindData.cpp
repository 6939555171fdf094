/*
 * Lets the user build a list filter from pairs of column and value. SetupForm fills the column
 * grid from m_conditions; moving through that grid runs ColumnChanged, which shows the input that
 * fits the column, and BtAddClick hands the column code, the text and the category key to
 * m_conditions. The two tables only feed the grids: the conditions themselves live in
 * m_conditions, and BtOkClick turns them into WhereText. A caller reads WhereText and Cancelled
 * once the dialog has closed.
 */
#include "framework/basedata/uFindData.h"

#include "core/uDMData.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/bases/ModuleWindow.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

namespace
{

void addColumn(qv::TQvDBGrid* grid, const char* field, const char* title, int width)
{
    qv::TQvColumn* c = grid->Columns()->Add();
    c->SetFieldName(QString::fromLatin1(field));
    // The titles hold Chinese text and must be decoded as UTF-8; the field names are plain ASCII.
    c->Title()->SetCaption(QString::fromUtf8(title));
    c->Title()->SetAlignment(Qt::AlignHCenter);
    c->SetWidth(width);
}

// Case is ignored, so a column kind stored as "combobox" selects the same input as "ComboBox".
bool is(const QString& kind, const char* name)
{
    return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// The data sources take the addresses of the two tables, so the tables must stay declared before
// them in the class: they are then constructed first and destroyed last.
TFrmFindData::TFrmFindData(const QString& tableCode, QWidget* parent)
    : TFrmBaseD(parent), TableCode(tableCode), DSColumns(&TblColumns), DSConditions(&TblConditions),
      m_conditions(core::DMData()->ADOConnection1, tableCode)
{
    setObjectName(QStringLiteral("FrmFindData"));
    setWindowTitle(QStringLiteral("查询条件设定"));
    // appendRecord fills these fields by position, so their order must match the value lists in
    // SetupForm and ShowConditions.
    TblColumns.addFieldDef(QStringLiteral("ColumnsName"), db::FieldType::String, 50);
    TblColumns.addFieldDef(QStringLiteral("ColumnsCode"), db::FieldType::String, 50);
    TblColumns.addFieldDef(QStringLiteral("ColumnsType"), db::FieldType::String, 20);
    TblConditions.addFieldDef(QStringLiteral("ColumnsName"), db::FieldType::String, 50);
    TblConditions.addFieldDef(QStringLiteral("ColumnsValue"), db::FieldType::String, 100);

    DBGrid1 = new qv::TQvDBGrid(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    addColumn(DBGrid1, "ColumnsName", "条件项目", 130);
    DBGrid1->SetDataSource(&DSColumns);
    DBGrid2 = new qv::TQvDBGrid(this);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetOptions(DBGrid2->Options() | qv::dgRowSelect);
    addColumn(DBGrid2, "ColumnsName", "条件项目", 100);
    addColumn(DBGrid2, "ColumnsValue", "条件值", 140);
    DBGrid2->SetDataSource(&DSConditions);

    GroupBox1 = new QGroupBox(QStringLiteral("定义条件"), this);
    LbEdit = new QLabel(GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    SbtSort = new QToolButton(GroupBox1);
    SbtSort->setText(QStringLiteral("..."));
    LbCombo = new QLabel(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setEditable(true);
    BtAdd = new QPushButton(QStringLiteral("加入条件"), GroupBox1);
    BtReset = new QPushButton(QStringLiteral("重置"), GroupBox1);
    auto* inputs = new QGridLayout(GroupBox1);
    inputs->addWidget(LbEdit, 0, 0, 1, 2);
    inputs->addWidget(Edit1, 1, 0);
    inputs->addWidget(SbtSort, 1, 1);
    inputs->addWidget(LbCombo, 2, 0, 1, 2);
    inputs->addWidget(ComboBox1, 3, 0, 1, 2);
    inputs->setRowStretch(4, 1);
    auto* condButtons = new QHBoxLayout;
    condButtons->addWidget(BtAdd);
    condButtons->addWidget(BtReset);
    inputs->addLayout(condButtons, 5, 0, 1, 2);

    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);

    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1, 2);
    body->addWidget(GroupBox1, 2);
    body->addWidget(DBGrid2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(640, 340);

    TblColumns.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { ColumnChanged(); }); };
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtAddClick(); }); };
    ui::onEvent(Edit1, &QLineEdit::returnPressed, this, &TFrmFindData::BtAddClick);
    // QComboBox has no returnPressed signal, so Enter is taken from its inner line edit, which
    // exists only because setEditable(true) was called above.
    ui::onEvent(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TFrmFindData::BtAddClick);
    ui::onEvent(SbtSort, &QToolButton::clicked, this, &TFrmFindData::SbtSortClick);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &TFrmFindData::BtAddClick);
    ui::onEvent(BtReset, &QPushButton::clicked, this, &TFrmFindData::BtResetClick);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmFindData::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmFindData::BtCancelClick);
}

void TFrmFindData::SetupForm()
{
    TFrmBaseD::SetupForm();
    Paint(this, ui::colors::Panel);
    for (qv::TQvDBGrid* g : {DBGrid1, DBGrid2})
        g->SetFixedColor(ui::colors::ButtonBar);
    m_conditions.reset();
    TblColumns.close();
    TblColumns.open();
    // While the controls are disabled ColumnChanged returns at once, so the scrolling caused by
    // appending rows and by first() does not rebuild the inputs for each row. FormShow calls it
    // later for the row left current.
    TblColumns.disableControls();
    for (const FindColumn& c : m_conditions.columns())
        TblColumns.appendRecord({c.name, c.code, c.inputKind});
    TblColumns.first();
    TblColumns.enableControls();
    ShowConditions();
}

bool TFrmFindData::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (TFrmBaseD::FormKeyDown(key, shift)) return true;
    // Enter in an input has added its condition; it does not also press a button.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    QWidget* focus = QApplication::focusWidget();
    // With the focus in the combo box, the focus widget can be the box or its inner line edit, so
    // both are tested.
    return focus == Edit1 || focus == ComboBox1 || focus == ComboBox1->lineEdit();
}

void TFrmFindData::FormShow()
{
    TFrmBaseD::FormShow();
    ColumnChanged();
    // The results are cleared at each showing, so closing without either button gives an empty
    // WhereText and Cancelled false, not the outcome of an earlier use.
    WhereText = db::WhereText();
    Cancelled = false;
}

QString TFrmFindData::CurrentColumnCode() const
{
    // Without a current row there is no field value to read; the callers take the empty string to
    // mean that no column is chosen.
    if (!TblColumns.isActive() || TblColumns.isEmpty()) return QString();
    return TblColumns.fieldByName(QStringLiteral("ColumnsCode")).asString();
}

QString TFrmFindData::CurrentInputKind() const
{
    if (!TblColumns.isActive() || TblColumns.isEmpty()) return QString();
    return TblColumns.fieldByName(QStringLiteral("ColumnsType")).asString();
}

void TFrmFindData::ColumnChanged()
{
    if (TblColumns.controlsDisabled()) return; // the column list is being filled
    const QString kind = CurrentInputKind();
    const QString title = TblColumns.isActive() && !TblColumns.isEmpty()
                              ? TblColumns.fieldByName(QStringLiteral("ColumnsName")).asString()
                              : QString();
    const bool combo = is(kind, "ComboBox");
    const bool category = is(kind, "SpeedEdit");
    Edit1->clear();
    ComboBox1->clear();
    // The key belongs to the column it was picked for. If it were kept, the next column's
    // condition would be added with a category the user did not choose there.
    m_categoryKey.clear();
    // Two flags give three layouts: "ComboBox" shows only the combo box, "SpeedEdit" shows the
    // text box read-only with its button, and another kind, or none, shows a text box open for
    // typing.
    LbEdit->setVisible(!combo);
    Edit1->setVisible(!combo);
    LbEdit->setText(title);
    // A category is picked from its tree; a typed name would have no key to match.
    Edit1->setReadOnly(category);
    SbtSort->setVisible(category);
    LbCombo->setVisible(combo);
    ComboBox1->setVisible(combo);
    if (combo) {
        LbCombo->setText(title);
        ComboBox1->addItems(m_conditions.comboNames());
        // Filling an empty combo box makes its first name current. Index and text are cleared so
        // that adding at once does not take a value the user never chose.
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QString());
    }
}

void TFrmFindData::SbtSortClick()
{
    const std::optional<CategoryKind> kind = m_conditions.categoryKind();
    // A table without a category kind has no tree to pick from.
    if (!kind) return;
    QString key, name;
    // A pick that is given up leaves both the earlier key and the shown name, so the two still
    // match.
    if (!PickCategory(*kind, this, key, name)) return;
    m_categoryKey = key;
    Edit1->setText(name);
}

void TFrmFindData::BtAddClick()
{
    const QString code = CurrentColumnCode();
    if (code.isEmpty()) return;
    const QString kind = CurrentInputKind();
    // The text comes from whichever input is visible. For a category column it is only the name
    // shown in Edit1, and the key travels beside it in m_categoryKey.
    const QString text = is(kind, "ComboBox") ? ComboBox1->currentText() : Edit1->text();
    // When the condition is not taken, the grid and the inputs stay as they are, and the user can
    // correct the value.
    if (!m_conditions.add(code, text, m_categoryKey)) return;
    ShowConditions();
}

void TFrmFindData::BtResetClick()
{
    // The dialog stays open after a reset, and the inputs keep what was typed; only the collected
    // conditions and the result are emptied.
    m_conditions.reset();
    WhereText = db::WhereText();
    ShowConditions();
}

void TFrmFindData::BtOkClick()
{
    // The result is built only here, so conditions added to the grid do not reach the caller until
    // they are confirmed.
    WhereText = m_conditions.where();
    Cancelled = false;
    SetModalResult(QDialog::Accepted);
}

void TFrmFindData::BtCancelClick()
{
    // WhereText may be empty here just as after confirming no conditions, so a caller must test
    // Cancelled to tell the two apart.
    Cancelled = true;
    SetModalResult(QDialog::Rejected);
}

void TFrmFindData::ShowConditions()
{
    // The list is redrawn whole from m_conditions on each call, so the table is closed and
    // reopened first; appending to the old rows would show the earlier conditions twice.
    TblConditions.close();
    TblConditions.open();
    for (const FindCondition& c : m_conditions.conditions())
        TblConditions.appendRecord({c.columnName, c.value});
}

} // namespace framework
