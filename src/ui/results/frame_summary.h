#pragma once

// The "Summary" page of a time serie project: four tabs at the bottom with
// the summary tree, the normality tests (with the significance level and the
// selected test's report), and the model order by single and by multiple
// criteria. The trees show the project's own tree lists.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "project/model_order.h"

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace qv {

class TProject;
class TTreeListView;

inline constexpr int kSummaryTab = 0;
inline constexpr int kHypothesisTab = 1;
inline constexpr int kSingleCriteriaTab = 2;
inline constexpr int kMultipleCriteriaTab = 3;

class TFrameSummary : public QWidget {
    Q_OBJECT
  public:
    explicit TFrameSummary(TProject& project, QWidget* parent = nullptr);

    TProject& Project() const { return fProject; }
    QTabWidget* Tabs() const { return fTabs; }
    TTreeListView* SummaryTree() const { return fSummary; }
    TTreeListView* HypothesisTree() const { return fHypothesis; }
    TTreeListView* OrderTree(TModelGroup g) const { return fOrder[static_cast<size_t>(g)]; }
    TTreeListView* MultipleTree(TModelGroup g) const { return fMultiple[static_cast<size_t>(g)]; }
    QComboBox* SignificanceLevel() const { return fLevel; }
    QPlainTextEdit* ReportBox() const { return fReport; }
    QPlainTextEdit* UsedCriteriaBox() const { return fUsedCriteria; }
    std::vector<TTreeListView*> Trees() const;
    // The single-criteria order tab to the front, the group's tree focused.
    void ShowOrderOf(TModelGroup group);

    // Shows the project's trees again (after the project filled them).
    void RefillAll();
    // Chooses the significance level (0 "0.01", 1 "0.05", 2 "0.10"): stored in
    // the project, which is then modified, the tests run again and their tree refilled.
    void ChooseSignificanceLevel(int level);

    // Called after the frame changed the project (the main window updates its commands).
    std::function<void()> OnProjectModified;
    // A click on a model's name: the key of the time serie that holds it.
    std::function<void(const std::string& timeSerieKey)> OnLocateTimeSerie;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* MakeSummaryTab();
    QWidget* MakeHypothesisTab();
    QWidget* MakeOrderTab(bool multiple);
    void ConnectLinks(TTreeListView& tree);
    void ShowSelectedTestReport();
    void TabChanged(int index);

    TProject& fProject;
    QTabWidget* fTabs;
    TTreeListView* fSummary = nullptr;
    TTreeListView* fHypothesis = nullptr;
    std::array<TTreeListView*, kModelGroupCount> fOrder{};
    std::array<TTreeListView*, kModelGroupCount> fMultiple{};
    QComboBox* fLevel = nullptr;
    QPlainTextEdit* fReport = nullptr;
    QPlainTextEdit* fUsedCriteria = nullptr;
};

}  // namespace qv
