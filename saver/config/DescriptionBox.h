#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace orvia {

class FileSource;

// The description box below the preview ("Description:"): it shows the description of
// the focused file and stores what the user typed when the box loses the focus.
class DescriptionBox : public QWidget {
    Q_OBJECT
public:
    // The box holds at most this many characters.
    static constexpr int kMaxLength = 255;

    explicit DescriptionBox(QWidget* parent = nullptr);

    // From now on the box describes the files of `source`, which must outlive it.
    void attachSource(FileSource& source);
    // Reads the description of the focused file into the box, marked unchanged.
    void GetFileDescription();

    QPlainTextEdit& memDescription() { return *memDescription_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limitLength();
    void storeDescription();

    FileSource* source_ = nullptr;
    QPlainTextEdit* memDescription_ = nullptr;
};

}  // namespace orvia
