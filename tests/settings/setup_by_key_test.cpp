/*
 * Checks TSetup::SetByKey, which sets a setting from its key and value text. Boolean words, comma
 * decimals, out-of-range numbers (99 becomes 15) and text all succeed. An unknown key or an
 * unreadable number returns false, and the message is written to the optional error string.
 */
#include <gtest/gtest.h>

#include "settings/setup.h"

namespace qv {
namespace {

TEST(SetupByKey, SetsTypedValuesWithinTheirRanges) {
    TSetup setup(TSetupEnvironment{"/tmp", 1024, nullptr});
    std::string error;
    EXPECT_TRUE(setup.SetByKey("Section_BoxJenkins", "False", &error));
    EXPECT_FALSE(setup.Section_BoxJenkins);
    EXPECT_TRUE(setup.SetByKey("SignificanceLevel", "0"));
    EXPECT_EQ(setup.SignificanceLevel, 0);
    EXPECT_TRUE(setup.SetByKey("Forecast_LengthCoefficient", "0,5"));
    EXPECT_EQ(setup.Forecast_LengthCoefficient, 0.5);
    EXPECT_TRUE(setup.SetByKey("DecimalNumberCount", "99"));
    EXPECT_EQ(setup.DecimalNumberCount, 15) << "kept within its range";
    EXPECT_TRUE(setup.SetByKey("NullValue", "NA"));
    EXPECT_EQ(setup.NullValue, "NA");

    EXPECT_FALSE(setup.SetByKey("NoSuchKey", "1", &error));
    EXPECT_EQ(error, "There is no setting NoSuchKey.");
    EXPECT_FALSE(setup.SetByKey("LagMaxDepth", "many", &error));
    EXPECT_EQ(error, "The value \"many\" cannot be used for LagMaxDepth.");
}

}  // namespace
}  // namespace qv
