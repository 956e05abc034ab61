#pragma once

// The sections of a graph page shown as a list of their headers (the original
// data section first, in the fixed upper area). The graph box takes its place
// on the page and draws the charts under these headers.

#include <vector>

#include <QWidget>

namespace qv {

class TSectionList : public QWidget {
    Q_OBJECT
  public:
    TSectionList(std::vector<int> sections, std::vector<int> decompositionSections,
                 QWidget* parent = nullptr);

    const std::vector<int>& Sections() const { return fSections; }
    bool IsDecomposition(int code) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<int> fSections;
    std::vector<int> fDecomposition;
};

}  // namespace qv
