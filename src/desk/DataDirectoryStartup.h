#pragma once

#include <cstdint>
#include <string>

#include "platform/files/DirectoryLock.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// The question before a data directory on a file system without locks is used: `why`
// is the lock's message. Code page 932.
std::string unlockedDirectoryQuestion(const std::string& directory, const std::string& why);

// The start-up's settings and data-directory pass: the settings read, the data directory
// settled (from the settings, the command line or the user) and taken for this copy, the
// store loaded and the templates read. The data-directory change and the take-in of a
// transfer run it again.
class DataDirectoryStartup {
public:
    // `firstParameter` is the first command-line parameter (code page 932), empty when
    // there is none; `templates` is the desk's template table.
    DataDirectoryStartup(ui::Toolkit& toolkit, DeskCore& core, TemplateTable& templates,
                         std::string firstParameter);
    DataDirectoryStartup(const DataDirectoryStartup&) = delete;
    DataDirectoryStartup& operator=(const DataDirectoryStartup&) = delete;

    // The whole pass; may end the program through the system's exitProgram.
    void run();
    // Reads the template file the desk names into the desk's table.
    void readTemplates();
    // A data directory on a file system without locks that the user chose to use all the
    // same; the pass on it then asks no more.
    void acceptUnlockedDirectory(const std::string& directory) { unlockedAccepted_ = directory; }

    // The desktop's icon-title font, from WIN.INI.
    const std::string& iconTitleFaceName() const { return iconTitleFaceName_; }
    std::int16_t iconTitleSize() const { return iconTitleSize_; }

private:
    void askDataDirectory(const std::string& proposed, const char* secondPromptLine);
    // Asks whether to make a typed data directory that does not exist; true once it is there.
    bool offerToCreate(const std::string& directory);
    void haltWithoutDirectory();  // ends the program
    // The stored data directory is gone: the first start's questions, or the end.
    void askInsteadOfMissing(const std::string& missing);
    void takeDataDirectory();  // ends the program when another copy uses it

    ui::Toolkit& toolkit_;
    DeskCore& core_;
    TemplateTable& templates_;
    std::string firstParameter_;
    std::string iconTitleFaceName_;
    std::int16_t iconTitleSize_ = 10;
    std::string unlockedAccepted_;
    std::string lockedDirectory_;  // the directory dataDirLock_ holds
    // Held while this copy uses the data directory: a second copy on it is refused.
    files::DirectoryLock dataDirLock_;
};

}  // namespace zelpa
