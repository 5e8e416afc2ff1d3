#include "flow/ConfirmLeaveMenu.h"

ConfirmLeaveMenu::ConfirmLeaveMenu(WayOut way, const LeaveQuestion& question, Menu* owner)
    : ConfirmMenu(question.title, question.text, question.confirmKey, question.cancelKey, owner), mWay(way) {}

// The ways out swap the screens (SwapScreens), which closes this question with the rest; it closes
// itself too, as every confirmation does.
void ConfirmLeaveMenu::Confirm() {
    LeaveBy(mWay);
    Close();
}
