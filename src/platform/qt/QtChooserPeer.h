#pragma once

#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTreeView>

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/DirectoryChooser.h"

class QTimer;

namespace zelpa::qt {

// A directory chooser's peer: the places in a combo box over a tree of the chosen
// place's directories (directories only), and below them a field showing the chosen
// directory, in which a path can also be typed and taken with Enter.
class ChooserPeer : public WidgetPeer {
public:
    ChooserPeer(QtToolkit& toolkit, ui::DirectoryChooser& chooser, QWidget* parent);
    QComboBox* placesBox() const { return places_; }
    QTreeView* tree() const { return tree_; }
    QLineEdit* location() const { return location_; }

protected:
    void mirror(ui::Aspect aspect) override;
    // Escape in the place list, the tree or the path field reaches the dialog's cancel
    // button, as from any other field (Qt's lists would keep it).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The chooser is "ディレクトリの選択" unless the window names it.
    void showReadableName() override;
    bool fillsBackground() const override { return false; }
    bool widgetUsesMouse() const override { return true; }

private:
    // Selects the chooser's directory in the tree and scrolls it into view, once the
    // file model has read the directories above it.
    void showChosenInTree();
    QTimer* reveal_ = nullptr;
    bool revealPending_ = false;  // the chosen directory is still to come into view
    void showPlaces();
    void showDirectory();
    void userPickedPlace(int i);
    void userPickedIndex(const QModelIndex& index);
    void userTypedLocation();

    ui::DirectoryChooser& chooser_;
    QComboBox* places_;
    QTreeView* tree_;
    QLineEdit* location_;
    QFileSystemModel* model_;
};

}  // namespace zelpa::qt
