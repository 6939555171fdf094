#include "library/dialogs/QvMessageBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace qv
{

void ShowInfoBox(TDefaultIcons icon, const QString& title, const QString& text)
{
    TQvMsgdlg dlg;
    dlg.Buttons = QStringList{QStringLiteral("确定")};
    dlg.Message = QStringList{text};
    dlg.Title = title;
    dlg.Icon = icon;
    dlg.WAV = TWAV::wavDefault;
    dlg.Execute();
}

bool ConfirmBox(const QString& title, const QString& text, int kind)
{
    return TQvMsgdlg::MessageBox(text, title, kind) == 1;
}

QString ConvertCaption(const QString& text)
{
    return text;
}

void LocaliseForm(QWidget* form)
{
    if (!form) return;
    form->setWindowTitle(ConvertCaption(form->windowTitle()));
    // Labels, buttons, check boxes, group boxes, menu items and tab pages by their Qt type; the
    // data grids' column titles, and any other library control that keeps captions of its own,
    // through Localisable.
    for (QObject* o : form->findChildren<QObject*>()) {
        if (auto* l = qobject_cast<QLabel*>(o)) {
            l->setText(ConvertCaption(l->text()));
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            b->setText(ConvertCaption(b->text()));
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            g->setTitle(ConvertCaption(g->title()));
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            a->setText(ConvertCaption(a->text()));
        } else if (auto* t = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < t->count(); ++i)
                t->setTabText(i, ConvertCaption(t->tabText(i)));
        }
        if (auto* loc = dynamic_cast<Localisable*>(o)) loc->Localise(ConvertCaption);
    }
}

} // namespace qv
