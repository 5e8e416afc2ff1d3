#pragma once
// Message boxes: a sink the program shows its boxes through. The default writes to standard
// error; the window layer installs a graphical one when a display exists; tests record them.
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class MessageBoxKind { Ok, OkCancel, YesNo, RetryCancel };
enum class MessageBoxResult { Ok, Cancel, Yes, No, Retry };

class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) = 0;
    // A question for a person: their answer, or none when no box could be put in front of them
    // (the caller then asks in a way of its own). Show's answer unless a sink says otherwise.
    virtual std::optional<MessageBoxResult> Ask(const std::string& title, const std::string& text,
                                                MessageBoxKind kind) {
        return Show(title, text, kind);
    }
};

class StderrMessageBoxSink final : public MessageBoxSink {
public:
    MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) override;
    // Nobody can answer on standard error.
    std::optional<MessageBoxResult> Ask(const std::string&, const std::string&, MessageBoxKind) override {
        return std::nullopt;
    }
};

class RecordingMessageBoxSink final : public MessageBoxSink {
public:
    struct Box {
        std::string title, text;
        MessageBoxKind kind;
    };
    MessageBoxResult Show(const std::string& title, const std::string& text, MessageBoxKind kind) override;
    // Records the question too; no answer while shown is false.
    std::optional<MessageBoxResult> Ask(const std::string& title, const std::string& text,
                                        MessageBoxKind kind) override;
    std::vector<Box> boxes;
    MessageBoxResult answer = MessageBoxResult::Ok;
    bool shown = true;
};

MessageBoxSink& GetMessageBoxSink();
void SetMessageBoxSink(MessageBoxSink* sink);  // nullptr restores the standard-error sink
inline MessageBoxResult ShowMessageBox(const std::string& title, const std::string& text,
                                       MessageBoxKind kind = MessageBoxKind::Ok) {
    return GetMessageBoxSink().Show(title, text, kind);
}
inline std::optional<MessageBoxResult> AskMessageBox(const std::string& title, const std::string& text,
                                                     MessageBoxKind kind) {
    return GetMessageBoxSink().Ask(title, text, kind);
}

}  // namespace platform
