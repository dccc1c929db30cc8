// What the gallery keeps for the module's life: the preferences, the last choices of its dialogs, and
// whether a statement is playing.
#pragma once

namespace qv::gallery {

/// The host's preferences page shows and changes these; only the side is used.
struct Preferences {
    bool showFileName = true;
    bool automaticUpdate = false;
    /// Of the thumbnails of new galleries: 64, 96 or 128.
    int side = 128;
};

Preferences& preferences();

enum class SortKey { Name = 0, Size = 1 };
enum class SortOrder { Ascending = 0, Descending = 1 };

struct SortChoice {
    SortKey key = SortKey::Name;
    SortOrder order = SortOrder::Ascending;
};

SortChoice& sortChoice();

/// Of Photo CD thumbnails: 0 for 96 x 64, 1 for 192 x 128.
int& photoCdResolution();

/// While a statement plays, commands take their arguments from it and ask nothing.
bool playing();

class [[nodiscard]] Playing {
public:
    Playing();
    ~Playing();
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;
};

} // namespace qv::gallery
