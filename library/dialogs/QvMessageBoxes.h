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

struct TQvSysControl;

// One "确定" button, the text, the title and the icon.
void ShowInfoBox(TDefaultIcons icon, const QString& title, const QString& text);
// Text under title with OK and Cancel (kind 1, or kind 2 with Cancel as default); true exactly
// when OK was pressed. Any other kind shows nothing and answers false.
bool ConfirmBox(const QString& title, const QString& text, int kind);
// The hook every caption and message text of the library passes through; it returns the text
// unchanged in this program.
QString ConvertCaption(const QString& text);

// A control that has captions of its own for LocaliseForm to pass through the hook (the data
// grids' column titles), and maybe theme colours to take from the library data module.
class Localisable
{
public:
    virtual ~Localisable() = default;
    virtual void Localise(const std::function<QString(const QString&)>& hook) = 0;
    // Only while a library data module exists: title fonts in the marker colour clGreen take
    // the theme's label colour, lines the theme's line colour.
    virtual void ApplyTheme(const TQvSysControl& theme) {}
};

// Passes the form's caption and its controls' captions through ConvertCaption. While a library
// data module exists, a label in the marker colour clGreen takes the theme's label colour and
// the controls that carry theme colours take them; without a module every colour stays.
void LocaliseForm(QWidget* form);

} // namespace qv
