#pragma once

#include "common/progress.h"

#include <map>
#include <string>

namespace qv::test {

/// A progress procedure that writes down what it is told. Only the newest log that exists is written to.
class ProgressLog {
public:
    ProgressLog();
    ~ProgressLog();
    ProgressLog(const ProgressLog&) = delete;
    ProgressLog& operator=(const ProgressLog&) = delete;

    ProgressBlock* block() { return &block_; }

    /// Gives that answer, instead of 0, to the step of that number.
    void answerAt(int step, int16_t answer) { answers_[step] = answer; }

    /// The calls so far, as in "start 0..2 0 1 2 end".
    const std::string& text() const { return text_; }

private:
    static int16_t report(int16_t code, int16_t a, int16_t b, intptr_t c);

    ProgressBlock block_{report, 0};
    ProgressLog* outer_;
    std::map<int, int16_t> answers_;
    std::string text_;
};

} // namespace qv::test
