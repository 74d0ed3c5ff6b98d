/*
 * Checks the evaluator that turns an expression string into a number, an error, or a successful
 * result that is not a number. A parsed expression gives ok with an empty error text, even when
 * its value is infinite or NaN; a malformed one gives a message and NaN. Callers therefore have to
 * look at ok first, since NaN alone does not tell the two apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/Arithmetic.h"

namespace {

struct ValueCase {
    const char* expression;
    double expected;
};

class ArithmeticValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ArithmeticValue, Evaluates) {
    const ValueCase& c = GetParam();
    ArithmeticResult r = EvaluateArithmetic(c.expression);
    ASSERT_TRUE(r.ok) << c.expression << ": " << r.error;
    EXPECT_EQ(r.value, c.expected) << c.expression;
    // Since -0.0 equals 0.0 in a comparison, the sign bit is needed to tell them apart.
    EXPECT_EQ(std::signbit(r.value), std::signbit(c.expected)) << c.expression;
    EXPECT_TRUE(r.error.empty());
}

// The operators *, / and % share one rank and run left to right: 2*3%4 is 6%4 = 2, not 2*3 = 6. A
// remainder takes the sign of its left side, as in -7%3 = -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticValue,
    ::testing::Values(
        ValueCase{"10*2-4/2", 18}, ValueCase{"7%3", 1}, ValueCase{"-7%3", -1}, ValueCase{"7%-3", 1},
        ValueCase{"-3+5", 2}, ValueCase{"(1+2)*3", 9}, ValueCase{"1+2*3", 7}, ValueCase{"8-3-2", 3},
        ValueCase{"16/4/2", 2}, ValueCase{"2*3%4", 2}, ValueCase{"--5", 5}, ValueCase{"2*-3", -6},
        ValueCase{"-(2+3)*2", -10}, ValueCase{"5.5%2", 1.5}, ValueCase{".5+1.", 1.5},
        ValueCase{" \t( 3 +\n1 ) * 100 ", 400}, ValueCase{"1/3", 1.0 / 3.0}, ValueCase{"0.1+0.2", 0.1 + 0.2},
        ValueCase{"-0", -0.0}, ValueCase{"007", 7}, ValueCase{"1/0", INFINITY}, ValueCase{"-1/0", -INFINITY},
        ValueCase{"1/-0", -INFINITY}));

// An unknown name is valid syntax and evaluates to NaN, so a placeholder left in a formula is not
// reported as an error.
TEST(Arithmetic, NotANumberResults) {
    for (const char* expression : {"0/0", "a+1", "UpCnt*100", "5%0", "x.y", "(1/0)-(1/0)"}) {
        ArithmeticResult r = EvaluateArithmetic(expression);
        EXPECT_TRUE(r.ok) << expression << ": " << r.error;
        EXPECT_TRUE(std::isnan(r.value)) << expression;
    }
}

// Among the refused forms are a leading plus, exponents, hex numbers, a decimal comma and
// multiplication without a sign, such as 2(3).
TEST(Arithmetic, MalformedExpressionsAreErrors) {
    for (const char* expression : {"", "   ", "1e5", "1E5", "(1", "1)", "1+", "*2", "+1", "1 2", "2(3)", "()",
                                   "1..2", ".", "1.5.2", "1+;2", "a b", "1 div 2", "2^3", "0x10", "1,5"}) {
        ArithmeticResult r = EvaluateArithmetic(expression);
        EXPECT_FALSE(r.ok) << '"' << expression << "\" gave " << r.value;
        EXPECT_FALSE(r.error.empty()) << expression;
        EXPECT_TRUE(std::isnan(r.value)) << expression;
    }
}

TEST(Arithmetic, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    ArithmeticResult r = EvaluateArithmetic(deep);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nested"), std::string::npos) << r.error;

    // The limit itself is still accepted, so refusal starts above kMaxArithmeticDepth.
    const std::string atLimit = std::string(kMaxArithmeticDepth, '(') + "1" + std::string(kMaxArithmeticDepth, ')');
    EXPECT_TRUE(EvaluateArithmetic(atLimit).ok);

    // A long run of minus signs is no nesting at all.
    ArithmeticResult minuses = EvaluateArithmetic(std::string(100001, '-') + "2");
    ASSERT_TRUE(minuses.ok) << minuses.error;
    // An odd number of signs, 100001, leaves one minus.
    EXPECT_EQ(minuses.value, -2);
}

TEST(Arithmetic, BagPriceFormulaAfterReplacingTheExtensionNumber) {
    std::string formula = "(UpCnt+1)*100";
    // The 5 is the length of "UpCnt"; the formula becomes (3+1)*100 = 400.
    formula.replace(formula.find("UpCnt"), 5, std::to_string(3));
    ArithmeticResult r = EvaluateArithmetic(formula);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, 400);
}

TEST(Arithmetic, ErrorNamesTheOffendingToken) {
    ArithmeticResult r = EvaluateArithmetic("1+2 $");
    ASSERT_FALSE(r.ok);
    // Positions count from 0 and include blanks, which puts the dollar sign at 4.
    EXPECT_NE(r.error.find("'$' at 4"), std::string::npos) << r.error;
}

}  // namespace
