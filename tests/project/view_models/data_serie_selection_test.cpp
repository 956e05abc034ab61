/*
 * Checks how DataSerieChoices groups a time-serie tree into one choice per time serie, each with a
 * caption and its data series. The fixture builds a root and two child charts; each chart gets a
 * copy of the root's original data plus one model serie. The filter options are then varied:
 * unique (the default from an empty filter), notNullOnly and only. Each choice is read through its
 * timeSerie pointer, caption and series list.
 */
#include "project/view_models/data_serie_selection.h"

#include <cmath>

#include "series/data_serie.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

class DataSerieSelection : public TTreeTest {
  protected:
    // A root with two charts, each carrying a copy of the original data; the
    // second chart's model has a null.
    TTimeSerie& MakeTree() {
        TTimeSerie& root = MakeRoot({1, 2, 3, 4});
        root.DataSeries[0].Name = "Sales";
        for (int k = 0; k < 2; ++k) {
            TTimeSerie& child = root.AddChild();
            child.SectionSlots[0] = {static_cast<TSectionCode>(k == 0 ? 6 : 8), 1};
            root.CopyAxisFromRoot(child);
            root.AddOriginalCopy(child);
            TDataSerie& model = AddSerie(child, k == 0 ? 18 : 38);
            model.Name = k == 0 ? "Smooth" : "Linear";
            // NAN marks the place of a null: it is stored as kNull, so only the second chart's
            // model holds a null, at its third value.
            for (double v : {1.0, 2.0, k == 0 ? 3.0 : NAN, 4.0})
                model.Values.Add(std::isnan(v) ? kNull : Value(v));
        }
        return root;
    }

    // Turns a choice into the display names of its series, so whole lists can be compared in one
    // assertion.
    static std::vector<std::string> Names(const TDataSerieChoice& choice) {
        std::vector<std::string> names;
        for (const TDataSerie* s : choice.series) names.push_back(s->DisplayName());
        return names;
    }
};

TEST_F(DataSerieSelection, UniqueListsTheOriginalDataOnce) {
    TTimeSerie& root = MakeTree();
    // An empty filter keeps unique at its default, so each copy of the original data is listed
    // only once across all choices.
    const auto choices = DataSerieChoices(root, {});
    // One choice for the root and one for each of the two charts.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].timeSerie, &root);
    EXPECT_EQ(choices[0].caption,
              " " + root.DisplayName() + " (" + SectionCodeName(Section::Original) + ")");
    EXPECT_EQ(Names(choices[0]), std::vector<std::string>{"Sales"});
    // The first chart lists its copy of the original data (another kind), the
    // second does not list its own copy again.
    ASSERT_EQ(choices[1].series.size(), 2u);
    // Compares only the first character: the caption begins with the chart's display name and
    // carries its section name in brackets further on.
    EXPECT_EQ(choices[1].caption.front(), choices[1].timeSerie->DisplayName().front());
    EXPECT_NE(choices[1].caption.find("(" + SectionCodeName(Section::ExpSmoothing) + ")"),
              std::string::npos);
    EXPECT_EQ(Names(choices[2]), std::vector<std::string>{"Linear"});

    TDataSerieFilter all;
    all.unique = false;
    // With unique off, repeated copies of the original data are listed again.
    const auto every = DataSerieChoices(root, all);
    ASSERT_EQ(every.size(), 3u);
    // The second chart now shows both its copy of the original data and its "Linear" model.
    EXPECT_EQ(every[2].series.size(), 2u);
}

TEST_F(DataSerieSelection, NotNullOnlyAndOneTimeSerie) {
    TTimeSerie& root = MakeTree();
    TDataSerieFilter notNull;
    notNull.notNullOnly = true;
    notNull.unique = false;
    const auto choices = DataSerieChoices(root, notNull);
    ASSERT_EQ(choices.size(), 3u);
    // The second chart's series are its original-data copy and its "Linear" model; notNullOnly
    // drops the model because of its null, leaving one.
    EXPECT_EQ(choices[2].series.size(), 1u) << "the model with a null is left out";

    // The count is checked before indexing, so a tree with fewer children fails the assertion
    // instead of reading past the end.
    TTimeSerie* second = root.Children->Count() > 1 ? &(*root.Children)[1] : nullptr;
    ASSERT_TRUE(second);
    TDataSerieFilter only;
    only.only = second;
    const auto one = DataSerieChoices(root, only);
    // Setting only reduces the result to that one time serie, even though the root and the first
    // chart are still in the tree.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].timeSerie, second);
}

}  // namespace
}  // namespace qv
