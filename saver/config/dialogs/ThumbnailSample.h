#pragma once

#include <QWidget>

namespace orvia {

// The "Thumbnail Size" sample of Advanced Options: a panel of the chosen thumbnail
// size captioned with both numbers, such as "(92,84)", with the small thumbnail's
// dotted yellow frame inside.
class ThumbnailSample : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailSample(QWidget* parent = nullptr);

    void setThumbnailSize(QSize size);
    QString caption() const;
    // The dotted frame of the small thumbnail, in the panel's coordinates.
    QRect smallThumbFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize thumbnail_;
};

}  // namespace orvia
