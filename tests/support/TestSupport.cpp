/*
 * Gives tests their files, byte strings and scratch directories. Files are read and written in
 * binary mode, so CR LF pairs and code page 932 bytes pass through unchanged. The fixture helpers
 * build on readFile and writeFile, which throw when a file cannot be opened, so a wrong path stops
 * the test.
 */
#include "support/TestSupport.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text/Cp932.h"

namespace zelpa::test {

std::string sj(std::string_view utf8) {
    return cp932::fromUtf8(utf8);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelpa-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    // A test may have taken permissions away from the directory, so the owner's are restored
    // before removal. The error_code overloads keep a failure from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    // An empty file sets the fail bit on s, which is harmless here: str() still returns an empty
    // string.
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        ::closedir(d);
    }
    // readdir promises no order, so sorting lets tests compare the list directly. A directory that
    // cannot be opened gives an empty list.
    std::sort(out.begin(), out.end());
    return out;
}

std::string fixture(std::string_view relativePath) {
    return readFile(std::string(ZELPA_TEST_DATA_DIR) + "/" + std::string(relativePath));
}

void copyFixture(std::string_view relativePath, const std::string& destinationPath) {
    writeFile(destinationPath, fixture(relativePath));
}

std::string bitmapHeader(int width, int height, std::string_view tail) {
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;  // the pixel rows follow the headers
    b[14] = 40;
    // Both sizes are stored low byte first: width 16385 (0x4001) becomes 01 40 00 00.
    for (std::size_t i = 0; i < 4; ++i) {
        b[18 + i] = static_cast<char>((width >> (8 * i)) & 0xFF);
        b[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
    }
    b[28] = 1;  // one bit per pixel: the rows the size claims are there in full
    // A negative height marks a top-down bitmap, so its absolute value counts the rows. Each row
    // is padded to 4 bytes: width 33 takes (33 + 31) / 32 * 4 = 8.
    const long rows = height < 0 ? -static_cast<long>(height) : height;
    if (width > 0) b.append(static_cast<std::size_t>((width + 31) / 32 * 4 * rows), '\0');
    return b + std::string(tail);
}

// The last line gets its CR LF too, and an empty list gives an empty string.
std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (auto l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void expectNoPendingPrompts(const headless::HeadlessSystem& system) {
    // ADD_FAILURE does not stop the loop, so every prompt left over is reported.
    for (const auto& p : system.pendingPrompts()) ADD_FAILURE() << "prompt never shown: " << p;
}

}  // namespace zelpa::test
