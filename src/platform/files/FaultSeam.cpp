#include "platform/files/FaultSeam.h"

#include <utility>

namespace zelpa::files {
namespace {
testing::FaultHook& hook() {
    static testing::FaultHook h;
    return h;
}
}  // namespace

namespace testing {
void setFaultHook(FaultHook h) { hook() = std::move(h); }
void clearFaultHook() { hook() = nullptr; }
}  // namespace testing

namespace detail {
int injectedFault(FileOp op, std::string_view nativePath) {
    const auto& h = hook();
    return h ? h(op, nativePath) : 0;
}
}  // namespace detail

}  // namespace zelpa::files
