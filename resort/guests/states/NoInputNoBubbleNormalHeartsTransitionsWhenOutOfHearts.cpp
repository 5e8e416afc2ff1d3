#include "resort/guests/states/NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts.h"

// Runs the bubble-less tick and, once the hearts run out, queues idle; mLeaving stops it from
// queuing again on later ticks.
void NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts::Update() {
    NoInputNoBubbleNormalhearts::Update();
    if (mLeaving || !mCustomer.HasNoHearts()) return;
    mLeaving = true;
    mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
}
