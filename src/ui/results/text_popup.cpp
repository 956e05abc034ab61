/*
 * Gives read-only text boxes a context menu that sends their text to a new text window, floating
 * or docked, or to printing. Attach routes a box's context-menu requests to Popup; Prepare records
 * the box as the current one and enables each command only when the box holds non-blank text and
 * its callback is set. The commands read the text of the last prepared box when they run.
 */
#include "ui/results/text_popup.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace qv {

TTextPopup::TTextPopup(QWidget* parent) : QObject(parent) {
    fMenu = new QMenu(parent);
    fMenu->setObjectName("PopupText");
    connect(fMenu->addAction("Text into window.."), &QAction::triggered, this,
            [this] { TextIntoWindow(false); });
    connect(fMenu->addAction("Text into dock stack.."), &QAction::triggered, this,
            [this] { TextIntoWindow(true); });
    fMenu->addSeparator();
    connect(fMenu->addAction("Print.."), &QAction::triggered, this, [this] { PrintText(); });
}

QAction* TTextPopup::Action(const QString& caption) const {
    // Looked up by visible caption, so the captions here and in Prepare must stay equal.
    for (QAction* action : fMenu->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

void TTextPopup::Attach(QPlainTextEdit& box) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box, &QWidget::customContextMenuRequested, this,
            [this, b = QPointer<QPlainTextEdit>(&box)](const QPoint& at) {
                if (b) Popup(*b, b->viewport()->mapToGlobal(at));
            });
}

QMenu* TTextPopup::Prepare(QPlainTextEdit& box) {
    // The commands later read this box; a fBox whose box was deleted reads as an empty text.
    fBox = &box;
    const bool hasText = !Text().trimmed().isEmpty();
    Action("Text into window..")->setEnabled(hasText && OpenTextWindow);
    Action("Text into dock stack..")->setEnabled(hasText && OpenTextWindow);
    Action("Print..")->setEnabled(hasText && Print);
    return fMenu;
}

void TTextPopup::Popup(QPlainTextEdit& box, const QPoint& at) {
    Prepare(box)->popup(at);
}

QString TTextPopup::Text() const {
    return fBox ? fBox->toPlainText() : QString();
}

void TTextPopup::TextIntoWindow(bool dock) {
    const QString text = Text();
    // Checked again because the command may be called directly without Prepare.
    if (text.trimmed().isEmpty() || !OpenTextWindow) return;
    OpenTextWindow(text, dock);
}

void TTextPopup::PrintText() {
    const QString text = Text();
    if (!text.trimmed().isEmpty() && Print) Print(text);
}

}  // namespace qv
