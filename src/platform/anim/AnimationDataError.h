#pragma once
// Thrown inside the animation file readers at the first broken field and
// caught at the top, which writes the one log line for the file.
#include <stdexcept>
#include <string>

namespace hl {

class AnimationDataError : public std::runtime_error {
public:
    AnimationDataError(std::string field, const std::string& message)
        : std::runtime_error(message), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

}  // namespace hl
