#include "platform/qt/QtMemoLightView.h"

#include <utility>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>

namespace zelpa::qt {
namespace {

// The text widget that draws every light view: made once, never shown.
QPlainTextEdit& standIn() {
    static QPlainTextEdit* edit = new QPlainTextEdit;  // lives as long as the program
    return *edit;
}

}  // namespace

MemoLightView::MemoLightView(QWidget* parent) : QWidget(parent) {
    // Takes the focus as the text widget would; it is made on the first real input.
    setFocusPolicy(standIn().focusPolicy());
}

void MemoLightView::paintEvent(QPaintEvent*) {
    if (!dress_) return;
    QPlainTextEdit& s = standIn();
    // Every colour as the view has it, also those it takes from the window it is in (the
    // stand-in, in no window, would take them from the program's palette).
    QPalette colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            colours.setBrush(g, r, palette().brush(g, r));
        }
    }
    s.setPalette(colours);
    s.setFont(font());
    s.setEnabled(isEnabled());
    s.setAutoFillBackground(autoFillBackground());
    s.resize(size());
    dress_(s);
    // Laid out as a text widget just shown would be: its scroll bars shown or hidden for
    // the range now, at their start (the stand-in drew another note before).
    QResizeEvent resize(s.size(), s.size());
    QCoreApplication::sendEvent(&s, &resize);
    // The scroll bar as for the whole text: the paragraphs left out at one line each.
    QScrollBar* bar = s.verticalScrollBar();
    bar->setRange(bar->minimum(), bar->maximum() + linesLeftOut_);
    s.horizontalScrollBar()->setValue(0);
    bar->setValue(0);
    // Drawn into an image first: a painter on a widget would place it by the widget's
    // place in its window.
    QImage image(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio());
    image.fill(Qt::transparent);
    s.render(&image, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    // The stand-in keeps no note's text.
    s.clear();
}

}  // namespace zelpa::qt
