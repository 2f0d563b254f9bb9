#pragma once

// The roles a screen reader hears for the windows and controls Qt knows only as plain
// QWidgets: a form's window is a window or a dialog, a picture an image, a bevel a
// separator (Qt would call each of them a filler), and a panel a panel (not a frame, which
// a reader takes for a window). The names come from the peers.

#include <QAccessible>
#include <QEvent>

class QWidget;

namespace zelpa::qt {

// The role the accessibility interface reports for a plain widget; given before the
// widget is first asked for (Qt keeps the interface it made).
void giveAccessibleRole(QWidget* widget, QAccessible::Role role);

// Makes a painted gauge a progress bar to the accessibility interface, with the value
// it shows between its minimum and maximum.
void showAccessibleValue(QWidget* widget, int value, int minimum, int maximum);

// A widget that shows only part of its text until it is touched (a long note's text area)
// is marked while it does: when accessibility turns active (a screen reader may read it
// from then on) it receives an event of type beforeReadingEvent(), to take in the whole
// text. While accessibility is active no widget shows a part.
void markReadLater(QWidget* widget, bool partial);
// Starts following accessibility's turning active (once, before any widget is made).
void followAccessibility();
// Whether accessibility is active: a screen reader may read the widgets.
bool mayBeRead();
QEvent::Type beforeReadingEvent();

// What a screen reader is told only once one may read: giving a widget its name makes Qt
// build and keep the widget's accessibility interface, which nothing asks for before
// accessibility is active. One waiting is told when accessibility turns active (once),
// unless it is forgotten first.
class ToldReadersLater {
public:
    virtual void tellReaders() = 0;

protected:
    ~ToldReadersLater() = default;
};
void tellReadersLater(ToldReadersLater* waiting);
void forgetReadersLater(ToldReadersLater* waiting);

}  // namespace zelpa::qt
