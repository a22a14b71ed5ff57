/*
 * Pins down the text that composite patterns such as "{0:f2}" produce. Tables of single-argument
 * cases run through one parameterized test, grouped by rounding, range, signs, integers and
 * default form; a second table feeds malformed patterns to both compositeFormat and
 * tryCompositeFormat. Plain tests cover patterns with several arguments and the handling of the
 * error string. The last test compares appendFixedPoint with snprintf over a spread of values.
 */
#include "platform/runtime/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct SingleCase {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It makes a failing case show its pattern in place of the raw bytes of the struct.
void PrintTo(const SingleCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

// Holds no state. Each table below adds its cases to the same test under its own prefix.
class CompositeFormatSingle : public ::testing::TestWithParam<SingleCase> {};

TEST_P(CompositeFormatSingle, FormatsOneArgument) {
    const SingleCase& c = GetParam();
    EXPECT_EQ(compositeFormat(c.pattern, {c.arg}), c.expected) << "pattern " << c.pattern;
}

// Fixed point: the digit after the kept ones is read from the exact value of the double.
INSTANTIATE_TEST_SUITE_P(
    FixedPointRounding, CompositeFormatSingle,
    ::testing::Values(
        SingleCase{"{0:f2}", 0.125, "0.13"},  // exact tie: away from zero
        SingleCase{"{0:f2}", -0.125, "-0.13"},
        SingleCase{"{0:f2}", 2.675, "2.67"},  // the double is 2.67499999…
        SingleCase{"{0:f2}", 1.005, "1.00"},  // 1.00499999…
        SingleCase{"{0:f1}", 0.25, "0.3"}, SingleCase{"{0:f1}", 0.35, "0.3"},  // 0.34999999…
        SingleCase{"{0:f0}", 0.5, "1"}, SingleCase{"{0:f0}", 1.5, "2"},
        SingleCase{"{0:f0}", 2.5, "3"},  // not to even
        SingleCase{"{0:f0}", -2.5, "-3"}, SingleCase{"{0:f0}", 0.49999999999999994, "0"},
        SingleCase{"{0:f3}", 9.9995, "9.999"},  // 9.99949999…
        SingleCase{"{0:f3}", 9.99951, "10.000"},
        SingleCase{"{0:f2}", 999.995, "1000.00"},  // 999.995000000000004547…
        SingleCase{"{0:F2}", 1234.5678, "1234.57"},
        SingleCase{"{0:f}", 3.14159, "3.14"},  // no digits: two decimals
        SingleCase{"{0:f6}", 1.0 / 3.0, "0.333333"}, SingleCase{"{0:f9}", 1e-9, "0.000000001"},
        SingleCase{"{0:f9}", 4.9e-10, "0.000000000"},
        SingleCase{"{0:f2}", 5e-324, "0.00"},  // the smallest subnormal
        SingleCase{"{0:f20}", 0.1, "0.10000000000000000555"}));

// Large values are written with all the digits of the exact double, not padded with zeros after
// the seventeenth: the double nearest to 1e30 is 1000000000000000019884624838656. Integers are
// accepted by the f format too and get zero decimals.
INSTANTIATE_TEST_SUITE_P(
    FixedPointRange, CompositeFormatSingle,
    ::testing::Values(SingleCase{"{0:f0}", 1e30, "1000000000000000019884624838656"},
                      SingleCase{"{0:f2}", 1e21, "1000000000000000000000.00"},
                      SingleCase{"{0:f0}", std::numeric_limits<double>::max(),
                                 "17976931348623157081452742373170435679807056752584499659891747680"
                                 "31572607800285387605895586327668781715404589535143824642343213268"
                                 "89464182768467546703537516986049910576551282076245490090389328944"
                                 "07586850845513394230458323690322294816580855933212334827479782620"
                                 "4144723168738177180919299881250404026184124858368"},
                      SingleCase{"{0:f2}", 0.0, "0.00"}, SingleCase{"{0:f0}", 7.0, "7"},
                      SingleCase{"{0:f2}", 5.9736e24f, "5973599910017327245033472.00"},  // float
                      SingleCase{"{0:f2}", INT64_C(42), "42.00"},
                      SingleCase{"{0:f0}", INT64_C(-42), "-42"}));

// Values that round to zero lose their minus sign; non-finite values have fixed words.
INSTANTIATE_TEST_SUITE_P(
    SignsAndSpecialValues, CompositeFormatSingle,
    ::testing::Values(SingleCase{"{0:f2}", -0.0, "0.00"}, SingleCase{"{0:f2}", -0.001, "0.00"},
                      SingleCase{"{0:f2}", -0.005, "-0.01"},  // -0.005000000000000000104…
                      SingleCase{"{0:f0}", -0.4, "0"}, SingleCase{"{0:00}", -0.4, "00"},
                      SingleCase{"{0}", -0.0, "0"},
                      SingleCase{"{0:f2}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
                      SingleCase{"{0:f2}", std::numeric_limits<double>::infinity(), "Infinity"},
                      SingleCase{"{0:00}", -std::numeric_limits<double>::infinity(), "-Infinity"},
                      SingleCase{"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"}));

// Padding counts digits only, so -7 with d3 is "-007", four characters long. An unsigned value
// above the signed 64-bit maximum is capped there, while a double of 1e20 under "{0:00}" keeps all
// its digits. Doubles given to an integer format are rounded half away from zero, so 4.5 becomes
// "05". A char prints as a character, but an unsigned char prints as a number.
INSTANTIATE_TEST_SUITE_P(
    Integers, CompositeFormatSingle,
    ::testing::Values(SingleCase{"{0:d}", 7, "7"}, SingleCase{"{0:D}", -7, "-7"},
                      SingleCase{"{0:d3}", 7, "007"}, SingleCase{"{0:d3}", -7, "-007"},
                      SingleCase{"{0:d}", INT64_MIN, "-9223372036854775808"},
                      SingleCase{"{0:d}", INT64_MAX, "9223372036854775807"},
                      SingleCase{"{0:d}", UINT64_MAX, "9223372036854775807"},  // saturates
                      SingleCase{"{0:00}", 5, "05"}, SingleCase{"{0:00}", 0, "00"},
                      SingleCase{"{0:00}", 123, "123"}, SingleCase{"{0:000}", 5, "005"},
                      SingleCase{"{0:00}", -5, "-05"}, SingleCase{"{0:0}", 0, "0"},
                      SingleCase{"{0:00}", 4.5, "05"},  // doubles are rounded first
                      SingleCase{"{0:00}", 4.49, "04"}, SingleCase{"{0:d}", 2.5, "3"},
                      SingleCase{"{0:00}", 1e20, "100000000000000000000"},
                      SingleCase{"{0}", 11.2f, "11.199999809265137"},  // float widened exactly
                      SingleCase{"{0}", 'x', "x"}, SingleCase{"{0}", true, "True"},
                      SingleCase{"{0:d}", static_cast<unsigned char>(200), "200"}));

// Shortest round-trip text, with an exponent only for very large or very small magnitudes.
INSTANTIATE_TEST_SUITE_P(
    DefaultForm, CompositeFormatSingle,
    ::testing::Values(SingleCase{"{0}", 0.1, "0.1"}, SingleCase{"{0}", 1234.5, "1234.5"},
                      SingleCase{"{0}", -2.0, "-2"}, SingleCase{"{0}", 1e14, "100000000000000"},
                      SingleCase{"{0}", 1e15, "1E+15"}, SingleCase{"{0}", 1.5e300, "1.5E+300"},
                      SingleCase{"{0}", 0.0001, "0.0001"}, SingleCase{"{0}", 1e-5, "1E-05"},
                      SingleCase{"{0}", -2.5e-7, "-2.5E-07"}, SingleCase{"{0}", 0.0, "0"},
                      SingleCase{"{0}", 42, "42"}, SingleCase{"{0}", "text", "text"},
                      SingleCase{"{0:f2}", "text", "text"},  // strings ignore the format
                      SingleCase{"[{0,6:f1}]", 3.14159, "[   3.1]"},
                      SingleCase{"[{0,-6}]", 42, "[42    ]"},
                      SingleCase{"[{0,2}]", "long", "[long]"}, SingleCase{"{0 }", 1, "1"}));

TEST(CompositeFormat, CombinesTextEscapesAndSeveralArguments) {
    EXPECT_EQ(compositeFormat("{0:f2} M<size={1:d}>Earth</size>", {1.0, 11}),
              "1.00 M<size=11>Earth</size>");
    // The index picks the argument, not the order of appearance: {1:00} takes 3 and {0:00} takes
    // 5.
    EXPECT_EQ(compositeFormat("{1:00} h, {0:00} min", {5, 3}), "03 h, 05 min");
    EXPECT_EQ(compositeFormat("{0}{0}{0}", {"ab"}), "ababab");
    EXPECT_EQ(compositeFormat("{{0}} is {0}", {7}), "{0} is 7");
    // Doubled braces stand for single ones and need no argument, so this works with an empty list.
    EXPECT_EQ(compositeFormat("}}{{", {}), "}{");
    EXPECT_EQ(compositeFormat("", {1}), "");
    EXPECT_EQ(compositeFormat("no placeholders", {}), "no placeholders");
    // Arguments that the pattern doesn't use are no error, whereas a missing one is.
    EXPECT_EQ(compositeFormat("unused {0}", {1, 2, 3}), "unused 1");
    EXPECT_EQ(compositeFormat("{0}", {std::string("owned")}), "owned");
}

struct ErrorCase {
    const char* pattern;
    // The bare reason as tryCompositeFormat reports it, without the marker and the pattern that
    // compositeFormat puts around it.
    const char* reason;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

class CompositeFormatError : public ::testing::TestWithParam<ErrorCase> {};

// A bad pattern is shown as itself behind a marker that names the fault, never thrown.
TEST_P(CompositeFormatError, MarksThePatternAndNamesTheFault) {
    const ErrorCase& c = GetParam();
    // All patterns get the same two arguments, so 2 is the lowest index that is out of range.
    const std::string text = compositeFormat(c.pattern, {1.5, 2});
    // The marker opens a bracket that is closed after the reason. For "{2}" the text is "[format
    // error: no argument 2 at offset 0] {2}".
    EXPECT_EQ(text, std::string(CompositeFormatErrorMarker) + c.reason + "] " + c.pattern);

    // Filled beforehand to show that the reason replaces old text and isn't appended to it.
    std::string error = "stale";
    EXPECT_FALSE(tryCompositeFormat(c.pattern, {1.5, 2}, &error).has_value());
    EXPECT_EQ(error, c.reason);
}

// Offsets count from zero and point at the opening brace of the faulty placeholder, not at the
// character that is wrong inside it: in "a {0} b {1} c {7:f2}" the third brace stands at 14, and
// "{0:f2x}" reports 0. For a stray closing brace the offset is that of the brace itself. One bad
// placeholder spoils the whole pattern, so the good ones before it are not filled in.
INSTANTIATE_TEST_SUITE_P(
    Malformed, CompositeFormatError,
    ::testing::Values(ErrorCase{"{2}", "no argument 2 at offset 0"},
                      ErrorCase{"a {0} b {1} c {7:f2}", "no argument 7 at offset 14"},
                      ErrorCase{"{0", "unclosed placeholder at offset 0"},
                      ErrorCase{"{0:f2", "unclosed placeholder at offset 0"},
                      ErrorCase{"x {", "missing argument index at offset 2"},
                      ErrorCase{"{}", "missing argument index at offset 0"},
                      ErrorCase{"{a}", "missing argument index at offset 0"},
                      ErrorCase{"{-1}", "missing argument index at offset 0"},
                      ErrorCase{"{0x}", "unexpected character in placeholder at offset 0"},
                      ErrorCase{"{9999999}", "argument index too large at offset 0"},
                      ErrorCase{"{0,}", "missing alignment width at offset 0"},
                      ErrorCase{"{0,99999}", "alignment too large at offset 0"},
                      ErrorCase{"{0:f{1}}", "'{' inside a format at offset 0"},
                      ErrorCase{"a } b", "unmatched '}' at offset 2"},
                      ErrorCase{"{0:x}", "unknown format 'x' at offset 0"},
                      ErrorCase{"{0:f100}", "unknown format 'f100' at offset 0"},
                      ErrorCase{"{0:f-1}", "unknown format 'f-1' at offset 0"},
                      ErrorCase{"{0:f2x}", "unknown format 'f2x' at offset 0"},
                      ErrorCase{"{1:0.0}", "unknown format '0.0' at offset 0"}));

// With an empty list even index 0 is missing. The expected text is spelled out here, so a change
// to the marker's wording fails this test, while the table above would follow the constant.
TEST(CompositeFormat, MissingArgumentWithNoArgumentsAtAll) {
    EXPECT_EQ(compositeFormat("{0:f2} km", {}),
              "[format error: no argument 0 at offset 0] {0:f2} km");
}

TEST(CompositeFormat, SuccessClearsThePreviousError) {
    std::string error = "stale";
    EXPECT_EQ(tryCompositeFormat("{0}", {1}, &error), "1");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(tryCompositeFormat("{0}", {1}), "1");  // the error is optional
}

// Away from ties printf's rounding and ours must agree, so a spread of ordinary values checks
// the digit bookkeeping (carries, integer part, sign) against an independent routine.
TEST(CompositeFormat, FixedPointAgreesWithPrintfAwayFromTies) {
    // The values run from about -731 to 730. The small i * 1e-7 term varies the later decimals, so
    // the digits don't simply repeat with the step.
    for (int i = 0; i < 2000; ++i) {
        const double value = (i - 1000) * 0.7310987 + i * 1e-7;
        for (int decimals : {0, 1, 2, 3, 6}) {
            const double scaled = std::fabs(value) * std::pow(10.0, decimals);
            const double fraction = scaled - std::floor(scaled);
            // On a tie the two routines may differ by design: 0.125 with two decimals scales to
            // 12.5 and is skipped, because printf commonly gives 0.12 there and this formatter
            // 0.13. The margin also covers the rounding error in the scaled value itself.
            if (std::fabs(fraction - 0.5) < 1e-6) continue;
            // Ample room: the longest text has a sign, three digits, a point and six decimals, 11
            // characters in all.
            char reference[64];
            std::snprintf(reference, sizeof reference, "%.*f", decimals, value);
            std::string mine;
            // The routine appends, so the string has to start out empty for each comparison.
            appendFixedPoint(mine, value, decimals);
            std::string expected = reference;
            // printf keeps the minus of a negative value that rounds to zero, for instance "-0.00"
            // for -0.001, while the formatter drops it. Text made up of nothing but '-', '0' and
            // '.' is such a zero, and its sign is removed before comparing.
            if (expected.find_first_not_of("-0.") == std::string::npos && expected[0] == '-') {
                expected.erase(0, 1);
            }
            ASSERT_EQ(mine, expected) << value << " with " << decimals << " decimals";
        }
    }
}

}  // namespace
