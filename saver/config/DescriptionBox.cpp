#include "saver/config/DescriptionBox.h"

#include "platform/DialogService.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/run/FileSource.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace orvia {

DescriptionBox::DescriptionBox(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Description:")));
    memDescription_ = new QPlainTextEdit;
    memDescription_->setObjectName(QStringLiteral("memDescription"));
    memDescription_->setMaximumHeight(60);
    memDescription_->installEventFilter(this);
    connect(memDescription_, &QPlainTextEdit::textChanged, this, &DescriptionBox::limitLength);
    layout->addWidget(memDescription_);
}

void DescriptionBox::attachSource(FileSource& source) {
    source_ = &source;
    connect(&source.GridControl().selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DescriptionBox::GetFileDescription);
}

void DescriptionBox::GetFileDescription() {
    DescriptionsStore* store = source_->descriptions();
    TFileRecord focused;
    source_->records().SetFileRecordByNode(focused, source_->GridControl().FocusedRow());
    if (store) {
        store->GetFileDescription(focused.FullName, *memDescription_->document());
    } else {
        memDescription_->clear();
        memDescription_->document()->setModified(false);
    }
}

bool DescriptionBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != memDescription_) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && memDescription_->document()->isModified()) {
        storeDescription();
    }
    // The window acts on released keys ("S" runs the preview slideshow); what is typed
    // here is text only.
    return event->type() == QEvent::KeyRelease;
}

void DescriptionBox::limitLength() {
    const QString text = memDescription_->toPlainText();
    if (text.size() <= kMaxLength) {
        return;
    }
    memDescription_->setPlainText(text.left(kMaxLength));
    memDescription_->moveCursor(QTextCursor::End);
}

// The description belongs to the current file only, even when several files are selected.
void DescriptionBox::storeDescription() {
    const QString fullName = source_->currentFile().FullName;
    if (fullName.isEmpty()) {
        source_->bookmarks().favorites().alertBeep();
        ShowMessage(MessageIcon::Warning, QStringLiteral("You have not selected any files!"), MessageButtons::OK, this);
        return;
    }
    memDescription_->document()->setModified(false);
    DescriptionsStore* store = source_->descriptions();
    const QString text = memDescription_->toPlainText();
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    if (!store || !store->WriteDescriptionLines(fullName, lines)) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("An error was encountered assigning your description!"),
                    MessageButtons::OK, this);
    }
    GetFileDescription();
    // The description column shows the new text.
    source_->GridControl().Repaint();
}

}  // namespace orvia
