#pragma once
// Message boxes as SDL message boxes, for when a display exists (the window layer started).
// A box SDL cannot show goes to standard error instead. Texts are UTF-8.
#include "platform/MessageBox.h"

namespace platform {

class SdlMessageBoxSink final : public MessageBoxSink {
public:
    MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) override;
    // No answer when SDL cannot show the box.
    std::optional<MessageBoxResult> Ask(const std::string& title, const std::string& text,
                                        MessageBoxKind kind) override;

private:
    StderrMessageBoxSink mFallback;
};

}  // namespace platform
