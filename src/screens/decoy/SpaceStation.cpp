/*
 * Renders a small 3D model with QPainter alone. The add functions collect four-cornered faces in a
 * Model, visibleFaces turns them into the camera's space and sorts them by depth, and render
 * paints them from back to front, so near faces cover far ones without a depth buffer. Each face
 * gets one flat colour from shade. The finished picture is kept for the next call with the same
 * size.
 */
#include "screens/decoy/SpaceStation.h"

#include <QMatrix4x4>
#include <QPainter>
#include <QtMath>

namespace penvar {

namespace {

struct Material {
    QColor color;
    /// Shines by itself, whatever the sun does.
    bool glows = false;
};

constexpr Material hull{QColor(0xdd, 0xe3, 0xec)};
constexpr Material plating{QColor(0xa9, 0xb4, 0xc4)};
constexpr Material truss{QColor(0x62, 0x6d, 0x7f)};
constexpr Material copper{QColor(0xe8, 0x94, 0x42)};
constexpr Material solarCell{QColor(0x3f, 0x7f, 0xd0)};
constexpr Material window{QColor(0xff, 0xd9, 0x94), true};
constexpr Material garden{QColor(0x58, 0xc4, 0xa8), true};
constexpr Material beacon{QColor(0xff, 0x6a, 0x48), true};

// The corners go round the outline in order. Both the polygon in render and the diagonals in shade
// rely on that.
struct Face {
    std::array<QVector3D, 4> corners;
    Material material;

    // The sum orders faces just as the mean would, since each has four corners. A larger value is
    // nearer to the camera.
    float depth() const { return corners[0].z() + corners[1].z() + corners[2].z() + corners[3].z(); }
};

/// A point of an outline that is turned about the y axis, and the band from there to the next point. The sides of a
/// band take its materials in turn.
struct Band {
    float radius;
    float y;
    // Must not be empty, because turn takes a remainder by its size. The materials of an outline's
    // last point are not used, as no band starts there.
    QList<Material> materials = {hull};
};

/// Flat faces in a space whose y axis is the spindle and whose unit is the radius of the wheel.
class Model {
public:
    // Sweeps the outline round the y axis, then moves each point by `place`. An outline of n
    // points gives n - 1 bands of `sides` faces; fewer than two points give none. The wheel has 11
    // points and 120 sides, hence 1200 faces.
    void turn(const QList<Band>& outline, int sides, const QMatrix4x4& place = {})
    {
        const auto at = [&](const Band& band, int side) {
            const float angle = qDegreesToRadians(360.0f * float(side) / float(sides));
            return place.map(QVector3D(band.radius * std::cos(angle), band.y, band.radius * std::sin(angle)));
        };
        for (qsizetype i = 1; i < outline.size(); ++i) {
            const Band& from = outline[i - 1];
            const Band& to = outline[i];
            for (int side = 0; side < sides; ++side) {
                faces << Face{{at(from, side), at(from, side + 1), at(to, side + 1), at(to, side)},
                    from.materials[side % from.materials.size()]};
            }
        }
    }

    /// In short lengths, so that sorting by depth puts each in its place.
    void tube(float radius, float from, float to, const Material& material, const QMatrix4x4& place = {})
    {
        constexpr int lengths = 8;
        QList<Band> outline;
        for (int i = 0; i <= lengths; ++i)
            outline << Band{radius, std::lerp(from, to, float(i) / lengths), {material}};
        turn(outline, 8, place);
    }

