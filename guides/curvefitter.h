#pragma once

// Least-squares fitting of cubic Bezier segments to a hand-drawn run of points
// (after Schneider, "An Algorithm for Automatically Fitting Digitized Curves",
// Graphics Gems, 1990). Keeps no state between calls, so one instance may be
// used from the pool thread of a smoothing job.

#include "mpathpoint.h"

#include <QList>
#include <QPointF>

#include <array>
#include <vector>

class CurveFitter
{
public:
    using Points = std::vector<QPointF>;
    using Segment = std::array<QPointF, 4>;

    // Appends one cubic node per fitted segment to out. Only the anchors of in
    // are used; points that are not finite are left out.
    void fit(QList<MPathPoint> &out, const QList<MPathPoint> &in, double tolerance, double angleDegrees,
        double penWidth) const;
    void fitPoints(QList<MPathPoint> &out, const Points &points, double error) const;

    // Appends four points per segment to segments, in order along the run.
    void fitSegment(
        const Points &points, int first, int last, QPointF t1, QPointF t2, double error, Points &segments) const;
    Segment generateSegment(
        const Points &points, int first, int last, const std::vector<double> &u, QPointF t1, QPointF t2) const;
    std::vector<double> chordLengthParameters(const Points &points, int first, int last) const;
    std::vector<double> reparameterize(
        const Points &points, int first, int last, const std::vector<double> &u, const Segment &segment) const;
    double newtonStep(const Segment &segment, QPointF point, double u) const;

    QPointF leftTangent(const Points &points) const;
    QPointF rightTangent(const Points &points) const;
    QPointF centerTangent(const Points &points, int center) const;

    static QPointF bezierPoint(const Segment &segment, double t);
};
