/*
 * Fills a shareable global block with the description of a control that has one variety.
 */
#include "controls/ctlkit/dialog_editor.h"

#include "platform/kernel/text.h"

HGLOBAL qv::describeControl(uint16_t version, std::string_view className, std::string_view title,
                            const CTLTYPE& type)
{
    constexpr size_t kBlockSize = 512;
    static_assert(sizeof(CTLINFO) <= kBlockSize);

    const HGLOBAL block = GlobalAlloc(GHND | GMEM_DDESHARE, kBlockSize);
    // A failed allocation skips the filling and returns the null handle. The lock ends with this
    // scope, so the caller receives the block unlocked.
    if (const Locked<CTLINFO> info(block); info) {
        *info = {.version = version, .typeCount = 1, .types = {type}};
        copyText(info->className, className);
        copyText(info->title, title);
    }
    return block;
}
