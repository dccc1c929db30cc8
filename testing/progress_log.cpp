/*
 * Writes progress calls down as words and answers them from a table. The callback is static and
 * finds its log through `newest`, so nested logs form a stack linked by outer_, and they must end
 * in the reverse order of their making.
 */
#include "testing/progress_log.h"

#include "platform/kernel/text.h"
#include "testing/faults.h"

namespace qv::test {
namespace {

ProgressLog* newest = nullptr;

std::string wordFor(int16_t code, int16_t a, int16_t b)
{
    switch (code) {
    case PROGRESS_START:
        return "start";
    case PROGRESS_RANGE:
        return formatText("%d..%d", a, b);
    case PROGRESS_STEP:
        return std::to_string(a);
    case PROGRESS_END:
        return "end";
    default:
        return formatText("code(%d)", code);
    }
}

} // namespace

ProgressLog::ProgressLog() : outer_(std::exchange(newest, this)) {}

ProgressLog::~ProgressLog()
{
    newest = outer_;
}

int16_t ProgressLog::report(int16_t code, int16_t a, int16_t b, intptr_t /*value*/)
{
    ProgressLog& log = *newest;
    // The call is recorded before the answer is chosen, so a step that is answered with a stop
    // still shows in the text.
    Failure::suspended([&] { log.text_.append(log.text_.empty() ? "" : " ").append(wordFor(code, a, b)); });
    if (code != PROGRESS_STEP)
        return 0;
    // A fault comes before any answer set with answerAt.
    if (Failure::strikes(Fault::ProgressStep))
        return 1;
    return log.answers_.contains(a) ? log.answers_.at(a) : int16_t{0};
}

} // namespace qv::test
