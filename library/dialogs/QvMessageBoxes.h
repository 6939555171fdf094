#pragma once
// The library's message routines and its caption hook. The grids and the library's dialogs tell
// the user things through these (not through the application's ShowInfo); all of them reach the
// screen through the dialog service.

#include "library/dialogs/QvMsgdlg.h"

#include <QString>
#include <functional>

class QWidget;

namespace qv
{

// One "确定" button, the text, the title and the icon.
void ShowInfoBox(TDefaultIcons icon, const QString& title, const QString& text);
// Text under title with OK and Cancel (kind 1, or kind 2 with Cancel as default); true exactly
// when OK was pressed. Any other kind shows nothing and answers false.
bool ConfirmBox(const QString& title, const QString& text, int kind);
// The hook every caption and message text of the library passes through; it returns the text
// unchanged in this program.
QString ConvertCaption(const QString& text);

// A control that has captions of its own for LocaliseForm to pass through the hook (the data
// grids' column titles).
class Localisable
{
public:
    virtual ~Localisable() = default;
    virtual void Localise(const std::function<QString(const QString&)>& hook) = 0;
};

// Passes the form's caption and its controls' captions through ConvertCaption.
void LocaliseForm(QWidget* form);

} // namespace qv
