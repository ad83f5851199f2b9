/*
 * Maps each refresh item to the one panel control or menu item it sets, so the window can apply a
 * PanelView by index. The controls come from PanelBuilder's record and the menu items from the
 * panel's actions; nothing is made or owned here. The control headers are included because turning
 * a TOvSwitchButton or StationListView pointer into a QWidget pointer needs the class's full
 * definition.
 */
#include "app/panel_targets.h"

#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "database/station_list_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace orvane {

// Picks the target with a switch on the item: controls fill widget and leave item null, and menu
// items do the reverse. Pointers are copied as they stand in the records, so a control or action
// still null there gives a null target field.
PanelTarget PanelTargetOf(PanelItem item, const PanelControls& c, const PanelActions& a) {
    // No default: an item added to PanelItem without a target here does not compile.
    switch (item) {
        // Only these eight toolbar buttons are refresh items; the rest of the toolbar, such as
        // open, close and the database buttons, has no PanelItem and so no target.
        case PanelItem::SaveBtn:
            return {c.saveBtn, nullptr};
        case PanelItem::NoiseBtn:
            return {c.noiseBtn, nullptr};
        case PanelItem::NotchBtn:
            return {c.notchBtn, nullptr};
        case PanelItem::TapeBtn:
            return {c.tapeBtn, nullptr};
        case PanelItem::MemBtn:
            return {c.memBtn, nullptr};
        case PanelItem::ScanBtn:
            return {c.scanBtn, nullptr};
        case PanelItem::TimerBtn:
            return {c.timerBtn, nullptr};
        case PanelItem::CommsBtn:
            return {c.commsBtn, nullptr};
        // Labels, the noise group and its check boxes go through the same widget field as the
        // buttons.
        case PanelItem::FreqLbl:
            return {c.freqLbl, nullptr};
        case PanelItem::FreqLbl2:
            return {c.freqLbl2, nullptr};
        case PanelItem::BandLbl:
            return {c.bandLbl, nullptr};
        case PanelItem::NotchLbl:
            return {c.notchLbl, nullptr};
        case PanelItem::TapeLbl:
            return {c.tapeLbl, nullptr};
        case PanelItem::MemLbl:
            return {c.memLbl, nullptr};
        case PanelItem::MemNoLbl:
            return {c.memNoLbl, nullptr};
        case PanelItem::ScanLbl:
            return {c.scanLbl, nullptr};
        case PanelItem::ScanTypeLbl:
            return {c.scanTypeLbl, nullptr};
        case PanelItem::TimerLbl:
            return {c.timerLbl, nullptr};
        case PanelItem::NoiseGrp:
            return {c.noiseGrp, nullptr};
        case PanelItem::NoiseNCB:
            return {c.noiseNCB, nullptr};
        case PanelItem::NoiseWCB:
            return {c.noiseWCB, nullptr};
        case PanelItem::VFOLbl:
            return {c.vfoLbl, nullptr};
        // The lamps are TOvSwitchButton controls, carried as plain QWidget pointers like every
        // other control.
        case PanelItem::VFOEqLite:
            return {c.vfoEqLite, nullptr};
        case PanelItem::SyncLite:
            return {c.syncLite, nullptr};
        case PanelItem::SaveLbl:
            return {c.saveLbl, nullptr};
        case PanelItem::StepLst:
            return {c.stepLst, nullptr};
        case PanelItem::OffsetLst:
            return {c.offsetLst, nullptr};
        // The named list pointers are used here, not the receiverLists array.
        case PanelItem::AntLst:
            return {c.antLst, nullptr};
        case PanelItem::RFLst:
            return {c.rfLst, nullptr};
        case PanelItem::AGCLst:
            return {c.agcLst, nullptr};
        case PanelItem::BWLst:
            return {c.bwLst, nullptr};
        case PanelItem::ModeLst:
            return {c.modeLst, nullptr};
        case PanelItem::VFOBtn:
            return {c.vfoBtn, nullptr};
        case PanelItem::VFOEqBtn:
            return {c.vfoEqBtn, nullptr};
        case PanelItem::SyncBtn:
            return {c.syncBtn, nullptr};
        case PanelItem::StationLst:
            return {c.stationLst, nullptr};
        // Each digit key's index in digits equals its digit, so Btn7 gives digits[7].
        case PanelItem::Btn0:
            return {c.digits[0], nullptr};
        case PanelItem::Btn1:
            return {c.digits[1], nullptr};
        case PanelItem::Btn2:
            return {c.digits[2], nullptr};
        case PanelItem::Btn3:
            return {c.digits[3], nullptr};
        case PanelItem::Btn4:
            return {c.digits[4], nullptr};
        case PanelItem::Btn5:
            return {c.digits[5], nullptr};
        case PanelItem::Btn6:
            return {c.digits[6], nullptr};
        case PanelItem::Btn7:
            return {c.digits[7], nullptr};
        case PanelItem::Btn8:
            return {c.digits[8], nullptr};
        case PanelItem::Btn9:
            return {c.digits[9], nullptr};
        case PanelItem::BtnDec:
            return {c.point, nullptr};
        case PanelItem::BtnBS:
            return {c.backspace, nullptr};
        case PanelItem::BtnEnter:
            return {c.enter, nullptr};
        case PanelItem::PowerBtn:
            return {c.powerBtn, nullptr};
        case PanelItem::DownLBtn:
            return {c.downLBtn, nullptr};
        case PanelItem::DownBtn:
            return {c.downBtn, nullptr};
        case PanelItem::UpBtn:
            return {c.upBtn, nullptr};
        case PanelItem::UpLBtn:
            return {c.upLBtn, nullptr};
        // The recording's button, time label and level bar; a wanted index on RecordLevel is the
        // bar's value.
        case PanelItem::RecordBtn:
            return {c.recordBtn, nullptr};
        case PanelItem::RecordLbl:
            return {c.recordLbl, nullptr};
        case PanelItem::RecordLevel:
            return {c.recordLevel, nullptr};
        // From here every item is a menu item: widget stays null and the action comes from
        // PanelActions.
        case PanelItem::Savedatabase1:
            return {nullptr, a.saveDatabase};
        case PanelItem::Exit1:
            return {nullptr, a.exit};
        case PanelItem::Power1:
            return {nullptr, a.power};
        case PanelItem::VFO1:
            return {nullptr, a.vfo};
        case PanelItem::AB1:
            return {nullptr, a.aEqualsB};
        case PanelItem::Antenna1:
            return {nullptr, a.antenna};
        case PanelItem::RF1:
            return {nullptr, a.rf};
        case PanelItem::AGC1:
            return {nullptr, a.agc};
        case PanelItem::Bandwidth1:
            return {nullptr, a.bandwidth};
        case PanelItem::Mode1:
            return {nullptr, a.mode};
        case PanelItem::Synchro1:
            return {nullptr, a.synchro};
        case PanelItem::Noiseblanker1:
            return {nullptr, a.noiseBlanker};
        case PanelItem::Notch1:
            return {nullptr, a.notch};
        case PanelItem::TapeVOX1:
            return {nullptr, a.tapeVox};
        case PanelItem::Other1:
            return {nullptr, a.other};
        case PanelItem::Stepsize1:
            return {nullptr, a.stepSize};
        case PanelItem::SmallStepsize1:
            return {nullptr, a.smallStep};
        case PanelItem::Offset1:
            return {nullptr, a.offset};
        case PanelItem::Memorymode1:
            return {nullptr, a.memoryMode};
        case PanelItem::MemTune1:
            return {nullptr, a.memTune};
        case PanelItem::Scanmode1:
            return {nullptr, a.scanMode};
        case PanelItem::Scanpause1:
            return {nullptr, a.scanPause};
        case PanelItem::Scanparameters1:
            return {nullptr, a.scanParameters};
        case PanelItem::Timer1:
            return {nullptr, a.timer};
        case PanelItem::Timerparameters1:
            return {nullptr, a.timerParameters};
        case PanelItem::Disconnect1:
            return {nullptr, a.disconnect};
        case PanelItem::Capture1:
            return {nullptr, a.capture};
        case PanelItem::Showlist1:
            return {nullptr, a.showList};
        case PanelItem::Fillradio1:
            return {nullptr, a.fillRadio};
        case PanelItem::Insertchannel1:
            return {nullptr, a.insertChannel};
        case PanelItem::Options1:
            return {nullptr, a.options};
        case PanelItem::Record1:
            return {nullptr, a.record};
        // Count marks the end of the enum and is no item; it falls through to an all-null target,
        // as would any value cast from outside the enum.
        case PanelItem::Count:
            break;
    }
    return {};
}

// Builds the whole table by turning each index from 0 up to kPanelItemCount - 1 back into a
// PanelItem, which holds because the enum's items take the values 0, 1, 2 and on in order, with
// none set by hand. So targets[n] is the target of the item whose value is n: with 89 items before
// Count, n = 36 is Btn0 and gives digits[0], and n = 88 is Record1 and gives a.record.
PanelTargets MakePanelTargets(const PanelControls& c, const PanelActions& a) {
    PanelTargets targets{};
    for (int i = 0; i < kPanelItemCount; ++i)
        targets[static_cast<std::size_t>(i)] = PanelTargetOf(static_cast<PanelItem>(i), c, a);
    return targets;
}

}  // namespace orvane