    QList<Face> faces;
};

/// Makes the y axis point away from the spindle, at a height and a bearing in degrees.
QMatrix4x4 outwards(float height, float bearing)
{
    // The calls take effect on a point in reverse order: the y axis is first laid flat, then
    // turned to the bearing, then raised to the height.
    QMatrix4x4 place;
    place.translate(0, height, 0);
    place.rotate(bearing, 0, 1, 0);
    place.rotate(90, 0, 0, 1);
    return place;
}

void addWheel(Model& model)
{
    // The patterns have six entries, and 120 sides hold exactly 20 repeats, so none is broken
    // where the ring closes.
    const QList<Material> glazing = QList<Material>(4, garden) << hull << hull;
    const QList<Material> plates = QList<Material>(4, hull) << plating << plating;
    const QList<Material> cabins{window, plating, window, plating, plating, plating};
    // The last point repeats the first, which closes the section into a ring.
    model.turn({{0.80f, 0.03f, glazing}, {0.84f, 0.075f, {plating}}, {0.86f, 0.085f, plates}, {0.93f, 0.085f, {copper}},
                   {0.95f, 0.075f, plates}, {1, 0.015f, cabins}, {1, -0.012f, {plating}}, {0.95f, -0.075f, {truss}},
                   {0.84f, -0.075f, {plating}}, {0.80f, -0.03f, {truss}}, {0.80f, 0.03f}},
        120);
    constexpr int spokes = 5;
    for (int i = 0; i < spokes; ++i) {
        // Bearings are 72 degrees apart: 12, 84, 156, 228 and 300.
        const QMatrix4x4 place = outwards(0, 12 + 360.0f * float(i) / spokes);
        model.tube(0.02f, 0.19f, 0.46f, plating, place);
        model.turn(
            {{0.02f, 0.46f}, {0.048f, 0.49f, {copper}}, {0.048f, 0.51f}, {0.048f, 0.58f}, {0.02f, 0.61f}}, 12, place);
        // The spoke goes on where the pod ends, at 0.61, and meets the inner edge of the wheel at
        // 0.80.
        model.tube(0.02f, 0.61f, 0.80f, plating, place);
    }
}

void addSpindle(Model& model)
{
    const QList<Material> deck{window, window, truss};
    const QList<Material> ribs{hull, plating};
    // Runs down the spindle from top to bottom. With 36 sides, both the deck's three materials and
    // the ribs' two repeat evenly.
    model.turn({{0.06f, 0.74f}, {0.06f, 0.66f, {plating}}, {0.10f, 0.63f}, {0.20f, 0.56f, {copper}},
                   {0.22f, 0.535f, deck}, {0.21f, 0.495f, {plating}}, {0.13f, 0.43f, {truss}}, {0.075f, 0.41f, ribs},
                   {0.075f, 0.32f, {copper}}, {0.075f, 0.29f, ribs}, {0.075f, 0.18f}, {0.15f, 0.13f, {plating}},
                   {0.20f, 0.06f, deck}, {0.20f, 0.03f}, {0.20f, -0.06f, {plating}}, {0.15f, -0.13f, {truss}},
                   {0.07f, -0.18f, ribs}, {0.07f, -0.32f}, {0.125f, -0.37f, ribs}, {0.125f, -0.50f, {copper}},
                   {0.125f, -0.54f, ribs}, {0.125f, -0.64f, {plating}}, {0.05f, -0.70f, {truss}}, {0.05f, -0.80f},
                   {0.08f, -0.83f}, {0.08f, -0.93f, {copper}}, {0.08f, -0.96f, {plating}}, {0.02f, -1.04f}},
        36);
    model.tube(0.008f, -1.04f, -1.16f, plating);
    // A radius of 0 at both ends makes a double cone, whose faces have two corners in the same
    // place.
    model.turn({{0, -1.15f, {beacon}}, {0.016f, -1.17f, {beacon}}, {0, -1.19f}}, 8);
}

void addDish(Model& model)
{
    model.turn({{0.06f, 0.74f, {plating}}, {0.02f, 0.78f, {truss}}, {0.02f, 0.86f}}, 12);
    QMatrix4x4 place;
    // Moves the dish's origin to the top of its stem at 0.86, so the tilt that follows pivots
    // there.
    place.translate(0, 0.86f, 0);
    place.rotate(38, 0.5f, 0, 1);
    model.turn(
        {{0, 0, {plating}}, {0.06f, 0.01f}, {0.12f, 0.035f}, {0.17f, 0.07f, {copper}}, {0.18f, 0.08f}}, 28, place);
    model.tube(0.006f, 0, 0.19f, truss, place);
    model.turn({{0, 0.18f, {beacon}}, {0.015f, 0.2f, {beacon}}, {0, 0.22f}}, 8, place);
}

void addSolarWing(Model& model, float bearing, float tilt)
{
    constexpr int columns = 7;
    constexpr float root = 0.2f;
    constexpr float pitch = 0.075f;
    constexpr float cell = 0.066f;
    QMatrix4x4 place = outwards(-0.88f, bearing);
    // Applied to the points first, so the wing turns about its own length before it is placed.
    place.rotate(tilt, 0, 1, 0);
    // The arm starts at 0.08, the spindle's radius at this height, and ends with the last column's
    // pitch at 0.2 + 7 * 0.075 = 0.725.
    model.tube(0.009f, 0.08f, root + columns * pitch, plating, place);
    for (int column = 0; column < columns; ++column) {
        // Two cells lie on each side of the arm. The inner ones stop 0.014 from its middle, which
        // clears its radius of 0.009. The sheen goes from 70 to 135 per cent, and below 100 it
        // darkens.
        for (const float x : {-0.155f, -0.08f, 0.014f, 0.089f}) {
            const auto at = [&](float across, float along) {
                return place.map(QVector3D(x + across, root + float(column) * pitch + along, 0));
            };
            // A sheen runs along the wing.
            const Material material{solarCell.color.lighter(85 + 7 * column + int(x * 100))};
            model.faces << Face{{at(0, 0), at(cell, 0), at(cell, cell), at(0, cell)}, material};
        }
    }
}

/// Warm sunlight from the upper left, and a little blue from the planet below.
QColor shade(const Face& face)
{
    if (face.material.glows)
        return face.material.color;
    const auto& [a, b, c, d] = face.corners;
    // Diagonals still give a normal when two neighbouring corners coincide, as at the tips of
    // cones, where an edge could have no length.
    QVector3D normal = QVector3D::crossProduct((c - a).normalized(), (d - b).normalized()).normalized();
    // Faces may be wound either way, so the normal is turned towards the viewer.
    if (normal.z() < 0)
        normal = -normal;
    const auto lightFrom = [&](QVector3D source) {
        return std::max(0.0f, QVector3D::dotProduct(normal, source.normalized()));
    };
    const QVector3D light = QVector3D(0.10f, 0.12f, 0.18f)
        + QVector3D(0.95f, 0.89f, 0.80f) * lightFrom({-0.6f, 0.6f, 0.5f})
        + QVector3D(0.08f, 0.20f, 0.36f) * lightFrom({0.7f, -0.6f, 0.2f});
    const QColor& own = face.material.color;
    // A face turned to the sun can get more than full light, such as 0.10 + 0.95 in red, so each
    // channel is capped.
    const auto lit = [](float channel, float amount) { return std::min(1.0f, channel * amount); };
    return QColor::fromRgbF(lit(own.redF(), light.x()), lit(own.greenF(), light.y()), lit(own.blueF(), light.z()));
}

/// As the camera sees them, from the farthest to the nearest.
QList<Face> visibleFaces()
{
    Model model;
    addWheel(model);
    addSpindle(model);
    addDish(model);
    addSolarWing(model, 4, 55);
    addSolarWing(model, 184, -55);

    QMatrix4x4 camera;
    camera.translate(0, 0.06f, 0);
    camera.rotate(-22, 0, 0, 1);
    camera.rotate(23, 1, 0, 0);
    // Must come before the sort, which reads the depth as the camera sees it. The lights in shade
    // are thus fixed to the viewer, not to the station.
    for (Face& face : model.faces) {
        for (QVector3D& corner : face.corners)
            corner = camera.map(corner);
    }
    std::ranges::sort(model.faces, {}, &Face::depth);
    return model.faces;
}

QImage render(int edge)
{
    // Antialiasing face by face would show the seams, so the picture is drawn larger and scaled down.
    constexpr int oversampling = 3;
    constexpr float cameraDistance = 6;
    constexpr qreal unitsAcross = 2.15;
    QImage image(QSize(edge, edge) * oversampling, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(image.rect().center());
    // The negative factor makes y point up, and 2.15 units of the model fill the width.
    painter.scale(image.width() / unitsAcross, -image.width() / unitsAcross);
    painter.setPen(Qt::NoPen);
    for (const Face& face : visibleFaces()) {
        // Perspective enlarges what is near: a corner at z = 1 is scaled by 6/5, one at z = -1 by
        // 6/7.
        QPolygonF outline;
        for (const QVector3D& corner : face.corners)
            outline << corner.toPointF() * cameraDistance / (cameraDistance - corner.z());
        painter.setBrush(shade(face));
        painter.drawPolygon(outline);
    }
    painter.end();
    return image.scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage spaceStation(int edge)
{
    // Holds one size only, so callers that alternate between two sizes render each time. An edge
    // of 0 or less returns the last picture, or a null image if there is none yet.
    static QImage last;
    if (edge > 0 && last.width() != edge)
        last = render(edge);
    return last;
}

} // namespace penvar
