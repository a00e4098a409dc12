#pragma once

#include "saver/run/transitions/ThresholdReveal.h"

#include <vector>

namespace orvia {

enum class Shape { Rectangle, Triangle, Circle, Diamond, Heart, Star5, Star6, Explosion, LightningBolt, DiagonalCross };

// How far the point (x, y) lies from the shape's centre, in units of the shape's size:
// the shape grown to size s covers exactly the points whose gauge is at most s, so
// revealing by gauge makes the shape grow. y grows upwards.
double ShapeGauge(Shape shape, double x, double y);

// Whether the shape is stretched to the proportions of the area it fills (rectangles,
// diamonds and crosses) rather than kept true to its form (circles, hearts, stars...).
bool ShapeFollowsArea(Shape shape);

// When each shape of a grid of columns x rows cells starts growing from its cell's centre
// and how long it takes to fill the cell, both as shares of the transition.
struct CellTiming {
    std::vector<double> starts;  // row by row, one per cell
    double length = 1.0;
};

// Fills `field` with one shape per cell, each growing from its cell's centre until it
// covers the whole cell.
void FillCellShapes(ThresholdField& field, Shape shape, int columns, int rows, const CellTiming& timing);

// How many columns of roughly square cells go with `rows` rows of them over `field`.
int SquareCellColumns(const ThresholdField& field, int rows);

}  // namespace orvia
