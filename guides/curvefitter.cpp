/*
 * Turns a run of points into cubic path nodes that stay within a given distance of them. fit()
 * filters and shifts the input and limits the tolerance, then fitPoints() takes the end tangents
 * and turns the finished segments into nodes. Between these, fitSegment() tries one curve for the
 * whole run, improves it if it is close, and otherwise splits the run at the worst point and
 * treats each half alike. Tangents point into the run from both ends, and parameter lists are
 * indexed from the run's first point; the helpers rely on both.
 */
#include "curvefitter.h"

#include <cmath>
#include <numbers>

namespace {

// Replaces a divisor that came out as exactly 0, so that the division stays finite.
constexpr double tiny = 1e-11;

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

double distance(QPointF a, QPointF b)
{
    return length(a - b);
}

// A vector of length exactly 0 stays as it is.
QPointF normalized(QPointF v)
{
    const double len = length(v);
    return len == 0 ? v : v / len;
}

// Keeps the direction and sets the length: (3, 4) scaled to 10 is multiplied by 10 / 5 and gives
// (6, 8). A zero vector stays zero, so with a zero tangent the control point falls on its end
// point.
QPointF scaledTo(QPointF v, double len)
{
    const double current = length(v);
    return current == 0 ? v : v * (len / current);
}

QPointF quadraticPoint(const std::array<QPointF, 3> &q, double t)
{
    const QPointF a = q[0] + (q[1] - q[0]) * t;
    const QPointF b = q[1] + (q[2] - q[1]) * t;
    return a + (b - a) * t;
}

// maxError is a plain distance, not a squared one, and splitIndex counts in the whole point list,
// not from the start of the run.
struct Deviation
{
    double maxError = 0;
    int splitIndex = 0;
};

Deviation deviation(const CurveFitter::Points &points, int first, int last, const std::vector<double> &u,
    const CurveFitter::Segment &segment)
{
    // Starts in the middle so that a split always makes both halves shorter,
    // even when every distance came out as NaN.
    Deviation d { 0, (first + last) / 2 };
    // The two ends are skipped because the curve passes through them by construction. Among equal
    // distances the last one wins.
    for (int i = first + 1; i < last; ++i) {
        const double e = distance(CurveFitter::bezierPoint(segment, u[i - first]), points[i]);
        if (e >= d.maxError) {
            d.maxError = e;
            d.splitIndex = i;
        }
    }
    return d;
}

} // namespace

void CurveFitter::fit(
    QList<MPathPoint> &out, const QList<MPathPoint> &in, double tolerance, double angleDegrees, double penWidth) const
{
    // The pen's offset keeps the fitted line where a pen of that width drew it.
    const double theta = angleDegrees / 180.0 * std::numbers::pi;
    const double half = penWidth * 0.5;
    // At angle 0 with a pen width of 10, dx is 0 and dy is 5, so a node at (100, 100) becomes the
    // point (100, 95).
    const double dx = std::sin(theta) * half;
    const double dy = std::cos(theta) * half;

    Points points;
    points.reserve(in.size());
    for (const MPathPoint &node : in) {
        if (std::isfinite(node.x()) && std::isfinite(node.y()))
            points.emplace_back(node.x() - dx, node.y() - dy);
    }

    // The tolerance ends up between 0.5 and 5. The negated comparison also catches NaN, for which
    // both tests are false, and turns it into 0.5.
    if (tolerance > 5)
        tolerance = 5;
    else if (!(tolerance > 0.5))
        tolerance = 0.5;

    fitPoints(out, points, tolerance);
}

void CurveFitter::fitPoints(QList<MPathPoint> &out, const Points &points, double error) const
{
    // The tangents need two points; with fewer, out is left as it was.
    if (points.size() < 2)
        return;
    Points segments;
    fitSegment(points, 0, int(points.size()) - 1, leftTangent(points), rightTangent(points), error, segments);
    if (segments.size() <= 3)
        return;
    // segments is a flat list of four points per curve. The start, segments[k], is not copied,
    // since it equals the end of the curve before; for the first curve it is points[0], which no
    // node records.
    for (size_t k = 0; k + 3 < segments.size(); k += 4) {
        MPathPoint node;
        node.setType(MPathPoint::Cubic);
        node.setV1(segments[k + 1].x());
        node.setV2(segments[k + 1].y());
        node.setV3(segments[k + 2].x());
        node.setV4(segments[k + 2].y());
        node.setV5(segments[k + 3].x());
        node.setV6(segments[k + 3].y());
        // The end point is stored twice, as the third pair of curve values and as the node's own
        // position.
        node.setX(segments[k + 3].x());
        node.setY(segments[k + 3].y());
        out.append(node);
    }
}

