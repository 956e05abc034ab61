/*
 * Implements the message sink with modal Qt message boxes. Each public call picks an icon, a title
 * and a button set, then hands them to one local helper that converts the core's text and runs the
 * box modally. Boxes show plain text and sit over the given parent, or else over whatever window
 * is active at the moment of the call. AskYesNoCancel maps any answer other than Yes or No to
 * Cancel.
 */
#include "ui/dialogs/message_box_sink.h"

#include <QApplication>
#include <QMessageBox>

namespace qv {
namespace {

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const std::string& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, MessageText(text), buttons, parent);
    // Plain text keeps text containing angle brackets from being detected and rendered as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QString MessageText(const std::string& text) {
    QString result = QString::fromStdString(text);
    // Pairs go first so "a\r\nb" becomes one line break, not two; a lone '\r' left over then
    // becomes '\n'.
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    return result;
}

QWidget* TMessageBoxSink::Parent() const {
    if (fParent) return fParent;
    // activeWindow can be null, and then the box opens without a parent.
    return QApplication::activeWindow();
}

void TMessageBoxSink::ShowError(const std::string& text) {
    Show(Parent(), QMessageBox::Critical, "Error", text, QMessageBox::Ok, QMessageBox::Ok);
}

void TMessageBoxSink::ShowInformation(const std::string& text) {
    Show(Parent(), QMessageBox::Information, "Information", text, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMessageBoxSink::AskYesNo(const std::string& text) {
    return Show(Parent(), QMessageBox::Question, "Confirmation", text,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

TMessageAnswer TMessageBoxSink::AskYesNoCancel(const std::string& text) {
    switch (Show(Parent(), QMessageBox::Question, "Confirmation", text,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return TMessageAnswer::Yes;
        case QMessageBox::No:
            return TMessageAnswer::No;
        // Cancel, and any other result exec can give, counts as Cancel.
        default:
            return TMessageAnswer::Cancel;
    }
}

}  // namespace qv
