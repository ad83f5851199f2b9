/*
 * Builds the receiver's fixed-size front panel inside the main window's central widget and records
 * every control it makes in the PanelControls value that Build returns. Build calls the builders
 * in a fixed order: toolbar, displays, control row, keypad and status row first, then help
 * contexts and accessible names, which read the pointers those builders stored in c_, and colours
 * last. Each panel widget is tagged with a PanelPaint role as a dynamic property instead of being
 * coloured directly. ApplyPanelColours later turns those roles into palette colours and redrawn
 * glyphs, and it can be called again with other PanelColours to repaint the whole panel.
 */
#include "app/panel_builder.h"

#include "app/display_refresh.h"
#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "database/station_list_view.h"
#include "platform/screen_reader_names.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_vocabulary.h"
#include "tuning/keypad_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace orvane {

namespace {

// Left edge of the signal history button in the status row, after the Save indicator.
constexpr int kSignalButtonX = 222;
// The recording's button, time and level fill the room between it and the tuning buttons.
constexpr int kRecordButtonX = 248;
// The recording's pieces tile the row exactly: the button runs from 248 to 285, the text from 287
// to 321, and the first tuning button starts at 323.
constexpr int kRecordButtonWidth = 38;
constexpr int kRecordTextX = 287;
constexpr int kRecordTextWidth = 35;
// The lamp's own reds are fixed and do not come from PanelColours; only the "Rec" caption follows
// the palette.
const QColor kRecordRed(255, 0, 0);
const QColor kRecordDark(96, 0, 0);

// What a widget of the panel is painted as: its colours come from PanelColours, so that they
// follow a high-contrast palette when the desktop changes to one.
enum class PanelPaint {
    RowBack,
    Face,
    Display,
    DisplayText,   // a figure of a display, lit while enabled
    DisplayCheck,  // a check box on a display
    Lamp,          // a switch button's lamp
    Indicator,     // a status indicator: red while lit
    RecordText,    // the recording's time: red while recording
    GlyphInk,
    GlyphLamp,
    GlyphQuery,
    GlyphTool,
    RecordGlyph,  // the recording button's lamp and caption
};
// kPaintProperty holds a PanelPaint as an int, and kGlyphProperty holds a tool button's short
// name, so that its icon can be drawn again in a new colour.
constexpr char kPaintProperty[] = "panelPaint";
constexpr char kGlyphProperty[] = "panelGlyph";

// Only records the role; nothing changes on screen until ApplyPanelColours reads the property.
void Paint(QWidget* widget, PanelPaint paint) {
    widget->setProperty(kPaintProperty, static_cast<int>(paint));
}

// Sunken unless told otherwise. Auto-fill is needed so that the Window colour set later for the
// role is actually painted behind the children.
QFrame* Panel(QWidget* parent, const char* name, QRect where, PanelPaint back,
              QFrame::Shadow shadow = QFrame::Sunken) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(where);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    Paint(panel, back);
    return panel;
}

// A small toolbar glyph: the button's short name drawn by the program.
QIcon Glyph(const QString& text, const QColor& colour) {
    // The text is drawn centred on a transparent 40 by 16 pixmap and shown at the icon size of the
    // button that uses it.
    QPixmap pix(40, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f;
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(pix.rect(), Qt::AlignCenter, text);
    return QIcon(pix);
}

// The recording button's face: a round lamp, dark while idle and lit red while recording (the
// button's checked state), beside "Rec".
QIcon RecordGlyph(const QColor& caption) {
    QIcon icon;
    // Draws one pixmap for each state and files it under QIcon::Off or QIcon::On, so the checked
    // state alone picks the lit lamp and toggling needs no code to swap icons.
    for (const bool lit : {false, true}) {
        QPixmap pix(40, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(64, 0, 0));
        p.setBrush(lit ? kRecordRed : kRecordDark);
        p.drawEllipse(QRectF(1.5, 3.5, 9, 9));
        QFont f;
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(caption);
        p.drawText(QRect(12, 0, 28, 16), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Rec"));
        icon.addPixmap(pix, QIcon::Normal, lit ? QIcon::On : QIcon::Off);
    }
    return icon;
}

// Changes only the Window role, which shows only on widgets that fill their background.
void SetWindowColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

// Text in on while enabled (every group but Disabled) and off while disabled.
void SetTextColours(QWidget* widget, const QColor& on, const std::optional<QColor>& off) {
    // With no off colour (std::nullopt) the Disabled group keeps whatever text colour the palette
    // already had; a display check box gets this.
    QPalette pal = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::WindowText, on);
    if (off) pal.setColor(QPalette::Disabled, QPalette::WindowText, *off);
    widget->setPalette(pal);
}

// Widgets that are not tool buttons are skipped. The glyph text is read back from kGlyphProperty,
// set when the button was built.
void SetGlyph(QWidget* widget, const QColor& colour) {
    if (auto* button = qobject_cast<QToolButton*>(widget))
        button->setIcon(Glyph(button->property(kGlyphProperty).toString(), colour));
}

}  // namespace

