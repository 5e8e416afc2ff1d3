#pragma once
// State 21: the heroine frees a paralysed customer; the paralysis effect's end completes it.
#include "resort/guests/states/ServiceState.h"

class ServiceParalizeState : public ServiceState {
public:
    explicit ServiceParalizeState(Customer& customer) : ServiceState(customer, CustomerRequestQueue::kServiceParalyze) {}

    void Enter(const CustomerStateRequest& request) override;
    void OnAnimationEvent(int widgetId) override;
    void Exit() override;
    void OnFallback() override { Free(); }

private:
    void Free();
};
