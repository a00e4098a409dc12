#include "saver/run/TfrmExFormats.h"

#include "saver/run/BackgroundFill.h"
#include "saver/run/DocumentView.h"
#include "saver/run/MultishowView.h"
#include "saver/run/RichTextReader.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvia {

namespace {

QVBoxLayout* fillingLayout(QWidget* owner) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Lines as a text file counts them: a final line break does not start another line.
int lineCountOf(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    return int(text.count(u'\n')) + (text.endsWith(u'\n') ? 0 : 1);
}

}  // namespace

TfrmExFormats::TfrmExFormats(QWidget* parent) : QWidget(parent) {
    textContainer_ = new QWidget(this);
    textPanel_ = new QTextEdit(textContainer_);
    textPanel_->setReadOnly(true);
    fillingLayout(textContainer_)->addWidget(textPanel_);
    showWeb_ = new DocumentView(this);
    mmPanel_ = new TMMDisplay2(this);
    QFont panelFont(QStringLiteral("Tahoma"));
    panelFont.setPointSize(19);
    panelFont.setBold(true);
    mmPanel_->setFont(panelFont);
    mmPanel_->setColor(QColor(0, 0, 128));
    mmPanel_->setGradientColor2(QColor(0, 0, 128));
    mmPanel_->setCenter(true);
    mmPanel_->setShowCaption(false);
    mmBackground_ = new TMMDisplay2(this);
    mmBackground_->setColor(Qt::green);
    mmBackground_->setShowCaption(false);
    mmBackground_->hide();
    // Outside the layout: the grid's cells are laid out for the window's whole area.
    multiView_ = new MultishowView(this);

    QVBoxLayout* layout = fillingLayout(this);
    layout->addWidget(textContainer_);
    layout->addWidget(showWeb_);
    layout->addWidget(mmPanel_);
    showOnly(nullptr);
}

bool TfrmExFormats::ShowTextFile(const QString& fileName) {
    prepareTextPanel(0, kTextPointSize, QTextEdit::WidgetWidth, Qt::ScrollBarAsNeeded);
    showOnly(textContainer_);
    if (!RichTextReader::ReadFile(fileName, *textPanel_->document())) {
        return false;
    }
    const QString text = textPanel_->toPlainText();
    textLength_ = int(text.size());
    textLineCount_ = lineCountOf(text);
    return true;
}

bool TfrmExFormats::ShowFontFile(const QString& fontFile, const QString& programFolder) {
    prepareTextPanel(kFontPanelTag, kFontSamplePointSize, QTextEdit::NoWrap, Qt::ScrollBarAlwaysOff);
    showOnly(textContainer_);
    return !fontSample_.DisplayFontFile(fontFile, *textPanel_, programFolder).isEmpty();
}

bool TfrmExFormats::ShowDocument(const QString& fileName) {
    clearTextPanel();
    showOnly(showWeb_);
    return showWeb_->ShowDocument(fileName);
}

TMMDisplay2& TfrmExFormats::showMediaPanel() {
    clearTextPanel();
    showWeb_->clear();
    showOnly(mmPanel_);
    return *mmPanel_;
}

MultishowView& TfrmExFormats::showMultiView() {
    clearTextPanel();
    showWeb_->clear();
    showOnly(multiView_);
    multiView_->setGeometry(rect());
    multiView_->raise();
    return *multiView_;
}

void TfrmExFormats::hideAll() {
    clearTextPanel();
    showWeb_->clear();
    showOnly(nullptr);
}

void TfrmExFormats::setBackground(const QColor& colour, std::optional<QColor> gradientTo) {
    background_ = colour;
    gradientTo_ = gradientTo;
    // Videos and sounds play on the same background as everything else.
    mmPanel_->setColor(colour);
    mmPanel_->setGradientColor2(gradientTo.value_or(colour));
    mmPanel_->setDrawGradient(gradientTo && *gradientTo != colour);
    multiView_->setBackground(colour, gradientTo);
    update();
}

void TfrmExFormats::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillBackground(painter, rect(), background_, gradientTo_);
}

void TfrmExFormats::resizeEvent(QResizeEvent*) {
    multiView_->setGeometry(rect());
}

void TfrmExFormats::prepareTextPanel(int tag, int pointSize, QTextEdit::LineWrapMode wrap,
                                     Qt::ScrollBarPolicy horizontalScrollBar) {
    clearTextPanel();
    textPanelTag_ = tag;
    textPanel_->setFont(QFont(kTextFontName, pointSize));
    textPanel_->setLineWrapMode(wrap);
    textPanel_->setHorizontalScrollBarPolicy(horizontalScrollBar);
    textPanel_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// A video or sound stops when its panel goes away, so nothing plays unseen.
void TfrmExFormats::showOnly(QWidget* shown) {
    if (shown != mmPanel_ && mmPanel_->status() != TMMDisplay2::StatusNone) {
        mmPanel_->CloseMedia();
    }
    textContainer_->setVisible(shown == textContainer_);
    showWeb_->setVisible(shown == showWeb_);
    mmPanel_->setVisible(shown == mmPanel_);
    multiView_->setVisible(shown == multiView_);
}

// The font of a sample stays registered until the sample is gone from the panel.
void TfrmExFormats::clearTextPanel() {
    textPanel_->clear();
    fontSample_.Release();
    textPanelTag_ = 0;
    textLength_ = 0;
    textLineCount_ = 0;
}

}  // namespace orvia
