// The drawing's file forms: the compressed node text of the project file and
// the path elements of SVG documents written by older versions.

#include "curves.h"

#include "guideslog.h"

#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cmath>
#include <numbers>

#include <zlib.h>

namespace {

// Qt's compressed-data framing: a 4-byte big-endian size of the uncompressed
// data, then a zlib stream. The size comes from the file, so it is checked
// before anything is allocated, and zlib is never let write past it.
QByteArray uncompressPathData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    if (data.size() < 4) {
        qCWarning(lcGuides) << "Curves::loadPathData: the guide data is truncated";
        return {};
    }
    const quint32 declared = qFromBigEndian<quint32>(data.constData());
    if (declared > Curves::maxPathDataSize) {
        qCWarning(lcGuides) << "Curves::loadPathData: the guide data declares" << declared << "bytes, more than the"
                            << Curves::maxPathDataSize << "accepted; ignored";
        return {};
    }
    // A declared size of zero is no error: it loads as a drawing without nodes and logs nothing.
    if (declared == 0)
        return {};
    // The buffer is left uninitialised, so its bytes mean something only up to the length that
    // zlib reports back. No path may return it before the result code is checked and the tail is
    // cut off.
    QByteArray out(declared, Qt::Uninitialized);
    uLongf outLength = declared;
    // outLength goes in as the room available and comes back as the bytes written. A stream
    // holding more than the header declared therefore ends in an error code instead of a longer
    // buffer, and the whole data is then dropped, not kept in part.
    const int rc = uncompress(reinterpret_cast<Bytef *>(out.data()), &outLength,
        reinterpret_cast<const Bytef *>(data.constData() + 4), uLong(data.size() - 4));
    if (rc != Z_OK) {
        qCWarning(lcGuides) << "Curves::loadPathData: the guide data does not uncompress, zlib error" << rc;
        return {};
    }
    // A stream may hold less than declared. With 100 bytes declared and 80 written, the last 20
    // are uninitialised and must not reach the text parser.
    out.truncate(qsizetype(outLength));
    return out;
}

// ---- SVG path data ---------------------------------------------------------

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Takes ASCII digits only. QChar::isDigit() also accepts the digits of other scripts, which are no
// part of an SVG number.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Turns the text of one SVG path into nodes with absolute coordinates. read() splits the text into
// commands and numbers, apply() turns one group of numbers into nodes, and the members carry the
// pen between groups. The reader keeps bare pointers into the string, so the string must outlive
// it, and since read() uses up the text, an instance serves one path.
class PathDataReader
{
public:
    explicit PathDataReader(const QString &text)
        : m_p(text.constData())
        , m_end(text.constData() + text.size())
    { }

    QList<MPathPoint> read();

private:
    void skipSpace()
    {
        while (m_p != m_end && isSpace(*m_p))
            ++m_p;
    }
    // A comma is deliberately not accepted here. read() skips one comma after a number, so in
    // "1,,2" the second comma ends the number list, is then taken as a command and ends the path.
    bool startsNumber() const
    {
        return m_p != m_end && (isDigit(*m_p) || *m_p == u'-' || *m_p == u'+' || *m_p == u'.');
    }
    bool readNumber(double &value);
    void apply(QChar command, const double *a);
    bool finite(qsizetype from) const;
    void pathArc(double rx, double ry, double angle, bool large, bool sweep, QPointF end);
    void pathArcSegment(QPointF centre, double thetaA, double thetaB, double rx, double ry, double angle);

    const QChar *m_p;
    const QChar *m_end;
    QList<MPathPoint> m_nodes;
    // The pen position in absolute coordinates. Relative commands count from it, and apply() must
    // move it after each group or the following steps shift.
    QPointF m_current;
    // Where the current subpath began. Only the first pair of a move sets it, and a close command
    // returns the pen to it.
    QPointF m_start;
    // The last control point of the latest curve. It is stale after a line or a move, so S and T
    // may use it only after checking m_previous.
    QPointF m_control;
    // The command letter of the group applied last. It is set after apply() returns, so that a
    // curve still sees its predecessor there, and inside "S 1 2 3 4 5 6 7 8" the second group sees
    // the S of the first.
    QChar m_previous;
    // True only for the first group of a command. In "M 0 0 10 0 10 10" the first pair starts a
    // subpath and the other two become lines.
    bool m_firstPair = true;
};

