#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "spline/Spline.h"

namespace {

using spline::Spline;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what = "") {
    EXPECT_LT(glm::distance(a, b), eps) << what << " (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                        << b.x << ", " << b.y << ", " << b.z << ")";
}

// Half a circle of radius 10 about the origin, from +x through +z to -x.
Spline Arc(int points = 9) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < points; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points - 1);
        p.push_back({10.f * std::cos(a), 0.f, 10.f * std::sin(a)});
    }
    return Spline(p);
}

TEST(SplineCurve, AStraightPathEvaluatesLengthsAndTravels) {
    Spline s({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    EXPECT_NEAR(s.Length(), 10.f, 1e-3f);
    const auto mid = s.Evaluate(0.5);
    ExpectNear(mid.position, {0, 0, 5}, 1e-3f, "percent follows the distance");
    ExpectNear(mid.forward, {0, 0, 1}, 1e-4f);
    ExpectNear(mid.right, {1, 0, 0}, 1e-4f);
    ExpectNear(mid.up, {0, 1, 0}, 1e-4f);
    EXPECT_NEAR(s.CalculateLength(0.2, 0.7), 5.f, 1e-3f);
    EXPECT_NEAR(s.CalculateLength(0.7, 0.2), 5.f, 1e-3f);
    EXPECT_NEAR(s.Travel(0.5, 2.f), 0.7, 1e-6);
    EXPECT_NEAR(s.Travel(0.5, -2.f), 0.3, 1e-6);
    EXPECT_EQ(s.Travel(0.9, 5.f), 1.0) << "an open path stops at its end";
    ExpectNear(s.Evaluate(-1.0).position, {0, 0, 0}, 1e-4f);
    ExpectNear(s.Evaluate(2.0).position, {0, 0, 10}, 1e-4f);
}

TEST(SplineCurve, ACurvePassesThroughItsPointsAndMeasuresItsArc) {
    Spline arc = Arc();
    EXPECT_NEAR(arc.Length(), glm::pi<float>() * 10.f, 0.05f);
    for (const glm::vec3& p : arc.Points())
        ExpectNear(arc.Evaluate(arc.Project(p)).position, p, 1e-3f, "through");
    ExpectNear(arc.Evaluate(0.5).position, {0, 0, 10}, 0.02f, "the apex is half way");

    Spline circle;
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 12; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 12.f;
        ring.push_back({10.f * std::cos(a), 0.f, 10.f * std::sin(a)});
    }
    circle.SetPoints(ring);
    circle.SetClosed(true);
    EXPECT_NEAR(circle.Length(), glm::two_pi<float>() * 10.f, 0.1f);
    ExpectNear(circle.Evaluate(1.0).position, circle.Evaluate(0.0).position, 1e-3f,
               "a closed path comes back");
    EXPECT_NEAR(circle.Travel(0.9, 0.2f * circle.Length()), 0.1, 1e-6) << "and wraps round";
}

TEST(SplineCurve, APointBesideACurveProjectsToTheRightPercent) {
    Spline arc = Arc();
    struct Case {
        float angleDegrees;
        float radius; // the point's distance from the centre: beside the path, inside or outside
    };
    for (const Case c : {Case{90.f, 12.f}, Case{45.f, 8.f}, Case{135.f, 13.f}, Case{30.f, 10.f}}) {
        const float a = glm::radians(c.angleDegrees);
        const glm::vec3 point{c.radius * std::cos(a), 0.f, c.radius * std::sin(a)};
        const double percent = arc.Project(point);
        EXPECT_NEAR(percent, c.angleDegrees / 180.f, 2e-3) << c.angleDegrees;
        ExpectNear(arc.Evaluate(percent).position, point * (10.f / c.radius), 0.03f, "nearest point");
    }
    EXPECT_NEAR(arc.Project({0, 0, 12}, 0.0, 0.25), 0.25, 1e-6) << "kept within the range searched";
    EXPECT_NEAR(arc.Project({20, 0, -5}), 0.0, 1e-6) << "beyond the start";
}

TEST(SplineCurve, TheRightVectorOnACurvePointsToTheRightOfTravel) {
    Spline arc = Arc();
    // Running from +x towards -x through +z the path turns left; its right side is the outside.
    const auto apex = arc.Evaluate(0.5);
    ExpectNear(apex.forward, {-1, 0, 0}, 0.01f);
    ExpectNear(apex.right, {0, 0, 1}, 0.01f);
    const auto quarter = arc.Evaluate(0.25);
    const glm::vec3 outward = glm::normalize(glm::vec3(quarter.position.x, 0.f, quarter.position.z));
    ExpectNear(quarter.right, outward, 0.01f);
    EXPECT_NEAR(glm::dot(quarter.right, quarter.forward), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(quarter.right), 1.f, 1e-4f);
}

TEST(SplineCurve, DegeneratePathsStayFinite) {
    Spline none;
    EXPECT_EQ(none.Length(), 0.f);
    ExpectNear(none.Evaluate(0.5).position, {0, 0, 0}, 1e-6f);
    EXPECT_EQ(none.Project({1, 2, 3}), 0.0);
    Spline one({{1, 2, 3}});
    ExpectNear(one.Evaluate(0.7).position, {1, 2, 3}, 1e-6f);
    Spline repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}});
    EXPECT_NEAR(repeated.Length(), 5.f, 1e-3f);
    for (double p = 0.0; p <= 1.0; p += 0.125) {
        const auto s = repeated.Evaluate(p);
        EXPECT_TRUE(std::isfinite(s.position.z) && std::isfinite(s.forward.z)) << p;
        EXPECT_NEAR(glm::length(s.forward), 1.f, 1e-4f);
    }
}

