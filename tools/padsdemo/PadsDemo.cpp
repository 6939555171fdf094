// Shows the library's input controls in its dialog base over the main window of a throw-away
// account set: a date edit, a number edit, a find edit, an edit with input help over a few
// suppliers' initials, a combo box with pictures, labelled data edits over a memory table and a
// calendar. The keyboard starts in the date edit. Run from the staging or installation folder:
// tools/screenshot.sh -s tools/screenshot-pads.steps -- build/stage/padsdemo
#include "library/controls/ImageList.h"
#include "library/data/QvMemTable.h"
#include "library/dialogs/FrmDlgBase.h"
#include "library/pads/QvCalendar.h"
#include "library/pads/QvComboBox.h"
#include "library/pads/QvEdit.h"
#include "library/grids/QvIMEPad.h"
#include "library/pads/QvLabelEdit.h"
#include "library/pads/SharedPads.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

using namespace qv;

// Initials are plain ASCII and are read as Latin-1. Names are Chinese and must go through
// fromUtf8, or they turn into garbage.
struct Supplier {
    const char* initials;
    const char* name;
};

const Supplier suppliers[] = {
    {"HDSH", "华东商行"}, {"HDWJ", "海达五金"}, {"HDDQ", "恒达电器"}, {"HXSP", "华鑫食品"}, {"AHMY", "安华贸易"},
};

// Draws a filled disc for use as a list picture. The 10-pixel circle starts at 3, which leaves 3
// pixels free on each side of the 16-pixel square.
QPixmap dot(const QColor& colour)
{
    QPixmap p(16, 16);
    // A new QPixmap has undefined contents, so without this fill the corners around the disc could
    // show stray pixels.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    // darker(150) divides the brightness by 1.5, so the green (0, 150, 0) gets an outline of (0,
    // 100, 0).
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawEllipse(QRect(3, 3, 10, 10));
    return p;
}

class TFrmPadsDemo : public TFrmDlgBase {
public:
    TFrmPadsDemo()
    {
        setWindowTitle(QStringLiteral("输入控件"));
        resize(600, 330);
        contacts.name = QStringLiteral("tblContact");
        // The columns are defined before open(), and the single record is appended, filled and
        // posted before the source is attached. The labelled edits below find their fields by
        // these names.
        contacts.addFieldDef(QStringLiteral("Contact"), TFieldType::ftString, 20);
        contacts.addFieldDef(QStringLiteral("Tel"), TFieldType::ftString, 20);
        contacts.open();
        contacts.append();
        contacts.fieldByName(QStringLiteral("Contact")).setAsString(QStringLiteral("王经理"));
        contacts.fieldByName(QStringLiteral("Tel")).setAsString(QStringLiteral("021-64370000"));
        contacts.post();
        source.setDataSet(&contacts);

        auto* client = new QHBoxLayout(PnlClient);
        client->setContentsMargins(16, 14, 16, 14);
        client->setSpacing(24);
        auto* fields = new QGridLayout;
        fields->setVerticalSpacing(12);
        fields->setHorizontalSpacing(8);
        int row = 0;
        // Captures row by reference and moves it on after each pair, so the order of the calls is
        // the order on screen. The five calls fill rows 0 to 4.
        auto add = [&](const char* caption, QWidget* w) {
            fields->addWidget(new QLabel(QString::fromUtf8(caption), PnlClient), row, 0);
            fields->addWidget(w, row++, 1);
        };
        auto* date = edit(TEditDataType::edtDate, QStringLiteral("2014-03-12"));
        add("单据日期:", date);
        add("金额:", edit(TEditDataType::edtNumber, QStringLiteral("1280.5")));
        auto* find = edit(TEditDataType::edtFind, QString());
        find->InPutType = QStringLiteral("BPYWB");
        find->InPutField = QStringLiteral("SName");
        add("查找:", find);
        add("供应商:", supplierEdit());
        add("结算方式:", settlement());
        // Row 5 stays empty as a small gap. The labelled edits then take rows 6 and 7, and row 8
        // gets the stretch that keeps everything above it packed at the top.
        fields->setRowMinimumHeight(row++, 4);
        for (const auto& [field, caption] : {std::pair{"Contact", "联系人"}, std::pair{"Tel", "电话"}}) {
            auto* labelled = new tQvDBLabelEdit(PnlClient);
            labelled->SetDataSource(&source);
            labelled->SetDataField(QString::fromLatin1(field));
            labelled->SetLabelCaption(QString::fromUtf8(caption));
            labelled->SetBorderStyle(TEditBorderStyle::bsNone);
            labelled->SetFrameStyle(fsBottom);
            fields->addWidget(labelled, row++, 1);
        }
        fields->setRowStretch(row, 1);
        client->addLayout(fields, 1);
        auto* calendar = new TQvCalendar(PnlClient);
        calendar->SetOptions(coShowPopups | coShowToday | coShowTodayBtn | coShowWeeks);
        calendar->setFixedSize(200, 180);
        calendar->SetDate(QDate(2014, 3, 12));
        client->addWidget(calendar, 0, Qt::AlignTop);
        // The dialog is not visible yet. Qt remembers the request and gives the date edit the
        // keyboard once the window is shown and active.
        date->setFocus();
    }

private:
    TQvEdit* edit(TEditDataType type, const QString& text)
    {
        auto* e = new TQvEdit(PnlClient);
        e->SetDataType(type);
        e->setText(text);
        e->setFixedWidth(170);
        return e;
    }

