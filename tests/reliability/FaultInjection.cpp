/*
 * Counts the file operations of a writer, then replays the writer with one of them failing or with
 * the process ended there. The number from countFileOperations goes to allFaults, which turns it
 * into a list of faults, and runWithFault plays one of these per call. Counting and failing both
 * use the file layer's fault hook, set only when the operation calls its arm function, so both
 * number the operations from the same point.
 */
#include "reliability/FaultInjection.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Error.h"

namespace zelpa::test {

std::string Fault::describe() const {
    const char* k = kind == FaultKind::Fail             ? "fail"
                    : kind == FaultKind::FailFromThenOn ? "fail-from"
                                                        : "end-process";
    return std::string(k) + " at op " + std::to_string(at) +
           (kind == FaultKind::EndProcess ? "" : std::string(" with ") + std::strerror(error));
}

int countFileOperations(const Operation& operation) {
    int count = 0;
    RecordingSystem system;
    operation(system, [&] {
        files::testing::setFaultHook([&](files::FileOp, std::string_view) {
            ++count;
            return 0;
        });
    });
    files::testing::clearFaultHook();
    return count;
}

namespace {

void arm(const Fault& fault, int& count) {
    // The fault is copied into the hook but the counter is held by reference, so the caller's
    // counter must outlive the hook.
    files::testing::setFaultHook([fault, &count](files::FileOp, std::string_view) {
        ++count;
        if (fault.kind == FaultKind::EndProcess) {
            if (count == fault.at) ::_exit(0);
            return 0;
        }
        // With at = 3, Fail hits operation 3 alone, while FailFromThenOn also hits 4, 5 and so on,
        // like a disk that stays full.
        if (count == fault.at || (fault.kind == FaultKind::FailFromThenOn && count > fault.at)) {
            return fault.error;
        }
        return 0;
    });
}

}  // namespace

Outcome runWithFault(const Operation& operation, const Fault& fault) {
    Outcome out;
    int count = 0;
    RecordingSystem system;
    if (fault.kind == FaultKind::EndProcess) {
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                operation(system, [&] { arm(fault, count); });
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(2);  // the process should have ended at the fault
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Status 0 comes from the hook alone; 1 means the operation threw, 2 that it finished
        // without reaching the fault.
        out.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return out;
    }
    try {
        operation(system, [&] { arm(fault, count); });
    } catch (const Error& e) {
        out.reported = true;
        out.error = e.message();
    } catch (const RecordingSystem::Exit& e) {
        out.reported = true;
        out.exitCode = e.code;
    }
    files::testing::clearFaultHook();
    out.messages = system.messages;
    return out;
}

std::vector<Fault> allFaults(int count) {
    std::vector<Fault> faults;
    for (int at = 1; at <= count; ++at) {
        faults.push_back({FaultKind::Fail, ENOSPC, at});
        faults.push_back({FaultKind::Fail, EIO, at});
        faults.push_back({FaultKind::Fail, EACCES, at});
        faults.push_back({FaultKind::FailFromThenOn, ENOSPC, at});
        faults.push_back({FaultKind::EndProcess, 0, at});
    }
    return faults;
}

}  // namespace zelpa::test
