// `SCANESCAPE` and the module's entries: the busy rule, the current context and the dispatch to the engine.
#include "acquisition/scanners/framework/driver.h"
#include "acquisition/scanners/framework/margin_control.h"
#include "platform/machine/ports.h"
#include "platform/user/input.h"

#include <algorithm>
#include <cstring>

namespace qv::scanners {
namespace {

int16_t read16(const void* in)
{
    int16_t value = 0;
    std::memcpy(&value, in, sizeof value);
    return value;
}

void write16(void* out, int16_t value)
{
    std::memcpy(out, &value, sizeof value);
}

bool older(const Driver& state)
{
    return state.engine.description().family == Family::B;
}

/// The bytes of the information block that the caller sees: the older family has no custom page.
size_t blockSize(const Driver& state)
{
    return older(state) ? sizeof(ScanInfoBlock) - 2 * sizeof(int16_t) : sizeof(ScanInfoBlock);
}

// The current context is saved first, 0 meaning that there is none. A missing `in` reaches the
// contexts as a null block, and `out` is written even when opening fails, with 0 unless the
// contexts set another handle.
int16_t open(Driver& state, int16_t handle, const void* in, void* out)
{
    if (state.contexts.current() != 0)
        state.contexts.saveCurrent();
    ScanInfoBlock saved{};
    if (in) {
        // The older family's caller passes a block two words shorter, so the copy below leaves the
        // page size unset instead of reading past the caller's data.
        saved.pageWidth = saved.pageHeight = SCAN_UNSET;
        std::memcpy(&saved, in, blockSize(state));
    }
    int16_t opened = 0;
    const int16_t result = state.contexts.open(handle, in ? &saved : nullptr, opened);
    if (out)
        write16(out, opened);
    // The older family's new context carries its information from the start.
    if (result == SCAN_OK && older(state))
        if (ScanInfoBlock* block = state.contexts.valid(opened))
            computeInfo(state.engine, *block);
    return result;
}

int16_t information(Driver& state, int16_t handle, void* out)
{
    ScanInfoBlock* block = state.contexts.valid(handle);
    if (!block)
        return SCANERR_BADCONTEXT;
    // The engine holds the current context's attributes, which may be newer than its block, so
    // they are saved before the block is read.
    const bool current = handle == state.contexts.current();
    if (current)
        state.contexts.saveCurrent();
    if (const int16_t prepared = state.engine.prepareCapabilities(); prepared != SCAN_OK)
        return prepared;
    const int16_t result = computeInfo(state.engine, *block);
    if (result != SCAN_OK)
        return result;
    // `computeInfo` may have rewritten the window for a custom page; without this copy the engine
    // would go on with the old edges, and a later save would bring them back.
    if (current)
        std::copy_n(block->attributes, SCANATTR_RIGHT + 1, state.engine.attributes().begin());
    if (out)
        std::memcpy(out, block, blockSize(state));
    return SCAN_OK;
}

// `in` starts with the attribute's number; only SCAN_SETATTR reads a second word, the new value,
// at byte 2.
int16_t attributeCode(Driver& state, int16_t code, const void* in, void* out)
{
    if (!in)
        return SCANERR_ATTRIBUTE;
    const int16_t id = read16(in);
    int16_t value = 0;
    int16_t result = SCANERR_ATTRIBUTE;
    switch (code) {
    case SCAN_SETATTR:
        return state.engine.setAttribute(id, read16(static_cast<const uint8_t*>(in) + 2));
    case SCAN_GETATTR:
        result = state.engine.getAttribute(id, value);
        break;
    default:
        // A number in range answers SCAN_OK whatever the engine says. For one out of range the
        // value is still written out beside the engine's answer.
        result = state.engine.attributeMaximum(id, value);
        if (id >= 0 && id < kScanAttributes)
            result = SCAN_OK;
    }
    if (out && (result == SCAN_OK || code == SCAN_GETATTRMAX))
        write16(out, value);
    return result;
}

int16_t dispatch(Driver& state, int16_t handle, int16_t code, void* in, void* out)
{
    machine::SavedInterrupts interrupts;
    switch (code) {
    case SCAN_START:
        // Set before the start and kept whatever it answers, so after a failed start too the
        // caller must send SCAN_END before other work is accepted.
        state.busy = true;
        return state.engine.scanStart();
    case SCAN_END:
        state.busy = false;
        return state.engine.scanEnd();
    case SCAN_READLINE:
        return out ? state.engine.readLine(static_cast<uint8_t*>(out)) : SCANERR_IO;
    case SCAN_SETATTR:
    case SCAN_GETATTR:
    case SCAN_GETATTRMAX:
        return attributeCode(state, code, in, out);
    case SCAN_GETCAPS:
        return out ? state.engine.capabilities(*static_cast<ScanCapsBlock*>(out)) : SCANERR_RESOLUTION;
    case SCAN_DEVICENAME:
        if (out) {
            // What is written is a pointer to the name, not its text: `out` needs room for a
            // pointer, and the characters stay the device description's.
            const char* name = state.engine.deviceName().data();
            std::memcpy(out, &name, sizeof name);
        }
        return SCAN_OK;
    case SCAN_PROFILE:
        if (!in)
            return SCAN_OK;
        // The block is used without a test because `escape` has made this handle current before
        // dispatching.
        return profile(state.engine, *state.contexts.valid(handle), *static_cast<ScanProfileRequest*>(in));
    }
    return SCANERR_BADCODE;
}

} // namespace

Driver& driver()
{
    static Driver state;
    return state;
}

// Opening, closing and the two information codes are answered before the switch, so they do not
// make `handle` current. The range test comes before it too, so an unknown code leaves the current
// context alone.
int16_t escape(int16_t handle, int16_t code, void* in, void* out)
{
    Driver& state = driver();
    if (state.busy && code != SCAN_END && code != SCAN_READLINE)
        return SCANERR_BUSY;
    switch (code) {
    case SCAN_OPEN:
        return open(state, handle, in, out);
    case SCAN_CLOSE:
        return state.contexts.close(handle);
    case SCAN_GETINFO:
        return information(state, handle, out);
    case SCAN_INFOSIZE:
        if (out)
            write16(out, static_cast<int16_t>(blockSize(state)));
        return SCAN_OK;
    }
    if (code < SCAN_START || code > SCAN_PROFILE)
        return SCANERR_BADCODE;
    if (const int16_t switched = state.contexts.makeCurrent(handle); switched != SCAN_OK)
        return switched;
    return dispatch(state, handle, code, in, out);
}

} // namespace qv::scanners

using namespace qv::scanners;

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*instance*/)
{
    Driver& state = driver();
    if (!registerMarginControl() || !state.engine.allocateLineBuffer()) {
        MessageBeep();
        return 0;
    }
    state.engine.begin();
    state.contexts.takeDefaults();
    return 1;
}

QV_EXPORT int16_t WEP(int16_t /*exitCode*/)
{
    driver().engine.end();
    return 1;
}

QV_EXPORT int16_t SCANESCAPE(int16_t context, int16_t code, void* in, void* out)
{
    // Engine failures arrive as codes through `guarded`; this keeps other exceptions, such as a
    // failed allocation, from crossing the exported entry.
    try {
        return escape(context, code, in, out);
    } catch (...) {
        return SCANERR_IO;
    }
}
