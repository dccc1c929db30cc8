// All of drawing, for those who use most of it.
#pragma once

#include "platform/gdi/art.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/context.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/font.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/rect.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/text.h"
