#pragma once

// The main window's status bar: five panels of 200, 50, 75, 300 and 150
// pixels (the first four centred): an informational text, the version, the
// project state, the hint under the mouse, and one left empty.

#include <array>

#include <QStatusBar>

class QLabel;

namespace qv {

class TMainStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit TMainStatusBar(QWidget* parent = nullptr);

    static constexpr std::array<int, 5> kWidths = {200, 50, 75, 300, 150};
    QLabel* Panel(int index) const { return fPanels[static_cast<size_t>(index)]; }
    QString PanelText(int index) const;
    void ShowHint(const QString& text);
    void ShowState(const QString& text);

  private:
    std::array<QLabel*, 5> fPanels{};
};

}  // namespace qv
