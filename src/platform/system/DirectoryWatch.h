#pragma once

#include <functional>
#include <string>

namespace zelpa {

// Tells the program soon after something in a directory changed (a file created,
// renamed into it, written or deleted), so that it need not wait for its next look. A
// watch may be late, miss changes or not work at all (a network share): whoever uses one
// still looks for itself now and then.
class DirectoryWatch {
public:
    virtual ~DirectoryWatch() = default;
    // The directory watched (code page 932), empty for none.
    const std::string& directory() const { return directory_; }
    // Watches `directory` from now on instead of the one before; empty stops watching.
    void watch(const std::string& directory) {
        if (directory == directory_) return;
        directory_ = directory;
        retarget();
    }

    // Called on each change seen, from the program's event loop.
    std::function<void()> OnChange;

protected:
    // The implementation's part: watch directory() (none when empty).
    virtual void retarget() = 0;
    void changed() {
        if (OnChange) OnChange();
    }

private:
    std::string directory_;
};

}  // namespace zelpa
