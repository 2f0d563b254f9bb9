#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

// The key combinations a note answers when a key is released in its text area, besides
// the shortcuts of its menu (which act when the key goes down).
namespace zelpa {

enum class KeyCommand {
    ImageEditor2,           // Shift+E: "Image Editor 2" on the picture, in picture view only
    Editor2OrImageEditor3,  // Alt+E: "Editor Name 2" on the text, "Image Editor 3" on the picture
    Cut,                    // Ctrl+X: cut the selection; in picture view only a beep
    PastePicture,           // Ctrl+V: paste again, when the clipboard holds a picture
    OpenMenu,               // Alt+Z: the note menu at (note left + 10, note top + 40)
    Quit,                   // Alt+Q: the desk's exit command
    PeelAll,                // Ctrl+Q: the desk's peel-all command
    InsertDate,             // Ctrl+D: dateInsertion at the selection's start
    InsertTime,             // Ctrl+T: timeInsertion at the selection's start
    About,                  // Alt+I: the About box
    Help,                   // Alt+H: the help file at its contents
    AllSize,                // Ctrl+A: every note to this note's size
    Colour1,                // Ctrl+1 to Ctrl+4 on the main keyboard: colour No. 1 to No. 4
    Colour2,
    Colour3,
    Colour4,
};

// The commands a key release carries out, in the order to carry them out. A command
// needs exactly one modifier, Shift, Ctrl or Alt, and no other; letters are their key
// codes 'A' to 'Z', which Caps Lock does not change; the digits are those of the main
// keyboard ('1' to '4'), never the keypad's. Empty for any other key.
std::vector<KeyCommand> keyUpCommands(std::uint16_t key, ui::Shift shift);

// What Ctrl+D inserts: a space, the date in the user's short date format and a space.
// What Ctrl+T inserts: the same with the time in the long time format. The formats are
// those of the environment's LC_TIME (strftime "%x" and "%X"), or of the locale named;
// the text is code page 932 (a locale whose text code page 932 cannot hold falls back to
// the C locale's format).
std::string dateInsertion(const std::tm& when);
std::string timeInsertion(const std::tm& when);
std::string dateInsertion(const std::tm& when, const char* localeName);
std::string timeInsertion(const std::tm& when, const char* localeName);

}  // namespace zelpa
