#include "platform/TerminationRequest.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <csignal>

namespace orvia {
namespace {

TEST(TerminationRequestTest, SigtermIsToldOnTheEventLoopInsteadOfEndingTheProcess) {
    TerminationRequest termination;
    QSignalSpy requests(&termination, &TerminationRequest::requested);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(test::WaitUntil([&requests] { return requests.count() == 1; }));
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(test::WaitUntil([&requests] { return requests.count() == 2; }));
}

}  // namespace
}  // namespace orvia
