#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace orvane {

// What a refresh wants of one control or menu item; a property left empty stays as it is.
struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<bool> checked;  // menu check mark, latched toolbar button, check box
    std::optional<QString> text;  // label text, menu caption
    std::optional<int> index;     // combo box selection
};

// The panel's wanted state after a refresh, by control name ("SyncBtn", "Synchro1", ...). The
// window applies it; tests read it without any window.
class PanelView {
public:
    void enable(const QString& name, bool on) { controls_[name].enabled = on; }
    void show(const QString& name, bool on) { controls_[name].visible = on; }
    void check(const QString& name, bool on) { controls_[name].checked = on; }
    void setText(const QString& name, const QString& text) { controls_[name].text = text; }
    void select(const QString& name, int index) { controls_[name].index = index; }
    // A control and its menu item, enabled together.
    void enablePair(const QString& control, const QString& item, bool on) {
        enable(control, on);
        enable(item, on);
    }

    const QMap<QString, ControlState>& controls() const { return controls_; }
    ControlState state(const QString& name) const { return controls_.value(name); }
    bool has(const QString& name) const { return controls_.contains(name); }

private:
    QMap<QString, ControlState> controls_;
};

}  // namespace orvane