// An optional sign, digits, an optional fraction and an optional exponent.
// Fails, consuming nothing, when no digit follows or the value is not finite,
// so that a stray sign or point can never stall the reader.
bool PathDataReader::readNumber(double &value)
{
    const QChar *begin = m_p;
    if (m_p != m_end && (*m_p == u'+' || *m_p == u'-'))
        ++m_p;
    // Counts the digits on both sides of the point together, so "5." and ".5" both pass while "."
    // and "-" fail. A second point is left unread, which makes "1.5.5" read as 1.5 and then .5.
    int digits = 0;
    while (m_p != m_end && isDigit(*m_p)) {
        ++m_p;
        ++digits;
    }
    if (m_p != m_end && *m_p == u'.') {
        ++m_p;
        while (m_p != m_end && isDigit(*m_p)) {
            ++m_p;
            ++digits;
        }
    }
    if (digits == 0) {
        m_p = begin;
        return false;
    }
    // The exponent is taken only when a digit follows it. In "2e" the number ends at 2 and the
    // letter is left for read(), which meets it as an unknown command.
    if (m_p != m_end && (*m_p == u'e' || *m_p == u'E')) {
        const QChar *e = m_p + 1;
        if (e != m_end && (*e == u'+' || *e == u'-'))
            ++e;
        if (e != m_end && isDigit(*e)) {
            while (e != m_end && isDigit(*e))
                ++e;
            m_p = e;
        }
    }
    bool ok = false;
    // The conversion sees exactly the characters scanned above. A well-formed number such as
    // "1e999" can still be out of range, so the position is put back here as well.
    value = QStringView(begin, m_p).toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        m_p = begin;
        return false;
    }
    return true;
}

// Returns how many numbers one use of a command takes, with 0 meaning an unknown letter. Z takes
// none in SVG but must not return 0: that would end the path, and the group loop in read() steps
// by this value. It returns 1 and read() supplies a filler number.
int numbersPerApplication(QChar command)
{
    switch (command.toUpper().unicode()) {
    case u'M':
    case u'L':
    case u'T':
        return 2;
    case u'H':
    case u'V':
    case u'Z':
        return 1;
    case u'C':
        return 6;
    case u'S':
    case u'Q':
        return 4;
    case u'A':
        return 7;
    default:
        return 0;
    }
}

QList<MPathPoint> PathDataReader::read()
{
    std::vector<double> numbers;
    for (;;) {
        skipSpace();
        if (m_p == m_end)
            break;
        const QChar command = *m_p++;
        const int arity = numbersPerApplication(command);
        // An unknown letter ends the path, as SVG renders a path up to its
        // first error.
        if (arity == 0)
            break;
        skipSpace();
        numbers.clear();
        bool broken = false;
        // All the numbers up to the next command are gathered first, because a letter may be
        // followed by several groups. When a number cannot be read, the complete groups before it
        // are still applied: "L 1 2 3 -" draws the line to 1,2 and stops there.
        while (startsNumber()) {
            double v;
            if (!readNumber(v)) {
                broken = true;
                break;
            }
            numbers.push_back(v);
            skipSpace();
            if (m_p != m_end && *m_p == u',')
                ++m_p;
            skipSpace();
        }
        // The filler lets the group loop run once for a close command, which has no numbers of its
        // own. apply() does not look at it.
        if (command == u'Z' || command == u'z')
            numbers.insert(numbers.begin(), 0.0);
        m_firstPair = true;
        // An incomplete last group is dropped: "L 10 20 30" gives one line to 10,20 and the 30 is
        // ignored.
        for (size_t i = 0; i + arity <= numbers.size(); i += arity) {
            const qsizetype before = m_nodes.size();
            apply(command, numbers.data() + i);
            // Relative steps can add up beyond the range of doubles.
            if (!finite(before)) {
                // Takes back only the nodes of the failing group. What was read before it stays,
                // and the path ends there.
                m_nodes.resize(before);
                broken = true;
                break;
            }
            m_previous = command;
        }
        if (broken)
            break;
    }
    return m_nodes;
}

