#pragma once

#include "extensions/kit/modeless_dialog.h"
#include "extensions/kit/services.h"
#include "extensions/processing/combinel/record.h"

namespace qv::combinel {

inline constexpr int kApply = IDOK;

/// Why the list of images is made anew.
enum class Occasion { Activation, ImageClosing };

/// What the two dialogs share: a record, a list of the images that could be the second, and their life.
class OpsDialog {
public:
    /// Opens it with the profile's settings, or activates it if it is open.
    void show();

    /// These two do nothing when it is not open.
    void listImages(Occasion occasion);
    void adopt(const OpsRecord& played);

    kit::ModelessDialog life;

protected:
    OpsDialog(const ui::Dialog& declaration, int listId) : declaration_(declaration), listId_(listId) {}
    ~OpsDialog() = default;

    virtual void readProfile() = 0;
    virtual void writeProfile() const = 0;
    /// `hasSource` is false too when the source is just closing.
    virtual void showAvailability(bool hasSource, Occasion occasion) = 0;
    virtual void showRecord() = 0;
    virtual void takeSetting(int id, LPARAM notification) = 0;
    virtual void apply() const = 0;

    OpsRecord record_;
    std::vector<kit::ShownImage> candidates_;

private:
    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
    void onInitDialog(HWND window);
    void onCommand(int id, LPARAM notification);
    void onDestroy();
    void findCandidates();
    void chooseSecond(size_t index);
    void refresh();

    const ui::Dialog& declaration_;
    int listId_;
};

OpsDialog& operationsDialog();
OpsDialog& backgroundDialog();

/// The client procedure is registered for as long as either dialog is open.
void joinHost();

} // namespace qv::combinel

QV_EXPORT LRESULT OPSCLIENTPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                                LPARAM lParam);
