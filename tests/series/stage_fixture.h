#pragma once

// A tree fixture for the calculation stages: a root built from vectors (NaN
// for a missing value) with its base statistics, the child at a section and
// order, and series read back as vectors.

#include <cmath>
#include <string>
#include <vector>

#include "series/base_statistics.h"
#include "series/tree_fixture.h"

namespace qv {

class TStageTest : public TTreeTest {
  protected:
    // A root with X = 1 … n (or the given X), weights 1 and the original data;
    // its base statistics are computed as the pipeline does before the stages.
    TTimeSerie& Root(const std::vector<double>& y, const std::vector<double>& x = {}) {
        TTimeSerie& root = list.Add();
        root.SectionSlots[0] = {Section::Original, 1};
        TDataSerie& original = root.DataSeries.Add();
        original.Kind = SerieKind::Original;
        for (size_t i = 0; i < y.size(); ++i) {
            root.XValues.Edit().Add(x.empty() ? double(i + 1) : x[i]);
            root.Weights.Edit().Add(1.0);
            original.Values.Add(std::isnan(y[i]) ? kNull : Value(y[i]));
        }
        CalcBaseStatistics(root);
        return root;
    }

    // The child holding the section with the order; null when there is none.
    static TTimeSerie* Child(const TTimeSerie& root, int section, int order) {
        for (const auto& child : *root.Children)
            if (child->SectionOrder(section) == order) return child.get();
        return nullptr;
    }

    static int CountInSection(const TTimeSerie& root, int section) {
        int count = 0;
        for (const auto& child : *root.Children) count += child->HoldsSection(section) ? 1 : 0;
        return count;
    }

    // The values with NaN for a null.
    static std::vector<double> Numbers(const TVariable& v) {
        std::vector<double> out;
        for (int i = 0; i < v.Count(); ++i) out.push_back(v.IsNull(i) ? NAN : v.GetNumber(i));
        return out;
    }

    static std::vector<int> Kinds(const TTimeSerie& t) {
        std::vector<int> kinds;
        for (const auto& s : t.DataSeries) kinds.push_back(s->Kind);
        return kinds;
    }

    // Equal counts, nulls at the same places, numbers within `relative` of
    // the expected ones.
    static void ExpectSerie(const TVariable& actual, const std::vector<double>& expected,
                            double relative, const std::string& what) {
        ASSERT_EQ(actual.Count(), static_cast<int>(expected.size())) << what;
        for (int i = 0; i < actual.Count(); ++i) {
            const double e = expected[static_cast<size_t>(i)];
            if (std::isnan(e)) {
                EXPECT_TRUE(actual.IsNull(i)) << what << " at " << i;
            } else {
                ASSERT_FALSE(actual.IsNull(i)) << what << " at " << i;
                EXPECT_NEAR(actual.GetNumber(i), e, relative * std::max(1.0, std::fabs(e)))
                    << what << " at " << i;
            }
        }
    }
};

}  // namespace qv
