#pragma once

#include <QWidget>

namespace orvia {

// A small window naming the program, its version and its settings store; the main
// window of the configure and screen-saver runs until their own windows exist.
class ProgramInfoWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ProgramInfoWindow(QWidget* parent = nullptr);
};

}  // namespace orvia
