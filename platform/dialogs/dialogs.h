// All that a module with dialogs needs.
#pragma once

#include "platform/controls/controls.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