// Checks the pen and the six values of the nodes added since from. The pen needs its own check
// because a close or an arc can add no node, yet later relative steps build on the pen.
bool PathDataReader::finite(qsizetype from) const
{
    if (!std::isfinite(m_current.x()) || !std::isfinite(m_current.y()))
        return false;
    for (qsizetype i = from; i < m_nodes.size(); ++i) {
        for (int k = 1; k <= 6; ++k) {
            if (!std::isfinite(m_nodes.at(i).value(k)))
                return false;
        }
    }
    return true;
}

void PathDataReader::apply(QChar command, const double *a)
{
    const bool relative = command.isLower();
    // For an upper-case letter the origin is zero, so the same additions serve both forms. With
    // the pen at 10,5, "l 3 4" ends at 13,9 and "L 3 4" at 3,4.
    const QPointF origin = relative ? m_current : QPointF();
    switch (command.toUpper().unicode()) {
    case u'M': {
        const QPointF p = origin + QPointF(a[0], a[1]);
        // Further pairs after a move are lines; the subpath keeps the start.
        if (m_firstPair) {
            m_nodes.append(newMoveNode(p.x(), p.y(), -1, -1, -1, -1));
            m_start = p;
            m_firstPair = false;
        } else {
            m_nodes.append(newLineNode(p.x(), p.y()));
        }
        m_current = p;
        break;
    }
    case u'L': {
        const QPointF p = origin + QPointF(a[0], a[1]);
        m_nodes.append(newLineNode(p.x(), p.y()));
        m_current = p;
        break;
    }
    case u'H': {
        const double x = origin.x() + a[0];
        // H and V give one coordinate only. The other comes from the pen, not from origin, which
        // is zero for the absolute forms.
        m_nodes.append(newLineNode(x, m_current.y()));
        m_current.setX(x);
        break;
    }
    case u'V': {
        const double y = origin.y() + a[0];
        m_nodes.append(newLineNode(m_current.x(), y));
        m_current.setY(y);
        break;
    }
    case u'C': {
        const QPointF c1 = origin + QPointF(a[0], a[1]);
        const QPointF c2 = origin + QPointF(a[2], a[3]);
        const QPointF end = origin + QPointF(a[4], a[5]);
        m_nodes.append(newNode(MPathPoint::Cubic, c1.x(), c1.y(), c2.x(), c2.y(), end.x(), end.y()));
        m_control = c2;
        m_current = end;
        break;
    }
    case u'S': {
        const bool smooth = QStringLiteral("CcSs").contains(m_previous);
        // The first control point is the previous one mirrored through the pen: with the pen at
        // 10,0 and the last control at 8,3 it is 12,-3. After anything but a cubic there is
        // nothing to mirror, so the pen itself is used.
        const QPointF c1 = smooth ? 2 * m_current - m_control : m_current;
        const QPointF c2 = origin + QPointF(a[0], a[1]);
        const QPointF end = origin + QPointF(a[2], a[3]);
        m_nodes.append(newNode(MPathPoint::Cubic, c1.x(), c1.y(), c2.x(), c2.y(), end.x(), end.y()));
        m_control = c2;
        m_current = end;
        break;
    }
    case u'Q': {
        const QPointF c = origin + QPointF(a[0], a[1]);
        const QPointF end = origin + QPointF(a[2], a[3]);
        m_nodes.append(newNode(MPathPoint::Quadratic, c.x(), c.y(), end.x(), end.y(), -1, -1));
        m_control = c;
        m_current = end;
        break;
    }
    case u'T': {
        // Only a preceding quadratic counts here, since m_control may also hold the control point
        // of a cubic. Each T stores its own mirrored point, so a chain of T commands keeps
        // mirroring the one before.
        const bool smooth = QStringLiteral("QqTt").contains(m_previous);
        const QPointF c = smooth ? 2 * m_current - m_control : m_current;
        const QPointF end = origin + QPointF(a[0], a[1]);
        m_nodes.append(newNode(MPathPoint::Quadratic, c.x(), c.y(), end.x(), end.y(), -1, -1));
        m_control = c;
        m_current = end;
        break;
    }
    case u'A': {
        const QPointF end = origin + QPointF(a[5], a[6]);
        // pathArc() takes its start from m_current, so the pen may move to the end only
        // afterwards. The flags arrive as plain numbers and are cut to whole ones before the test.
        pathArc(a[0], a[1], a[2], std::trunc(a[3]) != 0, std::trunc(a[4]) != 0, end);
        m_current = end;
        break;
    }
    case u'Z':
        // Closing adds no node. It only returns the pen, so that a relative command after it
        // counts from the start of the subpath.
        m_current = m_start;
        break;
    default:
        break;
    }
}

