// A smooth curve through a list of points (centripetal Catmull-Rom), open or closed. A percent runs from
// 0 at the first point to 1 at the last (or back at the first, when closed) in proportion to the length
// travelled, so equal steps of percent are equal distances.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Lanes.h"

namespace spline {

struct SplineSample {
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f}; // unit direction of travel
    glm::vec3 up{0.f, 1.f, 0.f};      // world up, made square to forward
    glm::vec3 right{1.f, 0.f, 0.f};   // the right-hand side when facing forward with up above
    double percent = 0.0;
};

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<glm::vec3> points, bool closed = false);

    void SetPoints(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& Points() const { return points; }
    void SetClosed(bool value);
    bool IsClosed() const { return closed; }

    float Length() const {
        Build();
        return knots.empty() ? 0.f : static_cast<float>(knots.back().length);
    }
    // The length of the curve between two percents (in either order).
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    SplineSample Evaluate(double percent) const;
    // The same, with the caller's cursor into the length table: a walker that moves a little each frame
    // finds its place from where it was instead of searching the whole table. Any value is a valid
    // cursor (a stale one only costs the search); the answer is the same as without one.
    SplineSample Evaluate(double percent, std::size_t& cursor) const {
        SplineSample s;
        Sample(percent, &cursor, s);
        return s;
    }
    // The same, written over `into` (a walker's kept sample, which it need not copy from a new one).
    void Evaluate(double percent, std::size_t& cursor, SplineSample& into) const {
        Sample(percent, &cursor, into);
    }
    // The percent of the curve's point nearest to `point`, searched between `from` and `to`. Enemies
    // join the road from the few places they are sent from (a barrack's spawn point, a place of the
    // field), so the answers are kept by the exact point and range until the curve changes.
    double Project(const glm::vec3& point, double from = 0.0, double to = 1.0) const;
    // Moves on whenever the curve's tables are worked out again, and is never the same for two curves
    // built apart: while it stands, every query answers as it did.
    std::uint64_t Version() const {
        Build();
        return version;
    }
    // The percent reached after travelling `distance` (negative: backwards) from `from`; a closed curve
    // wraps round, an open one stops at its ends.
    double Travel(double from, float distance) const;

private:
    struct Knot {
        double u;      // curve parameter: segment index + fraction
        double length; // from the start
        glm::vec3 position;
        glm::vec3 chord{0.f}; // from the knot before (none for the first)
        float chord2 = 0.f;   // its square length
    };
    // x, y, z and an unused lane, worked on side by side (the same floats as glm::vec3 arithmetic).
    using Lanes = engine::lanes::Lanes;
    // A segment's four control points and its knot values (the first knot is 0), worked out once per
    // change of the points: every evaluation needs them, three times over. The knots and their
    // differences are kept in every lane too, as the blends divide and weigh by them.
    struct Segment {
        Lanes p[4];
        float t1, t2, t3;
        float span;                   // t2 - t1
        Lanes knots;                  // t1, t2, t3, 0
        Lanes all1, all2;             // t1, t2
        Lanes span21, span32, span31; // t2 - t1, t3 - t2, t3 - t1
        Lanes all3;                   // t3
        // Each control point's x, y and z in every lane, for points of the segment worked out side by
        // side (one lane a point).
        Lanes across[4][3];
        // A sphere holding the segment's knots (and so the chords between them), for the projection.
        glm::dvec3 centre{0.0};
        double radius = 0.0;
    };
    // The facing worked out last from a heading: the road is mostly straight, so many samples in a row
    // share their heading's floats, and the same heading gives the same up and right.
    struct Facing {
        bool made = false;
        glm::vec3 forward{0.f}, up{0.f}, right{0.f};
    };
    // Works the tables out again after a change of the points (every query asks first).
    void Build() const {
        if (dirty) Rebuild();
    }
    void Rebuild() const;
    int SegmentCount() const;
    glm::vec3 Point(int i) const;
    glm::vec3 Curve(double u) const;
    Lanes CurveLanes(double u) const;
    // The x, y and z of up to four points of one segment, one lane a point, at the fractions in `f`.
    struct Spread {
        Lanes x, y, z;
    };
    static Spread SegmentPoints(const Segment& s, Lanes f);
    int SegmentOf(double u) const;
    glm::vec3 Direction(double u) const;
    // The unit heading at u from the difference `d` of two points about it.
    glm::vec3 Heading(double u, glm::vec3 d) const;
    double ParameterAt(double length) const;
    // The first knot not shorter than `length` (the search's answer; the walk's from the cursor).
    std::size_t KnotAt(double length) const;
    std::size_t KnotAt(double length, std::size_t& cursor) const;
    // The curve parameter at `length`, which lies before knot `next` (and from the one before it).
    double Between(std::size_t next, double length) const;
    // Writes every field of `s`.
    void Sample(double percent, std::size_t* cursor, SplineSample& s) const;
    // The up and right of s's heading.
    void Face(SplineSample& s) const;
    void SideBySide(SplineSample& s, double u, int i, Lanes f) const;
    double LengthAt(double u) const;
    double Search(const glm::vec3& point, double from, double to) const;

    std::vector<glm::vec3> points;
    bool closed = false;
    mutable bool dirty = true;
    mutable std::vector<Knot> knots;
    mutable std::vector<Segment> segments;
    mutable Facing facing;
    mutable std::vector<std::pair<double, std::size_t>> nearest; // the projection's segments, nearest first
    mutable std::uint64_t version = 0;
    // Projections answered since the curve was last built, by a hash of the point and range; made at the
    // first projection.
    struct Projected {
        std::uint64_t version = 0; // of the curve it was found on (0: none)
        std::uint64_t age = 0;     // the count of projections searched when it was
        glm::vec3 point{0.f};
        double from = 0.0, to = 0.0, percent = 0.0;
    };
    mutable std::vector<Projected> projected;
    mutable std::uint64_t projections = 0;
};

} // namespace spline
