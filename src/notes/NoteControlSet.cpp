/*
 * Gives a note's controls the properties that stay fixed, once, in the constructor. The panel is
 * built on the window and is the parent of the other controls, so it has to be declared before
 * them in the struct. The places set here are those of the number strip; the picture starts
 * hidden.
 */
#include "notes/NoteControlSet.h"

#include <cstddef>

#include "notes/NoteLayout.h"
#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

namespace nl = notelayout;

constexpr std::size_t kTextMax = 32000;
constexpr std::size_t kColumnTextMax = 2048;

}  // namespace

NoteControlSet::NoteControlSet(ui::Form& window) : notePanel(&window) {
    notePanel.setBevelWidth(2);
    notePanel.setFont(ui::pixelFont("ＭＳ ゴシック", 17));
    stripEdge.setShape(ui::BevelShape::LeftLine);
    stripEdge.setBounds({nl::kStripRight, 0, 2, 0});
    // The number label stays inside the strip, so that a press on it always moves the note.
    numberLabel.setBounds({3, 3, nl::kStripRight - 4, 11});
    numberLabel.setFont(ui::pixelFont("Arial", 8));
    numberLabel.setTransparent(true);
    numberLabel.setHint(jp("この付箋の番号"));
    numberLabel.setShowHint(true);
    // Runs from x 4 to 17, inside the strip's 18, like the view indicator below, which takes the
    // same left and top.
    templateLabel.setBounds({4, 0, 13, 12});
    templateLabel.setCaption("1");
    templateLabel.setFont(ui::pixelFont("ＭＳ ゴシック", 13));
    templateLabel.setAlignment(ui::Alignment::Center);
    templateLabel.setColour(ui::colours::BtnFace);
    templateLabel.setHint(jp("使用テンプレート番号：ｸﾘｯｸで更新"));
    templateLabel.setShowHint(true);
    viewIndicator.setBounds({4, 0, 13, 13});
    viewIndicator.setStretch(true);
    viewIndicator.setAccessibleName(jp("表示の切り替え"));
    pictureImage.setStretch(true);
    pictureImage.setAccessibleName(jp("付箋の画像"));
    pictureImage.hide();
    // Takes the font set on the panel above, so that call has to come first.
    textArea.setFont(notePanel.font());
    textArea.setMaxLength(kTextMax);
    textArea.setWantTabs(true);
    textArea.setBorderless(true);
    templateColumn.setFont(notePanel.font());
    templateColumn.setBorderless(true);
    templateColumn.setWordWrap(false);
    templateColumn.setMaxLength(kColumnTextMax);
}

}  // namespace zelpa