void CurveFitter::fitSegment(
    const Points &points, int first, int last, QPointF t1, QPointF t2, double error, Points &segments) const
{
    // Depth-first with an explicit stack, left half before right half, so that
    // segments come out in stroke order without deep recursion on long runs.
    struct Run
    {
        int first, last;
        // t1 leads from the first point forwards into the run, t2 from the last point backwards
        // into it.
        QPointF t1, t2;
    };
    std::vector<Run> pending { { first, last, t1, t2 } };
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();

        const QPointF p0 = points[run.first];
        const QPointF p3 = points[run.last];
        // Two points leave nothing to measure or split, so this case ends the subdivision. For
        // points 9 apart, the control points lie 3 from each end along the tangents.
        if (run.last - run.first == 1) {
            const double d = distance(p0, p3) / 3.0;
            segments.insert(segments.end(), { p0, p0 + scaledTo(run.t1, d), p3 + scaledTo(run.t2, d), p3 });
            continue;
        }

        std::vector<double> u = chordLengthParameters(points, run.first, run.last);
        Segment segment = generateSegment(points, run.first, run.last, u, run.t1, run.t2);
        Deviation dev = deviation(points, run.first, run.last, u, segment);
        bool fitted = dev.maxError < error;
        // Newton's method only helps when the fit is already close; for an
        // error below 1 this never runs, since error * error < error.
        if (!fitted && dev.maxError < error * error) {
            // With a tolerance of 3, a largest error from 3 up to just below 9 gets here. Each
            // round builds on the parameters of the one before, and if four are not enough, the
            // split uses the last round's worst point.
            for (int i = 0; i < 4 && !fitted; ++i) {
                std::vector<double> uPrime = reparameterize(points, run.first, run.last, u, segment);
                segment = generateSegment(points, run.first, run.last, uPrime, run.t1, run.t2);
                dev = deviation(points, run.first, run.last, uPrime, segment);
                fitted = dev.maxError < error;
                u = std::move(uPrime);
            }
        }
        if (fitted) {
            segments.insert(segments.end(), segment.begin(), segment.end());
            continue;
        }

        // The run has at least three points here, so s lies strictly inside it and has the
        // neighbours that centerTangent() reads.
        const int s = dev.splitIndex;
        const QPointF tc = centerTangent(points, s);
        // tc points back towards the start, as the left half needs at its end; the right half
        // starts with the opposite direction. Sharing one line makes the two curves meet without a
        // corner.
        pending.push_back({ s, run.last, -tc, run.t2 });
        pending.push_back({ run.first, s, run.t1, tc });
    }
}

// The ends and tangent directions are fixed, so only the two distances of the control points from
// their ends are unknown. The loop sums up the least-squares equations for them, two equations
// that are then solved by determinants.
CurveFitter::Segment CurveFitter::generateSegment(
    const Points &points, int first, int last, const std::vector<double> &u, QPointF t1, QPointF t2) const
{
    const QPointF p0 = points[first];
    const QPointF p3 = points[last];
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (int i = first; i <= last; ++i) {
        const double t = u[i - first];
        const double s = 1.0 - t;
        const double b0 = s * s * s;
        const double b1 = 3.0 * t * s * s;
        const double b2 = 3.0 * t * t * s;
        const double b3 = t * t * t;
        const QPointF a0 = scaledTo(t1, b1);
        const QPointF a1 = scaledTo(t2, b2);
        c00 += dot(a0, a0);
        c01 += dot(a0, a1);
        c11 += dot(a1, a1);
        // What remains of the point once both control points are placed on their ends; the tangent
        // parts have to make up this rest.
        const QPointF r = points[i] - (p0 * (b0 + b1) + p3 * (b2 + b3));
        x0 += dot(a0, r);
        x1 += dot(a1, r);
    }

    double det = c00 * c11 - c01 * c01;
    // Happens on straight runs: (0,0), (1,0), (2,0) give c00 = c11 = 0.140625 and c01 = -0.140625,
    // so det is 0. Both alphas then become 0 and the fallback below applies. The second test
    // covers a zero tangent, which makes c00 or c11 zero as well.
    if (det == 0)
        det = c00 * c11 * tiny;
    if (det == 0)
        det = tiny;
    const double alphaL = (c11 * x0 - c01 * x1) / det;
    const double alphaR = (c00 * x1 - c01 * x0) / det;

    // A negative or vanishing alpha means the least-squares answer is useless;
    // fall back to control points a third of the chord away.
    if (alphaL < 1e-6 || alphaR < 1e-6) {
        const double d = distance(p0, p3) / 3.0;
        return { p0, p0 + scaledTo(t1, d), p3 + scaledTo(t2, d), p3 };
    }
    return { p0, p0 + scaledTo(t1, alphaL), p3 + scaledTo(t2, alphaR), p3 };
}

