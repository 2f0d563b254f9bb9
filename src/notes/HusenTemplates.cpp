// The note window's templates: reading the template file, choosing and releasing a
// template, and the layout a template gives.
#include "notes/Husen.h"

#include <cstdint>
#include <string>

#include "notes/HusenParts.h"
#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa {

namespace nl = notelayout;
using noteparts::atLeastZero;

void TForm1::layOutTemplate(const Template& tpl) {
    // A template smaller than the smallest note would fight the minimum at every pass;
    // it takes the minimum instead.
    const nl::Size size = nl::atLeastMinimum({tpl.TplWidth, tpl.TplHeight});
    setBounds({left(), top(), size.width, size.height});
    const int ph = atLeastZero(Panel1.height() - 8);
    Memo2.setBounds({nl::kColumnLeft, nl::kColumnTop, atLeastZero(tpl.ColWidth), ph});
    Memo1.setBounds(
        {tpl.ColWidth + 24, nl::kColumnTop, atLeastZero(width() - tpl.ColWidth - 28), ph});
    NoteRow.NoteColor = tpl.Color;
}

void TForm1::GET_TP() {
    refreshSettings();
    try {
        readTemplateFile(Options.TemplateFileName, desk_.GET_CLR().SetColor2, TemplateReader::Note,
                         TemplateTable);
    } catch (const Error& e) {
        toolkit().system().reportError(e.message());
    }
}

void TForm1::LOD_TP() {
    if (Image1.visible()) return;  // a note with a picture takes no template
    GET_TP();
    Memo2.clear();
    const int n = templateLabelNumber();
    const std::string& labels = TemplateTable[static_cast<std::size_t>(n)].Labels;
    if (!labels.empty()) {
        Memo2.setText(labels);
        Memo2.setSelection(cp932::charLength(labels, 0), 0);
    }
    NoteRow.NoteTemplate = static_cast<std::int16_t>(n);
    Memo1.setFocus();
}

int TForm1::templateLabelNumber() const {
    const std::string& c = Label2.caption();
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '0' + kTemplateCount) return c[0] - '0';
    return 0;
}

void TForm1::Label2Click() {
    int n = templateLabelNumber();
    if (!Image1.visible() && n < kTemplateCount) {
        ++n;
    } else {
        n = 0;
        toolkit().system().beep(Beep::Asterisk);
    }
    Label2.setCaption(std::to_string(n));
    LOD_TP();
    FormResize();
    // The template's colour may want the other text colours.
    TXT_COL();
}

void TForm1::chooseTemplate(int n) {
    if (Image1.visible()) {  // a note with a picture takes no template
        toolkit().system().beep(Beep::Asterisk);
        return;
    }
    Label2.setCaption(std::to_string(n));
    LOD_TP();
    FormResize();
    TXT_COL();
}

void TForm1::KR1Click() {
    Memo2.clear();
    Label2.setCaption("0");
    NoteRow.NoteTemplate = 0;
    FormResize();
}

}  // namespace zelpa
