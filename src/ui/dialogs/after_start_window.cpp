/*
 * Builds the greeting dialog and stores the "do not show" choice in the global setup. The tutorial
 * label works as a link through an event filter rather than rich text. What the link does is the
 * callback passed in, so the dialog opens no files itself. The setting is written in done, which
 * the Close button, Escape and the window's close button all reach.
 */
#include "ui/dialogs/after_start_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/setup.h"
#include "ui/dialogs/message_box_sink.h"
#include "ui/main_window/help_files.h"

namespace qv {

TFAfterStart::TFAfterStart(TSetup& global, std::function<void()> openTutorial, QWidget* parent)
    : QDialog(parent), fGlobal(global), fOpenTutorial(std::move(openTutorial)) {
    setObjectName("FAfterStart");
    setWindowTitle("After start..");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Thanks for using", this));
    auto* name = new QLabel("Quorvane !", this);
    QFont big = name->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 6);
    name->setFont(big);
    layout->addWidget(name);
    auto* text = new QLabel(
        "If you are new user, it is highly recommended to read this step-by-step tutorial file:",
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    fLink = new QLabel("tutorial.pdf", this);
    fLink->setObjectName("TutorialLink");
    fLink->setStyleSheet("color: blue; text-decoration: underline;");
    fLink->setCursor(Qt::PointingHandCursor);
    fLink->installEventFilter(this);
    layout->addWidget(fLink);
    fDoNotShow = new QCheckBox("Do not show this dialog again", this);
    // The check box shows the inverse of AdvanceAfterStart, so it starts checked when the window
    // has already been switched off.
    fDoNotShow->setChecked(!global.AdvanceAfterStart);
    auto* row = new QHBoxLayout;
    auto* close = new QPushButton("Close", this);
    close->setDefault(true);
    row->addWidget(fDoNotShow);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFAfterStart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fLink) {
        QFont font = fLink->font();
        // Entering the link makes it bold and leaving it restores the normal weight, which gives a
        // hover effect.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            font.setBold(event->type() == QEvent::Enter);
            fLink->setFont(font);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (fOpenTutorial) fOpenTutorial();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFAfterStart::done(int result) {
    // The setting is written before the base done closes the dialog, so it follows the check box
    // however the dialog ends.
    fGlobal.AdvanceAfterStart = !fDoNotShow->isChecked();
    QDialog::done(result);
}

void ShowAfterStartWindow(TSetup& global, QWidget* parent) {
    TMessageBoxSink messages(parent);
    // The callback captures the message sink by reference. This works only because exec blocks
    // until the window closes, while the sink is still in scope.
    TFAfterStart window(
        global, [&messages] { OpenHelpFile("tutorial.pdf", messages); }, parent);
    window.exec();
}

}  // namespace qv