std::vector<double> CurveFitter::chordLengthParameters(const Points &points, int first, int last) const
{
    // Parameters grow with the distance travelled: steps of 3 and 1 give 0, 3, 4 and then 0, 0.75,
    // 1. If all points coincide, they all stay 0.
    std::vector<double> u(last - first + 1, 0.0);
    for (int i = first + 1; i <= last; ++i)
        u[i - first] = u[i - first - 1] + distance(points[i], points[i - 1]);
    const double total = u.back() == 0 ? tiny : u.back();
    for (size_t i = 1; i < u.size(); ++i)
        u[i] /= total;
    return u;
}

std::vector<double> CurveFitter::reparameterize(
    const Points &points, int first, int last, const std::vector<double> &u, const Segment &segment) const
{
    std::vector<double> result(u.size());
    for (int i = first; i <= last; ++i)
        result[i - first] = newtonStep(segment, points[i], u[i - first]);
    return result;
}

// Looks for the u at which the line from the curve to the point is perpendicular to the curve, by
// one Newton step on that dot product. A point already on the curve gives a numerator of 0 and
// keeps its u.
double CurveFitter::newtonStep(const Segment &segment, QPointF point, double u) const
{
    const QPointF q = bezierPoint(segment, u);
    // Control points of the first derivative, a quadratic; e0 and e1 are those of the second,
    // which is linear.
    const std::array<QPointF, 3> d1 { 3.0 * (segment[1] - segment[0]), 3.0 * (segment[2] - segment[1]),
        3.0 * (segment[3] - segment[2]) };
    const QPointF e0 = 2.0 * (d1[1] - d1[0]);
    const QPointF e1 = 2.0 * (d1[2] - d1[1]);
    const QPointF q1 = quadraticPoint(d1, u);
    const QPointF q2 = e0 + (e1 - e0) * u;
    const double numerator = dot(q - point, q1);
    double denominator = dot(q1, q1) + dot(q - point, q2);
    if (denominator == 0)
        denominator = tiny;
    return u - numerator / denominator;
}

// Needs at least two points. If the first two coincide, the result is the zero vector.
QPointF CurveFitter::leftTangent(const Points &points) const
{
    return normalized(points[1] - points[0]);
}

QPointF CurveFitter::rightTangent(const Points &points) const
{
    const size_t n = points.size();
    return normalized(points[n - 2] - points[n - 1]);
}

QPointF CurveFitter::centerTangent(const Points &points, int center) const
{
    // Previous minus next gives the backward direction. Halving does not affect it, since the
    // length is normalized away; if both neighbours coincide, the tangent is zero.
    return normalized((points[center - 1] - points[center + 1]) / 2.0);
}

QPointF CurveFitter::bezierPoint(const Segment &segment, double t)
{
    // Works on a copy by repeated interpolation: at t = 0.5 the values 0, 0, 4, 4 become 0, 2, 4,
    // then 1, 3, then 2. i must rise, because each step needs v[i + 1] from the level before.
    Segment v = segment;
    for (int level = 1; level <= 3; ++level) {
        for (int i = 0; i <= 3 - level; ++i)
            v[i] = v[i] + (v[i + 1] - v[i]) * t;
    }
    return v[0];
}
