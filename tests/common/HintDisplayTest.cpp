#include "common/HintDisplay.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace orvia {
namespace {

TEST(HintDisplayTest, WrapHintBreaksAfterTheLastSpaceCommaHyphenOrFullStopWithinTheWidth) {
    struct Row {
        const char* text;
        int width;
        const char* wrapped;
    };
    const Row rows[] = {
        {"short hint", 20, "short hint"},
        {"exactly twenty chars", 20, "exactly twenty chars"},
        {"one two three four five", 10, "one two\nthree four\nfive"},
        {"alpha,beta,gamma,delta", 12, "alpha,beta,\ngamma,delta"},
        {"well-known self-made", 12, "well-known\nself-made"},
        {"End.Next sentence here", 10, "End.Next\nsentence\nhere"},
        {"nobreakplaceinthislongword", 10, "nobreakplaceinthislongword"},
        {"first line\nsecond line is long", 12, "first line\nsecond line\nis long"},
        {"", 10, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WrapHint(row.text, row.width).toStdString(), row.wrapped) << row.text;
    }
}

TEST(HintDisplayTest, AWidgetsLongHintIsShownWrappedAtAHundredForThreeAndAHalfSeconds) {
    const QString hint = QString("Shows the files of the chosen folder one after another, ").repeated(3).trimmed();
    QPushButton button("Preview");
    button.setToolTip(hint);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    const HintDisplay hints;

    QHelpEvent request(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&button, &request);
    QElapsedTimer shownFor;
    shownFor.start();

    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), WrapHint(hint, 100));
    for (const QString& line : QToolTip::text().split(u'\n')) {
        EXPECT_LE(line.size(), 100);
    }
    EXPECT_GT(QToolTip::text().count(u'\n'), 0);
    // Qt's own time for a hint this long would be over twelve seconds; its hint timer is
    // a coarse one, which may fire up to 5 % early, and a busy machine may hide it late.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 15000));
    EXPECT_GE(shownFor.elapsed(), 3300);
    EXPECT_LT(shownFor.elapsed(), 10000);
}

}  // namespace
}  // namespace orvia
