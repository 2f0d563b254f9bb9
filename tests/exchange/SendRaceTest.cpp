// Two senders put 200 notes each into one receiving directory at the same time, while a
// receiver takes them in as the desk's timer does (the command file read whole, then
// deleted, then the note's files taken). Every note must arrive exactly once, with its
// own text and picture, or its sender must have been told.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/CommandFile.h"
#include "exchange/SendNote.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/Placing.h"
#include "store/NoteIndex.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using namespace std::chrono_literals;

constexpr int kNotesPerSender = 200;

struct Figures {
    std::atomic<int> sent{0}, told{0}, numberTaken{0}, pending{0};
};

// One sender, as the dialog sends: wait (up to the dialog's three seconds) for a pending
// command file, take the next number while the destination holds the one asked for
// (as a user answering OK), try again after a command file came first.
void sender(int id, const std::string& destination, const std::string& own, Figures& f) {
    for (int i = 0; i < kNotesPerSender; ++i) {
        const std::string tag = "S" + std::to_string(id) + "-" + std::to_string(i);
        sending::OutgoingNote note;
        note.text = own + "ZEL_" + tag + ".TMP";
        test::writeFile(note.text, tag + "\r\n");
        if (i % 2 == 0) {
            note.picture = own + "IMA_" + tag + ".BMP";
            test::writeFile(note.picture, test::bitmapHeader(2, 2, tag));
        }
        note.row.NoteX = static_cast<std::int16_t>(id);
        note.row.NoteY = static_cast<std::int16_t>(i);
        int n = i % 100 + 1;  // both senders ask for the same numbers
        int numbersTried = 0;
        for (;;) {
            const auto until = std::chrono::steady_clock::now() + 3s;
            while (sending::commandPending(destination) &&
                   std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(1ms);
            }
            if (sending::commandPending(destination)) {
                ++f.told;  // the user is told that the destination has not taken its note
                break;
            }
            sending::Outcome r = sending::Outcome::NumberTaken;
            if (!sending::numberTaken(destination, n))
                r = sending::sendOnce(destination, n, note, {});
            if (r == sending::Outcome::Sent) {
                ++f.sent;
                break;
            }
            if (r == sending::Outcome::Pending) {
                ++f.pending;
                continue;
            }
            ++f.numberTaken;
            if (++numbersTried > 100) {
                ++f.told;
                break;
            }
            n = n % 100 + 1;
        }
    }
}

struct Arrival {
    int count = 0;
    bool pictureMatches = true;
};

// The receiving desk: at every tick a command file that is there is read; one still
// incomplete waits for the next tick; a complete one is deleted and its note taken in,
// which frees its number for later sends.
void receiver(const std::string& dir, std::atomic<bool>& stop, std::map<std::string, Arrival>& got,
              std::vector<std::string>& problems, int& readErrors) {
    const std::string command = dir + std::string(commandfile::kFileName);
    for (;;) {
        const bool last = stop.load();
        std::string bytes;
        bool there = files::exists(command);
        if (there) {
            try {
                bytes = files::readAll(command);
            } catch (const Error&) {
                // Gone between the look and the read (a network file system's cache): the
                // desk reports it and looks again at the next tick.
                ++readErrors;
                there = false;
            }
        }
        if (there) {
            const commandfile::Parsed p = commandfile::parse(bytes);
            if (p.status == commandfile::Status::Damaged)
                problems.push_back("damaged command file");
            if (p.status != commandfile::Status::Incomplete) {
                files::remove(command);
                const int n = p.sent.note;
                const std::string text = dir + noteindex::workFileName(n);
                const std::string picture = dir + noteindex::pictureFileName(n);
                if (!files::exists(text)) {
                    problems.push_back("note " + std::to_string(n) + " without its text");
                    continue;
                }
                std::string tag = files::readAll(text);
                tag = tag.substr(0, tag.find("\r\n"));
                Arrival& a = got[tag];
                ++a.count;
                const bool wantsPicture = std::atoi(tag.substr(tag.find('-') + 1).c_str()) % 2 == 0;
                if (wantsPicture != files::exists(picture) ||
                    (wantsPicture && files::readAll(picture) != test::bitmapHeader(2, 2, tag))) {
                    a.pictureMatches = false;
                }
                files::remove(picture);
                files::remove(text);
                continue;
            }
        } else if (last && !files::exists(command)) {
            return;
        }
        std::this_thread::sleep_for(1ms);
    }
}

struct RaceCase {
    std::string name;
    files::PlacingWay way;
};

class SendRace : public ::testing::TestWithParam<RaceCase> {
protected:
    void TearDown() override {
        files::detail::setFirstPlacingWay(files::PlacingWay::RenameNoReplace);
    }
};

TEST_P(SendRace, TwoSendersEveryNoteArrivesOnceOrItsSenderWasTold) {
    files::detail::setFirstPlacingWay(GetParam().way);
    // ZELPA_RACE_DIR runs the race on another file system (a network share, say).
    const char* elsewhere = std::getenv("ZELPA_RACE_DIR");
    test::TempDir local, ownA, ownB;
    std::string destination = local.path();
    if (elsewhere && *elsewhere) destination = std::string(elsewhere) + "/";

    Figures f;
    std::atomic<bool> stop{false};
    std::map<std::string, Arrival> got;
    std::vector<std::string> problems;
    int readErrors = 0;
    const auto start = std::chrono::steady_clock::now();
    std::thread desk(receiver, destination, std::ref(stop), std::ref(got), std::ref(problems),
                     std::ref(readErrors));
    std::thread a(sender, 0, destination, ownA.path(), std::ref(f));
    std::thread b(sender, 1, destination, ownB.path(), std::ref(f));
    a.join();
    b.join();
    stop = true;
    desk.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_TRUE(problems.empty()) << problems.front();
    int arrived = 0;
    for (const auto& [tag, arrival] : got) {
        EXPECT_EQ(arrival.count, 1) << tag << " arrived " << arrival.count << " times";
        EXPECT_TRUE(arrival.pictureMatches) << tag << " came with another picture";
        arrived += arrival.count;
    }
    EXPECT_EQ(arrived, f.sent.load());
    EXPECT_EQ(f.sent + f.told, 2 * kNotesPerSender);
    std::cout << GetParam().name << " on " << destination << ": " << f.sent << " sent, " << arrived
              << " arrived once, " << f.told << " told, " << f.numberTaken << " numbers taken, "
              << f.pending << " command files found first, " << readErrors
              << " command files gone before they were read, " << seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SendRace,
    ::testing::Values(RaceCase{"RenameNoReplace", files::PlacingWay::RenameNoReplace},
                      RaceCase{"LinkAndUnlink", files::PlacingWay::LinkAndUnlink},
                      RaceCase{"ExclusiveCreate", files::PlacingWay::ExclusiveCreate}),
    test::CaseName());

}  // namespace
}  // namespace zelpa
