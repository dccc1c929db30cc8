#pragma once

#include <stdexcept>
#include <string>

namespace qv::host {

/// Why a command or a statement cannot be carried out, in words for the user.
struct UserError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The user stopped the operation, and needs no telling.
struct Cancelled : UserError {
    Cancelled() : UserError("Cancelled.") {}
};

/// Runs an action, and puts "context: " in front of the reason if it fails.
template <class Action>
auto explaining(const std::string& context, Action action)
{
    try {
        return action();
    } catch (const Cancelled&) {
        throw;
    } catch (const UserError& error) {
        throw UserError(context + ": " + error.what());
    }
}

} // namespace qv::host