// Visits the client itself and every descendant. Widgets without a paint property are left alone.
// Each role replaces colours or icons outright, so a second call with new colours fully overrides
// the first.
void ApplyPanelColours(QWidget& client, const PanelColours& c) {
    QList<QWidget*> widgets = client.findChildren<QWidget*>();
    widgets.prepend(&client);
    for (QWidget* w : widgets) {
        const QVariant paint = w->property(kPaintProperty);
        if (!paint.isValid()) continue;
        // The int is exactly what Paint stored, so every value maps back to a PanelPaint case.
        switch (static_cast<PanelPaint>(paint.toInt())) {
            case PanelPaint::RowBack:
                SetWindowColour(w, c.rowBack);
                break;
            case PanelPaint::Face:
                SetWindowColour(w, c.face);
                break;
            case PanelPaint::Display:
                SetWindowColour(w, c.displayBack);
                break;
            case PanelPaint::DisplayText:
                SetTextColours(w, c.lit, c.unlit);
                break;
            case PanelPaint::DisplayCheck:
                SetTextColours(w, c.lit, std::nullopt);
                break;
            case PanelPaint::Lamp:
                // The lamp colours apply only to TOvSwitchButton; any other widget tagged Lamp is
                // left as it is.
                if (auto* lamp = qobject_cast<TOvSwitchButton*>(w)) {
                    lamp->setOnColor(c.lit);
                    lamp->setOffColor(c.lampOff);
                }
                break;
            case PanelPaint::Indicator:
                SetTextColours(w, c.alert, c.alertOff);
                break;
            case PanelPaint::RecordText:
                SetTextColours(w, c.alert, c.unlit);
                break;
            case PanelPaint::GlyphInk:
                SetGlyph(w, c.glyphInk);
                break;
            case PanelPaint::GlyphLamp:
                SetGlyph(w, c.glyphLamp);
                break;
            case PanelPaint::GlyphQuery:
                SetGlyph(w, c.glyphQuery);
                break;
            case PanelPaint::GlyphTool:
                SetGlyph(w, c.glyphTool);
                break;
            case PanelPaint::RecordGlyph:
                // The recording glyph takes the tool colour for its caption and is rebuilt with
                // both of its state pixmaps.
                if (auto* button = qobject_cast<QToolButton*>(w))
                    button->setIcon(RecordGlyph(c.glyphTool));
                break;
        }
    }
}

template <class W>
W* PanelBuilder::named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The client is fixed at 429 by 235 pixels, and every child geometry below is in pixels inside it.
// The help and accessibility steps must come after all five builders, because they dereference the
// c_ pointers those builders fill.
PanelControls PanelBuilder::Build() {
    auto* client = new QWidget(&window_);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(429, 235);
    client->setAutoFillBackground(true);
    Paint(client, PanelPaint::RowBack);
    window_.setCentralWidget(client);

    buildToolbar(client);
    buildDisplays(client);
    buildControlRow(client);
    buildKeypad(client);
    buildStatusRow(client);
    setHelpContexts();
    setAccessibleNames();
    // The first colours are derived from the window's palette at build time.
    ApplyPanelColours(*client, PanelColoursFor(window_.palette()));
    return c_;
}

