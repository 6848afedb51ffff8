#include "spline/Spline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace spline {

namespace {
constexpr int kSamplesPerSegment = 32;

// Knot spacing of the centripetal variant: no loops or cusps on unevenly spaced points.
float KnotStep(const glm::vec3& a, const glm::vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-3f);
}

void Frame(SplineSample& s) {
    const glm::vec3 worldUp(0.f, 1.f, 0.f);
    glm::vec3 right = glm::cross(worldUp, s.forward);
    right = glm::length(right) < 1e-6f ? glm::vec3(1.f, 0.f, 0.f) : glm::normalize(right);
    s.right = right;
    s.up = glm::normalize(glm::cross(s.forward, right));
}

engine::lanes::Lanes All(float v) {
    return engine::lanes::Lanes{v, v, v, v};
}
} // namespace

Spline::Spline(std::vector<glm::vec3> p, bool c) : points(std::move(p)), closed(c) {}

void Spline::SetPoints(std::vector<glm::vec3> p) {
    points = std::move(p);
    dirty = true;
}

void Spline::SetClosed(bool value) {
    closed = value;
    dirty = true;
}

int Spline::SegmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

glm::vec3 Spline::Point(int i) const {
    const int n = static_cast<int>(points.size());
    if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
    if (i < 0)
        return 2.f * points[0] - points[1]; // mirrored beyond the ends: the end tangent follows the chord
    if (i >= n)
        return 2.f * points[static_cast<std::size_t>(n - 1)] - points[static_cast<std::size_t>(n - 2)];
    return points[static_cast<std::size_t>(i)];
}

[[gnu::always_inline]] inline int Spline::SegmentOf(double u) const {
    // Truncation rounds a negative u towards 0 where floor would not, but the clamp below 0 makes it 0
    // in both cases; truncation is one instruction, floor a call.
    return std::clamp(static_cast<int>(u), 0, static_cast<int>(segments.size()) - 1);
}

namespace {
// The fraction of segment i at which u lies, as the blends take it.
[[gnu::always_inline]] inline float Fraction(double u, int i) {
    return static_cast<float>(std::clamp(u - i, 0.0, 1.0));
}
} // namespace

// Inlined into the evaluations of a sample and the projection's search.
[[gnu::always_inline]] inline Spline::Lanes Spline::CurveLanes(double u) const {
    const int i = SegmentOf(u);
    const float f = Fraction(u, i);
    const Segment& s = segments[static_cast<std::size_t>(i)];
    const Lanes &p0 = s.p[0], &p1 = s.p[1], &p2 = s.p[2], &p3 = s.p[3];
    // The first knot is 0, so t - t0 is t and t1 - t0 is t1. Each weight is the scalar difference of
    // the plain formula, taken in all lanes at once: (t1 - t, t2 - t, t3 - t) and (t - t1, t - t2).
    const float t = s.t1 + f * s.span;
    const Lanes all = All(t);
    const Lanes before = s.knots - all, after = all - s.knots;
    const Lanes t1t = All(before[0]), t2t = All(before[1]), t3t = All(before[2]);
    const Lanes tt1 = All(after[0]), tt2 = All(after[1]);
    const Lanes a1 = (t1t * p0 + all * p1) / s.all1;
    const Lanes a2 = (t2t * p1 + tt1 * p2) / s.span21;
    const Lanes a3 = (t3t * p2 + tt2 * p3) / s.span32;
    const Lanes b1 = (t2t * a1 + all * a2) / s.all2;
    const Lanes b2 = (t3t * a2 + tt1 * a3) / s.span31;
    return (t2t * b1 + tt1 * b2) / s.span21;
}

// The same formula with the roles of the lanes turned round: a lane is a point, and x, y and z are
// worked out one after the other. Each lane still does the plain formula's float operations in the same
// order (t = t1 + f * (t2 - t1), then the six weighted blends), so every point comes out to the bit as
// CurveLanes gives it; the knots' differences are taken once for all the points.
[[gnu::always_inline]] inline Spline::Spread Spline::SegmentPoints(const Segment& s, Lanes f) {
    const Lanes t = s.all1 + f * s.span21;
    const Lanes t1t = s.all1 - t, t2t = s.all2 - t, t3t = s.all3 - t;
    const Lanes tt1 = t - s.all1, tt2 = t - s.all2;
    Lanes out[3];
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
        const Lanes &p0 = s.across[0][c], &p1 = s.across[1][c], &p2 = s.across[2][c], &p3 = s.across[3][c];
        const Lanes a1 = (t1t * p0 + t * p1) / s.all1;
        const Lanes a2 = (t2t * p1 + tt1 * p2) / s.span21;
        const Lanes a3 = (t3t * p2 + tt2 * p3) / s.span32;
        const Lanes b1 = (t2t * a1 + t * a2) / s.all2;
        const Lanes b2 = (t3t * a2 + tt1 * a3) / s.span31;
        out[c] = (t2t * b1 + tt1 * b2) / s.span21;
    }
    return {out[0], out[1], out[2]};
}

