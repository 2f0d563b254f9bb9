#pragma once

// The standard dialogs on Qt: message dialogs, the one-line input, file, font and
// colour dialogs.
// Not yet: a message dialog's help button (its help context is not shown).

#include <string>

#include <QFontMetrics>
#include <QMessageBox>
#include <QString>

namespace zelpa::qt {

// A file dialog's filter as the program writes it, "Name (*.EXT)|*.EXT|...", as Qt's
// "Name (*.EXT *.ext);;...": the patterns of each pair name the files shown, in either
// case, since names on Linux differ by case.
QString fileFilter(const std::string& cp932);

// A message as lines that fit `width` pixels where they can, broken only where Japanese
// text may break (messagelines::breakLines): never inside a number or a word.
QString japaneseLines(const QString& text, const QFontMetrics& metrics, int width);

// Gives a message box its text in such lines, sized so that the box never breaks them
// again, and its default button: the first, or the second when `secondDefault`.
void fitMessageBox(QMessageBox& box, bool secondDefault = false);

// A small dialog keeps the size its contents give it: a title bar with only the close
// box, no maximise, no resizing frame.
void keepDialogSize(QDialog& dialog);

}  // namespace zelpa::qt