void PanelBuilder::buildToolbar(QWidget* parent) {
    auto* bar = named(new QFrame(parent), "ToolPnl");
    c_.toolPnl = bar;
    bar->setGeometry(0, 0, 429, 27);
    bar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->setAutoFillBackground(true);
    Paint(bar, PanelPaint::RowBack);

    // slot points at the PanelControls member that receives the button; gapAfter is the step to
    // the next button's left edge.
    struct Tool {
        const char* name;
        const char* hint;
        const char* glyph;
        bool latching;
        bool enabled;
        PanelPaint colour;
        int gapAfter;  // pixels to the next button
        QToolButton** slot;
    };
    constexpr PanelPaint ink = PanelPaint::GlyphInk, lamp = PanelPaint::GlyphLamp,
                         query = PanelPaint::GlyphQuery, tool = PanelPaint::GlyphTool;
    // Buttons start at x 2 and move by 23, or by 25 after Save, Comms and Full Sked, which
    // separates the groups. So Open sits at 2, Save at 25, Blanker at 50, SWBC at 213, Programs at
    // 353, and Close at 399, ending at 423.
    const Tool tools[] = {
        {"OpenBtn", "Open DB", "Open", false, true, ink, 23, &c_.openBtn},
        {"SaveBtn", "Save DB", "Save", false, false, ink, 25, &c_.saveBtn},
        {"NoiseBtn", "Blanker", "NB", true, false, lamp, 23, &c_.noiseBtn},
        {"NotchBtn", "Notch", "Nch", true, false, lamp, 23, &c_.notchBtn},
        {"TapeBtn", "Tape", "Tape", true, false, lamp, 23, &c_.tapeBtn},
        {"MemBtn", "Memory", "Mem", true, false, lamp, 23, &c_.memBtn},
        {"ScanBtn", "Scan", "Scan", true, false, lamp, 23, &c_.scanBtn},
        {"TimerBtn", "Timer", "Tmr", true, false, lamp, 23, &c_.timerBtn},
        {"CommsBtn", "Comms", "Com", true, true, lamp, 25, &c_.commsBtn},
        {"SWBCBtn", "SWBC", "SW", false, true, query, 23, &c_.swbcBtn},
        {"UteBtn", "Utes", "Ute", false, true, query, 23, &c_.uteBtn},
        {"BCBBtn", "AM/CB", "AM", false, true, query, 23, &c_.bcbBtn},
        {"FindBtn", "Find", "Find", false, true, query, 23, &c_.findBtn},
        {"UsageBtn", "Usage", "Use", false, true, query, 23, &c_.usageBtn},
        {"WhenBtn", "Full Sked", "Sked", false, true, query, 25, &c_.whenBtn},
        {"DXBtn", "Programs", "DX", false, true, tool, 23, &c_.dxBtn},
        {"LogBtn", "Log", "Log", false, true, tool, 23, &c_.logBtn},
        {"CloseBtn", "Close Windows", "Cls", false, false, tool, 23, &c_.closeBtn},
    };
    int x = 2;
    for (const Tool& t : tools) {
        auto* b = named(new QToolButton(bar), t.name);
        b->setGeometry(x, 2, 24, 22);
        b->setToolTip(QLatin1String(t.hint));
        b->setProperty(kGlyphProperty, QLatin1String(t.glyph));
        Paint(b, t.colour);
        b->setIconSize(QSize(22, 12));
        b->setAutoRaise(false);
        // Only the latching buttons (the lamp group) are checkable; enabled gives each button's
        // state until other code changes it.
        b->setCheckable(t.latching);
        b->setEnabled(t.enabled);
        // NoFocus keeps every toolbar button out of the Tab order.
        b->setFocusPolicy(Qt::NoFocus);
        *t.slot = b;
        x += t.gapAfter;
    }
}

// Labels made here are bold at the given point size and tagged DisplayText, so they show the lit
// colour while enabled and the unlit colour while disabled.
QLabel* PanelBuilder::displayLabel(QWidget* parent, const char* name, const QString& text,
                                   QRect where, int pointSize) {
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(where);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    label->setFont(f);
    Paint(label, PanelPaint::DisplayText);
    return label;
}

