#pragma once

// The standard dialogs on Qt: message dialogs, the one-line input, file, font and
// colour dialogs.
// Not yet: a message dialog's help button (its help context is not shown).

#include <string>

#include <QString>

namespace zelpa::qt {

// A file dialog's filter as the program writes it, "Name (*.EXT)|*.EXT|...", as Qt's
// "Name (*.EXT *.ext);;...": the patterns of each pair name the files shown, in either
// case, since names on Linux differ by case.
QString fileFilter(const std::string& cp932);

}  // namespace zelpa::qt
