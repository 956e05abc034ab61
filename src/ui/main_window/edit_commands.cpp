/*
 * Carries out the Edit menu on whichever widget has focus. FocusKindOf sorts that widget into a
 * kind for the enable rules. RunEditCommand sends undo, clipboard, select-all and case changes to
 * a one-line edit, a plain-text edit or a rich-text edit. ChangeCase does the text conversion
 * shared by both edit paths. For widgets of any other type, RunEditCommand returns false and
 * MemoText an empty string.
 */
#include "ui/main_window/edit_commands.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/charts/graph_box.h"

namespace qv {

TFocusKind FocusKindOf(const QWidget* focus) {
    if (!focus) return TFocusKind::Other;
    if (qobject_cast<const QLineEdit*>(focus)) return TFocusKind::Edit;
    if (qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QTextEdit*>(focus))
        return TFocusKind::Memo;
    // A graph box is told apart from the other controls so the enable rules can treat it on its
    // own.
    if (qobject_cast<const TGraphBox*>(focus)) return TFocusKind::GraphBox;
    return TFocusKind::Other;
}

QString ChangeCase(const QString& text, TCaseChange change) {
    switch (change) {
        case TCaseChange::Lower:
            return text.toLower();
        case TCaseChange::Upper:
            return text.toUpper();
        case TCaseChange::FirstToUpper:
            // Only the first character is raised and the rest kept as is: "hello World" becomes
            // "Hello World"; an empty string comes back unchanged.
            return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
    }
    return text;
}

namespace {

// One body for QPlainTextEdit and QTextEdit, which both offer the same undo, clipboard, selection
// and text cursor calls.
template <class TEdit>
bool RunOnTextEdit(TEdit* edit, TEditCommand command) {
    switch (command) {
        case TEditCommand::Undo:
            edit->undo();
            return true;
        case TEditCommand::Cut:
            edit->cut();
            return true;
        case TEditCommand::Copy:
            edit->copy();
            return true;
        case TEditCommand::Paste:
            edit->paste();
            return true;
        case TEditCommand::SelectAll:
            edit->selectAll();
            return true;
        default:
            break;
    }
    // Case changes need a writable control: a read-only one gives false, while a writable one with
    // no selection gives true with nothing done.
    if (edit->isReadOnly()) return false;
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection()) return true;
    // Any command past the clipboard ones that is neither IntoLower nor IntoUpper is taken as
    // FirstToUpper.
    const TCaseChange change = command == TEditCommand::IntoLower   ? TCaseChange::Lower
                               : command == TEditCommand::IntoUpper ? TCaseChange::Upper
                                                                    : TCaseChange::FirstToUpper;
    // The bounds are read before the insert, which collapses the selection; afterwards the cursor
    // selects again from the old start to the old end.
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    cursor.insertText(ChangeCase(cursor.selectedText(), change));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    return true;
}

}  // namespace

bool RunEditCommand(QWidget* focus, TEditCommand command) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus)) return RunOnTextEdit(edit, command);
    if (auto* edit = qobject_cast<QTextEdit*>(focus)) return RunOnTextEdit(edit, command);
    auto* line = qobject_cast<QLineEdit*>(focus);
    if (!line) return false;
    switch (command) {
        case TEditCommand::Undo:
            line->undo();
            return true;
        case TEditCommand::Cut:
            line->cut();
            return true;
        case TEditCommand::Copy:
            line->copy();
            return true;
        case TEditCommand::Paste:
            line->paste();
            return true;
        case TEditCommand::SelectAll:
            line->selectAll();
            return true;
        default:
            break;
    }
    // A read-only line edit gives false; a writable one with no selected text gives true without
    // changing anything.
    if (line->isReadOnly() || !line->hasSelectedText()) return !line->isReadOnly();
    const TCaseChange change = command == TEditCommand::IntoLower   ? TCaseChange::Lower
                               : command == TEditCommand::IntoUpper ? TCaseChange::Upper
                                                                    : TCaseChange::FirstToUpper;
    const int start = line->selectionStart();
    const QString replaced = ChangeCase(line->selectedText(), change);
    line->insert(replaced);
    // Reselects from the old start over the length of the replacement, so the selection covers the
    // inserted text.
    line->setSelection(start, static_cast<int>(replaced.size()));
    return true;
}

QString MemoText(const QWidget* focus) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(focus)) return edit->toPlainText();
    if (auto* edit = qobject_cast<const QTextEdit*>(focus)) return edit->toPlainText();
    return {};
}

}  // namespace qv
