// The maths functions every program computes with are musl's (third_party/musl-math): within a
// unit in the last place of a long double reference over each function's working range, and
// bit for bit musl's at inputs where glibc's own libm answers otherwise.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace throng::testing {
namespace {

std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// How far `got` lies from the exact `want`, in units of the last place of `want`'s binade
// (digits: 24 for float, 53 for double).
long double ulpsOff(long double got, long double want, int digits) {
    if (std::isnan(want)) {
        return std::isnan(got) ? 0.0L : INFINITY;
    }
    if (std::isinf(want) || want == 0.0L) {
        return got == want ? 0.0L : INFINITY;
    }
    int exponent = 0;
    std::frexp(want, &exponent);
    return std::fabs(got - want) / std::ldexp(1.0L, exponent - digits);
}

struct Range {
    long double from;
    long double to;
};

// A function of one or two arguments (the second ignored by the one-argument ones) beside its
// long double counterpart, the reference.
struct FunctionCase {
    std::string name;
    std::function<long double(long double, long double)> ours;
    std::function<long double(long double, long double)> exact;
    // The precision of the function's type: 24 bits for float, 53 for double.
    int digits;
    Range a;
    Range b;
    // How far from exact it may be, in units in the last place.
    long double allowed = 1.0L;
};

void PrintTo(const FunctionCase& c, std::ostream* os) {
    *os << c.name;
}

FunctionCase of(std::string name, float (*f)(float), long double (*exact)(long double), Range a,
                long double allowed = 1.0L) {
    return {std::move(name),
            [f](long double x, long double) { return f(static_cast<float>(x)); },
            [exact](long double x, long double) { return exact(x); },
            24,
            a,
            {},
            allowed};
}

FunctionCase of(std::string name, float (*f)(float, float),
                long double (*exact)(long double, long double), Range a, Range b,
                long double allowed = 1.0L) {
    return {std::move(name),
            [f](long double x, long double y) {
                return f(static_cast<float>(x), static_cast<float>(y));
            },
            exact,
            24,
            a,
            b,
            allowed};
}

FunctionCase of(std::string name, double (*f)(double), long double (*exact)(long double), Range a) {
    return {std::move(name),
            [f](long double x, long double) { return f(static_cast<double>(x)); },
            [exact](long double x, long double) { return exact(x); },
            53,
            a,
            {}};
}

FunctionCase of(std::string name, double (*f)(double, double),
                long double (*exact)(long double, long double), Range a, Range b) {
    return {std::move(name),
            [f](long double x, long double y) {
                return f(static_cast<double>(x), static_cast<double>(y));
            },
            exact,
            53,
            a,
            b};
}

// The functions the game calls, each over the arguments it meets there and beyond. fdlibm's
// atan2f and tanhf, which glibc has too, reach 1.16 and 2.14 units.
std::vector<FunctionCase> functions() {
    return {
        of("sinf", ::sinf, ::sinl, {-10, 10}),
        of("sinf_large", ::sinf, ::sinl, {-1e6L, 1e6L}),
        of("cosf", ::cosf, ::cosl, {-10, 10}),
        of("tanf", ::tanf, ::tanl, {-1.5L, 1.5L}),
        of("asinf", ::asinf, ::asinl, {-1, 1}),
        of("acosf", ::acosf, ::acosl, {-1, 1}),
        of("atanf", ::atanf, ::atanl, {-100, 100}),
        of("atan2f", ::atan2f, ::atan2l, {-10, 10}, {-10, 10}, 1.2L),
        of("hypotf", ::hypotf, ::hypotl, {-100, 100}, {-100, 100}),
        of("expf", ::expf, ::expl, {-80, 80}),
        of("exp2f", ::exp2f, ::exp2l, {-120, 120}),
        of("expm1f", ::expm1f, ::expm1l, {-2, 2}),
        of("logf", ::logf, ::logl, {1e-6L, 1e6L}),
        of("log10f", ::log10f, ::log10l, {1e-6L, 1e6L}),
        of("powf", ::powf, ::powl, {0, 10}, {-6, 6}),
        of("tanhf", ::tanhf, ::tanhl, {-10, 10}, 2.2L),
        of("log", ::log, ::logl, {1e-9L, 1e9L}),
        of("pow", ::pow, ::powl, {0, 10}, {-6, 6}),
    };
}

class MuslFunction : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(MuslFunction, StaysWithinAUnitInTheLastPlace) {
    const FunctionCase& c = GetParam();
    constexpr int kSteps = 4000;
    // A float function's arguments are floats; the argument is rounded before both see it.
    const auto argument = [&](Range r, int i) {
        const long double t = (i + 0.5L) / kSteps;
        const long double x = r.from + (r.to - r.from) * t;
        return c.digits == 24 ? static_cast<long double>(static_cast<float>(x))
                              : static_cast<long double>(static_cast<double>(x));
    };
    int worst = 0;
    long double worstOff = 0.0L;
    for (int i = 0; i < kSteps; ++i) {
        // The second argument walks its range at another pace, so pairs do not repeat.
        const long double a = argument(c.a, i);
        const long double b = argument(c.b, (i * 7919) % kSteps);
        const long double off = ulpsOff(c.ours(a, b), c.exact(a, b), c.digits);
        if (off > worstOff) {
            worstOff = off;
            worst = i;
        }
    }
    EXPECT_LE(worstOff, c.allowed)
        << c.name << " is " << static_cast<double>(worstOff) << " units off at "
        << static_cast<double>(argument(c.a, worst)) << ", "
        << static_cast<double>(argument(c.b, (worst * 7919) % kSteps));
}

INSTANTIATE_TEST_SUITE_P(Functions, MuslFunction, ::testing::ValuesIn(functions()),
                         [](const ::testing::TestParamInfo<FunctionCase>& info) {
                             return info.param.name;
                         });

// At these arguments glibc's answer is the correctly rounded one and musl's lies a unit off
// (glibc 2.36 gives bf186922, 41266f8c and be55647d). A constant argument, as written here, is
// also what a compiler would fold to the correctly rounded value at compile time: these calls
// being musl's shows that none was folded.
TEST(MuslPinned, GivesMuslsBitsWhereGlibcDiffers) {
    EXPECT_EQ(bits(std::sin(-0x1.baefe4p+2f)), 0xbf186923u);
    EXPECT_EQ(bits(std::hypot(0x1.3bf44p+3f, 0x1.a312c8p+1f)), 0x41266f8bu);
    EXPECT_EQ(bits(std::atan2(-0x1.9a7fcp+0f, 0x1.e5501p+2f)), 0xbe55647eu);
}

// Compilers may join a sinf and a cosf of one angle into one sincosf call, or not: the world
// must not depend on which.
TEST(MuslPinned, SincosfGivesWhatSinfAndCosfGive) {
    for (int i = -2000; i <= 2000; ++i) {
        const float angle = static_cast<float>(i) * 0.0137f;
        float s = 0.0f;
        float c = 0.0f;
        ::sincosf(angle, &s, &c);
        ASSERT_EQ(bits(s), bits(::sinf(angle))) << angle;
        ASSERT_EQ(bits(c), bits(::cosf(angle))) << angle;
    }
}

} // namespace
} // namespace throng::testing
