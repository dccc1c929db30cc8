/*
 * Runs the modeless dialog in which the named areas are listed, added, deleted, renamed, set,
 * saved and loaded. Commands that change the list go on to showAreas, which fills the list box
 * anew and ends in refreshButtons, where the buttons and the name field are matched to the
 * selection and the host's state. While the dialog is open, followHost also refreshes or disables
 * buttons as the host reports changes. An index in the list box is used as the index of an area,
 * so both must keep the same order.
 */
#include "extensions/processing/arz/manager_dialog.h"

#include "extensions/kit/client.h"
#include "extensions/kit/file_choice.h"
#include "extensions/kit/number_field.h"
#include "extensions/processing/arz/area_list.h"
#include "extensions/processing/arz/arz.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "platform/user/mdi.h"

namespace qv::arz {
namespace {

using namespace ui;

enum Control { kList = 101, kAdd = 102, kDelete = 103, kName = 104, kSet = 105, kSave = 106, kLoad = 107 };

constexpr const char* kTitle = "Arz Manager";
// A label and a pattern, each ended by a zero; the literal's own final zero closes the list.
constexpr const char* kListFiles = "(*.ARZ)\0*.arz\0";
/// Below the filter dialog, with which it is often used.
constexpr int kCaptionsDown = 17;

// clang-format off
const Dialog declaration{100, kTitle, Row{
    Column{Button{kAdd, "Add >>"}, Button{kDelete, "Del. <<"}, Button{kSet, "Set <<"},
           Spacer{},
           Button{kSave, "Save..."}, Button{kLoad, "Load..."},
           Spacer{},
           Button{IDOK, "Close"}},
    Column{List{kList, Chars{26, 10}, Stretch},
           Row{Label{"Name:"}, Custom{kName, NUMBRELWCLASS, Style{NUMS_TEXT | NUMS_NOSPIN}, Chars{20}, Stretch}}}}};
// clang-format on

kit::Client client{ARZCLIENTPROC};
kit::FileChoice listFile{.name = "untitled.arz"};
/// The buttons are refreshed after every service, which must not disturb the typing.
bool typingName = false;

LRESULT tell(Control control, uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(managerDialog.window(), control, message, wParam, lParam);
}

std::optional<size_t> selectedArea()
{
    // LB_GETCURSEL gives -1 when nothing is selected, which becomes a huge size_t and fails the
    // test below.
    const auto index = static_cast<size_t>(tell(kList, LB_GETCURSEL));
    return index < namedAreas().size() ? std::optional(index) : std::nullopt;
}

bool hasActiveArea()
{
    ArzAreaDef active{};
    kit::request(SVC_GETAREA, toParam(&active));
    return active.shape != ARZSHAPE_NONE;
}

void refreshButtons()
{
    const HWND dialog = managerDialog.window();
    const std::optional<size_t> selected = selectedArea();
    // Besides a selection, setting needs an active window to receive the area.
    enableItem(dialog, kSet, selected && kit::activeWindow());
    enableItem(dialog, kDelete, selected.has_value());
    if (!typingName)
        tell(kName, NUMM_SETVALUE, 0, toParam(selected ? namedAreas()[*selected].name.c_str() : ""));
    enableItem(dialog, kSave, !namedAreas().empty());
    enableItem(dialog, kAdd, hasActiveArea());
}

void complain(const std::string& text)
{
    MessageBox(managerDialog.window(), text, kTitle, MB_OK);
}

bool isWantedAgain(const NamedArea& twin)
{
    const std::string question = formatText("New Arz Same As %s. Add ?", twin.name.c_str());
    // A message box disables only its owner, here the dialog, so the main window is shut off by
    // hand while the question stands.
    EnableWindow(kit::mainWindow(), false);
    const int answer = MessageBox(managerDialog.window(), question, kTitle, MB_YESNO | MB_ICONQUESTION);
    EnableWindow(kit::mainWindow(), true);
    managerDialog.activate();
    return answer == IDYES;
}

void addAsking()
{
    std::optional<NamedArea> area = activeArea();
    if (!area)
        return;
    const std::span<const NamedArea> others = namedAreas();
    // Names do not count, but the order of the points does: the same polygon begun at another
    // corner is no twin.
    const auto twin = std::ranges::find_if(others, [&](const NamedArea& other) {
        return other.shape == area->shape && other.points == area->points;
    });
    if (twin != others.end() && !isWantedAgain(*twin))
        return;
    addArea(std::move(*area));
    showAreas(0);
}

void takeTypedName()
{
    // With room for the rest of a character at the cut, so that it can be dropped whole.
    std::array<char, kLongestName + 2> typed{};
    tell(kName, NUMM_GETVALUE, typed.size(), toParam(typed.data()));
    const std::optional<size_t> selected = selectedArea();
    if (findArea(typed.data())) {
        complain("This name is already in use");
        // Puts the selected area's name back in the field, which works because typingName is
        // already false here.
        refreshButtons();
    } else if (selected) {
        renameArea(*selected, typed.data());
        showAreas(selected);
    }
}

void saveAsking()
{
    // A cancelled choice writes and records nothing.
    if (!listFile.askToSave(managerDialog.window(), "Save Arz List", kListFiles))
        return;
    if (!saveAreas(listFile.path()))
        complain("Cannot write " + listFile.path() + ": " + lastFileError() + ".");
    recordCommand(ARZSAVE, listFile.path());
}

void loadAsking()
{
    if (!listFile.askToOpen(managerDialog.window(), "Load Arz List", kListFiles))
        return;
    if (!loadAreas(listFile.path()))
        complain("No areas can be read from " + listFile.path() + ".");
    // Done after a failed load as well, so that the dialog matches whatever the list now holds.
    showAreas();
    recordCommand(ARZLOAD, listFile.path());
}

void onCommand(int id, int notification)
{
    // Delete and Set are tested against the selection here too, and do nothing without one.
    const std::optional<size_t> selected = selectedArea();
    if (id == IDOK || id == IDCANCEL) {
        managerDialog.destroy();
    } else if (id == kList && notification == LBN_SELCHANGE) {
        refreshButtons();
    } else if (id == kAdd) {
        addAsking();
    } else if (id == kDelete && selected) {
        deleteArea(*selected);
        showAreas(0);
    } else if (id == kSet && selected) {
        setArea(*selected);
    } else if (id == kSave) {
        saveAsking();
    } else if (id == kLoad) {
        loadAsking();
    } else if (id == kName) {
        // Any other notification from the field ends the typing. This must be set before
        // takeTypedName, since refreshButtons leaves the field alone while it is true.
        typingName = notification == NUMN_EDITBEGIN;
        if (notification == NUMN_EDITEND)
            takeTypedName();
    }
}

void onInitDialog(HWND dialog)
{
    // Comes first, because tell and showAreas reach the controls through managerDialog.
    managerDialog.onInitDialog(dialog);
    // The flag outlives a dialog, so it could still be true from an earlier one.
    typingName = false;
    // By itself the field takes only as much as a number needs.
    SendMessage(GetWindow(GetDlgItem(dialog, kName), GW_CHILD), EM_LIMITTEXT, kLongestName);
    kit::placeAtRightEdge(dialog, kCaptionsDown);
    showAreas();
    client.join();
    recordCommand(ARZSHOWDLG);
}

void onDestroy()
{
    managerDialog.onDestroy();
    client.leave();
    recordCommand(ARZHIDEDLG);
}

void followHost(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The ellipse tool sends this service without a rectangle at a press. The refresh waits for
    // the one that carries the finished change.
    const bool changeHasOnlyBegun = wParam == SVC_AREACHANGED && lParam == 0;
    if (message == WM_ENABLE) {
        managerDialog.enable(wParam != 0);
    } else if ((message == WM_MDIACTIVATE && wParam != 0) ||
               (message == HOSTN_SERVICE && !changeHasOnlyBegun)) {
        refreshButtons();
    } else if (message == HOSTN_IMAGESCHANGED) {
        // Both stay disabled until a later service or the activation of a window leads to
        // refreshButtons.
        enableItem(managerDialog.window(), kSet, false);
        enableItem(managerDialog.window(), kAdd, false);
    } else if (message == HOSTN_CLOSING) {
        managerDialog.destroy();
    }
}

} // namespace

kit::ModelessDialog managerDialog;

void openManager()
{
    managerDialog.open(declaration, DLGARZMGR);
}

void showAreas(std::optional<size_t> selected)
{
    if (!managerDialog.isOpen())
        return;
    // Read before the reset, which loses the scroll position.
    const auto top = static_cast<WPARAM>(tell(kList, LB_GETTOPINDEX));
    tell(kList, LB_RESETCONTENT);
    for (const NamedArea& area : namedAreas())
        tell(kList, LB_ADDSTRING, 0, toParam(area.name.c_str()));
    if (selected) {
        tell(kList, LB_SETTOPINDEX, top);
        // Selecting 0 in an empty list, as after the last area is deleted, selects nothing, and
        // refreshButtons then finds no selection.
        tell(kList, LB_SETCURSEL, static_cast<WPARAM>(*selected));
    }
    // A selection set by message sends no LBN_SELCHANGE, so the refresh has to be made here.
    refreshButtons();
}

} // namespace qv::arz

using namespace qv::arz;

LRESULT DLGARZMGR(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog(window);
        return 1;
    case WM_ACTIVATE:
        managerDialog.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        // wParam is the control's id alone, and the notification is in the upper half of lParam.
        onCommand(wParam, HIWORD(lParam));
        return 1;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return 0;
    }
}

LRESULT ARZCLIENTPROC(HWND /*window*/, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message,
                      WPARAM wParam, LPARAM lParam)
{
    if (managerDialog.isOpen())
        followHost(message, wParam, lParam);
    return 0;
}
