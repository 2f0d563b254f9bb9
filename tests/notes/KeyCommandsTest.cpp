// The texts Ctrl+D and Ctrl+T insert, in the formats of the locale. What each key does to
// a note is NoteKeysTest's.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "notes/KeyCommands.h"

namespace zelpa {
namespace {

// ---- the inserted texts

std::tm december20() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 20;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 0;
    t.tm_wday = 0;
    return t;
}

TEST(DateTimeInsertion, SpaceShortDateSpaceInTheCLocale) {
    EXPECT_EQ(dateInsertion(december20(), "C"), " 12/20/26 ");
}

TEST(DateTimeInsertion, SpaceLongTimeSpaceInTheCLocale) {
    EXPECT_EQ(timeInsertion(december20(), "C"), " 09:05:00 ");
}

TEST(DateTimeInsertion, TheEnvironmentsLocaleIsUsedWithoutTheProgramSettingOne) {
    // The tests run with LC_ALL=C.UTF-8, whose formats are those of C; the program's
    // global locale is never consulted.
    EXPECT_EQ(dateInsertion(december20()), " 12/20/26 ");
    EXPECT_EQ(timeInsertion(december20()), " 09:05:00 ");
}

TEST(DateTimeInsertion, AnUnknownLocaleFallsBackToTheCFormats) {
    EXPECT_EQ(dateInsertion(december20(), "xx_NOWHERE.UTF-8"), " 12/20/26 ");
    EXPECT_EQ(timeInsertion(december20(), "xx_NOWHERE.UTF-8"), " 09:05:00 ");
}

}  // namespace
}  // namespace zelpa