// Endpoint-to-centre conversion of an elliptical arc (SVG 1.1 implementation
// notes, F.6.5), with out-of-range radii scaled up, then at most a quarter turn
// per cubic segment.
void PathDataReader::pathArc(double rx, double ry, double angle, bool large, bool sweep, QPointF end)
{
    const QPointF start = m_current;
    // SVG: identical end points draw nothing, a zero radius is a straight line.
    if (start == end)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        m_nodes.append(newLineNode(end.x(), end.y()));
        return;
    }

    // The angle is given in degrees. The half chord is turned into the axes of the ellipse, and
    // lambda above 1 means the radii cannot span it. From 0,0 to 20,0 with both radii 5, lambda is
    // 100 / 25 = 4, so the radii grow by its root to 10, just enough for a half circle.
    const double phi = angle * std::numbers::pi / 180.0;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double dx = (start.x() - end.x()) / 2;
    const double dy = (start.y() - end.y()) / 2;
    const double dx1 = cosPhi * dx + sinPhi * dy;
    const double dy1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = dx1 * dx1 / (rx * rx) + dy1 * dy1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }

    // From here the work is done in a space where the ellipse is a unit circle: points are turned
    // by -phi and divided by the radii. pathArcSegment() applies the opposite mapping.
    const double a00 = cosPhi / rx;
    const double a01 = sinPhi / rx;
    const double a10 = -sinPhi / ry;
    const double a11 = cosPhi / ry;
    const double x0 = a00 * start.x() + a01 * start.y();
    const double y0 = a10 * start.x() + a11 * start.y();
    const double x1 = a00 * end.x() + a01 * end.y();
    const double y1 = a10 * end.x() + a11 * end.y();
    const double d = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    // d is the squared chord, and the centre lies off its middle by the root of 1 / d - 1 / 4
    // chord lengths. For a quarter circle of radius 10 from 10,0 to 0,10, d is 2 and the factor
    // 0.5, which puts the centre at 0,0. Rounding can push a half circle slightly below zero,
    // hence the clamp before the root.
    double factorSq = 1.0 / d - 0.25;
    if (factorSq < 0)
        factorSq = 0;
    double factor = std::sqrt(factorSq);
    // Two circles pass through both points, and the sign picks the side the centre lies on. Equal
    // flags take one side, different flags the other.
    if (large == sweep)
        factor = -factor;
    const QPointF centre(0.5 * (x0 + x1) - factor * (y1 - y0), 0.5 * (y0 + y1) + factor * (x1 - x0));

    const double theta0 = std::atan2(y0 - centre.y(), x0 - centre.x());
    const double theta1 = std::atan2(y1 - centre.y(), x1 - centre.x());
    // atan2 gives angles between -pi and pi, so the plain difference may run the wrong way round.
    // From 3/4 pi to -3/4 pi it is -3/2 pi, and with sweep set a full turn is added to give 1/2
    // pi.
    double delta = theta1 - theta0;
    if (delta < 0 && sweep)
        delta += 2 * std::numbers::pi;
    else if (delta > 0 && !sweep)
        delta -= 2 * std::numbers::pi;

    // Radii far outside the drawing can overflow; such an arc is a straight
    // line for all that can be seen of it.
    if (!std::isfinite(delta)) {
        m_nodes.append(newLineNode(end.x(), end.y()));
        return;
    }
    const qsizetype before = m_nodes.size();
    // The small addition keeps a quarter turn in one segment when rounding makes it slightly too
    // long. delta must be known to be finite by now, because converting a NaN to int is undefined.
    const int segments = int(std::ceil(std::abs(delta / (std::numbers::pi / 2 + 0.001))));
    for (int i = 0; i < segments; ++i)
        pathArcSegment(centre, theta0 + i * delta / segments, theta0 + (i + 1) * delta / segments, rx, ry, angle);

    // The angles can be finite while the mapped points overflow. The segments of this arc are then
    // replaced by one line, so the path goes on from the right end point instead of being cut off
    // by read().
    if (!finite(before)) {
        m_nodes.resize(before);
        m_nodes.append(newLineNode(end.x(), end.y()));
    }
}

