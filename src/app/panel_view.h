#pragma once

#include <QString>
#include <array>
#include <optional>

namespace orvane {

// Every control and menu item that the refresh sets, named as the window names them.
enum class PanelItem {
    // Toolbar buttons.
    SaveBtn,
    NoiseBtn,
    NotchBtn,
    TapeBtn,
    MemBtn,
    ScanBtn,
    TimerBtn,
    CommsBtn,
    // Displays, labels and lamps.
    FreqLbl,
    FreqLbl2,
    BandLbl,
    NotchLbl,
    TapeLbl,
    MemLbl,
    MemNoLbl,
    ScanLbl,
    ScanTypeLbl,
    TimerLbl,
    NoiseGrp,
    NoiseNCB,
    NoiseWCB,
    VFOLbl,
    VFOEqLite,
    SyncLite,
    SaveLbl,
    // Lists and buttons of the control row.
    StepLst,
    OffsetLst,
    AntLst,
    RFLst,
    AGCLst,
    BWLst,
    ModeLst,
    VFOBtn,
    VFOEqBtn,
    SyncBtn,
    // Station list, keypad, status row.
    StationLst,
    Btn0,
    Btn1,
    Btn2,
    Btn3,
    Btn4,
    Btn5,
    Btn6,
    Btn7,
    Btn8,
    Btn9,
    BtnDec,
    BtnBS,
    BtnEnter,
    PowerBtn,
    DownLBtn,
    DownBtn,
    UpBtn,
    UpLBtn,
    RecordBtn,
    RecordLbl,
    RecordLevel,
    // Menu items.
    Savedatabase1,
    Exit1,
    Power1,
    VFO1,
    AB1,
    Antenna1,
    RF1,
    AGC1,
    Bandwidth1,
    Mode1,
    Synchro1,
    Noiseblanker1,
    Notch1,
    TapeVOX1,
    Other1,
    Stepsize1,
    SmallStepsize1,
    Offset1,
    Memorymode1,
    MemTune1,
    Scanmode1,
    Scanpause1,
    Scanparameters1,
    Timer1,
    Timerparameters1,
    Disconnect1,
    Capture1,
    Showlist1,
    Fillradio1,
    Insertchannel1,
    Options1,
    Record1,
    Count  // the number of items above; not an item
};
inline constexpr int kPanelItemCount = static_cast<int>(PanelItem::Count);

// What a refresh wants of one control or menu item; a property left empty stays as it is.
struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<bool> checked;  // menu check mark, latched toolbar button, check box
    std::optional<QString> text;  // label text, menu caption
    std::optional<int> index;     // combo box selection, level bar value
    std::optional<QString> hint;  // a control's tool tip
};

// The panel's wanted state after a refresh, by control or menu item. The window applies it;
// tests read it without any window.
class PanelView {
public:
    void enable(PanelItem item, bool on) { at(item).enabled = on; }
    void show(PanelItem item, bool on) { at(item).visible = on; }
    void check(PanelItem item, bool on) { at(item).checked = on; }
    void setText(PanelItem item, const QString& text) { at(item).text = text; }
    void select(PanelItem item, int index) { at(item).index = index; }
    void setHint(PanelItem item, const QString& hint) { at(item).hint = hint; }
    // A control and its menu item, enabled together.
    void enablePair(PanelItem control, PanelItem item, bool on) {
        enable(control, on);
        enable(item, on);
    }

    // The wanted state of an item; empty when the refresh leaves the item alone.
    [[nodiscard]] const std::optional<ControlState>& wanted(PanelItem item) const {
        return items_[static_cast<std::size_t>(item)];
    }
    [[nodiscard]] ControlState state(PanelItem item) const {
        return wanted(item).value_or(ControlState{});
    }
    [[nodiscard]] bool has(PanelItem item) const { return wanted(item).has_value(); }

private:
    ControlState& at(PanelItem item) {
        std::optional<ControlState>& s = items_[static_cast<std::size_t>(item)];
        if (!s) s.emplace();
        return *s;
    }

    std::array<std::optional<ControlState>, kPanelItemCount> items_{};
};

}  // namespace orvane
