#pragma once

#include <functional>
#include <string_view>

// A seam for tests that make file operations fail. The program never sets a hook; every
// file operation of platform/files asks it first, so a test can make the N-th open,
// write, sync, rename or delete fail with a chosen error, or end the process there.
namespace zelpa::files {

// Lock: taking the lock of a data directory (see DirectoryLock).
enum class FileOp { Open, Read, Write, Sync, Rename, Delete, Lock };

namespace testing {

// Returns the errno to fail the operation with, or 0 to let it run.
using FaultHook = std::function<int(FileOp op, std::string_view nativePath)>;

void setFaultHook(FaultHook hook);
void clearFaultHook();

// Turns the flushing of atomic writes to disk off, for fuzzing and benchmarks of the
// logic alone. Only a crash of the whole machine could tell the difference.
void setDiskFlushes(bool enabled);

}  // namespace testing

namespace detail {
// 0, or the error the hook chose for this operation.
int injectedFault(FileOp op, std::string_view nativePath);
bool diskFlushesEnabled();
}  // namespace detail

}  // namespace zelpa::files