// Appends one cubic for the arc from thetaA to thetaB. The points are computed on the unit circle
// around centre, then scaled by the radii and turned by angle. The start point is not stored,
// because a cubic node starts where the node before it ends.
void PathDataReader::pathArcSegment(QPointF centre, double thetaA, double thetaB, double rx, double ry, double angle)
{
    const double phi = angle * std::numbers::pi / 180.0;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double a00 = cosPhi * rx;
    const double a01 = -sinPhi * ry;
    const double a10 = sinPhi * rx;
    const double a11 = cosPhi * ry;

    const double half = 0.5 * (thetaB - thetaA);
    const double s = std::sin(half * 0.5);
    // The handle length, equal to 4/3 of the tangent of a quarter of the arc's angle. A quarter
    // turn gives about 0.5523. For an arc running backwards it is negative, which turns both
    // handles round without a separate case.
    const double t = (8.0 / 3.0) * s * s / std::sin(half);
    const double x1 = centre.x() + std::cos(thetaA) - t * std::sin(thetaA);
    const double y1 = centre.y() + std::sin(thetaA) + t * std::cos(thetaA);
    const double x3 = centre.x() + std::cos(thetaB);
    const double y3 = centre.y() + std::sin(thetaB);
    const double x2 = x3 + t * std::sin(thetaB);
    const double y2 = y3 - t * std::cos(thetaB);

    m_nodes.append(newNode(MPathPoint::Cubic, a00 * x1 + a01 * y1, a10 * x1 + a11 * y1, a00 * x2 + a01 * y2,
        a10 * x2 + a11 * y2, a00 * x3 + a01 * y3, a10 * x3 + a11 * y3));
}

} // namespace

// ---- Project file ----------------------------------------------------------

QByteArray Curves::pathData() const
{
    QByteArray text;
    for (const MPathPoint &n : m_nodes) {
        // A node is written as its type and six values parted by commas and closed by a semicolon,
        // the form parsePathNode() expects. Values keep six significant digits, so 1234.567 is
        // stored as 1234.57.
        text += QByteArray::number(n.type());
        for (int i = 1; i <= 6; ++i) {
            text += ',';
            text += QByteArray::number(n.value(i), 'g', 6);
        }
        text += ';';
    }
    // The result is base64 text, while loadPathData() reads the compressed bytes directly, so the
    // base64 has to be decoded before the data is passed back.
    return qCompress(text, 9).toBase64();
}

MPathPoint Curves::parsePathNode(const QString &text)
{
    MPathPoint node = newMoveNode(0, 0, 0, 0, 0, 0);
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    // Empty fields are skipped by the split, so "1,,2,3,4,5,6" counts six parts and is refused as
    // well. A refused record is not left out: it yields the move node at zero made above.
    if (parts.size() != 7) {
        qCDebug(lcGuides) << "Wrong data passed to parsePathNode" << text;
        return node;
    }
    bool ok = false;
    int kind = parts.at(0).toInt(&ok);
    if (!ok) {
        qCDebug(lcGuides) << "Fail to read int";
        kind = -1;
    }
    node.setType(kind);
    for (int i = 1; i <= 6; ++i) {
        double v = parts.at(i).toDouble(&ok);
        // "nan" and "inf" read as numbers but would poison the whole path.
        if (!ok || !std::isfinite(v)) {
            qCDebug(lcGuides) << "Fail to read double";
            v = -1;
        }
        node.setValue(i, v);
    }
    // The type and the values were replaced after the node was built, so the anchor has to be
    // brought in line with them last.
    node.updateAnchor();
    return node;
}

