// Parameter texts read in multiple precision, with the intake's syntax.
#include "core/deep/MpNumber.h"

#include "core/engine/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(MpNumber, ReadsWhatTheIntakeAccepts) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {
        {"  -1.25e2", -125.0}, {".5", 0.5},  {"5.", 5.0},   {".", 0.0},
        {"+7", 7.0},           {"-.", -0.0}, {"1E+3", 1e3}, {"-0.0625e-0", -0.0625},
    };
    for (const auto& n : numbers) {
        ASSERT_TRUE(ParseReal(n.text).Ok) << n.text; // the intake's own verdict
        MpNumber number(200);
        ASSERT_TRUE(number.Read(n.text)) << n.text;
        EXPECT_EQ(mpfr_get_d(number.get(), MPFR_RNDN), n.value) << n.text;
    }
    for (const char* text : {"", " ", "+", "1e", "1e+", "1.5x", "1 ", "e5", "0x10"}) {
        EXPECT_FALSE(ParseReal(text).Ok) << text;
        MpNumber number(200);
        EXPECT_FALSE(number.Read(text)) << text;
    }
}

TEST(MpNumber, KeepsDigitsBeyondExtendedPrecision) {
    // 1 + 1e-30 is 1 in every binary format the classic path has; 200 bits tell it apart.
    MpNumber number(200);
    ASSERT_TRUE(number.Read("1.000000000000000000000000000001"));
    EXPECT_GT(mpfr_cmp_ui(number.get(), 1), 0);
    mpfr_sub_ui(number.get(), number.get(), 1, MPFR_RNDN);
    EXPECT_NEAR(mpfr_get_d(number.get(), MPFR_RNDN), 1e-30, 1e-44);
}

} // namespace