    TQvEdit* supplierEdit()
    {
        auto* e = edit(TEditDataType::edtText, QString());
        e->ImePadVisible = true;
        // The pad is made on first use and stored through the reference, so later keystrokes reuse
        // it. The candidates are rebuilt each time by a prefix match that ignores case: "hd" lists
        // 华东商行, 海达五金 and 恒达电器, and empty text lists all five.
        e->OnImeTextChange = [](TQvCustomEdit* sender, const QString& text, QPointer<TQvIMEPad>& pad) {
            if (!pad) pad = new TQvIMEPad(sender);
            pad->SetCaption(QStringLiteral("供应商"));
            pad->Candidates.clear();
            for (const Supplier& s : suppliers)
                if (QString::fromLatin1(s.initials).startsWith(text, Qt::CaseInsensitive))
                    pad->Candidates << QString::fromUtf8(s.name);
        };
        e->OnImeCode = [](TQvCustomEdit*, const QString&, QString& code) {
            // Selected counts from 1 while the list counts from 0. value() returns an empty string
            // when the index is out of range, so a Selected of 0 yields an empty code.
            if (TQvIMEPad* pad = SharedImePad()) code = pad->Candidates.value(pad->Selected - 1);
        };
        return e;
    }

    TQvComboBox* settlement()
    {
        auto* combo = new TQvComboBox(PnlClient);
        auto* images = new ImageList(16, 16, combo);
        images->Add(dot(QColor(0, 150, 0)));
        combo->SetImageList(images);
        combo->addItems({QStringLiteral("现金"), QStringLiteral("转帐支票"), QStringLiteral("银行汇票")});
        combo->setFixedWidth(170);
        return combo;
    }

    // Declared before source, which points to it: members are destroyed in reverse order, so the
    // table outlives the source.
    TQvMemTable contacts;
    db::DataSource source;
};

void open(core::TFrmMain& main, const QString&)
{
    auto* dlg = new TFrmPadsDemo;
    // Passing the dialog's own flags keeps it a separate window. The one-argument setParent would
    // clear them and embed it in the main window. Changing the parent also hides a widget, so
    // show() has to come later.
    dlg->setParent(&main, dlg->windowFlags());
    dlg->move(main.geometry().center() - dlg->rect().center());
    dlg->show();
    dlg->activateWindow();
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.open = open});
}
