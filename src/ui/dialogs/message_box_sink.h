#pragma once

// The desktop program's answers to the core's messages: message boxes with
// plain text (an imported name is never read as markup).

#include <QString>
#include <QWidget>

#include "base/message_sink.h"

namespace qv {

class TMessageBoxSink : public IMessageSink {
  public:
    // `parent` gives the boxes their place; the active window when none.
    explicit TMessageBoxSink(QWidget* parent = nullptr) : fParent(parent) {}

    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    TMessageAnswer AskYesNoCancel(const std::string& text) override;

  private:
    QWidget* Parent() const;
    QWidget* fParent;
};

// The core writes a line break as a carriage return; a box shows it as a new line.
QString MessageText(const std::string& text);

}  // namespace qv
