/*
 * Shows the system's dialog for opening or saving and splits the chosen path into the caller's
 * directory and name. On cancel both buffers stay as they were.
 */
#include "platform/dialogs/file_dialog.h"

#include "common/qvstdfil.h"
#include "common/status.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

using namespace qv;

namespace {

std::string patternIn(std::string_view filter)
{
    // The last pair of parentheses counts: "Color Segment Files (*.RGE)" gives "*.rge". Without a
    // closed pair the pattern is "*".
    const size_t open = filter.rfind('(');
    const size_t close = filter.find(')', open);
    return close == std::string_view::npos ? "*" : lowerCase(filter.substr(open + 1, close - open - 1));
}

std::string_view withoutFinalSeparator(std::string_view directory)
{
    // A path of one character is kept, since a root is nothing but its separator.
    return directory.size() > 1 ? directory.substr(0, directory.size() - 1) : directory;
}

} // namespace

int16_t STDFILEDIALOG(HWND owner, char* directory, char* name, const char* title, const char* filter,
                      int16_t open)
{
    return guarded(int16_t{0}, [&]() -> int16_t {
        FileRequest request{owner, title, directory, name, {{filter, patternIn(filter)}, {"All files", "*"}}};
        if (!(open ? GetOpenFileName(request) : GetSaveFileName(request)))
            return 0;
        // Both buffers must hold kMaxPath characters.
        copyText({directory, kMaxPath}, withoutFinalSeparator(directoryOf(request.path)));
        copyText({name, kMaxPath}, fileNameOf(request.path));
        return 1;
    });
}
