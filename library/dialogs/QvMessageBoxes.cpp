/*
 * Shows simple messages and passes the captions of a whole form through one hook. LocaliseForm
 * walks all descendants of the form, rewrites captions by control type, and then lets controls
 * with captions of their own do the same. Theme colours come from the library data module and are
 * applied in the same walk when that module exists. A form may be passed through again at each
 * show.
 */
#include "library/dialogs/QvMessageBoxes.h"

#include "library/controls/QvCustomButton.h"
#include "library/controls/QvOutBar.h"
#include "library/controls/QvPanel.h"
#include "library/controls/QvWizardTree.h"
#include "library/controls/SystemColors.h"
#include "library/data/DmDatabase.h"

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
    // The dialog has one button, so the index Execute returns tells the caller nothing and is
    // dropped.
    dlg.Execute();
}

bool ConfirmBox(const QString& title, const QString& text, int kind)
{
    // MessageBox answers 1 for OK, 2 for Cancel and 0 for an unknown kind, so the last two both
    // become false.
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
    TQvSysControl* theme = dmDatabase ? &dmDatabase->SysControl() : nullptr;
    // Labels, wizard trees, menu items, buttons, panels, group boxes and tab pages by their type;
    // the data grids' column titles, and any other library control that keeps captions of its
    // own, through Localisable.
    for (QObject* o : form->findChildren<QObject*>()) {
        if (auto* l = qobject_cast<QLabel*>(o)) {
            l->setText(ConvertCaption(l->text()));
            // A recoloured label no longer matches the marker at the next show, unless the theme's
            // colour is that same green.
            if (theme && l->palette().color(l->foregroundRole()) == clr::Green) {
                QPalette pal = l->palette();
                pal.setColor(l->foregroundRole(), theme->FontColor);
                l->setPalette(pal);
            }
        } else if (auto* tree = qobject_cast<TQvWizardTree*>(o)) {
            // The items are changed in a copy, so they have to be handed back to the tree.
            QStringList items = tree->Items();
            for (QString& item : items) item = ConvertCaption(item);
            tree->SetItems(items);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            a->setText(ConvertCaption(a->text()));
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            b->setText(ConvertCaption(b->text()));
        } else if (auto* panel = qobject_cast<TQvPanel*>(o)) {
            panel->SetCaption(ConvertCaption(panel->Caption()));
        } else if (auto* button = qobject_cast<TQvCustomButton*>(o)) {
            button->SetCaption(ConvertCaption(button->Caption()));
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            g->setTitle(ConvertCaption(g->title()));
        } else if (auto* t = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < t->count(); ++i)
                t->setTabText(i, ConvertCaption(t->tabText(i)));
        } else if (auto* bar = qobject_cast<TQvOutBar*>(o)) {
            // The bar has captions on two levels, its panels and the buttons inside each panel.
            for (int i = 0; i < bar->Panels().Count(); ++i) {
                TSWOutPanel* panel = bar->Panels().Items(i);
                panel->SetText(ConvertCaption(panel->Text()));
                for (int b = 0; b < panel->Buttons().Count(); ++b)
                    panel->Buttons().Items(b)->SetText(ConvertCaption(panel->Buttons().Items(b)->Text()));
            }
        }
        // This test stands outside the chain, so a control handled above can also be Localisable.
        // It needs dynamic_cast because Localisable is a plain class without Qt's type
        // information.
        if (auto* loc = dynamic_cast<Localisable*>(o)) {
            loc->Localise(ConvertCaption);
            if (theme) loc->ApplyTheme(*theme);
        }
    }
}

} // namespace qv
