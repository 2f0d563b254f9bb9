#pragma once

// What the Qt peers share in talking to the X server through xcb.

#include <cstdlib>
#include <memory>

namespace zelpa::qt {

// An xcb reply, which the caller frees with free().
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

}  // namespace zelpa::qt
