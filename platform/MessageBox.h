#pragma once
// Message boxes: a sink the program shows its boxes through. The default writes to standard
// error; the window layer installs a graphical one when a display exists; tests record them.
#include <string>
#include <vector>

namespace platform {

enum class MessageBoxKind { Ok, OkCancel, YesNo, RetryCancel };
enum class MessageBoxResult { Ok, Cancel, Yes, No, Retry };

class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) = 0;
};

class StderrMessageBoxSink final : public MessageBoxSink {
public:
    MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) override;
};

class RecordingMessageBoxSink final : public MessageBoxSink {
public:
    struct Box {
        std::string title, text;
        MessageBoxKind kind;
    };
    MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) override;
    std::vector<Box> boxes;
    MessageBoxResult answer = MessageBoxResult::Ok;
};

MessageBoxSink& GetMessageBoxSink();
void SetMessageBoxSink(MessageBoxSink* sink);  // nullptr restores the standard-error sink
inline MessageBoxResult ShowMessageBox(const std::string& title, const std::string& text,
                                       MessageBoxKind kind = MessageBoxKind::Ok) {
    return GetMessageBoxSink().Show(title, text, kind);
}

}  // namespace platform
