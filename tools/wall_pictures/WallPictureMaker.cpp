// Draws the memory wall's textures into <program folder>/Wallpaper/ and its picture frames
// into <program folder>/Frames/. Every texture tiles seamlessly both ways: each pattern
// is periodic over the picture's width and height. A frame picture is read by its edge
// strips and corners, so each frame is a square moulding whose strips repeat along their
// length. The build runs it with the program folder and stops when it exits non-zero.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kTextureSide = 256;
constexpr int kFrameStripLength = 96;  // how far an edge strip runs before it repeats
constexpr int kJpegQuality = 92;
constexpr double kTwoPi = 2 * std::numbers::pi;

double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double mix(double from, double to, double t) {
    return from + (to - from) * t;
}

// Value noise on a lattice that wraps around: at(x, y) with x and y in [0, 1) of the
// picture is continuous across the right edge into the left and the bottom into the top,
// because lattice point `cells` is lattice point 0.
class WrappingNoise {
public:
    explicit WrappingNoise(quint32 seed) : seed_(seed) {}

    double at(double x, double y, int cellsX, int cellsY, int layer) const {
        const double gx = x * cellsX;
        const double gy = y * cellsY;
        const int i = int(std::floor(gx));
        const int j = int(std::floor(gy));
        const double tx = fade(gx - i);
        const double ty = fade(gy - j);
        const auto lattice = [&](int a, int b) {
            return hash(((a % cellsX) + cellsX) % cellsX, ((b % cellsY) + cellsY) % cellsY, layer);
        };
        return mix(mix(lattice(i, j), lattice(i + 1, j), tx), mix(lattice(i, j + 1), lattice(i + 1, j + 1), tx), ty);
    }

    // Octaves twice as fine and half as strong each; in [0, 1].
    double fractal(double x, double y, int cellsX, int cellsY, int octaves) const {
        double sum = 0;
        double weight = 1;
        double total = 0;
        for (int octave = 0; octave < octaves; ++octave) {
            sum += weight * at(x, y, cellsX << octave, cellsY << octave, octave);
            total += weight;
            weight *= 0.5;
        }
        return sum / total;
    }

private:
    double hash(int x, int y, int layer) const {
        quint32 h = seed_ ^ (quint32(x) * 0x8da6b343u) ^ (quint32(y) * 0xd8163841u) ^ (quint32(layer) * 0xcb1ab31fu);
        h = (h ^ (h >> 16)) * 0x7feb352du;
        h = (h ^ (h >> 15)) * 0x846ca68bu;
        h ^= h >> 16;
        return h / 4294967295.0;
    }

    quint32 seed_;
};

QRgb shade(const QColor& base, double factor) {
    const auto channel = [factor](int value) { return std::clamp(int(std::lround(value * factor)), 0, 255); };
    return qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
}

QImage paint(int width, int height, const std::function<QRgb(double x, double y)>& colourAt) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = colourAt(double(x) / width, double(y) / height);
        }
    }
    return picture;
}

// Upright yellow stripes, each shaded from its light middle to darker edges, on a paper
// grain.
QImage yellowShadedStripes() {
    const WrappingNoise noise(11);
    constexpr int kStripes = 8;
    return paint(kTextureSide, kTextureSide, [&](double x, double y) {
        const double across = 0.5 - 0.5 * std::cos(kTwoPi * kStripes * x);
        const double paper = noise.fractal(x, y, 16, 16, 3) - 0.5;
        const double fibre = noise.at(x, y, 64, 8, 7) - 0.5;
        return shade(QColor(214, 178, 72), 0.86 + 0.2 * across + 0.06 * paper + 0.03 * fibre);
    });
}

// Pale planks lying across the wall, their grain waving along them, with dark joints
// between the planks and staggered butt joints along each one.
QImage lightWood() {
    const WrappingNoise noise(23);
    constexpr int kPlanks = 4;
    constexpr double kJointWidth = 1.5 / kTextureSide;
    return paint(kTextureSide, kTextureSide, [&](double x, double y) {
        // The joints lie inside the picture, so its edges cut through planks.
        const double shifted = std::fmod(y + 0.5 / kPlanks, 1.0);
        const int plank = std::min(int(shifted * kPlanks), kPlanks - 1);
        const double inPlank = shifted * kPlanks - plank;
        const double butt = std::fmod(x - 0.37 * plank + 2.8, 1.0);
        const double warp = noise.fractal(x, y, 4, 8, 3);
        const double rings = 0.5 + 0.5 * std::sin(kTwoPi * (24 * y + 3.0 * warp));
        const double streak = noise.at(x, y, 32, 64, 5);
        double factor = 0.88 + 0.1 * rings * rings + 0.05 * (streak - 0.5) + 0.04 * (plank % 2);
        if (inPlank < kJointWidth * kPlanks || butt < kJointWidth) {
            factor *= 0.62;
        }
        return shade(QColor(226, 190, 142), factor);
    });
}

