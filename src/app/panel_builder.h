#pragma once

#include "app/panel_controls.h"
#include "controls/panel_colours.h"

#include <QColor>
#include <QRect>
#include <QStringList>

class QMainWindow;
class QWidget;

namespace orvane {

// Paints the panel (the window's central widget, as Build made it) in the colours: the panel's
// own, or a high-contrast palette's.
void ApplyPanelColours(QWidget& client, const PanelColours& colours);

// Makes the front panel's fixed-position controls (toolbar, displays, lists, keypad, status
// row) in a main window, with their captions, tags, hints and help contexts, in the state
// before the first refresh. It connects nothing: the window wires the controls it handles.
class PanelBuilder {
public:
    explicit PanelBuilder(QMainWindow& window) : window_(window) {}

    // Builds the panel as the window's central widget and hands back its controls.
    PanelControls Build();

private:
    void buildToolbar(QWidget* parent);
    void buildDisplays(QWidget* parent);
    void buildControlRow(QWidget* parent);
    void buildKeypad(QWidget* parent);
    void buildStatusRow(QWidget* parent);
    void setHelpContexts();
    void setAccessibleNames();

    template <class W>
    W* named(W* widget, const char* name);
    QLabel* displayLabel(QWidget* parent, const char* name, const QString& text, QRect where,
                         int pointSize);
    QComboBox* listBox(QWidget* parent, const char* name, int tag, const QStringList& items,
                       QRect where, bool editable);
    QPushButton* button(QWidget* parent, const char* name, const QString& text, int tag,
                        QRect where);

    QMainWindow& window_;
    PanelControls c_;
};

}  // namespace orvane