glm::vec3 Spline::Curve(double u) const {
    return engine::lanes::Vec3(CurveLanes(u));
}

[[gnu::always_inline]] inline glm::vec3 Spline::Heading(double u, glm::vec3 d) const {
    // normalize(d) is d * (1 / sqrt(dot(d, d))), and sqrt(dot(d, d)) is the length just taken.
    const float length = glm::length(d);
    if (!(length < 1e-7f)) return d * (1.f / length);
    // A zero-length stretch: fall back on the chord of the segment.
    const int count = static_cast<int>(segments.size());
    const Segment& s =
        segments[static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(u)), 0, count - 1))];
    d = engine::lanes::Vec3(s.p[2] - s.p[1]);
    return glm::length(d) < 1e-7f ? glm::vec3(0.f, 0.f, 1.f) : glm::normalize(d);
}

[[gnu::always_inline]] inline glm::vec3 Spline::Direction(double u) const {
    const double top = static_cast<double>(segments.size());
    const double h = 1e-3;
    const double a = std::max(0.0, u - h), b = std::min(top, u + h);
    return Heading(u, engine::lanes::Vec3(CurveLanes(b) - CurveLanes(a)));
}

void Spline::Rebuild() const {
    // One count for every curve, so no two builds of any curves share a version.
    static std::uint64_t builds = 0;
    version = ++builds;
    dirty = false;
    knots.clear();
    segments.clear();
    const int count = SegmentCount();
    if (count == 0) return;
    segments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p0 = Point(i - 1), p1 = Point(i), p2 = Point(i + 1), p3 = Point(i + 2);
        Segment s{};
        s.p[0] = engine::lanes::Load(p0);
        s.p[1] = engine::lanes::Load(p1);
        s.p[2] = engine::lanes::Load(p2);
        s.p[3] = engine::lanes::Load(p3);
        const float t0 = 0.f;
        s.t1 = t0 + KnotStep(p0, p1);
        s.t2 = s.t1 + KnotStep(p1, p2);
        s.t3 = s.t2 + KnotStep(p2, p3);
        s.span = s.t2 - s.t1;
        s.knots = Lanes{s.t1, s.t2, s.t3, 0.f};
        s.all1 = All(s.t1);
        s.all2 = All(s.t2);
        s.span21 = All(s.span);
        s.span32 = All(s.t3 - s.t2);
        s.span31 = All(s.t3 - s.t1);
        s.all3 = All(s.t3);
        const glm::vec3 controls[4] = {p0, p1, p2, p3};
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c)
                s.across[k][c] = All(controls[k][c]);
        segments.push_back(s);
    }
    knots.reserve(static_cast<std::size_t>(count * kSamplesPerSegment + 1));
    double total = 0.0;
    glm::vec3 previous = Curve(0.0);
    knots.push_back({0.0, 0.0, previous});
    for (int i = 0; i < count; ++i)
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const double u = i + static_cast<double>(k) / kSamplesPerSegment;
            const glm::vec3 p = Curve(u);
            total += glm::length(p - previous);
            const glm::vec3 chord = p - previous;
            knots.push_back({u, total, p, chord, glm::dot(chord, chord)});
            previous = p;
        }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::size_t first = i * kSamplesPerSegment, last = first + kSamplesPerSegment;
        glm::dvec3 low(knots[first].position), high = low;
        for (std::size_t k = first; k <= last; ++k) {
            low = glm::min(low, glm::dvec3(knots[k].position));
            high = glm::max(high, glm::dvec3(knots[k].position));
        }
        Segment& s = segments[i];
        s.centre = 0.5 * (low + high);
        s.radius = 0.0;
        for (std::size_t k = first; k <= last; ++k)
            s.radius = std::max(s.radius, glm::length(glm::dvec3(knots[k].position) - s.centre));
    }
    nearest.reserve(segments.size());
}

float Spline::CalculateLength(double from, double to) const {
    return static_cast<float>(std::abs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0))) * Length();
}

[[gnu::always_inline]] inline double Spline::Between(std::size_t next, double length) const {
    if (next == 0) return knots.front().u;
    if (next == knots.size()) return knots.back().u;
    const Knot& b = knots[next];
    const Knot& a = knots[next - 1];
    const double span = b.length - a.length;
    return span <= 0.0 ? a.u : a.u + (b.u - a.u) * (length - a.length) / span;
}

