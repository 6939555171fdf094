/*
 * Builds a message dialog from the settings in TQvMsgdlg, sized to its text and buttons, and
 * reports which button was pressed. Execute calls BuildDialog, runs the form through the dialog
 * service and returns the index stored by the button's click handler. The form's own methods find
 * the label and buttons again by object name, so those names must match the ones BuildDialog
 * gives. The three static boxes skip this form and use the service's standard message box.
 */
#include "library/dialogs/QvMsgdlg.h"

#include "library/dialogs/QvMessageBoxes.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <memory>

namespace qv
{

namespace
{

QPixmap iconPicture(TDefaultIcons icon)
{
    QStyle::StandardPixmap sp;
    switch (icon) {
    case TDefaultIcons::icWarning:
        sp = QStyle::SP_MessageBoxWarning;
        break;
    case TDefaultIcons::icError:
        sp = QStyle::SP_MessageBoxCritical;
        break;
    case TDefaultIcons::icInformation:
        sp = QStyle::SP_MessageBoxInformation;
        break;
    case TDefaultIcons::icConfirmation:
        sp = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        // The null picture has size 0 by 0, which BuildDialog then uses as the icon's size.
        return QPixmap();
    }
    return QApplication::style()->standardIcon(sp).pixmap(32, 32);
}

int screenWidth()
{
    const QScreen* s = QApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

} // namespace

QString TQvMsgdlgForm::MessageText() const
{
    const QLabel* l = findChild<QLabel*>(QStringLiteral("lblMessage"));
    return l ? l->text() : QString();
}

QStringList TQvMsgdlgForm::ButtonCaptions() const
{
    QStringList out;
    // Buttons are numbered from 0 without gaps, so the first missing number ends the loop.
    for (int i = 0; QPushButton* b = Button(i); ++i)
        out << b->text();
    return out;
}

QPushButton* TQvMsgdlgForm::Button(int index) const
{
    return findChild<QPushButton*>(QStringLiteral("btn%1").arg(index));
}

void TQvMsgdlgForm::Press(int index)
{
    // A click runs the same handler as a user's press, which stores the index and closes the form.
    // An index without a button does nothing.
    if (QPushButton* b = Button(index)) b->click();
}

TQvMsgdlg::TQvMsgdlg() : Font(ui::songTi(9)) {}

// The caller owns the returned form. Its click handlers write to this object, which must therefore
// outlive the form.
TQvMsgdlgForm* TQvMsgdlg::BuildDialog()
{
    auto form = std::make_unique<TQvMsgdlgForm>();
    form->setFont(Font);
    form->setWindowTitle(Title);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
    // These sizes remain when the message has no lines; otherwise the text replaces them below.
    int formWidth = 320, formHeight = 240;

    auto* label = new QLabel(form.get());
    label->setObjectName(QStringLiteral("lblMessage"));
    label->move(8, 8);
    int imageWidth = 1, imageHeight = 1;
    if (Icon != TDefaultIcons::icNone) {
        auto* image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("imgIcon"));
        const QPixmap pm = iconPicture(Icon);
        image->setPixmap(pm);
        image->move(10, 10);
        image->resize(pm.size());
        imageWidth = pm.width();
        imageHeight = pm.height();
        // A 32-pixel icon puts the label at 10 + 32 + 10 = 52.
        label->move(10 + imageWidth + 10, 8);
    }
    const QFontMetrics fm(Font);
    QString text;
    int widest = 0;
    for (int i = 0; i < Message.size(); ++i) {
        text += ConvertCaption(Message[i]);
        if (i < Message.size() - 1) text += u'\n';
        widest = std::max(widest, fm.horizontalAdvance(Message[i]));
    }
    label->setText(text);
    int textHeight = int(Message.size()) * fm.height();
    if (widest > 0) formWidth = widest + label->x() + 18;
    const int limit = int(screenWidth() * 0.6);
    if (formWidth > limit) {
        label->setWordWrap(true);
        // The label loses exactly the form's excess. On a 1920-pixel screen the limit is 1152; a
        // line of 2000 at x 8 needs 2026, so the label shrinks by 874 to 1126, and 8 + 1126 + 18
        // is 1152 again.
        const int labelWidth = std::max(1, widest - (formWidth - limit));
        label->setFixedWidth(labelWidth);
        textHeight = label->heightForWidth(labelWidth);
        formWidth = limit;
    }
    label->adjustSize();
    // The taller of text and icon decides: a 15-pixel line beside a 32-pixel icon gives 72.
    if (textHeight > 0) formHeight = textHeight < imageHeight ? imageHeight + 40 : textHeight + 40;

