#pragma once

// The About window: on its "Information" tab the program's name, version and
// addresses, and the machine's physical memory and how much of it is in use.

#include <optional>

#include <QDialog>

#include "base/memory_status.h"

class QLabel;
class QTabWidget;

namespace qv {

class TFAbout : public QDialog {
    Q_OBJECT
  public:
    // `memory`: the figures shown; none reads this machine's.
    explicit TFAbout(QWidget* parent = nullptr,
                     std::optional<TMemoryStatus> memory = ReadMemoryStatus());

    QTabWidget* Tabs() const { return fTabs; }
    QLabel* TotalMemory() const { return fTotal; }
    QLabel* UsedMemory() const { return fUsed; }

  private:
    QTabWidget* fTabs;
    QLabel* fTotal;
    QLabel* fUsed;
};

}  // namespace qv