// Segments are worked out once per change: after new points, an open curve closed or a closed one
// opened, a curve answers as one built with that shape from the start.
TEST(SplineCurve, ACurveChangedAfterUseAnswersAsANewOne) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const std::vector<glm::vec3> zigzag = {{0, 0, 0}, {3, 1, 4}, {-2, 0, 9}, {5, 2, 12}, {0, 0, 20}};
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        bool closed;
    };
    const Case cases[] = {{"new points", zigzag, false},
                          {"closed", square, true},
                          {"fewer points", {{0, 0, 0}, {0, 0, 3}}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spline used(square, false);
        (void)used.Evaluate(0.4); // builds its tables for the old shape
        used.SetPoints(c.points);
        used.SetClosed(c.closed);
        const Spline fresh(c.points, c.closed);
        EXPECT_EQ(used.Length(), fresh.Length());
        for (double p = 0.0; p <= 1.0; p += 0.1) {
            const auto a = used.Evaluate(p), b = fresh.Evaluate(p);
            ExpectNear(a.position, b.position, 1e-6f, "position");
            ExpectNear(a.forward, b.forward, 1e-6f, "forward");
        }
    }
    Spline closedFirst(square, true);
    (void)closedFirst.Evaluate(0.9);
    closedFirst.SetClosed(false);
    ExpectNear(closedFirst.Evaluate(1.0).position, square.back(), 1e-5f,
               "an opened curve ends at its last point");
}

// Enemies' positions and headings feed the physics and the saved state, so the evaluation must give
// the same floats, to the bit, however it is computed: these are the values of the plain per-component
// formula, for an open curve and a closed one, at its ends, inside segments and on knots.
TEST(SplineCurve, EvaluatesToTheSameBitsAsThePlainFormula) {
    struct Case {
        double percent;
        glm::vec3 position, forward;
    };
    const Spline zigzag({{0, 0, 0}, {3, 1, 4}, {-2, 0, 9}, {5, 2, 12}, {0, 0, 20}}, false);
    const Spline square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    const Case open[] = {
        {0x0p+0, {0x0p+0, 0x0p+0, 0x0p+0}, {0x1.2d723ep-1, 0x1.91d32cp-3, 0x1.9179c6p-1}},
        {0x1.a9fbe76c8b439p-7,
         {0x1.f425d4p-3, 0x1.47d9fep-4, 0x1.35049ap-2},
         {0x1.4777fp-1, 0x1.a77864p-3, 0x1.7b141p-1}},
        {0x1p-2, {0x1.80858p+0, 0x1.6ed1p-1, 0x1.72fe6cp+2}, {-0x1.91616cp-1, -0x1.57e876p-3, 0x1.320402p-1}},
        {0x1p-1,
         {0x1.f1200cp-3, 0x1.649618p-1, 0x1.443124p+3},
         {0x1.dee93cp-1, 0x1.17c708p-2, 0x1.cbe6dcp-3}},
        {0x1.8a3d70a3d70a4p-1,
         {0x1.09c058p+2, 0x1.97b09ep+0, 0x1.d2411ap+3},
         {-0x1.14ee08p-1, -0x1.b5266p-3, 0x1.a08ba4p-1}},
        {0x1p+0, {0x0p+0, 0x0p+0, 0x1.4p+4}, {-0x1.09b066p-1, -0x1.a900fcp-3, 0x1.a8933cp-1}},
    };
    const Case closed[] = {
        {0x0p+0, {0x0p+0, 0x0p+0, 0x0p+0}, {0x1.6ac2cep-1, 0x0p+0, -0x1.6950a2p-1}},
        {0x1.a9fbe76c8b439p-7,
         {0x1.b8f626p-2, 0x0p+0, -0x1.53f77ep-2},
         {0x1.b48bf2p-1, 0x0p+0, -0x1.0b8714p-1}},
        {0x1p-2, {0x1.4p+3, 0x0p+0, 0x0p+0}, {0x1.6a0912p-1, 0x0p+0, 0x1.6a0abep-1}},
        {0x1p-1, {0x1.4p+3, 0x0p+0, 0x1.4p+3}, {-0x1.6a09e6p-1, 0x0p+0, 0x1.6a09e6p-1}},
        {0x1.8a3d70a3d70a4p-1,
         {-0x1.e5c91p-2, 0x0p+0, 0x1.29fdacp+3},
         {-0x1.cb6022p-2, 0x0p+0, -0x1.c996bcp-1}},
        {0x1p+0, {0x0p+0, 0x0p+0, 0x0p+0}, {0x1.69509cp-1, 0x0p+0, -0x1.6ac2d2p-1}},
    };
    auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const auto& [curve, cases] : {std::pair{&zigzag, open}, std::pair{&square, closed}})
        for (int i = 0; i < 6; ++i) {
            const Case& c = cases[i];
            const auto s = curve->Evaluate(c.percent);
            EXPECT_TRUE(same(s.position, c.position))
                << c.percent << ": " << s.position.x << ", " << s.position.y << ", " << s.position.z;
            EXPECT_TRUE(same(s.forward, c.forward)) << c.percent;
        }
}

