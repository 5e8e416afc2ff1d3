/*
 * A customer seated on a lift seat is queued into the lift's idle state; a null occupant queues
 * nothing.
 */
#include "resort/stations/skilift/SkiLiftSpot.h"

#include "resort/guests/Customer.h"

void SkiLiftSpot::Occupy(Customer* customer, bool notify) {
    StationSpot::Occupy(customer, notify);
    if (customer) customer->QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kSkiLiftIdle));
}
