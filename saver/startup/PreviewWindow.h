#pragma once

#include <QRasterWindow>

namespace orvia {

class PreviewPainter;

// Shows the painter's current picture inside the host's preview window.
class PreviewWindow final : public QRasterWindow {
    Q_OBJECT
public:
    PreviewWindow(const PreviewPainter& painter, QWindow* host);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PreviewPainter& painter_;
};

}  // namespace orvia