void PanelBuilder::buildDisplays(QWidget* parent) {
    QFrame* meterPnl = Panel(parent, "MeterPnl", {3, 32, 59, 41}, PanelPaint::Display);
    c_.meter = named(new TOvMeter(meterPnl), "OvMeter1");
    c_.meter->setGeometry(4, 5, 51, 30);

    QFrame* freqPnl =
        named(Panel(parent, "FreqPnl", {61, 32, 231, 41}, PanelPaint::Display), "FreqPnl");
    c_.freqPnl = freqPnl;
    // Starts showing "O  F  F ", right-aligned. The monospaced family keeps the figures in the
    // same columns as the text changes.
    c_.freqLbl = displayLabel(freqPnl, "FreqLbl", QStringLiteral("O  F  F "), {4, 1, 150, 24}, 15);
    c_.freqLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c_.freqLbl->setToolTip(QStringLiteral("Who else..."));
    QFont mono = c_.freqLbl->font();
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    c_.freqLbl->setFont(mono);
    c_.freqLbl2 = displayLabel(freqPnl, "FreqLbl2", QStringLiteral("kHz"), {158, 8, 28, 14}, 8);
    struct Small {
        const char* name;
        const char* text;
        QRect where;
        const char* hint;
        QLabel** slot;
    };
    for (const Small& s :
         {Small{"BandLbl", "120m", {190, 3, 38, 12}, "Band Plan", &c_.bandLbl},
          Small{"NotchLbl", "NOTCH", {4, 26, 34, 12}, nullptr, &c_.notchLbl},
          Small{"TapeLbl", "TAPE", {40, 26, 26, 12}, nullptr, &c_.tapeLbl},
          Small{"MemLbl", "MEM", {68, 26, 24, 12}, nullptr, &c_.memLbl},
          Small{"MemNoLbl", "00", {92, 26, 20, 12}, "Mem Jump", &c_.memNoLbl},
          Small{"ScanLbl", "SCAN", {114, 26, 28, 12}, "Scan/Pause", &c_.scanLbl},
          Small{"ScanTypeLbl", "LC", {144, 26, 16, 12}, "Scan Params", &c_.scanTypeLbl},
          Small{"TimerLbl", "TIMER", {162, 26, 32, 12}, "Timer Params", &c_.timerLbl}}) {
        // Only BandLbl sits at top 3 and gets 7 points; the indicator row at top 26 gets 6. All of
        // these labels start hidden.
        QLabel* label = displayLabel(freqPnl, s.name, QLatin1String(s.text), s.where,
                                     s.where.top() == 3 ? 7 : 6);
        if (s.hint) label->setToolTip(QLatin1String(s.hint));
        label->hide();
        *s.slot = label;
    }
    // The "kHz" unit label also starts hidden, like the indicators above.
    c_.freqLbl2->hide();

    c_.noiseGrp = named(new QGroupBox(freqPnl), "NoiseGrp");
    // Right of the TIMER label, within the panel's right edge.
    c_.noiseGrp->setGeometry(196, 16, 34, 23);
    c_.noiseGrp->setFlat(true);
    // The group's tag is 1, and each of its check boxes is tagged Tag::Blanker.
    c_.noiseGrp->setProperty("tag", 1);
    auto noiseBox = [&](const char* name, const QString& text, int x) {
        auto* box = named(new QCheckBox(text, c_.noiseGrp), name);
        box->setGeometry(x, 3, 16, 18);
        box->setProperty("tag", Tag::Blanker);
        Paint(box, PanelPaint::DisplayCheck);
        QFont f = box->font();
        f.setPointSize(6);
        box->setFont(f);
        // The indicator is shrunk to 7 pixels so that box and letter fit in a 16-pixel width.
        box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 7px; height: 7px; }"));
        return box;
    };
    c_.noiseNCB = noiseBox("NoiseNCB", QStringLiteral("&N"), 1);
    c_.noiseWCB = noiseBox("NoiseWCB", QStringLiteral("&W"), 17);
    c_.noiseGrp->hide();

    c_.timePnl = named(Panel(parent, "TimePnl", {291, 32, 53, 41}, PanelPaint::Display), "TimePnl");
    c_.timeLbl = displayLabel(c_.timePnl, "TimeLbl", QStringLiteral("UTC"), {2, 3, 49, 12}, 7);
    c_.timeLbl->setAlignment(Qt::AlignCenter);
    c_.timeLbl->setToolTip(QStringLiteral("UTC/Local"));
    c_.timeL = displayLabel(c_.timePnl, "TimeL", QStringLiteral("29:99m"), {1, 17, 51, 20}, 10);
    c_.timeL->setAlignment(Qt::AlignCenter);

    QFrame* stepPnl = Panel(parent, "StepPnl", {345, 32, 82, 41}, PanelPaint::Face, QFrame::Raised);
    auto* stepLbl = new QLabel(QStringLiteral("STEP(kHz)"), stepPnl);
    stepLbl->setObjectName(QStringLiteral("StepLbl"));
    stepLbl->setGeometry(3, 1, 76, 14);
    stepLbl->setAlignment(Qt::AlignCenter);
    // An editable list with no items yet. Its caption is the buddy and carries the spoken name.
    c_.stepLst = listBox(stepPnl, "StepLst", Tag::StepList, {}, {3, 16, 76, 22}, true);
    stepLbl->setBuddy(c_.stepLst);
    stepLbl->setAccessibleName(QStringLiteral("Step, kHz"));
}

