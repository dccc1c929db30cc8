// The three modal dialogs: conversion, extraction and merging. Each works on OK and records its statement.
#pragma once

#include "extensions/colour/chanmix/parameters.h"

QV_EXPORT LRESULT DLGCOLORTRANSFORM(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGCOLOREXTRACT(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGCOLORMERGE(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::chanmix {

enum SubCommand : int16_t { kTransform = 100, kExtract = 101, kMerge = 102 };

/// True after OK.
bool ask(Parameters& parameters);

} // namespace qv::chanmix
