// Counts calls of the global allocation functions while counting is on. Linking
// allocation_counter.cpp into a program replaces its operator new and delete.
#pragma once

namespace bench {

void count_allocations(bool on);
long allocations_counted();
void reset_allocation_count();

}  // namespace bench
