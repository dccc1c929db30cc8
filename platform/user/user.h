// All that a module with windows needs.
#pragma once

#include "platform/user/clipboard.h"
#include "platform/user/hook.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"
