#pragma once
// A recipe or score that cannot be rendered. Carries the 1-based line it was
// found on (0 when the fault is about the whole file) so the build log can
// point the author straight at it.
#include <stdexcept>
#include <string>

namespace hl::synth {

class SynthError : public std::runtime_error {
public:
    SynthError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

}  // namespace hl::synth