// Every list box starts disabled, with at most 12 visible rows and a small monospaced font.
QComboBox* PanelBuilder::listBox(QWidget* parent, const char* name, int tag,
                                 const QStringList& items, QRect where, bool editable) {
    auto* box = named(new QComboBox(parent), name);
    box->setGeometry(where);
    box->setEditable(editable);
    box->addItems(items);
    box->setProperty("tag", tag);
    box->setEnabled(false);
    box->setMaxVisibleItems(12);
    // Values are added and deleted by the program's own rules (Enter, Ctrl+Delete).
    box->setInsertPolicy(QComboBox::NoInsert);
    QFont f = box->font();
    f.setPointSize(8);
    f.setBold(false);
    f.setStyleHint(QFont::Monospace);
    f.setFamily(QStringLiteral("Monospace"));
    box->setFont(f);
    // Narrow boxes: a slim arrow leaves room for the longest item.
    box->setStyleSheet(
        QStringLiteral("QComboBox { padding: 0px 0px 0px 2px; }"
                       "QComboBox::drop-down { width: 11px; }"));
    // The receiver's lists show the blank last item until the first refresh.
    if (!editable) box->setCurrentIndex(box->count() - 1);
    return box;
}

// Buttons start disabled. autoDefault is off so that pressing Enter in the window does not press
// the focused button.
QPushButton* PanelBuilder::button(QWidget* parent, const char* name, const QString& text, int tag,
                                  QRect where) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setGeometry(where);
    b->setProperty("tag", tag);
    b->setEnabled(false);
    b->setAutoDefault(false);
    return b;
}

void PanelBuilder::buildControlRow(QWidget* parent) {
    QFrame* bottom = Panel(parent, "BottomPnl", {3, 73, 424, 41}, PanelPaint::Face, QFrame::Raised);
    struct Caption {
        const char* name;
        const char* text;
        int x;
        int w;
    };
    // Caption i is paired with spoken[i] below, so both lists must keep the same order: ANT, RF,
    // AGC, BW, MODE, OFFSET.
    std::array<QLabel*, 6> captions{};
    int next = 0;
    for (const Caption& c :
         {Caption{"AntLbl", "ANT", 3, 34}, Caption{"RFLbl", "RF", 39, 42},
          Caption{"AGCLbl", "AGC", 83, 46}, Caption{"BWLbl", "BW", 131, 42},
          Caption{"ModeLbl", "MODE", 175, 52}, Caption{"OffsetLbl", "OFFSET", 229, 50}}) {
        auto* label = new QLabel(QLatin1String(c.text), bottom);
        label->setObjectName(QLatin1String(c.name));
        label->setGeometry(c.x, 1, c.w, 13);
        label->setAlignment(Qt::AlignCenter);
        captions[next++] = label;
    }
    c_.antLst =
        listBox(bottom, "AntLst", Tag::Antenna, {"1", "2", "C", ""}, {3, 15, 34, 22}, false);
    c_.rfLst =
        listBox(bottom, "RFLst", Tag::Rf, {"Att", "Off", "Pre", ""}, {39, 15, 42, 22}, false);
    c_.agcLst =
        listBox(bottom, "AGCLst", Tag::Agc, {"Off", "Slow", "Fast", ""}, {83, 15, 46, 22}, false);
    c_.bwLst =
        listBox(bottom, "BWLst", Tag::Bandwidth, PassbandListTexts(), {131, 15, 42, 22}, false);
    c_.modeLst = listBox(bottom, "ModeLst", Tag::Mode, ModeListTexts(), {175, 15, 52, 22}, false);
    c_.receiverLists = {c_.antLst, c_.rfLst, c_.agcLst, c_.bwLst, c_.modeLst};
    c_.offsetLst = listBox(bottom, "OffsetLst", Tag::OffsetList, {}, {229, 15, 50, 22}, true);
    // A screen reader names a list box after its caption: the caption is the list's buddy and
    // says in words what its short text stands for.
    const std::pair<QComboBox*, const char*> spoken[] = {
        {c_.antLst, "Antenna"}, {c_.rfLst, "RF attenuator or preamplifier"},
        {c_.agcLst, "AGC"},     {c_.bwLst, "Bandwidth"},
        {c_.modeLst, "Mode"},   {c_.offsetLst, "Offset, kHz"}};
    // Relies on the two arrays having equal length and matching order; the loop bound comes from
    // captions.
    for (int i = 0; i < int(captions.size()); ++i) {
        captions[i]->setBuddy(spoken[i].first);
        captions[i]->setAccessibleName(QLatin1String(spoken[i].second));
    }

    // The lamps are glyph-style switch buttons that take no focus.
    auto lamp = [&](const char* name, QRect where) {
        auto* l = named(new TOvSwitchButton(bottom), name);
        l->setGeometry(where);
        l->setIsGlyph(true);
        Paint(l, PanelPaint::Lamp);
        l->setFocusPolicy(Qt::NoFocus);
        return l;
    };
    c_.vfoBtn = button(bottom, "VFOBtn", QStringLiteral("VFO"), Tag::Vfo, {283, 15, 36, 22});
    c_.vfoLbl = named(new QLabel(QStringLiteral("A"), bottom), "VFOLbl");
    c_.vfoLbl->setGeometry(283, 1, 36, 13);
    c_.vfoLbl->setAlignment(Qt::AlignCenter);
    c_.vfoEqBtn = button(bottom, "VFOEqBtn", QStringLiteral("="), Tag::AeqB, {322, 15, 24, 22});
    // Each lamp is centred over its button: the A=B button's centre is 322 + 12 = 334 = 326 + 8,
    // and Synch's is 349 + 36 = 385 = 377 + 8.
    c_.vfoEqLite = lamp("VFOEqLite", {326, 2, 16, 11});
    c_.syncBtn = button(bottom, "SyncBtn", QStringLiteral("SYNCH"), Tag::Sync, {349, 15, 72, 22});
    c_.syncLite = lamp("SyncLite", {377, 2, 16, 11});
}

