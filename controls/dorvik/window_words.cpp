/*
 * Reads and writes the extra bytes of a box's window and the movable block whose handle lies in
 * them. createStateBlock must come before storeState, and freeStateBlock ends the block's life.
 */
#include "controls/dorvik/window_words.h"

#include "platform/kernel/memory.h"
#include "platform/user/window.h"

#include <cstring>

namespace qv::dorvik {
namespace {

// Six handles of two bytes each come first, so this is byte 12.
constexpr int kStateWord = 2 * (DVK_DIRECTORIES - DVK_NAMELABEL + 1);

struct StateBlock {
    char pattern[13];
    char directory[128];
};

HGLOBAL stateBlockOf(HWND box)
{
    return HGLOBAL{GetWindowWord(box, kStateWord)};
}

// The result always ends in a zero, with at most size - 1 characters before it.
template <size_t size>
void copyCut(char (&to)[size], std::string_view from)
{
    const size_t length = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

} // namespace

void keepChildren(HWND box)
{
    for (int id = DVK_NAMELABEL; id <= DVK_DIRECTORIES; ++id)
        SetWindowWord(box, 2 * (id - DVK_NAMELABEL), GetDlgItem(box, id).value);
}

bool createStateBlock(HWND box)
{
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(StateBlock));
    SetWindowWord(box, kStateWord, block.value);
    return static_cast<bool>(block);
}

void freeStateBlock(HWND box)
{
    GlobalFree(stateBlockOf(box));
    // With the word cleared, a later storeState finds no block and writes nothing.
    SetWindowWord(box, kStateWord, 0);
}

void storeState(HWND box, std::string_view pattern, std::string_view directory)
{
    if (const Locked<StateBlock> state(stateBlockOf(box)); state) {
        copyCut(state->pattern, pattern);
        copyCut(state->directory, directory);
    }
}

} // namespace qv::dorvik