[[gnu::always_inline]] inline std::size_t Spline::KnotAt(double length) const {
    return static_cast<std::size_t>(std::lower_bound(knots.begin(), knots.end(), length,
                                                     [](const Knot& k, double l) { return k.length < l; }) -
                                    knots.begin());
}

double Spline::ParameterAt(double length) const {
    return Between(KnotAt(length), length);
}

// Inlined into a walker's sample.
[[gnu::always_inline]] inline std::size_t Spline::KnotAt(double length, std::size_t& cursor) const {
    // What the search finds (lengths never decrease along the table), walked to from the cursor while
    // it is near.
    constexpr int kWalk = 8;
    const std::size_t n = knots.size();
    std::size_t i = std::min(cursor, n);
    int steps = 0;
    while (i > 0 && !(knots[i - 1].length < length) && steps < kWalk) {
        --i;
        ++steps;
    }
    while (i < n && knots[i].length < length && steps < kWalk) {
        ++i;
        ++steps;
    }
    if (steps == kWalk) i = KnotAt(length);
    cursor = i;
    return i;
}

double Spline::LengthAt(double u) const {
    auto it =
        std::lower_bound(knots.begin(), knots.end(), u, [](const Knot& k, double v) { return k.u < v; });
    if (it == knots.begin()) return 0.0;
    if (it == knots.end()) return knots.back().length;
    const Knot& b = *it;
    const Knot& a = *(it - 1);
    return a.length + (b.length - a.length) * (u - a.u) / (b.u - a.u);
}

[[gnu::always_inline]] inline void Spline::Face(SplineSample& s) const {
    if (facing.made && engine::SameBits(facing.forward, s.forward)) {
        s.up = facing.up;
        s.right = facing.right;
    } else {
        Frame(s);
        facing = {true, s.forward, s.up, s.right};
    }
}

// The point at u and the heading about it, from the points at the fractions f of segment i (u's, and
// those of u - h and u + h).
[[gnu::always_inline]] inline void Spline::SideBySide(SplineSample& s, double u, int i, Lanes f) const {
    const Spread p = SegmentPoints(segments[static_cast<std::size_t>(i)], f);
    s.position = glm::vec3(p.x[0], p.y[0], p.z[0]);
    s.forward = Heading(u, glm::vec3(p.x[2] - p.x[1], p.y[2] - p.y[1], p.z[2] - p.z[1]));
}

SplineSample Spline::Evaluate(double percent) const {
    SplineSample s;
    Sample(percent, nullptr, s);
    return s;
}

void Spline::Sample(double percent, std::size_t* cursor, SplineSample& s) const {
    percent = std::clamp(percent, 0.0, 1.0);
    if (points.size() < 2) {
        s = SplineSample{};
        s.percent = percent;
        if (!points.empty()) s.position = points[0];
        return;
    }
    s.percent = percent;
    Build();
    const double length = percent * knots.back().length;
    const std::size_t next = cursor ? KnotAt(length, *cursor) : KnotAt(length);
    // The point and the two about it that give the heading (as Direction takes them): when all three
    // lie in one segment, as all but a few in a thousand do, they are worked out side by side.
    const double h = 1e-3;
    if (next % kSamplesPerSegment >= 2) {
        // Between two knots inside segment next / 32, neither of them its first or last: u lies a 32nd
        // or more within the segment, so u - h and u + h do too, and none of the fractions needs the
        // clamps of SegmentOf and Fraction (which would leave them as they are).
        const double u = Between(next, length);
        const int i = static_cast<int>(next / kSamplesPerSegment);
        const double start = i;
        SideBySide(s, u, i,
                   Lanes{static_cast<float>(u - start), static_cast<float>((u - h) - start),
                         static_cast<float>((u + h) - start), static_cast<float>((u + h) - start)});
        Face(s);
        return;
    }
    const double u = Between(next, length);
    const double top = static_cast<double>(segments.size());
    const double before = std::max(0.0, u - h), after = std::min(top, u + h);
    const int i = SegmentOf(u);
    if (SegmentOf(before) == i && SegmentOf(after) == i) {
        const float fa = Fraction(after, i);
        SideBySide(s, u, i, Lanes{Fraction(u, i), Fraction(before, i), fa, fa});
    } else {
        s.position = engine::lanes::Vec3(CurveLanes(u));
        s.forward = Direction(u);
    }
    Face(s);
}

