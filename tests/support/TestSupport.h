#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessSystem.h"

namespace zelpa::test {

// Code page 932 bytes of a UTF-8 literal: sj("警告").
std::string sj(std::string_view utf8);

// A fresh directory under the system's temporary directory, removed with everything in
// it when the object goes. path() ends with "/" and is code page 932 (ASCII here).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

// The bytes of a fixture file under tests/data.
std::string fixture(std::string_view relativePath);
// Copies a fixture file into `dir` under `name`.
void copyFixture(std::string_view relativePath, const std::string& destinationPath);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);
bool fileExists(const std::string& path);
// The names in a directory (not "." and ".."), sorted; none when it cannot be read.
std::vector<std::string> namesIn(const std::string& dir);

// The header of a Windows bitmap file of the given size (enough for the program to take
// it as a picture), followed by `tail`, which makes pictures of one size distinct.
std::string bitmapHeader(int width, int height, std::string_view tail = {});

// Joins lines with CR LF after each.
std::string crlf(std::initializer_list<std::string_view> lines);

// Names a table row after its `name` field:
// INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), test::CaseName());
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& row) const {
        return row.param.name;
    }
};

// Fails the current test when the system still waits for expected prompts.
void expectNoPendingPrompts(const headless::HeadlessSystem& system);

}  // namespace zelpa::test
