/*
 * Loads a scanner driver, opens its context and passes every request through the driver's single
 * escape entry. Settings are read from the profile right after opening and written back just
 * before closing, so load and unload form a pair around all other calls. The setup and margins
 * dialogs are separate exports, and a driver that lacks them is passed over silently.
 */
#include "acquisition/frontends/scan/scanner_driver.h"
#include "acquisition/frontends/scan/scan_state.h"
#include "acquisition/frontends/scan/scan_texts.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

namespace qv::scan {
namespace {

using Escape = decltype(SCANESCAPE);
using DialogEntry = int16_t(HWND owner, int16_t context, int16_t mode, int32_t reserved);

} // namespace

bool ScannerDriver::load(HWND owner, const std::string& directory, const std::string& file)
{
    unload();
    module_ = Library(LoadLibrary(directory + file));
    if (!module_) {
        showError(owner, kNoDriver);
        return false;
    }
    file_ = file;
    int16_t context = 0;
    // Context 0 is given explicitly, since none is open yet and the default would send the stored
    // one.
    const int16_t answer = escape(SCAN_OPEN, nullptr, &context, 0);
    if (answer < 0) {
        showDriverError(owner, answer);
        // The open failed, so there is no context to close; the module is dropped without
        // SCAN_CLOSE.
        module_.reset();
        file_.clear();
        return false;
    }
    context_ = context;
    // Keeps a copy so that unload, which the destructor also calls, need not go through state().
    profilePath_ = state().profilePath;
    profile(1);
    return true;
}

void ScannerDriver::unload()
{
    if (!module_)
        return;
    // Saving needs the open context and closing needs the module, so this order must stay.
    profile(0);
    escape(SCAN_CLOSE);
    module_.reset();
    context_ = 0;
    file_.clear();
}

bool ScannerDriver::outside() const
{
    return lowerCase(file_) == "nk10.dll";
}

int16_t ScannerDriver::escape(int16_t code, void* in, void* out, int16_t context) const
{
    auto* entry = findExport<Escape>(module_.get(), "ScanEscape");
    return entry ? entry(context < 0 ? context_ : context, code, in, out) : int16_t{-1};
}

ScanCapsHeader ScannerDriver::capabilities(int16_t& answer) const
{
    ScanCapsBlock block{};
    block.header.entries = 1;
    block.entries[0].number = -1;
    answer = escape(SCAN_GETCAPS, nullptr, &block);
    return block.header;
}

int16_t ScannerDriver::attribute(int16_t id) const
{
    int16_t value = 0;
    // A failed call and a value of -1 look the same to the caller.
    return escape(SCAN_GETATTR, &id, &value) == SCAN_OK ? value : int16_t{-1};
}

void ScannerDriver::setupDialog(HWND owner) const
{
    if (auto* entry = findExport<DialogEntry>(module_.get(), "InitSetupDlg"))
        entry(owner, context_, 0, 0);
}

void ScannerDriver::marginsDialog(HWND owner) const
{
    if (auto* entry = findExport<DialogEntry>(module_.get(), "InitMarginsDlg"))
        entry(owner, context_, 1, 0);
}

std::string ScannerDriver::calibrationFile(const std::string& directory) const
{
    return directory + std::string(withoutExtension(file_)) + ".scf";
}

/// The driver keeps its settings in the section named after its file.
void ScannerDriver::profile(int16_t direction) const
{
    // For "tarvel.dll" the section is "tarvel".
    const std::string section(withoutExtension(fileNameOf(file_)));
    ScanProfileRequest request{direction, profilePath_.c_str(), section.c_str()};
    escape(SCAN_PROFILE, &request);
}

} // namespace qv::scan
