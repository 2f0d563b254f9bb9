/*
 * Paints bevels and pictures with QPainter in two small widgets that hold just the values their
 * painting needs. A peer's mirror copies those values from the model control and calls update, and
 * the widget's next paint event reads them; other aspects go to the base peer. Neither peer fills
 * its background, so whatever lies below stays visible around the lines or the picture.
 */
#include "platform/qt/QtPaintedPeers.h"

#include <QPainter>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/Controls.h"

namespace zelpa::qt {
namespace {

// The lines of a bevel: a lowered box, a frame, or one edge line.
class BevelWidget : public QWidget {
public:
    explicit BevelWidget(QWidget* parent) : QWidget(parent) {}
    ui::BevelShape shape = ui::BevelShape::Box;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        // These are the last pixel column and row: a widget 10 pixels wide gives r = 9.
        const int r = width() - 1, b = height() - 1;
        switch (shape) {
            case ui::BevelShape::Box:
                p.setPen(dark);
                p.drawLine(0, 0, r, 0);
                p.drawLine(0, 0, 0, b);
                p.setPen(light);
                p.drawLine(0, b, r, b);
                p.drawLine(r, 0, r, b);
                break;
            case ui::BevelShape::Frame:
                p.setPen(dark);
                // An outline drawn with a one-pixel pen reaches one pixel past the size given. In
                // a 10 by 10 widget the dark outline runs from 0 to 8 and the light one from 1 to
                // 9, so both fit.
                p.drawRect(0, 0, r - 1, b - 1);
                p.setPen(light);
                p.drawRect(1, 1, r - 1, b - 1);
                break;
            case ui::BevelShape::TopLine:
                p.setPen(dark);
                p.drawLine(0, 0, r, 0);
                p.setPen(light);
                p.drawLine(0, 1, r, 1);
                break;
            case ui::BevelShape::BottomLine:
                p.setPen(dark);
                // The pair sits on the last two rows, dark above light, as for the top line.
                p.drawLine(0, b - 1, r, b - 1);
                p.setPen(light);
                p.drawLine(0, b, r, b);
                break;
            case ui::BevelShape::LeftLine:
                p.setPen(dark);
                p.drawLine(0, 0, 0, b);
                p.setPen(light);
                p.drawLine(1, 0, 1, b);
                break;
            case ui::BevelShape::RightLine:
                p.setPen(dark);
                p.drawLine(r - 1, 0, r - 1, b);
                p.setPen(light);
                p.drawLine(r, 0, r, b);
                break;
        }
    }
};

class BevelPeer : public WidgetPeer {
public:
    BevelPeer(QtToolkit& t, ui::Bevel& bevel, QWidget* parent)
        : WidgetPeer(t, bevel, new BevelWidget(parent)), bevel_(bevel) {
        giveAccessibleRole(widget_, QAccessible::Separator);
    }

protected:
    // A bevel is only lines, in the desktop's shades: what lies below shows through.
    bool fillsBackground() const override { return false; }
    bool drawsInItsColours() const override { return false; }
    void mirror(ui::Aspect a) override {
        if (a == ui::Aspect::Options) {
            static_cast<BevelWidget*>(widget_.data())->shape = bevel_.shape();
            // Qt cannot know that a plain field changed, so the repaint has to be requested.
            widget_->update();
            return;
        }
        WidgetPeer::mirror(a);
    }

private:
    ui::Bevel& bevel_;
};

// Draws a picture stretched over the widget or at its own size.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
    QImage image;
    bool stretch = false;
    bool center = false;

protected:
    void paintEvent(QPaintEvent*) override {
        // Without a picture nothing is painted, and the parent shows through.
        if (image.isNull()) return;
        QPainter p(this);
        if (stretch) {
            p.drawImage(rect(), image);
        } else if (center) {
            // A picture larger than the widget gets a negative offset and is cropped on both
            // sides: 140 pixels in a width of 100 start at -20.
            p.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2),
                        image);
        } else {
            p.drawImage(QPoint(0, 0), image);
        }
    }
};

class ImagePeer : public WidgetPeer {
public:
    ImagePeer(QtToolkit& t, ui::Image& image, QWidget* parent)
        : WidgetPeer(t, image, new ImageWidget(parent)), image_(image) {
        giveAccessibleRole(widget_, QAccessible::Graphic);
    }

protected:
    // Only its picture is drawn.
    bool fillsBackground() const override { return false; }
    bool drawsInItsColours() const override { return false; }
    void mirror(ui::Aspect a) override {
        auto* w = static_cast<ImageWidget*>(widget_.data());
        switch (a) {
            case ui::Aspect::Content:
                // The picture is converted here, when it changes, and kept, so that repaints and
                // resizes do not convert it again.
                w->image = toQImage(image_.picture());
                w->update();
                return;
            case ui::Aspect::Options:
                w->stretch = image_.stretch();
                w->center = image_.center();
                w->update();
                return;
            default:
                WidgetPeer::mirror(a);
        }
    }

private:
    ui::Image& image_;
};

}  // namespace

WidgetPeer* makePaintedPeer(QtToolkit& toolkit, ui::Control& control, QWidget* parent) {
    if (auto* b = dynamic_cast<ui::Bevel*>(&control)) return new BevelPeer(toolkit, *b, parent);
    if (auto* i = dynamic_cast<ui::Image*>(&control)) return new ImagePeer(toolkit, *i, parent);
    // Null tells the caller to go on trying other kinds.
    return nullptr;
}

}  // namespace zelpa::qt
