// A datum that probebase and probeside both define, weakly, as every library defines the C++ library's
// inline variables that it uses. Loaded together, the later one's use of it binds to the earlier one's, and
// so keeps that one mapped for as long as it lives.
#pragma once

extern "C" {
[[gnu::visibility("default")]] extern const int PROBEMARK;
}
