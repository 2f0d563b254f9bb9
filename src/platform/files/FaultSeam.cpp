/*
 * Keeps two settings for the whole process, the fault hook and the flush switch, in function-local
 * statics that the testing functions set and the detail functions read. They are plain objects
 * without a lock, so a test changes them while no other thread works on files.
 */
#include "platform/files/FaultSeam.h"

#include <utility>

namespace zelpa::files {
namespace {
testing::FaultHook& hook() {
    static testing::FaultHook h;
    return h;
}
bool& flushes() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

namespace testing {
void setFaultHook(FaultHook h) {
    hook() = std::move(h);
}
void clearFaultHook() {
    hook() = nullptr;
}
void setDiskFlushes(bool enabled) {
    flushes() = enabled;
}
}  // namespace testing

namespace detail {
int injectedFault(FileOp op, std::string_view nativePath) {
    const auto& h = hook();
    // An empty hook gives 0, which callers take as leave to go on.
    return h ? h(op, nativePath) : 0;
}
bool diskFlushesEnabled() {
    return flushes();
}
}  // namespace detail

}  // namespace zelpa::files