// FNV-1a over the bytes of values: a digest of every bit of them.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    template <class T> void Add(const T& v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes)
            h = (h ^ b) * 1099511628211ull;
    }
};

// The same to the bit over whole curves: every float of a sample (position, heading, up, right) and of
// a projection, folded into one digest, for a curve in three dimensions, a closed one and the game's
// straight road (whose mirrored ends and knots are all on one line), walked in fine steps with and without
// a cursor. The digests are those of the plain formula; any change of a last bit anywhere changes them.
TEST(SplineCurve, WholeCurvesSampleAndProjectToTheSameBits) {
    const Spline zigzag({{0, 0, 0}, {3, 1, 4}, {-2, 0, 9}, {5, 2, 12}, {0, 0, 20}}, false);
    const Spline square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    const Spline road(
        {{0, 0, 220}, {0, 0, 180}, {0, 0, 140}, {0, 0, 100}, {0, 0, 60}, {0, 0, 20}, {0, 0, -8}}, false);
    std::vector<std::uint64_t> digests;
    for (const Spline* curve : {&zigzag, &square, &road}) {
        Digest d;
        std::size_t cursor = 0;
        for (int i = -2; i <= 4002; ++i) {
            const double percent = i / 4000.0;
            for (const auto& s : {curve->Evaluate(percent), curve->Evaluate(percent, cursor)}) {
                d.Add(s.position);
                d.Add(s.forward);
                d.Add(s.up);
                d.Add(s.right);
                d.Add(s.percent);
            }
        }
        for (int x = -3; x <= 12; ++x)
            for (int z = -10; z <= 230; z += 3) {
                const glm::vec3 point(static_cast<float>(x) * 0.9f, 0.25f, static_cast<float>(z) * 0.1f);
                d.Add(curve->Project(point));
                d.Add(curve->Project(point * 7.f, 0.2, 0.7));
            }
        digests.push_back(d.h);
    }
    const std::vector<std::uint64_t> want = {1181821978942978100ull, 8015809963534910808ull,
                                             1597902412870214184ull};
    EXPECT_EQ(digests, want);
}

// A road that comes back through a point it passed: beside that point two stretches of the road are as
// near, to the bit, and the projection answers the first of them, as a plain scan in order does; a grid
// of points about the crossing, folded into a digest of the plain scan's answers.
TEST(SplineCurve, AProjectionBesideAPointPassedTwiceFindsTheFirstPass) {
    const Spline loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}, {-10, 0, 5}}, false);
    Digest d;
    for (int x = -30; x <= 30; ++x)
        for (int z = -30; z <= 30; ++z)
            d.Add(loop.Project(glm::vec3(static_cast<float>(x) * 0.5f, 0.25f, static_cast<float>(z) * 0.5f)));
    EXPECT_EQ(d.h, 15884296803897166021ull);
}

