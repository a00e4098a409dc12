#pragma once

#include <QColor>
#include <QImage>

#include <vector>

// The land of a sample picture: mountain ridges, hills, dunes and forests, each drawn
// below an outline that gives the height of the land for every column of the picture.
namespace orvia::terrain {

enum class Profile {
    Rolling,  // smooth hills
    Rocky,    // sharp peaks
    Dune,     // long windward slopes ending in a crest and a steep slip face
};

struct RidgeShape {
    double baseY = 0;         // mean height of the outline, in pixels from the top
    double amplitude = 0;     // how far peaks rise above and valleys sink below baseY
    double wavelength = 400;  // pixels between neighbouring features of the broadest layer
    int octaves = 5;
    Profile profile = Profile::Rolling;
    quint32 seed = 1;
};

// The outline's height for each of `width` columns.
std::vector<double> outline(int width, const RidgeShape& shape);

struct RidgeLook {
    QColor shadow;      // ground turned away from the light
    QColor light;       // ground facing the light, which comes from the left
    double relief = 0;  // strength of the gullies and faces; 0 leaves a flat silhouette
    QColor snow;
    double snowLine = -1;  // snow covers the ground above this height; negative for none
    QColor haze;           // the air between the viewer and the ridge
    double hazeAtCrest = 0;
    double hazeAtFoot = 0;   // valleys hold more haze than the crests
    double footDepth = 200;  // pixels below the outline at which hazeAtFoot is reached
    quint32 seed = 1;
};
void paintRidge(QImage& image, const std::vector<double>& outline, const RidgeLook& look);

struct DuneLook {
    QColor lit;
    QColor shadow;
    QColor haze;
    double hazeAmount = 0;
    quint32 seed = 1;
};
void paintDunes(QImage& image, const std::vector<double>& outline, const DuneLook& look);

struct Forest {
    double spacing = 20;  // mean pixels between neighbouring trees
    double minHeight = 40;
    double maxHeight = 80;
    double sink = 10;  // how far below the outline the trees may stand
    QColor colour;
    quint32 seed = 1;
};
// A row of spruces standing on `ground`.
void drawForest(QImage& image, const std::vector<double>& ground, const Forest& forest);

// A horizontal band of mist, thickest at `centreY`.
void drawMist(QImage& image, double centreY, double halfHeight, const QColor& colour, double opacity);

}  // namespace orvia::terrain
