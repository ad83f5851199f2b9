#pragma once

#include "memories/memory_entry.h"
#include "platform/result.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_model.h"
#include "tuning/row_tuning.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvane {

// What the Memory Channel dialog was opened for.
enum class DialogMode { InsertTuning = 0, Modify = 1, InsertDropped = 2 };

// The working values of the Memory Channel dialog: set before it is shown, read after it
// closes. Codes are the panel state's (blank codes included).
struct EditRecord {
    DialogMode mode = DialogMode::InsertTuning;
    int Channel = 0;
    QString FreqText;   // at most 10 characters
    double Freq = 0.0;  // kHz
    int Units = 1;      // 1 kHz, 2 MHz
    int Notch = 1;      // 1 off, 2 on
    bool Sync = false;
    int Ant = 0;
    int RF = 1;
    int AGC = 2;
    int BW = 1;
    int Mode = 0;
    int Blanker = 0;
    QString Notes;  // at most 255 characters
    bool AddToList = true;
    bool FillChannel = false;

    // The channel settings the record stands for (notes included).
    ChannelSettings settings() const;
};

// The settings controls of the dialog that SetDisplay may disable.
struct SettingsEnabling {
    bool rf = true;
    bool bw = true;
    bool agc = true;
    bool notch = true;
    bool blanker = true;
    bool sync = true;
};

// The six lists of the dialog, in the order of their blank items.
enum class EditList { Ant, RF, AGC, BW, Mode, Blanker };

// Everything FormShow sets up, decided from the record.
struct DialogSetup {
    QString caption;
    int helpContext = 432;
    int channelItems = 100;  // "00".."99" or "000".."439"
    QString freqText;
    int units = 1;
    bool addChecked = true;
    bool fillChecked = false;
    bool channelEnabled = true;   // MemLst and AddBox
    bool freqEnabled = false;     // FreqEdit, MultGrp and FillBox
    bool settingsEnabled = true;  // the six lists and the two check boxes (off for the tuning)
    SettingsEnabling enabling;
    enum class Focus { Channel, Frequency } focus = Focus::Channel;
};

namespace memory_edit {

// The legal tuning ranges: 100-30000, 35000-55000 and 108000-174000 kHz.
bool LegalFrequency(double kHz);

// The record from the panel state (Freq, Units, Notch, Sync, settings; Notes empty).
void SetDefaults(EditRecord& r, const PanelState& panel);
// The record from a programmed entry (the Modify command).
void FromEntry(EditRecord& r, const QByteArray& entry);

// The rules that keep the settings consistent, applied in order to the record; returns which
// settings controls stay enabled. antennaSetting is the primary HF antenna port (1 or 2).
SettingsEnabling SetDisplay(EditRecord& r, int antennaSetting, ReceiverModel model);

// The frequency text of the record in its units (8 characters).
QString FreqTextOf(const EditRecord& r, ReceiverModel model, int* units);

// FormShow: caption, help, enabling and the frequency text. entry is the channel's entry
// (used by Modify on the R8A for its unit), panelUnit the panel's FreqUnit.
DialogSetup FormShow(EditRecord& r, ReceiverModel model, const QString& fileName,
                     const QByteArray& entry, bool powerOn, int panelUnit, int antennaSetting);

// A choice in one of the six lists: taken into the record unless it is the list's blank item
// or, for the bandwidth, "12.". False when refused (the list goes back to the stored value).
bool ChooseListValue(EditRecord& r, EditList list, int index);
// The stored value a list shows.
int ListValue(const EditRecord& r, EditList list);

// OK: checks the frequency and the channel and takes the controls into the record.
struct OkInput {
    QString freqText;
    int unitsIndex = 0;  // MultGrp: 0 kHz, 1 MHz
    QString channelText;
    bool notch = false;
    bool sync = false;
    QStringList notesLines;
    bool fill = false;
    bool add = true;
};
// A refusal names the field ("Frequency" or "Channel"); its reason is the error box text.
Result Ok(EditRecord& r, const OkInput& in, ReceiverModel model);

// The entry text of the record (the file format), cut to 89 characters; sets FreqText.
QByteArray CreateTuneString(EditRecord& r, ReceiverModel model);

// One row dragged from the frequency list, from the record behind it: its frequency (kHz) and
// the mode code of its two target characters, which may change the base bandwidth and mode.
struct DroppedRow {
    double freq = 0.0;
    int bw = 1;
    int mode = 0;
};
DroppedRow ReadDroppedRow(const RowTuning& row, int baseBw, int baseMode);

}  // namespace memory_edit

}  // namespace orvane
