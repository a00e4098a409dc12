#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace orvia {

// xcb hands out replies that the caller frees with free().
template <typename Reply>
using XcbReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes the reply and drops the error, if any: a window that went away meanwhile is an
// answer here, not a fault to report.
template <typename Reply>
XcbReplyPtr<Reply> OwnedXcbReply(Reply* reply, xcb_generic_error_t* error) {
    std::free(error);
    return XcbReplyPtr<Reply>(reply, &std::free);
}

}  // namespace orvia