// A neutral woven plaster: soft clouds with a fine weave over them.
QImage plasterTexture() {
    const WrappingNoise noise(37);
    constexpr int kThreads = 64;
    return paint(kTextureSide, kTextureSide, [&](double x, double y) {
        const double clouds = noise.fractal(x, y, 4, 4, 5) - 0.5;
        const double weave = std::sin(kTwoPi * kThreads * x) * std::sin(kTwoPi * kThreads * y);
        const double speck = noise.at(x, y, 128, 128, 9) - 0.5;
        return shade(QColor(196, 188, 172), 0.98 + 0.22 * clouds + 0.04 * weave + 0.05 * speck);
    });
}

// One moulding: its colour, how strongly its grain shows, and raised beads along it.
struct Moulding {
    QString name;
    int border;
    QColor colour;
    double grain;
    bool beads;
};

// Brightness across the moulding, from its outer edge (0) to the photo (1): a bright
// outer lip, a hollow, a rounded bead and a bevel falling towards the photo.
double profile(double u) {
    if (u < 0.12) {
        return 1.15;
    }
    if (u < 0.45) {
        return 0.82 + 0.3 * std::sin(std::numbers::pi * (u - 0.12) / 0.33) * 0.5;
    }
    if (u < 0.7) {
        return 0.95 + 0.3 * std::sin(std::numbers::pi * (u - 0.45) / 0.25);
    }
    return 1.05 - 0.5 * (u - 0.7) / 0.3;
}

QImage frame(const Moulding& moulding) {
    const WrappingNoise noise(quint32(moulding.border) * 97u);
    const int side = 2 * moulding.border + kFrameStripLength;
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Each pixel belongs to its nearest edge, which makes mitred corners.
            const int fromEdge[4] = {y, side - 1 - x, side - 1 - y, x};  // top, right, bottom, left
            const int edge = int(std::min_element(fromEdge, fromEdge + 4) - fromEdge);
            const double u = std::min(1.0, double(fromEdge[edge]) / moulding.border);
            const int along = (edge % 2 == 0) ? x : y;
            const double t =
                double(((along - moulding.border) % kFrameStripLength + kFrameStripLength) % kFrameStripLength) /
                kFrameStripLength;
            const double grain = noise.fractal(t, u * 0.25, 6, 8, 3) - 0.5;
            double factor = profile(u) * (1.0 + moulding.grain * grain);
            if (moulding.beads && u > 0.45 && u < 0.7) {
                factor *= 0.9 + 0.2 * std::abs(std::sin(kTwoPi * 6 * t));
            }
            // Light from the top left: the top and left strips are lit, the others shaded.
            factor *= (edge == 0 || edge == 3) ? 1.08 : 0.84;
            picture.setPixel(x, y, shade(moulding.colour, factor));
        }
    }
    return picture;
}

const QList<Moulding>& mouldings() {
    static const QList<Moulding> list{
        {QStringLiteral("Oak"), 24, QColor(170, 122, 70), 0.35, false},
        {QStringLiteral("Walnut"), 36, QColor(98, 62, 38), 0.4, false},
        {QStringLiteral("Gilt"), 30, QColor(205, 165, 72), 0.12, true},
        {QStringLiteral("Black Lacquer"), 16, QColor(40, 38, 38), 0.1, false},
        {QStringLiteral("White Gallery"), 20, QColor(226, 224, 218), 0.05, false},
    };
    return list;
}

bool save(const QImage& picture, const QString& path) {
    if (!picture.save(path, "JPEG", kJpegQuality)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: orvia_wall_pictures <program folder>\n";
        return 2;
    }
    const QDir program(QString::fromLocal8Bit(argv[1]));
    if (!program.mkpath(QStringLiteral("Wallpaper")) || !program.mkpath(QStringLiteral("Frames"))) {
        QTextStream(stderr) << "cannot create the Wallpaper and Frames folders in " << program.path() << '\n';
        return 1;
    }
    bool written = save(yellowShadedStripes(), program.filePath(QStringLiteral("Wallpaper/Yellow Shaded Stripes.jpg")));
    written = save(lightWood(), program.filePath(QStringLiteral("Wallpaper/Light Wood.jpg"))) && written;
    written = save(plasterTexture(), program.filePath(QStringLiteral("Wallpaper/Texture.jpg"))) && written;
    for (const Moulding& moulding : mouldings()) {
        const QString name = QStringLiteral("Frames/%1 - %2.jpg").arg(moulding.name).arg(moulding.border);
        written = save(frame(moulding), program.filePath(name)) && written;
    }
    return written ? 0 : 1;
}