void Curves::loadPathData(const QByteArray &data)
{
    // Jobs remember the generation they were started in and drop their result when it has changed.
    // Raising it first keeps a result computed for the previous drawing out of the new one.
    ++m_generation;
    m_svgSource.clear();
    setLoaded(false);
    emit disconnectModel();

    m_svgLoading = false;
    m_svgParsePending = false;
    // Edits held for a running job were meant for the drawing before the load.
    m_heldEdits.clear();
    m_strokeGuids.clear();

    QByteArray text = uncompressPathData(data);
    // The text counts only up to its first zero byte; anything behind it is cut before the records
    // are split.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    QList<MPathPoint> nodes;
    for (const QString &record : QString::fromLatin1(text).split(u';', Qt::SkipEmptyParts))
        nodes.append(parsePathNode(record));
    appendNodes(nodes);

    // The viewport has to be in place before rescale(), and the model counts as loaded before the
    // paths are built. connectModel goes out last, as the counterpart of disconnectModel above.
    m_viewport = m_storedViewport;
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1));
    setLoaded(true);

    rescale();
    buildPaths();
    setBusy(false);
    emit connectModel();
}

// ---- SVG -------------------------------------------------------------------

QList<MPathPoint> Curves::parsePathData(const QString &text)
{
    return PathDataReader(text).read();
}

void Curves::setSvgData(const QByteArray &svg)
{
    ++m_generation;
    m_svgSource = svg;
    m_svgLoading = false;
    m_svgParsePending = false;
    m_heldEdits.clear();
    m_strokeGuids.clear();
    setLoaded(false);
    emit disconnectModel();
    // m_svgLoading tells whether a parse was started or is waiting for a running job. If it is
    // still false, the load ended at once, because the drawing is locked or the source is empty or
    // too large, and it is finished here. Otherwise the result of the parse finishes it.
    parseSvgString();
    if (!m_svgLoading)
        finishSvgLoad();
}

void Curves::parseSvgString()
{
    if (m_locked)
        return;
    removeAllNodes();
    emit countChanged();
    if (m_svgSource.isEmpty()) {
        setLoaded(true);
        return;
    }
    if (m_svgSource.size() > maxSvgSize) {
        failSvgLoad(QStringLiteral("the document is larger than %1 bytes").arg(maxSvgSize), 0, 0);
        return;
    }
    m_svgLoading = true;
    // A running job may still apply to the old drawing; the parse follows it.
    if (m_working)
        m_svgParsePending = true;
    else
        startSvgParse();
}

