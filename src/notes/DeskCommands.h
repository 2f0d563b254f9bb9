#pragma once

namespace zelpa {

// The desk window's commands a note's menu and keys run: pasting further notes, peeling
// all of them, the exit, the operations over all pasted notes, About and help. The desk
// hands itself to every note it pastes.
class DeskCommands {
public:
    virtual ~DeskCommands() = default;
    virtual void pasteNew() = 0;
    virtual void pasteByNumber() = 0;
    virtual void peelAll() = 0;
    virtual void exitProgram() = 0;
    // Every pasted note takes this size, width or height (and loses its template).
    virtual void allSize(int width, int height) = 0;
    virtual void equalizeWidths(int width) = 0;
    virtual void equalizeHeights(int height) = 0;
    // The notes in rows below the arrange toolbar (each row `rowHeight` below the one
    // before) or in columns to its right, from position `start` of the sort order.
    virtual void tileInRows(int rowHeight, int start) = 0;
    virtual void tileInColumns(int columnWidth, int start) = 0;
    // A note has closed (after the store's markNoteClosed): the arrange toolbar follows.
    virtual void noteClosed() = 0;
    virtual void showAbout() = 0;
    virtual void showHelp() = 0;
    // The send dialog on the current note, once the desk has one.
    virtual bool canSend() { return false; }
    virtual void sendNote() {}
};

}  // namespace zelpa