double Spline::Project(const glm::vec3& point, double from, double to) const {
    if (from > to) std::swap(from, to);
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    Build();
    // The search is a function of the tables, the point and the range alone: the same bits of all three
    // find the same percent. A NaN among them is searched each time.
    if (point != point || from != from || to != to) return Search(point, from, to);
    constexpr std::size_t kSlots = 1024;
    if (projected.empty()) projected.resize(kSlots);
    std::uint32_t words[3];
    std::memcpy(words, &point, sizeof(words));
    // Mixed so that every bit of the key reaches the slot's index (places on a grid differ only in a
    // few high bits of their floats).
    auto mix = [](std::uint64_t h) {
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    };
    std::uint64_t hash = mix((std::uint64_t{words[0]} << 32) | words[1]);
    hash = mix(hash ^ words[2]);
    hash = mix(hash ^ std::bit_cast<std::uint64_t>(from));
    hash = mix(hash ^ std::bit_cast<std::uint64_t>(to));
    // Two places a key may be kept at, so that two keys of one place do not keep pushing each other out:
    // a new answer goes where none of this curve is kept, else over the one kept longer.
    Projected& first = projected[hash % kSlots];
    Projected& second = projected[(hash >> 32) % kSlots];
    for (const Projected* slot : {&first, &second})
        if (slot->version == version && engine::SameBits(slot->point, point) &&
            engine::SameBits(slot->from, from) && engine::SameBits(slot->to, to))
            return slot->percent;
    Projected& slot = first.version != version ? first
                      : second.version != version ? second
                      : first.age <= second.age ? first
                                                : second;
    slot = {version, ++projections, point, from, to, Search(point, from, to)};
    return slot.percent;
}

double Spline::Search(const glm::vec3& point, double from, double to) const {
    if (knots.size() < 2 || knots.back().length <= 0.0) return from;
    const double total = knots.back().length;
    const double lo = from * total, hi = to * total;
    // Nearest point of the sampled polyline within the range, as a scan of the knots in order finds it
    // (the first of equal distances, the point at `lo` before every knot): the segments are met nearest
    // first, so that the best found soon rules out the knots of those whose bounds lie farther.
    double bestLength = lo;
    float best = glm::length(Curve(ParameterAt(lo)) - point);
    std::size_t bestKnot = 0;
    const glm::dvec3 at(point);
    nearest.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double bound = glm::length(at - segments[i].centre) - segments[i].radius;
        nearest.emplace_back(std::isnan(bound) ? -HUGE_VAL : bound,
                             i); // a bound of nothing rules nothing out
    }
    std::sort(nearest.begin(), nearest.end());
    for (const auto& [bound, i] : nearest) {
        // No knot of this segment (nor of those after it) can be as near as the best: what the floats
        // of a distance may lose against the bound is far below this slack.
        const Segment& s = segments[i];
        const double slack = 1e-5 * (glm::length(at) + glm::length(s.centre) + s.radius) + 1e-6;
        if (bound - slack > best) break;
        const std::size_t end = std::min(knots.size(), (i + 1) * kSamplesPerSegment + 1);
        for (std::size_t k = i * kSamplesPerSegment + 1; k < end; ++k) {
            const Knot& a = knots[k - 1];
            const Knot& b = knots[k];
            if (b.length < lo || a.length > hi) continue;
            const float len2 = b.chord2;
            const float f =
                len2 > 0.f ? std::clamp(glm::dot(point - a.position, b.chord) / len2, 0.f, 1.f) : 0.f;
            const float d = glm::length(a.position + f * b.chord - point);
            if (d < best || (d == best && k < bestKnot)) {
                best = d;
                bestLength = std::clamp(a.length + f * (b.length - a.length), lo, hi);
                bestKnot = k;
            }
        }
    }
    // ...then refined on the curve itself around it.
    double u = ParameterAt(bestLength);
    const double step = 1.0 / kSamplesPerSegment;
    double a = std::max(ParameterAt(lo), u - step), b = std::min(ParameterAt(hi), u + step);
    auto distance = [&](double v) { return glm::length(Curve(v) - point); };
    for (int i = 0; i < 40 && b - a > 1e-9; ++i) {
        const double m1 = a + (b - a) / 3.0, m2 = b - (b - a) / 3.0;
        if (distance(m1) < distance(m2))
            b = m2;
        else
            a = m1;
    }
    u = 0.5 * (a + b);
    return std::clamp(LengthAt(u) / total, from, to);
}

double Spline::Travel(double from, float distance) const {
    const double total = Length();
    if (total <= 0.0) return std::clamp(from, 0.0, 1.0);
    double p = std::clamp(from, 0.0, 1.0) + distance / total;
    if (closed) return p - std::floor(p);
    return std::clamp(p, 0.0, 1.0);
}

} // namespace spline
