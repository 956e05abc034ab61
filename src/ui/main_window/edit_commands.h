#pragma once

// The Edit menu's operations on the focused text control: one-line edits,
// multi-line edits ("memos") and rich-text controls.

#include <QString>
#include <QWidget>

#include "ui/main_window/command_states.h"

namespace qv {

enum class TEditCommand { Undo, Cut, Copy, Paste, SelectAll, IntoLower, IntoUpper, FirstToUpper };
enum class TCaseChange { Lower, Upper, FirstToUpper };

// What kind of control has the focus, for the command-enable rules.
TFocusKind FocusKindOf(const QWidget* focus);
QString ChangeCase(const QString& text, TCaseChange change);
// False when the focused control is no text control.
bool RunEditCommand(QWidget* focus, TEditCommand command);
// The whole text of a multi-line control; empty for others.
QString MemoText(const QWidget* focus);

}  // namespace qv
