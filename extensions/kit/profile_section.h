/*
 * Reads and writes one section of the host's profile, key by key or a whole record through a table
 * of options. The host is asked for the path on construction, so `connect` must come first.
 */
#pragma once

#include "extensions/kit/services.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

namespace qv::kit {

/// A whole-number option of a record, and its key in the profile.
template <class Record>
struct Option {
    const char* key;
    int16_t Record::*field;
    int16_t fallback;
};

/// An extension's section of the host's profile.
class ProfileSection {
public:
    explicit ProfileSection(const char* name) : name_(name), path_(profilePath()) {}

    int16_t number(const char* key, int fallback) const
    {
        // Numbers beyond 16 bits are clamped, so a stored 40000 reads as 32767.
        return clampToShort(GetPrivateProfileInt(name_, key, fallback, path_));
    }
    std::string text(const char* key, std::string_view fallback) const
    {
        return GetPrivateProfileString(name_, key, fallback, path_);
    }

    /// 0 for a text that is no number.
    double real(const char* key, double fallback) const
    {
        // The fallback passes through text too, so a missing key and a stored number are parsed
        // alike.
        return leadingReal(text(key, std::to_string(fallback))).value_or(0);
    }

    void write(const char* key, int number) const { write(key, std::to_string(number)); }
    void write(const char* key, std::string_view text) const
    {
        WritePrivateProfileString(name_, key, text, path_);
    }

    template <class Record, size_t kCount>
    void read(Record& record, const Option<Record> (&options)[kCount]) const
    {
        // Reading and writing walk the same kind of table, so a new option needs just one more
        // row.
        for (const Option<Record>& option : options)
            record.*option.field = number(option.key, option.fallback);
    }

    template <class Record, size_t kCount>
    void write(const Record& record, const Option<Record> (&options)[kCount]) const
    {
        for (const Option<Record>& option : options)
            write(option.key, record.*option.field);
    }

private:
    // Not copied, so the name must outlive the section, as a literal does.
    const char* name_;
    std::string path_;
};

} // namespace qv::kit
