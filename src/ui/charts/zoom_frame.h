#pragma once

// A zoomed chart on the "Zooms" page: a close button at the top right, a copy
// of the chart over the upper half and, below a splitter, the time serie's
// value table.

#include <string>

#include <QWidget>

class QSplitter;
class QToolButton;

namespace qv {

class TKVGraph;
class TSetup;
class TTimeSerie;
class TValuesView;

class TZoomFrame : public QWidget {
    Q_OBJECT
  public:
    TZoomFrame(TTimeSerie& timeSerie, const TKVGraph& source, const TSetup& setup,
               QWidget* parent = nullptr);

    TTimeSerie& TimeSerie() const { return *fTimeSerie; }
    const std::string& Key() const { return fKey; }
    // Whether the frame shows this time serie (compares without reaching it).
    bool Shows(const TTimeSerie* timeSerie) const { return fTimeSerie == timeSerie; }
    TKVGraph* Graph() const { return fGraph; }
    TValuesView* Values() const { return fValues; }
    QToolButton* CloseButton() const { return fClose; }
    QSplitter* Splitter() const { return fSplitter; }

  signals:
    void CloseRequested(TZoomFrame* frame);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TTimeSerie* fTimeSerie;
    std::string fKey;
    TKVGraph* fGraph;
    TValuesView* fValues;
    QToolButton* fClose;
    QSplitter* fSplitter;
    bool fSized = false;
};

}  // namespace qv
