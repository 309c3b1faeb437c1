#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace BenchStats {

// The middle of the measured values (the upper one of an even count): the
// figure a benchmark reports from its alternating runs.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Seconds of our side and of the reference, run in turn, pair by pair.
struct Pairs
{
    std::vector<double> ours;
    std::vector<double> reference;
    // reference / ours: above 1 when ours is faster.
    std::vector<double> ratios;

    // Each pair's ratio, for the report line.
    QString ratioText() const
    {
        QString text;
        for (const double ratio : ratios)
            text += QStringLiteral("%1 ").arg(ratio, 0, 'f', 2);
        return text;
    }
};

// Runs ours, then the reference, count times; stops at the first run that
// fails (a time of 0 or less).
template<typename Ours, typename Reference> Pairs runPairs(int count, Ours ours, Reference reference)
{
    Pairs pairs;
    for (int pair = 0; pair < count; ++pair) {
        const double a = ours();
        const double b = reference();
        if (a <= 0.0 || b <= 0.0)
            break;
        pairs.ours.push_back(a);
        pairs.reference.push_back(b);
        pairs.ratios.push_back(b / a);
    }
    return pairs;
}

} // namespace BenchStats
