/*
 * Keeps the process-wide message box sink behind an atomic pointer that starts at a standard-error
 * sink, and implements the standard-error and recording sinks. Callers reach the current sink
 * through GetMessageBoxSink, and SetMessageBoxSink swaps it; a null argument puts the
 * standard-error sink back, so the pointer is never null.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {
StderrMessageBoxSink gStderrSink;
std::atomic<MessageBoxSink*> gSink{&gStderrSink};
}  // namespace

MessageBoxResult StderrMessageBoxSink::Show(const std::string& title, const std::string& text, MessageBoxKind kind) {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    // Nobody can answer: take the affirmative choice, except that a retry would ask forever.
    switch (kind) {
    case MessageBoxKind::YesNo: return MessageBoxResult::Yes;
    case MessageBoxKind::RetryCancel: return MessageBoxResult::Cancel;
    default: return MessageBoxResult::Ok;
    }
}

MessageBoxResult RecordingMessageBoxSink::Show(const std::string& title, const std::string& text, MessageBoxKind kind) {
    boxes.push_back({title, text, kind});
    return answer;
}

std::optional<MessageBoxResult> RecordingMessageBoxSink::Ask(const std::string& title, const std::string& text,
                                                             MessageBoxKind kind) {
    // The question goes through Show, so it is recorded and answered like any box; shown only
    // decides whether that answer is passed on.
    const MessageBoxResult given = Show(title, text, kind);
    if (!shown) return std::nullopt;
    return given;
}

MessageBoxSink& GetMessageBoxSink() { return *gSink.load(); }
// The sink is not owned here, so an installed sink must outlive every use through this pointer.
void SetMessageBoxSink(MessageBoxSink* sink) { gSink.store(sink ? sink : &gStderrSink); }

}  // namespace platform
