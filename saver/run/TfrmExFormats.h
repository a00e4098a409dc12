#pragma once

#include "saver/media/TMMDisplay2.h"
#include "saver/run/FontSample.h"

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace orvia {

class DocumentView;
class MultishowView;

// The extra-formats window: shows the files that are not pictures, filling the active
// view it is placed in. It holds the rich-text panel for text files and font samples
// the HTML view `ShowWeb` for documents and the multimedia panel `MMPanel` for videos and
// sounds; each Show... returns false when the file cannot be shown, and the caller goes
// on to the next file at once. It also holds the multishow grid `ieMultiView`. The panels
// and the grid fill the window, one visible at a time. `MMBackground` is the background-music player, never shown.
class TfrmExFormats : public QWidget {
    Q_OBJECT

public:
    // The tag that marks the rich-text panel as showing a font sample.
    static constexpr int kFontPanelTag = 99;
    static constexpr int kTextPointSize = 8;
    static constexpr int kFontSamplePointSize = 24;
    static inline const QString kTextFontName = QStringLiteral("MS Sans Serif");

    explicit TfrmExFormats(QWidget* parent = nullptr);

    // Plain text, or rich text when the file is RTF; remembers its length and line count.
    bool ShowTextFile(const QString& fileName);
    int textLength() const { return textLength_; }
    int textLineCount() const { return textLineCount_; }

    // A sample of the font in a TrueType file; false when it holds no face.
    bool ShowFontFile(const QString& fontFile, const QString& programFolder);

    // Opens a document in the HTML view; a document that fails to load later is
    // reported by ShowWeb's loadFailed().
    bool ShowDocument(const QString& fileName);

    // Shows the multimedia panel alone, ready for a video or sound.
    TMMDisplay2& showMediaPanel();

    // Shows the multishow grid alone, filling the window.
    MultishowView& showMultiView();

    // Hides the text panel, cleared, the HTML view, emptied, and the multimedia panel,
    // stopped.
    void hideAll();

    // The background behind the panels and of the multimedia panel: one colour, or a
    // vertical gradient to `gradientTo` when that is given and differs.
    void setBackground(const QColor& colour, std::optional<QColor> gradientTo);

    QTextEdit* textPanel() const { return textPanel_; }
    DocumentView* ShowWeb() const { return showWeb_; }
    TMMDisplay2* MMPanel() const { return mmPanel_; }
    TMMDisplay2* MMBackground() const { return mmBackground_; }
    MultishowView* multiView() const { return multiView_; }
    // kFontPanelTag while the panel shows a font sample, else 0.
    int textPanelTag() const { return textPanelTag_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareTextPanel(int tag, int pointSize, QTextEdit::LineWrapMode wrap,
                          Qt::ScrollBarPolicy horizontalScrollBar);
    void showOnly(QWidget* shown);
    void clearTextPanel();

    QWidget* textContainer_ = nullptr;
    QTextEdit* textPanel_ = nullptr;
    DocumentView* showWeb_ = nullptr;
    TMMDisplay2* mmPanel_ = nullptr;
    TMMDisplay2* mmBackground_ = nullptr;
    MultishowView* multiView_ = nullptr;
    FontSample fontSample_;
    int textPanelTag_ = 0;
    int textLength_ = 0;
    int textLineCount_ = 0;
    QColor background_ = Qt::black;
    std::optional<QColor> gradientTo_;
};

}  // namespace orvia
