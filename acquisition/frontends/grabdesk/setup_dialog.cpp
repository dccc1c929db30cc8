// `DLGSETUP`, the camera options: one row for each setting that the board offers, whose control changes
// the driver at once; and `QVACQSETUP`, which runs it.

#include "acquisition/frontends/grabdesk/board.h"
#include "acquisition/frontends/grabdesk/camera_settings.h"
#include "acquisition/frontends/grabdesk/capture_dialog.h"
#include "acquisition/frontends/grabdesk/controls.h"
#include "acquisition/frontends/grabdesk/settings.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "common/image.h"
#include "common/utility.h"
#include "extensions/kit/number_field.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/text.h"
#include "platform/user/window.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qv::grabdesk {
namespace {

/// A row of the options list: what it shows and which control changes it.
enum class Row {
    VideoStandard,
    Channel,
    Contrast,
    Brightness,
    Genlock,
    Trigger,
    Hue,
    Saturation,
    Gains,
    TwoMonitor,
    Voltages,
    // Added only when the board offers at least two kinds of camera to choose from.
    Camera,
    // Has no capability bit; it is added when the board gives colour.
    Gray
};

// The state of the open options dialog, which the functions below share instead of passing a
// window and a record along.
struct Setup {
    HWND window{};
    // The caller's record, changed in place while the dialog runs, so it must outlive the dialog.
    AcqSettings* record = nullptr;
    // The record as it was before the driver's values were read into it; Cancel puts it back.
    AcqSettings saved{};
    // Runs parallel to the strings of the combo kOptionRows: the same index means the same row in
    // both.
    std::vector<Row> rows;
    // The row whose controls are visible, empty while none is.
    std::optional<Row> shown;
};

// There is one, so only one options dialog can be open at a time. It is filled by open and emptied
// on WM_DESTROY.
Setup setup;

constexpr int kFieldTop = 72;
constexpr int kComboTop = 80;
constexpr int kLabelTop = 65;
constexpr int kNoteTop = 50;
constexpr int kColumnIndent = 10;

// Valid only between open and WM_DESTROY; outside that the pointer is null.
AcqSettings& record()
{
    return *setup.record;
}

const char* onOff(int16_t value)
{
    return text(value ? kEnabled : kDisabled);
}

// The names stand in the order of the camera numbers 0 to 3. Any other number gives an empty
// string, by which buildRows leaves out the camera row.
const char* cameraName(int16_t camera)
{
    constexpr Text kNames[] = {kComposite, kRgb, kSVideo, kDigital};
    return camera >= 0 && camera < 4 ? text(kNames[camera]) : "";
}

// Most of these texts are formats that take the record's values; the video standard and the camera
// are a label with a name appended. The values must be in the record before the row is written.
std::string rowText(Row row)
{
    const AcqSettings& settings = record();
    switch (row) {
    case Row::VideoStandard:
        return std::string(text(kVideoStandardRow)) + text(settings.videoStandard ? kPal : kNtsc);
    case Row::Channel:
        return formatText(text(kChannelRow), settings.channel);
    case Row::Contrast:
        return formatText(text(kContrastRow), settings.gain);
    case Row::Brightness:
        return formatText(text(kBrightnessRow), settings.offset);
    case Row::Genlock:
        return formatText(text(kGenlockRow), onOff(settings.genlock));
    case Row::Trigger:
        return formatText(text(kTriggerRow), onOff(settings.externalTrigger));
    case Row::Hue:
        return formatText(text(kHueRow), settings.hue);
    case Row::Saturation:
        return formatText(text(kSaturationRow), settings.saturation);
    case Row::Gains:
        return formatText(text(kGainsRow), settings.gains[0], settings.gains[1], settings.gains[2]);
    case Row::TwoMonitor:
        return formatText(text(kTwoMonitorRow), onOff(settings.twoMonitorLive));
    case Row::Voltages:
        return formatText(text(kVoltageRow), settings.voltages[0], settings.voltages[1]);
    case Row::Camera:
        return std::string(text(kCameraRow)) + cameraName(settings.camera);
    case Row::Gray:
        return formatText(text(kGrayRow), onOff(settings.gray));
    }
    return {};
}

/// The controls of a row, the first of them the one that takes the focus.
std::vector<int> controlsOf(Row row)
{
    // Fields come first and their labels follow in the same order, because showRow splits the
    // lists of several fields by position.
    switch (row) {
    case Row::VideoStandard:
        return {kVideoStandard, kVideoStandardLabel};
    case Row::Channel:
        return {kChannel};
    case Row::Contrast:
        return {kContrast};
    case Row::Brightness:
        return {kBrightness};
    case Row::Genlock:
        return {kGenlock};
    case Row::Trigger:
        return {kTrigger};
    case Row::Hue:
        return {kHue};
    case Row::Saturation:
        return {kSaturation};
    case Row::Gains:
        return {kRed, kGreen, kBlue, kRedLabel, kGreenLabel, kBlueLabel};
    case Row::TwoMonitor:
        return {kTwoMonitor};
    case Row::Voltages:
        return {kLowerVoltage, kUpperVoltage, kLowerLabel, kUpperLabel};
    case Row::Camera:
        return {kCamera, kCameraLabel};
    case Row::Gray:
        return {kGray};
    }
    return {};
}

HWND item(int id)
{
    return GetDlgItem(setup.window, id);
}

// Moves a control without changing its size, and makes it visible.
void place(int id, int x, int y)
{
    const RECT rect = rectInParent(item(id));
    MoveWindow(item(id), x, y, widthOf(rect), heightOf(rect));
    ShowWindow(item(id), SW_SHOW);
}

int widthOfControl(int id)
{
    return widthOf(rectInParent(item(id)));
}

// A control 80 wide in a client area of 300 goes to 150 - 40 = 110.
void placeCentred(int id, int y)
{
    place(id, widthOf(clientRect(setup.window)) / 2 - widthOfControl(id) / 2, y);
}

// Needs at least one field and a label for each. In a client area of 300, three fields get columns
// of 100 and stand at 10, 110 and 210, their labels at 20, 120 and 220.
void placeColumns(std::span<const int> fields, std::span<const int> labels)
{
    const int columnWidth = widthOf(clientRect(setup.window)) / static_cast<int>(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const int x = static_cast<int>(i) * columnWidth + kColumnIndent;
        place(fields[i], x, kComboTop);
        place(labels[i], x + kColumnIndent, kLabelTop);
    }
}

void placeCombo(int combo, int label)
{
    placeCentred(combo, kComboTop);
    // Reads the combo's new position, so the combo has to be placed first.
    place(label, rectInParent(item(combo)).left + 5, kLabelTop);
}

// Hides the controls of the shown row, if there is one, and the live note, which belongs to no
// row's list.
void hideRow()
{
    if (setup.shown) {
        for (const int id : controlsOf(*setup.shown))
            ShowWindow(item(id), SW_HIDE);
    }
    ShowWindow(item(kLiveNote), SW_HIDE);
    setup.shown.reset();
}

void showRow(Row row)
{
    hideRow();
    setup.shown = row;
    // Kept in a variable because the spans below point into it.
    const std::vector<int> controls = controlsOf(row);
    if (row == Row::Gains)
        placeColumns(std::span(controls).first(3), std::span(controls).subspan(3));
    else if (row == Row::Voltages)
        placeColumns(std::span(controls).first(2), std::span(controls).subspan(2));
    else if (row == Row::Camera || row == Row::VideoStandard)
        placeCombo(controls[0], controls[1]);
    else
        placeCentred(controls[0], kFieldTop);
    // The video standard and the two-monitor switch are locked while the live image runs, and a
    // note is shown above them. The same call unlocks them when the row is shown without a live
    // image.
    const bool live = dialog().live;
    if (row == Row::VideoStandard || row == Row::TwoMonitor) {
        EnableWindow(item(controls[0]), !live);
        if (live)
            placeCentred(kLiveNote, kNoteTop);
    }
}

/// What the driver holds now; a setting that it does not tell keeps the record's value.
void takeDriverValue(int16_t code, int16_t& field)
{
    const int16_t value = current(code);
    if (value != -1)
        field = value;
}

template <size_t kCount>
void takeDriverValues(int16_t code, int16_t (&fields)[kCount])
{
    // The query writes into a copy, so a refused one leaves the record's values as they were.
    int16_t values[kCount];
    std::ranges::copy(fields, values);
    if (ACQCONTROL(static_cast<int16_t>(ACQC_QUERY | code), 0, values) != -1)
        std::ranges::copy(values, fields);
}

// Makes the record agree with the driver before the controls and rows are filled from it. This
// overwrites what the caller passed, which is why open saves a copy first.
void readDriver()
{
    AcqSettings& settings = record();
    for (const PlainSetting& setting : kPlainSettings)
        takeDriverValue(setting.code, settings.*setting.field);
    takeDriverValue(ACQC_CONTRAST, settings.gain);
    takeDriverValue(ACQC_BRIGHTNESS, settings.offset);
    takeDriverValue(ACQC_HUE, settings.hue);
    takeDriverValue(ACQC_SATURATION, settings.saturation);
    takeDriverValues(ACQC_VOLTAGE, settings.voltages);
    takeDriverValues(ACQC_RGBGAIN, settings.gains);
}

void setNumber(int id, int value, int highest)
{
    kit::setNumber(setup.window, id, value, 0, highest);
}

void setCheck(int id, int16_t value)
{
    CheckDlgButton(setup.window, id, value != 0);
}

/// Each capability in rising order of its bit, with the row that it adds.
struct Capability {
    uint16_t bit;
    // Empty for a capability that adds no row of its own, such as a camera or the driver's
    // configuration.
    std::optional<Row> row;
    // The camera number to add to the camera combo, or -1 when the capability is no camera.
    int16_t camera = -1;
};

// This order is also the order of the rows on screen, and the record's setupRow is an index into
// them. On a board that offers only channel, contrast and hue, setupRow 2 means hue.
constexpr Capability kCapabilities[] = {
    {ACQCAP_COMPOSITE, {}, kCompositeCamera}, {ACQCAP_RGB, {}, kRgbCamera},
    {ACQCAP_SVIDEO, {}, kSVideoCamera},       {ACQCAP_VIDEOSTD, Row::VideoStandard},
    {ACQCAP_CHANNEL, Row::Channel},           {ACQCAP_CONTRAST, Row::Contrast},
    {ACQCAP_BRIGHTNESS, Row::Brightness},     {ACQCAP_GENLOCK, Row::Genlock},
    {ACQCAP_EXTTRIGGER, Row::Trigger},        {ACQCAP_CONFIGURE, {}},
    {ACQCAP_DIGITAL, {}, kDigitalCamera},     {ACQCAP_HUE, Row::Hue},
    {ACQCAP_SATURATION, Row::Saturation},     {ACQCAP_RGBGAIN, Row::Gains},
    {ACQCAP_TWOMONITOR, Row::TwoMonitor},     {ACQCAP_VOLTAGE, Row::Voltages},
};

// Fills the controls from the record, so it follows readDriver. The video standards are appended,
// so their combo must have been emptied before.
void setUpControls()
{
    const AcqSettings& settings = record();
    for (const char* name : {text(kNtsc), text(kPal)})
        SendDlgItemMessage(setup.window, kVideoStandard, CB_ADDSTRING, 0, toParam(name));
    // NTSC is entry 0 and PAL entry 1, the values that chooseStandard stores from the selection.
    SendDlgItemMessage(setup.window, kVideoStandard, CB_SETCURSEL, settings.videoStandard ? 1 : 0);
    setNumber(kChannel, settings.channel, 3);
    setNumber(kContrast, settings.gain, 100);
    setNumber(kBrightness, settings.offset, 100);
    setCheck(kGenlock, settings.genlock);
    setCheck(kTrigger, settings.externalTrigger);
    setNumber(kHue, settings.hue, 100);
    setNumber(kSaturation, settings.saturation, 100);
    setNumber(kRed, settings.gains[0], 100);
    setNumber(kGreen, settings.gains[1], 100);
    setNumber(kBlue, settings.gains[2], 100);
    setCheck(kTwoMonitor, settings.twoMonitorLive);
    setNumber(kLowerVoltage, settings.voltages[0], 255);
    setNumber(kUpperVoltage, settings.voltages[1], 255);
    setCheck(kGray, settings.gray);
}

void addCamera(int16_t camera)
{
    const auto index =
        SendDlgItemMessage(setup.window, kCamera, CB_ADDSTRING, 0, toParam(cameraName(camera)));
    // The offered cameras may skip numbers, so each entry carries its own: with composite and
    // digital only, entry 1 holds 3.
    SendDlgItemMessage(setup.window, kCamera, CB_SETITEMDATA, static_cast<WPARAM>(index), camera);
    if (camera == record().camera)
        SendDlgItemMessage(setup.window, kCamera, CB_SETCURSEL, static_cast<WPARAM>(index));
}

// Adds to the vector and to the combo together, which keeps their indices equal.
void addRow(Row row)
{
    setup.rows.push_back(row);
    SendDlgItemMessage(setup.window, kOptionRows, CB_ADDSTRING, 0, toParam(rowText(row).c_str()));
}

// Builds the dialog's contents anew: values from the driver, controls, then the rows that the
// board offers. It runs at opening and again after a change of camera or video standard or the
// driver's own configuration, since values and capabilities may differ afterwards.
void buildRows()
{
    // Has to come before the rows change, as it hides by the row shown until now.
    hideRow();
    readDriver();
    for (const int combo : {kOptionRows, kCamera, kVideoStandard})
        SendDlgItemMessage(setup.window, combo, CB_RESETCONTENT);
    setup.rows.clear();
    setUpControls();
    const auto offered = static_cast<uint16_t>(ask(ACQC_CAPS));
    for (const Capability& capability : kCapabilities) {
        if (!(offered & capability.bit))
            continue;
        if (capability.row)
            addRow(*capability.row);
        if (capability.camera >= 0)
            addCamera(capability.camera);
        if (capability.bit == ACQCAP_CONFIGURE)
            EnableWindow(item(kConfigure), true);
    }
    // hideRow reaches only the row that was shown; the gain controls are hidden here in any case.
    for (const int id : controlsOf(Row::Gains))
        ShowWindow(item(id), SW_HIDE);
    // A single camera leaves nothing to choose, and a camera number without a name could not be
    // written in the row.
    if (SendDlgItemMessage(setup.window, kCamera, CB_GETCOUNT) >= 2 &&
        cameraName(record().camera)[0] != '\0') {
        UTLCOMBOSETUP(item(kCamera));
        addRow(Row::Camera);
    }
    if (boardIsColour())
        addRow(Row::Gray);
    UTLCOMBOSETUP(item(kVideoStandard));
    UTLCOMBOSETUP(item(kOptionRows));
    if (setup.rows.empty())
        return;
    AcqSettings& settings = record();
    // The index comes from the profile or from an earlier list and may not fit this one: 9 with
    // six rows becomes 0.
    if (settings.setupRow < 0 || static_cast<size_t>(settings.setupRow) >= setup.rows.size())
        settings.setupRow = 0;
    SendDlgItemMessage(setup.window, kOptionRows, CB_SETCURSEL, static_cast<WPARAM>(settings.setupRow));
    showRow(setup.rows[static_cast<size_t>(settings.setupRow)]);
}

// Renews the text of a row after its value changed; a row that the board does not offer is passed
// over. The text is replaced by deleting and inserting, which loses the selection, so that is set
// again. CB_SETCURSEL sends no CBN_SELCHANGE, so the shown controls stay as they are.
void rewriteRow(Row row)
{
    const auto found = std::ranges::find(setup.rows, row);
    if (found == setup.rows.end())
        return;
    const auto index = static_cast<WPARAM>(found - setup.rows.begin());
    const HWND rows = item(kOptionRows);
    const auto selected = SendMessage(rows, CB_GETCURSEL);
    SendMessage(rows, CB_DELETESTRING, index);
    SendMessage(rows, CB_INSERTSTRING, index, toParam(rowText(row).c_str()));
    SendMessage(rows, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

void open(HWND window, AcqSettings* settings)
{
    // Comes first, because item and record work through this state, and the copy has to be taken
    // before buildRows reads the driver into the record.
    setup = Setup{window, settings, *settings};
    const RECT panel = rectInParent(item(kPanel));
    // Repeats the panel's left and top margins on the right and at the bottom: a panel from 10 to
    // 310 gives a client width of 320. AdjustWindowRect then adds the window's frame and caption.
    RECT frame = makeRect(0, 0, panel.right + panel.left, panel.bottom + panel.top);
    AdjustWindowRect(&frame, windowStyle(window), false);
    const RECT where = windowRect(window);
    MoveWindow(window, where.left, where.top, widthOf(frame), heightOf(frame));
    std::array<char, 256> name{};
    ACQCONTROL(ACQC_NAME, 0, name.data());
    // The array starts as zeros and ends in one, so the title is terminated whether the driver
    // writes nothing or fills all 256 bytes.
    name.back() = '\0';
    SetWindowText(window, std::string(text(kOptionsFor)) + name.data());
    buildRows();
}

int16_t numberOf(int id)
{
    return kit::wholeNumberIn(setup.window, id);
}

// Stores a new number in the record, hands it to the driver and renews the row's text. Numbers of
// controls not listed here are ignored.
void changeNumber(int id)
{
    AcqSettings& settings = record();
    switch (id) {
    case kContrast:
        settings.gain = numberOf(id);
        // The field shows what setOrTakeDriver returns, which can differ from the number entered
        // when the driver refuses it.
        kit::setNumber(setup.window, id, setOrTakeDriver(ACQC_CONTRAST, settings.gain));
        return rewriteRow(Row::Contrast);
    case kBrightness:
        settings.offset = numberOf(id);
        kit::setNumber(setup.window, id, setOrTakeDriver(ACQC_BRIGHTNESS, settings.offset));
        return rewriteRow(Row::Brightness);
    case kChannel:
        settings.channel = numberOf(id);
        setOption(ACQC_CHANNEL, settings.channel);
        return rewriteRow(Row::Channel);
    case kHue:
        settings.hue = numberOf(id);
        setOption(ACQC_HUE, settings.hue);
        return rewriteRow(Row::Hue);
    case kSaturation:
        settings.saturation = numberOf(id);
        setOption(ACQC_SATURATION, settings.saturation);
        return rewriteRow(Row::Saturation);
    case kRed:
    case kGreen:
    case kBlue:
        // Red, green and blue are gains 0, 1 and 2. The driver takes the three together, so a
        // change of one pushes the whole record's gains.
        settings.gains[id == kRed ? 0 : id == kGreen ? 1 : 2] = numberOf(id);
        pushGains(settings);
        return rewriteRow(Row::Gains);
    case kLowerVoltage:
    case kUpperVoltage:
        settings.voltages[id == kLowerVoltage ? 0 : 1] = numberOf(id);
        pushVoltages(settings);
        return rewriteRow(Row::Voltages);
    default:
        return;
    }
}

void changeSwitch(int id)
{
    AcqSettings& settings = record();
    // Reduces any checked state to 1, the value that the record keeps for a switch that is on.
    const auto checked = static_cast<int16_t>(IsDlgButtonChecked(setup.window, id) ? 1 : 0);
    switch (id) {
    case kGenlock:
        settings.genlock = checked;
        setOption(ACQC_GENLOCK, checked);
        return rewriteRow(Row::Genlock);
    case kTrigger:
        settings.externalTrigger = checked;
        return rewriteRow(Row::Trigger);
    case kGray:
        settings.gray = checked;
        setOption(ACQC_GRAY8, checked);
        return rewriteRow(Row::Gray);
    case kTwoMonitor:
        settings.twoMonitorLive = checked;
        return rewriteRow(Row::TwoMonitor);
    default:
        return;
    }
}

void chooseRow()
{
    const auto chosen = SendDlgItemMessage(setup.window, kOptionRows, CB_GETCURSEL);
    // CB_GETCURSEL gives -1 when nothing is selected.
    if (chosen < 0 || static_cast<size_t>(chosen) >= setup.rows.size())
        return;
    // Remembered so that buildRows shows the same row again, and writeProfile keeps it for a later
    // call.
    record().setupRow = static_cast<int16_t>(chosen);
    showRow(setup.rows[static_cast<size_t>(chosen)]);
}

void chooseCamera()
{
    const auto chosen = SendDlgItemMessage(setup.window, kCamera, CB_GETCURSEL);
    if (chosen < 0)
        return;
    // Takes the camera number from the entry's data, as its index depends on which cameras are
    // offered.
    record().camera = static_cast<int16_t>(SendDlgItemMessage(setup.window, kCamera, CB_GETITEMDATA, chosen));
    setOption(ACQC_CAMERA, record().camera);
    buildRows();
}

void chooseStandard()
{
    const auto chosen = SendDlgItemMessage(setup.window, kVideoStandard, CB_GETCURSEL);
    if (chosen < 0)
        return;
    record().videoStandard = static_cast<int16_t>(chosen);
    setOption(ACQC_VIDEOSTD, record().videoStandard);
    buildRows();
}

// The control's number comes in wParam and its notification in the high word of lParam, the 16-bit
// packing of WM_COMMAND.
void command(int id, LPARAM lParam)
{
    const int notification = HIWORD(lParam);
    switch (id) {
    case kOptionRows:
        if (notification == CBN_SELCHANGE)
            chooseRow();
        return;
    case kCamera:
        if (notification == CBN_SELCHANGE)
            chooseCamera();
        return;
    case kVideoStandard:
        if (notification == CBN_SELCHANGE)
            chooseStandard();
        return;
    case kGenlock:
    case kTrigger:
    case kGray:
    case kTwoMonitor:
        if (notification == BN_CLICKED)
            changeSwitch(id);
        return;
    case kConfigure:
        ACQCONTROL(ACQC_CONFIGURE, static_cast<int16_t>(setup.window.value), nullptr);
        // The driver's configuration may have changed settings behind the record, so everything is
        // read again.
        buildRows();
        return;
    case IDOK:
        EndDialog(setup.window, 1);
        return;
    // Restores the record only. The driver still holds what was tried out until QVACQSETUP pushes
    // the restored record after the dialog has ended.
    case IDCANCEL:
        *setup.record = setup.saved;
        EndDialog(setup.window, 0);
        return;
    default:
        // Other controls matter only when they are number fields with a new value.
        if (kit::isNewNumber(lParam))
            changeNumber(id);
        return;
    }
}

/// After confirmed options, the current image can take a frame when its class is what the board gives now.
void offerCurrentImage(HWND dialog, AcqSettings& settings)
{
    const PixelType type = Image(ImageId{settings.image}).type();
    // With gray on, the image must not be RGB; with gray off, it must be. An 8-bit image thus
    // stays available after switching gray on, while an RGB one does not. Enabling the button
    // leaves the chosen destination alone.
    if ((settings.gray && type != IMT_RGB) || (!settings.gray && type == IMT_RGB)) {
        EnableWindow(GetDlgItem(dialog, kCurrentButton), true);
        return;
    }
    // The record and both buttons change together, so the dialog does not show a destination that
    // the record no longer has.
    settings.destination = kNewImage;
    CheckDlgButton(dialog, kCurrentButton, false);
    EnableWindow(GetDlgItem(dialog, kCurrentButton), false);
    CheckDlgButton(dialog, kNewButton, true);
}

} // namespace
} // namespace qv::grabdesk

using namespace qv::grabdesk;

// Handles WM_INITDIALOG without comparing windows, because open is what sets setup.window. Later
// messages count only for that window; a result of 0 leaves a message to the default handling.
LRESULT DLGSETUP(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        open(window, qv::pointerFrom<AcqSettings>(lParam));
        return 1;
    }
    if (message == WM_COMMAND && window == setup.window) {
        command(wParam, lParam);
        return 1;
    }
    // Drops the pointer to the caller's record along with the rest of the state.
    if (message == WM_DESTROY && window == setup.window)
        setup = Setup{};
    return 0;
}

// Returns 0 on every path, so the outcome shows in the record and in the calling dialog's buttons,
// not in the result.
int16_t QVACQSETUP(HWND dialog, AcqSettings* settings)
{
    if (!settings)
        return 0;
    // Kept from before the dialog, which writes into the same record, to see afterwards whether
    // gray was switched.
    const int16_t gray = settings->gray;
    // Anything but 1 is a cancel or a dialog that could not be opened. The record then holds its
    // earlier settings, and pushing them undoes what the controls had changed on the driver.
    if (DialogBoxParam(qv::thisModule(), "DLG_SETUP", dialog, DLGSETUP, qv::toParam(settings)) != 1) {
        SETCAMERAOPTIONS(settings);
        return 0;
    }
    // Only a change of gray on a colour board can alter which images fit, and an image number
    // below 0 means there is none whose type could be asked.
    if (settings->gray != gray && boardIsColour() && settings->image >= 0)
        offerCurrentImage(dialog, *settings);
    return 0;
}