    // Trailing empty captions are removed from the Buttons member itself, so the change lasts
    // after the call. An empty caption before a filled one keeps its place, and with it the
    // numbering of the results.
    while (!Buttons.isEmpty() && Buttons.last().isEmpty())
        Buttons.removeLast();
    if (Buttons.isEmpty()) Buttons << QStringLiteral("确定");
    QList<QPushButton*> buttons;
    for (int i = 0; i < Buttons.size(); ++i) {
        auto* b = new QPushButton(ConvertCaption(Buttons[i]), form.get());
        b->setObjectName(QStringLiteral("btn%1").arg(i));
        b->setGeometry(8 + i * ButtonPitch, formHeight, ButtonWidth, ButtonHeight);
        // Without this a focused button would take over as the default, and Enter would no longer
        // follow the Default setting.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, form.get(), [this, i, f = form.get()] {
            m_result = i;
            f->done(QDialog::Accepted);
        });
        buttons << b;
    }
    const int x = 8 + int(Buttons.size()) * ButtonPitch;
    // The buttons already stand at the old height, so the added 60 pixels become the strip that
    // holds them.
    formHeight += 60;
    // A form too narrow for the row is widened to fit it. Otherwise the row moves right by half
    // the spare width, rounded down: 61 spare pixels shift it by 30.
    if (formWidth < x + 8)
        formWidth = x + 8;
    else
        for (QPushButton* b : buttons)
            b->move(b->x() + (formWidth - x - 8) / 2, b->y());
    form->setFixedSize(formWidth, formHeight);
    // An index outside the list leaves the form without a chosen default button.
    if (Default >= 0 && Default < buttons.size()) {
        buttons[Default]->setDefault(true);
        buttons[Default]->setFocus();
    }
    return form.release();
}

int TQvMsgdlg::Execute()
{
    std::unique_ptr<TQvMsgdlgForm> form(BuildDialog());
    // A form closed without a button press leaves this value, so -1 means no choice and cannot be
    // confused with button 0.
    m_result = -1;
    switch (WAV) {
    case TWAV::wavAsterisk:
    case TWAV::wavExclamation:
    case TWAV::wavQuestion:
    case TWAV::wavDefault:
        QApplication::beep();
        break;
    case TWAV::wavCustom:
        break;
    }
    ui::DialogService::exec(form.get());
    return m_result;
}

int TQvMsgdlg::MessageBox(const QString& text, const QString& title, int kind)
{
    // An unknown kind returns before anything is shown, and 0 is never the answer of a shown box.
    if (kind != 1 && kind != 2) return 0;
    const auto answer = ui::DialogService::messageBox(
        title.isEmpty() ? ui::applicationTitle() : title, ConvertCaption(text),
        QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
        kind == 2 ? QMessageBox::Cancel : QMessageBox::Ok);
    // Whatever is not OK counts as Cancel.
    return answer == QMessageBox::Ok ? 1 : 2;
}

int TQvMsgdlg::QuestionBox(const QString& text, const QString& title, int kind)
{
    if (kind != 1 && kind != 2) return 0;
    const auto answer = ui::DialogService::messageBox(
        title.isEmpty() ? ui::applicationTitle() : title, ConvertCaption(text),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
        kind == 2 ? QMessageBox::No : QMessageBox::Yes);
    // Yes gives 6 and any other answer 7, so these results do not overlap with those of
    // MessageBox.
    return answer == QMessageBox::Yes ? 6 : 7;
}

int TQvMsgdlg::ErrorBox(const QString& text, const QString& title)
{
    ui::DialogService::messageBox(title.isEmpty() ? ui::applicationTitle() : title,
                                  ConvertCaption(text), QMessageBox::Critical, QMessageBox::Ok);
    // The box has a single button, so its answer is not examined.
    return 1;
}

} // namespace qv