void Curves::startSvgParse()
{
    m_svgParsePending = false;
    struct Parsed
    {
        bool ok = false;
        QString error;
        qint64 line = 0;
        qint64 column = 0;
        QList<MPathPoint> nodes;
        // Logged on the GUI thread with the result, so they keep their order
        // with the model's own messages.
        QStringList notes;
        QPointF viewBox { -1, -1 };
    };
    // The worker gets its own copies of what it needs, because these members may change on the GUI
    // thread while it runs. The renderer pass for the view box is wanted only when no stored
    // viewport can be used.
    const QByteArray source = m_svgSource;
    const bool needViewBox = !(m_storedViewport.x() > 0 && m_storedViewport.y() > 0);
    const int generation = m_generation;

    startJob([this, source, needViewBox, generation]() -> JobResult {
        Parsed parsed;
        QXmlStreamReader reader(source);
        // With namespaces off, names are compared as written: an element called svg:path is not
        // taken for a path.
        reader.setNamespaceProcessing(false);
        int depth = 0;
        int paths = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                // Raising an error instead of just leaving the loop makes the check after it
                // refuse the whole document, so no drawing is built from the part read so far.
                if (++depth > maxSvgDepth) {
                    reader.raiseError(QStringLiteral("elements nested deeper than %1").arg(maxSvgDepth));
                    break;
                }
                // Paths below the document element, in document order; the
                // whole document is still read so that a broken end refuses it.
                if (depth == 1 || paths >= maxSvgPaths || reader.qualifiedName() != u"path")
                    continue;
                // Counted before the attributes are looked at, so paths without data use up the
                // limit too. Paths beyond the limit are skipped without an error.
                ++paths;
                const QXmlStreamAttributes attributes = reader.attributes();
                if (attributes.isEmpty())
                    parsed.notes << QStringLiteral("Path has no attributes");
                else if (attributes.hasAttribute(QLatin1StringView("d")))
                    parsed.nodes.append(parsePathData(attributes.value(QLatin1StringView("d")).toString()));
                else
                    parsed.notes << QStringLiteral("Path has no id or path data");
            }
        }
        // A document that breaks off anywhere gives no nodes at all, not the paths read before the
        // error.
        if (reader.hasError()) {
            parsed.error = reader.errorString();
            parsed.line = reader.lineNumber();
            parsed.column = reader.columnNumber();
            parsed.nodes.clear();
            parsed.notes.clear();
        } else {
            parsed.ok = true;
            if (needViewBox)
                parsed.viewBox = loadSvgViewBox(source, parsed.notes);
        }

        return [this, parsed = std::move(parsed), generation] {
            if (generation != m_generation)
                return;
            m_svgLoading = false;
            if (!parsed.ok) {
                failSvgLoad(parsed.error, parsed.line, parsed.column);
                finishSvgLoad();
                return;
            }
            for (const QString &note : parsed.notes)
                qCDebug(lcGuides).noquote() << note;
            // The stored viewport is looked at again, as it may have been set while the job ran,
            // and it wins over the view box. If neither is usable, m_viewport stays as it was.
            if (m_storedViewport.x() > 0 && m_storedViewport.y() > 0)
                m_viewport = m_storedViewport;
            else if (parsed.viewBox.x() > 0 && parsed.viewBox.y() > 0)
                m_viewport = parsed.viewBox;
            appendNodes(parsed.nodes);
            if (count() > 0)
                emit dataChanged(index(0), index(count() - 1));
            setLoaded(true);
            finishSvgLoad();
        };
    });
}

void Curves::failSvgLoad(const QString &error, qint64 line, qint64 column)
{
    qCDebug(lcGuides).noquote() << QStringLiteral("Failed to read svg string %1 (str: %2, err: %3, line: %4)")
                                       .arg(QString(), error)
                                       .arg(line)
                                       .arg(column);
    emit unableToLoadSvg();
}

void Curves::finishSvgLoad()
{
    // After a refused or locked load the model is not loaded and there is nothing to scale or
    // build, but the busy state and the model connection must still be restored.
    if (m_loaded) {
        rescale();
        buildPaths();
    }
    setBusy(false);
    emit connectModel();
}

// Runs on the thread pool, on a document whose size and depth are checked.
QPointF Curves::loadSvgViewBox(const QByteArray &svg, QStringList &notes)
{
    // A pair of -1 stands for no usable view box; callers test both numbers for being above zero.
    // Problems go into notes and are not logged here, because the messages are written later on
    // the GUI thread.
    if (svg.isEmpty())
        return { -1, -1 };
    QSvgRenderer renderer;
    if (!renderer.load(svg)) {
        notes << QStringLiteral("Failed to open svg");
        return { -1, -1 };
    }
    if (!renderer.isValid()) {
        notes << QStringLiteral("SVG document is invalid");
        return { -1, -1 };
    }
    const QRectF box = renderer.viewBoxF();
    if (box.width() > 0 && box.height() > 0)
        return { box.width(), box.height() };
    return { -1, -1 };
}