void PanelBuilder::buildKeypad(QWidget* parent) {
    c_.stationLst = new StationListView(parent);
    c_.stationLst->setGeometry(4, 115, 331, 88);
    c_.stationLst->setFrameShape(QFrame::NoFrame);
    c_.stationLst->setContextMenuPolicy(Qt::CustomContextMenu);
    c_.stationLst->setEnabled(false);

    QFrame* numPad =
        Panel(parent, "NumPadPnl", {336, 114, 91, 90}, PanelPaint::Face, QFrame::Raised);
    // Cells are 22 pixels from an offset of 1. So Enter (column 3, row 1, two rows high) gets {67,
    // 23, 22, 44}, 0 (two columns wide) gets {1, 67, 44, 22}, and four columns end at 89, inside
    // the 91-pixel panel.
    const int cw = 22, rh = 22;
    auto key = [&](const char* name, const QString& text, int tag, int col, int row, int cols = 1,
                   int rows = 1) {
        return button(numPad, name, text, tag, {1 + col * cw, 1 + row * rh, cols * cw, rows * rh});
    };
    // digits is indexed by the digit's value, and each key's tag is Digit0 plus that value.
    c_.digits[7] = key("Btn7", "7", KeypadTag::Digit0 + 7, 0, 0);
    c_.digits[8] = key("Btn8", "8", KeypadTag::Digit0 + 8, 1, 0);
    c_.digits[9] = key("Btn9", "9", KeypadTag::Digit0 + 9, 2, 0);
    // The backspace key shows a left arrow, U+2190, so its spoken name is set separately in
    // setAccessibleNames.
    c_.backspace = key("BtnBS", QString(QChar(0x2190)), KeypadTag::Backspace, 3, 0);
    c_.digits[4] = key("Btn4", "4", KeypadTag::Digit0 + 4, 0, 1);
    c_.digits[5] = key("Btn5", "5", KeypadTag::Digit0 + 5, 1, 1);
    c_.digits[6] = key("Btn6", "6", KeypadTag::Digit0 + 6, 2, 1);
    c_.enter = key("BtnEnter", "E", KeypadTag::Enter, 3, 1, 1, 2);
    c_.digits[1] = key("Btn1", "1", KeypadTag::Digit0 + 1, 0, 2);
    c_.digits[2] = key("Btn2", "2", KeypadTag::Digit0 + 2, 1, 2);
    c_.digits[3] = key("Btn3", "3", KeypadTag::Digit0 + 3, 2, 2);
    c_.digits[0] = key("Btn0", "0", KeypadTag::Digit0, 0, 3, 2);
    c_.point = key("BtnDec", ".", KeypadTag::Point, 2, 3);
}

