// The external programs a note starts: the editors and the screen-capture program.
#include "notes/Husen.h"

#include "notes/ExternalPrograms.h"

namespace zelpa {

void TForm1::KB2Click() {
    refreshSettings();
    external::EXEC_ED(toolkit(), Options.EditorName, Options.ImageEditor, pictureView(),
                      Memo1.lines(), Image1.picture(), DataDir);
}

void TForm1::KK1Click() {
    refreshSettings();
    external::startCapture(toolkit(), Options.ScreenCapture);
}

void TForm1::Image1DblClick() {
    KK1Click();
}

}  // namespace zelpa
