// Texts of settings, one a line as `key=value`, with CR LF between lines, which the host's own files use.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv::host {

class SettingText {
public:
    /// Throws `UserError`, naming the line, for one that is not blank and no setting of its own.
    explicit SettingText(std::string_view text, std::string_view kind);

    bool has(std::string_view key) const { return values_.contains(key); }
    /// Takes a setting, which must be there; throws `UserError` otherwise.
    std::string take(const std::string& key);
    /// The numbers of a value, `count` of them, or any number but none for 0.
    std::vector<double> takeNumbers(const std::string& key, size_t count);
    double takeNumber(const std::string& key) { return takeNumbers(key, 1)[0]; }
    /// A whole number from `low` to `high`.
    int takeInteger(const std::string& key, int low, int high);
    /// Throws `UserError` for a setting that nobody took.
    void requireAllTaken() const;

private:
    std::string kind_;
    std::map<std::string, std::string, std::less<>> values_;
};

/// The numbers separated by blanks, in the shortest form that reads back the same.
std::string numberList(std::initializer_list<double> values);

} // namespace qv::host