void PanelBuilder::buildStatusRow(QWidget* parent) {
    QFrame* status =
        Panel(parent, "StatusPnl", {0, 209, 429, 26}, PanelPaint::Face, QFrame::Raised);
    // The power control is a switch button that acts as a button and draws a lamp glyph, so it is
    // tagged Lamp for its colours.
    c_.powerBtn = named(new TOvSwitchButton(status), "PowerBtn");
    c_.powerBtn->setGeometry(2, 2, 87, 22);
    c_.powerBtn->setCaption(QStringLiteral("POWER"));
    c_.powerBtn->setIsButton(true);
    c_.powerBtn->setIsGlyph(true);
    Paint(c_.powerBtn, PanelPaint::Lamp);
    c_.powerBtn->setProperty("tag", Tag::Power);

    // Each indicator is a sunken 54 by 20 bevel with a label inside it. The label starts disabled,
    // so it shows the off colour until other code enables it.
    auto indicator = [&](const char* panel, const char* name, const QString& text, int x) {
        QFrame* bevel = Panel(status, panel, {x, 3, 54, 20}, PanelPaint::Face);
        auto* label = named(new QLabel(text, bevel), name);
        label->setGeometry(1, 1, 52, 18);
        label->setAlignment(Qt::AlignCenter);
        // Lit (enabled) in red to draw attention; greyed otherwise.
        Paint(label, PanelPaint::Indicator);
        label->setEnabled(false);
        return label;
    };
    // Comms sits at 100 and Save at 160; Save's bevel ends at 214, just before the signal button
    // at 222.
    c_.commsLbl = indicator("CommsPnl", "CommsLbl", QStringLiteral("Comms"), 100);
    c_.saveLbl = indicator("SavePnl", "SaveLbl", QStringLiteral("Save"), 160);

    // The speed bar is full, so the signal history's button sits in the free room of this row,
    // drawn like the speed buttons.
    c_.signalBtn = named(new QToolButton(status), "SignalBtn");
    c_.signalBtn->setGeometry(kSignalButtonX, 2, 24, 22);
    c_.signalBtn->setToolTip(QStringLiteral("Signal history"));
    c_.signalBtn->setProperty(kGlyphProperty, QStringLiteral("Sig"));
    Paint(c_.signalBtn, PanelPaint::GlyphTool);
    c_.signalBtn->setIconSize(QSize(22, 12));
    c_.signalBtn->setFocusPolicy(Qt::NoFocus);

    // The recording: a button that is also its red lamp, the elapsed time (or the pre-roll held
    // while armed) and the input's level under it.
    c_.recordBtn = named(new QToolButton(status), "RecordBtn");
    c_.recordBtn->setGeometry(kRecordButtonX, 2, kRecordButtonWidth, 22);
    c_.recordBtn->setCheckable(true);
    Paint(c_.recordBtn, PanelPaint::RecordGlyph);
    c_.recordBtn->setIconSize(QSize(36, 14));
    c_.recordBtn->setFocusPolicy(Qt::NoFocus);
    c_.recordBtn->setToolTip(QStringLiteral("Record (Ctrl+Shift+R)"));
    c_.recordLbl = named(new QLabel(status), "RecordLbl");
    c_.recordLbl->setGeometry(kRecordTextX, 2, kRecordTextWidth, 15);
    c_.recordLbl->setAlignment(Qt::AlignCenter);
    QFont small = c_.recordLbl->font();
    small.setPointSize(7);
    c_.recordLbl->setFont(small);
    Paint(c_.recordLbl, PanelPaint::RecordText);
    c_.recordLevel = named(new QProgressBar(status), "RecordLevel");
    c_.recordLevel->setGeometry(kRecordTextX + 2, 18, kRecordTextWidth - 4, 5);
    // The level bar runs from 0 to kRecordLevelFull, shows no text and starts hidden.
    c_.recordLevel->setRange(0, kRecordLevelFull);
    c_.recordLevel->setTextVisible(false);
    c_.recordLevel->setVisible(false);

    // The tuning buttons (tags 616..619) repeat while held.
    auto tuning = [&](const char* name, const QString& text, int tag, int x, int w) {
        QPushButton* b = button(status, name, text, tag, {x, 2, w, 22});
        b->setAutoRepeat(true);
        return b;
    };
    // The four tuning buttons tile 323 to 427 (22 + 30 + 30 + 22 pixels) and stay inside the
    // 429-pixel row.
    c_.downLBtn = tuning("DownLBtn", QStringLiteral("\u25C0"), 616, 323, 22);
    c_.downBtn = tuning("DownBtn", QStringLiteral("\u25C0\u25C0"), 617, 345, 30);
    c_.upBtn = tuning("UpBtn", QStringLiteral("\u25B6\u25B6"), 618, 375, 30);
    c_.upLBtn = tuning("UpLBtn", QStringLiteral("\u25B6"), 619, 405, 22);
}