// A walker keeps a cursor into the length table; whatever it holds (the last place, a place far
// behind or ahead after a jump, one left from another curve), the answer is the search's. A sample
// written over the walker's kept one is the same too, whatever the kept one held (every field is
// written: here the kept one is all ones, NaN in every float).
TEST(SplineCurve, ACursorGivesTheSameSamplesAsASearch) {
    const Spline road({{0, 0, 0}, {3, 0, 4}, {-2, 0, 9}, {5, 0, 12}, {0, 0, 20}, {1, 0, 30}}, false);
    const Spline shortOne({{0, 0, 0}, {0, 0, 1}}, false);
    const Spline point({{1, 2, 3}}, false);
    auto expectSame = [&](const Spline& s, double percent, std::size_t& cursor) {
        std::size_t again = cursor;
        const auto a = s.Evaluate(percent, cursor), b = s.Evaluate(percent);
        spline::SplineSample kept;
        std::memset(static_cast<void*>(&kept), 0xff, sizeof kept);
        s.Evaluate(percent, again, kept);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << percent << " cursor " << cursor;
        EXPECT_EQ(std::memcmp(&kept, &b, sizeof b), 0) << percent << " over a kept sample";
    };
    std::size_t cursor = 0;
    for (double p = 0.0; p <= 1.0; p += 0.0007)
        expectSame(road, p, cursor); // a walker, forwards
    for (double p = 1.0; p >= 0.0; p -= 0.0011)
        expectSame(road, p, cursor); // and back
    for (double p : {0.9, 0.05, 1.0, 0.0, 0.5, -3.0, 7.0, 0.5})
        expectSame(road, p, cursor);   // jumps
    expectSame(shortOne, 0.3, cursor); // a cursor from a longer table
    expectSame(point, 0.3, cursor);    // a curve of one point
    cursor = static_cast<std::size_t>(-1);
    expectSame(road, 0.4, cursor);
}

// Projections are kept by their point and range: one asked again answers as it did, one asked with
// another range or on a curve changed since (new points, closed, opened) answers as a fresh curve does.
TEST(SplineCurve, AProjectionAskedAgainAnswersAsTheCurveStandsNow) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const std::vector<glm::vec3> zigzag = {{0, 0, 0}, {3, 1, 4}, {-2, 0, 9}, {5, 2, 12}, {0, 0, 20}};
    const glm::vec3 points[] = {{4.f, 0.f, 3.f}, {9.f, 0.f, 8.f}, {-1.f, 0.f, 11.f}};
    Spline used(square, false);
    for (const glm::vec3& p : points) {
        const double whole = used.Project(p), part = used.Project(p, 0.05, 0.1);
        EXPECT_EQ(used.Project(p), whole);
        EXPECT_EQ(used.Project(p, 0.1, 0.05), part);
        EXPECT_NE(whole, part) << "the range is part of what is kept";
    }
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        bool closed;
    };
    for (const Case& c : {Case{"new points", zigzag, false}, Case{"closed", zigzag, true},
                          Case{"opened", zigzag, false}, Case{"back to the first", square, false}}) {
        SCOPED_TRACE(c.what);
        const double before = used.Project(points[0]);
        used.SetPoints(c.points);
        used.SetClosed(c.closed);
        const Spline fresh(c.points, c.closed);
        for (const glm::vec3& p : points) {
            EXPECT_EQ(used.Project(p), fresh.Project(p));
            EXPECT_EQ(used.Project(p, 0.05, 0.1), fresh.Project(p, 0.05, 0.1));
        }
        EXPECT_NE(before, used.Project(points[0])) << "each case moves the nearest point";
    }
    // More points than places to keep them: those pushed out and those kept answer as at first.
    std::vector<glm::vec3> grid;
    std::vector<double> first;
    for (int x = -25; x < 25; ++x)
        for (int z = -25; z < 25; ++z) {
            grid.push_back({static_cast<float>(x) * 0.5f, 0.f, static_cast<float>(z) * 0.5f});
            first.push_back(used.Project(grid.back()));
        }
    for (std::size_t i = grid.size(); i-- > 0;)
        ASSERT_EQ(used.Project(grid[i]), first[i]) << i;
    for (std::size_t i = 0; i < grid.size(); ++i)
        ASSERT_EQ(used.Project(grid[i]), first[i]) << i;
}

} // namespace
