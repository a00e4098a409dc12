#include "platform/DialogService.h"

#include "platform/ScriptedDialogService.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace orvia {
namespace {

// Message boxes carry the application title; windows keep their own captions, which
// the window system would lengthen by Qt's application display name.
TEST(DialogServiceTest, MessagesCarryTheApplicationTitleWithoutItJoiningWindowCaptions) {
    ScriptedDialogService dialogs;
    const DialogService::Override guard(dialogs);
    ShowMessage(MessageIcon::Information, QStringLiteral("Before the title is set"));
    SetApplicationTitle(QStringLiteral("Orvia Multimedia Screen Saver"));
    ShowMessage(MessageIcon::Information, QStringLiteral("After"));
    SetApplicationTitle(QString());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].caption, QApplication::applicationName());
    EXPECT_EQ(dialogs.messages()[1].caption, QStringLiteral("Orvia Multimedia Screen Saver"));
    EXPECT_NE(QApplication::applicationDisplayName(), QStringLiteral("Orvia Multimedia Screen Saver"));
}

}  // namespace
}  // namespace orvia