// Stores a helpContext number on each control. The same number can mark several controls: 196
// covers all four tuning buttons and 391 the blanker group and both of its boxes.
void PanelBuilder::setHelpContexts() {
    // For Help > Topic Search (F1) on the focused control.
    const std::pair<QWidget*, int> contexts[] = {
        {c_.freqPnl, 456},   {c_.stepLst, 410},  {c_.vfoBtn, 321},   {c_.vfoEqBtn, 323},
        {c_.syncBtn, 381},   {c_.noiseGrp, 391}, {c_.noiseNCB, 391}, {c_.noiseWCB, 391},
        {c_.offsetLst, 417}, {c_.powerBtn, 310}, {c_.downLBtn, 196}, {c_.downBtn, 196},
        {c_.upBtn, 196},     {c_.upLBtn, 196},   {c_.antLst, 331},   {c_.rfLst, 341},
        {c_.agcLst, 351},    {c_.bwLst, 361},    {c_.modeLst, 371}};
    // The widgets listed must already exist; a null pointer here would crash.
    for (const auto& [widget, context] : contexts) widget->setProperty("helpContext", context);
    // All ten digit keys and the point, backspace and Enter keys share help context 500.
    for (QPushButton* key : c_.digits) key->setProperty("helpContext", 500);
    for (QPushButton* key : {c_.point, c_.backspace, c_.enter})
        key->setProperty("helpContext", 500);
}

void PanelBuilder::setAccessibleNames() {
    // What a screen reader says for each control whose face is a glyph, an arrow or nothing.
    const std::pair<QWidget*, const char*> names[] = {
        {c_.openBtn, "Open database"},
        {c_.saveBtn, "Save database"},
        {c_.noiseBtn, "Noise blanker"},
        {c_.notchBtn, "Notch"},
        {c_.tapeBtn, "Tape VOX"},
        {c_.memBtn, "Memory mode"},
        {c_.scanBtn, "Scan mode"},
        {c_.timerBtn, "Timer mode"},
        {c_.commsBtn, "Communications"},
        {c_.swbcBtn, "SWBC stations"},
        {c_.uteBtn, "Utility stations"},
        {c_.bcbBtn, "AM broadcast and CB stations"},
        {c_.findBtn, "Find current frequencies"},
        {c_.usageBtn, "Find frequency usage"},
        {c_.whenBtn, "Full station schedule"},
        {c_.dxBtn, "SWBC programs"},
        {c_.logBtn, "Log entry"},
        {c_.closeBtn, "Close windows"},
        {c_.signalBtn, "Signal history"},
        {c_.recordBtn, "Record"},
        {c_.recordLbl, "Recording time"},
        {c_.recordLevel, "Recording input level"},
        {c_.meter, "S-meter"},
        {c_.freqPnl, "Frequency display"},
        {c_.timePnl, "Clock"},
        {c_.stepLst, "Step, kHz"},
        {c_.offsetLst, "Offset, kHz"},
        {c_.antLst, "Antenna"},
        {c_.rfLst, "RF attenuator or preamplifier"},
        {c_.agcLst, "AGC"},
        {c_.bwLst, "Bandwidth"},
        {c_.modeLst, "Mode"},
        {c_.vfoBtn, "VFO"},
        {c_.vfoEqBtn, "A equals B"},
        {c_.vfoEqLite, "A equals B lamp"},
        {c_.syncBtn, "Synchro"},
        {c_.syncLite, "Synchro lamp"},
        {c_.noiseNCB, "Narrow noise blanker"},
        {c_.noiseWCB, "Wide noise blanker"},
        {c_.stationLst, "Stations on this frequency"},
        {c_.point, "Decimal point"},
        {c_.backspace, "Backspace"},
        {c_.enter, "Enter frequency"},
        {c_.powerBtn, "Power"},
        {c_.downLBtn, "Tune down a small step"},
        {c_.downBtn, "Tune down a step"},
        {c_.upBtn, "Tune up a step"},
        {c_.upLBtn, "Tune up a small step"},
    };
    // NameForScreenReaders applies each name; the pairs cover the controls whose face alone says
    // nothing useful.
    for (const auto& [widget, name] : names) NameForScreenReaders(widget, QLatin1String(name));
    // The frequency's figures stay the label's own text, so that a screen reader hears each new
    // frequency as the label changes; the description says what the figures are.
    c_.freqLbl->setAccessibleDescription(QStringLiteral("Frequency, kHz"));
    // The clock's figures are likewise left as the label's text, and the description names them as
    // the time.
    c_.timeL->setAccessibleDescription(QStringLiteral("Time"));
}

}  // namespace orvane
