// Prompts that wait for the mouse in an image window end on a right click there, so only one of them can
// be open at a time, whichever extension it belongs to.
#pragma once

#include "extensions/kit/services.h"
#include "platform/dialogs/dialogs.h"

namespace qv::kit {

inline constexpr const char* kPointerPromptProperty = "QvPointerPrompt";

/// For a prompt's WM_INITDIALOG, before it prepares anything: cancels the prompt whose turn it was.
inline void beginPointerTurn(HWND prompt)
{
    SendMessage(handleFrom<HWND>(GetProp(mainWindow(), kPointerPromptProperty)), WM_COMMAND, IDCANCEL);
    SetProp(mainWindow(), kPointerPromptProperty, prompt.value);
}

/// For its WM_DESTROY.
inline void endPointerTurn()
{
    RemoveProp(mainWindow(), kPointerPromptProperty);
}

} // namespace qv::kit
